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

/* Constants of the IEEE 754 single and double formats and tests of their bit
 * fields, which cannot fail; decimal digit arrays (one digit value 0-9 per
 * byte, most significant first, the sign apart). */

/** \ingroup values
 * Gives the YSingle constant of the smallest finite value, the most negative;
 * it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetMinValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of the largest finite value; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetMaxValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of the smallest positive value, the least
 * subnormal; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetMinPositiveValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of the negative value nearest zero, the least
 * subnormal with its sign; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetMaxNegativeValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of positive zero; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetZero(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of negative zero; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetNegativeZero(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of the distance from 1 to the next larger value
 * (2^-23 for YSingle, 2^-52 for YDouble); it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetEpsilon(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of positive infinity; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetPositiveInfinity(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of negative infinity; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetNegativeInfinity(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YSingle constant of a quiet NaN; it cannot fail.
 * @return The value, directly. */
Y_API YSingle YSingleGetNaN(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the seven bits of the value's top byte after the sign bit, as a number
 * of the type (0 to 127). It cannot fail.
 * @param value The YSingle value.
 * @return The bits as a number, directly. */
Y_API YSingle YSingleGetHighExponentBits(YSingle value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is an infinity, of either sign. It cannot fail.
 * @param value The YSingle value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YSingleIsInfinity(YSingle value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is negative infinity. It cannot fail.
 * @param value The YSingle value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YSingleIsNegativeInfinity(YSingle value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is positive infinity. It cannot fail.
 * @param value The YSingle value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YSingleIsPositiveInfinity(YSingle value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is a NaN, of any sign or payload. It cannot fail.
 * @param value The YSingle value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YSingleIsNaN(YSingle value) Y_NOEXCEPT;
/** \ingroup values
 * Gives the value's binary exponent without its bias: that of the least normal
 * value for a subnormal, 0 for a zero, an infinity or a NaN. It cannot fail.
 * @param value The YSingle value.
 * @return The exponent, directly. */
Y_API YInt32 YSingleGetExponent(YSingle value) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of the smallest finite value, the most negative;
 * it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetMinValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of the largest finite value; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetMaxValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of the smallest positive value, the least
 * subnormal; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetMinPositiveValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of the negative value nearest zero, the least
 * subnormal with its sign; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetMaxNegativeValue(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of positive zero; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetZero(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of negative zero; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetNegativeZero(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of the distance from 1 to the next larger value
 * (2^-23 for YSingle, 2^-52 for YDouble); it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetEpsilon(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of positive infinity; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetPositiveInfinity(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the YDouble constant of negative infinity; it cannot fail.
 * @return The value, directly. */
Y_API YDouble YDoubleGetNegativeInfinity(void) Y_NOEXCEPT;
/** \ingroup values
 * Gives the seven bits of the value's top byte after the sign bit, as a number
 * of the type (0 to 127). It cannot fail.
 * @param value The YDouble value.
 * @return The bits as a number, directly. */
Y_API YDouble YDoubleGetHighExponentBits(YDouble value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is an infinity, of either sign. It cannot fail.
 * @param value The YDouble value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YDoubleIsInfinity(YDouble value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is negative infinity. It cannot fail.
 * @param value The YDouble value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YDoubleIsNegativeInfinity(YDouble value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is positive infinity. It cannot fail.
 * @param value The YDouble value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YDoubleIsPositiveInfinity(YDouble value) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether the value is a NaN, of any sign or payload. It cannot fail.
 * @param value The YDouble value.
 * @return Y_TRUE or Y_FALSE, directly. */
Y_API YBoolean YDoubleIsNaN(YDouble value) Y_NOEXCEPT;
/** \ingroup values
 * Gives the value's binary exponent without its bias: that of the least normal
 * value for a subnormal, 0 for a zero, an infinity or a NaN. It cannot fail.
 * @param value The YDouble value.
 * @return The exponent, directly. */
Y_API YInt32 YDoubleGetExponent(YDouble value) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Gives the decimal digits of a finite value rounded to 7 (YSingle) or 16
 * (YDouble) significant digits, in scientific form d0.d1d2... x 10^exponent:
 * one digit value 0 to 9 per byte, most significant first, trailing zeros
 * dropped and the rest of the array zeroed; the sign is given apart.
 * @param value The value, finite.
 * @param[out] arDigits The array that receives the digits. Not NULL.
 * @param digitsLength The array's length: at least 7 for YSingle, 16 for
 *        YDouble.
 * @param[out] pIsNegative Receives whether the value is negative. Not NULL.
 * @param[out] pExponent Receives the decimal exponent of the first digit. Not
 *        NULL.
 * @return Y_OK; -11 when arDigits, pIsNegative or pExponent is NULL; -12
 *         "digitsLength is to small"; -10 "value is invalid" for a NaN or an
 *         infinity. */
Y_API YResult YSingleToDigits(YSingle value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative,
                              YInt32* pExponent) Y_NOEXCEPT;
Y_API YResult YDoubleToDigits(YDouble value, YUInt8* arDigits, YInt32 digitsLength, YBoolean* pIsNegative,
                              YInt32* pExponent) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Rounds an array of decimal digits in scientific form (as the ToDigits
 * functions give it) in place, so that no digit below 10^-decimals remains; a
 * carry may raise the exponent.
 * @param[in,out] arDigits The digits, one value 0 to 9 per byte. Not NULL.
 * @param digitCount The number of digits, at least 1.
 * @param[in,out] pExponent The exponent of the first digit, raised by a carry.
 *        Not NULL.
 * @param decimals The decimal places kept.
 * @return Y_OK; -11 when arDigits or pExponent is NULL; -12 "digitCount is
 *         less than one". */
Y_API YResult YNumberRoundDigits(YUInt8* arDigits, YInt32 digitCount, YInt32* pExponent, YInt32 decimals) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Gives the YSingle or YDouble value nearest to decimal digits in fraction
 * form 0.d0d1... x 10^exponent, one digit value 0 to 9 per byte.
 * @param[in] arDigits The digits. Not NULL.
 * @param digitsLength The number of digits, at least 1.
 * @param exponent The decimal exponent of the fraction.
 * @param isNegative Non-zero for a negative value.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -11 when arDigits or pValue is NULL; -12 "digitsLength is less
 *         than one"; -8 "Value is either to small or to large" for a value
 *         beyond the type's range. */
Y_API YResult YSingleFromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent, YBoolean isNegative,
                                YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleFromDigits(const YUInt8* arDigits, YInt32 digitsLength, YInt32 exponent, YBoolean isNegative,
                                YDouble* pValue) Y_NOEXCEPT;
/** @} */

/* ---- Floating-point text -------------------------------------------------- */

/** @{ */
/** \ingroup values
 * Writes a floating-point value as text in a number format, into a new string
 * or into the caller's buffer, as the integer formatting functions of
 * core/values/number_text.h deliver it; the same operation for YSingle and
 * YDouble and their char (A) and UTF-16 (W) forms.
 * @param value The value.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation. G, D, F, E and P are taken; NaN and the infinities are
 *        written "NaN", "Infinity" and "-Infinity".
 * @param[out] szValue Without phValue, the buffer that receives the text,
 *        without a terminating NUL; NULL asks for the length only. Not used
 *        with phValue.
 * @param valueLength The capacity of szValue in units.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref (NULL on failure); NULL to write into
 *        szValue instead.
 * @return With phValue, Y_OK; without, the text's length in units. -13 for an
 *         invalid format ("Invalid floating-point number format string" for a
 *         notation other than G, D, F, E and P); -10 "valueLength is
 *         insufficient" for a buffer too small. */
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
/** \ingroup values
 * Parses a text into a floating-point value in a number format, rounding to
 * nearest (ties to even) and underflowing gradually; the same operation for
 * YSingle and YDouble and their char (A) and UTF-16 (W) forms.
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: a decimal number with an optional sign, fraction
 *        and exponent and white space around it. Only G, D, F, E and P are
 *        taken; "NaN", "Infinity" and "-Infinity" are read only with the !
 *        modifier.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -12 "valueLength is less than minus one"; -11 when arValue
 *         is NULL with another length, when pValue is NULL, or pResult with
 *         tryParse; -13 for an invalid format ("Invalid floating-point number
 *         parse format string" for a notation other than G, D, F, E and P);
 *         without tryParse, -13 for a bad text, its message saying why (such
 *         as "Non-ASCII character inside string"), and -8 "Value is either to
 *         small or to large" for a value beyond the type's range. */
Y_API YResult YSingleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

/* The method set, the value slots and the type functions of YSingle, then of
 * YDouble. */

/** @{ */
/** \ingroup values
 * Writes a YSingle as text in a number format into the caller's buffer,
 * without a terminating NUL, as char text (A) or UTF-16 text (W).
 * @param value The value.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation. G, D, F, E and P are taken; NaN and the infinities are
 *        written "NaN", "Infinity" and "-Infinity".
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         floating-point number format string" for a notation other than G, D,
 *         F, E and P); -10 "valueLength is insufficient" for a buffer too
 *         small. */
Y_API YResult YSingleToCharsA(YSingle value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSingleToCharsW(YSingle value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YSingle as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation. G, D, F, E and P are taken; NaN and the infinities are
 *        written "NaN", "Infinity" and "-Infinity".
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format. */
Y_API YResult YSingleToStringA(YSingle value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSingleToStringW(YSingle value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YSingle as text in a number format given as a string.
 * @param value The value.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format. */
Y_API YResult YSingleToString(YSingle value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YSingle in a number format given as a string, failing
 * or answering through pResult as tryParse asks.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read); -11 when
 *         pValue is NULL, or pResult with tryParse; -13 for an invalid format;
 *         without tryParse, -13 for a bad text and -8 "Value is either to
 *         small or to large". */
Y_API YResult YSingleParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YSingle* pValue,
                         YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YSingle, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read; -12 "valueLength is less
 *         than minus one"; -11 when arValue is NULL with another length, or
 *         when pValue or pResult is NULL; -13 for an invalid format. */
Y_API YResult YSingleTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YSingle* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YSingle* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YSingle, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read; -11 when pValue or pResult
 *         is NULL; -13 for an invalid format. */
Y_API YResult YSingleTryParseA(HYString hValue, const YAChar* szFormat, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSingleTryParseW(HYString hValue, const YWChar* szFormat, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YSingle in a format given as a string, answering a
 * text that does not read through pResult.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read; -11 when pValue or pResult
 *         is NULL; -13 for an invalid format. */
Y_API YResult YSingleTryParse(HYString hValue, HYString hFormat, YSingle* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YSingle, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format; -13 for a bad text, its message saying why; -8 "Value is
 *         either to small or to large". */
Y_API YResult YSingleParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                             YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YSingleParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                             YSingle* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YSingle, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format; -13 for a
 *         bad text, its message saying why; -8 "Value is either to small or to
 *         large". */
Y_API YResult YSingleParseA(HYString hValue, const YAChar* szFormat, YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YSingleParseW(HYString hValue, const YWChar* szFormat, YSingle* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YSingle in a format given as a string, failing on a
 * text that does not read.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format; -13 for a
 *         bad text, its message saying why; -8 "Value is either to small or to
 *         large". */
Y_API YResult YSingleParse(HYString hValue, HYString hFormat, YSingle* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YSingle type's value slot that compares two values with the reversed
 * sign of the primitive types; -0 equals +0, and a NaN is smaller than every
 * number and equal to another NaN.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 4.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 4.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 4. */
Y_API YResult YSingleCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                               YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YSingle type's value slot that gives the hash code of a value, as
 * YSingleGetHashCode.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 4. */
Y_API YResult YSingleGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YSingle type's value slot that writes a value as text, as
 * YSingleToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL; -10 "valueSize is
 *         invalid" for a size other than 4; -13 for an invalid format. */
Y_API YResult YSingleValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                               HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YSingle type's value slot that parses a string into a value, as
 * YSingleParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 4; the failures of
 *         YSingleParseEx. */
Y_API YResult YSingleParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YSingle for the registry
 * (YTypeRegister calls it through YSingleTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSingleDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the basic type YSingle, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSingleTypeOf(HYType* phType) Y_NOEXCEPT;

/** @{ */
/** \ingroup values
 * Writes a YDouble as text in a number format into the caller's buffer,
 * without a terminating NUL, as char text (A) or UTF-16 text (W).
 * @param value The value.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation. G, D, F, E and P are taken; NaN and the infinities are
 *        written "NaN", "Infinity" and "-Infinity".
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         floating-point number format string" for a notation other than G, D,
 *         F, E and P); -10 "valueLength is insufficient" for a buffer too
 *         small. */
Y_API YResult YDoubleToCharsA(YDouble value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YDoubleToCharsW(YDouble value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YDouble as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation. G, D, F, E and P are taken; NaN and the infinities are
 *        written "NaN", "Infinity" and "-Infinity".
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format. */
Y_API YResult YDoubleToStringA(YDouble value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDoubleToStringW(YDouble value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YDouble as text in a number format given as a string.
 * @param value The value.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format. */
Y_API YResult YDoubleToString(YDouble value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YDouble in a number format given as a string, failing
 * or answering through pResult as tryParse asks.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read); -11 when
 *         pValue is NULL, or pResult with tryParse; -13 for an invalid format;
 *         without tryParse, -13 for a bad text and -8 "Value is either to
 *         small or to large". */
Y_API YResult YDoubleParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YDouble* pValue,
                         YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YDouble, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read; -12 "valueLength is less
 *         than minus one"; -11 when arValue is NULL with another length, or
 *         when pValue or pResult is NULL; -13 for an invalid format. */
Y_API YResult YDoubleTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YDouble* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YDouble* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YDouble, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read; -11 when pValue or pResult
 *         is NULL; -13 for an invalid format. */
Y_API YResult YDoubleTryParseA(HYString hValue, const YAChar* szFormat, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YDoubleTryParseW(HYString hValue, const YWChar* szFormat, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YDouble in a format given as a string, answering a
 * text that does not read through pResult.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read; -11 when pValue or pResult
 *         is NULL; -13 for an invalid format. */
Y_API YResult YDoubleTryParse(HYString hValue, HYString hFormat, YDouble* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YDouble, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format; -13 for a bad text, its message saying why; -8 "Value is
 *         either to small or to large". */
Y_API YResult YDoubleParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                             YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                             YDouble* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YDouble, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format; -13 for a
 *         bad text, its message saying why; -8 "Value is either to small or to
 *         large". */
Y_API YResult YDoubleParseA(HYString hValue, const YAChar* szFormat, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YDoubleParseW(HYString hValue, const YWChar* szFormat, YDouble* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YDouble in a format given as a string, failing on a
 * text that does not read.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] pValue Receives the value. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format; -13 for a
 *         bad text, its message saying why; -8 "Value is either to small or to
 *         large". */
Y_API YResult YDoubleParse(HYString hValue, HYString hFormat, YDouble* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YDouble type's value slot that compares two values with the reversed
 * sign of the primitive types; -0 equals +0, and a NaN is smaller than every
 * number and equal to another NaN.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8. */
Y_API YResult YDoubleCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                               YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YDouble type's value slot that gives the hash code of a value, as
 * YDoubleGetHashCode.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YDoubleGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YDouble type's value slot that writes a value as text, as
 * YDoubleToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL; -10 "valueSize is
 *         invalid" for a size other than 8; -13 for an invalid format. */
Y_API YResult YDoubleValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                               HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YDouble type's value slot that parses a string into a value, as
 * YDoubleParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 8; the failures of
 *         YDoubleParseEx. */
Y_API YResult YDoubleParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                            YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YDouble for the registry
 * (YTypeRegister calls it through YDoubleTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YDoubleDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the basic type YDouble, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDoubleTypeOf(HYType* phType) Y_NOEXCEPT;

/** @{ */
/** \ingroup values
 * Gives the hash code of a YSingle or YDouble value, as the GetValueHashCode
 * slots give it: its bit pattern (for YDouble, the low half XOR the high
 * half); it cannot fail.
 * @param value The value.
 * @return The hash code, directly. */
Y_API YUInt32 YSingleGetHashCode(YSingle value) Y_NOEXCEPT;
Y_API YUInt32 YDoubleGetHashCode(YDouble value) Y_NOEXCEPT;
/** @} */

#endif
