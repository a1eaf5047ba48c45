// The SSE2 forms of the rotation and mirroring's byte moves: a row copied
// with streaming stores, a row of one-byte pixels reversed into another row
// or in place, 16 bytes a step, the 8 x 8 block of bytes turned a quarter
// clockwise, and the fence that ends a run of streaming stores.  rotate_flip.cpp
// calls them where the switch allows vector forms and keeps the scalar forms
// beside the calls.
//
// They give the scalar forms' bytes: they move bytes and compute none.  The
// reversal of 16 bytes (Reverse16) swaps the four 32-bit words, then the
// 16-bit halves of each word, then the two bytes of each half, so byte i
// lands at 15 - i; stored at length - 16 - i it puts source byte i + m at
// length - 1 - i - m, as the scalar loop does.  The turned block is three
// rounds of interleaves of the eight source rows taken from the last up
// (bytes, then 16-bit, then 32-bit units), which leave byte i of source row
// k at byte 7 - k of destination row i, as the scalar double loop writes it.
//
// Bounds: every load and store lies inside the rows the scalar form reads
// and writes: a reversal step runs only while 16 bytes are left (32 for the
// two ends in place), the streaming stores only on a 16-byte aligned
// destination of a length that is a multiple of 16 (the caller checks), and
// the block reads 8 bytes of each of eight source rows and writes 8 bytes of
// each of eight destination rows.
#include "media/image/image_private.h"

#include <cstdint>

#include "core/kit/simd.h"

#if Y_SIMD_SSE2
#include <emmintrin.h>

namespace {

// The 16 bytes of v in reverse order.
inline __m128i Reverse16(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

}  // namespace

namespace ymedia {

void StreamRowSse2(YUInt8* dst, const YUInt8* from, YSizeType count) noexcept {
  for (YSizeType q = 0; q < count; q += 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(dst + q), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + q)));
  }
}

YSizeType ReverseBytesCopySse2(const YUInt8* src, YUInt8* dst, YSizeType length, bool stream) noexcept {
  YSizeType i = 0;
  if (stream && ((reinterpret_cast<std::uintptr_t>(dst) | length) & 15) == 0) {
    for (; i + 16 <= length; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + length - 16 - i), Reverse16(v));
    }
  }
  for (; i + 16 <= length; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + length - 16 - i), Reverse16(v));
  }
  return i;
}

void ReverseBytesInPlaceSse2(YUInt8* row, YSizeType* pI, YSizeType* pJ) noexcept {
  YSizeType i = *pI, j = *pJ;
  for (; j - i >= 32; i += 16, j -= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), Reverse16(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + j - 16), Reverse16(a));
  }
  *pI = i;
  *pJ = j;
}

void TurnBlock8Sse2(const YUInt8* src, YSizeType srcStride, YUInt8* dst, YSizeType dstStride) noexcept {
  auto row = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + srcStride * (7 - k))); };
  const __m128i t0 = _mm_unpacklo_epi8(row(0), row(1)), t1 = _mm_unpacklo_epi8(row(2), row(3));
  const __m128i t2 = _mm_unpacklo_epi8(row(4), row(5)), t3 = _mm_unpacklo_epi8(row(6), row(7));
  const __m128i u0 = _mm_unpacklo_epi16(t0, t1), u1 = _mm_unpackhi_epi16(t0, t1);
  const __m128i u2 = _mm_unpacklo_epi16(t2, t3), u3 = _mm_unpackhi_epi16(t2, t3);
  const __m128i v[4] = {_mm_unpacklo_epi32(u0, u2), _mm_unpackhi_epi32(u0, u2), _mm_unpacklo_epi32(u1, u3),
                        _mm_unpackhi_epi32(u1, u3)};
  for (int i = 0; i < 4; ++i) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + dstStride * (2 * i)), v[i]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + dstStride * (2 * i + 1)), _mm_srli_si128(v[i], 8));
  }
}

void StreamFenceSse2() noexcept { _mm_sfence(); }

}  // namespace ymedia

#endif
