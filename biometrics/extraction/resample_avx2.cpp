// The AVX2 forms of the resampling's row kernels: the halving's row, 32
// outputs a step; the bilinear resampling's column pass,
// eight output pixels a step, each dh V(p1) + (256 - dh) V(p) rounded; and
// the blend of two rows of column sums.  Where the
// step's source columns lie within 16 entries of its first (any enlargement,
// and reductions to about half), the sixteen entries are loaded at once and
// each lane's two picked out by a permutation of their 32-bit pairs and a
// shift; elsewhere they are gathered.  The column sums of a source row of
// bytes, sixteen a step, each lane's pixels picked by a byte shuffle of the
// 16 bytes from its first column, with the steps' shuffles and weights made
// once a call.  And the nearest-neighbour picks of
// the returned image's rows, sixteen a step by one byte shuffle of the 32
// source bytes from the step's first column.  The bad-area painting's row
// and the inversion of a row of bytes, 32 pixels a step
// (resample_lanes_kernel.h).  Built with -mavx2 and run only
// where the processor has AVX2; leaf loops over pointers that keep no
// 32-byte value on the stack.
#include "biometrics/extraction/preparation_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>

#include "biometrics/extraction/resample_lanes_kernel.h"

namespace {

// Sixteen 16-bit lanes for the blend of resample_lanes_kernel.h.
struct Lanes {
  Y_RESAMPLE_LANE_OPS(_mm256, si256, __m256i, 16)
  static void StoreBytes(YUInt8* out, Vector words) {
    // Each 128-bit half packed to its eight bytes in the low quarter, the
    // two quarters joined.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0b1000);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
  }
  static void StoreBytes2(YUInt8* out, Vector first, Vector second) {
    // The pack interleaves the two by 128-bit halves: the quarters put back
    // in order.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0b11011000);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
  }
};

// The unrounded sums dh V(p1) + (256 - dh) V(p) of the eight columns from j,
// as 32-bit lanes.
inline __m256i ColumnSums(const YUInt16* V, const YInt32* p0, const YInt32* p1, const YInt32* dh,
                          YInt32 j) noexcept {
  const __m256i low = _mm256_set1_epi32(0xFFFF), k256 = _mm256_set1_epi32(256), one = _mm256_set1_epi32(1);
  const int* words = reinterpret_cast<const int*>(V);
  const __m256i at0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p0 + j));
  const __m256i at1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p1 + j));
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dh + j));
  // p0 and p1 rise with j: the step reads V[p0[j]] .. V[p1[j + 7]].
  const YInt32 first = p0[j];
  __m256i v0, v1;
  if (p1[j + 7] - first < 16) {
    // Entry i of the sixteen: the low or high half of 32-bit pair i / 2.
    const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(V + first));
    const __m256i i0 = _mm256_sub_epi32(at0, _mm256_set1_epi32(first));
    const __m256i i1 = _mm256_sub_epi32(at1, _mm256_set1_epi32(first));
    v0 = _mm256_and_si256(_mm256_srlv_epi32(_mm256_permutevar8x32_epi32(entries, _mm256_srli_epi32(i0, 1)),
                                            _mm256_slli_epi32(_mm256_and_si256(i0, one), 4)),
                          low);
    v1 = _mm256_and_si256(_mm256_srlv_epi32(_mm256_permutevar8x32_epi32(entries, _mm256_srli_epi32(i1, 1)),
                                            _mm256_slli_epi32(_mm256_and_si256(i1, one), 4)),
                          low);
  } else {
    // Two bytes a column: each gather reads V[p] and the entry after it.
    v0 = _mm256_and_si256(_mm256_i32gather_epi32(words, at0, 2), low);
    v1 = _mm256_and_si256(_mm256_i32gather_epi32(words, at1, 2), low);
  }
  return _mm256_add_epi32(_mm256_mullo_epi32(d, v1), _mm256_mullo_epi32(_mm256_sub_epi32(k256, d), v0));
}

}  // namespace

YInt32 YFExtractResampleColumnsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                    const YInt32* dh, YUInt8* out) noexcept {
  if (outW < 8) return 0;
  const __m256i half = _mm256_set1_epi32(32768);
  // The last step overlaps the one before it where outW is not a multiple
  // of 8 (its pixels are written twice, with the same values).
  for (YInt32 j = 0; j < outW; j += 8) {
    if (j + 8 > outW) j = outW - 8;
    const __m256i value = _mm256_srli_epi32(_mm256_add_epi32(ColumnSums(V, p0, p1, dh, j), half), 16);
    const __m256i words16 = _mm256_packus_epi32(value, value);
    const __m256i bytes = _mm256_packus_epi16(words16, words16);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j),
                     _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
  }
  return outW;
}

YInt32 YFExtractPaintMaskRowAvx2(YInt32 W, YUInt8* row, const YUInt8* orientation) noexcept {
  return PaintMaskRow<Lanes>(W, row, orientation);
}

YInt64 YFExtractInvertBytesAvx2(const YUInt8* src, YUInt8* dst, YInt64 n) noexcept {
  return InvertBytes<Lanes>(src, dst, n);
}

