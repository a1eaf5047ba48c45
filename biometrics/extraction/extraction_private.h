// What the feature extractor's files share: the extractor's instance record
// with its two pipeline parameter blocks (one parameter list each, expanded
// into the fields and the member rows), the row-pointer work images and the
// image-processing routines of the extraction stages.  Private to the
// library; none of these names is exported.
#pragma once

#include "biometrics/extractor.h"
#include "biometrics/records/records_internal.h"
#include "core/module_kit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

// ---- Parameter blocks ----------------------------------------------------------------
//
// One row per parameter: its field, value-type tag, id, default, minimum,
// maximum; its member name is the block's field name, a '.' and the field's.
// The full pipeline's block ("Params.") and the light pass's ("LightParams.");
// a light parameter's id is its full twin's plus 10000.

#define YFE_FULL_PARAMETERS(X, c)                                              \
  X(c, UareU4KTweaks, YBoolean, 10210, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UareU4KEdgesMinWhite, YUInt8, 10211, 230, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UareU4KEdgesWindow, YInt32, 10212, 5, 0, Y_NO_VALUE) \
  X(c, UareU4KEdgesPercent, YInt32, 10213, 30, 0, 100) \
  X(c, UareU4KEdgesSmoothWindow, YInt32, 10214, 2, 0, Y_NO_VALUE) \
  X(c, WienerFirst, YBoolean, 10301, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, NormalizationSmoothingWindow, YInt32, 10401, 4, 0, Y_NO_VALUE) \
  X(c, NormalizationWindow, YInt32, 10402, 128, 0, Y_NO_VALUE) \
  X(c, UseOldOrients, YBoolean, 10500, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, OrientsWindow, YInt32, 10501, 12, 0, Y_NO_VALUE) \
  X(c, OrientsMinModule, YUInt8, 10502, 70, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BadAreaWindow, YInt32, 10511, 16, 0, Y_NO_VALUE) \
  X(c, BadAreaMinCoherence, YUInt8, 10512, 60, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BadAreaSPDistance, YInt32, 10513, 16, 0, Y_NO_VALUE) \
  X(c, SPCurvatureWindow, YInt32, 10541, 2, 0, Y_NO_VALUE) \
  X(c, SPDirectionRadius, YInt32, 10542, 40, 0, Y_NO_VALUE) \
  X(c, UseGImage, YBoolean, 10600, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, GImageWindow, YInt32, 10601, 16, 0, Y_NO_VALUE) \
  X(c, GImageSmoothingWindow, YInt32, 10602, 16, 0, Y_NO_VALUE) \
  X(c, BinarizationWindow1, YInt32, 10701, 3, 0, Y_NO_VALUE) \
  X(c, BinarizationWindow2, YInt32, 10702, 5, 0, Y_NO_VALUE) \
  X(c, BinarizationWindow3, YInt32, 10703, 7, 0, Y_NO_VALUE) \
  X(c, BinarizationWindowG, YInt32, 10704, 5, 0, Y_NO_VALUE) \
  X(c, BinarizationThreshold1, YUInt8, 10711, 130, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BinarizationThreshold2, YUInt8, 10712, 115, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, OrientFilteringWindow, YInt32, 10801, 12, 0, Y_NO_VALUE) \
  X(c, OrientFilteringIterations, YInt32, 10802, 2, 0, Y_NO_VALUE) \
  X(c, FilteringOrientsWindow, YInt32, 10901, 12, 0, Y_NO_VALUE) \
  X(c, FilteringMaxCoherence, YUInt8, 10902, 255, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, FilteringMinCoherence, YUInt8, 10903, 245, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, FilteringNecessaryIterations, YInt32, 10911, 0, 0, 7) \
  X(c, FilteringAdditionalIterations, YInt32, 10912, 4, 0, 7) \
  X(c, SkeletonizationMaxIterations, YInt32, 11001, 6, 0, Y_NO_VALUE) \
  X(c, LinesEliminationTraceLength, YInt32, 11101, 10, 0, Y_NO_VALUE) \
  X(c, LinesEliminationMinLength, YInt32, 11102, 4, 0, Y_NO_VALUE) \
  X(c, LinesEliminationWindow, YInt32, 11103, 15, 0, Y_NO_VALUE) \
  X(c, LinesEliminationDirDiff, YUInt8, 11104, 117, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationTraceLength, YInt32, 11201, 30, 0, Y_NO_VALUE) \
  X(c, EyesEliminationDir1, YUInt8, 11202, 117, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir2, YUInt8, 11203, 100, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir3, YUInt8, 11204, 75, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir4, YUInt8, 11205, 53, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir5, YUInt8, 11206, 32, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationLength1, YInt32, 11207, 10, 0, Y_NO_VALUE) \
  X(c, EyesEliminationLength2, YInt32, 11208, 15, 0, Y_NO_VALUE) \
  X(c, EyesEliminationLength3, YInt32, 11209, 5, 0, Y_NO_VALUE) \
  X(c, EyesEliminationLengthT, YInt32, 11210, 3, 0, Y_NO_VALUE) \
  X(c, EyesEliminationDirDiff, YUInt8, 11211, 43, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, LineTraceLength, YInt32, 11301, 20, 0, Y_NO_VALUE) \
  X(c, EndMinLength, YInt32, 11302, 20, 0, Y_NO_VALUE) \
  X(c, BranchMinLength, YInt32, 11303, 10, 0, Y_NO_VALUE) \
  X(c, TraceCorrectLength, YBoolean, 11304, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UseOldDirCompute, YBoolean, 11305, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UseBranchHeuristics, YBoolean, 11306, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, MinutiaQualityWindow, YInt32, 11311, 16, 0, Y_NO_VALUE) \
  X(c, MinutiaCurvatureWindow, YInt32, 11321, 10, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeDistance, YInt32, 11401, 15, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeCount, YInt32, 11402, 5, 1, Y_NO_VALUE) \
  X(c, BadMinutiaeEndsDistance, YInt32, 11403, 3, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeBifurcationsDistance, YInt32, 11404, 6, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeDirDiff, YUInt8, 11405, 21, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BadMinutiaeEdgeDistance, YInt32, 11406, 10, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeQualitySorting, YBoolean, 11407, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, RidgeCountsPwa, YBoolean, 18000, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, RidgeCountsWindow, YInt32, 18001, 4, 0, Y_NO_VALUE) \
  X(c, RidgeCountsEdge, YInt32, 18002, 10, 0, Y_NO_VALUE) \
  X(c, UseAnnAdjustParams, YBoolean, 19300, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, AnnMode, YUInt8, 19301, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UsePoreFiltering, YBoolean, 19302, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, PoreFilterNormalizationWindow1, YUInt8, 19303, 3, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, PoreFilterNormalizationWindow2, YUInt8, 19304, 7, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, PoreFilterOrientsGuidedFilterLength, YUInt8, 19305, 4, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, PoreFilterThreshold, YUInt8, 19306, 80, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, AnnIsoMode, YBoolean, 18010, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, DisablePoreFiltering, YBoolean, 18011, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, DoNotInvertInvertedMinutiaTypes, YBoolean, 19200, 0, Y_NO_VALUE, Y_NO_VALUE)

#define YFE_LIGHT_PARAMETERS(X, c)                                             \
  X(c, UareU4KTweaks, YBoolean, 20210, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UareU4KEdgesMinWhite, YUInt8, 20211, 230, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UareU4KEdgesWindow, YInt32, 20212, 5, 0, Y_NO_VALUE) \
  X(c, UareU4KEdgesPercent, YInt32, 20213, 30, 0, 100) \
  X(c, UareU4KEdgesSmoothWindow, YInt32, 20214, 2, 0, Y_NO_VALUE) \
  X(c, NormalizationSmoothingWindow, YInt32, 20401, 2, 0, Y_NO_VALUE) \
  X(c, NormalizationWindow, YInt32, 20402, 64, 0, Y_NO_VALUE) \
  X(c, UseOldOrients, YBoolean, 20500, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, OrientsWindow, YInt32, 20501, 6, 0, Y_NO_VALUE) \
  X(c, OrientsMinModule, YUInt8, 20502, 70, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BadAreaWindow, YInt32, 20511, 8, 0, Y_NO_VALUE) \
  X(c, BadAreaMinCoherence, YUInt8, 20512, 70, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BadAreaSPDistance, YInt32, 20513, 8, 0, Y_NO_VALUE) \
  X(c, SPCurvatureWindow, YInt32, 20541, 2, 0, Y_NO_VALUE) \
  X(c, SPDirectionRadius, YInt32, 20542, 20, 0, Y_NO_VALUE) \
  X(c, UseGImage, YBoolean, 20600, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, GImageWindow, YInt32, 20601, 16, 0, Y_NO_VALUE) \
  X(c, GImageSmoothingWindow, YInt32, 20602, 16, 0, Y_NO_VALUE) \
  X(c, BinarizationWindow1, YInt32, 20701, 1, 0, Y_NO_VALUE) \
  X(c, BinarizationWindow2, YInt32, 20702, 2, 0, Y_NO_VALUE) \
  X(c, BinarizationWindow3, YInt32, 20703, 3, 0, Y_NO_VALUE) \
  X(c, BinarizationWindowG, YInt32, 20704, 2, 0, Y_NO_VALUE) \
  X(c, BinarizationThreshold1, YUInt8, 20711, 160, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, BinarizationThreshold2, YUInt8, 20712, 140, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, OrientFilteringWindow, YInt32, 20801, 6, 0, Y_NO_VALUE) \
  X(c, OrientFilteringIterations, YInt32, 20802, 3, 0, Y_NO_VALUE) \
  X(c, SkeletonizationMaxIterations, YInt32, 21001, 6, 0, Y_NO_VALUE) \
  X(c, LinesEliminationTraceLength, YInt32, 21101, 5, 0, Y_NO_VALUE) \
  X(c, LinesEliminationMinLength, YInt32, 21102, 3, 0, Y_NO_VALUE) \
  X(c, LinesEliminationWindow, YInt32, 21103, 8, 0, Y_NO_VALUE) \
  X(c, LinesEliminationDirDiff, YUInt8, 21104, 117, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationTraceLength, YInt32, 21201, 15, 0, Y_NO_VALUE) \
  X(c, EyesEliminationDir1, YUInt8, 21202, 117, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir2, YUInt8, 21203, 100, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir3, YUInt8, 21204, 75, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir4, YUInt8, 21205, 53, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationDir5, YUInt8, 21206, 32, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, EyesEliminationLength1, YInt32, 21207, 5, 0, Y_NO_VALUE) \
  X(c, EyesEliminationLength2, YInt32, 21208, 8, 0, Y_NO_VALUE) \
  X(c, EyesEliminationLength3, YInt32, 21209, 3, 0, Y_NO_VALUE) \
  X(c, EyesEliminationLengthT, YInt32, 21210, 2, 0, Y_NO_VALUE) \
  X(c, EyesEliminationDirDiff, YUInt8, 21211, 43, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, LineTraceLength, YInt32, 21301, 10, 0, Y_NO_VALUE) \
  X(c, EndMinLength, YInt32, 21302, 9, 0, Y_NO_VALUE) \
  X(c, BranchMinLength, YInt32, 21303, 5, 0, Y_NO_VALUE) \
  X(c, TraceCorrectLength, YBoolean, 21304, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UseOldDirCompute, YBoolean, 21305, 0, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, UseBranchHeuristics, YBoolean, 21306, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, MinutiaQualityWindow, YInt32, 21311, 8, 0, Y_NO_VALUE) \
  X(c, MinutiaCurvatureWindow, YInt32, 21321, 5, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeDistance, YInt32, 21401, 8, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeCount, YInt32, 21402, 5, 1, Y_NO_VALUE) \
  X(c, BadMinutiaeTwoDistance, YInt32, 21403, 3, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeEdgeDistance, YInt32, 21406, 5, 0, Y_NO_VALUE) \
  X(c, BadMinutiaeQualitySorting, YBoolean, 21407, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, RidgeCountsPwa, YBoolean, 28000, 1, Y_NO_VALUE, Y_NO_VALUE) \
  X(c, RidgeCountsWindow, YInt32, 28001, 2, 0, Y_NO_VALUE) \
  X(c, RidgeCountsEdge, YInt32, 28002, 5, 0, Y_NO_VALUE) \
  X(c, DoNotInvertInvertedMinutiaTypes, YBoolean, 29200, 0, Y_NO_VALUE, Y_NO_VALUE)

