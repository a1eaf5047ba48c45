// Integer parsing: one core per integer-like type and character form that
// reads a counted or zero-terminated text under a number format, in one pass
// and without allocating, strictly: white space and signs only where the
// format allows them, overflow tested before each digit.  A plain decimal text
// under the default format takes a shorter loop first.  Plain mode records
// why a text is refused; try mode answers FALSE instead.
#include "core/values.h"
#include "core/runtime/runtime_private.h"
#include "core/values/values_private.h"

#include <cstdint>
#include <type_traits>

namespace {

enum class Notation { Decimal, Hexadecimal, Octal, Binary, Character };

template <typename Char>
YUInt32 Unit(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c);
}

// White space of the C locale; only units below 0x80 get here, where the char
// and wide classes agree.
bool IsWhiteSpace(YUInt32 unit) { return YACharIsWhiteSpace(static_cast<YAChar>(unit)) != 0; }

YInt32 DecimalValue(YUInt32 unit) { return unit - '0' <= 9 ? static_cast<YInt32>(unit - '0') : -1; }
YInt32 HexValue(YUInt32 unit) {
  if (unit - '0' <= 9) return static_cast<YInt32>(unit - '0');
  const YUInt32 folded = unit | 0x20;  // ASCII letters to lower case
  if (folded - 'a' <= 5) return static_cast<YInt32>(folded - 'a' + 10);
  return -1;
}

// The plain decimal text of the default format: an optional sign and 1 to 20
// digits, nothing else, counted or up to its NUL.  Read in one 64-bit loop
// with one range check at the end; false when the text is anything else or
// its value is out of range, and the full scan then says why.
template <typename Char>
inline __attribute__((always_inline)) bool ScanPlainDecimal(const Char* p, YInt32 valueLength, bool allowMinus,
                                                            bool* pNegative, YUInt64* pMagnitude) {
  YInt64 length = valueLength;
  if (length < 0) {  // a NUL-terminated text: its length, looking no further than 22 units
    length = 0;
    while (length < 22 && p[length] != 0) ++length;
    if (length == 22) return false;
  }
  bool negative = false;
  if (*p == Char('-') || *p == Char('+')) {
    negative = *p == Char('-');
    if (negative && !allowMinus) return false;
    ++p;
    --length;
  }
  if (length <= 0 || length > 20) return false;
  YUInt64 m = 0;
  // Nineteen digits never overflow 64 bits; a twentieth is checked.
  const YInt64 safe = length < 19 ? length : 19;
  for (YInt64 i = 0; i < safe; ++i) {
    const YUInt32 digit = Unit(p[i]) - '0';
    if (digit > 9) return false;
    m = m * 10 + digit;
  }
  if (length == 20) {
    const YUInt32 digit = Unit(p[19]) - '0';
    if (digit > 9 || __builtin_mul_overflow(m, YUInt64{10}, &m) || __builtin_add_overflow(m, YUInt64{digit}, &m)) {
      return false;
    }
  }
  *pNegative = negative;
  *pMagnitude = m;
  return true;
}

template <typename T, typename U>
T FromBits(U bits) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(static_cast<std::uintptr_t>(bits));
  } else {
    return static_cast<T>(bits);  // keeps the low bits: two's complement
  }
}

// How a number format reads an integer: the notation, what it allows around
// the digits, and the bits per digit and base of the power-of-two notations.
struct IntegerNotation {
  Notation notation = Notation::Decimal;
  bool signAllowed = false;
  bool leadingAllowed = false;
  bool trailingAllowed = false;
  bool bigEndian = false;
  unsigned shift = 0;  // bits per digit of the power-of-two notations
  YUInt32 base = 10;
};

