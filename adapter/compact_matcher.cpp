// The compact template matcher.  Every minutia carries its nearest neighbour
// in each of eight direction sectors; minutiae of two templates pair up when
// their neighbourhoods agree best both ways; pairs of pairs vote when their
// distance and relative angles agree, and the votes, weighted by the pair
// scores and normalised by the minutia counts, give the set score.  Integer
// arithmetic throughout but for the normalisation and the curves, which are
// single precision.
#include "adapter/compact_template.h"

#include "biometrics/matching/sine_cosine.h"
#include "biometrics/records/fixed_geometry.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

// Scores how well two sets of minutiae agree, whatever their shift and rotation. TemplateMatchPair
// is the whole path: it builds the neighbour tables once per template and calls
// TemplateMatchRecords, which scores the main sets, adds the second sets when both templates have
// them, and maps the result through a curve. In a set match, TemplateMatchFindCorrespondent fills
// best-partner arrays shared across its calls, mutual bests become pairs, and the pairs vote on
// each other. The tables must exist before TemplateMatchRecords runs. Angles are 256ths of a turn.
constexpr uint8_t kEmpty = 255;
// Free to mean no partner because set sizes are capped at 255, so the highest index is 254.
constexpr uint8_t kNone = 255;

// Distance codes: round(2 x sqrt(r^2 + c^2)) for (r, c) = (|dy| >> 1, |dx| >> 1),
// capped at 255, computed without floating point: v is the code when
// (2v - 1)^2 <= 16 (r^2 + c^2) < (2v + 1)^2, that is v = (isqrt(16 q) + 1) / 2.
constexpr uint32_t ISqrt(uint32_t n) {
  // Halving keeps lo² <= n < hi² throughout; 65536 squared is above every 32-bit n, so the start
  // holds too.
  uint32_t lo = 0, hi = 65536;
  while (hi - lo > 1) {
    uint32_t mid = (lo + hi) / 2;
    if (static_cast<uint64_t>(mid) * mid <= n) lo = mid; else hi = mid;
  }
  return lo;
}

