// Speed of the extractor's image stages before the minutiae, on the sensor
// frame resampled from 385 to 500 ppi (332 x 234): the 3x3 mean, the box
// mean, the normalisation and the orientation field at radii r and 4r (the
// running sums make the cost independent of the window), the block
// orientations with the singular points, the margin flattening and the
// resampling, beside a plain 3x3 mean over the same frame as the reference.
// Then the stages from the bad-area mask to the skeleton on the same frame:
// the mask, the pore filter, ridge-oriented smoothing, the orientation
// filter (one iteration at radius 6 and 24, and the pipeline's 2 at 12), the
// adaptive filter, binarization with the G image, the majority filter and
// thinning.
#include "biometrics/extraction/extraction_private.h"
#include "core/kit/simd.h"
#include "tools/sensor_sim/gray_bmp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

constexpr YInt32 kW = 332, kH = 234;

// The frame at the processing resolution, once.
const std::vector<YUInt8>& Frame() {
  static std::vector<YUInt8> frame;
  if (!frame.empty()) return frame;
  ysim::GrayBmp bmp;
  std::string error;
  if (!ysim::ReadGrayBmp(std::string(Y_BENCH_DATA_DIR) + "/sensor-captures/capture-05-256x180.bmp", &bmp, &error)) {
    std::fprintf(stderr, "sensor frame: %s\n", error.c_str());
    frame.assign(static_cast<size_t>(kW) * kH, 128);
    return frame;
  }
  YUInt8** rows = nullptr;
  YFExtractAllocRows(kW, kH, &rows);
  YFExtractResample(0, 0, bmp.width, bmp.height, bmp.width, bmp.pixels.data(), kW, kH, rows);
  for (YInt32 y = 0; y < kH; y++) frame.insert(frame.end(), rows[y], rows[y] + kW);
  YFExtractFreeRows(rows, kH);
  return frame;
}

// A work image holding the frame (or its prepared form).
struct Work {
  YUInt8** rows = nullptr;
  Work() { YFExtractAllocRows(kW, kH, &rows); }
  ~Work() { YFExtractFreeRows(rows, kH); }
  void Load(const std::vector<YUInt8>& pixels) {
    for (YInt32 y = 0; y < kH; y++) std::copy(pixels.begin() + y * kW, pixels.begin() + (y + 1) * kW, rows[y]);
  }
};

// The frame after the pre-stages of the full pipeline.
const std::vector<YUInt8>& Prepared() {
  static std::vector<YUInt8> prepared;
  if (!prepared.empty()) return prepared;
  Work image, centre;
  image.Load(Frame());
  YFExtractMean3x3InPlace(kW, kH, image.rows);
  YFExtractCopyRows(centre.rows, image.rows, kW, kH);
  YFExtractBoxMean(kW, kH, centre.rows, 4);
  YFExtractNormalizeLocalContrast(kW, kH, image.rows, centre.rows, 128);
  YFExtractMean3x3InPlace(kW, kH, centre.rows);
  for (YInt32 y = 0; y < kH; y++) prepared.insert(prepared.end(), centre.rows[y], centre.rows[y] + kW);
  return prepared;
}

// The reference: a plain clipped 3x3 mean from one buffer into another.
void BM_Reference_PlainMean3x3(benchmark::State& state) {
  const std::vector<YUInt8>& src = Frame();
  std::vector<YUInt8> dst(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kH; y++) {
      for (int x = 0; x < kW; x++) {
        int sum = 0, count = 0;
        for (int j = y > 0 ? y - 1 : 0; j <= (y + 1 < kH ? y + 1 : kH - 1); j++) {
          for (int i = x > 0 ? x - 1 : 0; i <= (x + 1 < kW ? x + 1 : kW - 1); i++) {
            sum += src[j * kW + i];
            count++;
          }
        }
        dst[y * kW + x] = static_cast<YUInt8>(sum / count);
      }
    }
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Reference_PlainMean3x3);

void BM_Mean3x3InPlace(benchmark::State& state) {
  Work image;
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(Frame());
    state.ResumeTiming();
    YFExtractMean3x3InPlace(kW, kH, image.rows);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Mean3x3InPlace);

