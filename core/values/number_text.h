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
/** Parses a zero-terminated format text (NULL or empty: general, precision -1).
 * forParse 0 reads for formatting: pPrecision is required and always written,
 * and F, E and P switch on exact precision.  forParse non-zero reads for
 * parsing: pPrecision may be NULL and is written only when the text holds
 * precision digits. */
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
/** The formatting cores.  szFormat is a number format (NULL: general).  With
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
/** @} */
/** @{ */
/** The YInt32 cores, returning Y_OK in place of the length. */
Y_API YResult YResultToStringExA(YResult value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultToStringExW(YResult value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                 HYString* phValue) Y_NOEXCEPT;
/** @} */

/* ---- Integer parsing ------------------------------------------------------ */

/** @{ */
/** The parsing cores.  arValue holds valueLength units, or is read up to its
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
/** @} */
/** @{ */
/** General notation reads hexadecimal digits without a sign. */
Y_API YResult YPointerParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YBoolean tryParse, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YBoolean tryParse, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

#endif
