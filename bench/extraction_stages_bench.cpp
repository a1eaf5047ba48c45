// Speed of the extractor's image stages before the minutiae, on the sensor
// frame resampled from 385 to 500 ppi (332 x 234): the 3x3 mean, the box
// mean, the normalisation and the orientation field at radii r and 4r (the
// running sums make the cost independent of the window), the block
// orientations with the singular points, the margin flattening and the
// resampling, beside a plain 3x3 mean over the same frame as the reference.
// Then the stages from the bad-area mask to the skeleton on the same frame:
// the mask, the pore filter, ridge-oriented smoothing, the orientation
// filter (one iteration at radius 6 and 24, and the pipeline's 2 at 12), the
// adaptive filter, the oriented smoothing in each of its forms,
// binarization with the G image, the majority filter and thinning.  Then the
// minutia chain whole and step by step, the G value, and the light pass's
// stages on the frame at half the resolution; the window-mean stages and
// small passes in each of their forms; last, the orientation field's kernels
// by form (vector or scalar).
#include "bench/bench_data.h"
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/orientation_private.h"
#include "biometrics/extraction/pipelines_private.h"
#include "biometrics/extraction/preparation_private.h"
#include "biometrics/extraction/skeleton_private.h"
#include "biometrics/extraction/window_sums_private.h"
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

// A pipeline's work image: its rows and their pointers in one block.
void BM_AllocAndFreeWorkImage(benchmark::State& state) {
  for (auto _ : state) {
    YFExtractWorkImage image;
    image.Allocate(kW, kH);
    benchmark::DoNotOptimize(image.get());
  }
}
BENCHMARK(BM_AllocAndFreeWorkImage);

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
  YFExtractMajorityFilter(YFExtractPlane<YUInt8>{kW, kH, I.rows});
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

// A default extractor's full block, read once.
const YFExtractParams& FullDefaults() {
  static const YFExtractParams params = [] {
    YFExtractParams p{};
    HYFExtractor hExtractor = nullptr;
    if (Y_SUCCEEDED(YfeCreate(&hExtractor))) {
      p = YFExtractorOfUnchecked(hExtractor)->Params;
      YObjectUnref(hExtractor);
    }
    return p;
  }();
  return params;
}

// Off by default; measured with the default lengths and windows.
void BM_FilterPores(benchmark::State& state) {
  HYFExtractor hExtractor = nullptr;
  YfeCreate(&hExtractor);
  const YFExtractParams& params = YFExtractorOfUnchecked(hExtractor)->Params;
  Work image, O;
  O.Load(StageImages().orientation);
  TimedOn(state, image, StageImages().input, [&] {
    YFExtractFilterPores(YFExtractPlane<YUInt8>{kW, kH, image.rows}, YFExtractPlane<const YUInt8>{kW, kH, O.rows},
                         params);
  });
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
    YFExtractUpdateOrientationsAndCounts(YFExtractPlane<YUInt8>{kW, kH, O.rows},
                                         YFExtractPlane<const YUInt8>{kW, kH, image.rows},
                                         YFExtractPlane<YUInt8>{kW, kH, counter.rows}, hRecord, FullDefaults());
    YFExtractSmoothByCounts(kW, kH, image.rows, O.rows, counter.rows);
    benchmark::ClobberMemory();
  }
  YObjectUnref(hRecord);
}
BENCHMARK(BM_UpdateOrientationsAndSmoothByCounts);

// The oriented smoothing in each of its forms: 0 the scalar one, 1 SSE2
// strips of 8 weights, 2 AVX2 strips of 16 (where the processor has it);
// along the ridges (full and light kernel) and the pipeline's orientation
// filter.
void SetSmoothingForm(YInt64 form) {
  ycore::SetSimdDisabled(form == 0);
  ycore::SetAvx2Disabled(form == 1);
}

