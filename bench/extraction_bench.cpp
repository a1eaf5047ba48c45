// Speed and memory of one extraction with a default finger extractor, on the
// sensor frame (256 x 180 at 385 ppi, processed at 500 ppi; a default
// extractor runs the light pass and self-matching) and on a 288 x 384
// synthetic image at 500 ppi:
// YfeExtract whole, then its stages one by one on the same data, each fed
// with what the stages before it made (crop and resampling, the pre-stages,
// orientation and singular points, the bad-area mask, ridge smoothing,
// binarization with the adaptive filter, the four minutia stages, the light
// pass, self-matching, the conversions), and the plain 3x3 mean over the
// processing window as the reference loop beside them.
//
// Memory: the peak of the live heap during one YfeExtract above what was
// live before it, in bytes as malloc_usable_size counts them, with the
// number of heap calls.  The core has no allocator hooks of its own (only a
// failure countdown for tests), so the C heap functions are wrapped at link
// time (POSIX; elsewhere the counters stay 0).  Every allocation of the
// library goes through them: its heap functions call malloc, calloc and
// realloc, and it uses no operator new.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "biometrics/extraction/window_sums_private.h"
#include "bench/bench_data.h"
#include "bench/heap_peak.h"
#include "media/image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

namespace {

// ---- The two images -----------------------------------------------------------------------------

struct Source {
  const char* label;
  const char* path;  // below the shared data folder
  float ppi;
};
const Source kSources[] = {
    {"sensor_256x180_385ppi", "/sensor-captures/capture-05-256x180.bmp", 385},
    {"synthetic_288x384_500ppi", "/fingerprints/synthetic-10x8/101_1.bmp", 500},
};

bool Start() {
  static const bool started = Y_SUCCEEDED(YCoreStart());
  return started;
}

// An image of the shared data as an 8-bit gray YImage at its resolution,
// with a copy of its pixels to restore it (a default extraction writes the
// binarized image back into it).
struct Image {
  HYObject hImage = nullptr;
  YInt32 W = 0, H = 0, stride = 0;
  YUInt8* pixels = nullptr;
  std::vector<YUInt8> original;
  void Restore() { std::copy(original.begin(), original.end(), pixels); }
};

Image* LoadImage(int index) {
  static Image images[std::size(kSources)];
  static bool tried[std::size(kSources)] = {};
  Image& image = images[index];
  if (tried[index]) return image.hImage != nullptr ? &image : nullptr;
  tried[index] = true;
  if (!Start()) return nullptr;
  const std::string path = std::string(Y_BENCH_DATA_DIR) + kSources[index].path;
  HYObject hLoaded = nullptr, hGray = nullptr;
  if (Y_FAILED(YImageCreateFromFileA(path.c_str(), nullptr, 0, nullptr, &hLoaded))) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return nullptr;
  }
  YResult result = YImageToGrayscale(hLoaded, &hGray);
  YObjectUnref(hLoaded);
  YUInt32 w = 0, h = 0;
  YSizeType stride = 0;
  void* pixels = nullptr;
  if (Y_SUCCEEDED(result)) result = YImageSetHorzResolution(hGray, kSources[index].ppi);
  if (Y_SUCCEEDED(result)) result = YImageSetVertResolution(hGray, kSources[index].ppi);
  if (Y_SUCCEEDED(result)) result = YImageGetWidth(hGray, &w);
  if (Y_SUCCEEDED(result)) result = YImageGetHeight(hGray, &h);
  if (Y_SUCCEEDED(result)) result = YImageGetStride(hGray, &stride);
  if (Y_SUCCEEDED(result)) result = YImageGetPixelsPtr(hGray, &pixels);
  if (Y_FAILED(result)) {
    if (hGray != nullptr) YObjectUnref(hGray);
    std::fprintf(stderr, "cannot convert %s\n", path.c_str());
    return nullptr;
  }
  image.hImage = hGray;
  image.W = static_cast<YInt32>(w);
  image.H = static_cast<YInt32>(h);
  image.stride = static_cast<YInt32>(stride);
  image.pixels = static_cast<YUInt8*>(pixels);
  image.original.assign(image.pixels, image.pixels + stride * h);
  return &image;
}

