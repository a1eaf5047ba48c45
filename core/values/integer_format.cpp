// Integer formatting: one core per integer-like type and character form that
// turns a value and a number format into text (decimal, hexadecimal, octal,
// binary or character code, zero-padded to the precision), delivered into a
// caller buffer, as a length only, or as a new YString.  All cores share one
// template over the value's width, signedness and unit type; the default
// format into a caller buffer takes a short path first.
#include "core/values.h"
#include "core/runtime/runtime_private.h"
#include "core/values/values_private.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// No text is longer than this: 99 digits of precision and a sign.
constexpr YInt32 kWorkLength = 100;

// "00" to "99": the decimal digits of every pair, so that a division by 100
// yields two digits at once.
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";

// Writes the decimal digits of m in front of p; zero writes none.
template <typename Char, typename U>
Char* PutDecimal(Char* p, U m) {
  while (m >= 100) {
    const U q = m / 100;
    const unsigned r = static_cast<unsigned>(m - q * 100);
    p -= 2;
    p[0] = static_cast<Char>(kDigitPairs[2 * r]);
    p[1] = static_cast<Char>(kDigitPairs[2 * r + 1]);
    m = q;
  }
  if (m >= 10) {
    const unsigned r = static_cast<unsigned>(m);
    p -= 2;
    p[0] = static_cast<Char>(kDigitPairs[2 * r]);
    p[1] = static_cast<Char>(kDigitPairs[2 * r + 1]);
  } else if (m != 0) {
    *--p = static_cast<Char>('0' + m);
  }
  return p;
}

// Writes the digits of m in base 2 to the power bits in front of p; zero
// writes none.
template <typename Char, typename U>
Char* PutPowerOfTwo(Char* p, U m, unsigned bits, const char* digits) {
  const U digitMask = (U(1) << bits) - 1;
  while (m != 0) {
    *--p = static_cast<Char>(digits[static_cast<unsigned>(m & digitMask)]);
    m >>= bits;
  }
  return p;
}

using ycore::NumberCreateText;
using ycore::NumberFormatText;
using ycore::NumberTextFail;

enum class Notation { Decimal, Hexadecimal, Octal, Binary, Character };

// The formatting core.  Bytes is the value's width; bits holds the value,
// sign-extended to U for signed types; Pointer selects the general notation
// of YPointer (16 hexadecimal digits).
template <int Bytes, bool Signed, bool Pointer, typename Char,
          typename U = std::conditional_t<Bytes == 8, YUInt64, YUInt32>>
