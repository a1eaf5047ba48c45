// Floating-point values and decimal digits: the constants and bit tests of the
// IEEE 754 single and double formats, a value to a short decimal digit array,
// rounding such an array at a decimal place, and a digit array back to the
// nearest value.  Digits come from the standard library's shortest and
// fixed-precision conversions (exact, ties to even); values from its exact
// decimal reader.  Nothing here allocates or touches shared state.
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

static_assert(sizeof(YSingle) == 4 && std::numeric_limits<YSingle>::is_iec559, "YSingle is IEEE 754 binary32");
static_assert(sizeof(YDouble) == 8 && std::numeric_limits<YDouble>::is_iec559, "YDouble is IEEE 754 binary64");

// The field layout of each format.
template <typename T>
struct Format;

template <>
struct Format<YSingle> {
  using Bits = YUInt32;
  static constexpr int kFractionBits = 23;
  static constexpr int kBias = 127;
  static constexpr int kDigits = 7;       // significant digits carried
  static constexpr int kMaxExponent = 38; // scientific exponent of the largest value
  static constexpr int kZeroBelow = -47;  // scientific exponents below this read as zero
};

template <>
struct Format<YDouble> {
  using Bits = YUInt64;
  static constexpr int kFractionBits = 52;
  static constexpr int kBias = 1023;
  static constexpr int kDigits = 16;
  static constexpr int kMaxExponent = 308;
  static constexpr int kZeroBelow = -326;
};

template <typename T>
using BitsOf = typename Format<T>::Bits;

template <typename T>
constexpr BitsOf<T> kSignBit = BitsOf<T>(1) << (8 * sizeof(T) - 1);
template <typename T>
constexpr BitsOf<T> kFractionMask = (BitsOf<T>(1) << Format<T>::kFractionBits) - 1;
template <typename T>
constexpr BitsOf<T> kExponentMask = ~kSignBit<T> & ~kFractionMask<T>;

template <typename T>
BitsOf<T> ToBits(T value) {
  return std::bit_cast<BitsOf<T>>(value);
}
template <typename T>
T FromBits(BitsOf<T> bits) {
  return std::bit_cast<T>(bits);
}

template <typename T>
bool IsSpecial(T value) {
  return (ToBits(value) & kExponentMask<T>) == kExponentMask<T>;
}
template <typename T>
bool IsInfinity(T value) {
  return (ToBits(value) & ~kSignBit<T>) == kExponentMask<T>;
}
template <typename T>
bool IsNaN(T value) {
  return IsSpecial(value) && (ToBits(value) & kFractionMask<T>) != 0;
}

template <typename T>
YInt32 Exponent(T value) {
  const auto biased = static_cast<YInt32>((ToBits(value) & kExponentMask<T>) >> Format<T>::kFractionBits);
  if (biased == 0) return (ToBits(value) & kFractionMask<T>) == 0 ? 0 : 1 - Format<T>::kBias;
  if (IsSpecial(value)) return 0;
  return biased - Format<T>::kBias;
}

// The upper seven bits of the biased exponent, as a value of the type.
template <typename T>
T HighExponentBits(T value) {
  return static_cast<T>(static_cast<YUInt32>(ToBits(value) >> (8 * sizeof(T) - 8)) & 0x7Fu);
}

// Reads the digits and exponent of a scientific text of std::to_chars
// ("d.ddde+XX" or "de-XX") into arDigits, drops trailing zeros and returns the
// count (zero: one digit 0, exponent 0).
int ReadScientific(const char* p, const char* end, YUInt8* arDigits, YInt32* pExponent) {
  int count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') arDigits[count++] = static_cast<YUInt8>(*p - '0');
  }
  YInt32 exponent = 0;
  if (p < end) {
    ++p;  // 'e'
    const bool negative = *p == '-';
    for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  while (count > 1 && arDigits[count - 1] == 0) --count;
  if (count == 1 && arDigits[0] == 0) exponent = 0;
  *pExponent = exponent;
  return count;
}

// The shortest digits that read back as value (finite, not negative).
template <typename T>
int ShortestDigits(T value, YUInt8* arDigits, YInt32* pExponent) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  return ReadScientific(text, written.ptr, arDigits, pExponent);
}

// value (finite, not negative) correctly rounded to the type's digit count.
template <typename T>
int RoundedDigits(T value, YUInt8* arDigits, YInt32* pExponent) {
  char text[40];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, Format<T>::kDigits - 1);
  return ReadScientific(text, written.ptr, arDigits, pExponent);
}

