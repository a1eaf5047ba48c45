// The comparison stages of iris matching.  Each counts the agreeing bits of
// probe and gallery features through the byte and 2-byte tables and scores
// the agreement above chance by its square: the coarse stages scan the
// probe's rotations on the small or compact features, the fine stages look
// at the few rotations around the coarse stage's best one and choose a path
// through the twelve compared sectors by dynamic programming, letting the
// rotation vary from sector to sector (horizontal shifts) or the rows slide
// by up to two (vertical shifts).
#include "biometrics/matching/matching_internal.h"

#include <array>

namespace {

constexpr std::array<YUInt8, 256> MakeByteAgreementTable() {
  std::array<YUInt8, 256> table{};
  for (YUInt32 v = 0; v < 256; ++v) {
    YUInt32 bits = 0;
    for (YUInt32 x = v; x != 0; x >>= 1) bits += x & 1u;
    table[v] = static_cast<YUInt8>(8 - bits);
  }
  return table;
}

// Minus infinity of the dynamic programs: the smallest 32-bit value plus 1.
constexpr YInt32 kMinusInfinity = -2147483647;
// The compared sectors in their order; sectors 2 to 5 are never compared.
constexpr YInt32 kSectorCount = 12;
constexpr YInt32 kSectors[kSectorCount] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1};
// The first byte of each band (two sectors) in a small row.
constexpr YInt32 kSmallBandBytes[kYEMatchBandCount] = {6, 8, 10, 12, 14, 0};

constexpr YSizeType kFullWidth = 64;
constexpr YSizeType kSmallWidth = 16;
constexpr YInt32 kFullRows = 32;
constexpr YInt32 kSmallRows = 16;
constexpr YInt32 kCompactRows = 15;
constexpr YSizeType kPlaneSize = 240;
constexpr YSizeType kPlaneRowSize = 16;

YInt32 Eq8(YUInt8 a, YUInt8 b) { return YEMatchByteAgreementTable[static_cast<YUInt8>(a ^ b)]; }

// The 2-byte agreement table is the face matcher's equal-bits table: both
// hold 16 - popcount(v) for every 16-bit v.
YInt32 Eq16(const YUInt8* a, const YUInt8* b) {
  YUInt32 x = static_cast<YUInt32>(a[0] | a[1] << 8) ^ static_cast<YUInt32>(b[0] | b[1] << 8);
  return YMEqualBitsTable[x];
}

YInt32 Eq32(const YUInt8* a, const YUInt8* b) { return Eq16(a, b) + Eq16(a + 2, b + 2); }

YInt32 Square(YInt32 x) { return x * x; }

YInt32 Abs(YInt32 x) { return x < 0 ? -x : x; }

// The agreement of sector s of a probe and a gallery full feature set over
// the row pairs of shift t, with 8 bits for every row left unpaired.
YInt32 FullSectorAgreement(const YUInt8* pProbe, const YUInt8* pGallery, YInt32 rows, YInt32 s, YInt32 t) {
  YInt32 sum = 8 * (32 - (rows - Abs(t)));
  YSizeType column = static_cast<YSizeType>(4 * s);
  for (YInt32 p = 0; p < rows; ++p) {
    YInt32 q = p + t;
    if (q < 0 || q >= rows) continue;
    sum += Eq32(pProbe + static_cast<YSizeType>(p) * kFullWidth + column,
                pGallery + static_cast<YSizeType>(q) * kFullWidth + column);
  }
  return sum;
}

// The sum over the given rows of eq16 between word w of plane `plane` of
// the probe body and of the gallery body.
YInt32 PlaneWordAgreement(const YUInt8* pProbe, YSizeType probePlane, const YUInt8* pGallery, YSizeType galleryPlane,
                          YInt32 w, YInt32 firstRow, YInt32 lastRow) {
  YInt32 sum = 0;
  YSizeType column = static_cast<YSizeType>(2 * w);
  for (YInt32 row = firstRow; row <= lastRow; ++row) {
    YSizeType at = static_cast<YSizeType>(row) * kPlaneRowSize + column;
    sum += Eq16(pProbe + probePlane * kPlaneSize + at, pGallery + galleryPlane * kPlaneSize + at);
  }
  return sum;
}

