// Speed of the finger matcher: whole verifications (a probe prepared once,
// the synthetic records of 40 to 60 minutiae stored in memory, one
// YFMatchRecords per gallery record) with the SSE2 and the scalar kernel,
// and the time of each stage of one comparison: loading the stored gallery,
// rebuilding its neighbour table, the similarity, the pair selection and
// the consistency; the matcher on the extractor's own records of the
// synthetic set (typed minutiae with ridge counts, the records the host and
// identification compare); also a full probe against a light record and a pair of
// palms of about 1,000 minutiae.  The bytes a working data holds are
// reported as counters.  The verification and the stage benchmarks take the
// kernels' form as an argument: 2 AVX2 (where the processor has it), 1 SSE2,
// 0 scalar (every vector kernel off).
#include "biometrics/extractor.h"
#include "biometrics/matching/matching_internal.h"
#include "bench/bench_data.h"
#include "media/image.h"
#include "core/kit/simd.h"
#include "bench/synthetic_records.h"
#include "tools/xyt/xyt_reader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

using Bytes = std::vector<YUInt8>;

const std::vector<Bytes>& Records() {
  static std::vector<Bytes> records;
  if (!records.empty()) return records;
  records = ybench::SyntheticRecords(30, 60);
  return records;
}

// Holds the kernels' form for one benchmark: 2 AVX2, 1 SSE2, 0 scalar.
struct KernelForm {
  explicit KernelForm(int64_t form) {
    ycore::SetSimdDisabled(form == 0);
    ycore::SetAvx2Disabled(form == 1);
  }
  ~KernelForm() {
    ycore::SetSimdDisabled(false);
    ycore::SetAvx2Disabled(false);
  }
};

struct Setup {
  YFMatchCoreParams params;
  YUInt8 rotation;
  YFMatchData* pData = nullptr;
  explicit Setup(bool useAsm) {
    HYObject hMatcher = nullptr;
    YMCreate(&hMatcher);
    params = YMatcherOfUnchecked(hMatcher)->fingers.Params;
    rotation = YMatcherOfUnchecked(hMatcher)->fingers.MaximalRotation;
    YObjectUnref(hMatcher);
    params.UseAsm = useAsm ? Y_TRUE : Y_FALSE;
    const Bytes& probe = Records()[0];
    YFMatchCreateData(Y_FALSE, &params, &pData);
    YFMatchPrepareProbe(pData, Y_FALSE, probe.data(), probe.size(), &params, nullptr);
  }
  ~Setup() { YFMatchFreeData(pData); }
  HYFSubRecord ProbeSet() const { return YFRecordOfUnchecked(pData->probe.hRecord)->subRecords[0]; }
  HYFSubRecord GallerySet() const { return YFRecordOfUnchecked(pData->gallery.hRecord)->subRecords[0]; }
  void LoadGallery(const Bytes& gallery) {
    YFMatchLoadRecord(pData, &pData->gallery, Y_FALSE, gallery.data(), gallery.size(), &params, Y_FALSE);
    YFMatchUpdateSubRecord(GallerySet(), &params);
    YInt32 nP = YFSubRecordOfUnchecked(ProbeSet())->minutiae.count, nG = YFSubRecordOfUnchecked(GallerySet())->minutiae.count;
    YFMatchGrow(&pData->scores, static_cast<YSizeType>(nP) * nG);
    YFMatchGrow(&pData->scratch[2], static_cast<YSizeType>(nG));
  }
};

// What a working data holds, in bytes.
YInt64 HeldBytes(const YFMatchData* p) {
  YInt64 bytes = sizeof(YFMatchData);
  bytes += static_cast<YInt64>(p->scores.capacity) * 4 + static_cast<YInt64>(p->partScores.capacity) * 4 +
           static_cast<YInt64>(p->marks.capacity);
  for (const auto& s : p->scratch) bytes += static_cast<YInt64>(s.capacity) * 4;
  bytes += static_cast<YInt64>(p->pairs.capacity) * sizeof(YFMatchMinutiaPair);
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    const YFMatchSubRecordData& s = p->probe.arSubRecords[k];
    bytes += static_cast<YInt64>(s.indexMap.capacity) * 4 + static_cast<YInt64>(s.packed.capacity) * 128;
    bytes += static_cast<YInt64>(s.lanes.capacity) * static_cast<YInt64>(sizeof(YFMatchProbeLanes)) +
             static_cast<YInt64>(s.bytes.capacity) * static_cast<YInt64>(sizeof(YFMatchProbeBytes));
    bytes += sizeof s;
    const YFSubMatchingDetails_* pSub = YFSubMatchingDetailsOfUnchecked(YFMatchingDetailsOfUnchecked(p->hDetails)->subDetails[k]);
    bytes += static_cast<YInt64>(pSub->capacity < 0 ? 0 : pSub->capacity) * sizeof(YFMatedMinutia);
  }
  if (p->pSimd != nullptr) bytes += sizeof(YFMatchSimdConstants);
  // The gallery records it keeps, by the cache's own estimate.
  YInt32 kept = 0;
  YSizeType cached = 0;
  YFMatchGalleryCacheUsage(p, &kept, &cached);
  bytes += static_cast<YInt64>(cached);
  return bytes;
}