template <typename T>
int TextDigits(T value, ycore::TextDigits which, YUInt8* arDigits, YInt32* pExponent) {
  std::memset(arDigits, 0, ycore::kMaxTextDigits);
  if (which != ycore::TextDigits::Rounded) {
    const int count = ShortestDigits(value, arDigits, pExponent);
    if (which == ycore::TextDigits::RoundTrip || count <= Format<T>::kDigits) return count;
    std::memset(arDigits, 0, ycore::kMaxTextDigits);
  }
  return RoundedDigits(value, arDigits, pExponent);
}

template <typename T>
YResult ToDigits(T value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative, YInt32* pExponent) {
  Y_CHECK_ARG_NULL(arDigits);
  Y_CHECK_ARG_NULL(pIsNegative);
  Y_CHECK_ARG_NULL(pExponent);
  if (digitsLength < Format<T>::kDigits) {
    return ycore::ReportOutOfRange(u"digitsLength is to small", nullptr);
  }
  // The formatters print NaN and the infinities themselves; they have no digits.
  if (IsSpecial(value)) return Y_REPORT_INVALID_ARG(value);
  YUInt8 digits[ycore::kMaxTextDigits] = {};
  YInt32 exponent = 0;
  const int count = RoundedDigits(FromBits<T>(ToBits(value) & ~kSignBit<T>), digits, &exponent);
  std::memset(arDigits, 0, static_cast<YSizeType>(digitsLength));
  std::memcpy(arDigits, digits, static_cast<YSizeType>(count));
  *pIsNegative = (ToBits(value) & kSignBit<T>) != 0 ? Y_TRUE : Y_FALSE;
  *pExponent = exponent;
  return Y_OK;
}

// The decimal reader's input: at most this many significant digits are
// written out; any digit beyond them only matters by being non-zero, so a
// non-zero tail is written as one more digit 1.  No halfway point between
// two values has more than 768 significant digits.
constexpr YInt64 kKeptDigits = 800;

// Writes a decimal exponent (|exponent| below 10^5 here).  The standard
// integer to_chars is avoided: its digit table is a process-unique symbol,
// which would keep the shared library from ever being unloaded.
char* PutExponent(char* p, YInt64 exponent) {
  if (exponent < 0) {
    *p++ = '-';
    exponent = -exponent;
  }
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent != 0);
  while (count > 0) *p++ = reversed[--count];
  return p;
}

template <typename T>
bool DecimalToBinary(const YUInt8* arDigits, YInt64 digitCount, YInt64 exponent, bool negative, T* pValue) {
  const T zero = negative ? -T(0) : T(0);
  YInt64 first = 0;
  while (first < digitCount && arDigits[first] == 0) ++first;
  YInt64 last = digitCount;
  while (last > first && arDigits[last - 1] == 0) --last;
  if (first == last) {
    *pValue = zero;
    return true;
  }
  // Scientific exponent of the first significant digit.
  const YInt64 scientific = exponent - first - 1;
  if (scientific > Format<T>::kMaxExponent) return false;
  if (scientific < Format<T>::kZeroBelow) {
    *pValue = zero;
    return true;
  }
  char text[kKeptDigits + 32];
  char* p = text;
  const YInt64 kept = last - first < kKeptDigits ? last - first : kKeptDigits;
  for (YInt64 i = 0; i < kept; ++i) {
    const YUInt8 digit = arDigits[first + i];
    *p++ = static_cast<char>('0' + (digit > 9 ? 9 : digit));
  }
  YInt64 written = kept;
  if (first + kept < last) {
    *p++ = '1';  // the non-zero tail beyond the kept digits
    ++written;
  }
  // value = (the integer written) x 10^(scientific + 1 - written)
  *p++ = 'e';
  p = PutExponent(p, scientific + 1 - written);
  T value{};
  const std::from_chars_result read = std::from_chars(text, p, value);
  if (read.ec == std::errc::result_out_of_range) {
    if (scientific > 0) return false;
    *pValue = zero;
    return true;
  }
  *pValue = negative ? -value : value;
  return true;
}

template <typename T>
YResult FromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent, YBoolean isNegative, T* pValue) {
  Y_CHECK_ARG_NULL(arDigits);
  Y_CHECK_ARG_NULL(pValue);
  if (digitsLength < 1) return ycore::ReportOutOfRange(u"digitsLength is less than one", u"digitsLength");
  T value{};
  if (!DecimalToBinary(arDigits, digitsLength, exponent, isNegative != 0, &value)) {
    return Y_REPORT(Y_E_OVERFLOW, u"Value is either to small or to large", nullptr);
  }
  *pValue = value;
  return Y_OK;
}

}  // namespace