// The score of one rotation's six band values: the squares of what lies
// above chance.
YInt32 BandScore(const YInt32* arValues, YInt32 chance) {
  YInt32 score = 0;
  for (YInt32 b = 0; b < kYEMatchBandCount; ++b) {
    if (arValues[b] > chance) score += Square(arValues[b] - chance);
  }
  return score;
}

YInt32 ScannedRotations(const YEMatchData* pData) { return 2 * static_cast<YInt32>(pData->rotationCount) - 1; }

// The small stage without vertical shifts: six bands of rows 2 to 12.
YInt32 SmallBandScores(const YEMatchData* pData, const YUInt8* pGallery, YInt32* pBestIndex) {
  YInt32 best = 0;
  *pBestIndex = 0;
  for (YInt32 i = 1; i <= ScannedRotations(pData); ++i) {
    const YUInt8* pProbe = pData->arSmallRotations[i];
    YInt32 values[kYEMatchBandCount];
    for (YInt32 b = 0; b < kYEMatchBandCount; ++b) {
      YInt32 sum = 0;
      for (YInt32 row = 2; row <= 12; ++row) {
        YSizeType at = static_cast<YSizeType>(row) * kSmallWidth + static_cast<YSizeType>(kSmallBandBytes[b]);
        sum += Eq16(pProbe + at, pGallery + at);
      }
      values[b] = sum;
    }
    YInt32 score = BandScore(values, 88);
    if (score > best) {
      best = score;
      *pBestIndex = i;
    }
  }
  return best;
}

// The small stage with vertical shifts: per rotation a three-state path
// (shifts -1, 0, +1) through the twelve sectors, maximising the raw counts;
// the best path's states and the sum of its terms are kept.
YInt32 SmallShiftScores(const YEMatchData* pData, const YUInt8* pGallery, YInt32 rows, YInt32* pBestIndex,
                        YInt32* arShiftStates) {
  YInt32 bestTotal = 0;
  YInt32 score = 0;
  *pBestIndex = 0;
  for (YInt32 i = 1; i <= ScannedRotations(pData); ++i) {
    const YUInt8* pProbe = pData->arSmallRotations[i];
    YInt32 totals[3] = {0, 0, 0};
    YInt32 moves[kSectorCount][3];
    YInt32 terms[kSectorCount][3];
    for (YInt32 k = 0; k < kSectorCount; ++k) {
      YSizeType s = static_cast<YSizeType>(kSectors[k]);
      YInt32 counts[3];
      for (YInt32 state = 0; state < 3; ++state) {
        YInt32 t = state - 1;
        YInt32 a = 4 * (16 - (rows - Abs(t)));
        for (YInt32 p = 0; p < rows; ++p) {
          YInt32 q = p + t;
          if (q < 0 || q >= rows) continue;
          a += Eq8(pProbe[static_cast<YSizeType>(p) * kSmallWidth + s], pGallery[static_cast<YSizeType>(q) * kSmallWidth + s]);
        }
        counts[state] = a;
        terms[k][state] = a >= 64 ? Square(a - 64) : 0;
      }
      const YInt32* p = totals;
      YInt32 from0 = p[1] > p[0] ? 1 : 0;
      YInt32 from2 = p[2] >= p[1] ? 2 : 1;
      YInt32 from1 = p[1] > p[0] ? (p[2] >= p[1] ? 2 : 1) : (p[0] >= p[2] ? 0 : 2);
      YInt32 next[3] = {p[from0] + counts[0], p[from1] + counts[1], p[from2] + counts[2]};
      moves[k][0] = from0;
      moves[k][1] = from1;
      moves[k][2] = from2;
      totals[0] = next[0];
      totals[1] = next[1];
      totals[2] = next[2];
    }
    const YInt32* f = totals;
    YInt32 state = f[0] > f[1] ? (f[0] > f[2] ? 0 : 2) : (f[1] <= f[2] ? 2 : 1);
    if (f[state] <= bestTotal) continue;
    bestTotal = f[state];
    *pBestIndex = i;
    score = 0;
    for (YInt32 k = kSectorCount - 1; k >= 0; --k) {
      arShiftStates[kSectors[k]] = state;
      score += terms[k][state];
      state = moves[k][state];
    }
  }
  return score;
}

