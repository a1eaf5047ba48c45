// YAChar and YWChar as registered primitive types: a character's text is the
// character itself, converted through the Default (Windows-1252) and UTF-16
// encodings when the other width is asked for, and a character parses from
// a text of exactly one character.  The method sets come from the primitive
// template.
#include "core/values/primitive_private.h"

namespace {

// The checks every character parser starts with.
template <typename T>
YResult CheckParseArguments(const T* arValue, YInt32 valueLength, const void* pValue, YBoolean tryParse,
                            YBoolean* pResult) {
  if (valueLength < -1) {
    return ycore::ReportOutOfRange(u"valueLength is less than minus one", u"valueLength");
  }
  if (valueLength > 0) Y_CHECK_ARG_NULL(arValue);
  Y_CHECK_ARG_NULL(pValue);
  if (tryParse) Y_CHECK_ARG_NULL(pResult);
  return Y_OK;
}

// True when the text is one unit: a count of 1 (a NUL included), or a
// NUL-terminated text with one unit before its NUL.
template <typename T>
bool IsSingleUnit(const T* arValue, YInt32 valueLength) {
  if (valueLength == 1) return true;
  return valueLength == -1 && arValue != nullptr && arValue[0] != T(0) && arValue[1] == T(0);
}

// The end of a parse whose text was refused.
YResult Refuse(YBoolean tryParse, YBoolean* pResult) {
  if (!tryParse) return ycore::ReportArgumentFormat(u"String does not consist of a single character");
  *pResult = Y_FALSE;
  return Y_OK;
}

template <typename T, typename V>
YResult ParseSameWidth(const T* arValue, YInt32 valueLength, YBoolean tryParse, V* pValue, YBoolean* pResult) {
  Y_CHECK(CheckParseArguments(arValue, valueLength, pValue, tryParse, pResult));
  if (!IsSingleUnit(arValue, valueLength)) return Refuse(tryParse, pResult);
  *pValue = static_cast<V>(arValue[0]);
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

}  // namespace

// ---- Text of a character -------------------------------------------------------------

namespace {

YResult ACharToCharsA(YAChar value, const YAChar*, YAChar* szValue, YInt32 valueLength) {
  if (szValue != nullptr) {
    if (valueLength <= 0) return ycore::ReportInvalidArgument(u"valueLength is insufficient", u"valueLength");
    szValue[0] = value;
  }
  return 1;
}

YResult WCharToCharsW(YWChar value, const YWChar*, YWChar* szValue, YInt32 valueLength) {
  if (szValue != nullptr) {
    if (valueLength <= 0) return ycore::ReportInvalidArgument(u"valueLength is insufficient", u"valueLength");
    szValue[0] = value;
  }
  return 1;
}

// The char decoded from the Default code page: one unit, as every byte maps.
YResult ACharToCharsW(YAChar value, const YWChar*, YWChar* szValue, YInt32 valueLength) {
  YSizeType used = 0;
  YInt32 unitsUsed = 0;
  YResult result = YEncodingDecodeW(yeDefault, &value, 1, Y_FALSE, &used, szValue, valueLength, &unitsUsed);
  return Y_FAILED(result) ? result : unitsUsed;
}

// The unit as Default chars; a unit without a char (or a lone surrogate) fails.
YResult WCharToCharsA(YWChar value, const YAChar*, YAChar* szValue, YInt32 valueLength) {
  const YUInt8 bytes[2] = {static_cast<YUInt8>(value & 0xFF), static_cast<YUInt8>(value >> 8)};
  YSizeType used = 0;
  YInt32 charsUsed = 0;
  YResult result = YEncodingDecodeA(yeUtf16LE, bytes, sizeof bytes, Y_FALSE, &used, szValue, valueLength, &charsUsed);
  return Y_FAILED(result) ? result : charsUsed;
}

// The text cores the template calls: with phValue a one-character string of
// the value's own width whatever the format's width (the format is not
// read), else the ToChars form of the asked width.
YResult ACharFormatA(YAChar value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength, HYString* phValue) {
  if (phValue != nullptr) return YStringCreateRepeatedA(value, 1, phValue);
  return ACharToCharsA(value, szFormat, szValue, valueLength);
}
YResult ACharFormatW(YAChar value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength, HYString* phValue) {
  if (phValue != nullptr) return YStringCreateRepeatedA(value, 1, phValue);
  return ACharToCharsW(value, szFormat, szValue, valueLength);
}
YResult WCharFormatA(YWChar value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength, HYString* phValue) {
  if (phValue != nullptr) return YStringCreateRepeatedW(value, 1, phValue);
  return WCharToCharsA(value, szFormat, szValue, valueLength);
}
YResult WCharFormatW(YWChar value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength, HYString* phValue) {
  if (phValue != nullptr) return YStringCreateRepeatedW(value, 1, phValue);
  return WCharToCharsW(value, szFormat, szValue, valueLength);
}

}  // namespace

// ---- Parsing ---------------------------------------------------------------------------

extern "C" YResult YACharParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar*, YBoolean tryParse,
                                       YAChar* pValue, YBoolean* pResult) noexcept {
  return ParseSameWidth(arValue, valueLength, tryParse, pValue, pResult);
}