// The probe prepared in setup against each record in turn, one pair an
// iteration.
void MatchInTurn(benchmark::State& state, Setup& setup, const std::vector<Bytes>& records) {
  size_t i = 0;
  for (auto _ : state) {
    const Bytes& gallery = records[i++ % records.size()];
    YResult result = YFMatchRecords(setup.pData, Y_FALSE, gallery.data(), gallery.size(), &setup.params,
                                    setup.rotation, Y_FALSE);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["records"] = static_cast<double>(records.size());
}

void BM_Verify(benchmark::State& state) {
  KernelForm form(state.range(1));
  Setup setup(state.range(0) != 0);
  const std::vector<Bytes>& records = Records();
  MatchInTurn(state, setup, records);
}
BENCHMARK(BM_Verify)->ArgNames({"asm", "form"})->Args({1, 2})->Args({1, 1})->Args({1, 0})->Args({0, 0});

// The extractor's records of the synthetic set's 80 images, stored, in file
// order (the images it refuses left out).
const std::vector<Bytes>& OwnRecords() {
  static std::vector<Bytes> records;
  static bool made = false;
  if (made) return records;
  made = true;
  HYFExtractor hExtractor = nullptr;
  if (Y_FAILED(YfeCreate(&hExtractor))) return records;
  for (int finger = 101; finger <= 110; ++finger) {
    for (int impression = 1; impression <= 8; ++impression) {
      char name[64];
      std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8/%d_%d.bmp", finger, impression);
      HYObject hImage = nullptr;
      std::string path = std::string(Y_BENCH_DATA_DIR) + name;
      if (Y_FAILED(YImageCreateFromFileA(path.c_str(), nullptr, 0, nullptr, &hImage))) continue;
      HYObject hGray = nullptr;
      YPixelFormat format = 0;
      YResult result = YImageGetPixelFormat(hImage, &format);
      if (Y_SUCCEEDED(result)) {
        result = format == ypfGrayscale8U ? YObjectRefOut(hImage, &hGray) : YImageToGrayscale(hImage, &hGray);
      }
      YObjectUnref(hImage);
      if (Y_FAILED(result)) continue;
      YfeExtractionStatus status = 0;
      HYFRecord hRecord = nullptr;
      result = YfeExtract(hExtractor, hGray, yfpUnknown, yfitLiveScanPlain, &status, &hRecord);
      YObjectUnref(hGray);
      if (Y_FAILED(result) || hRecord == nullptr) continue;
      YSizeType size = 0;
      Bytes stored;
      if (Y_SUCCEEDED(YFRecordGetSize(hRecord, 0, &size))) {
        stored.resize(size);
        if (Y_SUCCEEDED(YFRecordSaveToMemory(hRecord, stored.data(), size, 0, &size))) records.push_back(stored);
      }
      YObjectUnref(hRecord);
    }
  }
  YObjectUnref(hExtractor);
  return records;
}

// One probe of the extractor's records against all of them in turn, as the
// all-pairs evaluation of the set compares them.
void BM_VerifyOwnTemplates(benchmark::State& state) {
  const std::vector<Bytes>& records = OwnRecords();
  if (records.empty()) {
    state.SkipWithError("no records extracted from the synthetic set");
    return;
  }
  KernelForm form(state.range(0));
  Setup setup(true);
  YFMatchPrepareProbe(setup.pData, Y_FALSE, records[0].data(), records[0].size(), &setup.params, nullptr);
  MatchInTurn(state, setup, records);
}
BENCHMARK(BM_VerifyOwnTemplates)->ArgName("form")->Arg(2)->Arg(1)->Arg(0);

void BM_StageLoad(benchmark::State& state) {
  Setup setup(true);
  const std::vector<Bytes>& records = Records();
  size_t i = 0;
  for (auto _ : state) {
    const Bytes& gallery = records[i++ % records.size()];
    benchmark::DoNotOptimize(YFMatchLoadRecord(setup.pData, &setup.pData->gallery, Y_FALSE, gallery.data(),
                                               gallery.size(), &setup.params, Y_FALSE));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StageLoad);

void BM_StageNeighbourRebuild(benchmark::State& state) {
  KernelForm form(state.range(0));
  Setup setup(true);
  const std::vector<Bytes>& records = Records();
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Bytes& gallery = records[i++ % records.size()];
    YFMatchLoadRecord(setup.pData, &setup.pData->gallery, Y_FALSE, gallery.data(), gallery.size(), &setup.params,
                      Y_FALSE);
    state.ResumeTiming();
    benchmark::DoNotOptimize(YFMatchUpdateSubRecord(setup.GallerySet(), &setup.params));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StageNeighbourRebuild)->ArgName("form")->Arg(2)->Arg(1)->Arg(0);

// The stages after loading, on one gallery record.  The similarity also at
// a distance limit of 31, just past what the byte lanes of the AVX2 form
// take, which runs its 16-bit lanes.
void BM_StageSimilarity(benchmark::State& state) {
  KernelForm form(state.range(1));
  Setup setup(state.range(0) != 0);
  setup.params.MaxNeighborDistDiff = static_cast<YInt32>(state.range(2));
  setup.LoadGallery(Records()[1]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(YFMatchComputePairScoresPacked(setup.pData, &setup.pData->probe.arSubRecords[0],
                                                            setup.GallerySet(), &setup.params, setup.rotation));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StageSimilarity)
    ->ArgNames({"asm", "form", "dist"})
    ->Args({1, 2, 15})
    ->Args({1, 2, 31})
    ->Args({1, 1, 15})
    ->Args({0, 0, 15});

void BM_StageSelection(benchmark::State& state) {
  KernelForm form(state.range(0));
  Setup setup(true);
  setup.LoadGallery(Records()[1]);
  YFMatchComputePairScoresPacked(setup.pData, &setup.pData->probe.arSubRecords[0], setup.GallerySet(), &setup.params,
                                 setup.rotation);
  YInt64 sum = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YFMatchSelectCandidatePairs(setup.pData, setup.ProbeSet(),
                                                         &setup.pData->probe.arSubRecords[0], setup.GallerySet(),
                                                         &setup.params, setup.rotation, Y_FALSE, &sum));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StageSelection)->ArgName("form")->Arg(2)->Arg(0);

void BM_StageConsistency(benchmark::State& state) {
  KernelForm form(state.range(0));
  Setup setup(true);
  setup.LoadGallery(Records()[1]);
  YFMatchComputePairScoresPacked(setup.pData, &setup.pData->probe.arSubRecords[0], setup.GallerySet(), &setup.params,
                                 setup.rotation);
  YInt64 sum = 0;
  YFMatchSelectCandidatePairs(setup.pData, setup.ProbeSet(), &setup.pData->probe.arSubRecords[0], setup.GallerySet(),
                              &setup.params, setup.rotation, Y_FALSE, &sum);
  YInt32 count = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YFMatchAddPairConsistency(setup.pData, setup.ProbeSet(), setup.GallerySet(),
                                                       &setup.params, &sum, &count, Y_FALSE, Y_FALSE));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["pairs"] = setup.pData->pairCount;
}
BENCHMARK(BM_StageConsistency)->ArgName("form")->Arg(2)->Arg(0);

// The record's bytes saved with flags; the record is released.
Bytes SavedRecord(HYFRecord hRecord, YUInt32 flags) {
  YSizeType size = 0;
  YFRecordGetSize(hRecord, flags, &size);
  Bytes bytes(size);
  YFRecordSaveToMemory(hRecord, bytes.data(), size, flags, &size);
  YObjectUnref(hRecord);
  return bytes;
}

// A full probe with every set (product type 0x100) against a light gallery
// record (0x200): the probe's Light set against the gallery's main set.
Bytes SixSetRecord(YUInt16 productType, const std::string& path) {
  std::vector<YFMinutia> minutiae;
  yxyt::ReadMinutiae(path, 384, &minutiae);
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, 288, 384, 500, 500, 0, &hRecord);
  YFRecordOfUnchecked(hRecord)->subRecordTypes = 31;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    for (const YFMinutia& m : minutiae) YFSubRecordAddMinutia(YFRecordOfUnchecked(hRecord)->subRecords[k], &m);
  }
  YFRecordSetCbeffProductType(hRecord, productType);
  return SavedRecord(hRecord, 0);
}