// The five values of band word w around compact rotation c: offsets of
// -1, -1/2, 0, +1/2 and +1 compact steps over planes 1 to 3, then plane 0.
void CompactBandValues(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery, YInt32 c,
                       const YInt32* arBandValues, YInt32 w, YInt32* arV) {
  const YUInt8* pL = pData->arCompactRotations[c - 1];
  const YUInt8* pC = pData->arCompactRotations[c];
  const YUInt8* pR = pData->arCompactRotations[c + 1];
  auto sum = [&](const YUInt8* pProbe, YSizeType probePlane, YSizeType galleryPlane) {
    return PlaneWordAgreement(pProbe, probePlane, pGallery, galleryPlane, w, 0, kCompactRows - 1);
  };
  arV[1] = sum(pL, 1, 1) + sum(pL, 2, 2) + sum(pL, 3, 3);
  arV[2] = sum(pL, 0, 1) + sum(pC, 3, 2) + sum(pL, 2, 3);
  arV[3] = sum(pC, 1, 1) + sum(pC, 2, 2) + sum(pC, 3, 3);
  arV[4] = sum(pC, 0, 1) + sum(pR, 3, 2) + sum(pC, 2, 3);
  arV[5] = sum(pR, 1, 1) + sum(pR, 2, 2) + sum(pR, 3, 3);
  if (!pParams->UseApproxCompactMatch) {
    arV[1] += sum(pL, 0, 0);
    arV[2] += sum(pC, 1, 0);
    arV[3] += sum(pC, 0, 0);
    arV[4] += sum(pR, 1, 0);
    arV[5] += sum(pR, 0, 0);
    return;
  }
  // Plane 0 from the compact small stage's band values of rows 2 to 12,
  // scaled to 15 rows; a neighbour outside the scanned rotations has none
  // and the centre stands in for it.
  auto scaled = [&](YInt32 rotation) {
    YInt32 x = arBandValues[kYEMatchBandCount * (rotation - 1) + (w - 1)];
    return (x * 174 + 65) / 128;
  };
  YInt32 f = scaled(c);
  YInt32 a = c > 1 ? scaled(c - 1) : f;
  YInt32 g = c < ScannedRotations(pData) ? scaled(c + 1) : f;
  arV[1] += a;
  arV[2] += (a + f) / 2;
  arV[3] += f;
  arV[4] += (f + g) / 2;
  arV[5] += g;
}

// The agreements F of the five candidate rotations (states 1 to 5) of every
// compared sector, each with the sector's vertical shift.
void HShiftAgreements(const YEMatchData* pData, const YUInt8* pGallery, YInt32 rows, YInt32 e,
                      const YInt32* arShiftCodes, YInt32 (*arF)[6]) {
  for (YInt32 k = 0; k < kSectorCount; ++k) {
    YInt32 s = kSectors[k];
    YInt32 t = arShiftCodes[s] - 2;
    for (YInt32 state = 1; state <= 5; ++state) {
      arF[k][state] = FullSectorAgreement(pData->arFullRotations[2 * e - 2 + state], pGallery, rows, s, t);
    }
  }
}

bool CodesValid(const YInt32* arShiftCodes) {
  for (YInt32 s : kSectors) {
    if (arShiftCodes[s] < 1 || arShiftCodes[s] > 3) return false;
  }
  return true;
}

}  // namespace

extern constexpr std::array<YUInt8, 256> YEMatchByteAgreementTable = MakeByteAgreementTable();
static_assert(YEMatchByteAgreementTable[0] == 8 && YEMatchByteAgreementTable[0xFF] == 0 &&
                  YEMatchByteAgreementTable[0x81] == 6,
              "equal bits per byte");

YResult YEMatchCompareSmall(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                            YInt32 rows, YInt32* pBestIndex, YInt32* arShiftStates, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pGallery);
  Y_CHECK_ARG_NULL(pBestIndex);
  if (!pParams->UseVShifts) {
    *pResult = SmallBandScores(pData, pGallery, pBestIndex);
    return Y_OK;
  }
  Y_CHECK_ARG_NULL(arShiftStates);
  Y_CHECK_ARG_VALID(rows >= 1 && rows <= kSmallRows, rows);
  *pResult = SmallShiftScores(pData, pGallery, rows, pBestIndex, arShiftStates);
  return Y_OK;
}

