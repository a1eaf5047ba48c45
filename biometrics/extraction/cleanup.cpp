// Binary clean-up and the G value: the plain 3x3 majority filter in place
// (white frame), the light pass's centre-weighted majority into a second
// image, and the share of usable pixels on a ridge/valley boundary, at full
// resolution or on the light pass's doubled grid.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>

#include "biometrics/extraction/cleanup_sse2.h"

YResult YFExtractMajorityFilter(YInt32 w, YInt32 h, YUInt8** image) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  // The interior sees the unfiltered image, its frame as given, through
  // copies of the rows above and at the pixel; the frame turns white after.
  if (w >= 3 && h >= 3) {
    YFExtractRing<YUInt8> ring;
    Y_CHECK(ring.Allocate(w, 2));
    std::memcpy(ring.Row(0), image[0], static_cast<YSizeType>(w));
    for (YInt32 y = 1; y < h - 1; y++) {
      std::memcpy(ring.Row(y), image[y], static_cast<YSizeType>(w));
      const YUInt8* above = ring.Row(y - 1);
      const YUInt8* row = ring.Row(y);
      const YUInt8* below = image[y + 1];
      YInt32 x = 1;
#if Y_SIMD_SSE2
      if (ycore::UseSse2() && w <= kYFExtractColumnSumsWidth) {
        YUInt16 sums[kYFExtractColumnSumsWidth];
        YFExtractColumnSums3(w, above, row, below, sums);
        for (; x + 8 <= w - 1; x += 8) {
          StoreMask8(image[y] + x, _mm_cmpgt_epi16(Sums3x3From(sums, x), _mm_set1_epi16(1151)));
        }
      }
#endif
      for (; x < w - 1; x++) image[y][x] = YFExtractSum3x3(above, row, below, x) >= 1152 ? 255 : 0;
    }
  }
  std::memset(image[0], 255, static_cast<YSizeType>(w));
  std::memset(image[h - 1], 255, static_cast<YSizeType>(w));
  for (YInt32 y = 0; y < h; y++) {
    image[y][0] = 255;
    image[y][w - 1] = 255;
  }
  return Y_OK;
}

void YFExtractMajorityFilterLight(YInt32 w, YInt32 h, YUInt8* const* source, YUInt8** destination) noexcept {
  if (w <= 0 || h <= 0) return;
  // A neighbour outside the image (images one pixel wide or high) reads the
  // nearest pixel inside.
  auto P = [&](YInt32 x, YInt32 y) -> YInt32 {
    return source[std::clamp(y, 0, h - 1)][std::clamp(x, 0, w - 1)];
  };
  for (YInt32 y = 0; y < h; y++) {
    const bool edgeRow = y == 0 || y == h - 1;
    YInt32 x = 0;
#if Y_SIMD_SSE2
    // The interior pixels eight a step: the first column by the rule
    // below, then 1..w-2 with the interior weights.
    if (ycore::UseSse2() && !edgeRow && w >= 10) {
      const YUInt8* a = source[y - 1];
      const YUInt8* b = source[y];
      const YUInt8* c = source[y + 1];
      auto interior = [&](YInt32 at) {
        const __m128i sides = _mm_add_epi16(_mm_add_epi16(Bytes16(a + at), Bytes16(c + at)),
                                            _mm_add_epi16(Bytes16(b + at - 1), Bytes16(b + at + 1)));
        const __m128i corners = _mm_add_epi16(_mm_add_epi16(Bytes16(a + at - 1), Bytes16(a + at + 1)),
                                              _mm_add_epi16(Bytes16(c + at - 1), Bytes16(c + at + 1)));
        const __m128i sum =
            _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(Bytes16(b + at), 2), sides), _mm_srli_epi16(corners, 2));
        StoreMask8(destination[y] + at, _mm_cmpgt_epi16(sum, _mm_set1_epi16(1151)));
      };
      const YInt32 first =
          8 * P(0, y) + 2 * (P(0, y - 1) + P(0, y + 1)) + 2 * P(1, y) + (P(1, y - 1) + P(1, y + 1)) / 2;
      destination[y][0] = first >= 1920 ? 255 : 0;
      for (x = 1; x + 8 <= w - 1; x += 8) interior(x);
    }
