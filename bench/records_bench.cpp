// Speed of fingerprint-record loading and saving: the matcher's gallery load
// into a reusable packed record (beside a memcpy of the same bytes), with the
// update that decodes, searches the sectors and packs the main set, the
// minutia decode beside a plain unpacking loop, the adapter's load from
// memory and saving, locating the records of gallery buffers through the
// template readers, saving a template of 255 records, the version-3 palm
// load of a 2,048-minutia set and the sector search of large palm sets.  Inputs: the
// synthetic peer sets of 40 to 60 minutiae saved as version 2, with
// ridge-counts type None and with FourNeighbors.  The voice, iris and face
// gallery reloads (reusable, no copy) are measured beside a memcpy of the
// same bytes, from records built byte by byte.
#include "biometrics/records/records_internal.h"
#include "biometrics/records/tests/modality_builders.h"
#include "bench/bench_data.h"
#include "bench/synthetic_records.h"
#include "tools/xyt/xyt_reader.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

#ifndef Y_BENCH_DATA_DIR
#define Y_BENCH_DATA_DIR ""
#endif

// The stored templates, built once.
const std::vector<std::vector<YUInt8>>& Templates(YFRidgeCountsType type) {
  static std::vector<std::vector<YUInt8>> stored[2];
  std::vector<std::vector<YUInt8>>& out = stored[type == yfrctNone ? 0 : 1];
  if (!out.empty()) return out;
  out = ybench::SyntheticRecords(40, 60, true, type);
  return out;
}

constexpr YUInt32 kGalleryFlags = YFR_SKIP_SINGULAR_POINTS | YFR_SKIP_BLOCK_ORIENTATIONS | YFR_DEFER_SUB_RECORD_UNPACKING;

HYFRecord ReusableRecord() {
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_FALSE, 1, 1, 1, 1, YFR_PACKED_NEIGHBORS, &hRecord);
  return hRecord;
}

void GalleryLoad(benchmark::State& state, YFRidgeCountsType type) {
  const auto& templates = Templates(type);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  HYFRecord hRecord = ReusableRecord();
  size_t i = 0;
  for (auto _ : state) {
    const auto& bytes = templates[i++ % templates.size()];
    benchmark::DoNotOptimize(YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), kGalleryFlags, nullptr));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  YObjectUnref(hRecord);
}

void MemcpyOfTemplates(benchmark::State& state, YFRidgeCountsType type) {
  const auto& templates = Templates(type);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  std::vector<YUInt8> target(65536);
  size_t i = 0;
  for (auto _ : state) {
    const auto& bytes = templates[i++ % templates.size()];
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// The gallery load, then the ridge-counts type 6 and the main set's update;
// reports whether a warm reload allocated anything.
void GalleryLoadAndUpdate(benchmark::State& state, YFRidgeCountsType type) {
  const auto& templates = Templates(type);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  HYFRecord hRecord = ReusableRecord();
  auto loadAndUpdate = [&](const std::vector<YUInt8>& bytes) {
    YResult result = YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), kGalleryFlags, nullptr);
    if (Y_SUCCEEDED(result)) result = YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighborsWithIndexes);
    if (Y_SUCCEEDED(result)) result = YFSubRecordUpdate(YFRecordOfUnchecked(hRecord)->subRecords[0]);
    return result;
  };
  for (const auto& bytes : templates) loadAndUpdate(bytes);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(loadAndUpdate(templates[i++ % templates.size()]));
  // Allocations per load once warm: the first allocation from here would fail.
  int allocating = 0;
  for (const auto& bytes : templates) {
    ycore::MemorySetFailCountdown(1);
    YResult result = loadAndUpdate(bytes);
    ycore::MemorySetFailCountdown(0);
    allocating += Y_FAILED(result) ? 1 : 0;
  }
  state.counters["loads_that_allocate"] = allocating;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  YObjectUnref(hRecord);
}

