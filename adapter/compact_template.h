// The adapter's compact minutiae template and its toolkit: the template and
// minutia records, the finger record form (stored version 2), the
// ISO/IEC 19794-2:2005 finger minutiae record and the integer direction of
// a vector.  Plain structures and negative result codes returned as values,
// without error objects: enrollment and the template merge read them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yadapter {

struct CompactMinutia {
  uint16_t X;  // 500 pixels-per-inch units, below 2048
  uint16_t Y;
  uint32_t type;  // 0 unknown, 1 ridge ending, 2 bifurcation, 3 other
  uint8_t angle;  // 256 units per turn
  uint8_t quality;
  uint8_t curvature;  // 255: not present
  uint8_t G;          // 255: not present
};
static_assert(sizeof(CompactMinutia) == 12, "the system's finger minutia layout");

struct CompactTemplate {
  CompactMinutia* mainMinutiae;
  void* mainNeighbours;  // built lazily by the compact matcher
  uint8_t mainCount;
  CompactMinutia* secondMinutiae;
  void* secondNeighbours;
  uint8_t secondCount;
  int32_t hasSecondSet;
  uint8_t quality;
  uint8_t mainSetQuality;    // 255: not set
  uint8_t secondSetQuality;  // 255: not set
  uint16_t productType;
  uint16_t width;
  uint16_t height;
  uint16_t horzResolution;
  uint16_t vertResolution;
  int32_t tablesBuilt;
};

// Result codes of the toolkit.
constexpr int32_t kCompactInternal = -1;
constexpr int32_t kCompactOutOfMemory = -4;
constexpr int32_t kCompactUnsupportedVersion = -6;
constexpr int32_t kCompactOutOfRange = -10;
constexpr int32_t kCompactNullArgument = -11;
constexpr int32_t kCompactInvalidArgument = -12;
constexpr int32_t kCompactTooShort = -15;
constexpr int32_t kCompactBadFormat = -29;

void CompactTemplateFree(CompactTemplate* pTemplate);
int32_t CompactTemplateComputeYfrSize(int32_t mainCount, int32_t secondCount, int32_t hasQuality,
                                      int32_t hasCurvature, int32_t hasG, int32_t* pBytesPerMinutia,
                                      size_t* pSize);
int32_t CompactTemplateGetYfrSize(const CompactTemplate* pTemplate, size_t* pSize);
int32_t CompactTemplateWriteYfr(const CompactTemplate* pTemplate, uint8_t* pBuffer, size_t* pSize);
int32_t CompactTemplateReadYfr(const uint8_t* pBytes, size_t length, CompactTemplate** ppTemplate);
int32_t CompactTemplateGetFmrSize(const CompactTemplate* pTemplate, size_t* pSize);
int32_t CompactTemplateFmrSizeForCount(int32_t n, size_t* pSize);
int32_t CompactTemplateWriteFmr(const CompactTemplate* pTemplate, uint8_t* pBuffer, size_t* pSize);
int32_t CompactTemplateReadFmr(const uint8_t* pBytes, size_t length, CompactTemplate** ppTemplate);
int32_t CompactTemplateGetCardSize(const CompactTemplate* pTemplate, size_t* pSize);
int32_t CompactTemplateCardSizeForCount(int32_t n, size_t* pSize);
// The card form of the main set: 3 bytes per minutia, at most 83 of them.
int32_t CompactTemplateWriteCard(const CompactTemplate* pTemplate, uint8_t* pBuffer, size_t* pSize);

// Minutiae arrays.
int32_t MinutiaeClipToRect(CompactMinutia* pMinutiae, int32_t x0, int32_t y0, int32_t w, int32_t h,
                           int32_t* pCount);
int32_t MinutiaeComputeCentre(const CompactMinutia* pMinutiae, int32_t count, int32_t* pX, int32_t* pY);
int32_t MinutiaeMinCoordinates(const CompactMinutia* pMinutiae, int32_t count, int32_t* pX, int32_t* pY);
// Keeps the n minutiae nearest to their centre, in their order.
int32_t MinutiaeKeepNearestCentre(CompactMinutia* pMinutiae, int32_t n, int32_t* pCount, int32_t* pDropped);

struct ScoreEntry {
  int32_t index;
  int32_t key1;
  int32_t key2;
};
// qsort comparators: by key1, then key2, then index, ascending.
int ScoreEntryCompare(const void* pA, const void* pB);
int ScoreEntryCompareAlt(const void* pA, const void* pB);

// Byte matrices: a table of row pointers into one zero-filled block.
int32_t ByteMatrixCreate(int32_t columns, int32_t rows, uint8_t*** pppMatrix);
int32_t ByteMatrixCopy(uint8_t** ppDestination, uint8_t* const* ppSource, int32_t columns, int32_t rows);
int32_t ByteMatrixInvert(uint8_t** ppRows, int32_t columns, int32_t rowCount);
void ByteMatrixFree(uint8_t** ppMatrix, int32_t columns, int32_t rows);

// The direction of (dx, dy) in 256ths of a turn, by integer CORDIC.
int32_t CordicAtan2Angle(int32_t dx, int32_t dy);

// ---- The compact matcher ------------------------------------------------------
// Two templates are compared by the nearest neighbour of each minutia in
// eight direction sectors; minutiae whose neighbourhoods agree best both
// ways are paired, pairs of pairs vote by distance and relative angles, and
// the normalised votes go through a calibration curve.

struct TemplateMatchOptions {
  int32_t reserved;     // kept for callers that set it; the matcher does not read it
  int32_t scaleCounts;  // minutia counts are weighted by their set quality
  int32_t applyCurve;   // the score is mapped through a calibration curve
};