void BM_SmoothAlongRidgesForm(benchmark::State& state) {
  Work image, O;
  O.Load(StageImages().orientation);
  SetSmoothingForm(state.range(0));
  TimedOn(state, image, StageImages().input, [&] { YFExtractSmoothAlongRidges(kW, kH, image.rows, O.rows); });
  SetSmoothingForm(2);
}
BENCHMARK(BM_SmoothAlongRidgesForm)->Arg(0)->Arg(1)->Arg(2);

void BM_SmoothAlongRidgesLightForm(benchmark::State& state) {
  Work image, O;
  O.Load(StageImages().orientation);
  SetSmoothingForm(state.range(0));
  TimedOn(state, image, StageImages().input, [&] { YFExtractSmoothAlongRidgesLight(kW, kH, image.rows, O.rows); });
  SetSmoothingForm(2);
}
BENCHMARK(BM_SmoothAlongRidgesLightForm)->Arg(0)->Arg(1)->Arg(2);

void BM_OrientFilterForm(benchmark::State& state) {
  Work image;
  SetSmoothingForm(state.range(0));
  TimedOn(state, image, StageImages().binary, [&] { YFExtractOrientFilter(kW, kH, image.rows, 12, 2, Y_FALSE); });
  SetSmoothingForm(2);
}
BENCHMARK(BM_OrientFilterForm)->Arg(0)->Arg(1)->Arg(2);

// Provisional binarization, G image with its box mean, and the binarization
// with three windows, as the pipeline runs them.
void BM_BinarizeWithGImage(benchmark::State& state) {
  Work image, N, O, second;
  O.Load(StageImages().orientation);
  // The binarization for G (radius 5) is the second window's.
  YFExtractParams p{};
  p.BinarizationThreshold1 = 130;
  p.BinarizationThreshold2 = 115;
  p.BinarizationWindow1 = 3;
  p.BinarizationWindow2 = 5;
  p.BinarizationWindow3 = 7;
  TimedOn(state, image, StageImages().smoothed, [&] {
    YFExtractBinarizeForG(kW, kH, image.rows, N.rows, 5, 5);
    YFExtractCopyRows(second.rows, N.rows, kW, kH);
    YFExtractGImage(kW, kH, N.rows, O.rows, 16);
    YFExtractBoxMean(kW, kH, N.rows, 16);
    YFExtractBinarizeWithSecond(YFExtractPlane<YUInt8>{kW, kH, image.rows},
                                YFExtractPlane<const YUInt8>{kW, kH, N.rows},
                                YFExtractPlane<const YUInt8>{kW, kH, second.rows}, p);
  });
}
BENCHMARK(BM_BinarizeWithGImage);

// The window-mean stages and the small passes in each of their forms (the
// argument: 0 scalar, 1 SSE2, 2 AVX2 where the processor has it), on the
// frame's images as the pipeline hands them over.
void UnderForm(benchmark::State& state) {
  const auto form = state.range(0);
  if (form == 2 && !ycore::ProcessorHasAvx2()) state.SkipWithError("no AVX2");
  ycore::SetSimdDisabled(form == 0);
  ycore::SetAvx2Disabled(form != 2);
}

void RestoreForms() {
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
}

void BM_FormBinarizeForG(benchmark::State& state) {
  UnderForm(state);
  Work image, N;
  image.Load(StageImages().smoothed);
  for (auto _ : state) {
    YFExtractBinarizeForG(kW, kH, image.rows, N.rows, 5, 5);
    benchmark::ClobberMemory();
  }
  RestoreForms();
}
BENCHMARK(BM_FormBinarizeForG)->Arg(0)->Arg(1)->Arg(2);

void BM_FormGImage(benchmark::State& state) {
  UnderForm(state);
  Work image, N, O;
  image.Load(StageImages().smoothed);
  O.Load(StageImages().orientation);
  YFExtractBinarizeForG(kW, kH, image.rows, N.rows, 5, 5);
  std::vector<YUInt8> binary = Pixels(N.rows);
  TimedOn(state, N, binary, [&] { YFExtractGImage(kW, kH, N.rows, O.rows, 16); });
  RestoreForms();
}
BENCHMARK(BM_FormGImage)->Arg(0)->Arg(1)->Arg(2);