void BM_VerifyCaseB(benchmark::State& state) {
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YFMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->fingers.Params;
  YUInt8 rotation = YMatcherOfUnchecked(hMatcher)->fingers.MaximalRotation;
  YObjectUnref(hMatcher);
  params.UsedSubRecords = 31;
  std::string dir = std::string(Y_BENCH_DATA_DIR) + "/fingerprints/synthetic-10x8-peer/";
  Bytes probe = SixSetRecord(0x100, dir + "101_1.xyt");
  Bytes gallery = SixSetRecord(0x200, dir + "101_2.xyt");
  YFMatchData* pData = nullptr;
  YFMatchCreateData(Y_FALSE, &params, &pData);
  YFMatchPrepareProbe(pData, Y_FALSE, probe.data(), probe.size(), &params, nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        YFMatchRecords(pData, Y_FALSE, gallery.data(), gallery.size(), &params, rotation, Y_FALSE));
  }
  YInt32 score = 0;
  YMatchingDetailsBaseGetScore(pData->hDetails, &score);
  state.counters["score"] = score;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  YFMatchFreeData(pData);
}
BENCHMARK(BM_VerifyCaseB);

// A palm of version 3 made of sixteen synthetic fingerprint tiles (fingers
// firstFinger..firstFinger+3, impressions firstImpression..+3) spread over a
// 14-bit canvas: about 1,000 minutiae.
Bytes PalmRecord(YInt32 firstFinger, YInt32 firstImpression) {
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_TRUE, 16384, 16384, 500, 500, 0, &hRecord);
  YFRecordSetPosition(hRecord, yfpRightFullPalm);
  YInt32 t = 0;
  for (YInt32 f = firstFinger; f < firstFinger + 4; ++f) {
    for (YInt32 i = firstImpression; i < firstImpression + 4; ++i, ++t) {
      char name[64];
      std::snprintf(name, sizeof name, "/fingerprints/synthetic-10x8-peer/%d_%d.xyt", 100 + f, i);
      std::vector<YFMinutia> minutiae;
      yxyt::ReadMinutiae(std::string(Y_BENCH_DATA_DIR) + name, 384, &minutiae);
      for (YFMinutia m : minutiae) {
        m.X = static_cast<YUInt16>(m.X + (t % 5) * 2600);
        m.Y = static_cast<YUInt16>(m.Y + (t / 5) * 2600);
        YFRecordAddMinutia(hRecord, &m);
      }
    }
  }
  const YUInt32 version3 = 0x30000000u;
  return SavedRecord(hRecord, version3);
}