// The notation of format; false for a format of no integer kind.  Pointer
// selects the general notation of YPointer (hexadecimal, no sign).
template <bool Pointer>
inline __attribute__((always_inline)) bool NotationOf(YUInt32 format, IntegerNotation* pNotation) {
  IntegerNotation n;
  n.signAllowed = (format & Y_NUMBER_FORMAT_PLUS_SIGN) != 0;
  n.leadingAllowed = (format & Y_NUMBER_FORMAT_LEADING_WHITE_SPACE) != 0;
  n.trailingAllowed = (format & Y_NUMBER_FORMAT_TRAILING_WHITE_SPACE) != 0;
  switch (format & Y_NUMBER_FORMAT_KIND_MASK) {
    case Y_NUMBER_FORMAT_GENERAL:
      n.notation = Pointer ? Notation::Hexadecimal : Notation::Decimal;
      n.signAllowed = !Pointer;
      n.leadingAllowed = true;
      n.trailingAllowed = true;
      break;
    case Y_NUMBER_FORMAT_DECIMAL:
      break;
    case Y_NUMBER_FORMAT_HEXADECIMAL:
      n.notation = Notation::Hexadecimal;
      break;
    case Y_NUMBER_FORMAT_OCTAL:
      n.notation = Notation::Octal;
      break;
    case Y_NUMBER_FORMAT_BINARY:
      n.notation = Notation::Binary;
      break;
    case Y_NUMBER_FORMAT_CHARACTER_CODE:
      n.notation = Notation::Character;
      n.signAllowed = false;
      break;
    default:
      return false;
  }
  switch (n.notation) {
    case Notation::Hexadecimal: n.shift = 4; n.base = 16; break;
    case Notation::Octal: n.shift = 3; n.base = 8; break;
    case Notation::Binary: n.shift = 1; n.base = 2; break;
    default: break;
  }
  n.bigEndian = (format & Y_NUMBER_FORMAT_BIG_ENDIAN) != 0;
  *pNotation = n;
  return true;
}

// What a scan of the text read, in U, the magnitude's type.
template <typename U>
struct IntegerText {
  U magnitude = 0;
  U characters = 0;        // character code: the bytes read as characters
  YInt32 count = 0;        // digits (or character-code units) read
  bool started = false;    // a digit, character or sign has been read
  bool trailing = false;   // white space after the number has been seen
  bool negative = false;
  bool characterMode = true;
  bool hexadecimalMode = true;
};

// Why a text is refused: its message, or an overflow; neither for a text
// that reads.
struct Refusal {
  const YWChar* message = nullptr;
  bool overflow = false;
  explicit operator bool() const { return message != nullptr || overflow; }
};
inline Refusal Refused(const YWChar* message) { return Refusal{message, false}; }
inline Refusal Overflowed() { return Refusal{nullptr, true}; }

// Reads the text (counted, or up to its NUL for a negative valueLength; a
// NULL array is the empty text) into *pText under the notation, strictly,
// overflow tested before each digit.
template <int Bytes, bool Signed, typename Char, typename U>
inline __attribute__((always_inline)) Refusal ScanInteger(const Char* arValue, YInt32 valueLength,
                                                          const IntegerNotation& n, IntegerText<U>* pText) {
  constexpr U kMax = Bytes >= static_cast<int>(sizeof(U)) ? ~U(0) : (U(1) << (8 * Bytes)) - 1;
  constexpr U kTopBit = U(1) << (8 * Bytes - 1);
  // The largest decimal magnitude: a signed type's minimum may be read.
  constexpr U kDecimalLimit = Signed ? kTopBit : kMax;
  IntegerText<U>& t = *pText;
  if (arValue == nullptr) valueLength = 0;
  const bool counted = valueLength >= 0;
  const Char* p = arValue;
  const Char* const end = counted ? arValue + valueLength : nullptr;
  for (;; ++p) {
    if (counted && p == end) break;
    const YUInt32 c = Unit(*p);
    if (c == 0) {
      if (!counted) break;
      return Refused(u"NULL character inside string");
    }
    if (c >= 0x80) return Refused(u"Non-ASCII character inside string");

    if (n.notation != Notation::Character) {
      YInt32 digit = n.notation == Notation::Decimal ? DecimalValue(c) : HexValue(c);
      if (digit >= 0 && static_cast<YUInt32>(digit) < n.base) {
        if (t.trailing) return Refused(u"Unexpected non-whitespace");
        if (n.notation == Notation::Decimal) {
          // The same test as magnitude > L / 10 or 10 * magnitude > L - digit,
          // with one comparison on the common path.
          if (t.magnitude >= kDecimalLimit / 10 &&
              (t.magnitude > kDecimalLimit / 10 || static_cast<U>(digit) > kDecimalLimit % 10)) {
            return Overflowed();
          }
          t.magnitude = t.magnitude * 10 + static_cast<U>(digit);
        } else {
          if (t.magnitude > (kMax >> n.shift)) return Overflowed();
          t.magnitude = (t.magnitude << n.shift) | static_cast<U>(digit);
        }
        ++t.count;
        t.started = true;
        continue;
      }
    }
    if (IsWhiteSpace(c)) {
      if (t.started) {
        if (!n.trailingAllowed) return Refused(u"Trailing whitespace is not allowed");
        t.trailing = true;
      } else if (!n.leadingAllowed) {
        return Refused(u"Leading whitespace is not allowed");
      }
      continue;
    }
    if (t.trailing) return Refused(u"Unexpected non-whitespace");

    if (n.notation == Notation::Character) {
      bool taken = false;
      if (t.characterMode) {
        if (t.count < Bytes) {
          const int byteIndex = n.bigEndian ? Bytes - 1 - t.count : t.count;
          t.characters |= static_cast<U>(c) << (8 * byteIndex);
          taken = true;
        } else {
          t.characterMode = false;
        }
      }
      if (t.hexadecimalMode) {
        const YInt32 digit = HexValue(c);
        if (digit >= 0) {
          if (t.magnitude > (kMax >> 4)) return Overflowed();
          t.magnitude = (t.magnitude << 4) | static_cast<U>(digit);
          taken = true;
        } else {
          t.hexadecimalMode = false;
        }
      }
      if (taken) {
        ++t.count;
        t.started = true;
        continue;
      }
    }

    // Neither a digit nor white space: only a first sign may stand here.
    if (t.started || (c != '+' && c != '-')) return Refused(u"Unexpected non-digit character");
    if (!n.signAllowed) return Refused(u"Sign is not allowed");
    if (!Signed && c == '-') return Refused(u"Negative sign character is not allowed");
    t.started = true;
    t.negative = c == '-';
  }
  return Refusal{};
}

