/* YCore's values: number format strings, the formatting and parsing of
 * integer-like and floating-point values, and the YSingle and YDouble types.
 * Plain C. */
#ifndef Y_CORE_VALUES_H
#define Y_CORE_VALUES_H

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"

/* ---- Number format strings ------------------------------------------------ */

/* A number format text is one letter (B, C, D, E, F, G, H, O, P or X, either
 * case), an optional precision of one or two decimal digits and any number of
 * one-character modifiers ("!", "%", "+", "<", "=", ">", "^", "~").  It parses
 * into a format word of the flags below and a precision (-1 when the text
 * gives none, else 0 to 99). */

/* Bits 0-2: the notation. */
#define Y_NUMBER_FORMAT_KIND_MASK 0x7u
#define Y_NUMBER_FORMAT_GENERAL 0x0u
#define Y_NUMBER_FORMAT_DECIMAL 0x1u
#define Y_NUMBER_FORMAT_HEXADECIMAL 0x2u
#define Y_NUMBER_FORMAT_OCTAL 0x3u
#define Y_NUMBER_FORMAT_BINARY 0x4u
#define Y_NUMBER_FORMAT_EXPONENTIAL 0x5u
#define Y_NUMBER_FORMAT_CHARACTER_CODE 0x6u
/* Bits 3-10: modifiers. */
#define Y_NUMBER_FORMAT_EXACT_PRECISION 0x8u
#define Y_NUMBER_FORMAT_PLUS_SIGN 0x10u
#define Y_NUMBER_FORMAT_LOWER_CASE 0x20u
#define Y_NUMBER_FORMAT_PERCENT 0x40u
#define Y_NUMBER_FORMAT_SPECIAL_VALUES 0x80u
#define Y_NUMBER_FORMAT_LEADING_WHITE_SPACE 0x100u
#define Y_NUMBER_FORMAT_TRAILING_WHITE_SPACE 0x200u
#define Y_NUMBER_FORMAT_BIG_ENDIAN 0x400u

/* Parses a zero-terminated format text (NULL or empty: general, precision -1).
 * forParse 0 reads for formatting: pPrecision is required and always written,
 * and F, E and P switch on exact precision.  forParse non-zero reads for
 * parsing: pPrecision may be NULL and is written only when the text holds
 * precision digits. */
Y_API YResult YNumberParseFormatA(const YAChar* szFormat, YBoolean forParse, YInt32* pPrecision,
                                  YUInt32* pFormat) Y_NOEXCEPT;
Y_API YResult YNumberParseFormatW(const YWChar* szFormat, YBoolean forParse, YInt32* pPrecision,
                                  YUInt32* pFormat) Y_NOEXCEPT;

/* ---- Integer formatting --------------------------------------------------- */

/* An address-sized value; its text is a signed 64-bit number in decimal and 16
 * hexadecimal digits in the general notation. */
typedef void* YPointer;

/* The formatting cores.  szFormat is a number format (NULL: general).  With
 * phValue given, a new YString with the text is stored there and Y_OK is
 * returned; otherwise the result is the text's length in units, written
 * without a terminating NUL into szValue (capacity valueLength) when szValue
 * is not NULL, or only measured when it is.  A text is at most 100 units.
 * On failure NULL is stored through phValue. */
