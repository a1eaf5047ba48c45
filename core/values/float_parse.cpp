// Floating-point parsing: one core per type and character form that reads a
// counted or zero-terminated text under a number format (white space, sign,
// percent, "NaN" and "Infinity" only where the format allows them) and yields
// the nearest YSingle or YDouble, rounded once over every digit of the text.
// Plain mode records why a text is refused; try mode answers FALSE instead.
// A plain text under the default format goes to the standard reader first.
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"

#include <bit>
#include <charconv>
#include <climits>
#include <limits>
#include <type_traits>

namespace {

template <typename Char>
YUInt32 Unit(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c);
}

// White space of the C locale: space, tab, line feed, vertical tab, form
// feed and carriage return.  Only ASCII units get here, where the char and
// the wide space classes agree.
template <typename Char>
bool IsWhiteSpace(Char c) {
  const YUInt32 unit = Unit(c);
  return unit == ' ' || unit - '\t' <= '\r' - '\t';
}

// The exponent after 'E': a 32-bit signed decimal integer with an optional
// sign and no white space, read exactly as the integer parser reads it under
// the format "D+" (the text is ASCII without NUL here); false when it is not
// one.
template <typename Char>
bool ParseExponent(const Char* p, const Char* end, YInt64* pValue) {
  bool negative = false;
  if (p < end && (*p == Char('+') || *p == Char('-'))) {
    negative = *p == Char('-');
    ++p;
  }
  if (p == end) return false;
  YInt64 magnitude = 0;
  for (; p < end; ++p) {
    const YUInt32 digit = Unit(*p) - '0';
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
    if (magnitude > (negative ? 2147483648LL : 2147483647LL)) return false;
  }
  *pValue = negative ? -magnitude : magnitude;
  return true;
}

bool ToValue(const YUInt8* arDigits, YInt64 count, YInt64 exponent, bool negative, YSingle* pValue) {
  return ycore::DecimalToSingle(arDigits, count, exponent, negative, pValue);
}
bool ToValue(const YUInt8* arDigits, YInt64 count, YInt64 exponent, bool negative, YDouble* pValue) {
  return ycore::DecimalToDouble(arDigits, count, exponent, negative, pValue);
}

template <typename T>
T QuietNaN() {
  if constexpr (sizeof(T) == 4) {
    return std::bit_cast<T>(0x7FC00000u);
  } else {
    return std::bit_cast<T>(0x7FF8000000000000ull);
  }
}

// Whether [p, end) equals the ASCII word, ignoring ASCII case.
template <typename Char>
bool EqualsIgnoringCase(const Char* p, const Char* end, const char* word) {
  for (; *word != 0; ++p, ++word) {
    if (p == end) return false;
    YUInt32 unit = Unit(*p);
    if (unit - 'A' < 26u) unit += 'a' - 'A';
    YUInt32 expected = static_cast<unsigned char>(*word);
    if (expected - 'A' < 26u) expected += 'a' - 'A';
    if (unit != expected) return false;
  }
  return p == end;
}

// Significant digits kept from a text: enough for every halfway point of a
// Double; a non-zero digit beyond them is kept as one more digit 1.
constexpr YInt64 kKeptDigits = 800;

// The longest text the shorter path takes: far below the kept digits.
constexpr YInt32 kPlainLength = 64;