// The bits of the value the scan read, its sign applied, or why it gives
// none.
template <int Bytes, bool Signed, typename U>
inline __attribute__((always_inline)) Refusal ValueBits(const IntegerText<U>& t, const IntegerNotation& n,
                                                        U* pBits) {
  constexpr U kTopBit = U(1) << (8 * Bytes - 1);
  if (t.count == 0) return Refused(u"No digits found in string");
  U magnitude = t.magnitude;
  if (n.notation == Notation::Character) {
    if (t.characterMode && t.count == Bytes) {
      magnitude = t.characters;
    } else if (!t.hexadecimalMode) {
      return Refused(u"Invalid CC in string");
    }
  }
  U bits = magnitude;
  if (Signed && t.negative) {
    bits = static_cast<U>(U(0) - magnitude);
  } else if (Signed && n.notation == Notation::Decimal && (magnitude & kTopBit) != 0) {
    return Overflowed();
  }
  *pBits = bits;
  return Refusal{};
}

// The parsing core.  T is the value type, Bytes its width; Pointer selects
// the general notation of YPointer (hexadecimal, no sign).  The magnitude is
// kept in U, and never exceeds the width's largest unsigned value.  Kept out
// of line, so that the short path in front of it keeps a small frame.
template <typename T, int Bytes, bool Signed, bool Pointer, typename Char,
          typename U = std::conditional_t<Bytes == 8, YUInt64, YUInt32>>