// A neighbour table: per minutia 8 sectors of {distance code, relative
// angle, neighbour type}; 255 in all three bytes for an empty sector.
constexpr int32_t kNeighbourSectors = 8;
constexpr int32_t kNeighbourEntryBytes = 3;
constexpr int32_t kNeighbourRowBytes = kNeighbourSectors * kNeighbourEntryBytes;
// The bytes of a table: count rows of kNeighbourRowBytes.
using NeighbourTable = uint8_t;

struct TemplateMatchPairEntry {
  int32_t indexA;  // in the first set
  int32_t indexB;  // in the second set
};

constexpr int32_t kTemplateMatchMaxPairs = 255;

struct TemplateMatchDetails {
  uint8_t rotation;  // 256ths of a turn: the first set is about the second one rotated by it...
  int32_t dx;        // ...and shifted by (dx, dy)
  int32_t dy;
  int32_t pairCount;
  TemplateMatchPairEntry* pairs;  // the caller's, room for kTemplateMatchMaxPairs
};

// A calibration curve: knots K0..K3, values V0..V3 and the coefficient V4.
struct ScoreCurve {
  float knots[4];
  float values[5];
};

int32_t TemplateMatchOptionsInit(TemplateMatchOptions* pOptions);
int32_t CompactTemplateBuildNeighbours(const TemplateMatchOptions* pOptions, CompactTemplate* pTemplate);
// *ppTable NULL: a table of count rows is allocated (free it with std::free).
int32_t MinutiaeBuildNeighbourTable(const TemplateMatchOptions* pOptions, const CompactMinutia* pMinutiae,
                                    NeighbourTable** ppTable, int32_t count);
int32_t TemplateMatchPair(const TemplateMatchOptions* pOptions, CompactTemplate* pA, CompactTemplate* pB,
                          int32_t* pScore);
int32_t TemplateMatchRecords(const TemplateMatchOptions* pOptions, const CompactTemplate* pA,
                             const CompactTemplate* pB, int32_t* pScore, TemplateMatchDetails* pDetails);
int32_t TemplateMatchMinutiaeSets(const TemplateMatchOptions* pOptions, const CompactMinutia* pMinutiaeA,
                                  const NeighbourTable* pTableA, int32_t countA, uint8_t qualityA,
                                  const CompactMinutia* pMinutiaeB, const NeighbourTable* pTableB, int32_t countB,
                                  uint8_t qualityB, float* pScore, TemplateMatchDetails* pDetails);
// Scores minutia b of set B against every minutia of set A; keeps per A the
// best b so far (255: none) and its score, and gives the best A for b.
int32_t TemplateMatchFindCorrespondent(const CompactMinutia* pMinutiaeA, const NeighbourTable* pTableA,
                                       int32_t countA, const CompactMinutia* pMinutiaeB,
                                       const NeighbourTable* pTableB, int32_t b,
                                       uint8_t* pBestBPerA, int16_t* pBestScorePerA, int32_t* pBestA);
int32_t TemplateMatchEstimateTransform(const CompactMinutia* pMinutiaeA, const CompactMinutia* pMinutiaeB,
                                       TemplateMatchDetails* pDetails);
// Pairs packed as (index A << 16) | index B.
int32_t TemplateMatchSelectPairs(int32_t pairCount, const uint32_t* pPackedPairs, const int32_t* pHits,
                                 const int32_t* pVotes, int32_t threshold, int32_t* pCount,
                                 TemplateMatchPairEntry* pPairs);
float ScoreCurveMap(float x, const float* pKnots, const float* pValues);

// The distance code of an offset, |dy| >> 1 and |dx| >> 1 below 128 (255: too far).
uint8_t CompactDistanceCode(int32_t halfDy, int32_t halfDx);
// The calibration curves: 0 default, then family 1 and 2, each with both
// second sets and otherwise.
const ScoreCurve& CompactScoreCurve(int32_t family, bool bothSecondSets);

// ---- The template merge ------------------------------------------------------
// The samples of one finger become one template: every ordered pair of
// samples is matched, the samples are aligned to a reference sample,
// corresponding minutiae are clustered and each surviving cluster gives one
// minutia; once over the main sets and once over the second sets.  At most
// 24 samples and 640 minutiae per pass are used (the later samples are left
// out), at most 255 minutiae per set are returned, at 500 pixels per inch.

// *pThreshold is the pair score from which two samples are taken to agree
// (TemplateMergeDefaultThreshold); the input templates lose the neighbour
// tables they carry and are otherwise not changed.  Free the result with
// CompactTemplateFree.
int32_t TemplateMerge(CompactTemplate** ppTemplates, int32_t count, const int32_t* pThreshold,
                      CompactTemplate** ppResult);
int32_t TemplateMergeDefaultThreshold(int32_t* pThreshold);
// The number n of leading templates a merge uses and the larger of their
// main and second minutia totals.
int32_t TemplateMergeCountUsableSamples(int32_t count, CompactTemplate* const* ppTemplates, int32_t* pN,
                                        int32_t* pLargerTotal);
// Estimates for callers that size a merge beforehand.
int32_t TemplateMergeCoverageEstimate(CompactTemplate* const* ppTemplates, int32_t count, int32_t n,
                                      int32_t* pPercent);
int32_t TemplateMergeWorkSizeEstimate(int32_t n, int32_t m, int64_t* pBytes);
int32_t TemplateMergeWorkSizeForCounts(int32_t n, int32_t m, int64_t* pBytes);
int32_t TemplateMergeWorkSizeForTemplates(CompactTemplate* const* ppTemplates, int32_t count, int64_t* pBytes);

}  // namespace yadapter
