// Benchmarks of floating-point text: the shortest round-trip text (G17) and
// reading it back, fixed-precision formatting (F2, E6) and the default
// format, and reading the shortest texts, each beside std::to_chars or
// std::from_chars of the same values.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <vector>

#include "core/values.h"

namespace {

// The timed loops index with i++ % kValueCount, so each value vector must hold at least this many
// elements, and Texts::offsets one more.
constexpr int kValueCount = 1024;

// Advances the caller's state by one multiply and add, wrapping modulo 2^64, and returns it with
// its high bits folded into the low ones. The fold matters because the low bits of such a state
// repeat quickly (bit 0 merely alternates), and AnySingles uses just the low 32 bits. The folded
// value is not stored back.
YUInt64 Next(YUInt64* pState) {
  *pState = *pState * 6364136223846793005ull + 1442695040888963407ull;
  return *pState ^ (*pState >> 29);
}

// Doubles of every magnitude: random bit patterns without NaN and infinity.
std::vector<YDouble> AnyDoubles() {
  std::vector<YDouble> values;
  // The seed is fixed, so each call returns the same values and the benchmarks set beside each
  // other work on identical input.
  YUInt64 state = 0x9E3779B97F4A7C15ull;
  while (values.size() < kValueCount) {
    const YDouble value = std::bit_cast<YDouble>(Next(&state));
    // NaN fails the first test; infinity fails the second, because infinity minus itself is NaN.
    // Rejected patterns are replaced by further draws, hence a loop on the size rather than a
    // fixed count. Compiler options that assume finite math could remove both tests.
    if (value == value && value - value == 0) values.push_back(value);
  }
  return values;
}

// Amounts such as prices and measurements: up to a million, any fraction.
std::vector<YDouble> Amounts() {
  std::vector<YDouble> values;
  YUInt64 state = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < kValueCount; ++i) {
    // The shift leaves 53 bits, which a double holds exactly; scaling by 2^-53 gives a fraction in
    // [0, 1), then 1e6 stretches it. A draw of 2^63 becomes 2^52, then 0.5, then 500000.
    values.push_back(static_cast<YDouble>(Next(&state) >> 11) * 0x1p-53 * 1e6);
  }
  return values;
}

std::vector<YSingle> AnySingles() {
  std::vector<YSingle> values;
  YUInt64 state = 0x853C49E6748FEA9Bull;
  while (values.size() < kValueCount) {
    const YSingle value = std::bit_cast<YSingle>(static_cast<YUInt32>(Next(&state)));
    if (value == value && value - value == 0) values.push_back(value);
  }
  return values;
}

// Picks the single or double formatter at compile time by the size of T. The values are built by
// the caller before the loop, so generating them is not timed. A null szFormat is passed on as it
// is.
template <typename T>
void FormatCore(benchmark::State& state, const std::vector<T>& values, const char* szFormat) {
  char buffer[800];
  YSizeType i = 0;
  for (auto _ : state) {
    if constexpr (sizeof(T) == 4) {
      benchmark::DoNotOptimize(YSingleToStringExA(values[i++ % kValueCount], szFormat, buffer, 800, nullptr));
    } else {
      benchmark::DoNotOptimize(YDoubleToStringExA(values[i++ % kValueCount], szFormat, buffer, 800, nullptr));
    }
    // Makes the compiler assume that memory is read here, so the text written to buffer counts as
    // used.
    benchmark::ClobberMemory();
  }
}

// The argument pack selects the std::to_chars overload: empty gives the shortest text, a
// chars_format with a precision gives that many digits after the point.
template <typename T, typename... Args>
void FormatStd(benchmark::State& state, const std::vector<T>& values, Args... args) {
  char buffer[800];
  YSizeType i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + 800, values[i++ % kValueCount], args...).ptr);
    benchmark::ClobberMemory();
  }
}

void BM_DoubleToStringExA_G17(benchmark::State& state) { FormatCore(state, AnyDoubles(), "G17"); }
BENCHMARK(BM_DoubleToStringExA_G17);
void BM_DoubleToCharsStd_Shortest(benchmark::State& state) { FormatStd(state, AnyDoubles()); }
BENCHMARK(BM_DoubleToCharsStd_Shortest);

void BM_DoubleToStringExA_G(benchmark::State& state) { FormatCore(state, AnyDoubles(), nullptr); }
BENCHMARK(BM_DoubleToStringExA_G);

// Amounts keeps the texts short: at most six digits before the point for nearly all values, where
// a double such as 1e300 would need 301 under F2.
void BM_DoubleToStringExA_F2(benchmark::State& state) { FormatCore(state, Amounts(), "F2"); }
BENCHMARK(BM_DoubleToStringExA_F2);
void BM_DoubleToCharsStd_Fixed2(benchmark::State& state) { FormatStd(state, Amounts(), std::chars_format::fixed, 2); }
BENCHMARK(BM_DoubleToCharsStd_Fixed2);