// Thirty-two outputs a step (resample_lanes_kernel.h), the last step over
// the row's last 32 (its outputs written twice, with the same values).
YInt32 YFExtractHalveRowAvx2(YInt32 outW, const YUInt8* top, const YUInt8* bottom, YUInt8* out) noexcept {
  constexpr YInt32 kStep = 2 * Lanes::kWords;
  if (outW < kStep) return 0;
  for (YInt32 j = 0; j < outW; j += kStep) {
    if (j + kStep > outW) j = outW - kStep;
    HalveStep<Lanes>(top, bottom, j, out);
  }
  return outW;
}

// Sixteen pixels a step (resample_lanes_kernel.h), the last step over the
// row's last sixteen.
YInt32 YFExtractResampleBlendAvx2(YInt32 outW, const YUInt16* top, const YUInt16* bottom, YInt32 dv,
                                  YUInt8* out) noexcept {
  if (outW < Lanes::kWords) return 0;
  const BlendSumsRows<Lanes> blend(dv);
  for (YInt32 j = 0; j < outW; j += Lanes::kWords) {
    if (j + Lanes::kWords > outW) j = outW - Lanes::kWords;
    blend.Step(top, bottom, j, out);
  }
  return outW;
}

YInt32 YFExtractPickMasksAvx2(YInt32 w, YInt32 srcW, const YInt32* columns, YUInt8* masks) noexcept {
  YInt32 steps = 0;
  for (; 16 * (steps + 1) <= w; steps++) {
    const YInt32* at = columns + 16 * steps;
    const YInt32 first = at[0];
    // Each lane of the shuffle picks from its own 16 bytes: the low lane's
    // mask from bytes first .. first + 15, the high lane's from the 16 after
    // them; a byte with its top bit set gives 0, so that the two lanes ORed
    // hold the step's picks.
    if (at[15] - first > 31 || first + 32 > srcW) break;
    YUInt8* mask = masks + 32 * steps;
    for (YInt32 i = 0; i < 16; i++) {
      const YInt32 offset = at[i] - first;
      mask[i] = static_cast<YUInt8>(offset < 16 ? offset : 0x80);
      mask[16 + i] = static_cast<YUInt8>(offset < 16 ? 0x80 : offset - 16);
    }
  }
  return steps;
}

YInt32 YFExtractPickColumnsAvx2(YInt32 steps, const YInt32* columns, const YUInt8* masks, const YUInt8* src,
                                YUInt8* out) noexcept {
  for (YInt32 s = 0; s < steps; s++) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + columns[16 * s]));
    const __m256i picked =
        _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks + 32 * s)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * s),
                     _mm_or_si128(_mm256_castsi256_si128(picked), _mm256_extracti128_si256(picked, 1)));
  }
  return 16 * steps;
}

YInt32 YFExtractResampleByteStepsAvx2(YInt32 outW, const YInt32* p0, const YInt32* p1, const YInt32* dh,
                                      YFExtractResampleByteStep* steps, YInt32* pCount) noexcept {
  *pCount = 0;
  if (outW < 16) return 0;
  YInt32 count = 0, done = 0;
  for (YInt32 j = 0; j < outW; j += 16) {
    if (j + 16 > outW) j = outW - 16;
    // Each lane picks from the 16 bytes from its first output's p: the low
    // lane's eight outputs from p0[j], the high lane's from p0[j + 8].
    const YInt32 base0 = p0[j], base1 = p0[j + 8];
    if (p1[j + 7] - base0 > 15 || p1[j + 15] - base1 > 15) break;
    YFExtractResampleByteStep& step = steps[count++];
    step.j = j;
    step.base0 = base0;
    step.base1 = base1;
    for (YInt32 i = 0; i < 16; i++) {
      const YInt32 base = i < 8 ? base0 : base1;
      // Output i is 16-bit lane i: its low byte picked, its high byte 0.
      step.pick0[2 * i] = static_cast<YUInt8>(p0[j + i] - base);
      step.pick1[2 * i] = static_cast<YUInt8>(p1[j + i] - base);
      step.pick0[2 * i + 1] = step.pick1[2 * i + 1] = 0x80;
      step.weight0[i] = static_cast<YUInt16>(256 - dh[j + i]);
      step.weight1[i] = static_cast<YUInt16>(dh[j + i]);
    }
    done = j + 16;
  }
  *pCount = count;
  return done;
}

void YFExtractResampleByteColumnSumsAvx2(YInt32 count, const YFExtractResampleByteStep* steps, const YUInt8* row,
                                         YUInt16* sums) noexcept {
  for (YInt32 s = 0; s < count; s++) {
    const YFExtractResampleByteStep& step = steps[s];
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + step.base0));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + step.base1));
    const __m256i bytes = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    const __m256i v0 = _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step.pick0)));
    const __m256i v1 = _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step.pick1)));
    // Each product and their sum are at most 256 x 255 < 2^16: exact in
    // 16-bit lanes.
    const __m256i sum =
        _mm256_add_epi16(_mm256_mullo_epi16(v0, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step.weight0))),
                         _mm256_mullo_epi16(v1, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step.weight1))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + step.j), sum);
  }
}

#endif
