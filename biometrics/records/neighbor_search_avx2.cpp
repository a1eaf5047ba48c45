// The AVX2 form of the pair search for sets of at most 255 minutiae, as a
// minimum per minutia and sector.  The slot a minutia keeps in a sector is
// its nearest neighbour there, the lower index among equal distances, which
// is the smallest key distance << 8 | index (both below 255); so each
// minutia takes the sixteen next higher ones a step, computes each pair's
// distance and direction once, the way the pair search sees it (from the
// lower index to the higher, the higher one facing back), and keeps two
// running minima per sector: its own over the higher ones in registers, and
// the higher ones' over the lower indexes in a sector-major array, which
// starts the higher one's own row.
// Also the angle packing of the tables, eight slots a step.  Built with
// -mavx2 (only this file); chosen by YFNeighborSearchPairsAvx2 and
// YFNeighborPackAnglesAvx2, which ask the processor in code built without
// AVX2.  Its loops keep their
// vectors in registers and call nothing while vectors are live.
#include "biometrics/records/records_internal.h"

#include "core/kit/simd.h"

#if Y_SIMD_AVX2
#include <immintrin.h>
#endif

#if Y_SIMD_AVX2

namespace {

constexpr YInt32 kCapacity = kYFCellSearchMinutiaCount + 16;

// The best of the sixteen lanes of each sector's inverted keys, all sectors
// at once (lane s of the result for sector s; sectors past Sectors hold no
// key), then the slots of the entry replaced where a sector's key is nearer
// than the slot's word, as the pair search replaces them.
template <YInt32 Sectors>
inline void StoreBest(const __m256i* best, YFNeighborEntry* pEntry) noexcept {
  const __m256i zero = _mm256_setzero_si256();
  auto sector = [&](YInt32 s) { return s < Sectors ? best[s] : zero; };
  auto fold16 = [](__m256i a, __m256i b) {
    return _mm256_max_epu16(_mm256_unpacklo_epi16(a, b), _mm256_unpackhi_epi16(a, b));
  };
  auto fold32 = [](__m256i a, __m256i b) {
    return _mm256_max_epu16(_mm256_unpacklo_epi32(a, b), _mm256_unpackhi_epi32(a, b));
  };
  const __m256i low = fold32(fold16(sector(0), sector(1)), fold16(sector(2), sector(3)));
  const __m256i high = fold32(fold16(sector(4), sector(5)), fold16(sector(6), sector(7)));
  const __m256i all = _mm256_max_epu16(_mm256_unpacklo_epi64(low, high), _mm256_unpackhi_epi64(low, high));
  const __m128i inverted = _mm_max_epu16(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
  // The keys distance << 8 | index, 0xFFFF where a sector has none.
  const __m256i keys = _mm256_cvtepu16_epi32(_mm_xor_si128(inverted, _mm_set1_epi32(-1)));
  const __m256i found = _mm256_xor_si256(_mm256_cmpeq_epi32(keys, _mm256_set1_epi32(0xFFFF)), _mm256_set1_epi32(-1));
  const __m256i dist = _mm256_srli_epi32(keys, 8);
  const __m256i word = _mm256_or_si256(_mm256_slli_epi32(dist, 16), _mm256_and_si256(keys, _mm256_set1_epi32(0xFF)));
  // The slots' index words (the first word of each 8-byte slot).
  __m256i* pFirst = reinterpret_cast<__m256i*>(&pEntry->slots[0]);
  __m256i* pSecond = reinterpret_cast<__m256i*>(&pEntry->slots[4]);
  const __m256i first = _mm256_loadu_si256(pFirst), second = _mm256_loadu_si256(pSecond);
  const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  const __m256i words = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(first, evens),
                                           _mm256_permutevar8x32_epi32(second, evens), 0xF0);
  // An empty slot's word -1 gives distance 0xFFFF, beyond every key's.
  const __m256i replace = _mm256_and_si256(found, _mm256_cmpgt_epi32(_mm256_srli_epi32(words, 16), dist));
  const __m256i result = _mm256_blendv_epi8(words, word, replace);
  const __m256i spreadLow = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i spreadHigh = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  _mm256_storeu_si256(pFirst, _mm256_blend_epi32(first, _mm256_permutevar8x32_epi32(result, spreadLow), 0x55));
  _mm256_storeu_si256(pSecond, _mm256_blend_epi32(second, _mm256_permutevar8x32_epi32(result, spreadHigh), 0x55));
}

template <YInt32 Sectors>
void SearchRows(const YInt16* xs, const YInt16* ys, const YInt16* angles, YInt32 n, YInt32 shift,
                YFNeighborEntry* arEntries) noexcept {
  const YUInt16* table = YFNeighborDistanceTable();
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ones = _mm256_cmpeq_epi16(zero, zero);
  const __m256i limit = _mm256_set1_epi16(255);
  const __m256i low = _mm256_set1_epi16(0xFF);
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m256i count = _mm256_set1_epi16(static_cast<YInt16>(n));
  const __m128i shiftCount = _mm_cvtsi32_si128(shift);
  const __m256i first = _mm256_setr_epi16(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // The minima are kept as maxima of the inverted keys (0 is no key): a
  // lane's key plus one, negated where the lane lies in the sector and
  // cleared elsewhere, is that in one step.  The running maximum per sector
  // of every minutia over the lower indexes seen so far, sector by sector
  // (the sixteen spare lanes past the end too).
  YUInt16 lowerBest[Sectors][kCapacity];
  for (YInt32 s = 0; s < Sectors; ++s) {
    for (YInt32 j = 0; j < n + 16; ++j) lowerBest[s][j] = 0;
  }
  for (YInt32 m = 0; m < n; ++m) {
    const __m256i xm = _mm256_set1_epi16(xs[m]), ym = _mm256_set1_epi16(ys[m]), am = _mm256_set1_epi16(angles[m]);
    const __m256i self = _mm256_set1_epi16(static_cast<YInt16>(m));
    // Every lower index has been seen by now: its best starts the row.
    __m256i best[Sectors];
    for (YInt32 s = 0; s < Sectors; ++s) {
      best[s] = _mm256_and_si256(first, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&lowerBest[s][m])));
    }
    for (YInt32 j0 = m + 1; j0 < n; j0 += 16) {
      const __m256i js = _mm256_add_epi16(_mm256_set1_epi16(static_cast<YInt16>(j0)), lanes);
      const __m256i dx = _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(xs + j0)), xm);
      const __m256i dy = _mm256_sub_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ys + j0)), ym);
      const __m256i aj = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(angles + j0));
      const __m256i adx = _mm256_abs_epi16(dx), ady = _mm256_abs_epi16(dy);
      __m256i valid = _mm256_and_si256(_mm256_cmpgt_epi16(limit, adx), _mm256_cmpgt_epi16(limit, ady));
      valid = _mm256_and_si256(valid, _mm256_cmpgt_epi16(count, js));
      // Lanes out of reach read entry 0 and are dropped by the mask.
      const __m256i index = _mm256_and_si256(valid, _mm256_or_si256(_mm256_slli_epi16(ady, 8), adx));
      const __m256i indexLo = _mm256_cvtepu16_epi32(_mm256_castsi256_si128(index));
      const __m256i indexHi = _mm256_cvtepu16_epi32(_mm256_extracti128_si256(index, 1));
      // Each gather reads the entry and the one after it (the largest index
      // in reach is 254 * 256 + 254, well inside the table).
      const __m256i entryLo = _mm256_blend_epi16(
          _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), indexLo, 2), zero, 0xAA);
      const __m256i entryHi = _mm256_blend_epi16(
          _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), indexHi, 2), zero, 0xAA);
      const __m256i entry = _mm256_permute4x64_epi64(_mm256_packus_epi32(entryLo, entryHi), 0xD8);
      const __m256i d = _mm256_srli_epi16(entry, 8);
      valid = _mm256_andnot_si256(_mm256_cmpeq_epi16(d, limit), valid);
      const __m256i a = _mm256_and_si256(entry, low);
      // The direction from m to j: a, -a, 128 - a or 128 + a by the signs.
      const __m256i gtx = _mm256_cmpgt_epi16(dx, zero);
      const __m256i gty = _mm256_cmpgt_epi16(dy, zero);
      const __m256i gey = _mm256_cmpgt_epi16(dy, ones);
      const __m256i negative = _mm256_xor_si256(
          _mm256_or_si256(_mm256_and_si256(gtx, gey), _mm256_andnot_si256(_mm256_or_si256(gtx, gty), ones)), ones);
      const __m256i o =
          _mm256_add_epi16(_mm256_andnot_si256(gtx, half), _mm256_sub_epi16(_mm256_xor_si256(a, negative), negative));
      // The sector of j around m, and of m around j (facing back).
      const __m256i sectorM = _mm256_srl_epi16(_mm256_and_si256(_mm256_sub_epi16(o, am), low), shiftCount);
      const __m256i sectorJ =
          _mm256_srl_epi16(_mm256_and_si256(_mm256_xor_si256(_mm256_sub_epi16(o, aj), half), low), shiftCount);
      // Invalid lanes hold 0xFFFF, which is no key.
      const __m256i far = _mm256_or_si256(_mm256_slli_epi16(d, 8), _mm256_xor_si256(valid, ones));
      const __m256i step = _mm256_srli_epi16(ones, 15);
      const __m256i keyM = _mm256_add_epi16(_mm256_or_si256(far, js), step);
      const __m256i keyJ = _mm256_add_epi16(_mm256_or_si256(far, self), step);
      for (YInt32 s = 0; s < Sectors; ++s) {
        const __m256i sector = _mm256_set1_epi16(static_cast<YInt16>(s));
        best[s] = _mm256_max_epu16(best[s], _mm256_sign_epi16(keyM, _mm256_cmpeq_epi16(sectorM, sector)));
        __m256i* pLower = reinterpret_cast<__m256i*>(&lowerBest[s][j0]);
        _mm256_storeu_si256(pLower, _mm256_max_epu16(_mm256_loadu_si256(pLower),
                                                     _mm256_sign_epi16(keyJ, _mm256_cmpeq_epi16(sectorJ, sector))));
      }
    }
    StoreBest<Sectors>(best, &arEntries[m]);
  }
}

}  // namespace

