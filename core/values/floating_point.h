/** \file
 * YCore's floating-point values: the constants and bit-field tests of YSingle
 * and YDouble, their decimal digits, their text and their types.  Part of
 * core/values.h. */
#ifndef Y_CORE_VALUES_FLOATING_POINT_H
#define Y_CORE_VALUES_FLOATING_POINT_H

#include "../core.h"
#include "../text.h"
#include "../types.h"

/* ---- Floating-point values and decimal digits ----------------------------- */

/** @{ */
/** Constants of the IEEE 754 single and double formats and tests of their bit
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
/** @} */

/** @{ */
/** Decimal digit arrays: one digit value 0-9 per byte, most significant first,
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
/** @} */

/* ---- Floating-point text -------------------------------------------------- */

/** @{ */
/** The formatting cores, delivering like the integer cores of
 * core/values/number_text.h: with phValue a new YString, otherwise the
 * length, written into szValue when given.  G, D, F, E and P are accepted;
 * NaN and the infinities print as "NaN", "Infinity" and "-Infinity". */
Y_API YResult YSingleToStringExA(YSingle value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSingleToStringExW(YSingle value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToStringExA(YDouble value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToStringExW(YDouble value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The parsing cores, with the argument rules of the integer parsing cores. */
Y_API YResult YSingleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The method sets of YSingle and YDouble over those cores. */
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
/** @} */
/** @{ */
/** Value slots of the YSingle type record.  CompareValues stores -1 when the first
 * value is the greater, 1 when it is the smaller, 0 when equal (the reverse
 * of the usual sign); a NaN is smaller than every number and equal to a NaN. */
Y_API YResult YSingleCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                               YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSingleGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSingleValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                               HYString* phString) Y_NOEXCEPT;
Y_API YResult YSingleParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The definition function and the type function of YSingle. */
Y_API YResult YSingleDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSingleTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The method set of YDouble over the cores, as the YSingle set above it:
 * the texts (ToChars returns the length and writes without a NUL when
 * szValue is given; ToString makes a new YString) and the parsers (the Try
 * forms report bad text as FALSE in *pResult with Y_OK returned, the others fail). */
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
/** @} */
/** @{ */
/** Value slots of the YDouble type record.  CompareValues stores -1 when the first
 * value is the greater, 1 when it is the smaller, 0 when equal (the reverse
 * of the usual sign); a NaN is smaller than every number and equal to a NaN. */
Y_API YResult YDoubleCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                               YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                               HYString* phString) Y_NOEXCEPT;
Y_API YResult YDoubleParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** The definition function and the type function of YDouble. */
Y_API YResult YDoubleDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDoubleTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The hash of a value, as the GetValueHashCode slots give it: the bit pattern
 * (Double: its low half XOR its high half). */
Y_API YUInt32 YSingleGetHashCode(YSingle value) Y_NOEXCEPT;
Y_API YUInt32 YDoubleGetHashCode(YDouble value) Y_NOEXCEPT;
/** @} */

#endif