namespace ycore {

int SingleTextDigits(YSingle value, TextDigits which, YUInt8* arDigits, YInt32* pExponent) noexcept {
  return ::TextDigits(value, which, arDigits, pExponent);
}
int DoubleTextDigits(YDouble value, TextDigits which, YUInt8* arDigits, YInt32* pExponent) noexcept {
  return ::TextDigits(value, which, arDigits, pExponent);
}

bool DecimalToSingle(const YUInt8* arDigits, YInt64 digitCount, YInt64 exponent, bool negative,
                     YSingle* pValue) noexcept {
  return DecimalToBinary(arDigits, digitCount, exponent, negative, pValue);
}
bool DecimalToDouble(const YUInt8* arDigits, YInt64 digitCount, YInt64 exponent, bool negative,
                     YDouble* pValue) noexcept {
  return DecimalToBinary(arDigits, digitCount, exponent, negative, pValue);
}

void RoundDigits(YUInt8* arDigits, YInt32 digitCount, YInt32* pExponent, YInt64 decimals) noexcept {
  const YInt64 keep = decimals + *pExponent;  // index of the last digit kept
  const auto clear = [&](YInt64 from) {
    std::memset(arDigits + from, 0, static_cast<YSizeType>(digitCount - from));
  };
  // Whether any digit from index 'from' on is non-zero.
  const auto anyFrom = [&](YInt64 from) {
    for (YInt64 i = from; i < digitCount; ++i) {
      if (arDigits[i] != 0) return true;
    }
    return false;
  };
  if (keep < -1) {
    clear(0);
  } else if (keep == -1) {
    // The kept digit is an implied 0 before the first: up only above half.
    const bool up = arDigits[0] > 5 || (arDigits[0] == 5 && anyFrom(1));
    clear(0);
    if (up) {
      arDigits[0] = 1;
      *pExponent += 1;
      return;
    }
  } else if (keep < digitCount - 1) {
    const YUInt8 next = arDigits[keep + 1];
    const bool up = next > 5 || (next == 5 && (anyFrom(keep + 2) || (arDigits[keep] & 1) != 0));
    clear(keep + 1);
    if (up) {
      YInt64 i = keep;
      while (i >= 0 && arDigits[i] == 9) arDigits[i--] = 0;
      if (i >= 0) {
        ++arDigits[i];
      } else {
        std::memmove(arDigits + 1, arDigits, static_cast<YSizeType>(digitCount - 1));
        arDigits[0] = 1;
        *pExponent += 1;
      }
    }
  }
  // Normalise: no leading zeros; zero has exponent 0.
  YInt32 zeros = 0;
  while (zeros < digitCount && arDigits[zeros] == 0) ++zeros;
  if (zeros == digitCount) {
    *pExponent = 0;
  } else if (zeros > 0) {
    std::memmove(arDigits, arDigits + zeros, static_cast<YSizeType>(digitCount - zeros));
    std::memset(arDigits + digitCount - zeros, 0, static_cast<YSizeType>(zeros));
    *pExponent -= zeros;
  }
}

}  // namespace ycore

// ---- Constants and bit tests -------------------------------------------------------