extern "C" YResult YWCharParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar*, YBoolean tryParse,
                                       YWChar* pValue, YBoolean* pResult) noexcept {
  return ParseSameWidth(arValue, valueLength, tryParse, pValue, pResult);
}

// A char from UTF-16 text: every Default char is one UTF-16 unit, so the
// text must be one unit that encodes to one byte.  A unit without a Default
// char is refused as bad text, in the try form without an error recorded.
extern "C" YResult YACharParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar*, YBoolean tryParse,
                                       YAChar* pValue, YBoolean* pResult) noexcept {
  Y_CHECK(CheckParseArguments(arValue, valueLength, pValue, tryParse, pResult));
  if (!IsSingleUnit(arValue, valueLength)) return Refuse(tryParse, pResult);
  YAChar value = 0;
  YInt32 unitsUsed = 0;
  YSizeType bytesUsed = 0;
  YResult result = Y_OK;
  {
    ycore::ErrorGuard quiet;
    result = YEncodingEncodeW(yeDefault, arValue, 1, Y_FALSE, &unitsUsed, &value, 1, &bytesUsed);
  }
  if (Y_FAILED(result) || bytesUsed != 1) return Refuse(tryParse, pResult);
  *pValue = value;
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

// A unit from char text: every Default char decodes to one UTF-16 unit.
extern "C" YResult YWCharParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar*, YBoolean tryParse,
                                       YWChar* pValue, YBoolean* pResult) noexcept {
  Y_CHECK(CheckParseArguments(arValue, valueLength, pValue, tryParse, pResult));
  if (!IsSingleUnit(arValue, valueLength)) return Refuse(tryParse, pResult);
  YUInt8 bytes[2] = {0, 0};
  YInt32 charsUsed = 0;
  YSizeType bytesUsed = 0;
  Y_CHECK(YEncodingEncodeA(yeUtf16LE, arValue, 1, Y_FALSE, &charsUsed, bytes, sizeof bytes, &bytesUsed));
  if (bytesUsed != 2) return Refuse(tryParse, pResult);
  *pValue = static_cast<YWChar>(bytes[0] | (bytes[1] << 8));
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

// A char orders and hashes as a signed byte (0x80 below 0x7F), a unit as an
// unsigned 16-bit number.
Y_DEFINE_PRIMITIVE_TYPE(AChar, YAChar, YInt8, ACharFormatA, ACharFormatW, YACharParseExCharsA, YACharParseExCharsW,
                        ytcAChar)
Y_DEFINE_PRIMITIVE_TYPE(WChar, YWChar, YUInt16, WCharFormatA, WCharFormatW, YWCharParseExCharsA, YWCharParseExCharsW,
                        ytcWChar)