// The minutia decode of the main set alone, beside a plain loop over the
// same 32-bit words of the same template.
void DecodeMain(benchmark::State& state) {
  const auto& templates = Templates(yfrctNone);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  HYFRecord hRecord = ReusableRecord();
  const auto& bytes = templates[0];
  YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), kGalleryFlags, nullptr);
  YFSubRecord_* pMain = YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[0]);
  for (auto _ : state) {
    pMain->decoded = 0;
    benchmark::DoNotOptimize(YFSubRecordUnpackV2For(YFRecordOfUnchecked(hRecord), 0));
  }
  state.counters["minutiae"] = pMain->minutiae.count;
  YObjectUnref(hRecord);
}

void PlainUnpackLoop(benchmark::State& state) {
  const auto& templates = Templates(yfrctNone);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  std::vector<YFMinutia> minutiae(256);
  const auto& bytes = templates[0];
  for (auto _ : state) {
    // Main set: header 25, format, quality, count, bytes per minutia.
    const YUInt8* p = bytes.data() + 29;
    YInt32 n = bytes[27], b = bytes[28];
    for (YInt32 k = 0; k < n; ++k, p += b) {
      YUInt32 word = static_cast<YUInt32>(p[0]) | static_cast<YUInt32>(p[1]) << 8 | static_cast<YUInt32>(p[2]) << 16 |
                     static_cast<YUInt32>(p[3]) << 24;
      YFMinutia& m = minutiae[static_cast<size_t>(k)];
      m.Angle = static_cast<YUInt8>(word);
      m.Type = static_cast<YInt32>((word >> 8) & 3);
      m.Y = static_cast<YUInt16>((word >> 10) & 0x7FF);
      m.X = static_cast<YUInt16>(word >> 21);
      m.Quality = b > 4 ? p[4] : 0;
      m.Curvature = 255;
      m.G = 255;
    }
    benchmark::DoNotOptimize(minutiae.data());
    benchmark::ClobberMemory();
  }
}

void CreateFromMemory(benchmark::State& state) {
  const auto& templates = Templates(yfrctFourNeighbors);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  size_t i = 0;
  for (auto _ : state) {
    const auto& bytes = templates[i++ % templates.size()];
    HYFRecord hRecord = nullptr;
    benchmark::DoNotOptimize(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, &hRecord));
    YObjectUnref(hRecord);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void SaveToMemory(benchmark::State& state) {
  const auto& templates = Templates(yfrctFourNeighbors);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  std::vector<HYFRecord> records;
  for (const auto& bytes : templates) {
    HYFRecord hRecord = nullptr;
    if (Y_SUCCEEDED(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, &hRecord))) records.push_back(hRecord);
  }
  std::vector<YUInt8> buffer(65536);
  size_t i = 0;
  for (auto _ : state) {
    YSizeType size = 0;
    benchmark::DoNotOptimize(YFRecordSaveToMemory(records[i++ % records.size()], buffer.data(), buffer.size(), 0, &size));
  }
  for (HYFRecord hRecord : records) YObjectUnref(hRecord);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// ---- Voice, iris and face gallery reloads -------------------------------------------------

// Nanoseconds per call of operation, over enough calls to be steady.
template <typename Operation>
double NanosecondsPer(Operation operation) {
  constexpr int kCalls = 20000;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) operation();
  std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / kCalls;
}

enum class Modality { kVoice, kIris, kFace };

std::vector<YUInt8> ModalityBytes(Modality modality, YSizeType* pBfbBytes) {
  *pBfbBytes = 0;
  if (modality == Modality::kIris) return ybiotest::IrisFullAndSmall();
  if (modality == Modality::kFace) return ybiotest::FaceBytes(3, 25, 1024);
  std::mt19937 random(1);
  ybiotest::VoiceLayout layout;
  layout.dimension = 24;
  layout.componentCount = 2;
  layout.bitsPerValue = 24;
  layout.frames = {ybiotest::RandomFrame(random, 24, 200), ybiotest::RandomFrame(random, 24, 200)};
  std::vector<YUInt8> bytes = ybiotest::VoiceBytes(layout);
  YInt32 t = 24 * 25 / 2;
  *pBfbBytes = bytes.size() - 24 - (28 + 4 * static_cast<YSizeType>(24 + 2 * t) * 2);
  return bytes;
}

