// Speed of face matching: the SSE2 kernel on 2,268-byte subrecords against
// the table kernel and beside a plain popcount loop over 64-bit words, and
// whole face records of 4 x 4 subrecords per second through YLMatchRecords.
#include "biometrics/matching/matching_internal.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

constexpr YSizeType kSubrecordSize = 2268;

Bytes Random(YSizeType size, YUInt32 seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (YUInt8& b : out) b = static_cast<YUInt8>(random());
  return out;
}

// A stored face record of count random subrecords.
Bytes Face(YInt32 count, YUInt32 seed) {
  Bytes out = {'Y', 'L', 'R', 0x33, 0, 0, 0, 0, 20, 33, static_cast<YUInt8>(count), 4};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<YUInt8>(kSubrecordSize >> (8 * i)));
  out.insert(out.end(), {0, 0, 100, 0});
  for (YInt32 k = 0; k < count; ++k) {
    Bytes s = Random(kSubrecordSize, seed + static_cast<YUInt32>(k));
    out.insert(out.end(), s.begin(), s.end());
  }
  YUInt32 total = static_cast<YUInt32>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<YUInt8>(total >> (8 * i));
  return out;
}

// Kernel: 0 table, 1 SSE2, 2 plain popcount over 64-bit words.
void BM_FaceKernel(benchmark::State& state) {
  Bytes a = Random(kSubrecordSize, 1), b = Random(kSubrecordSize, 2);
  YLMatchSseConstants* pConstants = nullptr;
  if (Y_FAILED(YMCountEqualBitsSseCreateData(&pConstants))) {
    state.SkipWithError("no constants");
    return;
  }
  YInt64 kernel = state.range(0);
  YUInt64 sum = 0;
  for (auto _ : state) {
    if (kernel == 0) {
      sum += YMCountEqualBits(a.data(), b.data(), kSubrecordSize, nullptr);
    } else if (kernel == 1) {
      sum += YMCountEqualBitsSse(a.data(), b.data(), kSubrecordSize, pConstants);
    } else {
      YUInt64 different = 0;
      for (YSizeType i = 0; i + 8 <= kSubrecordSize; i += 8) {
        YUInt64 x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        different += static_cast<YUInt64>(std::popcount(x ^ y));
      }
      sum += 8 * (kSubrecordSize / 8) - different;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
  YMCountEqualBitsSseFreeData(pConstants);
  state.SetBytesProcessed(static_cast<YInt64>(state.iterations()) * static_cast<YInt64>(kSubrecordSize));
  state.SetLabel(kernel == 0 ? "table" : kernel == 1 ? "sse2" : "popcount64");
}
BENCHMARK(BM_FaceKernel)->Arg(0)->Arg(1)->Arg(2);

// Records of 4 x 4 subrecords; argument: 1 with the no-SSE2 switch.
void BM_FaceMatchRecords(benchmark::State& state) {
  YFMatchSetSimdDisabled(state.range(0) != 0 ? Y_TRUE : Y_FALSE);
  YLMatchData* pData = nullptr;
  YResult created = YLMatchCreateData(&pData);
  YFMatchSetSimdDisabled(Y_FALSE);
  if (Y_FAILED(created)) {
    state.SkipWithError("cannot create");
    return;
  }
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YLMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->faces.Params;
  YObjectUnref(hMatcher);
  // A gallery close to the probe: no first pair ends the walk early.
  Bytes probe = Face(4, 10), gallery = probe;
  for (YSizeType k = 0; k < 4; ++k) {
    for (YSizeType i = 0; i < 50 * (k + 1); ++i) gallery[20 + k * kSubrecordSize + i] ^= 0xFF;
  }
  if (Y_FAILED(YLMatchLoadRecord(pData, probe.data(), probe.size(), &params, nullptr))) {
    state.SkipWithError("cannot load");
    YLMatchFreeData(pData);
    return;
  }
  for (auto _ : state) {
    if (Y_FAILED(YLMatchRecords(pData, gallery.data(), gallery.size(), &params))) {
      state.SkipWithError("cannot match");
      break;
    }
    benchmark::DoNotOptimize(pData->score);
  }
  YLMatchFreeData(pData);
  state.SetItemsProcessed(static_cast<YInt64>(state.iterations()));
  state.SetLabel(state.range(0) != 0 ? "table" : "sse2");
}
BENCHMARK(BM_FaceMatchRecords)->Arg(0)->Arg(1);

// ---- Iris matching ---------------------------------------------------------------------------
// YEMatchRecords per second with the default parameters against full and
// compact galleries, beside one plain Hamming distance of two 2,048-byte
// codes (popcount over 64-bit words): the target is at most 20 distances'
// time per comparison.

constexpr YSizeType kIrisCodeSize = 2048;

// A converted feature set (pack or small) of a feature set.
Bytes IrisConvert(YResult (*convert)(const YEFeatures*, YEFeatures*), YUInt16 width, YUInt16 height,
                  const Bytes& data) {
  YEFeatures src{width, height, const_cast<YUInt8*>(data.data())};
  YEFeatures dst{};
  if (Y_FAILED(convert(&src, &dst))) return Bytes();
  Bytes out(dst.Data, dst.Data + YSizeType{dst.Width} * dst.Height);
  YMemoryFree(dst.Data);
  return out;
}

// A stored iris record: full and small sets, or one compact set.
Bytes IrisRecord(const Bytes& full, bool compact) {
  Bytes packed = IrisConvert(YERecordPackFeatures, 64, 32, full);
  Bytes out = {'Y', 'E', 'R', 0x10, 0, 0, 16, 64, 0, 32, 0, 0, 255, 0, 1, static_cast<YUInt8>(compact ? 1 : 2)};
  auto append = [&](YUInt16 width, YUInt16 height, const Bytes& data) {
    for (YUInt16 v : {width, height}) {
      out.push_back(static_cast<YUInt8>(v));
      out.push_back(static_cast<YUInt8>(v >> 8));
    }
    out.insert(out.end(), data.begin(), data.end());
  };
  if (compact) {
    append(1, 962, packed);
  } else {
    append(64, 32, full);
    append(16, 16, IrisConvert(YERecordGetSmallFeatures, 1, 962, packed));
  }
  out[4] = static_cast<YUInt8>(out.size());
  out[5] = static_cast<YUInt8>(out.size() >> 8);
  return out;
}

// Full features of random rows, or those of base turned left by one byte
// (the same eye at another rotation).
Bytes IrisFeatures(YUInt32 seed, const Bytes* pBase = nullptr) {
  if (pBase == nullptr) return Random(kIrisCodeSize, seed);
  Bytes out(kIrisCodeSize);
  for (YSizeType row = 0; row < 32; ++row) {
    for (YSizeType j = 0; j < 64; ++j) out[row * 64 + j] = (*pBase)[row * 64 + (j + 1) % 64];
  }
  return out;
}

// Arguments: gallery form (0 full, 1 compact), gallery (0 another eye, 1
// the probe's eye turned by 8 bits, which runs every stage).
void BM_IrisMatchRecords(benchmark::State& state) {
  bool compact = state.range(0) != 0;
  bool same = state.range(1) != 0;
  HYObject hMatcher = nullptr;
  if (Y_FAILED(YMCreate(&hMatcher))) {
    state.SkipWithError("cannot create");
    return;
  }
  YEMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->irises.Params;
  YObjectUnref(hMatcher);
  YEMatchData* pData = nullptr;
  if (Y_FAILED(YEMatchCreateData(&pData))) {
    state.SkipWithError("cannot create");
    return;
  }
  Bytes probeFeatures = IrisFeatures(20);
  Bytes probe = IrisRecord(probeFeatures, false);
  Bytes gallery = IrisRecord(same ? IrisFeatures(0, &probeFeatures) : IrisFeatures(21), compact);
  if (Y_FAILED(YEMatchLoadRecord(pData, probe.data(), probe.size(), &params, nullptr))) {
    state.SkipWithError("cannot load");
    YEMatchFreeData(pData);
    return;
  }
  for (auto _ : state) {
    if (Y_FAILED(YEMatchRecords(pData, gallery.data(), gallery.size(), &params))) {
      state.SkipWithError("cannot match");
      break;
    }
    benchmark::DoNotOptimize(YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score);
  }
  state.counters["score"] = YMatchingDetailsBaseOfUnchecked(pData->hDetails)->score;
  YEMatchFreeData(pData);
  state.SetItemsProcessed(static_cast<YInt64>(state.iterations()));
  state.SetLabel(compact ? (same ? "compact, same eye" : "compact, other eye")
                        : (same ? "full, same eye" : "full, other eye"));
}
BENCHMARK(BM_IrisMatchRecords)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

// The reference: the differing bits of two 2,048-byte codes, std::popcount
// as this build compiles it (argument 0) and, where the compiler and the
// processor offer it, the POPCNT instruction (argument 1).
YUInt64 HammingPortable(const YUInt8* a, const YUInt8* b) {
  YUInt64 different = 0;
  for (YSizeType i = 0; i < kIrisCodeSize; i += 8) {
    YUInt64 x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    different += static_cast<YUInt64>(std::popcount(x ^ y));
  }
  return different;
}
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("popcnt"))) YUInt64 HammingPopcnt(const YUInt8* a, const YUInt8* b) {
  YUInt64 different = 0;
  for (YSizeType i = 0; i < kIrisCodeSize; i += 8) {
    YUInt64 x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    different += static_cast<YUInt64>(__builtin_popcountll(x ^ y));
  }
  return different;
}
bool HasPopcnt() { return __builtin_cpu_supports("popcnt"); }
#else
YUInt64 HammingPopcnt(const YUInt8* a, const YUInt8* b) { return HammingPortable(a, b); }
bool HasPopcnt() { return false; }
#endif