// The full pipeline's parameters, read directly by its stages.
struct YFExtractParams {
  YFE_FULL_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};
// The light pass's parameters.
struct YFExtractLightParams {
  YFE_LIGHT_PARAMETERS(Y_PARAMETER_BLOCK_FIELD, ~)
};

inline constexpr YInt32 kYFExtractTopLevelParameterCount = 33;
inline constexpr YInt32 kYFExtractFullParameterCount = 0 YFE_FULL_PARAMETERS(Y_PARAMETER_COUNT, ~);
inline constexpr YInt32 kYFExtractLightParameterCount = 0 YFE_LIGHT_PARAMETERS(Y_PARAMETER_COUNT, ~);
static_assert(kYFExtractFullParameterCount == 76, "76 full-pipeline parameters");
static_assert(kYFExtractLightParameterCount == 59, "59 light-pass parameters");

// The extractor's instance: its kind, then the top-level parameters in the
// member table's order, then the two pipeline blocks.
struct YFExtractor_ {
  YObject_ header;
  YInt32 isPalm;
  YBoolean EnableBlockedParams;
  YBoolean Crop;
  YUInt8 CropMaxVariance;
  YInt32 MaxCroppedWidth;
  YInt32 MaxCroppedHeight;
  YInt32 ProcHorzResolution;
  YInt32 ProcVertResolution;
  YBoolean HelpStretch;
  YUInt32 Mode;
  YBoolean ExtractSingularPoints;
  YBoolean ExtractQualities;
  YBoolean ExtractCurvatures;
  YBoolean ExtractGs;
  YFRidgeCountsType ExtractedRidgeCounts;
  YInt32 MinMinutiaCount;
  YInt32 MaxMinutiaCount;
  YInt32 MaxCoreCount;
  YInt32 MaxDeltaCount;
  YInt32 MaxDoubleCoreCount;
  YfeTemplateSize TemplateSize;
  YFMinutiaType ExtractMinutiaType;
  YBoolean UseQuality;
  YBoolean UseSubRecordQualities;
  YUInt8 QualityThreshold;
  YUInt8 SelfMatchMaximalRotation;
  YBoolean SelfMatchYfmUseNeighborRidgeCounts;
  YBoolean SelfMatchYfmUseCurvatures;
  YBoolean SelfMatchYfmUseGs;
  YfeReturnedImage ReturnedImage;
  YInt32 GeneralizationThreshold;
  YUInt8 GeneralizationMaximalRotation;
  YInt32 GeneralizationMinMinutiaCount;
  YUInt8 GeneralizationBestTemplateCount;
  YFExtractParams Params;
  YFExtractLightParams LightParams;
};

inline YFExtractor_* YFExtractorOf(HYObject hObject) noexcept { return reinterpret_cast<YFExtractor_*>(hObject); }

// The member table: 33 top-level rows, then the full block's, then the light
// block's (extractor_params.cpp).  The Mode list is the matcher's scanner
// modes (kYFScannerModeStdValues).
inline constexpr YInt32 kYFExtractorMemberCount =
    kYFExtractTopLevelParameterCount + kYFExtractFullParameterCount + kYFExtractLightParameterCount;
static_assert(kYFExtractorMemberCount == 168, "168 parameters");
extern YMemberInfo kYFExtractorMembers[kYFExtractorMemberCount];

// The Mode tables as data: each row the values it sets (-1: left alone).
struct YFExtractModeParamsRow {
  YUInt32 mode;
  YInt32 uareU4KTweaks, orientsMinModule, badAreaMinCoherence, binarizationThreshold1, binarizationThreshold2;
};
struct YFExtractModeLightParamsRow {
  YUInt32 mode;
  YInt32 uareU4KTweaks, orientsMinModule, orientsWindow, orientFilteringWindow, badAreaMinCoherence;
};
extern const YFExtractModeParamsRow kYFExtractModeParamsRows[];
extern const YInt32 kYFExtractModeParamsRowCount;
extern const YFExtractModeLightParamsRow kYFExtractModeLightParamsRows[];
extern const YInt32 kYFExtractModeLightParamsRowCount;

// ---- Row-pointer work images ------------------------------------------------------------
//
// An image is an array of height row pointers, each to width elements; width
// and height travel beside it.  The row array is zero-filled when allocated,
// so a row not yet allocated reads NULL.  The allocating caller frees the
// image with YFExtractFreeRows and the same height.

typedef YUInt8** YFExtractRows;
typedef YInt32** YFExtractIntRows;

YResult YFExtractAllocRows(YInt32 width, YInt32 height, YUInt8*** pRows) noexcept;
YResult YFExtractAllocZeroRows(YInt32 width, YInt32 height, YUInt8*** pRows) noexcept;
YResult YFExtractAllocIntRows(YInt32 width, YInt32 height, YInt32*** pRows) noexcept;
void YFExtractFreeRows(YUInt8** rows, YInt32 height) noexcept;
void YFExtractFreeRows(YInt32** rows, YInt32 height) noexcept;
YResult YFExtractCopyRows(YUInt8** dst, YUInt8* const* src, YInt32 width, YInt32 height) noexcept;
YResult YFExtractFillRows(YUInt8** rows, YUInt8 value, YInt32 width, YInt32 height) noexcept;
YResult YFExtractInvertRows(YUInt8* const* src, YUInt8** dst, YInt32 width, YInt32 height) noexcept;

// The rows of an image and their height, as the allocating call hands them
// over, and their release.
template <typename Element>
struct YFExtractRowBlock {
  Element** rows = nullptr;
  YInt32 height = 0;
  bool operator==(const YFExtractRowBlock&) const = default;
};
template <typename Element>
void YFExtractFreeRowBlock(YFExtractRowBlock<Element> block) noexcept {
  YFExtractFreeRows(block.rows, block.height);
}

// A row image of bytes or 32-bit values, freed when it goes out of scope:
// allocated (zero-filled with AllocateZeroed, bytes only) as
// YFExtractAllocRows and YFExtractAllocIntRows allocate it.
template <typename Element>
class YFExtractRowImage {
  static_assert(std::is_same_v<Element, YUInt8> || std::is_same_v<Element, YInt32>, "a byte or 32-bit image");

 public:
  YResult Allocate(YInt32 width, YInt32 height) noexcept {
    Element** rows = nullptr;
    if constexpr (std::is_same_v<Element, YInt32>) {
      Y_CHECK(YFExtractAllocIntRows(width, height, &rows));
    } else {
      Y_CHECK(YFExtractAllocRows(width, height, &rows));
    }
    *block_.out() = {rows, height};
    return Y_OK;
  }
  YResult AllocateZeroed(YInt32 width, YInt32 height) noexcept
    requires std::is_same_v<Element, YUInt8>
  {
    Element** rows = nullptr;
    Y_CHECK(YFExtractAllocZeroRows(width, height, &rows));
    *block_.out() = {rows, height};
    return Y_OK;
  }
  Element** get() const noexcept { return block_.get().rows; }

 private:
  ycore::Holder<YFExtractRowBlock<Element>, YFExtractFreeRowBlock<Element>> block_;
};

// ---- Crop window and resampling ------------------------------------------------------------