YInt32 MainSetCount(const Bytes& record) {
  HYFRecord hRecord = nullptr;
  YInt32 count = 0;
  if (Y_SUCCEEDED(YFRecordCreateFromMemory(record.data(), record.size(), 0, nullptr, &hRecord))) {
    YFRecordGetMinutiaCount(hRecord, &count);
  }
  YObjectUnref(hRecord);
  return count;
}

// A palm probe against a palm of other impressions of the same fingers,
// with the SSE2 and the scalar kernel.
void BM_VerifyPalm(benchmark::State& state) {
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YFMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->palms.Params;
  YUInt8 rotation = YMatcherOfUnchecked(hMatcher)->palms.MaximalRotation;
  YObjectUnref(hMatcher);
  params.UseAsm = state.range(0) != 0 ? Y_TRUE : Y_FALSE;
  Bytes probe = PalmRecord(1, 1);
  Bytes gallery = PalmRecord(1, 5);
  YFMatchData* pData = nullptr;
  YFMatchCreateData(Y_TRUE, &params, &pData);
  YFMatchPrepareProbe(pData, Y_TRUE, probe.data(), probe.size(), &params, nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(YFMatchRecords(pData, Y_TRUE, gallery.data(), gallery.size(), &params, rotation, Y_FALSE));
  }
  YInt32 score = 0;
  YMatchingDetailsBaseGetScore(pData->hDetails, &score);
  state.counters["score"] = score;
  state.counters["probe_minutiae"] = MainSetCount(probe);
  state.counters["gallery_minutiae"] = MainSetCount(gallery);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  YFMatchFreeData(pData);
}
BENCHMARK(BM_VerifyPalm)->ArgName("asm")->Arg(1)->Arg(0);