// A default finger extractor's parameters, read once.
const YFExtractor_& Defaults() {
  static YFExtractor_ defaults = [] {
    YFExtractor_ copy{};
    HYFExtractor hExtractor = nullptr;
    if (Start() && Y_SUCCEEDED(YfeCreate(&hExtractor))) {
      copy = *YFExtractorOfUnchecked(hExtractor);
      YObjectUnref(hExtractor);
    }
    return copy;
  }();
  return defaults;
}

// ---- The stages ---------------------------------------------------------------------------------
//
// The work of one extraction, stage by stage as the driver and the full
// pipeline run it: the same images and calls, with the default parameters.
// Prepare() runs every stage once and keeps what each one leaves, so that a
// benchmark of one stage starts from its own input, copied in untimed.

// The work images of the full pipeline (all of the processing window's
// size) and the light window's input.
enum { kI, kN, kO, kO0, kK, kB1, kB1i, kB2, kB2i, kX, kGs, kImageCount };

struct Rows {
  YUInt8** rows = nullptr;
  YInt32 w = 0, h = 0;
  void Allocate(YInt32 width, YInt32 height) {
    w = width;
    h = height;
    YFExtractAllocRows(w, h, &rows);
  }
  ~Rows() { YFExtractFreeRows(rows, h); }
  std::vector<YUInt8> Save() const {
    std::vector<YUInt8> pixels;
    for (YInt32 y = 0; y < h; y++) pixels.insert(pixels.end(), rows[y], rows[y] + w);
    return pixels;
  }
  void Load(const std::vector<YUInt8>& pixels) {
    for (YInt32 y = 0; y < h; y++) std::copy(pixels.begin() + y * w, pixels.begin() + (y + 1) * w, rows[y]);
  }
};

// One stage's starting point: the images, the record and the parameter
// block (which the image classifier changes).
struct Snapshot {
  std::vector<YUInt8> images[kImageCount];
  std::vector<YUInt8> light;
  HYFRecord hRecord = nullptr;
  YFExtractParams params{};
};

enum Stage {
  kCrop,
  kPre,
  kOrientation,
  kBadArea,
  kRidgeSmoothing,
  kBinarization,
  kMinutiaeMain,
  kMinutiaeInverted,
  kMinutiaeNotFiltered,
  kMinutiaeNotFilteredInverted,
  kLight,
  kConversions,
  kSelfMatch,
  kRidgeCountsType,
  kStageCount
};

struct Extraction {
  const Image* image = nullptr;
  YFExtractor_ top{};      // the top-level parameters
  YFExtractParams p{};     // the full block, as the stages see it
  YInt32 rx = 0, ry = 0, P = 0, Q = 0;
  YInt32 x = 0, y = 0, w = 0, h = 0;      // crop window
  YInt32 px = 0, py = 0, pw = 0, ph = 0;  // processing window
  YInt32 lx = 0, ly = 0, lw = 0, lh = 0;  // light window
  YInt32 maxX = 0, maxY = 0, lightMaxX = 0, lightMaxY = 0;
  HYFExtractor hExtractor = nullptr;  // a default one, for self-matching
  Rows images[kImageCount];
  Rows light;
  HYFRecord hRecord = nullptr;
  std::vector<YUInt8> returned;  // the caller's image the returned image goes into
  Snapshot before[kStageCount + 1];

  ~Extraction() {
    if (hRecord != nullptr) YObjectUnref(hRecord);
    if (hExtractor != nullptr) YObjectUnref(hExtractor);
    for (Snapshot& snapshot : before) {
      if (snapshot.hRecord != nullptr) YObjectUnref(snapshot.hRecord);
    }
  }
  YUInt8** operator[](int k) { return images[k].rows; }