void BM_BoxMean(benchmark::State& state) {
  Work image;
  const YInt32 r = static_cast<YInt32>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(Frame());
    state.ResumeTiming();
    YFExtractBoxMean(kW, kH, image.rows, r);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BoxMean)->Arg(4)->Arg(16)->Arg(12)->Arg(48)->Arg(32)->Arg(128);

void BM_NormalizeLocalContrast(benchmark::State& state) {
  Work image, smoothed, centre;
  image.Load(Frame());
  smoothed.Load(Frame());
  YFExtractBoxMean(kW, kH, smoothed.rows, 4);
  const YInt32 r = static_cast<YInt32>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    YFExtractCopyRows(centre.rows, smoothed.rows, kW, kH);
    state.ResumeTiming();
    YFExtractNormalizeLocalContrast(kW, kH, image.rows, centre.rows, r);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NormalizeLocalContrast)->Arg(4)->Arg(16)->Arg(12)->Arg(48)->Arg(32)->Arg(128);

void BM_ComputeOrientations(benchmark::State& state) {
  Work image, orientation;
  const YInt32 r = static_cast<YInt32>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(Prepared());
    state.ResumeTiming();
    YFExtractComputeOrientations(kW, kH, image.rows, orientation.rows, r, 70, Y_FALSE);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComputeOrientations)->Arg(4)->Arg(16)->Arg(12)->Arg(48)->Arg(32)->Arg(128);

// Block orientations, the incoherence flags, the candidates and their
// grouping into a record, as the full pipeline runs them.
void BM_BlocksAndSingularPoints(benchmark::State& state) {
  Work image, orientation;
  image.Load(Prepared());
  YFExtractComputeOrientations(kW, kH, image.rows, orientation.rows, 12, 70, Y_FALSE);
  image.Load(Prepared());
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid16(kW, kH, &bw, &bh);
  std::vector<YUInt8> blocks(static_cast<size_t>(bw) * bh), coherences(blocks.size());
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  YList* pCandidates = nullptr;
  YFExtractCreatePointList(&pCandidates);
  for (auto _ : state) {
    YFExtractBlockOrientations(kW, kH, image.rows, bw, bh, blocks.data(), coherences.data(), 70, Y_FALSE);
    YFExtractMarkIncoherentBlocks(bw, bh, blocks.data(), coherences.data(), 60);
    YFExtractDetectSingularPoints(bw, bh, blocks.data(), pCandidates);
    YFExtractGroupSingularPoints(kW, kH, orientation.rows, pCandidates, hRecord, 2, 40, kW - 1, kH - 1);
    benchmark::ClobberMemory();
  }
  state.counters["candidates"] = pCandidates->count;
  YFExtractFreePointList(pCandidates);
  YObjectUnref(hRecord);
}
BENCHMARK(BM_BlocksAndSingularPoints);

