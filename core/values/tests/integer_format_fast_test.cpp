// Differential test of the integer formatters' short path (the default format
// into a caller buffer): every integer type in both character forms, on the
// limits of every width and on random values, with buffers of every size
// around the text's length, must give what the formatting core gives (result,
// buffer contents and last error).
#include "core/values.h"
#include "core/values/values_private.h"

#include "core/runtime/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Everything one formatting call leaves behind. Two runs count as equal only if the code, the
// whole buffer, the error flag and the message all agree.
struct Formatted {
  YResult result = 0;
  std::u16string text;  // the whole buffer, units widened
  bool hasError = false;
  std::u16string message;

  bool operator==(const Formatted& other) const {
    return result == other.result && text == other.text && hasError == other.hasError && message == other.message;
  }
};

template <typename T, typename Char>
using FormatFunction = YResult (*)(T, const Char*, Char*, YInt32, HYString*) noexcept;

// Runs one call with the short path on or off and records its effects. The switch and the last
// error outlive the call, so both are set before it and put back after it; the short path is
// always left switched on.
template <typename T, typename Char>
Formatted RunFormat(FormatFunction<T, Char> format, T value, const Char* szFormat, YInt32 size, bool withBuffer,
                    bool fast) {
  ycore::NumberSetFastPaths(fast);
  ycore::ErrorClearLast();
  // The buffer has two units more than the call is told about. They are compared too, so a write
  // just past the given size shows up as a changed '#'.
  std::vector<Char> buffer(static_cast<size_t>(size) + 2, Char('#'));
  Formatted f;
  f.result = format(value, szFormat, withBuffer ? buffer.data() : nullptr, size, nullptr);
  // Goes through the unsigned type so that a negative char widens to 0x00FF at most and is not
  // sign-extended.
  for (Char c : buffer) f.text.push_back(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c)));
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  f.hasError = last.hasError;
  // The message has to be copied before ErrorClearLast, since last is only a view.
  f.message = ytest::Text(last.message);
  ycore::ErrorClearLast();
  ycore::NumberSetFastPaths(true);
  return f;
}

template <typename T>
::testing::AssertionResult SameAsCore(const char* type, FormatFunction<T, YAChar> formatA,
                                      FormatFunction<T, YWChar> formatW, T value) {
  // The longest default text has 20 units, as in "-9223372036854775808", so sizes 0 to 22 cover
  // too small, exact and roomy buffers for every type.
  for (YInt32 size = 0; size <= 22; ++size) {
    for (bool withBuffer : {true, false}) {
      for (int form = 0; form < 2; ++form) {
        // NULL and the empty string both ask for the default format, and both have to match the
        // core.
        const YAChar* szA = form == 0 ? nullptr : "";
        const YWChar* szW = form == 0 ? nullptr : u"";
        Formatted fastA = RunFormat(formatA, value, szA, size, withBuffer, true);
        Formatted coreA = RunFormat(formatA, value, szA, size, withBuffer, false);
        Formatted fastW = RunFormat(formatW, value, szW, size, withBuffer, true);
        Formatted coreW = RunFormat(formatW, value, szW, size, withBuffer, false);
        if (!(fastA == coreA) || !(fastW == coreW)) {
          const bool a = !(fastA == coreA);
          const Formatted& f = a ? fastA : fastW;
          const Formatted& g = a ? coreA : coreW;
          return ::testing::AssertionFailure()
                 << type << (a ? " A" : " W") << " value " << +value << " size " << size << " buffer " << withBuffer
                 << ": result " << f.result << " / " << g.result << ", text '" << ytest::Narrow(f.text) << "' / '"
                 << ytest::Narrow(g.text) << "', message '" << ytest::Narrow(f.message) << "' / '"
                 << ytest::Narrow(g.message) << "'";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The values checked for a type: its limits, zero, one, the powers of ten and
// their neighbours that fit, and random bit patterns.
template <typename T>
std::vector<T> ValuesOf(std::mt19937_64& random) {
  std::vector<T> values;
  for (T value : {std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), T(0), T(1)}) values.push_back(value);
  if constexpr (std::is_signed_v<T>) {
    values.push_back(T(-1));
    // The lowest value whose magnitude still fits the type, next to the minimum, whose magnitude
    // does not.
    values.push_back(T(std::numeric_limits<T>::min() + 1));
  }
  YUInt64 power = 1;
  // Covers 1 up to ten to the 19th, the largest power that fits 64 bits. The last multiplication
  // wraps, which is defined for unsigned numbers, and its result is not used.
  for (int k = 0; k < 20; ++k, power *= 10) {
    for (YUInt64 v : {power - 1, power, power + 1}) {
      // Keeps what fits the type: for YInt8 that includes 99, 100 and 101 but not 999. A value
      // that passes can also be negated without overflow.
      if (v <= static_cast<YUInt64>(std::numeric_limits<T>::max())) {
        values.push_back(static_cast<T>(v));
        if constexpr (std::is_signed_v<T>) values.push_back(static_cast<T>(-static_cast<YInt64>(v)));
      }
    }
  }
  // The random shift of 0 to 63 bits spreads the values over all lengths; without it nearly all
  // 64-bit values would have 18 to 20 digits.
  for (int i = 0; i < 200; ++i) values.push_back(static_cast<T>(random() >> (random() % 64)));
  return values;
}

TEST(IntegerFormatFastPath, EveryTypeMatchesTheFormattingCore) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(99);
// Pastes Name into the names of the two formatters. The assertion ends the test at the first value
// that differs.
#define Y_SAME(Name, Type)                                                              \
  for (Type value : ValuesOf<Type>(random)) {                                           \
    ASSERT_TRUE(SameAsCore<Type>(#Name, Name##ToStringExA, Name##ToStringExW, value)); \
  }
  Y_SAME(YUInt8, YUInt8)
  Y_SAME(YInt8, YInt8)
  Y_SAME(YUInt16, YUInt16)
  Y_SAME(YInt16, YInt16)
  Y_SAME(YUInt32, YUInt32)
  Y_SAME(YInt32, YInt32)
  Y_SAME(YUInt64, YUInt64)
  Y_SAME(YInt64, YInt64)
  Y_SAME(YSizeType, YSizeType)
  Y_SAME(YSSizeType, YSSizeType)
#undef Y_SAME
}

}  // namespace