struct DistanceCodes {
  std::array<uint8_t, 128 * 128> codes{};
  constexpr DistanceCodes() {
    for (uint32_t r = 0; r < 128; ++r) {
      for (uint32_t c = 0; c < 128; ++c) {
        // For (3, 4): 16 x 25 = 400, root 20, and 21 / 2 gives 10, twice the distance 5.
        uint32_t v = (ISqrt(16 * (r * r + c * c)) + 1) / 2;
        codes[r * 128 + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
      }
    }
  }
};
constexpr DistanceCodes kDistanceCodes;
static_assert(kDistanceCodes.codes[0] == 0 && kDistanceCodes.codes[1] == 2 && kDistanceCodes.codes[128 + 1] == 3,
              "distance codes round 2 x the distance");
static_assert(kDistanceCodes.codes[127 * 128 + 127] == 255, "far offsets are capped");

// The calibration curves: knots, values and the coefficient of the second segment.
constexpr ScoreCurve kCurves[5] = {
    {{16, 138, 436, 495}, {0.716596246f, 19.8853798f, 64.7427139f, 76.2039948f, -0.00058254879f}},  // default
    {{1, 105, 378, 431}, {0.0f, 19.969677f, 64.7427139f, 74.9546051f, -0.000836180581f}},  // family 1, both seconds
    {{13, 116, 415, 472}, {1.35821855f, 19.8588047f, 64.7427139f, 74.9546051f, -0.000494537468f}},  // family 1
    {{1, 89, 299, 377}, {0.0f, 19.8950863f, 64.5406799f, 76.2039948f, -0.00172913203f}},  // family 2, both seconds
    {{12, 108, 400, 505}, {1.14257956f, 19.822464f, 64.5406799f, 76.2039948f, -0.000612081669f}},  // family 2
};

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// The circular difference of two angles in 256ths of a turn: 0..128.
int32_t AngleDifference(int32_t a, int32_t b) {
  // The mask wraps negative differences: 4 - 250 becomes 10, and 250 - 4 gives 246, whose shorter
  // way round is also 10.
  int32_t d = (a - b) & 255;
  return d < 256 - d ? d : 256 - d;
}

// The limit of 255 per axis keeps halved offsets within 127, the last row and column of the
// distance table; the limit on the sum also refuses diagonals such as (200, 200).
bool NearEnough(int32_t dx, int32_t dy) { return Abs(dx) <= 255 && Abs(dy) <= 255 && Abs(dx) + Abs(dy) <= 360; }

// The direction of (dx, dy) placed in its quadrant from the first-quadrant
// direction of (|dx|, |dy|).
int32_t QuadrantDirection(int32_t dx, int32_t dy) {
  int32_t c = CordicAtan2Angle(Abs(dx), Abs(dy));
  int32_t t;
  if (dx > 0) {
    t = dy >= 0 ? c : -c;
  } else {
    t = dy > 0 ? 128 - c : 128 + c;
  }
  return t & 255;
}

// Vector p -> q of one set: distance code, alpha and beta; false when too far.
bool PairGeometry(const CompactMinutia& p, const CompactMinutia& q, int32_t* pCode, int32_t* pAlpha,
                  int32_t* pBeta) {
  int32_t dx = static_cast<int32_t>(q.X) - p.X, dy = static_cast<int32_t>(q.Y) - p.Y;
  if (!NearEnough(dx, dy)) return false;
  int32_t code = CompactDistanceCode(Abs(dy) >> 1, Abs(dx) >> 1);
  if (code == 255) return false;
  // Both angles are measured from a minutia's own angle, alpha from p towards q and beta from q
  // back towards p, so moving or turning the whole set leaves them the same up to rounding. The
  // outputs are written only when the answer is true.
  int32_t t = QuadrantDirection(dx, dy);
  *pCode = code;
  *pAlpha = (t - p.angle) & 255;
  *pBeta = (t - q.angle - 128) & 255;
  return true;
}

// Rounds half away from zero to an int32 (the scores are far inside its range).
int32_t RoundScore(float score) {
  double r = std::round(static_cast<double>(score));
  // With the comparison negated, a NaN returns here instead of reaching the cast.
  if (!(r < 2147483647.0)) return 2147483647;
  if (!(r > -2147483648.0)) return -2147483647 - 1;
  return static_cast<int32_t>(r);
}

// The mean of a sum over n values, rounded half away from zero.
int32_t RoundedMean(int64_t sum, int64_t n) {
  // Half of n is added away from zero before the truncating division: 5 over 2 gives 12 / 4 = 3,
  // and -5 over 2 gives -3. n must be above zero.
  return static_cast<int32_t>(sum >= 0 ? (2 * sum + n) / (2 * n) : (2 * sum - n) / (2 * n));
}

int32_t ScaledCount(int32_t count, uint8_t quality, bool scale) {
  if (!scale) return count;
  // Rounds count x quality / 255: 40 minutiae at quality 128 count as 20, and quality 255 leaves
  // the count as it is.
  return (2 * count * quality + 255) / 510;
}

float SideScore(int64_t total, int32_t n) {
  // The two branches meet at n = 10, where the factor 100 / n² is 1; below that the total is left
  // unscaled, which also avoids dividing by zero.
  if (n < 10) return static_cast<float>(total);
  return static_cast<float>(total) * 100.0f / static_cast<float>(static_cast<int64_t>(n) * n);
}

}  // namespace

uint8_t CompactDistanceCode(int32_t halfDy, int32_t halfDx) {
  if (halfDy < 0 || halfDy > 127 || halfDx < 0 || halfDx > 127) return 255;
  return kDistanceCodes.codes[halfDy * 128 + halfDx];
}

const ScoreCurve& CompactScoreCurve(int32_t family, bool bothSecondSets) {
  if (family != 1 && family != 2) return kCurves[0];
  // Relies on the order of kCurves: family 1 takes entries 1 and 2, family 2 entries 3 and 4, the
  // first of each for both second sets.
  return kCurves[(family - 1) * 2 + (bothSecondSets ? 1 : 2)];
}

int32_t TemplateMatchOptionsInit(TemplateMatchOptions* pOptions) {
  if (pOptions == nullptr) return kCompactNullArgument;
  pOptions->reserved = 1;
  pOptions->scaleCounts = 1;
  pOptions->applyCurve = 1;
  return 0;
}