void BM_FormBinarize(benchmark::State& state) {
  UnderForm(state);
  Work image, N, O;
  image.Load(StageImages().smoothed);
  O.Load(StageImages().orientation);
  YFExtractBinarizeForG(kW, kH, image.rows, N.rows, 5, 5);
  YFExtractGImage(kW, kH, N.rows, O.rows, 16);
  YFExtractBoxMean(kW, kH, N.rows, 16);
  TimedOn(state, image, StageImages().smoothed,
          [&] { YFExtractBinarize(kW, kH, image.rows, N.rows, 130, 115, 3, 5, 7); });
  RestoreForms();
}
BENCHMARK(BM_FormBinarize)->Arg(0)->Arg(1)->Arg(2);

void BM_FormBoxMean16(benchmark::State& state) {
  UnderForm(state);
  Work image;
  TimedOn(state, image, StageImages().smoothed, [&] { YFExtractBoxMean(kW, kH, image.rows, 16); });
  RestoreForms();
}
BENCHMARK(BM_FormBoxMean16)->Arg(0)->Arg(1)->Arg(2);

// Windows past 16-bit counts (the means in double lanes).
void BM_FormBoxMean200(benchmark::State& state) {
  UnderForm(state);
  Work image;
  TimedOn(state, image, StageImages().smoothed, [&] { YFExtractBoxMean(kW, kH, image.rows, 200); });
  RestoreForms();
}
BENCHMARK(BM_FormBoxMean200)->Arg(0)->Arg(1)->Arg(2);

// The orientation field: with AVX2 its orientations and coherences are made
// in the moments' own pass.
void BM_FormComputeOrientations(benchmark::State& state) {
  UnderForm(state);
  Work image, orientation;
  TimedOn(state, image, Prepared(),
          [&] { YFExtractComputeOrientations(kW, kH, image.rows, orientation.rows, 12, 70, Y_FALSE); });
  RestoreForms();
}
BENCHMARK(BM_FormComputeOrientations)->Arg(0)->Arg(1)->Arg(2);

void BM_FormNormalizeLocalContrast128(benchmark::State& state) {
  UnderForm(state);
  Work image, centre;
  image.Load(StageImages().input);
  std::vector<YUInt8> smoothed = StageImages().input;
  {
    Work box;
    box.Load(smoothed);
    YFExtractBoxMean(kW, kH, box.rows, 4);
    smoothed = Pixels(box.rows);
  }
  TimedOn(state, centre, smoothed, [&] { YFExtractNormalizeLocalContrast(kW, kH, image.rows, centre.rows, 128); });
  RestoreForms();
}
BENCHMARK(BM_FormNormalizeLocalContrast128)->Arg(0)->Arg(1)->Arg(2);

void BM_FormMarkBadAreas(benchmark::State& state) {
  UnderForm(state);
  Work O, K;
  K.Load(StageImages().coherence);
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  YUInt8 quality = 0;
  TimedOn(state, O, StageImages().orientation,
          [&] { YFExtractMarkBadAreas(kW, kH, O.rows, K.rows, hRecord, 16, 60, 16, &quality); });
  YObjectUnref(hRecord);
  RestoreForms();
}
BENCHMARK(BM_FormMarkBadAreas)->Arg(0)->Arg(1)->Arg(2);

void BM_FormMajorityAndG(benchmark::State& state) {
  UnderForm(state);
  Work image, O;
  O.Load(StageImages().orientation);
  TimedOn(state, image, StageImages().binary, [&] {
    YFExtractMajorityFilter(YFExtractPlane<YUInt8>{kW, kH, image.rows});
    benchmark::DoNotOptimize(YFExtractComputeG(kW, kH, image.rows, O.rows));
  });
  RestoreForms();
}
BENCHMARK(BM_FormMajorityAndG)->Arg(0)->Arg(1)->Arg(2);