// The content window of a W x H image: flat border rows and columns (variance
// at most maxVariance) trimmed in rounds until nothing changes.
void YFExtractFindCropWindow(YInt32 W, YInt32 H, YInt32 stride, const YUInt8* pixels, YUInt8 maxVariance, YInt32* pX,
                             YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
// Fits a w x h window (origin at pixels) to the limits *pMaxW x *pMaxH, placed
// at the strongest ridge texture when it is much larger; the fitted offset
// and size come back in *pDx, *pDy, *pMaxW, *pMaxH.
YResult YFExtractFitCropWindow(YInt32 w, YInt32 h, YInt32 stride, const YUInt8* pixels, YInt32* pDx, YInt32* pDy,
                               YInt32* pMaxW, YInt32* pMaxH) noexcept;
// The v x u cell window of the o x m grid with the largest sum.
YResult YFExtractBestWindow(YInt32 o, YInt32 m, const YInt32* grid, YInt32 v, YInt32 u, YInt32* pX, YInt32* pY,
                            YInt32* pValue) noexcept;
// A window scaled from resolution (rx, ry) to (P, Q), rounded.
void YFExtractScaleRect(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q, YInt32* pX,
                        YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
void YFExtractScaleRectCopy(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q,
                            YInt32* pX, YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
// The window (x, y, w, h) of an 8-bit image resampled to outW x outH rows.
YResult YFExtractResample(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 stride, const YUInt8* pixels, YInt32 outW,
                          YInt32 outH, YUInt8** rows) noexcept;

// ---- Record coordinates and the returned image -----------------------------------------------

// Widens a crop window to cover every feature of the record, then clips it
// to the imageWidth x imageHeight image.
YResult YFExtractCoverRecordFeatures(HYFRecord hRecord, YInt32 rx, YInt32 ry, YInt32 imageWidth, YInt32 imageHeight,
                                     YInt32* pX, YInt32* pY, YInt32* pW, YInt32* pH) noexcept;
// Record units to window pixels, each coordinate clamped into its window (pw
// x ph at the processing resolution, lw x lh for the two light sub-records).
YResult YFExtractRecordToProcessing(HYFRecord hRecord, YInt32 P, YInt32 Q, YInt32 px, YInt32 py, YInt32 pw, YInt32 ph,
                                    YInt32 Pl, YInt32 Ql, YInt32 lx, YInt32 ly, YInt32 lw, YInt32 lh) noexcept;
// Window pixels to record units.
YResult YFExtractRecordFromProcessing(HYFRecord hRecord, YInt32 px, YInt32 py, YInt32 P, YInt32 Q, YInt32 lx,
                                      YInt32 ly, YInt32 Pl, YInt32 Ql) noexcept;
YResult YFExtractWriteReturnedImage(YInt32 srcW, YInt32 srcH, YUInt8* const* srcRows, YInt32 x, YInt32 y, YInt32 w,
                                    YInt32 h, YInt32 W, YInt32 H, YInt32 stride, YUInt8* pixels, YUInt8 fill) noexcept;
YResult YFExtractPaintMask(YInt32 W, YInt32 H, YUInt8** image, YUInt8* const* orientation) noexcept;
void YFExtractScaleRowsNearest(YInt32 srcW, YInt32 srcH, YUInt8* const* src, YInt32 dstW, YInt32 dstH,
                               YUInt8** dst) noexcept;
void YFExtractScaleBufferNearest(YInt32 srcW, YInt32 srcH, const YUInt8* src, YInt32 dstW, YInt32 dstH,
                                 YUInt8* dst) noexcept;
void YFExtractScaleBufferToRowsNearest(YInt32 srcW, YInt32 srcH, const YUInt8* src, YInt32 dstW, YInt32 dstH,
                                       YUInt8** dst) noexcept;

// ---- Histogram classifier ----------------------------------------------------------------------

// The network's tables: M (256), b1 (20), W1 (256 x 20, input-major), b2 (9),
// W2 (20 x 9, hidden-major).
struct YFExtractClassifierWeights {
  const double* M;
  const double* b1;
  const double* W1;
  const double* b2;
  const double* W2;
};
inline constexpr YInt32 kYFExtractHiddenCount = 20;
inline constexpr YInt32 kYFExtractClassCount = 9;
// The built-in tables (classifier_weights.inc).
const YFExtractClassifierWeights& YFExtractBuiltInClassifierWeights() noexcept;

void YFExtractNormalizedHistogram(YInt32 width, YInt32 height, YUInt8* const* image, double* histogram) noexcept;
// The class 0..8 of an image under the given tables.
YInt32 YFExtractHistogramClass(YInt32 width, YInt32 height, YUInt8* const* image,
                               const YFExtractClassifierWeights& weights) noexcept;
void YFExtractAdjustParamsByHistogram(YInt32 width, YInt32 height, YUInt8* const* image,
                                      YFExtractParams* pParams) noexcept;
// The parameters a class sets.
void YFExtractApplyHistogramClass(YInt32 classIndex, YFExtractParams* pParams) noexcept;

// ---- Bright margins --------------------------------------------------------------------------------

// Flattens the nearly white bands at the left and right sides of the width x
// height image in place.  A band is the run of pixels of at least minWhite
// from the side inwards, ending at the row's steepest step out of it; the
// bands are followed down from the first row while every row has one.  The
// border pixel of a band takes the percent-th percentile (0: the brightest,
// 100: the darkest) of the pixels just inside it over the band rows within
// window rows of it; then each band pixel outward from the border takes the
// mean of the pixels one column further in over the band rows within
// smoothWindow rows that reach that column.  Windows are clamped to
// 0..height and percent to 0..100.
YResult YFExtractFlattenBrightMargins(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                                      YInt32 percent, YInt32 smoothWindow) noexcept;
// The edge tweak the pipeline runs when the scanner's tweaks are on: the flattening above.
YResult YFExtractMarginTweaks(YInt32 width, YInt32 height, YUInt8** image, YUInt8 minWhite, YInt32 window,
                              YInt32 percent, YInt32 smoothWindow) noexcept;

// ---- Smoothing and normalisation -------------------------------------------------------------------

YResult YFExtractMean3x3(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept;
YResult YFExtractMean3x3InPlace(YInt32 w, YInt32 h, YUInt8** image) noexcept;
YResult YFExtractBoxMean(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept;
YResult YFExtractSmoothLight(YInt32 w, YInt32 h, YUInt8* const* src, YUInt8** dst) noexcept;
YResult YFExtractLocalDeviation(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8* const* mean, YUInt8** dst) noexcept;
YResult YFExtractWienerFilter(YInt32 w, YInt32 h, YUInt8** image, YUInt8** mean, YUInt8** deviation,
                              YUInt8** dst) noexcept;
YResult YFExtractNormalizeLocalContrast(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** centre, YInt32 r) noexcept;

// The exact integer square root floor(sqrt(v)).
YUInt32 YFExtractIntSqrt(YUInt64 v) noexcept;

// floor(sqrt(v)) for v below 2^16 (the coherence's range), inline: v and
// its root are exact in a double, the correctly rounded root is never
// rounded up to the next integer there, and the two steps after it make the
// floor certain.
inline YUInt32 YFExtractIntSqrt16(YUInt32 v) noexcept {
  YUInt32 g = static_cast<YUInt32>(std::sqrt(static_cast<double>(v)));
  if (g * g > v) g--;
  if ((g + 1) * (g + 1) <= v) g++;
  return g;
}

// ---- Orientation and coherence ----------------------------------------------------------------------

// The 64 x 64 arctangent table T[b][a] = floor(atan2(b, a) * 64 / pi + 0.5),
// T[0][0] = 32 (orientation_tables.inc).
extern const YUInt8 kYFExtractAtanTable[64][64];

void YFExtractBlockGrid16(YInt32 w, YInt32 h, YInt32* pBw, YInt32* pBh) noexcept;
void YFExtractBlockGrid8(YInt32 w, YInt32 h, YInt32* pBw, YInt32* pBh) noexcept;

// num / den truncated toward zero (den > 0), in 32 bits where both fit: the
// same quotient, and several times cheaper than a 64-bit division on the
// field's every pixel.
inline YInt64 YFExtractQuotient(YInt64 num, YInt64 den) noexcept {
  if (den <= 0xFFFFFFFFLL) {
    if (num >= 0 && num <= 0xFFFFFFFFLL) return static_cast<YUInt32>(num) / static_cast<YUInt32>(den);
    if (num < 0 && num >= -0xFFFFFFFFLL) return -static_cast<YInt64>(static_cast<YUInt32>(-num) / static_cast<YUInt32>(den));
  }
  return num / den;
}

// The ridge orientation 0..127 and the coherence 0..255 of normalised
// gradient sums; inline, since the pixel fields call them once per pixel.
inline YInt32 YFExtractOrientationOf(YInt64 Nxx, YInt64 Nyy, YInt64 Nxy, YBoolean useOldOrients) noexcept {
  YInt64 A = Nxx - Nyy, B = 2 * Nxy;
  YInt64 a = A < 0 ? -A : A, b = B < 0 ? -B : B, m = std::max(a, b);
  // The larger of a and b is m, and its scaled value is a constant: 49 from
  // (m / 2 + 49 m) / m, 63 from (m + 126 m) / (2 m); only the other one
  // needs a division.
  if (useOldOrients) {
    if (m >= 50) {
      if (a == m) {
        a = 49;
        b = YFExtractQuotient(m / 2 + b * 49, m);
      } else {
        b = 49;
        a = YFExtractQuotient(m / 2 + a * 49, m);
      }
    }
  } else if (m >= 64) {
    if (a == m) {
      a = 63;
      b = YFExtractQuotient(m + b * 126, 2 * m);
    } else {
      b = 63;
      a = YFExtractQuotient(m + a * 126, 2 * m);
    }
  }
  YInt32 t = kYFExtractAtanTable[b][a];
  YInt32 theta;
  if (A > 0) {
    theta = B >= 0 ? t : 128 - t;
  } else {
    theta = B > 0 ? 64 - t : 64 + t;
  }
  if (theta == 128) theta = 0;
  return theta < 64 ? theta + 64 : theta - 64;
}

inline YInt32 YFExtractCoherenceOf(YInt64 Nxx, YInt64 Nyy, YInt64 Nxy, YUInt8 minModule) noexcept {
  YInt64 a = Nxx / 36, b = Nyy / 36, c = Nxy / 36;
  if (a + b < static_cast<YInt64>(minModule) * minModule) return 0;
  YInt64 e = (a >> 2) + (b >> 2);
  YInt64 q = e * e / 65025;
  if (q == 0) return 0;
  YInt64 c2 = 2 * (c >> 2), d = (a >> 2) - (b >> 2);
  YInt64 v = YFExtractQuotient(c2 * c2 + d * d, q);
  // Rounded to the nearer integer root, limited to 255.
  if (v > 65535) return 255;
  YInt64 g = YFExtractIntSqrt16(static_cast<YUInt32>(v));
  if ((g + 1) * (g + 1) - v < v - g * g) g++;
  return static_cast<YInt32>(std::min<YInt64>(g, 255));
}
YResult YFExtractBlockOrientations(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh, YUInt8* orientations,
                                   YUInt8* coherences, YUInt8 minModule, YBoolean useOldOrients) noexcept;
YResult YFExtractBlockOrientationsLight(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 bw, YInt32 bh,
                                        YUInt8* orientations, YUInt8* coherences, YUInt8 minModule,
                                        YBoolean useOldOrients) noexcept;
void YFExtractMarkIncoherentBlocks(YInt32 bw, YInt32 bh, YUInt8* orientations, const YUInt8* coherences,
                                   YUInt8 threshold) noexcept;
YResult YFExtractComputeOrientations(YInt32 w, YInt32 h, YUInt8** image, YUInt8** orientation, YInt32 radius,
                                     YUInt8 minModule, YBoolean useOldOrients) noexcept;

// ---- Singular points ------------------------------------------------------------------------------

// A candidate block: column, row and kind (1 core, 2 double core, 3 delta, 0 other).
struct YFExtractPoint {
  YUInt16 x;
  YUInt16 y;
  YInt32 kind;
};
static_assert(sizeof(YFExtractPoint) == 8, "a candidate is 8 bytes");
inline constexpr YInt32 kYFExtractKindCore = 1;
inline constexpr YInt32 kYFExtractKindDoubleCore = 2;
inline constexpr YInt32 kYFExtractKindDelta = 3;

YResult YFExtractCreatePointList(YList** ppList) noexcept;
void YFExtractFreePointList(YList* pList) noexcept;
// A list of elementSize-byte elements, on the heap like a point list, and
// its release (which takes NULL).
YResult YFExtractCreateList(YSizeType elementSize, YList** ppList) noexcept;
void YFExtractFreeList(YList* pList) noexcept;
// A list disposed and freed when the holder goes: created into out().
using YFExtractOwnedList = ycore::Holder<YList*, YFExtractFreeList>;
YInt32 YFExtractPoincareIndex(YInt32 n, const YUInt8* values) noexcept;
YResult YFExtractDetectSingularPoints(YInt32 bw, YInt32 bh, const YUInt8* orientations, YList* pList) noexcept;
YResult YFExtractIsNearPoint(const YList* pList, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept;
YResult YFExtractIsNearSingularPoint(HYFRecord hRecord, YInt32 x, YInt32 y, YInt32 radius, YBoolean* pResult) noexcept;
// YFExtractIsNearSingularPoint for the pixels 0 .. w-1 of row y at once:
// near[x] = 1 where it finds a point, else 0 (hRecord not NULL).
void YFExtractNearSingularPointRow(HYFRecord hRecord, YInt32 y, YInt32 w, YInt32 radius, YUInt8* near) noexcept;
// The bending of the orientation field at (x, y) over a (2r + 1)² window,
// clipped to the w x h image.
YInt32 YFExtractOrientationCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                     YInt32 r) noexcept;
YInt32 YFExtractCoreDirection(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y, YInt32 R) noexcept;
YResult YFExtractGroupSingularPoints(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                     HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius, YInt32 maxX,
                                     YInt32 maxY) noexcept;
YResult YFExtractGroupSingularPointsLight(YInt32 w, YInt32 h, YUInt8* const* orientation, const YList* pCandidates,
                                          HYFRecord hRecord, YInt32 curvatureWindow, YInt32 directionRadius,
                                          YInt32 maxX, YInt32 maxY) noexcept;

// ---- Image stages ------------------------------------------------------------------------------
//
// From the bad-area mask to the skeleton: the mask, the pore filter with its
// guided smoothing, the ridge-oriented smoothing with its line kernels, the
// G image and binarization, the majority filters and the G value, and the
// thinning.

// A block of n elements of T from the memory services, freed at scope end.
template <typename T>
class YFExtractBlock {
 public:
  YResult Allocate(YInt64 n) noexcept { return Allocate(n, true); }
  // A block whose user clears or writes every element before reading it.
  YResult AllocateUncleared(YInt64 n) noexcept { return Allocate(n, false); }
  T* get() const noexcept { return block_.as<T>(); }
  T& operator[](YInt64 i) const noexcept { return block_.as<T>()[i]; }

 private:
  YResult Allocate(YInt64 n, bool zeroed) noexcept {
    if (n > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    void* p = nullptr;
    const YInt32 length = static_cast<YInt32>(n < 1 ? 1 : n);
    Y_CHECK(zeroed ? YMemoryAllocateZeroedArray(sizeof(T), length, &p) : YMemoryAllocateArray(sizeof(T), length, &p));
    block_.p = p;
    return Y_OK;
  }
  ycore::MemoryBlock block_;
};

// A ring of count rows of width elements: row q lives in slot q mod count.
template <typename T>
class YFExtractRing {
 public:
  YResult Allocate(YInt32 width, YInt64 count) noexcept {
    width_ = width;
    count_ = count < 1 ? 1 : count;
    return block_.Allocate(static_cast<YInt64>(width) * count_);
  }
  T* Row(YInt64 q) const noexcept { return block_.get() + (q % count_) * width_; }
  YInt64 count() const noexcept { return count_; }

 private:
  YFExtractBlock<T> block_;
  YInt32 width_ = 0;
  YInt64 count_ = 1;
};

// The rows of an image that a stage replaces row by row while still reading
// the rows as they were: Keep(y) copies row y into a ring of count rows just
// before it is replaced; Row(q) gives row q as it was.
class YFExtractReplacedRows {
 public:
  YResult Allocate(YUInt8* const* image, YInt32 width, YInt64 count) noexcept {
    image_ = image;
    width_ = width;
    return ring_.Allocate(width, count);
  }
  const YUInt8* Row(YInt64 q) const noexcept { return q <= replaced_ ? ring_.Row(q) : image_[q]; }
  const YUInt8* Keep(YInt64 y) noexcept {
    YUInt8* copy = ring_.Row(y);
    if (width_ > 0) std::memcpy(copy, image_[y], static_cast<size_t>(width_));
    replaced_ = y;
    return copy;
  }

 private:
  YFExtractRing<YUInt8> ring_;
  YUInt8* const* image_ = nullptr;
  YInt32 width_ = 0;
  YInt64 replaced_ = -1;
};

// The running sums of a (2r + 1) x (2r + 1) window clipped to a w x h grid,
// one row at a time: Begin adds the rows of row 0's window, Compute gives
// row y's window sums (Sum(x), Count(x)), Advance moves the window from row
// y to y + 1, row y - r leaving before row y + r + 1 enters.  rowOf(q) gives
// row q's w values; a row must read the same when it leaves as when it
// entered.
class YFExtractWindowRows {
 public:
  YResult Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept {
    w_ = w;
    h_ = h;
    r_ = r < 0 ? 0 : r;
    reach_ = r_ < (w > h ? w : h) ? r_ : (w > h ? w : h);
    Y_CHECK(columns_.Allocate(w));
    return sums_.Allocate(w);
  }
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt64 q = 0; q <= reach_ && q < h_; q++) Add(rowOf(static_cast<YInt32>(q)), 1);
  }
  void Compute(YInt32 y) noexcept {
    YInt64 sum = 0;
    for (YInt64 x = 0; x <= reach_ && x < w_; x++) sum += columns_[x];
    for (YInt32 x = 0; x < w_; x++) {
      sums_[x] = sum;
      YInt64 enter = x + reach_ + 1, leave = x - reach_;
      if (enter < w_) sum += columns_[enter];
      if (leave >= 0) sum -= columns_[leave];
    }
    rows_ = (y + reach_ < h_ - 1 ? y + reach_ : h_ - 1) - (y - reach_ > 0 ? y - reach_ : 0) + 1;
  }
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf) noexcept {
    YInt64 leave = y - reach_, enter = y + reach_ + 1;
    if (leave >= 0) Add(rowOf(static_cast<YInt32>(leave)), -1);
    if (enter < h_) Add(rowOf(static_cast<YInt32>(enter)), 1);
  }
  YInt64 Sum(YInt32 x) const noexcept { return sums_[x]; }
  YInt64 Count(YInt32 x) const noexcept {
    YInt64 x1 = x + reach_ < w_ - 1 ? x + reach_ : w_ - 1, x0 = x - reach_ > 0 ? x - reach_ : 0;
    return (x1 - x0 + 1) * rows_;
  }
  // The integer mean of row y's window at x (after Compute); in 32 bits
  // where the sum and the count fit, the same quotient at a fraction of a
  // 64-bit division's cost.
  YInt32 Mean(YInt32 x) const noexcept {
    const YInt64 sum = Sum(x), count = Count(x);
    if (sum >= 0 && sum <= 0xFFFFFFFFLL && count <= 0xFFFFFFFFLL) {
      return static_cast<YInt32>(static_cast<YUInt32>(sum) / static_cast<YUInt32>(count));
    }
    return static_cast<YInt32>(sum / count);
  }
  // Whether v (>= 0) reaches Mean(x) for a window of values >= 0: the mean
  // floor(sum / count) is at most v exactly when sum < (v + 1) count, a
  // multiplication instead of the division.
  bool Reaches(YInt32 x, YInt32 v) const noexcept { return Sum(x) < (static_cast<YInt64>(v) + 1) * Count(x); }

 private:
  template <typename T>
  void Add(const T* values, YInt64 sign) noexcept {
    for (YInt32 x = 0; x < w_; x++) columns_[x] += sign * static_cast<YInt64>(values[x]);
  }
  YFExtractBlock<YInt64> columns_, sums_;
  YInt32 w_ = 0, h_ = 0;
  YInt64 r_ = 0, reach_ = 0, rows_ = 0;
};

// The orientations and the coherences of a row of normalised moments (each
// |value| <= 1530^2, so 32 bits hold them): YFExtractOrientationOf and
// YFExtractCoherenceOf pixel by pixel, eight pixels at a time where AVX2
// runs.
void YFExtractOrientationRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                             YBoolean useOldOrients, YUInt8* out) noexcept;
void YFExtractCoherenceRow(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                           YUInt8* out) noexcept;
// The AVX2 forms (orientation_avx2.cpp): the pixels 0 .. n-1, returning n:
// the whole row when it holds 8 pixels or more, else 0 (always 0 where AVX2
// is not compiled in).
YInt32 YFExtractOrientationRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy,
                                   YBoolean useOldOrients, YUInt8* out) noexcept;
YInt32 YFExtractCoherenceRowAvx2(YInt32 w, const YInt32* nxx, const YInt32* nyy, const YInt32* nxy, YUInt8 minModule,
                                 YUInt8* out) noexcept;

// What a receiver of moment rows reads of each row: the orientations (by
// the old rule or the new), the coherences (with a minimum module), the
// moments themselves.  Where it reads no moments, the rows it names may be
// made in the moments' own pass (AVX2), the moments never stored.
struct YFExtractMomentNeeds {
  bool orientations = false;
  YBoolean useOldOrients = Y_FALSE;
  bool coherences = false;
  YUInt8 minModule = 0;
  bool moments = true;
};

// One row of the normalised gradient moments Nxx, Nyy, Nxy, and the row's
// orientations and coherences made from them on request (into work rows of
// the moments' own), or already made with the moments (made: the needs they
// were made by; the moments are then not given).
class YFExtractMomentRow {
 public:
  YInt32 width = 0;
  const YInt32* nxx = nullptr;
  const YInt32* nyy = nullptr;
  const YInt32* nxy = nullptr;
  YUInt8* orientations = nullptr;
  YUInt8* coherences = nullptr;
  bool fused = false;
  YFExtractMomentNeeds made;
  const YUInt8* Orientations(YBoolean useOldOrients) noexcept {
    if (!fused || !made.orientations || made.useOldOrients != useOldOrients) {
      YFExtractOrientationRow(width, nxx, nyy, nxy, useOldOrients, orientations);
    }
    return orientations;
  }
  const YUInt8* Coherences(YUInt8 minModule) noexcept {
    if (!fused || !made.coherences || made.minModule != minModule) {
      YFExtractCoherenceRow(width, nxx, nyy, nxy, minModule, coherences);
    }
    return coherences;
  }
};

// The same window sums in vector lanes of 32 bits (YFExtractWindowSums32),
// for inputs whose every window sum provably stays below 2^31 (Fits), or
// of 16 bits (YFExtractWindowSums16) for bytes over windows of at most 255
// positions (sums and (v + 1) counts below 2^16): the column sums change a
// vector at a time as rows enter and leave, and row y's window sums are
// differences of the prefix sums of its columns, padded at both ends so that
// every window, clipped or not, is one subtraction: Sum(x) = Ends()[x] -
// Starts()[x] (unsigned: the prefix sums may wrap, their differences do
// not).  Where every clipped window holds at most 65,535 positions, Counts()
// gives row y's counts as 16-bit values.  Advance reads the leaving and the
// entering row in one pass, so a ring whose rows are made as they enter
// needs one row more than the window.  The vector forms run with
// ycore::UseSse2() (AVX2 with ycore::UseAvx2()); YFExtractWindowRows is
// their definition.
template <typename Lane>
class YFExtractWindowSums {
 public:
  // The most positions a clipped window of radius r holds in a w x h grid.
  static YInt64 MaxCount(YInt32 w, YInt32 h, YInt32 r) noexcept;
  // Whether every window sum of values of at most maxValue stays below 2^31.
  static bool Fits(YInt32 w, YInt32 h, YInt32 r, YInt64 maxValue) noexcept {
    return MaxCount(w, h, r) * maxValue < (YInt64{1} << 31);
  }
  YResult Allocate(YInt32 w, YInt32 h, YInt32 r) noexcept;
  // Row q enters (sign 1) or leaves (-1); values are bytes or 32-bit words.
  void Update(const YUInt8* enter, const YUInt8* leave) noexcept;
  void Update(const YUInt32* enter, const YUInt32* leave) noexcept;
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (YInt64 q = 0; q <= reach_ && q < h_; q++) Update(rowOf(static_cast<YInt32>(q)), nullptr);
  }
  // Moves the window to row y + 1; with prefix, row y + 1's prefix sums are
  // made in the same pass where a fused form exists (bytes with AVX2).
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf, bool prefix = true) noexcept {
    const YInt64 leave = y - reach_, enter = y + reach_ + 1;
    if (leave >= 0 && enter < h_) {
      Step(rowOf(static_cast<YInt32>(enter)), rowOf(static_cast<YInt32>(leave)), prefix);
    } else if (leave >= 0) {
      Step(decltype(rowOf(0)){nullptr}, rowOf(static_cast<YInt32>(leave)), prefix);
    } else if (enter < h_) {
      Step(rowOf(static_cast<YInt32>(enter)), decltype(rowOf(0)){nullptr}, prefix);
    }
  }
  void Compute(YInt32 y) noexcept;
  const Lane* Ends() const noexcept { return prefix_ + 2 * reach_ + 1; }
  const Lane* Starts() const noexcept { return prefix_; }
  Lane Sum(YInt32 x) const noexcept { return static_cast<Lane>(Ends()[x] - Starts()[x]); }
  YUInt32 Count(YInt32 x) const noexcept { return static_cast<YUInt32>(columnsIn_[x]) * rows_; }
  bool HasCounts() const noexcept { return counts16_; }
  // The columns inside each clipped window and the rows inside row y's.
  const YUInt32* ColumnsIn() const noexcept { return columnsIn_; }
  YUInt32 RowsIn() const noexcept { return rows_; }
  const YUInt16* Counts() const noexcept { return counts_; }

 private:
  YFExtractBlock<Lane> block_;
  YFExtractBlock<YUInt32> counting_;
  Lane* columns_ = nullptr;
  Lane* prefix_ = nullptr;
  YUInt32* columnsIn_ = nullptr;
  YUInt16* counts_ = nullptr;
  YUInt16* columnsIn16_ = nullptr;
  YInt32 w_ = 0, h_ = 0, reach_ = 0;
  YUInt32 rows_ = 0, countsRows_ = 0;
  bool counts16_ = false, avx2_ = false;
  bool fresh_ = false;  // the prefix sums are those of the columns

  void Step(const YUInt8* enter, const YUInt8* leave, bool prefix) noexcept;
  void Step(const YUInt32* enter, const YUInt32* leave, bool) noexcept { Update(enter, leave); }
};
extern template class YFExtractWindowSums<YUInt32>;
extern template class YFExtractWindowSums<YUInt16>;
using YFExtractWindowSums32 = YFExtractWindowSums<YUInt32>;
using YFExtractWindowSums16 = YFExtractWindowSums<YUInt16>;

