// What every file of the feature extractor shares: the extractor's
// instance record with its two pipeline parameter blocks (one parameter
// list each, expanded into the fields and the member rows) and the
// row-pointer work images, the image view the stages take, and the work
// blocks and lists.  The stages are declared by group in headers beside it,
// each over this one alone and included where its group is used:
// preparation_private.h (crop, resampling, coordinates, classifier,
// margins), window_sums_private.h (means and window sums),
// orientation_private.h (orientation, coherence, singular points),
// image_stages_private.h (bad areas to thinning), skeleton_private.h (the
// minutia stages), pipelines_private.h (the pipelines, the driver and the
// self-match rating) and generalize_private.h.  Private to the library;
// none of these names is exported.
#pragma once

#include "biometrics/extractor.h"
#include "biometrics/records/records_internal.h"
#include "core/kit/simd.h"
#include "core/module_kit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// ---- Kernel forms ----------------------------------------------------------------------
//
// The forms a stage's row kernels take, ranked: scalar (the definition the
// others are held equal to), SSE2, AVX2.  Each stage declares its kernels as
// a table, one row per form it has (YFExtractKernelRow, in rising form, the
// scalar row first), and takes its row once a call or once a stage object
// from the chooser below; its body calls its kernels only through that row.
// The chooser picks the highest form the build holds, the processor runs
// and the kit's switches leave on, and of the table the row of that form,
// or of the next lower form the table has.  A row whose instruction set this
// build lacks is not in the table at all (YFE_KERNEL_ROW_SSE2 and _AVX2
// leave it out), so that such a build names none of its kernels.  The AVX2
// form leaves the rest of a row to the SSE2 kernels, so it counts as built
// only where they are too.  Adding a form is one entry here and the rows it
// brings.
enum class YFExtractKernelForm : YUInt8 { kScalar, kSse2, kAvx2 };
inline constexpr bool kYFExtractSse2Built = Y_SIMD_SSE2 != 0;
inline constexpr bool kYFExtractAvx2Built = Y_SIMD_AVX2_BUILT != 0 && kYFExtractSse2Built;

// One row of a stage's kernel table: the form and the kernels it brings.
template <typename Kernels>
struct YFExtractKernelRow {
  YFExtractKernelForm form;
  Kernels kernels;
};

#if Y_SIMD_SSE2
#define YFE_KERNEL_ROW_SSE2(...) {YFExtractKernelForm::kSse2, __VA_ARGS__},
#else
#define YFE_KERNEL_ROW_SSE2(...)
#endif
#if Y_SIMD_SSE2 && Y_SIMD_AVX2_BUILT
#define YFE_KERNEL_ROW_AVX2(...) {YFExtractKernelForm::kAvx2, __VA_ARGS__},
#else
#define YFE_KERNEL_ROW_AVX2(...)
#endif

// The chooser: the highest form allowed now, and of a table the row of that
// form (or of the next lower one it has).
inline YFExtractKernelForm YFExtractChooseKernelForm() noexcept {
  if (kYFExtractAvx2Built && ycore::UseAvx2()) return YFExtractKernelForm::kAvx2;
  if (kYFExtractSse2Built && ycore::UseSse2()) return YFExtractKernelForm::kSse2;
  return YFExtractKernelForm::kScalar;
}

// The table's row for form: its own, else the next lower form's (the
// scalar row at least).  Tests reach every row through it.
template <typename Kernels, std::size_t N>
constexpr const Kernels& YFExtractKernelsOfForm(const YFExtractKernelRow<Kernels> (&table)[N],
                                                YFExtractKernelForm form) noexcept {
  static_assert(N >= 1, "a table holds its scalar row");
  std::size_t chosen = 0;
  for (std::size_t i = 1; i < N; i++) {
    if (table[i].form <= form) chosen = i;
  }
  return table[chosen].kernels;
}

template <typename Kernels, std::size_t N>
const Kernels& YFExtractChooseKernelForm(const YFExtractKernelRow<Kernels> (&table)[N]) noexcept {
  return YFExtractKernelsOfForm(table, YFExtractChooseKernelForm());
}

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

inline YFExtractor_* YFExtractorOfUnchecked(HYObject hObject) noexcept { return reinterpret_cast<YFExtractor_*>(hObject); }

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