void BM_FormResample385To500(benchmark::State& state) {
  UnderForm(state);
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
  RestoreForms();
}
BENCHMARK(BM_FormResample385To500)->Arg(0)->Arg(1)->Arg(2);

void BM_MajorityFilter(benchmark::State& state) {
  Work image;
  TimedOn(state, image, StageImages().binary, [&] {
    YFExtractMajorityFilter(YFExtractPlane<YUInt8>{kW, kH, image.rows});
  });
}
BENCHMARK(BM_MajorityFilter);

void BM_Thin(benchmark::State& state) {
  Work image;
  TimedOn(state, image, StageImages().filtered, [&] {
    YFExtractThin(YFExtractPlane<YUInt8>{kW, kH, image.rows}, FullDefaults());
  });
}
BENCHMARK(BM_Thin);

// Thinning a pixel at a time (the kit's switch off), the form the bit-sliced
// one above is tested against.
void BM_ThinPixelAtATime(benchmark::State& state) {
  Work image;
  ycore::SetSimdDisabled(true);
  TimedOn(state, image, StageImages().filtered, [&] {
    YFExtractThin(YFExtractPlane<YUInt8>{kW, kH, image.rows}, FullDefaults());
  });
  ycore::SetSimdDisabled(false);
}
BENCHMARK(BM_ThinPixelAtATime);

// Thinning two words a step (AVX2 off), beside BM_Thin's four where the
// processor has AVX2.
void BM_ThinTwoWords(benchmark::State& state) {
  Work image;
  ycore::SetAvx2Disabled(true);
  TimedOn(state, image, StageImages().filtered, [&] {
    YFExtractThin(YFExtractPlane<YUInt8>{kW, kH, image.rows}, FullDefaults());
  });
  ycore::SetAvx2Disabled(false);
}
BENCHMARK(BM_ThinTwoWords);

// The light pass's corner smoothing (on the frame's full binary image here),
// bit-sliced and a pixel at a time.
void BM_SmoothCorners(benchmark::State& state) {
  Work image;
  ycore::SetSimdDisabled(state.range(0) == 0);
  TimedOn(state, image, StageImages().filtered, [&] {
    YFExtractSmoothCorners(YFExtractPlane<YUInt8>{kW, kH, image.rows});
  });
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
    YFExtractParams params = YFExtractorOfUnchecked(h)->Params;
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
  YFExtractThin(YFExtractPlane<YUInt8>{kW, kH, thinned.rows}, p);
  YInt32 minutiae = 0;
  for (auto _ : state) {
    YFExtractCopyRows(skeleton.rows, thin ? frame.binary.rows : thinned.rows, kW, kH);
    if (thin) YFExtractThin(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows}, p);
    YFExtractBridgeGaps(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows}, frame.orientation.rows, p);
    YFExtractEliminateEyes(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows}, frame.orientation.rows, p);
    YFExtractStoreMinutiae(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows},
                           {frame.orientation.rows, frame.coherence.rows, nullptr}, hSet, Y_FALSE, Y_TRUE, p);
    YFExtractFilterMinutiae(YFExtractProcessingWindow{kW, kH, kW - 1, kH - 1}, frame.orientation.rows, hSet, 255, p);
    YFExtractComputeRidgeCounts(YFExtractPlane<const YUInt8>{kW, kH, skeleton.rows}, frame.orientation.rows, mask.rows,
                                {hRecord, hSet}, Y_FALSE, p);
    minutiae = YFSubRecordOfUnchecked(hSet)->minutiae.count;
    benchmark::DoNotOptimize(minutiae);
  }
  state.counters["minutiae"] = minutiae;
  YObjectUnref(hRecord);
}

void BM_MinutiaChainWithThinning(benchmark::State& state) { MinutiaChain(state, true); }
BENCHMARK(BM_MinutiaChainWithThinning);

void BM_MinutiaChainOnSkeleton(benchmark::State& state) { MinutiaChain(state, false); }
BENCHMARK(BM_MinutiaChainOnSkeleton);