Y_API YResult YUInt8ToStringExA(YUInt8 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt8ToStringExW(YUInt8 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt8ToStringExA(YInt8 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                               HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt8ToStringExW(YInt8 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                               HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt16ToStringExA(YUInt16 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt16ToStringExW(YUInt16 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt16ToStringExA(YInt16 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt16ToStringExW(YInt16 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt32ToStringExA(YUInt32 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt32ToStringExW(YUInt32 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt32ToStringExA(YInt32 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt32ToStringExW(YInt32 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt64ToStringExA(YUInt64 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt64ToStringExW(YUInt64 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt64ToStringExA(YInt64 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt64ToStringExW(YInt64 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeToStringExA(YSizeType value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                   HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeToStringExW(YSizeType value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                   HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToStringExA(YSSizeType value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                    HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToStringExW(YSSizeType value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                    HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPointerToStringExA(YPointer value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                  HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPointerToStringExW(YPointer value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                  HYString* phValue) Y_NOEXCEPT;
/* The YInt32 cores, returning Y_OK in place of the length. */
Y_API YResult YResultToStringExA(YResult value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultToStringExW(YResult value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;

/* ---- Integer parsing ------------------------------------------------------ */

/* The parsing cores.  arValue holds valueLength units, or is read up to its
 * NUL when valueLength is -1 (NULL with 0 or -1 is the empty text); szFormat
 * is a number format (NULL: a decimal number with an optional sign and white
 * space around it).  0 is stored through pValue before the text is read.
 * Plain mode (tryParse 0) reports bad text with -13 and a value out of range
 * with -8.  Try mode reports both through pResult (FALSE, with Y_OK returned
 * and nothing recorded; TRUE on success).  Bad arguments and bad formats fail
 * in both modes. */
Y_API YResult YUInt8ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YBoolean tryParse, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YBoolean tryParse, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64ParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64ParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                     YBoolean tryParse, YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                     YBoolean tryParse, YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                      YBoolean tryParse, YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                      YBoolean tryParse, YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
/* General notation reads hexadecimal digits without a sign. */
Y_API YResult YPointerParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YBoolean tryParse, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YBoolean tryParse, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Floating-point values and decimal digits ----------------------------- */

/* Constants of the IEEE 754 single and double formats and tests of their bit
 * fields; none of them can fail. */
Y_API YSingle YSingleGetMinValue(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetMaxValue(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetMinPositiveValue(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetMaxNegativeValue(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetZero(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetNegativeZero(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetEpsilon(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetPositiveInfinity(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetNegativeInfinity(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetNaN(void) Y_NOEXCEPT;
Y_API YSingle YSingleGetHighExponentBits(YSingle value) Y_NOEXCEPT;
Y_API YBoolean YSingleIsInfinity(YSingle value) Y_NOEXCEPT;
Y_API YBoolean YSingleIsNegativeInfinity(YSingle value) Y_NOEXCEPT;
Y_API YBoolean YSingleIsPositiveInfinity(YSingle value) Y_NOEXCEPT;
Y_API YBoolean YSingleIsNaN(YSingle value) Y_NOEXCEPT;
Y_API YInt32 YSingleGetExponent(YSingle value) Y_NOEXCEPT;
Y_API YDouble YDoubleGetMinValue(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetMaxValue(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetMinPositiveValue(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetMaxNegativeValue(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetZero(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetNegativeZero(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetEpsilon(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetPositiveInfinity(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetNegativeInfinity(void) Y_NOEXCEPT;
Y_API YDouble YDoubleGetHighExponentBits(YDouble value) Y_NOEXCEPT;
Y_API YBoolean YDoubleIsInfinity(YDouble value) Y_NOEXCEPT;
Y_API YBoolean YDoubleIsNegativeInfinity(YDouble value) Y_NOEXCEPT;
Y_API YBoolean YDoubleIsPositiveInfinity(YDouble value) Y_NOEXCEPT;
Y_API YBoolean YDoubleIsNaN(YDouble value) Y_NOEXCEPT;
Y_API YInt32 YDoubleGetExponent(YDouble value) Y_NOEXCEPT;

/* Decimal digit arrays: one digit value 0-9 per byte, most significant first,
 * zeros after the last significant digit; the sign travels apart.
 * ToDigits: the value rounded to 7 (Single) or 16 (Double) significant digits,
 * trailing zeros dropped, exponent in scientific form (d0.d1d2... x 10^e);
 * digitsLength is at least 7 (16).  RoundDigits: rounds a scientific-form
 * array in place so that no digit below 10^-decimals remains.  FromDigits:
 * the value nearest 0.d0d1... x 10^exponent (fraction form). */
Y_API YResult YSingleToDigits(YSingle value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative,
                              YInt32* pExponent) Y_NOEXCEPT;
Y_API YResult YDoubleToDigits(YDouble value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative,
                              YInt32* pExponent) Y_NOEXCEPT;
Y_API YResult YNumberRoundDigits(YUInt8* arDigits, YInt32 digitCount, YInt32* pExponent, YInt32 decimals) Y_NOEXCEPT;
Y_API YResult YSingleFromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent, YBoolean isNegative,
                                YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleFromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent, YBoolean isNegative,
                                YDouble* pValue) Y_NOEXCEPT;

/* ---- Floating-point text -------------------------------------------------- */

/* The formatting cores, delivering like the integer cores above: with phValue
 * a new YString, otherwise the length, written into szValue when given.
 * G, D, F, E and P are accepted; NaN and the infinities print as "NaN",
 * "Infinity" and "-Infinity". */
Y_API YResult YSingleToStringExA(YSingle value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSingleToStringExW(YSingle value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToStringExA(YDouble value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToStringExW(YDouble value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
/* The parsing cores, with the argument rules of the integer parsing cores. */
Y_API YResult YSingleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;

/* The method sets of YSingle and YDouble over those cores. */
Y_API YResult YSingleToCharsA(YSingle value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSingleToCharsW(YSingle value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSingleToStringA(YSingle value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSingleToStringW(YSingle value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSingleToString(YSingle value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSingleParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YSingle* pValue,
                         YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YSingle* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YSingle* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParseA(HYString hValue, const YAChar* szFormat, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParseW(HYString hValue, const YWChar* szFormat, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParse(HYString hValue, HYString hFormat, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                             YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YSingleParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                             YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YSingleParseA(HYString hValue, const YAChar* szFormat, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YSingleParseW(HYString hValue, const YWChar* szFormat, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YSingleParse(HYString hValue, HYString hFormat, YSingle* pValue) Y_NOEXCEPT;
/* Value slots of the YSingle type record.  CompareValues stores -1 when the first
 * value is the greater, 1 when it is the smaller, 0 when equal (the reverse
 * of the usual sign); a NaN is smaller than every number and equal to a NaN. */
Y_API YResult YSingleCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                               YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSingleGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSingleValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                               HYString* phString) Y_NOEXCEPT;
Y_API YResult YSingleParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/* The definition function and the type function of YSingle. */
Y_API YResult YSingleDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSingleTypeOf(HYType* phType) Y_NOEXCEPT;

Y_API YResult YDoubleToCharsA(YDouble value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YDoubleToCharsW(YDouble value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YDoubleToStringA(YDouble value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToStringW(YDouble value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToString(YDouble value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YDouble* pValue,
                         YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YDouble* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YDouble* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParseA(HYString hValue, const YAChar* szFormat, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParseW(HYString hValue, const YWChar* szFormat, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParse(HYString hValue, HYString hFormat, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                             YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                             YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleParseA(HYString hValue, const YAChar* szFormat, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleParseW(HYString hValue, const YWChar* szFormat, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleParse(HYString hValue, HYString hFormat, YDouble* pValue) Y_NOEXCEPT;
/* Value slots of the YDouble type record.  CompareValues stores -1 when the first
 * value is the greater, 1 when it is the smaller, 0 when equal (the reverse
 * of the usual sign); a NaN is smaller than every number and equal to a NaN. */
Y_API YResult YDoubleCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                               YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                               HYString* phString) Y_NOEXCEPT;
Y_API YResult YDoubleParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/* The definition function and the type function of YDouble. */
Y_API YResult YDoubleDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDoubleTypeOf(HYType* phType) Y_NOEXCEPT;

/* The hash of a value, as the GetValueHashCode slots give it: the bit pattern
 * (Double: its low half XOR its high half). */
Y_API YUInt32 YSingleGetHashCode(YSingle value) Y_NOEXCEPT;
Y_API YUInt32 YDoubleGetHashCode(YDouble value) Y_NOEXCEPT;

/* ---- Shared texts of the primitive types ----------------------------------- */

/* The core's start-up and shut-down hooks of the primitive-text cache; the
 * shut-down releases the cached "NaN", "Infinity", "True" and "False". */
Y_API YResult YPrimitiveTextInit(void) Y_NOEXCEPT;
Y_API YResult YPrimitiveTextUninit(void) Y_NOEXCEPT;

#endif