extern "C" YSingle YSingleGetMinValue(void) noexcept { return FromBits<YSingle>(0xFF7FFFFFu); }
extern "C" YSingle YSingleGetMaxValue(void) noexcept { return FromBits<YSingle>(0x7F7FFFFFu); }
extern "C" YSingle YSingleGetMinPositiveValue(void) noexcept { return FromBits<YSingle>(0x00000001u); }
extern "C" YSingle YSingleGetMaxNegativeValue(void) noexcept { return FromBits<YSingle>(0x80000001u); }
extern "C" YSingle YSingleGetZero(void) noexcept { return FromBits<YSingle>(0x00000000u); }
extern "C" YSingle YSingleGetNegativeZero(void) noexcept { return FromBits<YSingle>(0x80000000u); }
extern "C" YSingle YSingleGetEpsilon(void) noexcept { return FromBits<YSingle>(0x34000000u); }  // 2^-23
extern "C" YSingle YSingleGetPositiveInfinity(void) noexcept { return FromBits<YSingle>(0x7F800000u); }
extern "C" YSingle YSingleGetNegativeInfinity(void) noexcept { return FromBits<YSingle>(0xFF800000u); }
extern "C" YSingle YSingleGetNaN(void) noexcept { return FromBits<YSingle>(0x7FC00000u); }
extern "C" YSingle YSingleGetHighExponentBits(YSingle value) noexcept { return HighExponentBits(value); }
extern "C" YBoolean YSingleIsInfinity(YSingle value) noexcept { return IsInfinity(value) ? Y_TRUE : Y_FALSE; }
extern "C" YBoolean YSingleIsNegativeInfinity(YSingle value) noexcept {
  return IsInfinity(value) && (ToBits(value) & kSignBit<YSingle>) != 0 ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YSingleIsPositiveInfinity(YSingle value) noexcept {
  return IsInfinity(value) && (ToBits(value) & kSignBit<YSingle>) == 0 ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YSingleIsNaN(YSingle value) noexcept { return IsNaN(value) ? Y_TRUE : Y_FALSE; }
extern "C" YInt32 YSingleGetExponent(YSingle value) noexcept { return Exponent(value); }

extern "C" YDouble YDoubleGetMinValue(void) noexcept { return FromBits<YDouble>(0xFFEFFFFFFFFFFFFFull); }
extern "C" YDouble YDoubleGetMaxValue(void) noexcept { return FromBits<YDouble>(0x7FEFFFFFFFFFFFFFull); }
extern "C" YDouble YDoubleGetMinPositiveValue(void) noexcept { return FromBits<YDouble>(0x0000000000000001ull); }
extern "C" YDouble YDoubleGetMaxNegativeValue(void) noexcept { return FromBits<YDouble>(0x8000000000000001ull); }
extern "C" YDouble YDoubleGetZero(void) noexcept { return FromBits<YDouble>(0x0000000000000000ull); }
extern "C" YDouble YDoubleGetNegativeZero(void) noexcept { return FromBits<YDouble>(0x8000000000000000ull); }
extern "C" YDouble YDoubleGetEpsilon(void) noexcept { return FromBits<YDouble>(0x3CB0000000000000ull); }  // 2^-52
extern "C" YDouble YDoubleGetPositiveInfinity(void) noexcept { return FromBits<YDouble>(0x7FF0000000000000ull); }
extern "C" YDouble YDoubleGetNegativeInfinity(void) noexcept { return FromBits<YDouble>(0xFFF0000000000000ull); }
extern "C" YDouble YDoubleGetHighExponentBits(YDouble value) noexcept { return HighExponentBits(value); }
extern "C" YBoolean YDoubleIsInfinity(YDouble value) noexcept { return IsInfinity(value) ? Y_TRUE : Y_FALSE; }
extern "C" YBoolean YDoubleIsNegativeInfinity(YDouble value) noexcept {
  return IsInfinity(value) && (ToBits(value) & kSignBit<YDouble>) != 0 ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YDoubleIsPositiveInfinity(YDouble value) noexcept {
  return IsInfinity(value) && (ToBits(value) & kSignBit<YDouble>) == 0 ? Y_TRUE : Y_FALSE;
}
extern "C" YBoolean YDoubleIsNaN(YDouble value) noexcept { return IsNaN(value) ? Y_TRUE : Y_FALSE; }
extern "C" YInt32 YDoubleGetExponent(YDouble value) noexcept { return Exponent(value); }

// ---- Conversions -----------------------------------------------------------------------

extern "C" YResult YSingleToDigits(YSingle value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative,
                                   YInt32* pExponent) noexcept {
  return ToDigits(value, arDigits, digitsLength, pIsNegative, pExponent);
}
extern "C" YResult YDoubleToDigits(YDouble value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative,
                                   YInt32* pExponent) noexcept {
  return ToDigits(value, arDigits, digitsLength, pIsNegative, pExponent);
}

extern "C" YResult YNumberRoundDigits(YUInt8* arDigits, YInt32 digitCount, YInt32* pExponent,
                                      YInt32 decimals) noexcept {
  Y_CHECK_ARG_NULL(arDigits);
  Y_CHECK_ARG_NULL(pExponent);
  if (digitCount < 1) return ycore::ReportOutOfRange(u"digitCount is less than one", u"digitCount");
  ycore::RoundDigits(arDigits, digitCount, pExponent, decimals);
  return Y_OK;
}

extern "C" YResult YSingleFromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent,
                                     YBoolean isNegative, YSingle* pValue) noexcept {
  return FromDigits(arDigits, digitsLength, exponent, isNegative, pValue);
}
extern "C" YResult YDoubleFromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent,
                                     YBoolean isNegative, YDouble* pValue) noexcept {
  return FromDigits(arDigits, digitsLength, exponent, isNegative, pValue);
}
