// The extractor's pipelines (full and light), the driver's common routine
// and its window helpers, and the self-match rating.  Private to the
// library.
#pragma once

#include "biometrics/extraction/extraction_private.h"

// ---- Pipelines and the driver ------------------------------------------------------------
//
// The full pipeline at the processing resolution and the light pass at half
// of it.  I is the resampled crop window, changed in place: on return it
// holds the binary image (its skeleton when skeletonReturned), bad areas
// white.  maxX and maxY are the largest window coordinates a feature may
// have.  The full pipeline writes the image classifier's choices into
// *pParams, which is the extractor's own block.  The stage forms take the
// window, the record, what the driver asks and the block; the entry points
// that take them one by one build those and call them.

// What the driver asks of a pass: the returned image, a new record or the
// kept one updated, the singular points and the cuts, the minutiae of one
// type (Unknown: all), and the set of work images the pass takes its own
// from and gives back to (NULL: the pass allocates and frees them).
struct YFExtractPassRequest {
  YBoolean skeletonReturned;
  YBoolean update;
  YBoolean extractSingularPoints;
  YInt32 maxMinutiaCount, maxCoreCount, maxDeltaCount, maxDoubleCoreCount;
  YFMinutiaType extractMinutiaType;
  YFExtractWorkImageSet* pImages = nullptr;
};
YResult YFExtractFull(const YFExtractProcessingWindow& window, YUInt8** I, HYFRecord hRecord,
                      const YFExtractPassRequest& request, YFExtractParams* pParams) noexcept;
YResult YFExtractLight(const YFExtractProcessingWindow& window, YUInt8** I, HYFRecord hRecord,
                       const YFExtractPassRequest& request, const YFExtractLightParams* pParams) noexcept;