YResult YEMatchCompareCompactSmall(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                                   YInt32* pBestIndex, YInt32* arBandValues, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pGallery);
  Y_CHECK_ARG_NULL(pBestIndex);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arBandValues, ScannedRotations(pData) > 0 ? 1 : 0);
  bool approx = pParams->UseApproxCompactMatch != 0;
  YInt32 firstRow = approx ? 2 : 0;
  YInt32 lastRow = approx ? 12 : kCompactRows - 1;
  YInt32 chance = approx ? 88 : 120;
  YInt32 best = 0;
  *pBestIndex = 0;
  for (YInt32 i = 1; i <= ScannedRotations(pData); ++i) {
    YInt32* arValues = arBandValues + kYEMatchBandCount * (i - 1);
    for (YInt32 w = 1; w <= kYEMatchBandCount; ++w) {
      arValues[w - 1] = PlaneWordAgreement(pData->arCompactRotations[i], 0, pGallery, 0, w, firstRow, lastRow);
    }
    YInt32 score = BandScore(arValues, chance);
    if (score > best) {
      best = score;
      *pBestIndex = i;
    }
  }
  *pResult = best;
  return Y_OK;
}

YResult YEMatchCompareCompact(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                              const YInt32* pBestIndex, const YInt32* arBandValues, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pGallery);
  Y_CHECK_ARG_NULL(pBestIndex);
  YInt32 c = *pBestIndex;
  // The rotations c - 1 .. c + 1 exist for every scanned c.
  Y_CHECK_ARG_VALID(c >= 1 && c <= ScannedRotations(pData), pBestIndex);
  if (pParams->UseApproxCompactMatch) Y_CHECK_ARG_NULL(arBandValues);
  // values[w][k]: V_k of band word w (states 1 to 5; 0 and 6 unused).
  YInt32 values[kYEMatchBandCount + 1][6];
  for (YInt32 w = 1; w <= kYEMatchBandCount; ++w) {
    CompactBandValues(pData, pParams, pGallery, c, arBandValues, w, values[w]);
  }
  YInt32 totals[7] = {kMinusInfinity, 0, 0, 0, 0, 0, kMinusInfinity};
  YInt32 moves[kYEMatchBandCount + 1][6] = {};
  for (YInt32 k = 1; k <= 5; ++k) totals[k] = values[1][k];
  for (YInt32 w = 2; w <= kYEMatchBandCount; ++w) {
    YInt32 next[7] = {kMinusInfinity, 0, 0, 0, 0, 0, kMinusInfinity};
    for (YInt32 k = 1; k <= 5; ++k) {
      YInt32 from = k;
      if (totals[k + 1] > totals[from]) from = k + 1;
      if (totals[k - 1] > totals[from]) from = k - 1;
      next[k] = totals[from] + values[w][k];
      moves[w][k] = from;
    }
    for (YInt32 k = 1; k <= 5; ++k) totals[k] = next[k];
  }
  YInt32 state = 3;
  for (YInt32 k : {5, 4, 3, 2, 1}) {
    if (totals[k] > totals[state]) state = k;
  }
  YInt32 score = 0;
  for (YInt32 w = kYEMatchBandCount; w >= 1; --w) {
    YInt32 x = values[w][state];
    YInt32 m = (x / 32 + 34 * x + x / 8 + 17) / 64;
    if (m > 256) score += 8 * Square(m - 256);
    state = moves[w][state];
  }
  *pResult = score;
  return Y_OK;
}