int32_t MinutiaeBuildNeighbourTable(const TemplateMatchOptions* pOptions, const CompactMinutia* pMinutiae,
                                    uint8_t** ppTable, int32_t count) {
  if (pOptions == nullptr || ppTable == nullptr || (pMinutiae == nullptr && count > 0)) return kCompactNullArgument;
  if (count < 0) return kCompactInvalidArgument;
  const size_t bytes = static_cast<size_t>(count) * kNeighbourRowBytes;
  uint8_t* table = *ppTable;
  // A null table is allocated here and handed to the caller, who then owns it; one passed in must
  // already have room for count rows.
  if (table == nullptr) {
    table = static_cast<uint8_t*>(std::malloc(bytes > 0 ? bytes : 1));
    if (table == nullptr) return kCompactOutOfMemory;
    *ppTable = table;
  }
  // A table passed in is rebuilt from empty sectors as well: nothing stale
  // in it can displace a true neighbour.
  std::memset(table, kEmpty, bytes);
  auto place = [table](int32_t row, int32_t direction, const CompactMinutia& self, const CompactMinutia& other,
                       int32_t code) {
    // The direction relative to the row's own angle picks one of eight sectors of 32 units: 100 >>
    // 5 is sector 3.
    uint8_t* entry = table + static_cast<size_t>(row) * kNeighbourRowBytes +
                     (((direction - self.angle) & 255) >> 5) * kNeighbourEntryBytes;
    if (code < entry[0]) {  // a code of 255 never displaces; the first of equal codes stays
      entry[0] = static_cast<uint8_t>(code);
      entry[1] = static_cast<uint8_t>((other.angle - self.angle) & 255);
      entry[2] = static_cast<uint8_t>(other.type & 0xFF);
    }
  };
  for (int32_t i = 0; i < count; ++i) {
    const CompactMinutia& mi = pMinutiae[i];
    // Each pair is visited once and, when near enough, offered to both rows, the second with the
    // direction turned by half a circle.
    for (int32_t j = i + 1; j < count; ++j) {
      const CompactMinutia& mj = pMinutiae[j];
      int32_t dx = static_cast<int32_t>(mj.X) - mi.X, dy = static_cast<int32_t>(mj.Y) - mi.Y;
      if (!NearEnough(dx, dy)) continue;
      int32_t code = CompactDistanceCode(Abs(dy) >> 1, Abs(dx) >> 1);
      int32_t d = CordicAtan2Angle(dx, dy);
      place(i, d, mi, mj, code);
      place(j, d - 128, mj, mi, code);
    }
  }
  return 0;
}

int32_t CompactTemplateBuildNeighbours(const TemplateMatchOptions* pOptions, CompactTemplate* pTemplate) {
  if (pOptions == nullptr || pTemplate == nullptr) return kCompactNullArgument;
  if (pTemplate->tablesBuilt) return 0;
  if (pTemplate->mainMinutiae == nullptr || pTemplate->mainCount == 0) return kCompactOutOfRange;
  auto* mainTable = static_cast<uint8_t*>(pTemplate->mainNeighbours);
  int32_t r = MinutiaeBuildNeighbourTable(pOptions, pTemplate->mainMinutiae, &mainTable, pTemplate->mainCount);
  pTemplate->mainNeighbours = mainTable;
  if (r != 0) return r;
  if (pTemplate->secondMinutiae != nullptr && pTemplate->secondCount > 0) {
    auto* secondTable = static_cast<uint8_t*>(pTemplate->secondNeighbours);
    r = MinutiaeBuildNeighbourTable(pOptions, pTemplate->secondMinutiae, &secondTable, pTemplate->secondCount);
    pTemplate->secondNeighbours = secondTable;
    if (r != 0) return r;
  }
  // Set last: if the second table fails, the next call starts again and refills the main table in
  // place, since the template already holds it.
  pTemplate->tablesBuilt = 1;
  return 0;
}

