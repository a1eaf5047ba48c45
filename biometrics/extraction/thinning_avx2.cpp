// The AVX2 forms of the bit-sliced thinning: its sub-iterations and the
// corner smoothing's search four words, 256 pixels, a step, and the writing
// of the deleted pixels 32 a step, chosen at run time where the processor
// has AVX2.  Built with -mavx2 (only
// this file); where AVX2 is not compiled in, the functions answer false and
// 0 and the two-word form thins the plane, the scalar loop writes it.
//
// Why the writing equals the scalar form: each 32 bits of a word's deleted
// pixels are broadcast, byte j of the vector takes the bits' byte j / 8 by a
// shuffle within each 128-bit half (the broadcast fills both halves), and
// the and with bit j % 8 compared equal to that bit gives 255 exactly where
// the scalar form's mask has 255; or-ed into the pixels, as the scalar form
// does.  Bounds: only whole words, whose 64 pixels lie inside the row.
#include "biometrics/extraction/thinning_private.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2

#include <immintrin.h>

#include "biometrics/extraction/thinning_kernel.h"

namespace {

typedef YUInt64 WordQuad __attribute__((vector_size(32)));

// Whether any of the 256 bits is set, by one test.
struct AnyBitAvx2 {
  static bool Of(WordQuad v) noexcept {
    const __m256i x = reinterpret_cast<__m256i>(v);
    return _mm256_testz_si256(x, x) == 0;
  }
};

}  // namespace

bool YFExtractThinPassAvx2(bool turned, const YFExtractThinPass& p, YUInt64* pRemoved) noexcept {
  *pRemoved = turned ? ThinPass<WordQuad, true, AnyBitAvx2>(p) : ThinPass<WordQuad, false, AnyBitAvx2>(p);
  _mm256_zeroupper();
  return true;
}

void YFExtractCornerRowAvx2(const YFExtractCornerRow& r) noexcept {
  CornerRow<WordQuad, AnyBitAvx2>(r);
  _mm256_zeroupper();
}

YInt32 YFExtractThinWhitenRowAvx2(const YFExtractThinWhitenRow& r) noexcept {
  const YInt32 whole = r.w / 64;
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                                          3, 3, 3, 3, 3, 3, 3);
  const __m256i bits = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
  auto whiten = [&](YUInt8* out, YUInt32 deleted) {
    const __m256i v = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(deleted)), spread);
    const __m256i mask = _mm256_cmpeq_epi8(_mm256_and_si256(v, bits), bits);
    __m256i* const p = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(p, _mm256_or_si256(_mm256_loadu_si256(p), mask));
  };
  for (YInt32 k = 0; k < whole; k++) {
    const YUInt64 deleted = r.before[1 + k] & ~r.after[1 + k];
    if (deleted == 0) continue;
    whiten(r.out + 64 * k, static_cast<YUInt32>(deleted));
    whiten(r.out + 64 * k + 32, static_cast<YUInt32>(deleted >> 32));
  }
  _mm256_zeroupper();
  return whole;
}

#endif
