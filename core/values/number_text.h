/** \file
 * YCore's number text: the number format strings and the formatting and
 * parsing cores of the integer-like values.  Part of core/values.h. */
#ifndef Y_CORE_VALUES_NUMBER_TEXT_H
#define Y_CORE_VALUES_NUMBER_TEXT_H

#include "../core.h"
#include "../text.h"
#include "../types.h"

/* ---- Number format strings ------------------------------------------------ */

/* A number format text is one letter (B, C, D, E, F, G, H, O, P or X, either
 * case), an optional precision of one or two decimal digits and any number of
 * one-character modifiers ("!", "%", "+", "<", "=", ">", "^", "~").  It parses
 * into a format word of the flags below and a precision (-1 when the text
 * gives none, else 0 to 99). */

/** @{ */
/** Bits 0-2 of a number format word: the notation (general, decimal,
 * hexadecimal, octal, binary, exponential, character code) under the mask. A
 * number format text is one letter (B, C, D, E, F, G, H, O, P or X, either
 * case), an optional precision of one or two decimal digits and any number
 * of one-character modifiers ("!", "%", "+", "<", "=", ">", "^", "~"); it
 * parses into a format word of these flags and a precision (-1 when the text
 * gives none, else 0 to 99). */
#define Y_NUMBER_FORMAT_KIND_MASK 0x7u
#define Y_NUMBER_FORMAT_GENERAL 0x0u
#define Y_NUMBER_FORMAT_DECIMAL 0x1u
#define Y_NUMBER_FORMAT_HEXADECIMAL 0x2u
#define Y_NUMBER_FORMAT_OCTAL 0x3u
#define Y_NUMBER_FORMAT_BINARY 0x4u
#define Y_NUMBER_FORMAT_EXPONENTIAL 0x5u
#define Y_NUMBER_FORMAT_CHARACTER_CODE 0x6u
/** @} */
/** @{ */
/** Bits 3-10 of a number format word: the modifiers (exact precision, plus
 * sign, lower case, percent, special values, leading and trailing white
 * space, big-endian). */
#define Y_NUMBER_FORMAT_EXACT_PRECISION 0x8u
#define Y_NUMBER_FORMAT_PLUS_SIGN 0x10u
#define Y_NUMBER_FORMAT_LOWER_CASE 0x20u
#define Y_NUMBER_FORMAT_PERCENT 0x40u
#define Y_NUMBER_FORMAT_SPECIAL_VALUES 0x80u
#define Y_NUMBER_FORMAT_LEADING_WHITE_SPACE 0x100u
#define Y_NUMBER_FORMAT_TRAILING_WHITE_SPACE 0x200u
#define Y_NUMBER_FORMAT_BIG_ENDIAN 0x400u
/** @} */

/** @{ */
/** \ingroup values
 * Reads a number format text into its format word and precision, for
 * formatting or for parsing; the text is char text (A) or UTF-16 text (W).
 * Read for formatting, F, E and P switch on exact precision; read for
 * parsing, they do not.
 * @param szFormat The format, NUL-terminated; NULL or empty is the general
 *        notation with no precision.
 * @param forParse Zero to read the format for formatting, non-zero to read
 *        it for parsing.
 * @param[out] pPrecision Receives the precision, 0 to 99, or -1 when the text
 *        gives none.  For formatting it is required and always written; for
 *        parsing it may be NULL and is written only when the text holds
 *        precision digits.
 * @param[out] pFormat Receives the format word (the Y_NUMBER_FORMAT_ flags);
 *        0 first.  Not NULL.
 * @return Y_OK; -11 when pFormat is NULL, or pPrecision when forParse is 0;
 *         -13 "Invalid number format character in format string" for a first
 *         character that is no format letter, -13 "Invalid number format
 *         modifier character in format string" for a character after the
 *         precision that is no modifier (a third digit included). */
Y_API YResult YNumberParseFormatA(const YAChar* szFormat, YBoolean forParse, YInt32* pPrecision,
                                  YUInt32* pFormat) Y_NOEXCEPT;
Y_API YResult YNumberParseFormatW(const YWChar* szFormat, YBoolean forParse, YInt32* pPrecision,
                                  YUInt32* pFormat) Y_NOEXCEPT;
/** @} */

/* ---- Integer formatting --------------------------------------------------- */

/** An address-sized value; its text is a signed 64-bit number in decimal and
 * 16 hexadecimal digits in the general notation. */