  // The crop window, helped to the resampling factor, and the two windows.
  void Geometry() {
    x = 0, y = 0, w = image->W, h = image->H;
    if (top.Crop) {
      YFExtractFindCropWindow(image->W, image->H, image->stride, image->pixels, top.CropMaxVariance, &x, &y, &w, &h);
      YInt32 dx = 0, dy = 0, fw = top.MaxCroppedWidth, fh = top.MaxCroppedHeight;
      YFExtractFitCropWindow(w, h, image->stride, image->pixels + static_cast<size_t>(y) * image->stride + x, &dx, &dy,
                             &fw, &fh);
      x += dx, y += dy, w = fw, h = fh;
    }
    if (top.HelpStretch) {
      auto help = [](YInt32 r, YInt32 Pr, YInt32 limit, YInt32& o, YInt32& s) {
        if (r == 2 * Pr && s % 4 != 0) {
          o = 4 * (o / 4), s = 4 * ((s + 3) / 4);
          if (o + s > limit) s -= 4;
        } else if (r == Pr && s % 2 != 0) {
          o = 2 * (o / 2), s = 2 * ((s + 1) / 2);
          if (o + s > limit) s -= 2;
        }
      };
      help(rx, P, image->W, x, w);
      help(ry, Q, image->H, y, h);
    }
    YFExtractScaleRect(x, y, w, h, rx, ry, P, Q, &px, &py, &pw, &ph);
    YFExtractScaleRect(x, y, w, h, rx, ry, P / 2, Q / 2, &lx, &ly, &lw, &lh);
  }

  void Crop() {
    Geometry();
    YFExtractResample(x, y, w, h, image->stride, image->pixels, pw, ph, images[kI].rows);
    YFExtractResample(x, y, w, h, image->stride, image->pixels, lw, lh, light.rows);
  }

  void Pre() {
    YUInt8 **I = (*this)[kI], **N = (*this)[kN];
    if (p.UseAnnAdjustParams) YFExtractAdjustParamsByHistogram(pw, ph, I, &p);
    if (p.UareU4KTweaks) {
      YFExtractMarginTweaks(pw, ph, I, p.UareU4KEdgesMinWhite, p.UareU4KEdgesWindow, p.UareU4KEdgesPercent,
                            p.UareU4KEdgesSmoothWindow);
    }
    if (p.WienerFirst) YFExtractWienerFilter(pw, ph, I, N, (*this)[kO], I);
    YFExtractMean3x3InPlace(pw, ph, I);
    YFExtractCopyRows(N, I, pw, ph);
    YFExtractBoxMean(pw, ph, N, p.NormalizationSmoothingWindow);
    YFExtractNormalizeLocalContrast(pw, ph, I, N, p.NormalizationWindow);
    YFExtractMean3x3InPlace(pw, ph, N);
  }

  void Orientation() {
    YUInt8 **N = (*this)[kN], **O = (*this)[kO];
    YList* pCandidates = nullptr;
    YFExtractCreatePointList(&pCandidates);
    YInt32 bw = 0, bh = 0;
    YFExtractBlockGrid16(pw, ph, &bw, &bh);
    std::vector<YUInt8> Ob(static_cast<size_t>(bw) * bh), Cb(Ob.size());
    YFExtractBlockOrientations(pw, ph, N, bw, bh, Ob.data(), Cb.data(), p.OrientsMinModule, p.UseOldOrients);
    YFExtractMarkIncoherentBlocks(bw, bh, Ob.data(), Cb.data(), p.BadAreaMinCoherence);
    YFExtractDetectSingularPoints(bw, bh, Ob.data(), pCandidates);
    YFExtractComputeOrientations(pw, ph, N, O, p.OrientsWindow, p.OrientsMinModule, p.UseOldOrients);
    YFExtractCopyRows((*this)[kK], N, pw, ph);
    YFExtractGroupSingularPoints(pw, ph, O, pCandidates, hRecord, p.SPCurvatureWindow, p.SPDirectionRadius, maxX,
                                 maxY);
    YFExtractFreePointList(pCandidates);
  }

  void BadArea() {
    YFExtractMarkBadAreas(pw, ph, (*this)[kO], (*this)[kK], hRecord, p.BadAreaWindow, p.BadAreaMinCoherence,
                          p.BadAreaSPDistance, &YFRecordOfUnchecked(hRecord)->quality);
  }