// ---- The orientation field's kernels, by form ------------------------------------
//
// The pixel orientation field (radius 12) and the adaptive filter's
// orientations and counts alone, with the kernels the processor runs best
// (0), SSE2 only (1) and the scalar definitions (2).

void ChooseForm(benchmark::State& state) {
  ycore::SetSimdDisabled(state.range(0) == 2);
  ycore::SetAvx2Disabled(state.range(0) == 1);
}

void RestoreForm() {
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
}

void BM_OrientationFieldByForm(benchmark::State& state) {
  Work image, orientation;
  ChooseForm(state);
  for (auto _ : state) {
    state.PauseTiming();
    image.Load(Prepared());
    state.ResumeTiming();
    YFExtractComputeOrientations(kW, kH, image.rows, orientation.rows, 12, 70, Y_FALSE);
    benchmark::ClobberMemory();
  }
  RestoreForm();
}
BENCHMARK(BM_OrientationFieldByForm)->Arg(0)->Arg(1)->Arg(2);

void BM_UpdateOrientationsAndCountsByForm(benchmark::State& state) {
  Work image, O, counter;
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
  YFCore core = {kW / 2, kH / 2, 0};
  YListAdd(&YFRecordOfUnchecked(hRecord)->cores, nullptr, &core, sizeof core);
  image.Load(StageImages().binary);
  ChooseForm(state);
  for (auto _ : state) {
    state.PauseTiming();
    O.Load(StageImages().orientation);
    counter.Load(StageImages().coherence);
    state.ResumeTiming();
    YFExtractUpdateOrientationsAndCounts(YFExtractPlane<YUInt8>{kW, kH, O.rows},
                                         YFExtractPlane<const YUInt8>{kW, kH, image.rows},
                                         YFExtractPlane<YUInt8>{kW, kH, counter.rows}, hRecord, FullDefaults());
    benchmark::ClobberMemory();
  }
  RestoreForm();
  YObjectUnref(hRecord);
}
BENCHMARK(BM_UpdateOrientationsAndCountsByForm)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

// ---- One stage at a time: the minutia chain's steps, the G value, the light pass --------------
//
// The chain's steps one by one on the frame's skeleton (each fed with what
// the steps before it left, untimed): gap bridging, eye elimination, storing
// the minutiae with quality and curvature, the filter and the ridge counts;
// the record's G value on the final binary image; and the light pass's two
// halves and its two smoothings on the frame at half the processing
// resolution (166 x 117), as the driver resamples it.

namespace {

enum MinutiaStep { kBridgeGaps, kEliminateEyes, kStoreMinutiae, kFilterMinutiae, kRidgeCounts, kMinutiaStepCount };
const char* const kMinutiaStepNames[kMinutiaStepCount] = {"bridge gaps", "eliminate eyes", "store minutiae",
                                                          "filter minutiae", "ridge counts"};

// A default extractor's parameter blocks and minutia limit.
struct Defaults {
  YFExtractParams params;
  YFExtractLightParams light;
  YInt32 maxMinutiaCount;
};
const Defaults& DefaultExtractor() {
  static const Defaults defaults = [] {
    HYObject h = nullptr;
    YfeCreate(&h);
    const YFExtractor_* pExtractor = YFExtractorOfUnchecked(h);
    Defaults d{pExtractor->Params, pExtractor->LightParams, pExtractor->MaxMinutiaCount};
    YObjectUnref(h);
    return d;
  }();
  return defaults;
}

struct MinutiaSteps {
  const YFExtractParams& p = DefaultExtractor().params;
  HYFRecord hRecord = nullptr;
  HYFSubRecord hSet = nullptr;
  Work skeleton, mask, thinned;
  MinutiaSteps() {
    YFRecordCreate(Y_FALSE, kW, kH, 500, 500, 0, &hRecord);
    YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighbors);
    YFRecordSetMinutiaFormat(hRecord, yfmfHasQuality | yfmfHasCurvature);
    YFRecordGetSubRecordRaw(hRecord, kYFSubRecordMain, &hSet);
    YFExtractCopyRows(thinned.rows, Binary().binary.rows, kW, kH);
    YFExtractThin(YFExtractPlane<YUInt8>{kW, kH, thinned.rows}, p);
  }
  ~MinutiaSteps() { YObjectUnref(hRecord); }
  void Run(int step) {
    const BinaryFrame& frame = Binary();
    switch (step) {
      case kBridgeGaps:
        YFExtractBridgeGaps(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows}, frame.orientation.rows, p);
        break;
      case kEliminateEyes:
        YFExtractEliminateEyes(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows}, frame.orientation.rows, p);
        break;
      case kStoreMinutiae:
        YFExtractStoreMinutiae(YFExtractPlane<YUInt8>{kW, kH, skeleton.rows},
                               {frame.orientation.rows, frame.coherence.rows, nullptr}, hSet, Y_FALSE, Y_TRUE, p);
        break;
      case kFilterMinutiae:
        YFExtractFilterMinutiae(YFExtractProcessingWindow{kW, kH, kW - 1, kH - 1}, frame.orientation.rows, hSet, 255,
                                p);
        break;
      default:
        YFExtractComputeRidgeCounts(YFExtractPlane<const YUInt8>{kW, kH, skeleton.rows}, frame.orientation.rows,
                                    mask.rows, {hRecord, hSet}, Y_FALSE, p);
        break;
    }
  }
};