// The matchers' gallery load: one record created reusable and no-copy,
// reloaded for every comparison.  Reports the reload and a memcpy of the same
// bytes in nanoseconds, their ratio, and the warm reloads that allocate.
void ModalityGalleryReload(benchmark::State& state, Modality modality) {
  YSizeType bfbBytes = 0;
  std::vector<YUInt8> bytes = ModalityBytes(modality, &bfbBytes);
  using Load = YResult (*)(HYObject, const void*, YSizeType, YUInt32, YSizeType*);
  HYObject hRecord = nullptr;
  Load load = nullptr;
  constexpr YUInt32 kGallery = YMR_REUSABLE | YMR_NO_COPY;
  switch (modality) {
    case Modality::kVoice: YSRecordCreate(kGallery, &hRecord); load = YSRecordLoadFromMemory; break;
    case Modality::kIris: YERecordCreate(1, 1, kGallery, &hRecord); load = YERecordLoadFromMemory; break;
    case Modality::kFace: YLRecordCreate(kGallery, &hRecord); load = YLRecordLoadFromMemory; break;
  }
  if (Y_FAILED(load(hRecord, bytes.data(), bytes.size(), 0, nullptr))) {
    YObjectUnref(hRecord);
    return state.SkipWithError("the record does not load");
  }
  for (auto _ : state) benchmark::DoNotOptimize(load(hRecord, bytes.data(), bytes.size(), 0, nullptr));
  std::vector<YUInt8> target(bytes.size());
  double reload = NanosecondsPer([&] { benchmark::DoNotOptimize(load(hRecord, bytes.data(), bytes.size(), 0, nullptr)); });
  double copy = NanosecondsPer([&] {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  });
  int allocating = 0;
  for (int i = 0; i < 10; ++i) {
    ycore::MemorySetFailCountdown(1);
    YResult result = load(hRecord, bytes.data(), bytes.size(), 0, nullptr);
    ycore::MemorySetFailCountdown(0);
    allocating += Y_FAILED(result) ? 1 : 0;
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["reload_ns"] = reload;
  state.counters["memcpy_ns"] = copy;
  state.counters["reload_per_memcpy"] = reload / copy;
  state.counters["reloads_that_allocate"] = allocating;
  if (bfbBytes != 0) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bfbBytes));
    state.counters["memcpy_MBps"] = static_cast<double>(bytes.size()) / copy * 1e3;
  }
  YObjectUnref(hRecord);
}

// ---- Palm sets -----------------------------------------------------------------------------

// count minutiae spread evenly over the 16,384-unit palm area, fixed seed.
std::vector<YFMinutia> PalmMinutiae(YInt32 count) {
  std::mt19937 random(static_cast<unsigned>(count));
  std::uniform_int_distribution<int> coordinate(0, 16383), byte(0, 255), type(0, 3), quality(0, 100);
  std::vector<YFMinutia> minutiae(static_cast<size_t>(count));
  for (YFMinutia& m : minutiae) {
    m = YFMinutia{};
    m.X = static_cast<YUInt16>(coordinate(random));
    m.Y = static_cast<YUInt16>(coordinate(random));
    m.Type = static_cast<YFMinutiaType>(type(random));
    m.Angle = static_cast<YUInt8>(byte(random));
    m.Quality = static_cast<YUInt8>(quality(random));
    m.Curvature = static_cast<YUInt8>(byte(random));
    m.G = static_cast<YUInt8>(byte(random));
  }
  return minutiae;
}