// The parsing core of both types and both character forms; out of line, so
// that the short path in front of it keeps a small frame.
template <typename T, typename Char>
__attribute__((noinline)) YResult ParseFloat(const Char* arValue, YInt32 valueLength, const Char* szFormat,
                                             YBoolean tryParse, T* pValue, YBoolean* pResult) {
  YUInt32 format = Y_NUMBER_FORMAT_GENERAL;
  const YResult begun = ycore::NumberParseBegin(arValue, valueLength, szFormat, tryParse, pValue, pResult, &format);
  if (begun < 0) return begun;
  const YUInt32 kind = format & Y_NUMBER_FORMAT_KIND_MASK;
  if (kind != Y_NUMBER_FORMAT_GENERAL && kind != Y_NUMBER_FORMAT_DECIMAL && kind != Y_NUMBER_FORMAT_EXPONENTIAL) {
    return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number parse format string", u"szFormat");
  }
  const bool general = kind == Y_NUMBER_FORMAT_GENERAL;
  const bool exponentAllowed = general || kind == Y_NUMBER_FORMAT_EXPONENTIAL;
  const bool leadingAllowed = general || (format & Y_NUMBER_FORMAT_LEADING_WHITE_SPACE) != 0;
  const bool trailingAllowed = general || (format & Y_NUMBER_FORMAT_TRAILING_WHITE_SPACE) != 0;
  const bool signAllowed = general || (format & Y_NUMBER_FORMAT_PLUS_SIGN) != 0;
  const bool percent = (format & Y_NUMBER_FORMAT_PERCENT) != 0;
  const bool specialAllowed = (format & Y_NUMBER_FORMAT_SPECIAL_VALUES) != 0;

  *pValue = T(0);
  if (tryParse) *pResult = Y_FALSE;
  auto textFailure = [tryParse](const YWChar* message) -> YResult {
    return tryParse ? Y_OK : Y_REPORT(Y_E_ARGUMENT_FORMAT, message, nullptr);
  };

  // The whole text first: its end, no NUL inside, ASCII only.
  const Char* begin = arValue;
  const Char* end = arValue;
  if (arValue != nullptr) {
    if (valueLength >= 0) {
      end = arValue + valueLength;
      for (const Char* p = begin; p < end; ++p) {
        if (*p == 0) return textFailure(u"NULL character inside string");
        if (Unit(*p) >= 0x80) return textFailure(u"Non-ASCII character inside string");
      }
    } else {
      YInt64 length = 0;
      for (; arValue[length] != 0; ++length) {
        if (length == INT_MAX) return ycore::ReportOverflow();
        if (Unit(arValue[length]) >= 0x80) return textFailure(u"Non-ASCII character inside string");
      }
      end = arValue + length;
    }
  }

  const Char* p = begin;
  if (p < end && IsWhiteSpace(*p)) {
    if (!leadingAllowed) return textFailure(u"Leading whitespace is not allowed");
    while (p < end && IsWhiteSpace(*p)) ++p;
  }
  if (p < end && IsWhiteSpace(end[-1])) {
    if (!trailingAllowed) return textFailure(u"Trailing whitespace is not allowed");
    while (p < end && IsWhiteSpace(end[-1])) --end;
  }
  bool negative = false;
  if (p < end && (*p == Char('+') || *p == Char('-'))) {
    if (!signAllowed) return textFailure(u"Sign is not allowed");
    negative = *p == Char('-');
    ++p;
  }
  if (percent && p < end && end[-1] == Char('%')) --end;

  const YUInt32 first = p < end ? Unit(*p) | 0x20 : 0;  // ASCII letters to lower case
  if (first == 'n' && EqualsIgnoringCase(p, end, "NaN")) {
    if (!specialAllowed) return textFailure(u"NaN is not allowed");
    *pValue = QuietNaN<T>();
    if (tryParse) *pResult = Y_TRUE;
    return Y_OK;
  }
  if (first == 'i' && EqualsIgnoringCase(p, end, "Infinity")) {
    if (!specialAllowed) return textFailure(u"Infinity is not allowed");
    const T infinity = std::numeric_limits<T>::infinity();
    *pValue = negative ? -infinity : infinity;
    if (tryParse) *pResult = Y_TRUE;
    return Y_OK;
  }
  if (p == end) return textFailure(u"No integer or fraction digits found in string");

  // The mantissa: digits and at most one period.
  const Char* const mantissa = p;
  YUInt8 digits[kKeptDigits + 1];
  YInt64 count = 0;
  bool sticky = false;        // a non-zero digit beyond the kept ones
  bool seenDigit = false;
  bool seenSignificant = false;
  bool seenPoint = false;
  YInt64 integerDigits = 0;   // significant digits before the point
  YInt64 zerosAfterPoint = 0; // zeros between the point and the first significant digit
  for (; p < end; ++p) {
    const YUInt32 unit = Unit(*p);
    if (unit == '.') {
      if (seenPoint) return textFailure(u"Unexpected period");
      seenPoint = true;
      continue;
    }
    if (unit - '0' > 9u) break;
    seenDigit = true;
    const auto digit = static_cast<YUInt8>(unit - '0');
    if (!seenSignificant) {
      if (digit == 0) {
        if (seenPoint) ++zerosAfterPoint;
        continue;
      }
      seenSignificant = true;
    }
    if (!seenPoint) ++integerDigits;
    if (count < kKeptDigits) {
      digits[count++] = digit;
    } else if (digit != 0) {
      sticky = true;
    }
  }
  if (!seenDigit) return textFailure(u"No integer or fraction digits found in string");
  if (sticky) digits[count++] = 1;
  // Fraction form: value = 0.d0d1... x 10^exponent.
  YInt64 exponent = integerDigits > 0 ? integerDigits : -zerosAfterPoint;
  if (percent) exponent -= 2;

  if (p < end) {
    if (!exponentAllowed || (*p != Char('E') && *p != Char('e'))) {
      return textFailure(u"Number string ending either is not exponent or exponential form is not allowed");
    }
    YInt64 power = 0;
    if (!ParseExponent(p + 1, end, &power)) return textFailure(u"Number exponent is not a valid integer string");
    exponent += power;
  }

  T value{};
  if (!percent && !sticky && std::is_same_v<Char, YAChar> && seenSignificant) {
    // The checked text is in the standard reader's syntax: it reads it in
    // place, rounding correctly.  Out of range means beyond the largest value
    // or below half the smallest subnormal, told apart by the exponent.
    const auto* first = reinterpret_cast<const char*>(mantissa);
    const auto* last = reinterpret_cast<const char*>(end);
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ptr == last) {
      if (read.ec == std::errc::result_out_of_range) {
        if (exponent > 0) return tryParse ? Y_OK : Y_REPORT(Y_E_OVERFLOW, u"Value is either to small or to large", nullptr);
        value = T(0);
      }
      *pValue = negative ? -value : value;
      if (tryParse) *pResult = Y_TRUE;
      return Y_OK;
    }
  }
  if (!ToValue(digits, count, seenSignificant ? exponent : 0, negative, &value)) {
    return tryParse ? Y_OK : Y_REPORT(Y_E_OVERFLOW, u"Value is either to small or to large", nullptr);
  }
  *pValue = value;
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