void BM_MinutiaStep(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  MinutiaSteps steps;
  for (auto _ : state) {
    state.PauseTiming();
    YFExtractCopyRows(steps.skeleton.rows, steps.thinned.rows, kW, kH);
    for (int s = 0; s < step; s++) steps.Run(s);
    state.ResumeTiming();
    steps.Run(step);
    benchmark::ClobberMemory();
  }
  state.SetLabel(kMinutiaStepNames[step]);
  state.counters["minutiae"] = YFSubRecordOfUnchecked(steps.hSet)->minutiae.count;
}
BENCHMARK(BM_MinutiaStep)->DenseRange(0, kMinutiaStepCount - 1);

// The scanning steps (bridges, eyes, storing) with AVX2 off: their SSE2 forms.
void BM_MinutiaStepSse2(benchmark::State& state) {
  ycore::SetAvx2Disabled(true);
  BM_MinutiaStep(state);
  ycore::SetAvx2Disabled(false);
}
BENCHMARK(BM_MinutiaStepSse2)->DenseRange(0, kStoreMinutiae);

void BM_ComputeG(benchmark::State& state) {
  const BinaryFrame& frame = Binary();
  for (auto _ : state) benchmark::DoNotOptimize(YFExtractComputeG(kW, kH, frame.binary.rows, frame.orientation.rows));
}
BENCHMARK(BM_ComputeG);

constexpr YInt32 kLW = 166, kLH = 117;

// The frame at half the processing resolution, then through the light
// pass's first half: the input (I), its orientations (O) and coherence (S).
struct LightStages {
  std::vector<YUInt8> input, prepared, orientation, coherence;
};

std::vector<YUInt8> LightPixels(YUInt8** rows) {
  std::vector<YUInt8> pixels;
  for (YInt32 y = 0; y < kLH; y++) pixels.insert(pixels.end(), rows[y], rows[y] + kLW);
  return pixels;
}

struct LightWork {
  YUInt8** rows = nullptr;
  LightWork() { YFExtractAllocRows(kLW, kLH, &rows); }
  ~LightWork() { YFExtractFreeRows(rows, kLH); }
  void Load(const std::vector<YUInt8>& pixels) {
    for (YInt32 y = 0; y < kLH; y++) std::copy(pixels.begin() + y * kLW, pixels.begin() + (y + 1) * kLW, rows[y]);
  }
};