YResult YEMatchCompareHShifts(const YEMatchData* pData, const YUInt8* pGallery, YInt32 rows, YInt32* arRotations,
                              const YInt32* arShiftCodes, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pGallery);
  Y_CHECK_ARG_NULL(arRotations);
  Y_CHECK_ARG_NULL(arShiftCodes);
  YInt32 e = arRotations[0];
  // Candidates 2e - 1 .. 2e + 3 lie inside the 4m + 3 full rotations for
  // every scanned small rotation e.
  Y_CHECK_ARG_VALID(e >= 1 && e <= ScannedRotations(pData), pRotations);
  Y_CHECK_ARG_VALID(rows >= 1 && rows <= kFullRows, rows);
  Y_CHECK_ARG_VALID(CodesValid(arShiftCodes), pShiftCodes);
  YInt32 f[kSectorCount][6];
  HShiftAgreements(pData, pGallery, rows, e, arShiftCodes, f);
  YInt32 totals[7] = {kMinusInfinity, 0, 0, 0, 0, 0, kMinusInfinity};
  YInt32 moves[kSectorCount][6] = {};
  for (YInt32 k = 0; k < kSectorCount; ++k) {
    YInt32 next[7] = {kMinusInfinity, 0, 0, 0, 0, 0, kMinusInfinity};
    for (YInt32 j = 1; j <= 5; ++j) {
      YInt32 from = j;
      if (totals[j - 1] > totals[from]) from = j - 1;
      if (totals[j + 1] > totals[from]) from = j + 1;
      next[j] = totals[from] + f[k][j];
      moves[k][j] = from;
    }
    for (YInt32 j = 1; j <= 5; ++j) totals[j] = next[j];
  }
  YInt32 state = 3;
  for (YInt32 j = 1; j <= 5; ++j) {
    if (totals[j] > totals[state]) state = j;
  }
  YInt32 score = 0;
  for (YInt32 k = kSectorCount - 1; k >= 0; --k) {
    arRotations[kSectors[k]] = 2 * e - 2 + state;
    if (f[k][state] > 512) score += Square(f[k][state] - 512);
    state = moves[k][state];
  }
  *pResult = score;
  return Y_OK;
}

YResult YEMatchCompareVShifts(const YEMatchData* pData, const YUInt8* pGallery, YInt32 rows,
                              const YInt32* arRotations, const YInt32* arShiftCodes, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pGallery);
  Y_CHECK_ARG_NULL(arRotations);
  Y_CHECK_ARG_NULL(arShiftCodes);
  Y_CHECK_ARG_VALID(rows >= 1 && rows <= kFullRows, rows);
  Y_CHECK_ARG_VALID(CodesValid(arShiftCodes), pShiftCodes);
  YInt32 counts[3];
  YEMatchGetRotationCounts(pData->rotationCount, counts);
  for (YInt32 s : kSectors) {
    Y_CHECK_ARG_VALID(arRotations[s] >= 0 && arRotations[s] < counts[0], pRotations);
  }
  // A state outside the sector's window is minus infinity; only terms of
  // zero or more are ever added to it, so the totals stay in range.
  YInt32 totals[7] = {kMinusInfinity, 0, 0, 0, 0, 0, kMinusInfinity};
  for (YInt32 s : kSectors) {
    YInt32 l = arShiftCodes[s];
    const YUInt8* pProbe = pData->arFullRotations[arRotations[s]];
    YInt32 next[7] = {kMinusInfinity, kMinusInfinity, kMinusInfinity, kMinusInfinity,
                      kMinusInfinity, kMinusInfinity, kMinusInfinity};
    for (YInt32 state = l; state <= l + 2; ++state) {
      YInt32 from = totals[state - 1];
      if (totals[state] > from) from = totals[state];
      if (totals[state + 1] > from) from = totals[state + 1];
      YInt32 f = FullSectorAgreement(pProbe, pGallery, rows, s, state - 3);
      next[state] = from + (f > 512 ? Square(f - 512) : 0);
    }
    for (YInt32 state = 1; state <= 5; ++state) totals[state] = next[state];
  }
  YInt32 best = totals[1];
  for (YInt32 state = 2; state <= 5; ++state) {
    if (totals[state] > best) best = totals[state];
  }
  *pResult = best;
  return Y_OK;
}

YResult YEMatchCompareFull(const YEMatchData* pData, const YEMatchCoreParams* pParams, const YUInt8* pGallery,
                           YInt32 rows, YInt32* arRotations, YInt32* arShiftCodes, YInt32* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  *pResult = 0;
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(arShiftCodes);
  for (YInt32 s : kSectors) arShiftCodes[s] = pParams->UseVShifts ? arShiftCodes[s] + 1 : 2;
  Y_CHECK(YEMatchCompareHShifts(pData, pGallery, rows, arRotations, arShiftCodes, pResult));
  if (*pResult < pParams->ThresholdAfterHShifts) return Y_OK;
  return YEMatchCompareVShifts(pData, pGallery, rows, arRotations, arShiftCodes, pResult);
}