// The 16-bit sums a[x] + b[x] + c[x] of three byte rows, for the 3x3 sums
// of the vector forms (SSE2 with ycore::UseSse2(), AVX2 with
// ycore::UseAvx2()); rows up to kYFExtractColumnSumsWidth pixels wide take
// them from a buffer on the stack.
inline constexpr YInt32 kYFExtractColumnSumsWidth = 4096;
void YFExtractColumnSums3(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;

// The bilinear resampling's column pass in AVX2 (resample_avx2.cpp): out[j]
// = (dh[j] V[p1[j]] + (256 - dh[j]) V[p0[j]] + 32768) >> 16 for j < outW,
// returning outW (0 for fewer than 8 pixels or where AVX2 is not compiled
// in); V holds one entry past its largest index.
YInt32 YFExtractResampleColumnsAvx2(YInt32 outW, const YUInt16* V, const YInt32* p0, const YInt32* p1,
                                    const YInt32* dh, YUInt8* out) noexcept;

// The AVX2 forms (window_sums_avx2.cpp), for ycore::UseAvx2(): each does
// the leading part of a row and returns where the other forms go on (0
// where AVX2 is not compiled in).  Column updates by the bytes entering
// minus those leaving (NULL: none), bytes or 32-bit words; the 3x3 column
// sums of YFExtractColumnSums3; prefix sums into P[1..]; the
// binarization of a row against n (1 or 3) windows' sums and 16-bit counts,
// the G row choosing among three as the scalar rule does; integer window
// means from 16-bit counts.
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdateWordsAvx2(YUInt32* columns, YInt32 w, const YUInt32* enter, const YUInt32* leave) noexcept;
YInt32 YFExtractColumnSums3Avx2(YInt32 w, const YUInt8* a, const YUInt8* b, const YUInt8* c, YUInt16* sums) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt32* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt32* P) noexcept;
YInt32 YFExtractWindowPrefixAvx2(const YUInt32* columns, YInt32 w, YUInt32* P) noexcept;
YInt32 YFExtractWindowUpdateBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave) noexcept;
YInt32 YFExtractWindowUpdatePrefixBytesAvx2(YUInt16* columns, YInt32 w, const YUInt8* enter, const YUInt8* leave,
                                            YUInt16* P) noexcept;
