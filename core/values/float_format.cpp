// Floating-point formatting: one core per type and character form that turns
// a YSingle or YDouble and a number format (G, D, F, E or P with precision and
// modifiers) into fixed or exponential text, delivered into a caller buffer,
// as a length only, or as a new YString.  The text is laid out from a short
// decimal digit array rounded at the place the format asks for.
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"

#include <cmath>
#include <cstring>

namespace {

// Per type: digits carried, the round-trip digit count, the defaults.
template <typename T>
struct FloatText;

template <>
struct FloatText<YSingle> {
  static constexpr YInt32 kRoundTrip = 9;       // G9 and above: the shortest round-trip digits
  static constexpr YInt32 kExponentPrecision = 6;
  static constexpr YInt32 kEveryDigit = 150;    // fixed without '=': keeps every digit
  static int Digits(YSingle value, ycore::TextDigits which, YUInt8* arDigits, YInt32* pExponent) {
    return ycore::SingleTextDigits(value, which, arDigits, pExponent);
  }
};

template <>
struct FloatText<YDouble> {
  static constexpr YInt32 kRoundTrip = 17;
  static constexpr YInt32 kExponentPrecision = 15;
  static constexpr YInt32 kEveryDigit = 438;
  static int Digits(YDouble value, ycore::TextDigits which, YUInt8* arDigits, YInt32* pExponent) {
    return ycore::DoubleTextDigits(value, which, arDigits, pExponent);
  }
};

// The longest text: a sign, 309 integer digits, the point, 438 fraction
// digits and a percent sign, with room to spare.
constexpr YInt32 kWorkLength = 768;

using ycore::NumberCreateText;
using ycore::NumberFormatText;
using ycore::NumberTextFail;

// Appends the cached "NaN" or "Infinity" (ASCII) to the work text.
template <typename Char>
YResult PutPrimitiveText(ycore::PrimitiveText which, Char** pp) {
  HYString hText = nullptr;
  Y_CHECK(ycore::PrimitiveTextGet(which, &hText));
  const YWChar* szText = nullptr;
  YInt32 length = 0;
  if (hText != nullptr) {
    Y_CHECK(YStringGetBufferW(hText, &length, &szText));
  }
  for (YInt32 i = 0; i < length; ++i) *(*pp)++ = static_cast<Char>(szText[i]);
  return Y_OK;
}

// The text of a finite value into work; returns its end.
template <typename T, typename Char>
Char* LayOut(T value, YUInt32 format, YInt32 precision, Char* p) {
  using Text = FloatText<T>;
  const bool negative = std::signbit(value);
  const bool exact = (format & Y_NUMBER_FORMAT_EXACT_PRECISION) != 0;
  const bool percent = (format & Y_NUMBER_FORMAT_PERCENT) != 0;
  const YUInt32 kind = format & Y_NUMBER_FORMAT_KIND_MASK;
  // A general format asking for at least the round-trip count gets the
  // shortest digits that read back as the same value, unrounded.  A format
  // that prints every digit (no precision, no padding) gets them too when
  // they fit the type's digit count, so that 9.8 prints as "9.8" and not as
  // its 16-digit rounding 9.800000000000001.  Every other format rounds the
  // value's correctly rounded 7 (16) digits at its place.
  const bool roundTrip = kind == Y_NUMBER_FORMAT_GENERAL && precision >= Text::kRoundTrip;
  ycore::TextDigits which = ycore::TextDigits::Rounded;
  if (roundTrip) {
    which = ycore::TextDigits::RoundTrip;
  } else if (precision < 0 && !exact) {
    which = ycore::TextDigits::Shortest;
  }

  YUInt8 digits[ycore::kMaxTextDigits];
  YInt32 e = 0;
  const int count = Text::Digits(negative ? -value : value, which, digits, &e);
  if (percent) e += 2;

  bool exponential = kind == Y_NUMBER_FORMAT_EXPONENTIAL;
  if (kind == Y_NUMBER_FORMAT_GENERAL) {
    const YInt32 threshold = precision < 0 ? Text::kExponentPrecision : precision;
    exponential = !(e >= -4 && e < threshold);
  }
  if (precision < 0) precision = exponential ? Text::kExponentPrecision : exact ? 2 : Text::kEveryDigit;
  if (!roundTrip) {
    ycore::RoundDigits(digits, count, &e, exponential ? static_cast<YInt64>(precision) - e : precision);
  }
  int last = count - 1;
  while (last >= 0 && digits[last] == 0) --last;
  const auto digitAt = [&](YInt64 i) -> Char {
    return static_cast<Char>('0' + (i >= 0 && i < count ? digits[i] : 0));
  };

  if (last >= 0) {
    if (negative) {
      *p++ = Char('-');
    } else if ((format & Y_NUMBER_FORMAT_PLUS_SIGN) != 0) {
      *p++ = Char('+');
    }
  }
  if (!exponential) {
    if (e < 0) {
      *p++ = Char('0');
    } else {
      for (YInt32 i = 0; i <= e; ++i) *p++ = digitAt(i);
    }
    // Fraction places: up to the last non-zero digit, at most the precision
    // (round-trip digits are never cut), with '=' padded to the precision.
    YInt64 places = last - static_cast<YInt64>(e);
    if (!roundTrip && places > precision) places = precision;
    if (exact && places < precision) places = precision;
    if (places > 0) {
      *p++ = Char('.');
      for (YInt64 j = 1; j <= places; ++j) *p++ = digitAt(e + j);
    }
  } else {
    *p++ = digitAt(0);
    YInt64 places = last;
    if (places > precision) places = precision;
    if (exact && places < precision) places = precision;
    if (places > 0) {
      *p++ = Char('.');
      for (YInt64 j = 1; j <= places; ++j) *p++ = digitAt(j);
    }
    if (exact || e != 0) {
      *p++ = Char((format & Y_NUMBER_FORMAT_LOWER_CASE) != 0 ? 'e' : 'E');
      *p++ = Char(e < 0 ? '-' : '+');
      const YInt32 magnitude = e < 0 ? -e : e;
      const int hundreds = magnitude / 100;
      const int tens = magnitude / 10 % 10;
      if (exact || hundreds != 0) *p++ = Char('0' + hundreds);
      if (exact || hundreds != 0 || tens != 0) *p++ = Char('0' + tens);
      *p++ = Char('0' + magnitude % 10);
    }
  }
  if (percent) *p++ = Char('%');
  return p;
}

// The formatting core of both types and both character forms.
template <typename T, typename Char>
YResult FormatFloat(T value, const Char* szFormat, Char* szValue, YInt32 valueLength, HYString* phValue) {
  YUInt32 format = Y_NUMBER_FORMAT_GENERAL;
  YInt32 precision = -1;
  if (szFormat != nullptr && szFormat[0] != 0) {
    const YResult parsed = NumberFormatText(szFormat, &precision, &format);
    if (parsed < 0) return NumberTextFail(parsed, phValue);
  }
  const YUInt32 kind = format & Y_NUMBER_FORMAT_KIND_MASK;
  if (kind != Y_NUMBER_FORMAT_GENERAL && kind != Y_NUMBER_FORMAT_DECIMAL && kind != Y_NUMBER_FORMAT_EXPONENTIAL) {
    return NumberTextFail(Y_REPORT(Y_E_ARGUMENT_FORMAT, u"Invalid floating-point number format string", u"szFormat"),
                          phValue);
  }

  Char work[kWorkLength];
  Char* p = work;
  if (std::isnan(value)) {
    // NaN and the infinities print in every format, without percent sign.
    const YResult put = PutPrimitiveText(ycore::PrimitiveText::NaN, &p);
    if (Y_FAILED(put)) return NumberTextFail(put, phValue);
  } else if (std::isinf(value)) {
    if (value < 0) {
      *p++ = Char('-');
    } else if ((format & Y_NUMBER_FORMAT_PLUS_SIGN) != 0) {
      *p++ = Char('+');
    }
    const YResult put = PutPrimitiveText(ycore::PrimitiveText::Infinity, &p);
    if (Y_FAILED(put)) return NumberTextFail(put, phValue);
  } else {
    p = LayOut(value, format, precision, p);
  }

  const auto length = static_cast<YInt32>(p - work);
  if (phValue != nullptr) {
    const YResult created = NumberCreateText(work, length, phValue);
    if (created < 0) return NumberTextFail(created, phValue);
    return Y_OK;
  }
  if (szValue == nullptr) return length;
  if (valueLength < length) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valueLength is insufficient", u"valueLength");
  std::memcpy(szValue, work, static_cast<YSizeType>(length) * sizeof(Char));
  return length;
}

}  // namespace

extern "C" YResult YSingleToStringExA(YSingle value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                      HYString* phValue) noexcept {
  return FormatFloat(value, szFormat, szValue, valueLength, phValue);
}
extern "C" YResult YSingleToStringExW(YSingle value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                      HYString* phValue) noexcept {
  return FormatFloat(value, szFormat, szValue, valueLength, phValue);
}
extern "C" YResult YDoubleToStringExA(YDouble value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                      HYString* phValue) noexcept {
  return FormatFloat(value, szFormat, szValue, valueLength, phValue);
}
extern "C" YResult YDoubleToStringExW(YDouble value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                      HYString* phValue) noexcept {
  return FormatFloat(value, szFormat, szValue, valueLength, phValue);
}