// Finds the best A for one b and, across calls, the best b for each A. The caller starts
// pBestBPerA at kNone and pBestScorePerA at zero and runs every b before reading them. Strict
// comparisons let the first of equal scores win and keep a score of zero from pairing.
int32_t TemplateMatchFindCorrespondent(const CompactMinutia* pMinutiaeA, const uint8_t* pTableA, int32_t countA,
                                       const CompactMinutia* pMinutiaeB, const uint8_t* pTableB, int32_t b,
                                       uint8_t* pBestBPerA, int16_t* pBestScorePerA, int32_t* pBestA) {
  if (pBestA == nullptr) return kCompactNullArgument;
  *pBestA = kNone;
  if (countA > 0 && (pMinutiaeA == nullptr || pTableA == nullptr || pBestBPerA == nullptr ||
                     pBestScorePerA == nullptr)) {
    return kCompactNullArgument;
  }
  if (pMinutiaeB == nullptr || pTableB == nullptr) return kCompactNullArgument;
  if (b < 0 || countA < 0 || countA > 255) return kCompactInvalidArgument;
  const CompactMinutia& mb = pMinutiaeB[b];
  const uint8_t* rowB = pTableB + static_cast<size_t>(b) * kNeighbourRowBytes;
  int32_t bestScore = 0;
  for (int32_t i = 0; i < countA; ++i) {
    const CompactMinutia& ma = pMinutiaeA[i];
    int32_t gFactor = 40;
    // 255 on either side leaves the full factor of 40; otherwise a difference of 40 or more drops
    // this candidate, so the factor stays between 1 and 40. The curvature below works alike with
    // 30. Templates from CompactTemplateReadFmr have 255 in both fields, so they take both full
    // factors.
    if (ma.G != 255 && mb.G != 255) {
      int32_t d = Abs(static_cast<int32_t>(ma.G) - mb.G);
      if (d >= 40) continue;
      gFactor = 40 - d;
    }
    int32_t curvatureFactor = 30;
    if (ma.curvature != 255 && mb.curvature != 255) {
      int32_t d = Abs(static_cast<int32_t>(ma.curvature) - mb.curvature);
      if (d >= 30) continue;
      curvatureFactor = 30 - d;
    }
    const uint8_t* rowA = pTableA + static_cast<size_t>(i) * kNeighbourRowBytes;
    int32_t plainAngle = 0, plainDistance = 0, typedAngle = 0, typedDistance = 0;
    for (int32_t k = 0; k < kNeighbourSectors; ++k) {
      const uint8_t* ea = rowA + k * kNeighbourEntryBytes;
      const uint8_t* eb = rowB + k * kNeighbourEntryBytes;
      if (ea[0] == kEmpty || eb[0] == kEmpty) continue;
      int32_t codeDifference = Abs(static_cast<int32_t>(ea[0]) - eb[0]);
      if (codeDifference >= 16) continue;
      int32_t angleDifference = AngleDifference(ea[1], eb[1]);
      if (angleDifference >= 12) continue;
      int32_t distanceAgreement = 16 - codeDifference, angleAgreement = 12 - angleDifference;
      bool allTyped = ma.type != 0 && mb.type != 0 && ea[2] != 0 && eb[2] != 0;
      bool centresEqual = ma.type == mb.type, neighboursEqual = ea[2] == eb[2];
      // Agreement in both types earns the heavier weights below, 1601 and 1201 against 1456 and
      // 1092; an untyped minutia or a single mismatch falls back to the plain sums.
      if (allTyped && centresEqual && neighboursEqual) {
        typedAngle += angleAgreement;
        typedDistance += distanceAgreement;
      } else if (allTyped && !centresEqual && !neighboursEqual) {
        continue;  // typed on both sides and contradicting twice
      } else {
        plainAngle += angleAgreement;
        plainDistance += distanceAgreement;
      }
    }
    // Fixed point with 20 fraction bits, where 524288 is one half for rounding. One perfect
    // untyped sector with full factors gives 34944 x 1200, which rounds to 40; eight perfect typed
    // ones give 352, so the product fits 32 bits and the score fits the int16_t below.
    int32_t w = (curvatureFactor *
                     (plainAngle * 1456 + typedAngle * 1601 + typedDistance * 1201 + plainDistance * 1092) *
                     gFactor +
                 524288) >>
                20;
    if (w > bestScore) {
      bestScore = w;
      *pBestA = i;
    }
    if (w > pBestScorePerA[i]) {
      pBestScorePerA[i] = static_cast<int16_t>(w);
      pBestBPerA[i] = static_cast<uint8_t>(b);
    }
  }
  return 0;
}