__attribute__((noinline)) YResult FormatInteger(U bits, const Char* szFormat, Char* szValue, YInt32 valueLength,
                                                HYString* phValue) {
  YUInt32 format = Y_NUMBER_FORMAT_GENERAL;
  YInt32 precision = -1;
  if (szFormat != nullptr && szFormat[0] != 0) {
    const YResult parsed = NumberFormatText(szFormat, &precision, &format);
    if (parsed < 0) return NumberTextFail(parsed, phValue);
  }

  constexpr U kWidthMask = Bytes >= static_cast<int>(sizeof(U)) ? ~U(0) : (U(1) << (8 * Bytes)) - 1;
  const U pattern = bits & kWidthMask;
  const bool negative = Signed && (bits >> (8 * sizeof(U) - 1)) != 0;
  const bool lowerCase = (format & Y_NUMBER_FORMAT_LOWER_CASE) != 0;
  YInt32 minimum = precision;
  Notation notation = Notation::Decimal;
  switch (format & Y_NUMBER_FORMAT_KIND_MASK) {
    case Y_NUMBER_FORMAT_GENERAL:
      if (Pointer) {
        notation = Notation::Hexadecimal;
        if (precision < 0) minimum = 16;
      }
      break;
    case Y_NUMBER_FORMAT_DECIMAL:
      break;
    case Y_NUMBER_FORMAT_HEXADECIMAL:
      notation = Notation::Hexadecimal;
      break;
    case Y_NUMBER_FORMAT_OCTAL:
      notation = Notation::Octal;
      break;
    case Y_NUMBER_FORMAT_BINARY:
      notation = Notation::Binary;
      break;
    case Y_NUMBER_FORMAT_CHARACTER_CODE:
      // Characters when the most significant byte is set; otherwise the text
      // could not show the value's width, so hexadecimal of full width.
      if ((pattern >> (8 * (Bytes - 1))) != 0) {
        notation = Notation::Character;
      } else {
        notation = Notation::Hexadecimal;
        minimum = 2 * Bytes;
      }
      break;
    default:
      return NumberTextFail(Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid integer number format string", u"szFormat"),
                            phValue);
  }
  if (minimum < 1) minimum = 1;

  Char work[kWorkLength];
  Char* const end = work + kWorkLength;
  Char* p = end;
  const char* hexDigits = lowerCase ? kLowerHexDigits : kUpperHexDigits;
  switch (notation) {
    case Notation::Decimal:
      p = PutDecimal(p, negative ? static_cast<U>(U(0) - bits) : bits);
      break;
    case Notation::Hexadecimal:
      p = PutPowerOfTwo(p, pattern, 4, hexDigits);
      break;
    case Notation::Octal:
      p = PutPowerOfTwo(p, pattern, 3, hexDigits);
      break;
    case Notation::Binary:
      p = PutPowerOfTwo(p, pattern, 1, hexDigits);
      break;
    case Notation::Character: {
      const bool bigEndian = (format & Y_NUMBER_FORMAT_BIG_ENDIAN) != 0;
      p -= Bytes;
      for (int k = 0; k < Bytes; ++k) {
        const int byteIndex = bigEndian ? Bytes - 1 - k : k;
        const auto byte = static_cast<unsigned char>(pattern >> (8 * byteIndex));
        p[k] = static_cast<Char>(byte);
      }
      break;
    }
  }
  while (end - p < minimum) *--p = static_cast<Char>('0');
  if (notation == Notation::Decimal) {
    if (negative) {
      *--p = static_cast<Char>('-');
    } else if ((format & Y_NUMBER_FORMAT_PLUS_SIGN) != 0) {
      *--p = static_cast<Char>('+');
    }
  }

  const auto length = static_cast<YInt32>(end - p);
  if (phValue != nullptr) {
    const YResult created = NumberCreateText(p, length, phValue);
    if (created < 0) return NumberTextFail(created, phValue);
    return Y_OK;
  }
  if (szValue == nullptr) return length;
  if (valueLength < length) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  std::memcpy(szValue, p, static_cast<YSizeType>(length) * sizeof(Char));
  return length;
}

// The number of decimal digits of m, at least 1.
template <typename U>
YInt32 DecimalDigitCount(U m) {
  YInt32 count = 1;
  for (; m >= 10000; m /= 10000) count += 4;
  if (m >= 1000) return count + 3;
  if (m >= 100) return count + 2;
  return m >= 10 ? count + 1 : count;
}

// The default format into a caller buffer with room, the common case: the
// digits (and a minus sign) written straight into the buffer, two at a time.
// False leaves everything to the formatting core: other formats, a new
// string, a length only, a buffer too small.
template <int Bytes, bool Signed, bool Pointer, typename Char,
          typename U = std::conditional_t<Bytes == 8, YUInt64, YUInt32>>
inline __attribute__((always_inline)) bool FormatPlainDecimal(U bits, const Char* szFormat, Char* szValue,
                                                              YInt32 valueLength, HYString* phValue,
                                                              YResult* pLength) {
  if (Pointer || (szFormat != nullptr && szFormat[0] != 0) || phValue != nullptr || szValue == nullptr ||
      !ycore::NumberFastPathsEnabled()) {
    return false;
  }
  const bool negative = Signed && (bits >> (8 * sizeof(U) - 1)) != 0;
  const U m = negative ? static_cast<U>(U(0) - bits) : bits;
  const YInt32 length = DecimalDigitCount(m) + (negative ? 1 : 0);
  if (valueLength < length) return false;
  Char* const end = szValue + length;
  if (m == 0) {
    end[-1] = static_cast<Char>('0');
  } else {
    PutDecimal(end, m);
  }
  if (negative) szValue[0] = static_cast<Char>('-');
  *pLength = length;
  return true;
}