// The record's shape (derived_records.cpp, which the driver and the
// self-match rating both use): the extra sub-records a record of a template
// size keeps: Small none, SmallMedium Inverted, LargeMedium the three
// full-pass twins, else all five.
YFSubRecordTypes YFExtractSubRecordMask(YfeTemplateSize templateSize) noexcept;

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
// Whether the height rows of width bytes (both positive) follow each other
// without a gap, row y at width y bytes after row 0: one block of
// width x height bytes.
bool YFExtractRowsAreOneBlock(const YUInt8* const* rows, YInt32 width, YInt32 height) noexcept;
// Whether two blocks of size bytes at a and b are one or do not overlap.
inline bool YFExtractBlocksSameOrApart(const void* a, const void* b, YUInt64 size) noexcept {
  const auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  return x == y || (x < y ? y - x >= size : x - y >= size);
}
// The copy of a block of size bytes onto one that is the same or apart from
// it, in pieces of a few rows' size, which the C library copies with vector
// moves as it does a row (a whole image it may copy a byte a step).
void YFExtractCopyBlock(void* dst, const void* src, YUInt64 size) noexcept;

// The view a stage takes of a work image: its size and its rows.  A view of
// const elements (YFExtractPlane<const YUInt8>) is of an image the stage only
// reads: its row array cannot be changed through it, and its rows, read
// through Row, are read-only; a view of an image the stage changes converts
// to it.  The images a stage reads beside it (orientation, quality, G, ...)
// have its size and are passed as rows.
template <typename Element>
struct YFExtractPlane {
  using Value = std::remove_const_t<Element>;
  // The row array as the row functions take it.
  using Rows = std::conditional_t<std::is_const_v<Element>, Value* const*, Value**>;

  YInt32 w = 0;
  YInt32 h = 0;
  Rows rows = nullptr;

  Element* Row(YInt32 y) const noexcept { return rows[y]; }
  operator YFExtractPlane<const Value>() const noexcept
    requires(!std::is_const_v<Element>)
  {
    return {w, h, rows};
  }
};

// A box of pixels: its first and last columns and rows, inclusive (a
// scan's area, the box of one pair's walks, a crop window); empty when x0 >
// x1 or y0 > y1.  A window given by its origin and size is made with OfSize
// and read back with Width and Height.
struct YFExtractBox {
  YInt32 x0, y0, x1, y1;

  static constexpr YFExtractBox OfSize(YInt32 x, YInt32 y, YInt32 w, YInt32 h) noexcept {
    return {x, y, x + w - 1, y + h - 1};
  }
  constexpr YInt32 Width() const noexcept { return x1 - x0 + 1; }
  constexpr YInt32 Height() const noexcept { return y1 - y0 + 1; }
};

// The copy and the inversion above over views of one size.
inline YResult YFExtractCopyRows(const YFExtractPlane<YUInt8>& dst, const YFExtractPlane<const YUInt8>& src) noexcept {
  return YFExtractCopyRows(dst.rows, src.rows, src.w, src.h);
}
inline YResult YFExtractInvertRows(const YFExtractPlane<const YUInt8>& src,
                                   const YFExtractPlane<YUInt8>& dst) noexcept {
  return YFExtractInvertRows(src.rows, dst.rows, src.w, src.h);
}

// The window a pass runs on: its size and the largest window coordinates a
// feature may have.  Plane is the view of an image of the window's size
// that the pass is handed as rows (its input, or the images of a pass's
// halves).
struct YFExtractProcessingWindow {
  YInt32 W = 0, H = 0, maxX = 0, maxY = 0;
  YFExtractPlane<YUInt8> Plane(YUInt8** rows) const noexcept { return {W, H, rows}; }
  YFExtractPlane<const YUInt8> ReadPlane(YUInt8* const* rows) const noexcept { return {W, H, rows}; }
};

class YFExtractWorkImageSet;

// A work image of the stages, of bytes or of 32-bit values, and the views
// the stages take of it; freed when it goes out of scope (or earlier, by
// Free, which frees it once).  Its rows (not cleared, or zero-filled with
// AllocateZeroed) and their pointers are one allocation, the rows a multiple
// of 16 bytes apart; an empty or negative size is allocated (or refused) as
// YFExtractAllocRows (YFExtractAllocZeroRows, YFExtractAllocIntRows) does it.
template <typename Element>
class YFExtractWorkImageOf {
  static_assert(std::is_same_v<Element, YUInt8> || std::is_same_v<Element, YInt32>, "a byte or 32-bit image");