// Keeps the pairs whose mean vote per hit reaches the threshold, in the order given. pPairs needs
// room for kTemplateMatchMaxPairs entries, where the selection stops.
int32_t TemplateMatchSelectPairs(int32_t pairCount, const uint32_t* pPackedPairs, const int32_t* pHits,
                                 const int32_t* pVotes, int32_t threshold, int32_t* pCount,
                                 TemplateMatchPairEntry* pPairs) {
  if (pCount == nullptr) return kCompactNullArgument;
  *pCount = 0;
  if (pairCount > 0 && (pPackedPairs == nullptr || pHits == nullptr || pVotes == nullptr || pPairs == nullptr)) {
    return kCompactNullArgument;
  }
  int32_t n = 0;
  for (int32_t p = 0; p < pairCount && n < kTemplateMatchMaxPairs; ++p) {
    // The test for zero hits must come first, as it guards the division, which truncates: 39 votes
    // over 2 hits count as 19.
    if (pHits[p] == 0 || pVotes[p] / pHits[p] < threshold) continue;
    pPairs[n].indexA = static_cast<int32_t>(pPackedPairs[p] >> 16);
    pPairs[n].indexB = static_cast<int32_t>(pPackedPairs[p] & 0xFFFF);
    ++n;
  }
  *pCount = n;
  return 0;
}

int32_t TemplateMatchEstimateTransform(const CompactMinutia* pMinutiaeA, const CompactMinutia* pMinutiaeB,
                                       TemplateMatchDetails* pDetails) {
  if (pDetails == nullptr) return kCompactNullArgument;
  pDetails->rotation = 0;
  pDetails->dx = 0;
  pDetails->dy = 0;
  const int32_t n = pDetails->pairCount;
  if (n <= 0) return 0;
  if (pMinutiaeA == nullptr || pMinutiaeB == nullptr || pDetails->pairs == nullptr) return kCompactNullArgument;
  const YInt32* sinCos = YFSineCosineTable();
  const YInt32* sines = sinCos;
  const YInt32* cosines = sinCos + 256;
  // The mean angle is taken as the direction of summed vectors, since a plain mean fails at the
  // wrap: 250 and 4 should give about 255, not 127.
  int64_t sumCos = 0, sumSin = 0;
  for (int32_t p = 0; p < n; ++p) {
    const TemplateMatchPairEntry& e = pDetails->pairs[p];
    int32_t d = (pMinutiaeA[e.indexA].angle - pMinutiaeB[e.indexB].angle) & 255;
    sumCos += cosines[d];
    sumSin += sines[d];
  }
  // At most 255 pairs of 16384: the sums fit the direction's arguments.
  int32_t r = CordicAtan2Angle(static_cast<int32_t>(sumCos), static_cast<int32_t>(sumSin)) & 255;
  const int64_t c = cosines[r], s = sines[r];
  int64_t sumX = 0, sumY = 0;
  for (int32_t p = 0; p < n; ++p) {
    const CompactMinutia& a = pMinutiaeA[pDetails->pairs[p].indexA];
    const CompactMinutia& b = pMinutiaeB[pDetails->pairs[p].indexB];
    const Q14Point turned = RotateQ14(c, s, b.X, b.Y);
    sumX += a.X - turned.x;
    sumY += a.Y - turned.y;
  }
  pDetails->rotation = static_cast<uint8_t>(r);
  pDetails->dx = RoundedMean(sumX, n);
  pDetails->dy = RoundedMean(sumY, n);
  return 0;
}