void BM_FlattenBrightMargins(benchmark::State& state) {
  Work image;
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(Frame());
    state.ResumeTiming();
    YFExtractFlattenBrightMargins(kW, kH, image.rows, 230, 5, 30, 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlattenBrightMargins);

void BM_Resample385To500(benchmark::State& state) {
  ysim::GrayBmp bmp;
  std::string error;
  ysim::ReadGrayBmp(std::string(Y_BENCH_DATA_DIR) + "/sensor-captures/capture-05-256x180.bmp", &bmp, &error);
  if (bmp.pixels.empty()) {
    bmp.width = 256, bmp.height = 180;
    bmp.pixels.assign(256 * 180, 128);
  }
  Work out;
  for (auto _ : state) {
    YFExtractResample(0, 0, bmp.width, bmp.height, bmp.width, bmp.pixels.data(), kW, kH, out.rows);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Resample385To500);

// The work image allocation: one block per row beside the row array.
void BM_AllocAndFreeRows(benchmark::State& state) {
  for (auto _ : state) {
    YUInt8** rows = nullptr;
    YFExtractAllocRows(kW, kH, &rows);
    benchmark::DoNotOptimize(rows);
    YFExtractFreeRows(rows, kH);
  }
}
BENCHMARK(BM_AllocAndFreeRows);

}  // namespace

// ---- From the bad-area mask to the skeleton ----------------------------------------------------------

namespace {

// The frame carried through the full pipeline's stages once: the input
// after the 3x3 mean (I), the orientation image with the bad areas (O), the
// coherence (K), the grey image smoothed along the ridges, the first binary
// image and the majority-filtered final one.
struct Stages {
  std::vector<YUInt8> input, orientation, coherence, smoothed, binary, filtered;
};

std::vector<YUInt8> Pixels(YUInt8** rows) {
  std::vector<YUInt8> pixels;
  for (YInt32 y = 0; y < kH; y++) pixels.insert(pixels.end(), rows[y], rows[y] + kW);
  return pixels;
}

const Stages& StageImages() {
  static Stages stages;
  if (!stages.input.empty()) return stages;
  Work I, N, O;
  I.Load(Frame());
  YFExtractMean3x3InPlace(kW, kH, I.rows);
  stages.input = Pixels(I.rows);
  N.Load(Prepared());
  YFExtractComputeOrientations(kW, kH, N.rows, O.rows, 12, 70, Y_FALSE);
  stages.coherence = Pixels(N.rows);
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  YUInt8 quality = 0;
  YFExtractMarkBadAreas(kW, kH, O.rows, N.rows, hRecord, 16, 60, 16, &quality);
  YObjectUnref(hRecord);
  stages.orientation = Pixels(O.rows);
  YFExtractSmoothAlongRidges(kW, kH, I.rows, O.rows);
  stages.smoothed = Pixels(I.rows);
  YFExtractBinarizeForG(kW, kH, I.rows, N.rows, 5, 5);
  YFExtractGImage(kW, kH, N.rows, O.rows, 16);
  YFExtractBoxMean(kW, kH, N.rows, 16);
  YFExtractBinarize(kW, kH, I.rows, N.rows, 130, 115, 3, 5, 7);
  stages.binary = Pixels(I.rows);
  YFExtractMajorityFilter(kW, kH, I.rows);
  stages.filtered = Pixels(I.rows);
  return stages;
}

// Times run() on image, loaded from start before each run (untimed).
template <typename Run>
void TimedOn(benchmark::State& state, Work& image, const std::vector<YUInt8>& start, Run run) {
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(start);
    state.ResumeTiming();
    run();
    benchmark::ClobberMemory();
  }
}

void BM_MarkBadAreas(benchmark::State& state) {
  Work O, K;
  K.Load(StageImages().coherence);
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  YUInt8 quality = 0;
  TimedOn(state, O, StageImages().orientation,
          [&] { YFExtractMarkBadAreas(kW, kH, O.rows, K.rows, hRecord, 16, 60, 16, &quality); });
  YObjectUnref(hRecord);
}
BENCHMARK(BM_MarkBadAreas);

// Off by default; measured with the default lengths and windows.
void BM_FilterPores(benchmark::State& state) {
  HYFExtractor hExtractor = nullptr;
  YfeCreate(&hExtractor);
  const YFExtractParams& params = YFExtractorOf(hExtractor)->Params;
  Work image, O;
  O.Load(StageImages().orientation);
  TimedOn(state, image, StageImages().input, [&] { YFExtractFilterPores(&params, kW, kH, O.rows, image.rows); });
  YObjectUnref(hExtractor);
}
BENCHMARK(BM_FilterPores);

void BM_SmoothAlongRidges(benchmark::State& state) {
  Work image, O;
  O.Load(StageImages().orientation);
  TimedOn(state, image, StageImages().input, [&] { YFExtractSmoothAlongRidges(kW, kH, image.rows, O.rows); });
}
BENCHMARK(BM_SmoothAlongRidges);

// One iteration at radius r: 6 against 24 shows the running sums' cost
// independent of the window; the pipeline's 2 iterations at 12 follow.
void BM_OrientFilterIteration(benchmark::State& state) {
  Work image;
  const YInt32 r = static_cast<YInt32>(state.range(0));
  TimedOn(state, image, StageImages().binary, [&] { YFExtractOrientFilter(kW, kH, image.rows, r, 1, Y_FALSE); });
}
BENCHMARK(BM_OrientFilterIteration)->Arg(6)->Arg(24);

void BM_OrientFilter(benchmark::State& state) {
  Work image;
  TimedOn(state, image, StageImages().binary, [&] { YFExtractOrientFilter(kW, kH, image.rows, 12, 2, Y_FALSE); });
}
BENCHMARK(BM_OrientFilter);

// The adaptive filter with the defaults (radius 12, coherence 245..255,
// 0 + 4 passes) on the orientation-filtered binary image.
void BM_UpdateOrientationsAndSmoothByCounts(benchmark::State& state) {
  Work image, O, counter;
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  Work filtered;
  filtered.Load(StageImages().binary);
  YFExtractOrientFilter(kW, kH, filtered.rows, 12, 2, Y_FALSE);
  const std::vector<YUInt8> start = Pixels(filtered.rows);
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(start);
    O.Load(StageImages().orientation);
    counter.Load(StageImages().coherence);
    state.ResumeTiming();
    YFExtractUpdateOrientationsAndCounts(kW, kH, image.rows, O.rows, counter.rows, hRecord, 12, 255, 245, 0, 4, 16,
                                         Y_FALSE);
    YFExtractSmoothByCounts(kW, kH, image.rows, O.rows, counter.rows);
    benchmark::ClobberMemory();
  }
  YObjectUnref(hRecord);
}
BENCHMARK(BM_UpdateOrientationsAndSmoothByCounts);