 public:
  YFExtractWorkImageOf() = default;
  YFExtractWorkImageOf(const YFExtractWorkImageOf&) = delete;
  YFExtractWorkImageOf& operator=(const YFExtractWorkImageOf&) = delete;
  ~YFExtractWorkImageOf() { Free(); }
  // Rows handed on to an image of another role; the source is left empty.
  YFExtractWorkImageOf& operator=(YFExtractWorkImageOf&& other) noexcept {
    if (this != &other) {
      Free();
      rows_ = other.rows_, width_ = other.width_, height_ = other.height_, block_ = other.block_;
      blockSize_ = other.blockSize_;
      other.rows_ = nullptr, other.width_ = 0, other.height_ = 0, other.block_ = nullptr, other.blockSize_ = 0;
    }
    return *this;
  }
  YResult Allocate(YInt32 width, YInt32 height) noexcept { return Allocate(width, height, false); }
  YResult AllocateZeroed(YInt32 width, YInt32 height) noexcept
    requires std::is_same_v<Element, YUInt8>
  {
    return Allocate(width, height, true);
  }
  // The image laid out anew at width x height (rows not cleared) in its own
  // allocation when that holds it, else allocated as by Allocate.
  YResult Reshape(YInt32 width, YInt32 height) noexcept;
  void Free() noexcept;
  Element** get() const noexcept { return rows_; }
  // The image as a stage changes it, and as a stage only reads it.
  YFExtractPlane<Element> Plane() const noexcept { return {width_, height_, rows_}; }
  YFExtractPlane<const Element> ReadPlane() const noexcept { return {width_, height_, rows_}; }

 private:
  YResult Allocate(YInt32 width, YInt32 height, bool zeroed) noexcept;
  // Lays the rows out at width x height (both positive) in the block of
  // size bytes at pBlock, which holds them.
  void LayOut(YInt32 width, YInt32 height, void* pBlock, YUInt64 size) noexcept;
  friend class YFExtractWorkImageSet;

  Element** rows_ = nullptr;
  YInt32 width_ = 0, height_ = 0;
  void* block_ = nullptr;  // the one allocation; NULL for an empty size's rows, allocated one by one
  YUInt64 blockSize_ = 0;  // its size in bytes
};
using YFExtractWorkImage = YFExtractWorkImageOf<YUInt8>;

// The byte work images one extraction's passes hand on to each other: a
// pass takes its images from the set and gives them back when it ends, and
// the light pass, which runs after the full pass on a quarter of its
// pixels, lays its own out in the full pass's allocations instead of new
// ones, whose pages would be fresh again.  What the set keeps is freed with
// it (or by Clear).
class YFExtractWorkImageSet {
 public:
  // An image of width x height into *pImage (emptied first): a kept one
  // whose allocation holds it (the largest such), else a new one.
  YResult Take(YInt32 width, YInt32 height, YFExtractWorkImage* pImage) noexcept;
  // Keeps the image (empty ones are not kept; with no room left it is freed);
  // the image is left empty.
  void Give(YFExtractWorkImage* pImage) noexcept;
  void Clear() noexcept;

 private:
  static constexpr YInt32 kCapacity = 12;
  YFExtractWorkImage kept_[kCapacity];
  YInt32 count_ = 0;
};

// ---- Work blocks and lists --------------------------------------------------------------
//
// What the stages hold beside their work images, each for a role of its
// own: an owned list (point lists and record lists kept across a stage), a
// block (per-row or per-block values, flags and tables), a ring (the last few
// rows of copies or sums a row filter reads back), and replaced rows (an
// image a stage replaces row by row while it still reads the rows as they
// were).

// A list of elementSize-byte elements, on the heap like a point list, and
// its release (which takes NULL).
YResult YFExtractCreateList(YSizeType elementSize, YList** ppList) noexcept;
void YFExtractFreeList(YList* pList) noexcept;
// A list disposed and freed when the holder goes: created into out().
using YFExtractOwnedList = ycore::Holder<YList*, YFExtractFreeList>;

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
    *block_.out() = p;
    return Y_OK;
  }
  ycore::Block block_;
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