// A version-3 palm record of one 2,048-minutia set with every minutia field
// and no ridge counts, as saved.
std::vector<YUInt8> PalmV3Bytes() {
  HYFRecord hRecord = nullptr;
  std::vector<YUInt8> bytes;
  if (Y_FAILED(YFRecordCreate(Y_TRUE, 16384, 16384, 500, 500, 0, &hRecord))) return bytes;
  YSizeType size = 0;
  bool built = Y_SUCCEEDED(YFRecordSetImpressionType(hRecord, yfitLiveScanPalm)) &&
               Y_SUCCEEDED(YFRecordSetPosition(hRecord, yfpRightFullPalm)) &&
               Y_SUCCEEDED(YFRecordSetMinutiaFormat(hRecord, 7));
  for (const YFMinutia& m : PalmMinutiae(2048)) built = built && Y_SUCCEEDED(YFRecordAddMinutia(hRecord, &m));
  if (built && Y_SUCCEEDED(YFRecordGetSize(hRecord, 0, &size))) {
    bytes.resize(size);
    if (Y_FAILED(YFRecordSaveToMemory(hRecord, bytes.data(), size, 0, &size))) bytes.clear();
  }
  YObjectUnref(hRecord);
  return bytes;
}

// The version-3 load of the palm set with flags 0 into a record made once,
// beside a plain loop that decodes the same 8-byte minutiae and writes empty
// neighbour entries; both in nanoseconds per set and their ratio.
void PalmV3Load(benchmark::State& state) {
  std::vector<YUInt8> bytes = PalmV3Bytes();
  if (bytes.empty()) return state.SkipWithError("the palm record does not save");
  HYFRecord hRecord = nullptr;
  YFRecordCreate(Y_TRUE, 1, 1, 1, 1, 0, &hRecord);
  YObjectSetFlags(hRecord, YFR_RELOADABLE);
  YResult loaded = YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), 0, nullptr);
  if (Y_FAILED(loaded)) {
    YObjectUnref(hRecord);
    return state.SkipWithError(("the palm record does not load: " + std::to_string(loaded)).c_str());
  }
  // The stored minutiae are the last 8 x 2,048 bytes of the record.
  const YUInt8* pMinutiae = bytes.data() + bytes.size() - 8 * 2048;
  std::vector<YFMinutia> minutiae(2048);
  std::vector<YFNeighborEntry> entries(2048);
  auto plain = [&] {
    const YUInt8* p = pMinutiae;
    for (size_t i = 0; i < minutiae.size(); ++i, p += 8) {
      YUInt16 xWord = static_cast<YUInt16>(p[0] | p[1] << 8), yWord = static_cast<YUInt16>(p[2] | p[3] << 8);
      YFMinutia& m = minutiae[i];
      m.X = static_cast<YUInt16>(xWord & 0x3FFF);
      m.Type = static_cast<YFMinutiaType>(xWord >> 14);
      m.Y = static_cast<YUInt16>(yWord & 0x3FFF);
      m.Angle = p[4];
      m.Quality = p[5];
      m.Curvature = p[6];
      m.G = p[7];
      YFNeighborEntryMakeEmpty(&entries[i]);
    }
    benchmark::DoNotOptimize(minutiae.data());
    benchmark::DoNotOptimize(entries.data());
    benchmark::ClobberMemory();
  };
  for (auto _ : state) benchmark::DoNotOptimize(YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), 0, nullptr));
  double load = NanosecondsPer([&] { benchmark::DoNotOptimize(YFRecordLoadFromMemory(hRecord, bytes.data(), bytes.size(), 0, nullptr)); });
  double loop = NanosecondsPer(plain);
  YFSubRecord_* pMain = YFSubRecordOfUnchecked(YFRecordOfUnchecked(hRecord)->subRecords[0]);
  bool same = pMain->minutiae.count == 2048 &&
              std::memcmp(YFSubRecordMinutiae(pMain), minutiae.data(), sizeof(YFMinutia) * 2048) == 0;
  state.counters["load_ns"] = load;
  state.counters["plain_loop_ns"] = loop;
  state.counters["load_per_plain_loop"] = load / loop;
  state.counters["same_minutiae"] = same ? 1 : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
  YObjectUnref(hRecord);
}