// Two stages of the palm pair: the gallery palm's neighbour rebuild (load
// included) and the similarity over its 1,000 x 1,000 cells.
void BM_StagePalm(benchmark::State& state) {
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YFMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->palms.Params;
  YUInt8 rotation = YMatcherOfUnchecked(hMatcher)->palms.MaximalRotation;
  YObjectUnref(hMatcher);
  bool similarity = state.range(0) != 0;
  params.UseAsm = state.range(1) != 0 ? Y_TRUE : Y_FALSE;
  Bytes probe = PalmRecord(1, 1);
  Bytes gallery = PalmRecord(1, 5);
  YFMatchData* pData = nullptr;
  YFMatchCreateData(Y_TRUE, &params, &pData);
  YFMatchPrepareProbe(pData, Y_TRUE, probe.data(), probe.size(), &params, nullptr);
  auto load = [&] {
    YFMatchLoadRecord(pData, &pData->gallery, Y_TRUE, gallery.data(), gallery.size(), &params, Y_FALSE);
    YFMatchUpdateSubRecord(YFRecordOfUnchecked(pData->gallery.hRecord)->subRecords[0], &params);
  };
  load();
  HYFSubRecord hGallery = YFRecordOfUnchecked(pData->gallery.hRecord)->subRecords[0];
  YInt32 nP = YFSubRecordOfUnchecked(YFRecordOfUnchecked(pData->probe.hRecord)->subRecords[0])->minutiae.count;
  YInt32 nG = YFSubRecordOfUnchecked(hGallery)->minutiae.count;
  YFMatchGrow(&pData->scores, static_cast<YSizeType>(nP) * nG);
  YFMatchGrow(&pData->scratch[2], static_cast<YSizeType>(nG));
  for (auto _ : state) {
    if (similarity) {
      benchmark::DoNotOptimize(
          YFMatchComputePairScoresPacked(pData, &pData->probe.arSubRecords[0], hGallery, &params, rotation));
    } else {
      load();
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  YFMatchFreeData(pData);
}
BENCHMARK(BM_StagePalm)->ArgNames({"similarity", "asm"})->Args({0, 1})->Args({1, 1})->Args({1, 0});

// The bytes a finger and a palm working data hold after creation, and after
// a comparison of two palms of about 1,000 minutiae (the palm matrix is
// allocated then; a finger data's matrix has 255 x 255 cells from creation);
// a finger data also after meeting every record of the set (the gallery
// records it keeps).
void BM_MemoryHeld(benchmark::State& state) {
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YFMatchCoreParams finger = YMatcherOfUnchecked(hMatcher)->fingers.Params;
  YFMatchCoreParams palm = YMatcherOfUnchecked(hMatcher)->palms.Params;
  YUInt8 fingerRotation = YMatcherOfUnchecked(hMatcher)->fingers.MaximalRotation;
  YUInt8 palmRotation = YMatcherOfUnchecked(hMatcher)->palms.MaximalRotation;
  YObjectUnref(hMatcher);
  YFMatchData* pFinger = nullptr;
  YFMatchData* pPalm = nullptr;
  YFMatchCreateData(Y_FALSE, &finger, &pFinger);
  YFMatchCreateData(Y_TRUE, &palm, &pPalm);
  for (auto _ : state) benchmark::DoNotOptimize(pFinger);
  state.counters["finger_bytes"] = static_cast<double>(HeldBytes(pFinger));
  state.counters["palm_bytes"] = static_cast<double>(HeldBytes(pPalm));
  // A finger comparison of the largest sets grows nothing: 255 x 255 is its maximum.
  const Bytes& record = Records()[0];
  YFMatchPrepareProbe(pFinger, Y_FALSE, record.data(), record.size(), &finger, nullptr);
  YFMatchRecords(pFinger, Y_FALSE, record.data(), record.size(), &finger, fingerRotation, Y_TRUE);
  state.counters["finger_bytes_after_compare"] = static_cast<double>(HeldBytes(pFinger));
  // After meeting every record of the synthetic set, each kept.
  for (const Bytes& gallery : Records()) {
    YFMatchRecords(pFinger, Y_FALSE, gallery.data(), gallery.size(), &finger, fingerRotation, Y_FALSE);
  }
  state.counters["finger_bytes_after_gallery"] = static_cast<double>(HeldBytes(pFinger));
  Bytes probe = PalmRecord(1, 1);
  Bytes gallery = PalmRecord(1, 5);
  YFMatchPrepareProbe(pPalm, Y_TRUE, probe.data(), probe.size(), &palm, nullptr);
  YFMatchRecords(pPalm, Y_TRUE, gallery.data(), gallery.size(), &palm, palmRotation, Y_TRUE);
  state.counters["palm_bytes_after_1000"] = static_cast<double>(HeldBytes(pPalm));
  YFMatchFreeData(pFinger);
  YFMatchFreeData(pPalm);
}
BENCHMARK(BM_MemoryHeld)->Iterations(1);

}  // namespace