void BM_IrisHammingDistance(benchmark::State& state) {
  bool popcnt = state.range(0) != 0;
  if (popcnt && !HasPopcnt()) {
    state.SkipWithError("no POPCNT");
    return;
  }
  Bytes a = Random(kIrisCodeSize, 22), b = Random(kIrisCodeSize, 23);
  YUInt64 sum = 0;
  for (auto _ : state) {
    sum += popcnt ? HammingPopcnt(a.data(), b.data()) : HammingPortable(a.data(), b.data());
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<YInt64>(state.iterations()));
  state.SetLabel(popcnt ? "popcnt instruction" : "std::popcount");
}
BENCHMARK(BM_IrisHammingDistance)->Arg(0)->Arg(1);

}  // namespace

// ---- Voices ------------------------------------------------------------------------------------
//
// The binary similarity of two voice records of 300 steps: the default
// coarse-to-fine alignment against the full alignment (Voices.Params.SlowMode)
// and the window alignment (Voices.UniquePhrasesOnly).  The scratch arrays
// grow on the first call; the run fails if any later call grows them.

namespace {

void PutLe(Bytes& out, YUInt64 x, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<YUInt8>(x >> (8 * i)));
}

// A stored voice record of two frames of count words (24 value bits,
// presence random), each word of the gallery twin with a tenth of its value
// bits changed.
Bytes VoiceSequence(YInt32 count, YUInt32 seed, bool noisy) {
  std::mt19937 random(seed);
  std::mt19937 noise(seed + 1000);
  Bytes frames;
  for (int row = 0; row < 2; ++row) {
    std::vector<YUInt64> words(static_cast<YSizeType>(count));
    for (YUInt64& w : words) {
      YUInt64 presence = random() & 0xFFFFFF, value = random();
      if (noisy) value ^= noise() & noise() & noise() & 0xFFFFFF;
      w = presence << 24 | (value & presence);
    }
    YInt32 bits = 0;
    YSRecordEncodeFrameBits(words.data(), count, 24, nullptr, 0, &bits);
    Bytes code(static_cast<YSizeType>(bits + 7) / 8);
    YSRecordEncodeFrameBits(words.data(), count, 24, code.data(), code.size(), &bits);
    PutLe(frames, static_cast<YUInt64>(bits), 4);
    frames.insert(frames.end(), code.begin(), code.end());
  }
  Bytes bfb = {'B', 'F', 'B', 0x10};
  PutLe(bfb, 24 + frames.size(), 4);
  PutLe(bfb, 24, 2);
  PutLe(bfb, 0, 8);
  PutLe(bfb, 24, 1);
  PutLe(bfb, static_cast<YUInt64>(count), 4);
  PutLe(bfb, 2, 1);
  bfb.insert(bfb.end(), frames.begin(), frames.end());
  Bytes out = {'Y', 'S', 'R', 0x21};
  PutLe(out, 24 + bfb.size(), 4);
  PutLe(out, 24, 1);
  PutLe(out, 7, 4);
  PutLe(out, 0, 2);
  PutLe(out, 1, 4);
  PutLe(out, 0x3232, 2);
  PutLe(out, 0, 3);
  out.insert(out.end(), bfb.begin(), bfb.end());
  return out;
}