// A record as the driver makes the light pass's: Inverted kept, eight
// neighbours.
HYFRecord LightRecord() {
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, 256, 180, 385, 385, 0, &hRecord);
  YFRecordOfUnchecked(hRecord)->subRecordTypes = yfsrtInverted;
  YFRecordOfUnchecked(hRecord)->minutiaFormat = yfmfHasG | yfmfHasCurvature | yfmfHasQuality;
  YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighbors);
  return hRecord;
}

// The light pass's window and what the benches ask of it: a new record, no
// singular points kept, the extractor's minutia cut, no type chosen.
YFExtractProcessingWindow LightWindow() { return {kLW, kLH, kLW - 1, kLH - 1}; }
YFExtractPassRequest LightRequest() {
  return {Y_FALSE, Y_FALSE, Y_FALSE, DefaultExtractor().maxMinutiaCount, 0, 0, 0, yfmtUnknown};
}

const LightStages& Light() {
  static LightStages stages;
  if (!stages.input.empty()) return stages;
  ysim::GrayBmp bmp;
  std::string error;
  LightWork I, O, S;
  if (ysim::ReadGrayBmp(std::string(Y_BENCH_DATA_DIR) + "/sensor-captures/capture-05-256x180.bmp", &bmp, &error)) {
    YFExtractResample(0, 0, bmp.width, bmp.height, bmp.width, bmp.pixels.data(), kLW, kLH, I.rows);
  } else {
    YFExtractFillRows(I.rows, 128, kLW, kLH);
  }
  stages.input = LightPixels(I.rows);
  HYFRecord hRecord = LightRecord();
  YFExtractLightOrientations(LightWindow(), {I.rows, O.rows, S.rows}, hRecord, LightRequest(),
                             &DefaultExtractor().light);
  YObjectUnref(hRecord);
  stages.prepared = LightPixels(I.rows);
  stages.orientation = LightPixels(O.rows);
  stages.coherence = LightPixels(S.rows);
  return stages;
}

void BM_LightOrientations(benchmark::State& state) {
  LightWork I, O, S;
  for (auto _ : state) {
    state.PauseTiming();
    I.Load(Light().input);
    HYFRecord hRecord = LightRecord();
    state.ResumeTiming();
    YFExtractLightOrientations(LightWindow(), {I.rows, O.rows, S.rows}, hRecord, LightRequest(),
                               &DefaultExtractor().light);
    state.PauseTiming();
    YObjectUnref(hRecord);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LightOrientations);

void BM_LightMinutiae(benchmark::State& state) {
  LightWork I, O, S;
  S.Load(Light().coherence);
  for (auto _ : state) {
    state.PauseTiming();
    I.Load(Light().prepared);
    O.Load(Light().orientation);
    HYFRecord hRecord = LightRecord();
    state.ResumeTiming();
    YFExtractLightMinutiae(LightWindow(), {I.rows, O.rows, S.rows}, hRecord, LightRequest(),
                           &DefaultExtractor().light);
    state.PauseTiming();
    YObjectUnref(hRecord);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LightMinutiae);

void BM_SmoothAlongRidgesLight(benchmark::State& state) {
  LightWork I, O;
  O.Load(Light().orientation);
  for (auto _ : state) {
    state.PauseTiming();
    I.Load(Light().prepared);
    state.ResumeTiming();
    YFExtractSmoothAlongRidgesLight(kLW, kLH, I.rows, O.rows);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SmoothAlongRidgesLight);

void BM_OrientFilterLight(benchmark::State& state) {
  const YFExtractLightParams& p = DefaultExtractor().light;
  LightWork I, O;
  O.Load(Light().orientation);
  for (auto _ : state) {
    state.PauseTiming();
    I.Load(Light().prepared);
    YFExtractSmoothAlongRidgesLight(kLW, kLH, I.rows, O.rows);
    YFExtractBinarizeSimple(kLW, kLH, I.rows, p.BinarizationWindow2);
    state.ResumeTiming();
    YFExtractOrientFilterLight(kLW, kLH, I.rows, p.OrientFilteringWindow, p.OrientFilteringIterations,
                               p.UseOldOrients);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OrientFilterLight);

}  // namespace