// The default format on a plain text, the common case, before the full scan
// and its fixed costs: an optional sign, then a digit or a period, and the
// rest read whole by the standard reader, which rounds correctly as the full
// scan does.  What the reader takes after the sign is the grammar's digits,
// period and exponent and nothing else, and within kPlainLength units a
// non-zero value read without a range error has an exponent the full scan
// reads too.  True when the text was read; false leaves everything to the
// full scan: the argument checks, zero (whose exponent may be any length), a
// value out of range, which it tells overflow from underflow in, and every
// refusal.
template <typename T, typename Char>
inline __attribute__((always_inline)) bool ParsePlainFloat(const Char* arValue, YInt32 valueLength,
                                                           const Char* szFormat, YBoolean tryParse, T* pValue,
                                                           YBoolean* pResult) {
  if (arValue == nullptr || valueLength == 0 || valueLength < -1 || pValue == nullptr ||
      (tryParse && pResult == nullptr) || (szFormat != nullptr && szFormat[0] != 0) ||
      !ycore::NumberFastPathsEnabled()) {
    return false;
  }
  YInt32 length = valueLength;
  if (length < 0) {
    length = 0;
    while (length <= kPlainLength && arValue[length] != 0) ++length;
  }
  // An empty text is the full scan's (a wide one would leave the narrow
  // copy below unwritten and its first unit read).
  if (length == 0 || length > kPlainLength) return false;
  const char* text = nullptr;
  char narrow[kPlainLength];
  if constexpr (std::is_same_v<Char, YAChar>) {
    text = arValue;
  } else {
    for (YInt32 i = 0; i < length; ++i) {
      if (Unit(arValue[i]) >= 0x80) return false;
      narrow[i] = static_cast<char>(arValue[i]);
    }
    text = narrow;
  }
  const char* p = text;
  const char* const end = text + length;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }
  if (p == end || (Unit(*p) - '0' > 9u && *p != '.')) return false;
  T value{};
  const std::from_chars_result read = std::from_chars(p, end, value);
  if (read.ec != std::errc() || read.ptr != end || value == T(0)) return false;
  *pValue = negative ? -value : value;
  if (tryParse) *pResult = Y_TRUE;
  return true;
}

template <typename T, typename Char>
YResult Parse(const Char* arValue, YInt32 valueLength, const Char* szFormat, YBoolean tryParse, T* pValue,
              YBoolean* pResult) {
  if (ParsePlainFloat(arValue, valueLength, szFormat, tryParse, pValue, pResult)) return Y_OK;
  return ParseFloat(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}

}  // namespace

extern "C" YResult YSingleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                        YBoolean tryParse, YSingle* pValue, YBoolean* pResult) noexcept {
  return Parse(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}
extern "C" YResult YSingleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                        YBoolean tryParse, YSingle* pValue, YBoolean* pResult) noexcept {
  return Parse(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}
extern "C" YResult YDoubleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                        YBoolean tryParse, YDouble* pValue, YBoolean* pResult) noexcept {
  return Parse(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}
extern "C" YResult YDoubleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                        YBoolean tryParse, YDouble* pValue, YBoolean* pResult) noexcept {
  return Parse(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}
