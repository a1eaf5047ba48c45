// Benchmarks of value text: the integer formatting cores writing into a
// caller buffer with the default format, beside std::to_chars of the same
// values, and the integer parsing cores beside std::from_chars.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <vector>

#include "core/values.h"

namespace {

// Times integer formatting, integer parsing and the create/release cycle of typed arrays, with the
// standard library's to_chars and from_chars as the yardstick for decimal text. MakeValues
// supplies a repeatable pseudo-random set of integers; the formatting benchmarks use it directly,
// while MakeTexts turns the same set into packed decimal text for the parsers. That setup runs
// before each timing loop, so it is not part of the figure. Inside the loop an index wraps around
// the set, so successive calls see different lengths. The array benchmarks at the end use their
// own fixed inputs.
constexpr int kValueCount = 1024;

// Values of every magnitude, from a fixed linear congruential sequence: each
// value keeps a random number of its low decimal digits' worth of bits.
template <typename T>
std::vector<T> MakeValues() {
  std::vector<T> values;
  values.reserve(kValueCount);
  // The fixed starting state gives every call for one T the same sequence, so a library benchmark
  // and its standard counterpart work on identical values.
  YUInt64 state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < kValueCount; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top six bits of the state, 0 to 63, pick a width from 1 to 32 for 32-bit types or 1 to
    // 64 for 64-bit ones. A width of 5 gives the mask 31 and so a value from 0 to 31.
    const unsigned keepBits = 1 + static_cast<unsigned>(state >> 58) % (8 * sizeof(T));
    // Folding the higher bits down matters because the low bits of a power-of-two congruential
    // generator repeat with short periods. A width of 64 is handled apart since shifting a 64-bit
    // value by 64 is undefined. For YInt32, width 32 can set the sign bit, which is where negative
    // values come from.
    const YUInt64 bits = (state ^ (state >> 29)) & (keepBits >= 64 ? ~0ull : ((1ull << keepBits) - 1));
    values.push_back(static_cast<T>(bits));
  }
  return values;
}