int32_t TemplateMatchMinutiaeSets(const TemplateMatchOptions* pOptions, const CompactMinutia* pMinutiaeA,
                                  const uint8_t* pTableA, int32_t countA, uint8_t qualityA,
                                  const CompactMinutia* pMinutiaeB, const uint8_t* pTableB, int32_t countB,
                                  uint8_t qualityB, float* pScore, TemplateMatchDetails* pDetails) {
  if (pOptions == nullptr || pScore == nullptr) return kCompactNullArgument;
  if ((countA > 0 && (pMinutiaeA == nullptr || pTableA == nullptr)) ||
      (countB > 0 && (pMinutiaeB == nullptr || pTableB == nullptr))) {
    return kCompactNullArgument;
  }
  if (countA < 0 || countA > 255 || countB < 0 || countB > 255) return kCompactInvalidArgument;
  if (pDetails != nullptr && pDetails->pairs == nullptr) return kCompactNullArgument;

  // One scratch block: best b and its score per A, best A per b, and per
  // pair its packed indexes, score, hits and votes.
  const size_t a = static_cast<size_t>(countA), b = static_cast<size_t>(countB);
  // Arrays follow each other from the widest element to the narrowest, which keeps each aligned.
  // calloc's zeros are the starting scores, hits and votes, and the extra 8 bytes keep the size
  // above zero for two empty sets.
  const size_t bytes = a * sizeof(int16_t) + b * (sizeof(uint32_t) + 3 * sizeof(int32_t)) + a + b + 8;
  auto* block = static_cast<uint8_t*>(std::calloc(1, bytes));
  if (block == nullptr) return kCompactOutOfMemory;
  auto* pairs = reinterpret_cast<uint32_t*>(block);
  auto* pairScores = reinterpret_cast<int32_t*>(pairs + b);
  auto* hits = pairScores + b;
  auto* votes = hits + b;
  auto* bestScorePerA = reinterpret_cast<int16_t*>(votes + b);
  auto* bestBPerA = reinterpret_cast<uint8_t*>(bestScorePerA + a);
  uint8_t* bestAPerB = bestBPerA + a;
  std::memset(bestBPerA, kNone, a);

  for (int32_t j = 0; j < countB; ++j) {
    int32_t best = kNone;
    TemplateMatchFindCorrespondent(pMinutiaeA, pTableA, countA, pMinutiaeB, pTableB, j, bestBPerA, bestScorePerA,
                                   &best);
    bestAPerB[j] = static_cast<uint8_t>(best);
  }
  int32_t pairCount = 0;
  // A separate loop, because bestBPerA is final only after every b has been tried. If A3 is best
  // for b5 but scores higher with b9, bestBPerA[3] is 9 and b5 gets no pair.
  for (int32_t j = 0; j < countB; ++j) {
    int32_t i = bestAPerB[j];
    if (i == kNone || bestBPerA[i] != j) continue;
    pairs[pairCount] = (static_cast<uint32_t>(i) << 16) | static_cast<uint32_t>(j);
    pairScores[pairCount] = bestScorePerA[i];
    ++pairCount;
  }

  int64_t total = 0;
  for (int32_t p = 0; p < pairCount; ++p) {
    const CompactMinutia& pa = pMinutiaeA[pairs[p] >> 16];
    const CompactMinutia& pb = pMinutiaeB[pairs[p] & 0xFFFF];
    // Each two pairs are compared once, so a lone pair has nothing to vote with and the total
    // stays zero.
    for (int32_t q = p + 1; q < pairCount; ++q) {
      const CompactMinutia& qa = pMinutiaeA[pairs[q] >> 16];
      const CompactMinutia& qb = pMinutiaeB[pairs[q] & 0xFFFF];
      int32_t dA, alphaA, betaA, dB, alphaB, betaB;
      if (!PairGeometry(pa, qa, &dA, &alphaA, &betaA) || !PairGeometry(pb, qb, &dB, &alphaB, &betaB)) continue;
      if (pDetails != nullptr) {
        ++hits[p];
        ++hits[q];
      }
      int32_t codeDifference = Abs(dA - dB);
      int32_t alphaDifference = AngleDifference(alphaA, alphaB), betaDifference = AngleDifference(betaA, betaB);
      if (codeDifference > 14 || alphaDifference > 13 || betaDifference > 13) continue;
      // Full agreement gives 959 >> 4 = 59, and the limits of 14, 13 and 13 give 67 >> 4 = 4, so a
      // vote is never negative.
      int32_t v = (959 - 21 * codeDifference - 23 * (alphaDifference + betaDifference)) >> 4;
      if (pDetails != nullptr) {
        votes[p] += v;
        votes[q] += v;
      }
      total += static_cast<int64_t>(pairScores[p] + pairScores[q]) * v;
    }
  }

  int32_t r = 0;
  if (pDetails != nullptr) {
    r = TemplateMatchSelectPairs(pairCount, pairs, hits, votes, 19, &pDetails->pairCount, pDetails->pairs);
    if (r == 0) r = TemplateMatchEstimateTransform(pMinutiaeA, pMinutiaeB, pDetails);
  }
  std::free(block);
  if (r != 0) return r;

  const bool scale = pOptions->scaleCounts != 0;
  float sA = SideScore(total, ScaledCount(countA, qualityA, scale));
  float sB = SideScore(total, ScaledCount(countB, qualityB, scale));
  // The power is taken in double and rounded to single precision, so that
  // every build gives the same score.
  float score = static_cast<float>(std::pow(static_cast<double>(sA * sB), 0.3));
  *pScore = score > 0.0f ? score : 0.0f;
  return 0;
}

