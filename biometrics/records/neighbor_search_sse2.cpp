// The SSE2 form of the pair-by-pair sector search: the differences, the
// table index, the direction and both sectors of eight pairs (i, j) at a
// time, then the slot updates of the scalar search in its own order, so that
// the tables are the scalar search's.  Also the gates of the AVX2 search and
// angle packing, which ask the processor here, in code built without AVX2.
#include "biometrics/records/records_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>
#endif

void YFNeighborSetSimdDisabled(YBoolean disabled) noexcept { ycore::SetSimdDisabled(disabled != 0); }

bool YFNeighborSearchPairsAvx2(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept {
  return ycore::UseAvx2() && YFNeighborSearchPairsAvx2Kernel(arMinutiae, n, shift, arEntries);
}

bool YFNeighborPackAnglesAvx2(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries, YInt32 count) noexcept {
  return ycore::UseAvx2() && YFNeighborPackAnglesAvx2Kernel(arMinutiae, n, arEntries, count);
}

#if Y_SIMD_SSE2

bool YFNeighborSearchPairsSse(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift, YFNeighborEntry* arEntries) noexcept {
  if (!ycore::UseSse2() || n > kYFCellSearchMinutiaCount) return false;
  // Coordinates below 2^14, so that every difference fits a 16-bit lane;
  // eight spare lanes past the end.
  constexpr YInt32 kCapacity = kYFCellSearchMinutiaCount + 8;
  alignas(16) YInt16 xs[kCapacity], ys[kCapacity], angles[kCapacity];
  for (YInt32 i = 0; i < n; ++i) {
    if (arMinutiae[i].X >= 16384 || arMinutiae[i].Y >= 16384) return false;
    xs[i] = static_cast<YInt16>(arMinutiae[i].X);
    ys[i] = static_cast<YInt16>(arMinutiae[i].Y);
    angles[i] = static_cast<YInt16>(arMinutiae[i].Angle);
  }
  for (YInt32 i = n; i < kCapacity; ++i) xs[i] = ys[i] = angles[i] = 0;
  const YUInt16* table = YFNeighborDistanceTable();
  const __m128i zero = _mm_setzero_si128();
  const __m128i minusOne = _mm_cmpeq_epi16(zero, zero);
  const __m128i limit = _mm_set1_epi16(255);
  const __m128i low = _mm_set1_epi16(0xFF);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  const __m128i count = _mm_set1_epi16(static_cast<YInt16>(n));
  const __m128i shiftCount = _mm_cvtsi32_si128(shift);
  alignas(16) YInt16 indexes[8], entries[8], sectorsI[8], sectorsJ[8];
  for (YInt32 i = 0; i + 1 < n; ++i) {
    const __m128i xi = _mm_set1_epi16(xs[i]), yi = _mm_set1_epi16(ys[i]), ai = _mm_set1_epi16(angles[i]);
    for (YInt32 j0 = i + 1; j0 < n; j0 += 8) {
      __m128i dx = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(xs + j0)), xi);
      __m128i dy = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + j0)), yi);
      __m128i adx = _mm_max_epi16(dx, _mm_sub_epi16(zero, dx));
      __m128i ady = _mm_max_epi16(dy, _mm_sub_epi16(zero, dy));
      __m128i valid = _mm_and_si128(_mm_cmpgt_epi16(limit, adx), _mm_cmpgt_epi16(limit, ady));
      valid = _mm_and_si128(valid, _mm_cmpgt_epi16(count, _mm_add_epi16(_mm_set1_epi16(static_cast<YInt16>(j0)), lanes)));
      // Pairs out of reach read entry (255, 255), whose distance is 255.
      __m128i index = _mm_or_si128(_mm_slli_epi16(ady, 8), adx);
      index = _mm_or_si128(_mm_and_si128(valid, index), _mm_andnot_si128(valid, minusOne));
      _mm_store_si128(reinterpret_cast<__m128i*>(indexes), index);
      for (YInt32 k = 0; k < 8; ++k) entries[k] = static_cast<YInt16>(table[static_cast<YUInt16>(indexes[k])]);
      __m128i entry = _mm_load_si128(reinterpret_cast<const __m128i*>(entries));
      __m128i a = _mm_and_si128(entry, low);
      // The direction from i to j: a, -a, 128 - a or 128 + a by the signs.
      __m128i gtx = _mm_cmpgt_epi16(dx, zero);
      __m128i gty = _mm_cmpgt_epi16(dy, zero);
      __m128i gey = _mm_cmpgt_epi16(dy, minusOne);
      __m128i negative = _mm_xor_si128(_mm_or_si128(_mm_and_si128(gtx, gey), _mm_andnot_si128(_mm_or_si128(gtx, gty), minusOne)),
                                       minusOne);
      __m128i o = _mm_add_epi16(_mm_andnot_si128(gtx, half), _mm_sub_epi16(_mm_xor_si128(a, negative), negative));
      __m128i aj = _mm_loadu_si128(reinterpret_cast<const __m128i*>(angles + j0));
      __m128i si = _mm_srl_epi16(_mm_and_si128(_mm_sub_epi16(o, ai), low), shiftCount);
      __m128i sj = _mm_srl_epi16(_mm_and_si128(_mm_sub_epi16(_mm_sub_epi16(o, aj), half), low), shiftCount);
      _mm_store_si128(reinterpret_cast<__m128i*>(sectorsI), si);
      _mm_store_si128(reinterpret_cast<__m128i*>(sectorsJ), sj);
      YInt32 lanesUsed = n - j0 < 8 ? n - j0 : 8;
      for (YInt32 k = 0; k < lanesUsed; ++k) {
        YUInt32 d = static_cast<YUInt16>(entries[k]) >> 8;
        if (d == 255) continue;
        YInt32 j = j0 + k;
        YFMinutiaNeighbor& slotI = arEntries[i].slots[sectorsI[k]];
        if (d < (static_cast<YUInt32>(slotI.Index) >> 16)) slotI.Index = static_cast<YInt32>((d << 16) | static_cast<YUInt32>(j));
        YFMinutiaNeighbor& slotJ = arEntries[j].slots[sectorsJ[k]];
        if (d < (static_cast<YUInt32>(slotJ.Index) >> 16)) slotJ.Index = static_cast<YInt32>((d << 16) | static_cast<YUInt32>(i));
      }
    }
  }
  return true;
}

#else

bool YFNeighborSearchPairsSse(const YFMinutia*, YInt32, YInt32, YFNeighborEntry*) noexcept { return false; }

#endif