typedef void* YPointer;

/** @{ */
/** \ingroup values
 * Writes an integer as text in a number format, into a new string or into
 * the caller's buffer; the same operation for each integer type (the name
 * says which) and its char (A) and UTF-16 (W) forms.  The general notation
 * is decimal, except for YPointer, where it is 16 hexadecimal digits; the
 * decimal notations (general, D, F, P) write a minus sign where negative
 * and, with the + modifier, a plus sign otherwise.  X and H (lower-case
 * digits for x and h), O and B write the value's bits of its width in
 * hexadecimal, octal and binary.  A precision is the least number of digits.
 * C writes the bytes as characters when the most significant byte is set
 * (the ^ modifier: the most significant first), else the value's full
 * width in hexadecimal.  A text is at most 100 units.
 * @param value The value.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param[out] szValue Without phValue, the buffer that receives the text,
 *        without a terminating NUL; NULL asks for the length only.  Not used
 *        with phValue.
 * @param valueLength The capacity of szValue in units.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref (NULL on failure); NULL to write into
 *        szValue instead.
 * @return With phValue, Y_OK; without, the text's length in units.  -13
 *         for an invalid format ("Invalid integer number format string" for
 *         the exponential notation E); -10 "valueLength is insufficient" for
 *         a buffer too small. */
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
/** @} */
/** @{ */
/** \ingroup values
 * Writes a result code as text, as YInt32ToStringExA and YInt32ToStringExW
 * do (char text in the A form, UTF-16 text in the W form), but returns Y_OK
 * in place of the text's length.
 * @param value The result code.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation (decimal).
 * @param[out] szValue Without phValue, the buffer that receives the text,
 *        without a terminating NUL; NULL writes nothing.  Not used with
 *        phValue.
 * @param valueLength The capacity of szValue in units.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref (NULL on failure); NULL to write into
 *        szValue instead.
 * @return Y_OK; -13 for an invalid format; -10 "valueLength is
 *         insufficient" for a buffer too small. */
Y_API YResult YResultToStringExA(YResult value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultToStringExW(YResult value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
/** @} */

/* ---- Integer parsing ------------------------------------------------------ */

/** @{ */
/** \ingroup values
 * Parses a text into an integer in a number format; the same operation for
 * each integer type (the name says which) and its char (A) and UTF-16 (W)
 * forms.  In the general notation (no format, or G) the text is a decimal
 * number with an optional sign and white space around it; in another
 * notation it is read in that notation, a sign only with the + modifier,
 * white space only with the < (leading) and > (trailing) modifiers; a minus
 * sign is never taken for an unsigned type.  X,
 * H, O and B read the value's bits of its width (so "FF" is -1 for YInt8);
 * C reads the bytes as characters or, failing that, hexadecimal digits.
 * @param arValue The text, valueLength units long; NULL with a length of 0
 *        or -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param tryParse Non-zero to answer a text that does not read through
 *        pResult rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read.  Not
 *        NULL.
 * @param[out] pResult With tryParse, receives whether the text read (Y_FALSE
 *        for a bad text or a value out of range); not NULL then.  Not used
 *        without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -12 "valueLength is less than minus one"; -11 when arValue
 *         is NULL with another length, when pValue is NULL, or pResult with
 *         tryParse; -13 for an invalid format ("Invalid integer number parse
 *         format string" for the exponential notation E); without tryParse,
 *         -13 for a bad text, its message saying why (such as "No digits
 *         found in string"), and -8 for a value out of the type's range. */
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
/** @} */
/** @{ */
/** \ingroup values
 * Parses a text into an address-sized value, as the other parsing functions
 * above do (char text in the A form, UTF-16 text in the W form), except that
 * the general notation reads hexadecimal digits without a sign.
 * @param arValue The text, valueLength units long; NULL with a length of 0
 *        or -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation.
 * @param tryParse Non-zero to answer a text that does not read through
 *        pResult rather than fail.
 * @param[out] pValue Receives the value; NULL once the format is read.  Not
 *        NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not
 *        NULL then.  Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, when pValue is NULL, or pResult with tryParse; -13
 *         for an invalid format; without tryParse, -13 for a bad text and -8
 *         for a value out of range. */
Y_API YResult YPointerParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YBoolean tryParse, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YBoolean tryParse, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

#endif