  void RidgeSmoothing() {
    if (p.UsePoreFiltering && !p.DisablePoreFiltering) {
      YFExtractFilterPores(YFExtractPlane<YUInt8>{pw, ph, (*this)[kI]},
                           YFExtractPlane<const YUInt8>{pw, ph, (*this)[kO]}, p);
    }
    YFExtractSmoothAlongRidges(pw, ph, (*this)[kI], (*this)[kO]);
  }

  void Binarize(bool first) {
    YUInt8 **I = (*this)[kI], **N = (*this)[kN];
    if (!p.UseGImage) {
      YFExtractBinarizeSimple(pw, ph, I, p.BinarizationWindow2);
      return;
    }
    // As the pipeline: the binarization for G kept in B2 where it is the
    // first binarization's second window.
    const bool second = first && YFExtractForGIsSecondWindow(p);
    if (first) {
      YFExtractBinarizeForG(pw, ph, I, N, p.BinarizationWindowG, p.BinarizationWindowG);
      if (second) YFExtractCopyRows((*this)[kB2], N, pw, ph);
      YFExtractGImage(pw, ph, N, (*this)[kO], p.GImageWindow);
      YFExtractBoxMean(pw, ph, N, p.GImageSmoothingWindow);
      YFExtractCopyRows((*this)[kGs], N, pw, ph);
    }
    if (second) {
      YFExtractBinarizeWithSecond(YFExtractPlane<YUInt8>{pw, ph, I}, YFExtractPlane<const YUInt8>{pw, ph, N},
                                  YFExtractPlane<const YUInt8>{pw, ph, (*this)[kB2]}, p);
      return;
    }
    YFExtractBinarize(pw, ph, I, N, p.BinarizationThreshold1, p.BinarizationThreshold2, p.BinarizationWindow1,
                      p.BinarizationWindow2, p.BinarizationWindow3);
  }

  void Binarization() {
    YUInt8 **I = (*this)[kI], **N = (*this)[kN], **O = (*this)[kO];
    Binarize(true);
    YFExtractCopyRows((*this)[kB1], I, pw, ph);
    YFExtractCopyRows((*this)[kO0], O, pw, ph);
    const YInt64 flow = static_cast<YInt64>(p.FilteringNecessaryIterations) + p.FilteringAdditionalIterations;
    if (p.OrientFilteringIterations + flow != 0) {
      if (p.OrientFilteringIterations != 0) {
        YFExtractOrientFilter(pw, ph, I, p.OrientFilteringWindow, p.OrientFilteringIterations, p.UseOldOrients);
      }
      if (flow != 0) {
        YFExtractUpdateOrientationsAndCounts(YFExtractPlane<YUInt8>{pw, ph, O}, YFExtractPlane<const YUInt8>{pw, ph, I},
                                             YFExtractPlane<YUInt8>{pw, ph, N}, hRecord, p);
        YFExtractSmoothByCounts(pw, ph, I, O, N);
      }
      Binarize(false);
    }
    YFExtractMajorityFilter(YFExtractPlane<YUInt8>{pw, ph, (*this)[kB1]});
    YFExtractInvertRows((*this)[kB1], (*this)[kB1i], pw, ph);
    YFExtractMajorityFilter(YFExtractPlane<YUInt8>{pw, ph, I});
    YFExtractCopyRows(N, I, pw, ph);
    YFRecordOfUnchecked(hRecord)->g = YFExtractComputeG(pw, ph, N, O);
    YFExtractCopyRows((*this)[kB2], N, pw, ph);
    YFExtractInvertRows(N, (*this)[kB2i], pw, ph);
    YFExtractKeepSingularPoints(hRecord, top.ExtractSingularPoints, top.MaxCoreCount, top.MaxDeltaCount,
                                top.MaxDoubleCoreCount);
  }