// Argument: 0 coarse-to-fine, 1 full (slow mode), 2 windows.
void BM_VoiceBinarySimilarity(benchmark::State& state) {
  constexpr YInt32 kSteps = 300;
  Bytes probeBytes = VoiceSequence(kSteps, 1, false), galleryBytes = VoiceSequence(kSteps, 1, true);
  HYSRecord hProbe = nullptr, hGallery = nullptr;
  if (Y_FAILED(YSRecordCreateFromMemory(probeBytes.data(), probeBytes.size(), 0, nullptr, &hProbe)) ||
      Y_FAILED(YSRecordCreateFromMemory(galleryBytes.data(), galleryBytes.size(), 0, nullptr, &hGallery))) {
    state.SkipWithError("cannot load");
    YObjectUnref(hProbe);
    return;
  }
  HYObject hMatcher = nullptr;
  YMCreate(&hMatcher);
  YSMatchParams params = YMatcherOfUnchecked(hMatcher)->voices;
  YObjectUnref(hMatcher);
  params.UniquePhrasesOnly = state.range(0) == 2 ? Y_TRUE : Y_FALSE;
  params.ParamsSlowMode = state.range(0) == 1 ? Y_TRUE : Y_FALSE;
  YSMatchScratch scratch{};
  YDouble similarity = 0.0;
  YSMatchComputeBinarySimilarity(&params, YSRecordOfUnchecked(hGallery), YSRecordOfUnchecked(hProbe), &scratch, &similarity);
  const YSMatchScratch grown = scratch;
  for (auto _ : state) {
    if (Y_FAILED(YSMatchComputeBinarySimilarity(&params, YSRecordOfUnchecked(hGallery), YSRecordOfUnchecked(hProbe), &scratch,
                                                &similarity))) {
      state.SkipWithError("cannot compare");
      break;
    }
    benchmark::DoNotOptimize(similarity);
  }
  if (std::memcmp(&grown, &scratch, sizeof scratch) != 0) state.SkipWithError("a scoring call allocated");
  state.counters["similarity"] = similarity;
  YSMatchFreeScratch(&scratch);
  YObjectUnref(hProbe);
  YObjectUnref(hGallery);
  state.SetItemsProcessed(static_cast<YInt64>(state.iterations()));
  state.SetLabel(state.range(0) == 0 ? "coarse-to-fine" : state.range(0) == 1 ? "full (slow mode)" : "windows");
}
BENCHMARK(BM_VoiceBinarySimilarity)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