// Provisional binarization, G image with its box mean, and the binarization
// with three windows, as the pipeline runs them.
void BM_BinarizeWithGImage(benchmark::State& state) {
  Work image, N, O;
  O.Load(StageImages().orientation);
  TimedOn(state, image, StageImages().smoothed, [&] {
    YFExtractBinarizeForG(kW, kH, image.rows, N.rows, 5, 5);
    YFExtractGImage(kW, kH, N.rows, O.rows, 16);
    YFExtractBoxMean(kW, kH, N.rows, 16);
    YFExtractBinarize(kW, kH, image.rows, N.rows, 130, 115, 3, 5, 7);
  });
}
BENCHMARK(BM_BinarizeWithGImage);

void BM_MajorityFilter(benchmark::State& state) {
  Work image;
  TimedOn(state, image, StageImages().binary, [&] { YFExtractMajorityFilter(kW, kH, image.rows); });
}
BENCHMARK(BM_MajorityFilter);

void BM_Thin(benchmark::State& state) {
  Work image;
  TimedOn(state, image, StageImages().filtered, [&] { YFExtractThin(kW, kH, image.rows, 6); });
}
BENCHMARK(BM_Thin);

// Thinning a pixel at a time (the kit's switch off), the form the bit-sliced
// one above is tested against.
void BM_ThinPixelAtATime(benchmark::State& state) {
  Work image;
  ycore::SetSimdDisabled(true);
  TimedOn(state, image, StageImages().filtered, [&] { YFExtractThin(kW, kH, image.rows, 6); });
  ycore::SetSimdDisabled(false);
}
BENCHMARK(BM_ThinPixelAtATime);

// Thinning two words a step (AVX2 off), beside BM_Thin's four where the
// processor has AVX2.
void BM_ThinTwoWords(benchmark::State& state) {
  Work image;
  ycore::SetAvx2Disabled(true);
  TimedOn(state, image, StageImages().filtered, [&] { YFExtractThin(kW, kH, image.rows, 6); });
  ycore::SetAvx2Disabled(false);
}
BENCHMARK(BM_ThinTwoWords);

// The light pass's corner smoothing (on the frame's full binary image here),
// bit-sliced and a pixel at a time.
void BM_SmoothCorners(benchmark::State& state) {
  Work image;
  ycore::SetSimdDisabled(state.range(0) == 0);
  TimedOn(state, image, StageImages().filtered, [&] { YFExtractSmoothCorners(kW, kH, image.rows); });
  ycore::SetSimdDisabled(false);
}
BENCHMARK(BM_SmoothCorners)->Arg(1)->Arg(0);

}  // namespace

// ---- The skeleton stages ----------------------------------------------------------------------
//
// One minutia chain of the main set on the frame's final binary image: thinning,
// gap bridging, eye elimination, storing with quality and curvature, the
// filter and the ridge counts; then the same without the thinning, so that
// the skeleton stages' own share shows.