  // One set's minutia stage (type exchanges only with a non-default
  // ExtractMinutiaType, so none here).
  void Minutiae(YInt32 k) {
    static const int kBinary[] = {kB2, kB2i, kB1, kB1i};
    const bool inverted = k == kYFSubRecordInverted || k == kYFSubRecordNotFilteredInverted;
    YUInt8** O = k <= kYFSubRecordInverted ? (*this)[kO] : (*this)[kO0];
    HYFSubRecord hSet = nullptr;
    YFRecordGetSubRecordRaw(hRecord, k, &hSet);
    YFExtractMinutiae(pw, ph, (*this)[kBinary[k]], O, (*this)[kK], p.UseGImage ? (*this)[kGs] : nullptr, (*this)[kX],
                      hRecord, hSet, Y_FALSE, top.MaxMinutiaCount, &p, maxX, maxY,
                      inverted && !p.DoNotInvertInvertedMinutiaTypes, top.ExtractMinutiaType == yfmtUnknown);
    if (k == kYFSubRecordMain) {
      if (top.ReturnedImage == yferiSkeletonized) YFExtractCopyRows((*this)[kI], (*this)[kB2], pw, ph);
      YFExtractPaintMask(pw, ph, (*this)[kI], O);
    }
  }

  // The light pass into a light record of its own, whose two sets become
  // the record's Light and LightInverted sets.
  void Light() {
    YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
    HYFRecord hLight = nullptr;
    YFRecordCreate(Y_FALSE, static_cast<YUInt16>(image->W), static_cast<YUInt16>(image->H),
                   static_cast<YUInt16>(rx), static_cast<YUInt16>(ry), 0, &hLight);
    YFRecordOfUnchecked(hLight)->subRecordTypes = yfsrtInverted;
    YFRecordOfUnchecked(hLight)->minutiaFormat = pRecord->minutiaFormat;
    YFRecordOfUnchecked(hLight)->ridgeCountsType = pRecord->ridgeCountsType;
    YFExtractLight(lw, lh, light.rows, Y_FALSE, hLight, Y_FALSE, Y_FALSE, top.MaxMinutiaCount, 0, 0, 0,
                   &top.LightParams, lightMaxX, lightMaxY, top.ExtractMinutiaType);
    YFSubRecordCopy(pRecord->subRecords[kYFSubRecordLight], YFRecordOfUnchecked(hLight)->subRecords[kYFSubRecordMain]);
    YFSubRecordCopy(pRecord->subRecords[kYFSubRecordLightInverted],
                    YFRecordOfUnchecked(hLight)->subRecords[kYFSubRecordInverted]);
    YObjectUnref(hLight);
  }

  // Back to record units and the returned image into the caller's pixels;
  // after self-matching, the neighbour tables to the kind asked for.
  void Conversions() {
    YFExtractRecordFromProcessing(hRecord, px, py, P, Q, lx, ly, P / 2, Q / 2);
    YFExtractWriteReturnedImage(pw, ph, (*this)[kI], x, y, w, h, image->W, image->H, image->stride, returned.data(),
                                255);
  }

  void Run(int stage) {
    switch (stage) {
      case kCrop: Crop(); break;
      case kPre: Pre(); break;
      case kOrientation: Orientation(); break;
      case kBadArea: BadArea(); break;
      case kRidgeSmoothing: RidgeSmoothing(); break;
      case kBinarization: Binarization(); break;
      case kMinutiaeMain: Minutiae(kYFSubRecordMain); break;
      case kMinutiaeInverted: Minutiae(kYFSubRecordInverted); break;
      case kMinutiaeNotFiltered: Minutiae(kYFSubRecordNotFiltered); break;
      case kMinutiaeNotFilteredInverted: Minutiae(kYFSubRecordNotFilteredInverted); break;
      case kLight: Light(); break;
      case kConversions: Conversions(); break;
      case kSelfMatch: YFExtractSelfMatchQuality(*YFExtractorOfUnchecked(hExtractor), hRecord); break;
      case kRidgeCountsType: YFRecordSetRidgeCountsType(hRecord, top.ExtractedRidgeCounts); break;
    }
  }

  void Save(Snapshot* pSnapshot) {
    for (int k = 0; k < kImageCount; k++) pSnapshot->images[k] = images[k].Save();
    pSnapshot->light = light.Save();
    if (pSnapshot->hRecord != nullptr) YObjectUnref(pSnapshot->hRecord);
    pSnapshot->hRecord = nullptr;
    YFRecordClone(hRecord, reinterpret_cast<HYObject*>(&pSnapshot->hRecord));
    pSnapshot->params = p;
  }