template <int Bytes, bool Signed, bool Pointer, typename Char, typename U>
YResult Format(U bits, const Char* szFormat, Char* szValue, YInt32 valueLength, HYString* phValue) {
  YResult length = 0;
  if (FormatPlainDecimal<Bytes, Signed, Pointer>(bits, szFormat, szValue, valueLength, phValue, &length)) {
    return length;
  }
  return FormatInteger<Bytes, Signed, Pointer>(bits, szFormat, szValue, valueLength, phValue);
}

// Signed values travel sign-extended, unsigned values zero-extended.
YUInt32 Extend(YInt32 value) { return static_cast<YUInt32>(value); }
YUInt64 Extend(YInt64 value) { return static_cast<YUInt64>(value); }

static_assert(sizeof(YSizeType) == 8 && sizeof(YSSizeType) == 8 && sizeof(YPointer) == 8,
              "pointer-sized values are 64 bits");

}  // namespace

// The cores of the table of types: width, signedness, pointer notation.
#define Y_DEFINE_INTEGER_FORMAT(Name, Type, Bytes, Signed, Pointer, Bits)                                         \
  extern "C" YResult Name##ToStringExA(Type value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,  \
                                       HYString* phValue) noexcept {                                            \
    return Format<Bytes, Signed, Pointer>(Bits, szFormat, szValue, valueLength, phValue);                        \
  }                                                                                                              \
  extern "C" YResult Name##ToStringExW(Type value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,  \
                                       HYString* phValue) noexcept {                                            \
    return Format<Bytes, Signed, Pointer>(Bits, szFormat, szValue, valueLength, phValue);                        \
  }

Y_DEFINE_INTEGER_FORMAT(YUInt8, YUInt8, 1, false, false, YUInt32{value})
Y_DEFINE_INTEGER_FORMAT(YInt8, YInt8, 1, true, false, Extend(YInt32{value}))
Y_DEFINE_INTEGER_FORMAT(YUInt16, YUInt16, 2, false, false, YUInt32{value})
Y_DEFINE_INTEGER_FORMAT(YInt16, YInt16, 2, true, false, Extend(YInt32{value}))
Y_DEFINE_INTEGER_FORMAT(YUInt32, YUInt32, 4, false, false, value)
Y_DEFINE_INTEGER_FORMAT(YInt32, YInt32, 4, true, false, Extend(value))
Y_DEFINE_INTEGER_FORMAT(YUInt64, YUInt64, 8, false, false, value)
Y_DEFINE_INTEGER_FORMAT(YInt64, YInt64, 8, true, false, Extend(value))
Y_DEFINE_INTEGER_FORMAT(YSizeType, YSizeType, 8, false, false, YUInt64{value})
Y_DEFINE_INTEGER_FORMAT(YSSizeType, YSSizeType, 8, true, false, Extend(YInt64{value}))
Y_DEFINE_INTEGER_FORMAT(YPointer, YPointer, 8, true, true, YUInt64{reinterpret_cast<std::uintptr_t>(value)})

#undef Y_DEFINE_INTEGER_FORMAT

extern "C" YResult YResultToStringExA(YResult value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                      HYString* phValue) noexcept {
  const YResult result = YInt32ToStringExA(value, szFormat, szValue, valueLength, phValue);
  return result < 0 ? result : Y_OK;
}

extern "C" YResult YResultToStringExW(YResult value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                      HYString* phValue) noexcept {
  const YResult result = YInt32ToStringExW(value, szFormat, szValue, valueLength, phValue);
  return result < 0 ? result : Y_OK;
}