// The sector search of a palm set (eight sectors): through the 255-unit
// cells, as the table build does for large sets, and every pair in order.
void PalmSectorSearch(benchmark::State& state, bool cells) {
  YInt32 n = static_cast<YInt32>(state.range(0));
  std::vector<YFMinutia> minutiae = PalmMinutiae(n);
  std::vector<YFNeighborEntry> entries(static_cast<size_t>(n));
  for (auto _ : state) {
    for (YFNeighborEntry& entry : entries) YFNeighborEntryMakeEmpty(&entry);
    if (cells) {
      benchmark::DoNotOptimize(YFNeighborSearchCells(minutiae.data(), n, 5, entries.data()));
    } else {
      YFNeighborSearchPairs(minutiae.data(), n, 5, entries.data());
    }
    benchmark::DoNotOptimize(entries.data());
    benchmark::ClobberMemory();
  }
  state.counters["minutiae"] = n;
}

// The gallery buffers of identification: the stored records alone, or each
// wrapped in a one-record "YFT" template.
std::vector<std::vector<YUInt8>> GalleryBuffers(bool wrapped) {
  std::vector<std::vector<YUInt8>> out;
  for (const auto& bytes : Templates(yfrctFourNeighbors)) {
    if (!wrapped) {
      out.push_back(bytes);
      continue;
    }
    const void* records[1] = {bytes.data()};
    YSizeType sizes[1] = {bytes.size()};
    std::vector<YUInt8> stored(10 + bytes.size());
    YSizeType size = 0;
    if (Y_SUCCEEDED(YFTemplateWriteRecords(Y_FALSE, 1, records, sizes, stored.data(), stored.size(), &size))) {
      out.push_back(stored);
    }
  }
  return out;
}

// Locating the records of each gallery buffer as identification does: the
// part reader, then the finger reader with 256-entry arrays (headers only).
// A memcpy of the same buffers is timed in the same run; the counters give
// both per buffer and their ratio.
void LocateGalleryRecords(benchmark::State& state, bool wrapped) {
  const std::vector<std::vector<YUInt8>> buffers = GalleryBuffers(wrapped);
  if (buffers.empty()) return state.SkipWithError("no shared fingerprint data");
  std::vector<YUInt8> target(65536);
  const void* arpRecords[256];
  YSizeType arRecordSizes[256];
  using Clock = std::chrono::steady_clock;
  Clock::duration locating{}, copying{};
  YInt32 found = 0;
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    for (const auto& bytes : buffers) {
      const void* pFingers = nullptr;
      const void* pPalms = nullptr;
      YSizeType fingersSize = 0, palmsSize = 0;
      YTemplateReadParts(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, &pFingers, &fingersSize, nullptr,
                         nullptr, nullptr, nullptr, &pPalms, &palmsSize, nullptr, nullptr);
      YInt32 count = 0;
      if (pFingers != nullptr) {
        YFTemplateReadRecords(pFingers, fingersSize, nullptr, nullptr, nullptr, nullptr, &count, arpRecords,
                              arRecordSizes);
      }
      found += count;
      benchmark::DoNotOptimize(arpRecords);
      benchmark::ClobberMemory();
    }
    Clock::time_point t1 = Clock::now();
    for (const auto& bytes : buffers) {
      std::memcpy(target.data(), bytes.data(), bytes.size());
      benchmark::DoNotOptimize(target.data());
      benchmark::ClobberMemory();
    }
    Clock::time_point t2 = Clock::now();
    locating += t1 - t0;
    copying += t2 - t1;
  }
  double perBuffer = static_cast<double>(state.iterations()) * static_cast<double>(buffers.size());
  double locateNs = std::chrono::duration<double, std::nano>(locating).count() / perBuffer;
  double copyNs = std::chrono::duration<double, std::nano>(copying).count() / perBuffer;
  state.counters["locate_ns"] = locateNs;
  state.counters["memcpy_ns"] = copyNs;
  state.counters["ratio"] = copyNs > 0 ? locateNs / copyNs : 0;
  state.counters["records_found"] = static_cast<double>(found) / perBuffer;
  size_t bytesTotal = 0;
  for (const auto& bytes : buffers) bytesTotal += bytes.size();
  state.counters["bytes"] = static_cast<double>(bytesTotal) / static_cast<double>(buffers.size());
  state.SetItemsProcessed(static_cast<int64_t>(perBuffer));
}