YResult YFExtractFull(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                      YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                      YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, YFExtractParams* pParams, YInt32 maxX,
                      YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept;
YResult YFExtractLight(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                       YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                       YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, const YFExtractLightParams* pParams,
                       YInt32 maxX, YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept;
// The images of the light pass's two halves, all of the window's size: the
// input I, the orientations O and the coherence image S.
struct YFExtractLightImages {
  YUInt8** I = nullptr;
  YUInt8** O = nullptr;
  YUInt8** S = nullptr;
};
// The light pass's two halves: the orientation field, bad-area mask and
// singular points into O and S (S ends as the coherence image), then the
// binarization and the minutiae with S as the quality source (NULL: none).
YResult YFExtractLightOrientations(const YFExtractProcessingWindow& window, const YFExtractLightImages& images,
                                   HYFRecord hRecord, const YFExtractPassRequest& request,
                                   const YFExtractLightParams* pParams) noexcept;
YResult YFExtractLightMinutiae(const YFExtractProcessingWindow& window, const YFExtractLightImages& images,
                               HYFRecord hRecord, const YFExtractPassRequest& request,
                               const YFExtractLightParams* pParams) noexcept;
// The record's cores, deltas and double cores cut to their maximal counts,
// or all cleared when extractSingularPoints is 0.
YResult YFExtractKeepSingularPoints(HYFRecord hRecord, YBoolean extractSingularPoints, YInt32 maxCoreCount,
                                    YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount) noexcept;

// What the minutia stage of a pass reads besides a set and its images: the
// window, the record, whether the kept minutiae are updated, the cut and the
// pass's block.
template <typename Params>
struct YFExtractMinutiaPass {
  YFExtractProcessingWindow window;
  HYFRecord hRecord;
  YBoolean update;
  YInt32 maxMinutiaCount;
  const Params& p;
};
// The images the minutia stage reads beside the binary image: orientation,
// quality and G (NULL: none), and the spare image it overwrites.
struct YFExtractMinutiaImages {
  YUInt8* const* orientation;
  YUInt8* const* quality;
  YUInt8* const* g;
  YUInt8** spare;
};
// The skeletons a set and its inverted twin were found on, the orientations
// they are read with, and the spare image.
struct YFExtractSkeletonPair {
  YUInt8* const* skeleton;
  YUInt8* const* invertedSkeleton;
  YUInt8* const* orientation;
  YUInt8** spare;
};

// The minutia stage on one set: image (a binary image, replaced by its
// skeleton) thinned and repaired, its minutiae stored (with update: the kept
// minutiae get their attributes again), filtered and cut to maxMinutiaCount
// when filter, their neighbours and ridge counts chosen unless the record's
// ridge-counts type is None, and End and Bifurcation swapped when
// invertTypes (a set made from the inverted image).  quality and g may be
// NULL; spare is overwritten.
template <typename Params>
YResult YFExtractMinutiae(const YFExtractMinutiaPass<Params>& pass, YUInt8** image,
                          const YFExtractMinutiaImages& images, HYFSubRecord hSubRecord, YBoolean invertTypes,
                          YBoolean filter) noexcept;
YResult YFExtractMinutiae(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation, YUInt8* const* quality,
                          YUInt8* const* g, YUInt8** spare, HYFRecord hRecord, HYFSubRecord hSubRecord,
                          YBoolean update, YInt32 maxMinutiaCount, const YFExtractParams* pParams, YInt32 maxX,
                          YInt32 maxY, YBoolean invertTypes, YBoolean filter) noexcept;
YResult YFExtractMinutiaeLight(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation,
                               YUInt8* const* quality, YUInt8* const* g, YUInt8** spare, HYFRecord hRecord,
                               HYFSubRecord hSubRecord, YBoolean update, YInt32 maxMinutiaCount,
                               const YFExtractLightParams* pParams, YInt32 maxX, YInt32 maxY, YBoolean invertTypes,
                               YBoolean filter) noexcept;
// Each of a set and its inverted twin keeps its own minutiae of keyType and
// takes the twin's of every other type; both are then filtered (with
// orientation) and cut, and, unless the record's ridge-counts type is None,
// get new neighbours and ridge counts on their own skeletons (skeleton and
// invertedSkeleton, read with skeletonOrientation; spare is overwritten).
template <typename Params>
YResult YFExtractInvertedMinutiae(const YFExtractMinutiaPass<Params>& pass, YUInt8* const* orientation,
                                  HYFSubRecord hSubRecord, HYFSubRecord hInvertedSubRecord, YFMinutiaType keyType,
                                  const YFExtractSkeletonPair& skeletons) noexcept;
YResult YFExtractInvertedMinutiae(YInt32 W, YInt32 H, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                  HYFSubRecord hInvertedSubRecord, YFMinutiaType keyType, YInt32 maxMinutiaCount,
                                  const YFExtractParams* pParams, YInt32 maxX, YInt32 maxY, HYFRecord hRecord,
                                  YUInt8* const* skeleton, YUInt8* const* invertedSkeleton,
                                  YUInt8* const* skeletonOrientation, YUInt8** spare) noexcept;
YResult YFExtractInvertedMinutiaeLight(YInt32 W, YInt32 H, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                       HYFSubRecord hInvertedSubRecord, YFMinutiaType keyType,
                                       YInt32 maxMinutiaCount, const YFExtractLightParams* pParams, YInt32 maxX,
                                       YInt32 maxY, HYFRecord hRecord, YUInt8* const* skeleton,
                                       YUInt8* const* invertedSkeleton, YUInt8* const* skeletonOrientation,
                                       YUInt8** spare) noexcept;
// The exchange itself.  Both neighbour tables are left empty, to be built
// again.
YResult YFExtractExchangeMinutiaTypes(HYFSubRecord hSubRecord, HYFSubRecord hInvertedSubRecord,
                                      YFMinutiaType keyType) noexcept;

// The driver's common routine: a new record (update 0, *phRecord NULL on
// entry) or the stages re-run on *phRecord (update non-zero, no status).
YResult YFExtractFromImage(HYFExtractor hExtractor, HYObject hImage, HYFRecord* phRecord, YFPosition position,
                           YFImpressionType impressionType, YBoolean update,
                           YfeExtractionStatus* pExtractionStatus) noexcept;
// The largest window coordinate at resolution P and window offset offset
// whose record coordinate is at most C; -1 when none is.
YInt32 YFExtractCoordinateLimit(YInt32 C, YInt32 P, YInt32 offset) noexcept;
// Aligns one axis (origin, length) of a crop window inside size pixels to
// the resampling factor: to 4 pixels when the image resolution r is twice
// the processing resolution P, to 2 when it is the same, so that the box
// reduction and the copy apply exactly.
void YFExtractAlignToFactor(YInt32 r, YInt32 P, YInt32 size, YInt32* pOrigin, YInt32* pLength) noexcept;

// Self-match quality: the record's six sub-records, each saved as a template
// of its own, matched all against all with an internal matcher; sets the
// sub-record qualities (UseSubRecordQualities), the record quality
// (UseQuality) and then the sub-record mask from TemplateSize.  The stage
// over the extractor's parameters, which the driver calls, and the entry
// point that takes the extractor's handle.
YResult YFExtractSelfMatchQuality(const YFExtractor_& extractor, HYFRecord hRecord) noexcept;
YResult YFExtractSelfMatchQuality(HYFExtractor hExtractor, HYFRecord hRecord) noexcept;
// The two ratings, in 64 bits and stored as bytes (below 0 as 0, above 254 as
// 255).  A sub-record's: n matched sets, sumV their consistency counts, vSelf
// its own against itself.  The record's: the self and the cross scores'
// sums and counts; poreFiltering scales the result by 0.777.
YUInt8 YFExtractSubRecordQuality(YInt64 n, YInt64 sumV, YInt64 vSelf) noexcept;
// A finger set's table of a FourNeighbors or EightNeighbors record made what
// loading the set stored in that type gives, for its type with indexes
// (FourNeighborsWithIndexes or EightNeighborsWithIndexes, given as type): the
// ridge counts as that form keeps them (0..14, 255 for none and for an empty
// slot), the indexes from the sector search, 255 in the slots it leaves
// empty.  The self-match stores its templates so, every load then packing the
// indexes it reads instead of searching the sectors again.
YResult YFExtractIndexNeighbors(HYFSubRecord hSubRecord, YFRidgeCountsType type) noexcept;
YUInt8 YFExtractRecordQuality(YInt64 sumSelf, YInt64 cntSelf, YInt64 sumOther, YInt64 cntOther,
                              YBoolean poreFiltering) noexcept;