void BM_DoubleToStringExA_E6(benchmark::State& state) { FormatCore(state, AnyDoubles(), "E6"); }
BENCHMARK(BM_DoubleToStringExA_E6);
void BM_DoubleToCharsStd_Scientific6(benchmark::State& state) {
  FormatStd(state, AnyDoubles(), std::chars_format::scientific, 6);
}
BENCHMARK(BM_DoubleToCharsStd_Scientific6);

// The digit source of formats with a precision: 16 correctly rounded digits.
void BM_DoubleToCharsStd_Scientific15(benchmark::State& state) {
  // One digit before the point and 15 after it make the 16.
  FormatStd(state, AnyDoubles(), std::chars_format::scientific, 15);
}
BENCHMARK(BM_DoubleToCharsStd_Scientific15);

void BM_SingleToStringExA_G9(benchmark::State& state) { FormatCore(state, AnySingles(), "G9"); }
BENCHMARK(BM_SingleToStringExA_G9);
void BM_SingleToCharsStd_Shortest(benchmark::State& state) { FormatStd(state, AnySingles()); }
BENCHMARK(BM_SingleToCharsStd_Shortest);

// The G17 texts of the values, for the parsers.
struct Texts {
  std::vector<char> chars;
  std::vector<YInt32> offsets;  // start of each text; one more marks the end
};

Texts MakeTexts(const std::vector<YDouble>& values) {
  Texts texts;
  for (YDouble value : values) {
    texts.offsets.push_back(static_cast<YInt32>(texts.chars.size()));
    char buffer[64];
    // The return value serves as the text's length in the insert below.
    const YResult length = YDoubleToStringExA(value, "G17", buffer, 64, nullptr);
    texts.chars.insert(texts.chars.end(), buffer, buffer + length);
  }
  // The closing offset lets the last text find its end through offsets[k + 1] like the others.
  texts.offsets.push_back(static_cast<YInt32>(texts.chars.size()));
  return texts;
}

// The shortest texts of the values, as std::to_chars writes them.
Texts MakeShortestTexts(const std::vector<YDouble>& values) {
  Texts texts;
  for (YDouble value : values) {
    texts.offsets.push_back(static_cast<YInt32>(texts.chars.size()));
    char buffer[64];
    // to_chars writes no terminator, so the returned pointer is the only mark of the end. It picks
    // the shorter of fixed and scientific notation (100000 becomes "1e+05"), and a double needs at
    // most 24 characters, well within 64.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    texts.chars.insert(texts.chars.end(), buffer, end);
  }
  texts.offsets.push_back(static_cast<YInt32>(texts.chars.size()));
  return texts;
}

void ParseCore(benchmark::State& state, const Texts& texts) {
  YSizeType i = 0;
  for (auto _ : state) {
    const YSizeType k = i++ % kValueCount;
    // The parser gets a start and a length, since the next text follows directly. At k = 1023 the
    // length comes from the closing offset.
    const YInt32 start = texts.offsets[k];
    YDouble value = 0;
    benchmark::DoNotOptimize(YDoubleParseExCharsA(texts.chars.data() + start, texts.offsets[k + 1] - start, nullptr,
                                                  Y_FALSE, &value, nullptr));
    // Keeps the parsed number alive as well as the status, so that storing it is not optimised
    // away.
    benchmark::DoNotOptimize(value);
  }
}

void ParseStd(benchmark::State& state, const Texts& texts) {
  YSizeType i = 0;
  for (auto _ : state) {
    const YSizeType k = i++ % kValueCount;
    const char* first = texts.chars.data() + texts.offsets[k];
    YDouble value = 0;
    // Takes the same range as ParseCore, but as two pointers instead of a pointer and a length.
    benchmark::DoNotOptimize(std::from_chars(first, texts.chars.data() + texts.offsets[k + 1], value).ptr);
    benchmark::DoNotOptimize(value);
  }
}

void BM_DoubleParseExCharsA_G17Text(benchmark::State& state) { ParseCore(state, MakeTexts(AnyDoubles())); }
BENCHMARK(BM_DoubleParseExCharsA_G17Text);
void BM_DoubleFromCharsStd_G17Text(benchmark::State& state) { ParseStd(state, MakeTexts(AnyDoubles())); }
BENCHMARK(BM_DoubleFromCharsStd_G17Text);
void BM_DoubleParseExCharsA_AmountText(benchmark::State& state) { ParseCore(state, MakeTexts(Amounts())); }
BENCHMARK(BM_DoubleParseExCharsA_AmountText);
void BM_DoubleFromCharsStd_AmountText(benchmark::State& state) { ParseStd(state, MakeTexts(Amounts())); }
BENCHMARK(BM_DoubleFromCharsStd_AmountText);
// Both parsers read text written by std::to_chars here, so the input does not depend on the
// library's own formatter as it does with MakeTexts.
void BM_DoubleParseExCharsA_ShortestText(benchmark::State& state) { ParseCore(state, MakeShortestTexts(AnyDoubles())); }
BENCHMARK(BM_DoubleParseExCharsA_ShortestText);
void BM_DoubleFromCharsStd_ShortestText(benchmark::State& state) { ParseStd(state, MakeShortestTexts(AnyDoubles())); }
BENCHMARK(BM_DoubleFromCharsStd_ShortestText);

}  // namespace