YInt32 YFExtractWindowPrefixAvx2(const YUInt16* columns, YInt32 w, YUInt16* P) noexcept;
YInt32 YFExtractBinarizeRow16Avx2(YInt32 w, YInt32 n, const YUInt16* const* ends, const YUInt16* const* starts,
                                  const YUInt16* const* counts, const YUInt8* row, const YUInt8* gRow, YInt32 t1,
                                  YInt32 t2, YUInt8* out) noexcept;
YInt32 YFExtractBinarizeRowAvx2(YInt32 w, YInt32 n, const YUInt32* const* ends, const YUInt32* const* starts,
                                const YUInt16* const* counts, const YUInt8* row, const YUInt8* gRow, YInt32 t1,
                                YInt32 t2, YUInt8* out) noexcept;
YInt32 YFExtractWindowMeansRowAvx2(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt16* counts,
                                   YUInt8* out) noexcept;
// The same where the counts pass 16 bits: each the columns in the window
// times rowsIn, in double precision (sums and counts below 2^31).
YInt32 YFExtractWindowMeansWideRowAvx2(YInt32 w, const YUInt32* ends, const YUInt32* starts, const YUInt32* columnsIn,
                                       YUInt32 rowsIn, YUInt8* out) noexcept;
// The contrast normalisation of a row from its window means D, centre
// values c and pixels p, sixteen pixels a step.  The G values of a row from
// packed window counts at grid positions scale x (scale 1 or 2).
YInt32 YFExtractGRowAvx2(YInt32 w, YInt32 scale, const YUInt32* ends, const YUInt32* starts, const YUInt8* o,
                         YUInt8* out) noexcept;
YInt32 YFExtractNormalizeRowAvx2(YInt32 w, const YUInt8* D, const YUInt8* c, const YUInt8* p, YUInt8* out) noexcept;

// Normalised gradient moments of the pixel orientation field, delivered row
// by row: Input(y) gives input row y, unchanged while the window needs it;
// Emit(y, ...) receives row y's normalised sums, before row y's input is
// needed for the last time.
class YFExtractMomentRows {
 public:
  virtual const YUInt8* Input(YInt32 y) noexcept = 0;
  virtual void Emit(YInt32 y, YFExtractMomentRow& row) noexcept = 0;
  // What Emit reads of each row; a receiver that reads no moments says so.
  YFExtractMomentNeeds needs;

 protected:
  ~YFExtractMomentRows() = default;
};
YResult YFExtractWindowMoments(YInt32 w, YInt32 h, YInt32 radius, YFExtractMomentRows& rows) noexcept;
// A window size d^2 as a multiplier and a shift (orientation.cpp).
struct YFExtractWindowDivisor {
  YInt32 half;         // d^2 / 2
  YUInt32 multiplier;  // ceil(2^(31 + l) / d^2), l = ceil(log2 d^2)
  YInt32 shift;        // 31 + l
};
// n / d^2 truncated toward zero for |n| < 2^31, by the divisor's multiplier.
inline YInt32 YFExtractDivideByWindow(YInt32 n, const YFExtractWindowDivisor& divisor) noexcept {
  const YUInt64 magnitude = n < 0 ? 0ULL - static_cast<YUInt64>(static_cast<YInt64>(n)) : static_cast<YUInt64>(n);
  const YInt32 q = static_cast<YInt32>((magnitude * divisor.multiplier) >> divisor.shift);
  return n < 0 ? -q : q;
}
// The window sums of one row of the three column sums (w each), normalised
// into out[0..2]: prefix sums (modulo 2^32) in prefix, three rows of
// w + 2 (rr + 1) entries whose first rr + 1 stay zero, rr = min(r, w); the
// window at x is prefix[x + 2 rr + 1] - prefix[x].  Only for fields whose
// every window sum, with d^2 / 2 added, fits 32 bits.  SSE2 form in
// orientation.cpp, AVX2 form in orientation_avx2.cpp (false where not
// compiled in).
// The gradient products of an entering row added to 32-bit column sums
// (xx, yy, xy) and a leaving row's subtracted, for columns 1 .. n-1 (16 a
// step); returns n (1 where AVX2 is not compiled in).  enter and leave are
// the rows above, at and below each.
YInt32 YFExtractUpdateColumnsAvx2(YInt32 w, const YUInt8* const enter[3], const YUInt8* const leave[3],
                                  YInt32* const columns[3]) noexcept;
// The gradient moments (xx, yy, xy) of pixels x0 <= x < x1 of rows y0 <= y
// < y1 of a w-pixel image into sums, a row of at most 16 pixels a step, for
// blocks of at most 28 rows whose reads stay inside the rows (x0 >= 1,
// x0 + 16 <= w - 1); false (nothing done) elsewhere and where AVX2 is not
// compiled in.
bool YFExtractBlockMomentsAvx2(YInt32 w, YUInt8* const* image, YInt32 x0, YInt32 x1, YInt32 y0, YInt32 y1,
                               YInt64 sums[3]) noexcept;
