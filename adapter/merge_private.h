// The template merge's internals: the working records of one merge, the
// pair matching, the alignment of the samples to a reference, the
// clustering of corresponding minutiae and the consolidation of one set.
// Everything here lives for the duration of one TemplateMerge call; its
// working memory comes from the foundation's allocator.
#pragma once

#include "adapter/compact_template.h"
#include "core/types.h"

#include <cstddef>
#include <cstdint>

namespace yadapter {

// The limits of a merge.
constexpr int32_t kMergeMaxSamples = 24;
constexpr int32_t kMergeMaxMinutiae = 640;  // per pass, over the samples used
constexpr int32_t kMergeMaxClusters = 255;
constexpr int32_t kMergeMaxOutput = 255;
constexpr int32_t kMergeNoMember = 255;
// An absent value in the rotation and translation matrices.
constexpr int32_t kMergeInvalid = INT32_MIN;

// A correspondent of a minutia: a minutia of another sample that the pair
// matching paired it with.
struct MergeLink {
  uint8_t sample;
  uint8_t minutia;
};

// One sample of one pass (main sets, then second sets).
struct MergeSample {
  int32_t count;
  const CompactMinutia* minutiae;  // borrowed from the sample's template
  NeighbourTable* neighbours;      // for the pair matching only
  uint8_t quality;
  uint8_t setQuality;  // 255: not set
  uint16_t productType;
  uint16_t width;
  uint16_t height;
  MergeLink* correspondents;     // count lists of correspondentStride entries each
  int32_t correspondentStride;   // the number of samples
  uint8_t* correspondentCounts;  // entries per list
};

// The matcher's outcome for template A = sample i, template B = sample k:
// the rotation and translation carry k's coordinates into i's.
struct PairMatchResult {
  int32_t score;  // -1 on the diagonal and for pairs with a sample not used
  int32_t dx;
  int32_t dy;
  uint8_t pairCount;
  uint8_t rotation;
};

// A working copy of a minutia in the reference frame; cluster centres too.
struct MergePoint {
  int32_t X;
  int32_t Y;
  uint8_t angle;
  uint8_t clustered;
};

struct MergeCluster {
  int32_t kept;
  uint8_t members[kMergeMaxSamples];  // minutia index per sample, 255: none
};

// The outcome of one pass.
struct MergeSetResult {
  int32_t count;
  CompactMinutia* minutiae;  // handed to the output template
  uint8_t quality;
  uint8_t setQuality;
  uint16_t width;
  uint16_t height;
};

// ---- Data model and pair matching ----------------------------------------------

int32_t TemplateMergeMatchAllPairs(int32_t n, MergeSample* pSamples, const int32_t* pUsed,
                                   const TemplateMatchOptions* pOptions, PairMatchResult* pResults,
                                   TemplateMatchPairEntry* pDetailPairs);
int32_t TemplateMergeCountMinutiae(int32_t n, const MergeSample* pSamples, int32_t* pTotal, int32_t limit);
// A main-set-only view of the sample, its neighbour table marked as built.
void MergeSampleToTemplateView(const MergeSample* pSample, CompactTemplate* pView);
void PairMatchResultStore(PairMatchResult* pResult, int32_t score, uint8_t rotation, int32_t dx, int32_t dy,
                          uint8_t pairCount);
void PairMatchResultReset(PairMatchResult* pResult);
int32_t TemplateMergeDescribeSamples(int32_t count, CompactTemplate* const* ppTemplates, MergeSample* pSamples,
                                     int32_t* pUsed, int32_t second, MergeLink* pCorrespondents,
                                     uint8_t* pCorrespondentCounts);

// Numeric helpers.
int32_t QuickSelect(int32_t n, int32_t k, int32_t* pValues, int32_t* pOut);
int32_t MedianInt(int32_t n, int32_t* pValues);
int32_t RoundedHalfSum(int32_t a, int32_t b);
int32_t CircularMedoidAngle(int32_t n, const uint8_t* pAngles);
int64_t DotProduct2(int64_t a, int64_t b, int64_t c, int64_t d);
int64_t PointCross(const MergePoint& a, const MergePoint& b, const MergePoint& c);
int64_t CrossProduct3(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy);
// The circular difference of two angles in 256ths of a turn: 0..128.
int32_t MergeAngleDifference(int32_t a, int32_t b);
// The mean of n values summing to sum, rounded half away from zero.
int32_t MergeRoundedMean(int64_t sum, int64_t n);
// The selection order of the merge: for each position from the last down
// to 1, the first entry holding the largest key up to it is exchanged with
// it (ascending keys; swaps the entries of pItems of itemSize bytes too).
void MergeSelectionSort(int32_t count, int64_t* pKeys, void* pItems, size_t itemSize);

// ---- Alignment -----------------------------------------------------------------

int32_t TemplateMergeAlignSamples(int32_t n, int32_t* pReference, const PairMatchResult* pResults,
                                  int32_t threshold, uint8_t* pRotations, int32_t* pDx, int32_t* pDy,
                                  int32_t* pUsed);
void TemplateMergeSetupMatrices(int32_t n, int32_t* const* ppBlocks, int32_t** const* pppRows, uint8_t* pBytes,
                                uint8_t** ppByteRows);
void TemplateMergeMaskScores(int32_t n, const int32_t* pUsed, const PairMatchResult* pResults,
                             uint8_t* const* ppValid, int32_t* const* ppOut);
void TemplateMergeValidPairs(int32_t n, const PairMatchResult* pResults, int32_t threshold, uint8_t* const* ppValid);
void TemplateMergePickReference(int32_t n, int32_t* const* ppScores, uint8_t* const* ppValid, int32_t* pReference);
void TemplateMergeGatherRotations(int32_t n, const PairMatchResult* pResults, uint8_t* const* ppValid,
                                  int32_t* const* ppRotations);
void TemplateMergeGatherTranslations(int32_t n, const PairMatchResult* pResults, uint8_t* const* ppValid,
                                     int32_t* const* ppDx, int32_t* const* ppDy);
void TemplateMergeRejectInconsistentRotations(int32_t n, const uint8_t* pRotations, const int32_t* pUsed,
                                              int32_t* const* ppRotations, uint8_t* const* ppValid,
                                              int32_t tolerance);
// One consistency round; afterwards *pppValues and *pppWeights name the
// round's values and supports and the out matrices the inputs.
void TemplateMergeTransitiveEstimate(int32_t n, int32_t*** pppValues, int32_t*** pppWeights,
                                     int32_t*** pppOutValues, int32_t*** pppOutSupport, int32_t angle,
                                     int32_t tolerance, int32_t minimalVotes, int32_t* pCandidates);
void TemplateMergeSeedFromReference(int32_t n, int32_t reference, int32_t* pUsed, int32_t* const* ppValues,
                                    int32_t* const* ppSupport, int32_t* pOut);
int32_t TemplateMergeToleranceVotes(int32_t count, int32_t centre, const int32_t* pValues, int32_t tolerance);
void TemplateMergeMaskPairMatrix(int32_t n, const int32_t* pUsed, uint8_t* const* ppBytes, int32_t* const* ppValues);
void TemplateMergeSlicePointers32(int32_t n, int32_t* pBlock, int32_t** ppOut[7]);
void TemplateMergeSlicePointers64(int32_t n, int32_t** pBlock, int32_t*** ppOut[7]);
void TemplateMergeCopyMatrix(int32_t rows, int32_t columns, int32_t* const* ppSource, int32_t* const* ppDestination);

// ---- Clustering ----------------------------------------------------------------

int32_t TemplateMergeClusterMinutiae(int32_t n, const int32_t* pUsed, int32_t total, const MergeSample* pSamples,
                                     MergePoint* const* ppPoints, int32_t* pClusterCount, int32_t maxClusters,
                                     MergeCluster* pClusters);
int32_t MergePointAffinity(const MergePoint& p, const MergePoint& q);
int32_t ClusterIsAccepted(const int32_t* pUsed, int32_t count, const MergeLink* pList, int16_t* const* ppAssigned);
// The working rows of one clustering; see merge_cluster.cpp.
struct ClusterRows {
  int32_t** s;
  int16_t** c;
  uint8_t** g;
  int16_t** q;
  uint8_t** r;
};
void TemplateMergeGrowCluster(const int32_t* pUsed, MergePoint* const* ppPoints, const MergePoint& seed,
                              const MergeLink* pSeeds, int32_t seedCount, const MergeSample* pSamples,
                              int32_t* pWorkLength, MergeLink* pWork, int16_t* const* ppQ, uint8_t* const* ppR,
                              int32_t* const* ppS);

// ---- Consolidation -------------------------------------------------------------

int32_t TemplateMergeConsolidate(int32_t n, const MergeSample* pSamples, int32_t* pUsed,
                                 const PairMatchResult* pResults, int32_t threshold, MergeSetResult* pResult);
void TransformPoints(MergePoint* pPoints, int32_t count, uint8_t rotation, int32_t dx, int32_t dy);
void TransformPoint(uint8_t rotation, int32_t dx, int32_t dy, uint8_t* pAngle, int32_t* pX, int32_t* pY);
void TransformPointsAlias(MergePoint* pPoints, int32_t count, uint8_t rotation, int32_t dx, int32_t dy);
// pIndices: room for 2 x count + 1; pSorted: the indices by X, then Y.
void ConvexHullMonotoneChain(int32_t count, const MergePoint* pPoints, int32_t* pVertexCount, int32_t* pIndices,
                             const int32_t* pSorted);
int32_t ConvexHullFromPoints(int32_t count, const MergePoint* pPoints, int32_t* pVertexCount, int32_t* pIndices);
int32_t TemplateMergeBuildHulls(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints,
                                int32_t* pIndexStorage, int32_t* pVertexCounts, int32_t** ppIndexRows);
int32_t PointInConvexHull(int32_t x, int32_t y, const MergePoint* pPoints, int32_t vertexCount,
                          const int32_t* pIndices);
int64_t PointHullDistanceSquared(int32_t x, int32_t y, const MergePoint* pPoints, int32_t vertexCount,
                                 const int32_t* pIndices);
int64_t PointSegmentDistanceSquared(const MergePoint& p, const MergePoint& a, const MergePoint& b);
void TemplateMergeDropWeakClusters(int32_t n, const int32_t* pUsed, MergePoint* const* ppPoints,
                                   int32_t clusterCount, const MergePoint* pCentres, MergeCluster* pClusters,
                                   const int32_t* pHullCounts, int32_t* const* ppHullIndices);
int32_t TemplateMergeRefineClusters(int32_t n, int32_t* pUsed, const MergeSample* pSamples,
                                    MergePoint* const* ppPoints, int32_t clusterCount, MergePoint* pCentres,
                                    MergeCluster* pClusters, uint8_t* pRotations, int32_t* pDx, int32_t* pDy);
int32_t TemplateMergeRealignSamples(int32_t n, int32_t* pUsed, const MergeSample* pSamples,
                                    MergePoint* const* ppPoints, int32_t clusterCount, const MergePoint* pCentres,
                                    const MergeCluster* pClusters, int32_t translationOnly, uint8_t* pRotations,
                                    int32_t* pDx, int32_t* pDy);
// Pairs: {cluster, minutia} of one sample.
int32_t TemplateMergeEstimateRotation(const MergePoint* pCentres, const MergePoint* pPoints, int32_t pairCount,
                                      const MergeLink* pPairs, int32_t medoid, uint8_t* pRotation, int32_t* pValid);
int32_t TemplateMergeEstimateTranslation(const MergePoint* pCentres, const MergePoint* pPoints, int32_t pairCount,
                                         const MergeLink* pPairs, int32_t median, uint8_t rotation, int32_t* pDx,
                                         int32_t* pDy);
int32_t TemplateMergeClusterCentres(int32_t n, MergePoint* const* ppPoints, int32_t clusterCount,
                                    MergePoint* pCentres, MergeCluster* pClusters, int32_t dropSingles);
int32_t TemplateMergeEmitMinutiae(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints,
                                  int32_t clusterCount, MergePoint* pCentres, MergeCluster* pClusters,
                                  int32_t width, int32_t height, int32_t horzResolution, int32_t vertResolution,
                                  int32_t* pCount, YList* pMinutiae);
void TemplateMergeAddUncoveredMinutiae(int32_t n, const int32_t* pUsed, const MergeSample* pSamples,
                                       MergePoint* const* ppPoints, int32_t maxClusters, int32_t* pClusterCount,
                                       MergePoint* pCentres, MergeCluster* pClusters, const int32_t* pHullCounts,
                                       int32_t* const* ppHullIndices);
void TemplateMergeMarkClustered(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints,
                                int32_t clusterCount, const MergeCluster* pClusters);
void TemplateMergeEnsureReference(int32_t n, int32_t* pUsed, int32_t reference);
void TemplateMergeShiftToMargin(int32_t n, const MergeSample* pSamples, MergePoint* const* ppPoints, int32_t margin,
                                int32_t* pMinX, int32_t* pMinY, int32_t* pMaxX, int32_t* pMaxY);
void TemplateMergeGatherPoints(int32_t n, const MergeSample* pSamples, MergePoint** ppPoints, MergePoint* pStorage);
void MergePointCopy(MergePoint* pDestination, const MergePoint& source);
MergePoint MergePointFromMinutia(const CompactMinutia& minutia);

// The fields a cluster's members are gathered by.
enum MergeField : int32_t {
  kMergeFieldX = 0,
  kMergeFieldY,
  kMergeFieldAngle,
  kMergeFieldQuality,
  kMergeFieldCurvature,
  kMergeFieldG
};
void ClusterGatherPointField(int32_t count, int32_t* pValues, MergePoint* const* ppPoints, const int32_t* pSamples,
                             const int32_t* pMinutiae, MergeField field);
void ClusterGatherMinutiaField(int32_t count, int32_t* pValues, const MergeSample* pSamples,
                               const int32_t* pSampleIndices, const int32_t* pMinutiae, MergeField field);
void ClusterMeanAngle(int32_t count, MergePoint* const* ppPoints, const int32_t* pSamples, const int32_t* pMinutiae,
                      uint8_t* pAngle);
void ClusterMajorityType(int32_t count, const MergeSample* pSamples, const int32_t* pSampleIndices,
                         const int32_t* pMinutiae, uint32_t* pType);
void TemplateMergeMarkOutliers(int32_t count, const int32_t* pValues, int32_t centre, int32_t tolerance,
                               const int32_t* pIndices, uint8_t* pMembers, int32_t circular);
void TemplateMergeListAssigned(int32_t count, const uint8_t* pMembers, int32_t* pCount, int32_t* pIndices,
                               int32_t* pValues);

}  // namespace yadapter