void BM_Int32ToStringExA(benchmark::State& state) {
  const std::vector<YInt32> values = MakeValues<YInt32>();
  char buffer[100];
  YSizeType i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YInt32ToStringExA(values[i++ % kValueCount], nullptr, buffer, 100, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Int32ToStringExA);

void BM_Int32ToCharsStd(benchmark::State& state) {
  const std::vector<YInt32> values = MakeValues<YInt32>();
  char buffer[100];
  YSizeType i = 0;
  for (auto _ : state) {
    // The returned pointer points into buffer, so passing it on exposes the buffer to the
    // optimizer; the clobber after it then keeps the stored digits from being discarded as unused.
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + 100, values[i++ % kValueCount]).ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Int32ToCharsStd);

void BM_UInt64ToStringExA(benchmark::State& state) {
  const std::vector<YUInt64> values = MakeValues<YUInt64>();
  char buffer[100];
  YSizeType i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YUInt64ToStringExA(values[i++ % kValueCount], nullptr, buffer, 100, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UInt64ToStringExA);

void BM_UInt64ToCharsStd(benchmark::State& state) {
  const std::vector<YUInt64> values = MakeValues<YUInt64>();
  char buffer[100];
  YSizeType i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + 100, values[i++ % kValueCount]).ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UInt64ToCharsStd);

void BM_UInt64ToStringExW(benchmark::State& state) {
  const std::vector<YUInt64> values = MakeValues<YUInt64>();
  YWChar buffer[100];
  YSizeType i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(YUInt64ToStringExW(values[i++ % kValueCount], nullptr, buffer, 100, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UInt64ToStringExW);

void BM_UInt32ToStringExAHex(benchmark::State& state) {
  const std::vector<YUInt32> values = MakeValues<YUInt32>();
  char buffer[100];
  YSizeType i = 0;
  for (auto _ : state) {
    // Passes an explicit format where the other formatting benchmarks pass null, so handling the
    // format string is part of the time.
    benchmark::DoNotOptimize(YUInt32ToStringExA(values[i++ % kValueCount], "X8", buffer, 100, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UInt32ToStringExAHex);

// Texts of the same values for the parsers.
struct Texts {
  std::vector<char> chars;
  // The texts lie end to end without separators, so text k is the range from offsets[k] to
  // offsets[k + 1]. Values 7 and 12 would give the chars 712 and the offsets 0, 1, 3.
  std::vector<YInt32> offsets;  // start of each text; one more marks the end
};

template <typename T>
Texts MakeTexts() {
  Texts texts;
  for (T value : MakeValues<T>()) {
    texts.offsets.push_back(static_cast<YInt32>(texts.chars.size()));
    char buffer[32];
    // No terminator is written, and 32 chars are ample: the longest texts are 20 digits for
    // YUInt64 and 11 chars for YInt32 with its minus sign.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    texts.chars.insert(texts.chars.end(), buffer, end);
  }
  // Without this closing offset the last text, k = 1023, would have no end to read at offsets[k +
  // 1].
  texts.offsets.push_back(static_cast<YInt32>(texts.chars.size()));
  return texts;
}

void BM_Int32ParseExCharsA(benchmark::State& state) {
  const Texts texts = MakeTexts<YInt32>();
  YSizeType i = 0;
  for (auto _ : state) {
    const YSizeType k = i++ % kValueCount;
    const YInt32 start = texts.offsets[k];
    YInt32 value = 0;
    // The length is passed explicitly because the next text follows directly; reading on would run
    // into its digits.
    benchmark::DoNotOptimize(YInt32ParseExCharsA(texts.chars.data() + start, texts.offsets[k + 1] - start, nullptr,
                                                 Y_FALSE, &value, nullptr));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Int32ParseExCharsA);

void BM_Int32FromCharsStd(benchmark::State& state) {
  const Texts texts = MakeTexts<YInt32>();
  YSizeType i = 0;
  for (auto _ : state) {
    const YSizeType k = i++ % kValueCount;
    const char* first = texts.chars.data() + texts.offsets[k];
    YInt32 value = 0;
    benchmark::DoNotOptimize(std::from_chars(first, texts.chars.data() + texts.offsets[k + 1], value).ptr);
    // Keeps the parsed number alive as well as the end pointer, so the conversion itself cannot be
    // optimized away.
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_Int32FromCharsStd);

void BM_UInt64ParseExCharsA(benchmark::State& state) {
  const Texts texts = MakeTexts<YUInt64>();
  YSizeType i = 0;
  for (auto _ : state) {
    const YSizeType k = i++ % kValueCount;
    const YInt32 start = texts.offsets[k];
    YUInt64 value = 0;
    benchmark::DoNotOptimize(YUInt64ParseExCharsA(texts.chars.data() + start, texts.offsets[k + 1] - start, nullptr,
                                                  Y_FALSE, &value, nullptr));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_UInt64ParseExCharsA);

void BM_UInt64FromCharsStd(benchmark::State& state) {
  const Texts texts = MakeTexts<YUInt64>();
  YSizeType i = 0;
  for (auto _ : state) {
    const YSizeType k = i++ % kValueCount;
    const char* first = texts.chars.data() + texts.offsets[k];
    YUInt64 value = 0;
    benchmark::DoNotOptimize(std::from_chars(first, texts.chars.data() + texts.offsets[k + 1], value).ptr);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_UInt64FromCharsStd);

}  // namespace

// ---- Array creation and release ----------------------------------------------------------

namespace {

// One small typed array made and released per iteration: the pattern of a
// caller that boxes a pixel's three channel values.
void BM_ArrayCreateUnrefUInt8x3(benchmark::State& state) {
  const YUInt8 values[3] = {10, 20, 30};
  for (auto _ : state) {
    HYObject hArray = nullptr;
    benchmark::DoNotOptimize(YArrayCreateUInt8(values, 3, 0, &hArray));
    // Releasing inside the loop puts both halves of the cycle in the figure and keeps arrays from
    // piling up across iterations.
    benchmark::DoNotOptimize(YObjectUnref(hArray));
  }
}
BENCHMARK(BM_ArrayCreateUnrefUInt8x3);

// A larger array: 1,024 Int32 values.
void BM_ArrayCreateUnrefInt32x1024(benchmark::State& state) {
  std::vector<YInt32> values(1024);
  for (YSizeType i = 0; i < values.size(); ++i) values[i] = static_cast<YInt32>(i * 7);
  for (auto _ : state) {
    HYObject hArray = nullptr;
    benchmark::DoNotOptimize(YArrayCreateInt32(values.data(), static_cast<YInt32>(values.size()), 0, &hArray));
    benchmark::DoNotOptimize(YObjectUnref(hArray));
  }
}
BENCHMARK(BM_ArrayCreateUnrefInt32x1024);

}  // namespace