bool YFNeighborSearchPairsAvx2Kernel(const YFMinutia* arMinutiae, YInt32 n, YInt32 shift,
                                     YFNeighborEntry* arEntries) noexcept {
  if (n > kYFCellSearchMinutiaCount || (shift != 5 && shift != 6)) return false;
  // Coordinates below 2^14, so that every difference fits a 16-bit lane;
  // sixteen spare lanes past the end.
  YInt16 xs[kCapacity], ys[kCapacity], angles[kCapacity];
  for (YInt32 i = 0; i < n; ++i) {
    if (arMinutiae[i].X >= 16384 || arMinutiae[i].Y >= 16384) return false;
    xs[i] = static_cast<YInt16>(arMinutiae[i].X);
    ys[i] = static_cast<YInt16>(arMinutiae[i].Y);
    angles[i] = static_cast<YInt16>(arMinutiae[i].Angle);
  }
  for (YInt32 i = n; i < kCapacity; ++i) xs[i] = ys[i] = angles[i] = 0;
  if (shift == 5) {
    SearchRows<8>(xs, ys, angles, n, shift, arEntries);
  } else {
    SearchRows<4>(xs, ys, angles, n, shift, arEntries);
  }
  _mm256_zeroupper();
  return true;
}

bool YFNeighborPackAnglesAvx2Kernel(const YFMinutia* arMinutiae, YInt32 n, YFNeighborEntry* arEntries,
                                    YInt32 count) noexcept {
  static_assert(sizeof(YFMinutiaNeighbor) == 8 && sizeof(YFMinutia) == 12 && kYFMaxNeighborCount % 8 == 0,
                "slots of two words, minutiae of three");
  // Nothing to pack: a set without minutiae may have no array at all, and
  // no address is formed from it.
  if (count <= 0) return true;
  const __m256i ones = _mm256_set1_epi32(-1);
  const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  const __m256i spreadLow = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
  const __m256i spreadHigh = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
  const __m256i lowIndex = _mm256_set1_epi32(0xFFFF), low24 = _mm256_set1_epi32(0xFFFFFF), low8 = _mm256_set1_epi32(0xFF);
  const __m256i limit = _mm256_set1_epi32(n);
  // The angle is the first byte of a minutia's third word.
  const int* angleWords = reinterpret_cast<const int*>(reinterpret_cast<const char*>(arMinutiae) + 8);
  for (YInt32 i = 0; i < count; ++i) {
    const __m256i own = _mm256_set1_epi32(arMinutiae[i].Angle);
    for (YInt32 s = 0; s < kYFMaxNeighborCount; s += 8) {
      __m256i* pFirst = reinterpret_cast<__m256i*>(&arEntries[i].slots[s]);
      __m256i* pSecond = reinterpret_cast<__m256i*>(&arEntries[i].slots[s + 4]);
      const __m256i first = _mm256_loadu_si256(pFirst), second = _mm256_loadu_si256(pSecond);
      const __m256i words = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(first, evens),
                                               _mm256_permutevar8x32_epi32(second, evens), 0xF0);
      const __m256i index = _mm256_and_si256(words, lowIndex);
      const __m256i valid = _mm256_andnot_si256(_mm256_cmpeq_epi32(words, ones), _mm256_cmpgt_epi32(limit, index));
      const __m256i angles = _mm256_and_si256(
          _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), angleWords,
                                      _mm256_add_epi32(index, _mm256_add_epi32(index, index)), valid, 4),
          low8);
      const __m256i relative = _mm256_and_si256(_mm256_sub_epi32(angles, own), low8);
      const __m256i packed = _mm256_or_si256(_mm256_slli_epi32(relative, 24), _mm256_and_si256(words, low24));
      // Empty slots stay -1, slots naming no minutia become -1.
      const __m256i result = _mm256_blendv_epi8(ones, packed, valid);
      _mm256_storeu_si256(pFirst, _mm256_blend_epi32(first, _mm256_permutevar8x32_epi32(result, spreadLow), 0x55));
      _mm256_storeu_si256(pSecond, _mm256_blend_epi32(second, _mm256_permutevar8x32_epi32(result, spreadHigh), 0x55));
    }
  }
  _mm256_zeroupper();
  return true;
}

#else

bool YFNeighborPackAnglesAvx2Kernel(const YFMinutia*, YInt32, YFNeighborEntry*, YInt32) noexcept { return false; }

bool YFNeighborSearchPairsAvx2Kernel(const YFMinutia*, YInt32, YInt32, YFNeighborEntry*) noexcept { return false; }

#endif