bool YFExtractNormaliseRowAvx2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                               const YFExtractWindowDivisor& divisor, YInt32* const out[3]) noexcept;
// The same window sums straight into the row's orientations and coherences
// as needs names them (the moments not stored), for rows of 8 pixels or
// more; false where it does nothing (narrower rows, nothing needed, AVX2
// not compiled in).
bool YFExtractFieldRowAvx2(YInt32 w, YInt32 rr, const YInt32* const columns[3], YInt32* prefix,
                           const YFExtractWindowDivisor& divisor, const YFExtractMomentNeeds& needs,
                           YUInt8* orientations, YUInt8* coherences) noexcept;

// The bad-area mask.
YResult YFExtractMarkBadAreas(YInt32 w, YInt32 h, YUInt8** orientation, YUInt8* const* coherence, HYFRecord hRecord,
                              YInt32 r, YUInt8 t, YInt32 d, YUInt8* pQuality) noexcept;

// The guided smoothing's steps (1/64 pixel) per orientation, one unit ahead
// (ridge_kernels.inc).
extern const YInt8 kYFExtractGuideDX[128];
extern const YInt8 kYFExtractGuideDY[128];

YResult YFExtractGuidedSmooth(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation, YInt32 length,
                              YInt32 iterations) noexcept;
YResult YFExtractFilterPores(const YFExtractParams* pParams, YInt32 w, YInt32 h, YUInt8* const* orientation,
                             YUInt8** image) noexcept;

// An oriented line kernel: the centre weight, the tap pairs, each tap
// standing for (dy, dx) and (-dy, -dx) with one weight (ridge_kernels.inc).
struct YFExtractKernelTap {
  YInt32 dy, dx, weight;
};
template <int Room>
struct YFExtractLineKernel {
  YInt32 centre;
  YInt32 count;
  YFExtractKernelTap taps[Room];
};
inline constexpr YInt32 kYFExtractRidgeKernelTotal = 112211;
inline constexpr YInt32 kYFExtractRidgeKernelLightTotal = 25755;
extern const YFExtractLineKernel<18> kYFExtractRidgeKernels[128];
extern const YFExtractLineKernel<9> kYFExtractRidgeKernelsLight[128];