// Saving a template of 255 records: each record is written at its final
// place and the writer only adds the header; beside it a memcpy of the output.
void TemplateSave255(benchmark::State& state) {
  const auto& templates = Templates(yfrctFourNeighbors);
  if (templates.empty()) return state.SkipWithError("no shared fingerprint data");
  HYObject hTemplate = nullptr;
  YFTemplateCreate(Y_FALSE, 0, &hTemplate);
  for (size_t i = 0; i < 255; ++i) {
    const auto& bytes = templates[i % templates.size()];
    HYObject hRecord = nullptr;
    YFTemplateAddRecordFromMemory(hTemplate, bytes.data(), bytes.size(), 0, nullptr, &hRecord);
  }
  YSizeType size = 0;
  YObjectGetSize(hTemplate, 0, &size);
  std::vector<YUInt8> buffer(size), copy(size);
  using Clock = std::chrono::steady_clock;
  Clock::duration saving{}, copying{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    YSizeType written = 0;
    benchmark::DoNotOptimize(YObjectSaveToMemory(hTemplate, buffer.data(), buffer.size(), 0, &written));
    Clock::time_point t1 = Clock::now();
    std::memcpy(copy.data(), buffer.data(), buffer.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
    Clock::time_point t2 = Clock::now();
    saving += t1 - t0;
    copying += t2 - t1;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = std::chrono::duration<double, std::micro>(saving).count() / n;
  state.counters["memcpy_us"] = std::chrono::duration<double, std::micro>(copying).count() / n;
  state.counters["bytes"] = static_cast<double>(size);
  YObjectUnref(hTemplate);
}

}  // namespace

BENCHMARK_CAPTURE(ModalityGalleryReload, Voice, Modality::kVoice);
BENCHMARK_CAPTURE(ModalityGalleryReload, Iris, Modality::kIris);
BENCHMARK_CAPTURE(ModalityGalleryReload, Face, Modality::kFace);
BENCHMARK_CAPTURE(GalleryLoad, None, yfrctNone);
BENCHMARK_CAPTURE(MemcpyOfTemplates, None, yfrctNone);
BENCHMARK_CAPTURE(GalleryLoad, FourNeighbors, yfrctFourNeighbors);
BENCHMARK_CAPTURE(MemcpyOfTemplates, FourNeighbors, yfrctFourNeighbors);
BENCHMARK_CAPTURE(GalleryLoadAndUpdate, None, yfrctNone);
BENCHMARK_CAPTURE(GalleryLoadAndUpdate, FourNeighbors, yfrctFourNeighbors);
BENCHMARK(DecodeMain);
BENCHMARK(PlainUnpackLoop);
BENCHMARK(CreateFromMemory);
BENCHMARK(SaveToMemory);
BENCHMARK_CAPTURE(LocateGalleryRecords, BareRecord, false);
BENCHMARK_CAPTURE(LocateGalleryRecords, OneRecordTemplate, true);
BENCHMARK(TemplateSave255);
BENCHMARK(PalmV3Load);
BENCHMARK_CAPTURE(PalmSectorSearch, Cells, true)->Arg(2048)->Arg(65535)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PalmSectorSearch, Pairs, false)->Arg(2048)->Arg(65535)->Unit(benchmark::kMillisecond)->Iterations(1);