int32_t TemplateMatchRecords(const TemplateMatchOptions* pOptions, const CompactTemplate* pA,
                             const CompactTemplate* pB, int32_t* pScore, TemplateMatchDetails* pDetails) {
  if (pOptions == nullptr || pA == nullptr || pB == nullptr || pScore == nullptr) return kCompactNullArgument;
  if (!pA->tablesBuilt || !pB->tablesBuilt) return kCompactOutOfRange;
  int32_t family = 0;
  // A product type of zero on either side, as CompactTemplateReadFmr leaves it, keeps family 0 and
  // so the default curve; otherwise one type from 512 to 767 is enough for family 2.
  if (pA->productType != 0 && pB->productType != 0) {
    auto second = [](uint16_t t) { return t >= 512 && t <= 767; };
    family = second(pA->productType) || second(pB->productType) ? 2 : 1;
  }
  float s1 = 0.0f;
  int32_t r = TemplateMatchMinutiaeSets(pOptions, pA->mainMinutiae, static_cast<const uint8_t*>(pA->mainNeighbours),
                                        pA->mainCount, pA->mainSetQuality, pB->mainMinutiae,
                                        static_cast<const uint8_t*>(pB->mainNeighbours), pB->mainCount,
                                        pB->mainSetQuality, &s1, pDetails);
  if (r != 0) return r;
  if (s1 < 0.0f) s1 = 0.0f;
  float score = s1;
  const bool bothSecondSets = pA->secondCount != 0 && pB->secondCount != 0;
  if (bothSecondSets) {
    float s2 = 0.0f;
    // The second sets get no details, so the pairs and transform describe the main sets alone.
    r = TemplateMatchMinutiaeSets(pOptions, pA->secondMinutiae, static_cast<const uint8_t*>(pA->secondNeighbours),
                                  pA->secondCount, pA->secondSetQuality, pB->secondMinutiae,
                                  static_cast<const uint8_t*>(pB->secondNeighbours), pB->secondCount,
                                  pB->secondSetQuality, &s2, nullptr);
    if (r != 0) return r;
    // The mean of both sets plus a half: 30 and 40 give 35.5.
    score = ((s2 > 0.0f ? s2 : 0.0f) + s1 + 1.0f) * 0.5f;
  }
  if (score > 0.0f && pOptions->applyCurve != 0) {
    const ScoreCurve& curve = CompactScoreCurve(family, bothSecondSets);
    score = ScoreCurveMap(score, curve.knots, curve.values);
  }
  *pScore = RoundScore(score);
  return 0;
}

int32_t TemplateMatchPair(const TemplateMatchOptions* pOptions, CompactTemplate* pA, CompactTemplate* pB,
                          int32_t* pScore) {
  if (pOptions == nullptr || pA == nullptr || pB == nullptr || pScore == nullptr) return kCompactNullArgument;
  *pScore = 0;
  // Fewer than two minutiae on a side can't form two pairs, so the answer is a score of zero and
  // success, with no tables built.
  if (pA->mainMinutiae == nullptr || pB->mainMinutiae == nullptr || pA->mainCount < 2 || pB->mainCount < 2) return 0;
  int32_t r = CompactTemplateBuildNeighbours(pOptions, pA);
  if (r == 0) r = CompactTemplateBuildNeighbours(pOptions, pB);
  if (r != 0) return r;
  return TemplateMatchRecords(pOptions, pA, pB, pScore, nullptr);
}

float ScoreCurveMap(float x, const float* pKnots, const float* pValues) {
  if (pKnots == nullptr || pValues == nullptr) return 0.0f;
  const float* K = pKnots;
  const float* V = pValues;
  // k is the first knot at or above x; past the last knot it stays 3 and the last segment is
  // carried on as a straight line. Knots must rise.
  int32_t k = 3;
  for (int32_t i = 0; i < 3; ++i) {
    if (K[i] >= x) {
      k = i;
      break;
    }
  }
  float y;
  if (k == 0) {
    y = x * V[0] / (K[0] > 1.0f ? K[0] : 1.0f);
  } else if (k == 1) {
    // A straight line plus a bend that is zero at both knots. With the default curve, x = 77 lies
    // midway between 16 and 138: the line gives 10.30 and the bend 61 x 61 x -0.00058 = -2.17, so
    // y is about 8.13.
    y = ((x - K[0]) * V[1] + (K[1] - x) * V[0]) / (K[1] - K[0]) + (K[1] - x) * V[4] * (x - K[0]);
  } else {
    y = ((K[k] - x) * V[k - 1] + (x - K[k - 1]) * V[k]) / (K[k] - K[k - 1]);
  }
  return y < 0x1p-23f ? 0.0f : y;
}

}  // namespace yadapter