YResult YFExtractSmoothAlongRidges(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept;
YResult YFExtractSmoothAlongRidgesLight(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation) noexcept;
YResult YFExtractOrientFilter(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                              YBoolean useOldOrients) noexcept;
YResult YFExtractOrientFilterLight(YInt32 w, YInt32 h, YUInt8** image, YInt32 radius, YInt32 iterations,
                                   YBoolean useOldOrients) noexcept;
YResult YFExtractUpdateOrientationsAndCounts(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** orientation,
                                             YUInt8** counter, HYFRecord hRecord, YInt32 orientsRadius,
                                             YUInt8 maxCoherence, YUInt8 minCoherence, YInt32 necessaryIterations,
                                             YInt32 additionalIterations, YInt32 spDistance,
                                             YBoolean useOldOrients) noexcept;
YResult YFExtractSmoothByCounts(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* orientation,
                                YUInt8** counter) noexcept;

// The vector form of the oriented smoothing (ridge_smoothing.cpp, AVX2 in
// ridge_smoothing_avx2.cpp).  Each orientation's kernel is cut into strips
// of consecutive weights along the rows of its grid or, for kernels nearer
// the vertical, along its columns; row strips are read from padded copies of
// the rows, column strips from copies of the columns, each column a ring of
// kYFExtractColumnBytes bytes (row q at q mod 32 and q mod 32 + 32).
inline constexpr YInt32 kYFExtractColumnBytes = 64;
// Sixteen weights and where their first pixel lies from the pixel smoothed.
struct YFExtractKernelStrip16 {
  YInt16 weights[16];
  YInt64 offset;
};
// The strips of one orientation (at most kYFExtractStripRunMax) and the
// copy they read (columns or rows).
inline constexpr YInt32 kYFExtractStripRunMax = 9;
struct YFExtractStripRun {
  const YFExtractKernelStrip16* strips;
  YInt32 count, columns;
};
// One row's interior pixels x0 <= x < x1: rows is the row copy's pixel 0,
// columns the column copy's pixel 0 at the row's slot (kYFExtractColumnBytes
// a pixel), runs[o] orientation o's strips; an orientation with bit 7 set
// leaves its pixel as it is.
struct YFExtractStripRow {
  const YUInt8* rows;
  const YUInt8* columns;
  const YUInt8* orientation;
  YUInt8* out;
  const YFExtractStripRun* runs;
  YInt32 x0, x1;
};
// Smooths the row with the full (light: the light) kernel's total as the
// divisor; false where the AVX2 form is not compiled.
bool YFExtractSmoothStripsAvx2(const YFExtractStripRow& row, bool light) noexcept;

// The G image and binarization.  A 3x3 neighbourhood of a 0/255 image is
// mixed when its sum lies in 9..2286 (both black and white).
inline bool YFExtractIsMixed(YInt32 sum) noexcept { return sum > 8 && sum <= 2286; }
// The 3x3 sum of (x, y) in a binary image (the caller keeps it inside).
inline YInt32 YFExtractSum3x3(const YUInt8* above, const YUInt8* row, const YUInt8* below, YInt32 x) noexcept {
  return above[x - 1] + above[x] + above[x + 1] + row[x - 1] + row[x] + row[x + 1] + below[x - 1] + below[x] +
         below[x + 1];
}
// The weighted sum of doubled-grid position (X, Y) whose pixel (X / 2, Y / 2)
// lies in the rows row and its row neighbour neighbourRow (Y odd: the row
// below, even: above): 4 P + 2 P(column neighbour) + 2 P(row neighbour) + P(both).
inline YInt32 YFExtractDoubledSum(const YUInt8* row, const YUInt8* neighbourRow, YInt32 X) noexcept {
  YInt32 x = X / 2, xn = (X & 1) != 0 ? x + 1 : x - 1;
  return 4 * row[x] + 2 * row[xn] + 2 * neighbourRow[x] + neighbourRow[xn];
}
// The orientation correction of the G image, in percent, by orientation mod 64.
extern const YUInt8 kYFExtractGCorrection[64];

YResult YFExtractBinarizeSimple(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept;
YResult YFExtractBinarizeForG(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 rb,
                              YInt32 rc) noexcept;
YResult YFExtractGImage(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept;
YResult YFExtractGImageLight(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept;
YResult YFExtractBinarize(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* gImage, YUInt8 t1, YUInt8 t2, YInt32 r1,
                          YInt32 r2, YInt32 r3) noexcept;

// The majority filters and the G value.
YResult YFExtractMajorityFilter(YInt32 w, YInt32 h, YUInt8** image) noexcept;
void YFExtractMajorityFilterLight(YInt32 w, YInt32 h, YUInt8* const* source, YUInt8** destination) noexcept;
YUInt8 YFExtractComputeG(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept;
YUInt8 YFExtractComputeGLight(YInt32 w, YInt32 h, YUInt8* const* binary, YUInt8* const* orientation) noexcept;

// Thinning.  A neighbourhood code has a bit per black neighbour: N 1, NE 2,
// E 4, SE 8, S 16, SW 32, W 64, NW 128; the table says which codes let a
// black pixel turn white.
extern const YUInt8 kYFExtractThinTable[256];
// The table on 64 codes at once: bit i of the result is the table's entry
// for the code made of bit i of each neighbour's word.
YUInt64 YFExtractThinDeletable(YUInt64 n, YUInt64 ne, YUInt64 e, YUInt64 se, YUInt64 s, YUInt64 sw, YUInt64 w,
                               YUInt64 nw) noexcept;
// Thins 64 pixels a word (bit-sliced); with the kit's switch off the
// vector forms, a pixel at a time.  Both give the same image.
YResult YFExtractThin(YInt32 w, YInt32 h, YUInt8** image, YInt32 maxIterations) noexcept;
// The bit-sliced rows hold this many zero words after their last word.
inline constexpr YInt32 kYFExtractThinGuardWords = 4;
// One row of a bit-sliced sub-iteration four words at a time (AVX2, run
// only where the processor has it): false, doing nothing, in builds without
// the AVX2 form.
bool YFExtractThinRowAvx2(bool turned, YInt32 count, YInt32 stride, const YUInt64* above, const YUInt64* centre,
                          YUInt64* row, const YUInt64* inside, YUInt8* out, YUInt64* pRemoved) noexcept;
// Bit-sliced too, and a pixel at a time with the kit's switch off.
YResult YFExtractSmoothCorners(YInt32 w, YInt32 h, YUInt8** image) noexcept;

// ---- Skeleton stages ------------------------------------------------------------------------------
//
// The skeleton is a byte image with 0 for a ridge line and any other value
// for background.  Neighbours are numbered clockwise from the pixel above:
// N, NE, E, SE, S, SW, W, NW; walks move to the first black neighbour in the
// order N, E, S, W, NE, SE, SW, NW.  Directions are 0..255 (256 units per
// turn, from +x toward +y).  Point lists hold rows and columns side by side;
// no walk records more points than its image has pixels, so every list is
// sized min(what the walk may take, w * h).

// Offsets (dx, dy) of the eight neighbours, clockwise from N.
inline constexpr YInt32 kYFExtractNeighbourOffsets[8][2] = {
    {0, -1},   // N
    {1, -1},   // NE
    {1, 0},    // E
    {1, 1},    // SE
    {0, 1},    // S
    {-1, 1},   // SW
    {-1, 0},   // W
    {-1, -1},  // NW
};
// The order in which a walk tries the neighbours, as clockwise indexes.
inline constexpr YInt32 kYFExtractTraceOrder[8] = {0, 2, 4, 6, 1, 3, 5, 7};

// The neighbour code of (x, y), which must not lie on the image border: a
// bit per black (zero) neighbour, clockwise from N (N 1, NE 2, E 4, ... NW
// 128), the code of the thinning table.
inline YInt32 YFExtractNeighbourCode(YUInt8* const* image, YInt32 y, YInt32 x) noexcept {
  const YUInt8* above = image[y - 1] + x;
  const YUInt8* row = image[y] + x;
  const YUInt8* below = image[y + 1] + x;
  // The eight neighbours as the bytes of a word, N lowest; the high bit of
  // each zero byte, exactly; those bits gathered into the top byte.
  const YUInt64 v = static_cast<YUInt64>(above[0]) | static_cast<YUInt64>(above[1]) << 8 |
                    static_cast<YUInt64>(row[1]) << 16 | static_cast<YUInt64>(below[1]) << 24 |
                    static_cast<YUInt64>(below[0]) << 32 | static_cast<YUInt64>(below[-1]) << 40 |
                    static_cast<YUInt64>(row[-1]) << 48 | static_cast<YUInt64>(above[-1]) << 56;
  const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
  const YUInt64 zero = ~(((v & low) + low) | v | low);
  return static_cast<YInt32>(((zero >> 7) * 0x0102040810204080ULL) >> 56);
}
// What the walks read from a neighbour code: the crossing number (the
// background-to-ridge steps clockwise around the pixel) and the clockwise
// index of the neighbour a walk moves to (the first black one in the walk's
// order), -1 when none is black.
struct YFExtractNeighbourCodeTable {
  YUInt8 crossings[256] = {};
  YInt8 step[256] = {};
  constexpr YFExtractNeighbourCodeTable() {
    for (YInt32 code = 0; code < 256; code++) {
      YInt32 steps = 0;
      for (YInt32 k = 0; k < 8; k++) steps += ((code >> k) & 1) == 0 && ((code >> ((k + 1) % 8)) & 1) != 0 ? 1 : 0;
      crossings[code] = static_cast<YUInt8>(steps);
      step[code] = -1;
      for (YInt32 k : kYFExtractTraceOrder) {
        if (((code >> k) & 1) != 0) {
          step[code] = static_cast<YInt8>(k);
          break;
        }
      }
    }
  }
};
inline constexpr YFExtractNeighbourCodeTable kYFExtractNeighbourCodes;

// Calls f(x) for every x in x0 .. x1, in order, where row[x] is black (0)
// when the scan reaches it, as a loop testing each pixel would; f returns
// false to stop.  Eight pixels are passed over at once while none of them is
// black; f may change the row, which is read again after every call.
template <typename F>
bool YFExtractForEachBlackPixel(const YUInt8* row, YInt32 x0, YInt32 x1, F f) noexcept {
  for (YInt32 x = x0; x <= x1;) {
    if (x1 - x >= 7) {
      YUInt64 v;
      std::memcpy(&v, row + x, sizeof v);
      // The high bit of every zero byte, exactly.
      const YUInt64 low = 0x7F7F7F7F7F7F7F7FULL;
      const YUInt64 zero = ~(((v & low) + low) | v | low);
      if (zero == 0) {
        x += 8;
        continue;
      }
      x += std::countr_zero(zero) / 8;
    } else if (row[x] != 0) {
      x++;
      continue;
    }
    if (!f(x)) return false;
    x++;
  }
  return true;
}

// Point lists of walks on the library's allocator: allocated at the size a
// walk may need, or (ridge counting) grown as the walks need, bounded by the
// pixels of the box they walk in.
struct YFExtractWalkLists {
  ycore::MemoryBlock rowList;
  ycore::MemoryBlock columnList;
  YInt32 count = 0;
  YInt32 capacity = 0;
  YInt32* rows() const noexcept { return rowList.as<YInt32>(); }
  YInt32* columns() const noexcept { return columnList.as<YInt32>(); }
  // Room for n points.
  YResult Allocate(YInt32 n) noexcept;
  // Room for one more point: a test where there is room, else Grow.
  YResult Reserve() noexcept { return count < capacity ? Y_OK : Grow(); }
  // Doubles the lists (from 2 x 510 entries when empty).
  YResult Grow() noexcept;
};

// The direction of (dx, dy); with useOldDir the magnitudes are first scaled
// to at most 49 once the larger reaches 50.
YInt32 YFExtractDirection(YInt32 dx, YInt32 dy, YBoolean useOldDir) noexcept;
// The folded difference 0..128 of two directions.
YInt32 YFExtractDirectionDifference(YInt32 a, YInt32 b) noexcept;
// The number of background-to-ridge steps around (x, y); neighbours
// receives the eight neighbour values clockwise from N and N again.  The
// pixel must not lie on the image border.
YInt32 YFExtractCrossingNumber(YUInt8* const* image, YInt32 y, YInt32 x, YUInt8* neighbours) noexcept;
// -1 for a background pixel, else its crossing number.
YInt32 YFExtractPixelCrossingNumber(YUInt8* const* image, YInt32 y, YInt32 x) noexcept;
// Whitens and records (*pRow, *pColumn), then moves to its first black
// neighbour of neighbours (from YFExtractCrossingNumber); false when none is
// black and the position stays.
YBoolean YFExtractTraceStep(YUInt8** image, YInt32* pRow, YInt32* pColumn, const YUInt8* neighbours, YInt32* rows,
                            YInt32* columns, YInt32* pCount) noexcept;
void YFExtractRestorePoints(YUInt8** image, const YInt32* rows, const YInt32* columns, YInt32 count) noexcept;
// The one segment rasteriser: the pixels from the first point to the second,
// one per step along the axis of the larger displacement (rows when both are
// equal), the other coordinate following an accumulator in hundredths.  f(k,
// steps, row, col) is called for k = 0 .. steps (the last call at the step
// count, where the second point should be) and returns false to stop.
template <typename F>
void YFExtractForEachSegmentPixel(YInt32 row0, YInt32 col0, YInt32 row1, YInt32 col1, F f) noexcept {
  YInt32 dRow = row1 - row0, dCol = col1 - col0;
  YInt32 aRow = dRow < 0 ? -dRow : dRow, aCol = dCol < 0 ? -dCol : dCol;
  bool alongCols = aCol > aRow;
  YInt32 steps = alongCols ? aCol : aRow;
  YInt32 majorStep = alongCols ? (dCol < 0 ? -1 : 1) : (dRow < 0 ? -1 : 1);
  YInt32 slope = steps == 0 ? 0 : 100 * (alongCols ? dRow : dCol) / steps;
  YInt32 row = row0, col = col0, accumulator = 0;
  for (YInt32 k = 0; k <= steps; k++) {
    if (!f(k, steps, row, col)) return;
    YInt32& major = alongCols ? col : row;
    YInt32& minor = alongCols ? row : col;
    major += majorStep;
    accumulator += slope;
    if (accumulator >= 50) {
      accumulator -= 100;
      minor++;
    } else if (accumulator <= -50) {
      accumulator += 100;
      minor--;
    }
  }
}
// RasterLine appends the first point and excludes the second (it appends
// max(|dRow|, |dColumn|) points).
void YFExtractRasterLine(YInt32 row0, YInt32 col0, YInt32 row1, YInt32 col1, YInt32* rows, YInt32* columns,
                         YInt32* pCount) noexcept;
// 1 when the segment passes a black pixel between its ends, or when both
// ends coincide; else 0.
YInt32 YFExtractSegmentHitsRidge(YInt32 col0, YInt32 row0, YInt32 col1, YInt32 row1, YUInt8* const* image) noexcept;
// Makes the segment black, both ends included.
void YFExtractDrawSegment(YInt32 col0, YInt32 row0, YInt32 col1, YInt32 row1, YUInt8** image) noexcept;
// The number of list entries for a walk that may take partSize points.
YInt32 YFExtractWalkListSize(YInt64 partSize, YInt32 w, YInt32 h) noexcept;
// Walks a line from its end point, leaving the walked pixels white and
// recorded (at most stepLimit of them); returns the direction from the end
// into its ridge, or -1 when the walk was too short.
YInt32 YFExtractTraceLine(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                          YInt32 minLength, YInt32 stepLimit, YBoolean useDistance, YBoolean useOldDir, YInt32* rows,
                          YInt32* columns, YInt32* pCount) noexcept;
// The same with lists of its own; the image is restored and *pDirection
// receives the direction or -1.
YResult YFExtractTraceDirection(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                                YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                                YInt32* pDirection) noexcept;
YResult YFExtractTraceDirectionStep(YInt32 w, YInt32 h, YUInt8** image, YInt32 row, YInt32 col, YInt32 length,
                                    YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                                    YInt32* pDirection) noexcept;
// Joins ridge endings that face each other across a gap.
YResult YFExtractBridgeGaps(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation, YInt32 traceLength,
                            YInt32 minLength, YBoolean useDistance, YBoolean useOldDir, YInt32 window,
                            YInt32 dirDiff) noexcept;

// Minutiae into a set.
YResult YFExtractTraceBranches(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 row, YInt32 col, YInt32 length,
                               YInt32 minLength, YBoolean useDistance, YBoolean useOldDir,
                               YInt32* arDirections) noexcept;
// The circular mean of two directions.
YInt32 YFExtractMeanDirection(YInt32 a, YInt32 b) noexcept;
// A bifurcation's direction from its three branch directions, or -1.
YInt32 YFExtractBranchesDirection(const YInt32* arDirections, YBoolean branchHeuristics) noexcept;
YResult YFExtractBifurcationDirection(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 row, YInt32 col, YInt32 length,
                                      YInt32 branchMinLength, YBoolean useDistance, YBoolean useOldDir,
                                      YBoolean branchHeuristics, YInt32* pDirection) noexcept;
YInt32 YFExtractMinutiaQuality(YInt32 w, YInt32 h, YUInt8* const* image, YInt32 x, YInt32 y, YInt32 r) noexcept;
YInt32 YFExtractMinutiaCurvature(YInt32 w, YInt32 h, YUInt8* const* orientation, YInt32 x, YInt32 y,
                                 YInt32 r) noexcept;
YResult YFExtractStoreMinutiae(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation,
                               YUInt8* const* quality, YUInt8* const* g, HYFSubRecord hSubRecord,
                               YBoolean attributesOnly, YInt32 lineTraceLength, YInt32 endMinLength,
                               YInt32 branchMinLength, YBoolean useDistance, YBoolean useOldDir,
                               YBoolean branchHeuristics, YInt32 qualityWindow, YInt32 curvatureWindow) noexcept;

// Eye elimination.  A branch record holds at most 30 walked points.
inline constexpr YInt32 kYFExtractBranchPointCount = 30;
struct YFExtractBranch {
  YInt32 x[kYFExtractBranchPointCount];
  YInt32 y[kYFExtractBranchPointCount];
  YInt32 count;
  // 1 length limit, 0 ridge end, 2 another junction or a loop, -1 a complex
  // junction or the margin.
  YInt32 status;
  YInt32 direction;
};
struct YFExtractJunction {
  YInt32 x;
  YInt32 y;
  YFExtractBranch branches[3];
  YInt32 differences[3];  // branches 0-1, 1-2, 0-2; -1 with fewer than three
  YInt32 branchCount;
};
void YFExtractAnalyseJunction(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 x, YInt32 y, YFExtractJunction* pRecord,
                              YBoolean restore, YInt32 T, YBoolean useOldDir) noexcept;
YInt32 YFExtractJunctionShape(const YFExtractJunction* pRecord, YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4,
                              YInt32 dir5) noexcept;
void YFExtractRepairJunction(YInt32 w, YInt32 h, YUInt8** skeleton, YInt32 x, YInt32 y, YInt32 T, YBoolean useOldDir,
                             YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4, YInt32 dir5, YInt32 length1,
                             YInt32 length2, YInt32 length3, YInt32 lengthT, YInt32 dirDiff) noexcept;
void YFExtractEliminateEyes(YInt32 w, YInt32 h, YUInt8** skeleton, YUInt8* const* orientation, YInt32 T,
                            YBoolean useOldDir, YInt32 dir1, YInt32 dir2, YInt32 dir3, YInt32 dir4, YInt32 dir5,
                            YInt32 length1, YInt32 length2, YInt32 length3, YInt32 lengthT, YInt32 dirDiff) noexcept;

// The minutia filter.
YResult YFExtractFilterMinutiae(YInt32 w, YInt32 h, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                YInt32 distance, YInt32 count, YInt32 endsDistance, YInt32 bifurcationsDistance,
                                YInt32 dirDiff, YInt32 edgeDistance, YInt32 maxX, YInt32 maxY, YInt32 maxCount,
                                YBoolean qualitySorting) noexcept;
YResult YFExtractFilterMinutiaeLight(YInt32 w, YInt32 h, YUInt8* const* orientation, HYFSubRecord hSubRecord,
                                     YInt32 distance, YInt32 count, YInt32 twoDistance, YInt32 edgeDistance,
                                     YInt32 maxX, YInt32 maxY, YInt32 maxCount, YBoolean qualitySorting) noexcept;

// Ridge counts.  The mask holds 0 ridge, 255 valley, 100 blocked.
inline constexpr YUInt8 kYFExtractMaskBlocked = 100;
inline constexpr YInt32 kYFExtractRidgeWalkSteps = 510;
// The inclusive box of one pair's walks.
struct YFExtractBox {
  YInt32 x0, y0, x1, y1;
};
void YFExtractBuildRidgeCountMask(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                  YUInt8** mask, YInt32 window) noexcept;
YResult YFExtractEraseRidge(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x, YInt32 y,
                            YInt32 walks, YFExtractWalkLists* pLists, YInt32 maxSteps) noexcept;
YResult YFExtractEraseMinutiaRidges(YUInt8** mask, YInt32 maxX, YInt32 maxY, const YFExtractBox& box, YInt32 x,
                                    YInt32 y, YFMinutiaType type, YFExtractWalkLists* pLists) noexcept;
// *pCount receives the ridge count of one pair (crossings + 1), or -1 when
// blocked or when a minutia lies outside the image.
YResult YFExtractCountRidgesBetween(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8** mask, YInt32 x1, YInt32 y1,
                                    YFMinutiaType type1, YInt32 x2, YInt32 y2, YFMinutiaType type2, YBoolean pwa,
                                    YInt32 window, YInt32 edge, YFExtractWalkLists* pLists, YInt32* pCount) noexcept;
YResult YFExtractComputeRidgeCounts(YInt32 w, YInt32 h, YUInt8* const* skeleton, YUInt8* const* orientation,
                                    YUInt8** mask, HYFRecord hRecord, HYFSubRecord hSubRecord,
                                    YBoolean keepNeighbors, YBoolean pwa, YInt32 window, YInt32 edge) noexcept;

// ---- Pipelines and the driver ------------------------------------------------------------
//
// The full pipeline at the processing resolution and the light pass at half
// of it.  I is the resampled crop window, changed in place: on return it
// holds the binary image (its skeleton when skeletonReturned), bad areas
// white.  maxX and maxY are the largest window coordinates a feature may
// have.  The full pipeline writes the image classifier's choices into
// *pParams, which is the extractor's own block.

YResult YFExtractFull(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                      YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                      YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, YFExtractParams* pParams, YInt32 maxX,
                      YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept;
YResult YFExtractLight(YInt32 W, YInt32 H, YUInt8** I, YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update,
                       YBoolean extractSingularPoints, YInt32 maxMinutiaCount, YInt32 maxCoreCount,
                       YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount, const YFExtractLightParams* pParams,
                       YInt32 maxX, YInt32 maxY, YFMinutiaType extractMinutiaType) noexcept;
// The light pass's two halves: the orientation field, bad-area mask and
// singular points into O and S (S ends as the coherence image), then the
// binarization and the minutiae (quality NULL: no quality source).
YResult YFExtractLightOrientations(YInt32 W, YInt32 H, YUInt8** I, YUInt8** O, YUInt8** S, HYFRecord hRecord,
                                   YBoolean update, YBoolean extractSingularPoints, YInt32 maxCoreCount,
                                   YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount,
                                   const YFExtractLightParams* pParams, YInt32 maxX, YInt32 maxY) noexcept;
YResult YFExtractLightMinutiae(YInt32 W, YInt32 H, YUInt8** I, YUInt8** O, YUInt8* const* quality,
                               YBoolean skeletonReturned, HYFRecord hRecord, YBoolean update, YInt32 maxMinutiaCount,
                               const YFExtractLightParams* pParams, YInt32 maxX, YInt32 maxY,
                               YFMinutiaType extractMinutiaType) noexcept;
// The record's cores, deltas and double cores cut to their maximal counts,
// or all cleared when extractSingularPoints is 0.
YResult YFExtractKeepSingularPoints(HYFRecord hRecord, YBoolean extractSingularPoints, YInt32 maxCoreCount,
                                    YInt32 maxDeltaCount, YInt32 maxDoubleCoreCount) noexcept;

// The minutia stage on one set: image (a binary image, replaced by its
// skeleton) thinned and repaired, its minutiae stored (with update: the kept
// minutiae get their attributes again), filtered and cut to maxMinutiaCount
// when filter, their neighbours and ridge counts chosen unless the record's
// ridge-counts type is None, and End and Bifurcation swapped when
// invertTypes (a set made from the inverted image).  quality and g may be
// NULL; spare is overwritten.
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

// The rows of a work image and their height, with the one block that holds
// them and their pointers where they are one, and their release.
struct YFExtractWorkRows {
  YUInt8** rows = nullptr;
  YInt32 height = 0;
  void* block = nullptr;
  bool operator==(const YFExtractWorkRows&) const = default;
};
void YFExtractFreeWorkRows(YFExtractWorkRows rows) noexcept;

// A work image of the pipelines, freed when it goes out of scope (or
// earlier, by Free, which frees it once).  Its rows (not cleared) and their
// pointers are one allocation, the rows a multiple of 16 bytes apart; an
// empty or negative size is allocated (or refused) as YFExtractAllocRows
// does it.
class YFExtractWorkImage {
 public:
  YFExtractWorkImage() = default;
  // Rows handed on to an image of another role; the source is left empty.
  YFExtractWorkImage& operator=(YFExtractWorkImage&& other) noexcept {
    if (this != &other) *rows_.out() = other.rows_.release();
    return *this;
  }
  YResult Allocate(YInt32 width, YInt32 height) noexcept;
  void Free() noexcept { rows_.reset(); }
  YUInt8** get() const noexcept { return rows_.get().rows; }

 private:
  ycore::Holder<YFExtractWorkRows, YFExtractFreeWorkRows> rows_;
};

// The driver's common routine: a new record (update 0, *phRecord NULL on
// entry) or the stages re-run on *phRecord (update non-zero, no status).
YResult YFExtractFromImage(HYFExtractor hExtractor, HYObject hImage, HYFRecord* phRecord, YFPosition position,
                           YFImpressionType impressionType, YBoolean update,
                           YfeExtractionStatus* pExtractionStatus) noexcept;
// The extra sub-records a record of a template size keeps: Small none,
// SmallMedium Inverted, LargeMedium the three full-pass twins, else all five.
YFSubRecordTypes YFExtractSubRecordMask(YfeTemplateSize templateSize) noexcept;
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
// (UseQuality) and then the sub-record mask from TemplateSize.
YResult YFExtractSelfMatchQuality(HYFExtractor hExtractor, HYFRecord hRecord) noexcept;
// The two ratings, in 64 bits and stored as bytes (below 0 as 0, above 254 as
// 255).  A sub-record's: n matched sets, sumV their consistency counts, vSelf
// its own against itself.  The record's: the self and the cross scores'
// sums and counts; poreFiltering scales the result by 0.777.
YUInt8 YFExtractSubRecordQuality(YInt64 n, YInt64 sumV, YInt64 vSelf) noexcept;
YUInt8 YFExtractRecordQuality(YInt64 sumSelf, YInt64 cntSelf, YInt64 sumOther, YInt64 cntOther,
                              YBoolean poreFiltering) noexcept;

// ---- Generalisation ------------------------------------------------------------------------
//
// Records 1..10 of one finger merged into one.  Detail matrices are n x n
// arrays of handles, row-major, entry [j * n + k] the details of record j
// (first) against record k (second); the diagonal is unused.  An index list
// holds one element of m YInt32 per merged minutia: for each merged record
// the index of the minutia it was made from there, or -1.

#include "biometrics/matcher.h"

inline constexpr YInt32 kYFGeneralizeMaxRecordCount = 10;

// Picks the base among n stored templates by their summed scores (F holds
// the finger or palm detail objects) and builds the record of the m best:
// a copy of the base for m = 1, else the merge.  *phRecord NULL and index -1
// when two of the m best score below threshold.
YResult YFGeneralizeRecords(YBoolean isPalm, YInt32 n, const void* const* arpTemplates, const YSizeType* arTemplateSizes,
                            const HYMatchingDetails* arhF, YInt32 m, YInt32 threshold, HYFRecord* phRecord,
                            YInt32* pBaseTemplateIndex) noexcept;
// Merges the six sub-records of the m records (M is the m x m matrix of
// their detail objects) into hResult, whose header the caller has set from
// hBase, then gives it the base's ridge-counts type and votes the counts.
YResult YFGeneralizeMerge(YInt32 m, const HYMatchingDetails* arhM, const HYFRecord* arhRecords, YInt32 baseIndex,
                          HYFRecord hResult, HYFRecord hBase) noexcept;
// One merged sub-record: arhSubRecords are the m source sub-records, arhT
// the m x m sub-matching details of their pairs.  Appends the merged
// minutiae (with empty neighbour entries) to hResultSubRecord and one index
// element per merged minutia to pIndexList (element size m * 4).
YResult YFGeneralizeSubRecord(YInt32 m, const HYFSubRecord* arhSubRecords, YInt32 baseIndex,
                              const HYMatchingDetails* arhT, HYFRecord hResult, HYFSubRecord hResultSubRecord,
                              YList* pIndexList) noexcept;
// The ridge count of each neighbour slot of the merged sub-record by a vote
// of the source records in which both minutiae were found.
YResult YFGeneralizeRidgeCounts(YInt32 m, const HYFSubRecord* arhSubRecords, HYFSubRecord hResultSubRecord,
                                const YList* pIndexList) noexcept;