  void Load(const Snapshot& snapshot) {
    for (int k = 0; k < kImageCount; k++) images[k].Load(snapshot.images[k]);
    light.Load(snapshot.light);
    if (hRecord != nullptr) YObjectUnref(hRecord);
    hRecord = nullptr;
    YFRecordClone(snapshot.hRecord, reinterpret_cast<HYObject*>(&hRecord));
    p = snapshot.params;
  }
};

// The record as the driver makes it, the windows, the work images, and
// every stage run once in order.
Extraction* Build(int index) {
  Image* image = LoadImage(index);
  if (image == nullptr) return nullptr;
  image->Restore();
  auto* e = new Extraction();
  e->image = image;
  e->top = Defaults();
  e->p = e->top.Params;
  e->rx = e->ry = static_cast<YInt32>(kSources[index].ppi + 0.5f);
  e->P = e->top.ProcHorzResolution;
  e->Q = e->top.ProcVertResolution;
  e->Geometry();
  // The largest window coordinates whose record coordinate stays within the
  // finger limit.
  const YInt32 C = 2047;
  e->maxX = YFExtractCoordinateLimit(C, e->P, e->px);
  e->maxY = YFExtractCoordinateLimit(C, e->Q, e->py);
  e->lightMaxX = YFExtractCoordinateLimit(C, e->P / 2, e->lx);
  e->lightMaxY = YFExtractCoordinateLimit(C, e->Q / 2, e->ly);
  if (Y_FAILED(YfeCreate(&e->hExtractor))) {
    delete e;
    return nullptr;
  }
  for (Rows& rows : e->images) rows.Allocate(e->pw, e->ph);
  e->light.Allocate(e->lw, e->lh);
  e->returned = image->original;
  YFRecordCreate(Y_FALSE, static_cast<YUInt16>(image->W), static_cast<YUInt16>(image->H),
                 static_cast<YUInt16>(e->rx), static_cast<YUInt16>(e->ry), 0, &e->hRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(e->hRecord);
  pRecord->cbeffProductType = 0x100;
  pRecord->subRecordTypes = YFExtractSubRecordMask(yfetsLarge);  // self-matching asks for all six
  pRecord->minutiaFormat = (e->top.ExtractGs ? yfmfHasG : 0) | (e->top.ExtractCurvatures ? yfmfHasCurvature : 0) |
                           (e->top.ExtractQualities ? yfmfHasQuality : 0);
  YFRecordSetRidgeCountsType(e->hRecord, yfrctEightNeighbors);
  for (int stage = 0; stage < kStageCount; stage++) {
    e->Save(&e->before[stage]);
    e->Run(stage);
  }
  e->Save(&e->before[kStageCount]);
  return e;
}

Extraction* Get(int index) {
  static Extraction* extractions[std::size(kSources)] = {};
  static bool built[std::size(kSources)] = {};
  if (!built[index]) {
    built[index] = true;
    extractions[index] = Build(index);
  }
  return extractions[index];
}

void BM_Stage(benchmark::State& state, int stage) {
  Extraction* e = Get(static_cast<int>(state.range(0)));
  if (e == nullptr) return state.SkipWithError("no image");
  state.SetLabel(kSources[state.range(0)].label);
  for (auto _ : state) {
    state.PauseTiming();
    e->Load(e->before[stage]);
    state.ResumeTiming();
    e->Run(stage);
    benchmark::ClobberMemory();
  }
  state.counters["window_w"] = stage == kLight ? e->lw : e->pw;
  state.counters["window_h"] = stage == kLight ? e->lh : e->ph;
}

#define Y_STAGE_BENCH(name, stage)                                       \
  void BM_Stage_##name(benchmark::State& state) { BM_Stage(state, stage); } \
  BENCHMARK(BM_Stage_##name)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)

Y_STAGE_BENCH(01_CropAndResampling, kCrop);
Y_STAGE_BENCH(02_PreStages, kPre);
Y_STAGE_BENCH(03_OrientationAndSingularPoints, kOrientation);
Y_STAGE_BENCH(04_BadAreaMask, kBadArea);
Y_STAGE_BENCH(05_RidgeSmoothing, kRidgeSmoothing);
Y_STAGE_BENCH(06_BinarizationWithAdaptiveFilter, kBinarization);
Y_STAGE_BENCH(07_MinutiaStageMain, kMinutiaeMain);
Y_STAGE_BENCH(08_MinutiaStageInverted, kMinutiaeInverted);
Y_STAGE_BENCH(09_MinutiaStageNotFiltered, kMinutiaeNotFiltered);
Y_STAGE_BENCH(10_MinutiaStageNotFilteredInverted, kMinutiaeNotFilteredInverted);
Y_STAGE_BENCH(11_LightPass, kLight);
Y_STAGE_BENCH(12_Conversions, kConversions);
// Six starts and 36 scorings of the internal matcher.
Y_STAGE_BENCH(13_SelfMatching, kSelfMatch);
Y_STAGE_BENCH(14_RidgeCountsType, kRidgeCountsType);

// ---- The whole extraction -----------------------------------------------------------------------

void BM_YfeExtract(benchmark::State& state) {
  Image* image = LoadImage(static_cast<int>(state.range(0)));
  HYFExtractor hExtractor = nullptr;
  if (image == nullptr || Y_FAILED(YfeCreate(&hExtractor))) return state.SkipWithError("no image or extractor");
  state.SetLabel(kSources[state.range(0)].label);
  int64_t peak = 0, calls = 0;
  YInt32 minutiae = 0;
  YUInt8 quality = 0;
  for (auto _ : state) {
    state.PauseTiming();
    image->Restore();
    HYFRecord hRecord = nullptr;
    YfeExtractionStatus status = 0;
    const int64_t callsBefore = ybench::gHeapCalls.load(), base = ybench::HeapPeakStart();
    state.ResumeTiming();
    YResult result = YfeExtract(hExtractor, image->hImage, yfpUnknown, yfitLiveScanPlain, &status, &hRecord);
    state.PauseTiming();
    peak = std::max(peak, ybench::HeapPeakSince(base));
    calls = ybench::gHeapCalls.load() - callsBefore;
    if (Y_FAILED(result) || hRecord == nullptr) {
      state.SkipWithError("extraction failed");
      break;
    }
    YFRecordGetMinutiaCount(hRecord, &minutiae);
    YFRecordGetQuality(hRecord, &quality);
    YObjectUnref(hRecord);
    state.ResumeTiming();
  }
  image->Restore();
  YObjectUnref(hExtractor);
  state.counters["peak_heap_KiB"] = static_cast<double>(peak) / 1024.0;
  // Per pixel of the processing window: the work images, the light pass,
  // the lists and the six stored templates all scale with it.
  if (const Extraction* e = Get(static_cast<int>(state.range(0)))) {
    state.counters["peak_heap_bytes_per_window_pixel"] =
        static_cast<double>(peak) / (static_cast<double>(e->pw) * e->ph);
  }
  state.counters["heap_calls"] = static_cast<double>(calls);
  state.counters["minutiae"] = minutiae;
  state.counters["quality"] = quality;
}
BENCHMARK(BM_YfeExtract)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: a plain clipped 3x3 mean over the processing window, from
// one buffer into another.
void BM_Reference_PlainMean3x3(benchmark::State& state) {
  Extraction* e = Get(static_cast<int>(state.range(0)));
  if (e == nullptr) return state.SkipWithError("no image");
  state.SetLabel(kSources[state.range(0)].label);
  const YInt32 W = e->pw, H = e->ph;
  const std::vector<YUInt8>& src = e->before[kPre].images[kI];
  std::vector<YUInt8> dst(src.size());
  for (auto _ : state) {
    for (YInt32 y = 0; y < H; y++) {
      for (YInt32 x = 0; x < W; x++) {
        int sum = 0, count = 0;
        for (YInt32 j = std::max(y - 1, 0); j <= std::min(y + 1, H - 1); j++) {
          for (YInt32 i = std::max(x - 1, 0); i <= std::min(x + 1, W - 1); i++, count++) sum += src[j * W + i];
        }
        dst[y * W + x] = static_cast<YUInt8>(sum / count);
      }
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.counters["window_w"] = W;
  state.counters["window_h"] = H;
}
BENCHMARK(BM_Reference_PlainMean3x3)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