__attribute__((noinline)) YResult ParseInteger(const Char* arValue, YInt32 valueLength, const Char* szFormat,
                                               YBoolean tryParse, T* pValue, YBoolean* pResult) {
  YUInt32 format = Y_NUMBER_FORMAT_GENERAL;
  const YResult begun = ycore::NumberParseBegin(arValue, valueLength, szFormat, tryParse, pValue, pResult, &format);
  if (begun < 0) return begun;
  IntegerNotation notation;
  if (!NotationOf<Pointer>(format, &notation)) {
    return Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid integer number parse format string", u"szFormat");
  }
  *pValue = FromBits<T>(U(0));
  if (tryParse) *pResult = Y_FALSE;
  IntegerText<U> text;
  U bits = 0;
  Refusal refusal = ScanInteger<Bytes, Signed>(arValue, valueLength, notation, &text);
  if (!refusal) refusal = ValueBits<Bytes, Signed>(text, notation, &bits);
  if (refusal) {
    if (tryParse) return Y_OK;
    return refusal.overflow ? ycore::ReportOverflow() : Y_REPORT(Y_E_ARGUMENT_FORMAT, refusal.message, nullptr);
  }
  *pValue = FromBits<T>(bits);
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

// The default format on a plain decimal text, the common case, before the
// full scan and its fixed costs: true when the text was read; false leaves
// everything, the argument checks included, to the full scan.
template <typename T, int Bytes, bool Signed, typename Char,
          typename U = std::conditional_t<Bytes == 8, YUInt64, YUInt32>>
inline __attribute__((always_inline)) bool ParsePlainInteger(const Char* arValue, YInt32 valueLength,
                                                             const Char* szFormat, YBoolean tryParse, T* pValue,
                                                             YBoolean* pResult) {
  if (arValue == nullptr || valueLength == 0 || valueLength < -1 || pValue == nullptr ||
      (tryParse && pResult == nullptr) || (szFormat != nullptr && szFormat[0] != 0) ||
      !ycore::NumberFastPathsEnabled()) {
    return false;
  }
  bool negative = false;
  YUInt64 magnitude = 0;
  constexpr YUInt64 kLargest = Bytes == 8 ? ~YUInt64{0} : (YUInt64{1} << (8 * Bytes)) - 1;
  constexpr YUInt64 kPositiveLimit = Signed ? kLargest >> 1 : kLargest;  // the largest value
  if (!ScanPlainDecimal(arValue, valueLength, Signed, &negative, &magnitude) ||
      magnitude > kPositiveLimit + (negative ? 1 : 0)) {
    return false;
  }
  const YUInt64 bits = negative ? YUInt64{0} - magnitude : magnitude;
  *pValue = FromBits<T>(static_cast<U>(bits));
  if (tryParse) *pResult = Y_TRUE;
  return true;
}

// The plain text first (not for YPointer, whose default is hexadecimal), then
// the full scan.
template <typename T, int Bytes, bool Signed, bool Pointer, typename Char>
YResult Parse(const Char* arValue, YInt32 valueLength, const Char* szFormat, YBoolean tryParse, T* pValue,
              YBoolean* pResult) {
  if (!Pointer && ParsePlainInteger<T, Bytes, Signed>(arValue, valueLength, szFormat, tryParse, pValue, pResult)) {
    return Y_OK;
  }
  return ParseInteger<T, Bytes, Signed, Pointer>(arValue, valueLength, szFormat, tryParse, pValue, pResult);
}

static_assert(sizeof(YSizeType) == 8 && sizeof(YSSizeType) == 8 && sizeof(YPointer) == 8,
              "pointer-sized values are 64 bits");

}  // namespace

std::atomic<bool> ycore::gNumberFastPaths{true};

// The cores of the table of types: value type, width, signedness, pointer
// notation.
#define Y_DEFINE_INTEGER_PARSE(Name, Type, Bytes, Signed, Pointer)                                              \
  extern "C" YResult Name##ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,     \
                                         YBoolean tryParse, Type* pValue, YBoolean* pResult) noexcept {         \
    return Parse<Type, Bytes, Signed, Pointer>(arValue, valueLength, szFormat, tryParse, pValue, pResult);      \
  }                                                                                                             \
  extern "C" YResult Name##ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,     \
                                         YBoolean tryParse, Type* pValue, YBoolean* pResult) noexcept {         \
    return Parse<Type, Bytes, Signed, Pointer>(arValue, valueLength, szFormat, tryParse, pValue, pResult);      \
  }

Y_DEFINE_INTEGER_PARSE(YUInt8, YUInt8, 1, false, false)
Y_DEFINE_INTEGER_PARSE(YInt8, YInt8, 1, true, false)
Y_DEFINE_INTEGER_PARSE(YUInt16, YUInt16, 2, false, false)
Y_DEFINE_INTEGER_PARSE(YInt16, YInt16, 2, true, false)
Y_DEFINE_INTEGER_PARSE(YUInt32, YUInt32, 4, false, false)
Y_DEFINE_INTEGER_PARSE(YInt32, YInt32, 4, true, false)
Y_DEFINE_INTEGER_PARSE(YUInt64, YUInt64, 8, false, false)
Y_DEFINE_INTEGER_PARSE(YInt64, YInt64, 8, true, false)
Y_DEFINE_INTEGER_PARSE(YSizeType, YSizeType, 8, false, false)
Y_DEFINE_INTEGER_PARSE(YSSizeType, YSSizeType, 8, true, false)
Y_DEFINE_INTEGER_PARSE(YPointer, YPointer, 8, true, true)

#undef Y_DEFINE_INTEGER_PARSE