namespace {

// The frame's final binary image, orientation and coherence from the image
// stages above, once.
struct BinaryFrame {
  Work binary, orientation, coherence;
  BinaryFrame() {
    binary.Load(StageImages().filtered);
    orientation.Load(StageImages().orientation);
    coherence.Load(StageImages().coherence);
  }
};

const BinaryFrame& Binary() {
  static const BinaryFrame frame;
  return frame;
}

void MinutiaChain(benchmark::State& state, bool thin) {
  const BinaryFrame& frame = Binary();
  const YFExtractParams p = [] {
    HYObject h = nullptr;
    YfeCreate(&h);
    YFExtractParams params = YFExtractorOf(h)->Params;
    YObjectUnref(h);
    return params;
  }();
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighbors);
  YFRecordSetMinutiaFormat(hRecord, yfmfHasQuality | yfmfHasCurvature);
  HYFSubRecord hSet = nullptr;
  YFRecordGetSubRecordRaw(hRecord, kYFSubRecordMain, &hSet);
  Work skeleton, mask, thinned;
  YFExtractCopyRows(thinned.rows, frame.binary.rows, kW, kH);
  YFExtractThin(kW, kH, thinned.rows, p.SkeletonizationMaxIterations);
  YInt32 minutiae = 0;
  for (auto _ : state) {
    YFExtractCopyRows(skeleton.rows, thin ? frame.binary.rows : thinned.rows, kW, kH);
    if (thin) YFExtractThin(kW, kH, skeleton.rows, p.SkeletonizationMaxIterations);
    YFExtractBridgeGaps(kW, kH, skeleton.rows, frame.orientation.rows, p.LinesEliminationTraceLength,
                        p.LinesEliminationMinLength, p.TraceCorrectLength, p.UseOldDirCompute,
                        p.LinesEliminationWindow, p.LinesEliminationDirDiff);
    YFExtractEliminateEyes(kW, kH, skeleton.rows, frame.orientation.rows, p.EyesEliminationTraceLength,
                           p.UseOldDirCompute, p.EyesEliminationDir1, p.EyesEliminationDir2, p.EyesEliminationDir3,
                           p.EyesEliminationDir4, p.EyesEliminationDir5, p.EyesEliminationLength1,
                           p.EyesEliminationLength2, p.EyesEliminationLength3, p.EyesEliminationLengthT,
                           p.EyesEliminationDirDiff);
    YFExtractStoreMinutiae(kW, kH, skeleton.rows, frame.orientation.rows, frame.coherence.rows, nullptr, hSet, Y_FALSE,
                           p.LineTraceLength, p.EndMinLength, p.BranchMinLength, p.TraceCorrectLength,
                           p.UseOldDirCompute, p.UseBranchHeuristics, p.MinutiaQualityWindow,
                           p.MinutiaCurvatureWindow);
    YFExtractFilterMinutiae(kW, kH, frame.orientation.rows, hSet, p.BadMinutiaeDistance, p.BadMinutiaeCount,
                            p.BadMinutiaeEndsDistance, p.BadMinutiaeBifurcationsDistance, p.BadMinutiaeDirDiff,
                            p.BadMinutiaeEdgeDistance, kW - 1, kH - 1, 255, p.BadMinutiaeQualitySorting);
    YFExtractComputeRidgeCounts(kW, kH, skeleton.rows, frame.orientation.rows, mask.rows, hRecord, hSet, Y_FALSE,
                                p.RidgeCountsPwa, p.RidgeCountsWindow, p.RidgeCountsEdge);
    minutiae = YFSubRecordOf(hSet)->minutiae.count;
    benchmark::DoNotOptimize(minutiae);
  }
  state.counters["minutiae"] = minutiae;
  YObjectUnref(hRecord);
}

void BM_MinutiaChainWithThinning(benchmark::State& state) { MinutiaChain(state, true); }
BENCHMARK(BM_MinutiaChainWithThinning);

void BM_MinutiaChainOnSkeleton(benchmark::State& state) { MinutiaChain(state, false); }
BENCHMARK(BM_MinutiaChainOnSkeleton);

}  // namespace