#endif
    for (; x < w; x++) {
      const bool edgeCol = x == 0 || x == w - 1;
      YInt32 sum, threshold;
      if (!edgeRow && !edgeCol) {
        sum = 4 * P(x, y) + P(x, y - 1) + P(x, y + 1) + P(x - 1, y) + P(x + 1, y) +
              (P(x - 1, y - 1) + P(x + 1, y - 1) + P(x - 1, y + 1) + P(x + 1, y + 1)) / 4;
        threshold = 1152;
      } else if (edgeRow && edgeCol) {
        const YInt32 nx = x == 0 ? x + 1 : x - 1, ny = y == 0 ? y + 1 : y - 1;
        sum = 16 * P(x, y) + 4 * P(nx, y) + 4 * P(x, ny) + P(nx, ny);
        threshold = 3200;
      } else if (edgeRow) {
        const YInt32 ny = y == 0 ? y + 1 : y - 1;
        sum = 8 * P(x, y) + 2 * (P(x - 1, y) + P(x + 1, y)) + 2 * P(x, ny) + (P(x - 1, ny) + P(x + 1, ny)) / 2;
        threshold = 1920;
      } else {
        const YInt32 nx = x == 0 ? x + 1 : x - 1;
        sum = 8 * P(x, y) + 2 * (P(x, y - 1) + P(x, y + 1)) + 2 * P(nx, y) + (P(nx, y - 1) + P(nx, y + 1)) / 2;
        threshold = 1920;
      }
      destination[y][x] = sum >= threshold ? 255 : 0;
    }
  }
}

YUInt8 YFExtractComputeG(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept {
  YInt64 n = 0, m = 0;
  for (YInt32 y = 1; y < h - 1; y++) {
    YInt32 x = 1;
#if Y_SIMD_SSE2
    if (ycore::UseSse2() && w <= kYFExtractColumnSumsWidth) {
      // Per-lane counts (each lane at most w / 8 per row), added up per row.
      YUInt16 sums[kYFExtractColumnSumsWidth];
      YFExtractColumnSums3(w, binary[y - 1], binary[y], binary[y + 1], sums);
      __m128i valid = _mm_setzero_si128(), mixed = _mm_setzero_si128();
      for (; x + 8 <= w - 1; x += 8) {
        const __m128i v = ValidMask(orientation[y] + x);
        valid = _mm_sub_epi16(valid, v);
        mixed = _mm_sub_epi16(mixed, _mm_and_si128(v, MixedMask(Sums3x3From(sums, x))));
      }
      n += LaneTotal(valid);
      m += LaneTotal(mixed);
    }
#endif
    for (; x < w - 1; x++) {
      if ((orientation[y][x] & 0x80) != 0) continue;
      n++;
      if (YFExtractIsMixed(YFExtractSum3x3(binary[y - 1], binary[y], binary[y + 1], x))) m++;
    }
  }
  return static_cast<YUInt8>(n == 0 ? 0 : m * 255 / n);
}

YUInt8 YFExtractComputeGLight(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept {
  YInt64 n = 0, m = 0;
  for (YInt32 Y = 1; Y < 2 * h - 1; Y++) {
    const YInt32 y = Y / 2, yn = (Y & 1) != 0 ? y + 1 : y - 1;
    YInt32 X = 1;
#if Y_SIMD_SSE2
    if (ycore::UseSse2() && w >= 10) {
      // Positions 1, then 2x and 2x + 1 for pixels x from 1 on, eight
      // pixels a step: with T = 2 P + P(row neighbour), position 2x sums
      // 2 T(x) + T(x - 1) and 2x + 1 sums 2 T(x) + T(x + 1).
      const YUInt8* row = binary[y];
      const YUInt8* neighbour = binary[yn];
      const YUInt8* o = orientation[y];
      if ((o[0] & 0x80) == 0) {
        n++;
        if (YFExtractIsMixed(YFExtractDoubledSum(row, neighbour, 1))) m++;
      }
      auto T = [&](YInt32 at) { return _mm_add_epi16(_mm_slli_epi16(Bytes16(row + at), 1), Bytes16(neighbour + at)); };
      __m128i valid = _mm_setzero_si128(), mixed = _mm_setzero_si128();
      YInt32 x = 1;
      for (; x + 8 <= w - 1; x += 8) {
        const __m128i v = ValidMask(o + x);
        const __m128i centre = _mm_slli_epi16(T(x), 1);
        const __m128i even = MixedMask(_mm_add_epi16(centre, T(x - 1)));
        const __m128i odd = MixedMask(_mm_add_epi16(centre, T(x + 1)));
        valid = _mm_sub_epi16(valid, _mm_add_epi16(v, v));
        mixed = _mm_sub_epi16(_mm_sub_epi16(mixed, _mm_and_si128(v, even)), _mm_and_si128(v, odd));
      }
      n += LaneTotal(valid);
      m += LaneTotal(mixed);
      X = 2 * x;
    }
#endif
    for (; X < 2 * w - 1; X++) {
      if ((orientation[y][X / 2] & 0x80) != 0) continue;
      n++;
      if (YFExtractIsMixed(YFExtractDoubledSum(binary[y], binary[yn], X))) m++;
    }
  }
  return static_cast<YUInt8>(n == 0 ? 0 : m * 255 / n);
}
