/* YCore's values: number format strings, the formatting and parsing of
 * integer-like and floating-point values, the primitive, struct and time
 * types, the value cast engine and the boxed YValue.  Plain C. */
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

/* ---- Primitive value types ------------------------------------------------ */

/* The integer-like types (YResult, YUInt8 ... YSSizeType, YPointer), YBoolean,
 * YAChar and YWChar as registered basic types of the core, each with one
 * method set:
 * - TypeOf hands out the type with a new reference, registering it on first
 *   use through DefineType;
 * - ToCharsA/W return the text's length and write it without a NUL into
 *   szValue when it is given (NULL only measures); for YResult they return
 *   Y_OK in place of the length.  ToStringA/W and ToString make a new YString
 *   (NULL after a failure); ToString uses hFormat's wide form when it holds
 *   one, else its char form;
 * - ParseEx parses hValue's wide form when it holds one, else its char form;
 *   the Try forms report bad text as FALSE in *pResult with Y_OK returned,
 *   the others as -13 (bad text) or -8 (out of range).  Integer parsers store
 *   0 through pValue before reading; the Boolean and character parsers leave
 *   it untouched on a failure;
 * - the four value slots check their pointers and sizes first.  CompareValues
 *   stores -1 when the first value is the greater, 1 when it is the smaller
 *   and 0 when they are equal: the reverse of the usual sign, which the
 *   property range checks rely on.  GetValueHashCode stores the 32-bit value,
 *   the narrower ones extended by their sign, the 64-bit ones as low XOR high
 *   half.
 * Boolean text is "True"/"False", or the two words of a format
 * "trueword/falseword" (split at the first '/'); a format without '/' names
 * only the true word and false keeps "False".  Character text is the
 * character itself; the other width goes through the Default (Windows-1252)
 * and UTF-16 conversions. */

/* YResult */
Y_API YResult YResultTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YResultDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YResultToCharsA(YResult value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YResultToCharsW(YResult value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YResultToStringA(YResult value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultToStringW(YResult value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultToString(YResult value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YResult* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParseA(HYString hValue, const YAChar* szFormat, YResult* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParseW(HYString hValue, const YWChar* szFormat, YResult* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParse(HYString hValue, HYString hFormat, YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultParseA(HYString hValue, const YAChar* szFormat, YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultParseW(HYString hValue, const YWChar* szFormat, YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultParse(HYString hValue, HYString hFormat, YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YResultGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YResultValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
Y_API YResult YResultParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YUInt8 */
Y_API YResult YUInt8TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YUInt8DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YUInt8ToCharsA(YUInt8 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt8ToCharsW(YUInt8 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt8ToStringA(YUInt8 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt8ToStringW(YUInt8 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt8ToString(YUInt8 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt8ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt8* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YUInt8* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YUInt8* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParseA(HYString hValue, const YAChar* szFormat, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParseW(HYString hValue, const YWChar* szFormat, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParse(HYString hValue, HYString hFormat, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8ParseA(HYString hValue, const YAChar* szFormat, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8ParseW(HYString hValue, const YWChar* szFormat, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8Parse(HYString hValue, HYString hFormat, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YUInt8ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YInt8 */
Y_API YResult YInt8TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YInt8DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YInt8ToCharsA(YInt8 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt8ToCharsW(YInt8 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt8ToStringA(YInt8 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt8ToStringW(YInt8 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt8ToString(YInt8 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt8ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt8* pValue,
                           YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt8* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt8* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParseA(HYString hValue, const YAChar* szFormat, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParseW(HYString hValue, const YWChar* szFormat, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParse(HYString hValue, HYString hFormat, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                               YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                               YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8ParseA(HYString hValue, const YAChar* szFormat, YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8ParseW(HYString hValue, const YWChar* szFormat, YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8Parse(HYString hValue, HYString hFormat, YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                 YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt8GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt8ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
Y_API YResult YInt8ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YUInt16 */
Y_API YResult YUInt16TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YUInt16DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YUInt16ToCharsA(YUInt16 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt16ToCharsW(YUInt16 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt16ToStringA(YUInt16 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt16ToStringW(YUInt16 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt16ToString(YUInt16 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt16ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt16* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParseA(HYString hValue, const YAChar* szFormat, YUInt16* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParseW(HYString hValue, const YWChar* szFormat, YUInt16* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParse(HYString hValue, HYString hFormat, YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16ParseA(HYString hValue, const YAChar* szFormat, YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16ParseW(HYString hValue, const YWChar* szFormat, YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16Parse(HYString hValue, HYString hFormat, YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
Y_API YResult YUInt16ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YInt16 */
Y_API YResult YInt16TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YInt16DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YInt16ToCharsA(YInt16 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt16ToCharsW(YInt16 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt16ToStringA(YInt16 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt16ToStringW(YInt16 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt16ToString(YInt16 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt16ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt16* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt16* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt16* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParseA(HYString hValue, const YAChar* szFormat, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParseW(HYString hValue, const YWChar* szFormat, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParse(HYString hValue, HYString hFormat, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16ParseA(HYString hValue, const YAChar* szFormat, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16ParseW(HYString hValue, const YWChar* szFormat, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16Parse(HYString hValue, HYString hFormat, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt16GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt16ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YInt16ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YUInt32 */
Y_API YResult YUInt32TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YUInt32DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YUInt32ToCharsA(YUInt32 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt32ToCharsW(YUInt32 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt32ToStringA(YUInt32 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt32ToStringW(YUInt32 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt32ToString(YUInt32 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt32ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt32* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParseA(HYString hValue, const YAChar* szFormat, YUInt32* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParseW(HYString hValue, const YWChar* szFormat, YUInt32* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParse(HYString hValue, HYString hFormat, YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32ParseA(HYString hValue, const YAChar* szFormat, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32ParseW(HYString hValue, const YWChar* szFormat, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32Parse(HYString hValue, HYString hFormat, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
Y_API YResult YUInt32ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YInt32 */
Y_API YResult YInt32TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YInt32DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YInt32ToCharsA(YInt32 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt32ToCharsW(YInt32 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt32ToStringA(YInt32 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt32ToStringW(YInt32 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt32ToString(YInt32 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt32ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt32* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt32* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt32* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParseA(HYString hValue, const YAChar* szFormat, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParseW(HYString hValue, const YWChar* szFormat, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParse(HYString hValue, HYString hFormat, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32ParseA(HYString hValue, const YAChar* szFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32ParseW(HYString hValue, const YWChar* szFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32Parse(HYString hValue, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt32GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt32ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YInt32ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YUInt64 */
Y_API YResult YUInt64TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YUInt64DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YUInt64ToCharsA(YUInt64 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt64ToCharsW(YUInt64 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt64ToStringA(YUInt64 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt64ToStringW(YUInt64 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt64ToString(YUInt64 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt64ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt64* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParseA(HYString hValue, const YAChar* szFormat, YUInt64* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParseW(HYString hValue, const YWChar* szFormat, YUInt64* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParse(HYString hValue, HYString hFormat, YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64ParseA(HYString hValue, const YAChar* szFormat, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64ParseW(HYString hValue, const YWChar* szFormat, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64Parse(HYString hValue, HYString hFormat, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
Y_API YResult YUInt64ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YInt64 */
Y_API YResult YInt64TypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YInt64DefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YInt64ToCharsA(YInt64 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt64ToCharsW(YInt64 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt64ToStringA(YInt64 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt64ToStringW(YInt64 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt64ToString(YInt64 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt64ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt64* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt64* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt64* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParseA(HYString hValue, const YAChar* szFormat, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParseW(HYString hValue, const YWChar* szFormat, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParse(HYString hValue, HYString hFormat, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64ParseA(HYString hValue, const YAChar* szFormat, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64ParseW(HYString hValue, const YWChar* szFormat, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64Parse(HYString hValue, HYString hFormat, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt64GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YInt64ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YInt64ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YSizeType */
Y_API YResult YSizeTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSizeTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSizeTypeToCharsA(YSizeType value, const YAChar* szFormat, YAChar* szValue,
                                YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSizeTypeToCharsW(YSizeType value, const YWChar* szFormat, YWChar* szValue,
                                YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSizeTypeToStringA(YSizeType value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeToStringW(YSizeType value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeToString(YSizeType value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YSizeType* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                      YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                      YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParseA(HYString hValue, const YAChar* szFormat, YSizeType* pValue,
                                 YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParseW(HYString hValue, const YWChar* szFormat, YSizeType* pValue,
                                 YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParse(HYString hValue, HYString hFormat, YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseA(HYString hValue, const YAChar* szFormat, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseW(HYString hValue, const YWChar* szFormat, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParse(HYString hValue, HYString hFormat, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                  YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YSSizeType */
Y_API YResult YSSizeTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YSSizeTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToCharsA(YSSizeType value, const YAChar* szFormat, YAChar* szValue,
                                 YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToCharsW(YSSizeType value, const YWChar* szFormat, YWChar* szValue,
                                 YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToStringA(YSSizeType value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToStringW(YSSizeType value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToString(YSSizeType value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YSSizeType* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                       YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                       YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParseA(HYString hValue, const YAChar* szFormat, YSSizeType* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParseW(HYString hValue, const YWChar* szFormat, YSSizeType* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParse(HYString hValue, HYString hFormat, YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseA(HYString hValue, const YAChar* szFormat, YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseW(HYString hValue, const YWChar* szFormat, YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParse(HYString hValue, HYString hFormat, YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                      YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                   YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YPointer */
Y_API YResult YPointerTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPointerDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YPointerToCharsA(YPointer value, const YAChar* szFormat, YAChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YPointerToCharsW(YPointer value, const YWChar* szFormat, YWChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YPointerToStringA(YPointer value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPointerToStringW(YPointer value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPointerToString(YPointer value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPointerParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YPointer* pValue,
                              YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                     YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                     YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParseA(HYString hValue, const YAChar* szFormat, YPointer* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParseW(HYString hValue, const YWChar* szFormat, YPointer* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParse(HYString hValue, HYString hFormat, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerParseA(HYString hValue, const YAChar* szFormat, YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerParseW(HYString hValue, const YWChar* szFormat, YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerParse(HYString hValue, HYString hFormat, YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YPointerGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YPointerValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
Y_API YResult YPointerParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                 YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YBoolean */
Y_API YResult YBooleanTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YBooleanDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YBooleanToCharsA(YBoolean value, const YAChar* szFormat, YAChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YBooleanToCharsW(YBoolean value, const YWChar* szFormat, YWChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YBooleanToStringA(YBoolean value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanToStringW(YBoolean value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanToString(YBoolean value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YBoolean* pValue,
                              YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                     YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                     YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParseA(HYString hValue, const YAChar* szFormat, YBoolean* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParseW(HYString hValue, const YWChar* szFormat, YBoolean* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParse(HYString hValue, HYString hFormat, YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseA(HYString hValue, const YAChar* szFormat, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseW(HYString hValue, const YWChar* szFormat, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanParse(HYString hValue, HYString hFormat, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
Y_API YResult YBooleanParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                 YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YAChar */
Y_API YResult YACharTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YACharDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YACharToCharsA(YAChar value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YACharToCharsW(YAChar value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YACharToStringA(YAChar value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YACharToStringW(YAChar value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YACharToString(YAChar value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YACharParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YAChar* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YAChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YAChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParseA(HYString hValue, const YAChar* szFormat, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParseW(HYString hValue, const YWChar* szFormat, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParse(HYString hValue, HYString hFormat, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharParseA(HYString hValue, const YAChar* szFormat, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharParseW(HYString hValue, const YWChar* szFormat, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharParse(HYString hValue, HYString hFormat, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YACharGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YACharValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YACharParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* YWChar */
Y_API YResult YWCharTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YWCharDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YWCharToCharsA(YWChar value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YWCharToCharsW(YWChar value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YWCharToStringA(YWChar value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YWCharToStringW(YWChar value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YWCharToString(YWChar value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YWCharParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YWChar* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YWChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YWChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParseA(HYString hValue, const YAChar* szFormat, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParseW(HYString hValue, const YWChar* szFormat, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParse(HYString hValue, HYString hFormat, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharParseA(HYString hValue, const YAChar* szFormat, YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharParseW(HYString hValue, const YWChar* szFormat, YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharParse(HYString hValue, HYString hFormat, YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YWCharGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YWCharValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
Y_API YResult YWCharParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* The YResult parsers of the core shape, over the YInt32 cores. */
Y_API YResult YResultParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;

/* The Boolean and character cores, of the integer cores' shapes. */
Y_API YResult YBooleanToStringExA(YBoolean value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                  HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanToStringExW(YBoolean value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                  HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YBoolean tryParse, YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YBoolean tryParse, YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
/* A character parses from a text of exactly one character, nothing trimmed. */
Y_API YResult YACharParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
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

/* ---- Struct value types ---------------------------------------------------- */

/* Small structures of the core registered as struct types.  Every text
 * function stores a new YString through phValue; the A and W forms take a
 * NUL-terminated format.  The ValueToString and ParseValue slots check
 * pValue and that valueSize is the structure's size ("valueSize is
 * invalid"). */

/* A GUID in its memory form: Data1 holds the first 8 hex digits of the text,
 * Data2 and Data3 the next two groups of 4, Data4 the last 16 two by two. */
typedef struct YGuid_ {
  YUInt32 Data1;
  YUInt16 Data2;
  YUInt16 Data3;
  YUInt8 Data4[8];
} YGuid;

typedef struct YURational_ {
  YUInt32 Numerator;
  YUInt32 Denominator;
} YURational;

typedef struct YRational_ {
  YInt32 Numerator;
  YInt32 Denominator;
} YRational;

typedef struct YComplex_ {
  YDouble Real;
  YDouble Imaginary;
} YComplex;

typedef struct YIndexPair_ {
  YInt32 Index1;
  YInt32 Index2;
} YIndexPair;

typedef struct YRange_ {
  YInt32 From;
  YInt32 To;
} YRange;

/* Owns one reference to each of its strings (either may be NULL). */
typedef struct YNameStringPair_ {
  HYString Key;
  HYString Value;
} YNameStringPair;

Y_API YResult YGuidDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YGuidTypeOf(HYType* phType) Y_NOEXCEPT;
/* The format is one letter (empty: D): N 32 digits, D groups 8-4-4-4-12 joined
 * by '-', B the same in braces, P in parentheses; a lower-case letter gives
 * lower-case digits. */
Y_API YResult YGuidToString(const YGuid* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YGuidToStringA(const YGuid* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YGuidToStringW(const YGuid* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/* Reads any of the four forms in either case, white space around it allowed;
 * the format is not used.  *pValue changes only when the parse succeeds. */
Y_API YResult YGuidParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YGuid* pValue,
                           YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParse(HYString hValue, HYString hFormat, YGuid* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParseA(HYString hValue, const YAChar* szFormat, YGuid* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParseW(HYString hValue, const YWChar* szFormat, YGuid* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParseSzA(const YAChar* szValue, const YAChar* szFormat, YGuid* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParseSzW(const YWChar* szValue, const YWChar* szFormat, YGuid* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidParse(HYString hValue, HYString hFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidParseA(HYString hValue, const YAChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidParseW(HYString hValue, const YWChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidParseSzA(const YAChar* szValue, const YAChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidParseSzW(const YWChar* szValue, const YWChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
Y_API YResult YGuidParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* Numerator and denominator joined by the format's text (empty: "/"); with
 * an empty format a denominator of 1 prints the numerator alone. */
Y_API YResult YURationalDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YURationalTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YURationalToString(const YURational* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YURationalToStringA(const YURational* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YURationalToStringW(const YURational* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YURationalValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) Y_NOEXCEPT;
Y_API YResult YRationalDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRationalTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRationalToString(const YRational* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRationalToStringA(const YRational* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRationalToStringW(const YRational* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRationalValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YComplexDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YComplexTypeOf(HYType* phType) Y_NOEXCEPT;
/* "(Real, Imaginary)", both parts printed by YDoubleToString with the format. */
Y_API YResult YComplexToString(const YComplex* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YComplexToStringA(const YComplex* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YComplexToStringW(const YComplex* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YComplexValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
/* "Index1, Index2" and "From-To" as signed decimals; the format is not used. */
Y_API YResult YIndexPairDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YIndexPairTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YIndexPairToString(const YIndexPair* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIndexPairToStringA(const YIndexPair* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIndexPairToStringW(const YIndexPair* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIndexPairValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) Y_NOEXCEPT;
Y_API YResult YRangeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YRangeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YRangeToString(const YRange* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRangeToStringA(const YRange* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRangeToStringW(const YRange* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRangeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;

/* Init and Copy fill an uninitialised pair with clones of the strings; Set
 * assigns over an initialised one (a pair onto itself is safe); Dispose
 * releases both strings without clearing the fields. */
Y_API YResult YNameStringPairDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YNameStringPairTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YNameStringPairInit(HYString hKey, HYString hValue, YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairInitA(const YAChar* szKey, const YAChar* szValue, YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairInitW(const YWChar* szKey, const YWChar* szValue, YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairCopy(const YNameStringPair* pSrcValue, YNameStringPair* pDstValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairSet(const YNameStringPair* pSrcValue, YNameStringPair* pDstValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairDispose(YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YNameStringPairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                       YSizeType dstValueSize) Y_NOEXCEPT;
Y_API YResult YNameStringPairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize) Y_NOEXCEPT;

/* ---- Key-value and name-value pairs ---------------------------------------- */

/* A pair owns one reference to each handle it holds (either may be NULL).
 * Init fills an uninitialised pair, Set assigns over an initialised one
 * (a pair may be assigned to itself), Dispose releases without clearing. */
typedef struct YKeyValuePair_ {
  HYObject Key;
  HYObject Value;
} YKeyValuePair;

typedef struct YNameValuePair_ {
  HYString Key;   /* a string of its own, never a caller-header string */
  HYObject Value; /* a YValue in practice */
} YNameValuePair;

Y_API YResult YKeyValuePairDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YKeyValuePairTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YKeyValuePairInit(HYObject hKey, HYObject hValue, YKeyValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YKeyValuePairCopy(const YKeyValuePair* pSrcValue, YKeyValuePair* pDstValue) Y_NOEXCEPT;
Y_API YResult YKeyValuePairSet(const YKeyValuePair* pSrcValue, YKeyValuePair* pDstValue) Y_NOEXCEPT;
Y_API YResult YKeyValuePairDispose(YKeyValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YKeyValuePairDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YKeyValuePairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                     YSizeType dstValueSize) Y_NOEXCEPT;
Y_API YResult YKeyValuePairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                    YSizeType dstValueSize) Y_NOEXCEPT;
Y_API YResult YNameValuePairDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YNameValuePairTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YNameValuePairInit(HYString hKey, HYObject hValue, YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairInitA(const YAChar* szKey, HYObject hValue, YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairInitW(const YWChar* szKey, HYObject hValue, YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairCopy(const YNameValuePair* pSrcValue, YNameValuePair* pDstValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairSet(const YNameValuePair* pSrcValue, YNameValuePair* pDstValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairDispose(YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YNameValuePairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize) Y_NOEXCEPT;
Y_API YResult YNameValuePairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                     YSizeType dstValueSize) Y_NOEXCEPT;

/* The flag enums of member attributes (value names prefixed "YA") and of
 * operating-system families ("YOSF"), registered over YInt32. */
Y_API YResult YAttributesDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YAttributesTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YOSFamilyDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YOSFamilyTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Versions, YTypes and YHandle ------------------------------------------ */

/* A version: major in the high byte, minor in the low byte (4.1 is 0x0401).
 * A version range: the lower bound in the high 16 bits, the upper bound in
 * the low 16 bits, both inclusive.  Texts are "major.minor" and, for a range
 * of two different bounds, "major.minor-major.minor"; the format is not
 * used.  Bounds compare as unsigned 16-bit numbers. */
typedef YUInt16 YVersion;
typedef YUInt32 YVersionRange;

Y_API YResult YVersionDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YVersionTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YVersionToString(YVersion value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionToStringA(YVersion value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionToStringW(YVersion value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/* The reversed sign of the primitive types: -1 when the first is the greater. */
Y_API YResult YVersionCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YVersionGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YVersionValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
Y_API YResult YVersionRangeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YVersionRangeTypeOf(HYType* phType) Y_NOEXCEPT;
/* The four range tests return their answer directly and cannot fail. */
Y_API YBoolean YVersionRangeContains(YVersionRange value, YVersion version) Y_NOEXCEPT;
Y_API YBoolean YVersionRangeContainsRange(YVersionRange value, YVersionRange other) Y_NOEXCEPT;
Y_API YBoolean YVersionRangeIntersectsWith(YVersionRange value, YVersionRange other) Y_NOEXCEPT;
/* The overlap of two ranges, 0 when they do not overlap. */
Y_API YVersionRange YVersionRangeIntersect(YVersionRange value, YVersionRange other) Y_NOEXCEPT;
Y_API YResult YVersionRangeToString(YVersionRange value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionRangeToStringA(YVersionRange value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionRangeToStringW(YVersionRange value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionRangeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YVersionRangeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                         HYString* phString) Y_NOEXCEPT;

/* YTypes: a static object type without instances.  YHandle: the plain
 * public handle type. */
Y_API YResult YTypesDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTypesTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YHandleDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YHandleTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Enum types of the core ---------------------------------------------- */

/* The core's enums as registered enum types over YInt32 (value names without
 * their prefix): YTypeCode ("YTC"), YMemoryType ("YMMT"), YModuleOptions
 * (a flags enum, "YMO") and YEncoding ("YE").  YTls's type functions are
 * with the slots in core/core.h. */
Y_API YResult YTypeCodeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTypeCodeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMemoryTypeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YMemoryTypeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YModuleOptionsDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YModuleOptionsTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YEncodingDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YEncodingTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Enum text ------------------------------------------------------------- */

/* Enum values as names and back.  An enum format starts with g, G (general:
 * flags for a flags enum, else one name), e, E (one name) or f, F (flags),
 * followed by an identifier format for the names; upper case compares names
 * ignoring case when parsing.  Any other first character makes the whole
 * string a number format.  YEnumParseFormat stores the kind (g 0, e 1, f 2,
 * number 3, plus 8 for G, E, F) and the inner format (NULL when empty).
 * YEnumConstantToString takes an identifier format, not an enum format. */
Y_API YResult YEnumParseFormat(HYString hFormat, HYString* phInnerFormat, YInt32* pFormat) Y_NOEXCEPT;
Y_API YResult YEnumConstantToString(HYType pType, const YEnumConstant* pEnumConstant, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumValueToString(HYType pType, const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumValueParse(HYType pType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumToString(HYType hType, YInt32 value, HYString hFormat, HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumToStringByTypeOfA(YTypeOfProc pTypeOf, YInt32 value, const YAChar* szFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumToStringByTypeOfW(YTypeOfProc pTypeOf, YInt32 value, const YWChar* szFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                       YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                       YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumTryParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat, YInt32* pValue,
                                     YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat, YInt32* pValue,
                                     YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/* ---- Time spans -------------------------------------------------------------- */

/* A duration: a signed count of 100-ns ticks; every 64-bit value is valid.
 * Spans built from parts or units stay within +-922337203685477 ms. */
typedef YInt64 YTimeSpan;

#define Y_TICKS_PER_MILLISECOND 10000LL
#define Y_TICKS_PER_SECOND 10000000LL
#define Y_TICKS_PER_MINUTE 600000000LL
#define Y_TICKS_PER_HOUR 36000000000LL
#define Y_TICKS_PER_DAY 864000000000LL

Y_API YResult YTimeSpanDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YTimeSpanTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromTicks(YInt64 ticks, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanCreate(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds, YInt32 milliseconds,
                              YTimeSpan* pTimeSpan) Y_NOEXCEPT;
/* Fractional units rounded half away from zero to whole milliseconds. */
Y_API YResult YTimeSpanFromDays(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromHours(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromMinutes(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromSeconds(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanFromMilliseconds(YDouble value, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YTimeSpanAdd(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanSubtract(YTimeSpan value1, YTimeSpan value2, YTimeSpan* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanNegate(YTimeSpan value, YTimeSpan* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanDuration(YTimeSpan value, YTimeSpan* pResult) Y_NOEXCEPT;
/* Natural order: -1 when value1 is the smaller. */
Y_API YResult YTimeSpanCompare(YTimeSpan value1, YTimeSpan value2, YInt32* pResult) Y_NOEXCEPT;
/* Each out-parameter may be NULL; parts of a negative span are <= 0. */
Y_API YResult YTimeSpanGetParts(YTimeSpan value, YInt32* pDays, YInt32* pHours, YInt32* pMinutes, YInt32* pSeconds,
                                YInt32* pMilliseconds) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetDays(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetHours(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetMinutes(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetSeconds(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetMilliseconds(YTimeSpan value, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalDays(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalHours(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalMinutes(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalSeconds(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTotalMilliseconds(YTimeSpan value, YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetTicks(YTimeSpan value, YInt64* pValue) Y_NOEXCEPT;
/* Formats "c", "t", "T" (and empty): [d.]hh:mm:ss[.fffffff]; "G":
 * d.hh:mm:ss.fffffff; "g": [d.]h:mm:ss[.fff]. */
Y_API YResult YTimeSpanToString(YTimeSpan value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanToStringA(YTimeSpan value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YTimeSpanToStringW(YTimeSpan value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YBoolean YTimeSpanIsValid(YTimeSpan value) Y_NOEXCEPT;
Y_API YBoolean YTimeSpanArePartsValid(YInt32 days, YInt32 hours, YInt32 minutes, YInt32 seconds,
                                      YInt32 milliseconds) Y_NOEXCEPT;
/* The reversed sign of the primitive types: -1 when the first is the greater. */
Y_API YResult YTimeSpanCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YTimeSpanValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;

/* ---- Dates and times --------------------------------------------------------- */

/* A point in time: 100-ns ticks since 0001-01-01 00:00:00 (proleptic
 * Gregorian), valid from 0 to Y_DATE_TIME_MAX_TICKS (9999-12-31
 * 23:59:59.9999999).  Whether it is local or UTC is the caller's knowledge. */
typedef YInt64 YDateTime;

#define Y_DATE_TIME_MAX_TICKS 3155378975999999999LL

typedef enum YDayOfWeek_ {
  ydowSunday = 0,
  ydowMonday = 1,
  ydowTuesday = 2,
  ydowWednesday = 3,
  ydowThursday = 4,
  ydowFriday = 5,
  ydowSaturday = 6
} YDayOfWeek;

Y_API YResult YDayOfWeekDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDayOfWeekTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YDateTimeDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YDateTimeTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YDateTimeIsLeapYear(YInt32 year, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDaysInMonth(YInt32 year, YInt32 month, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeFromTicks(YInt64 ticks, YDateTime* pDateTime) Y_NOEXCEPT;
Y_API YResult YDateTimeCreate(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute, YInt32 second,
                              YInt32 millisecond, YDateTime* pDateTime) Y_NOEXCEPT;
Y_API YResult YDateTimeCreateDate(YInt32 year, YInt32 month, YInt32 day, YDateTime* pDateTime) Y_NOEXCEPT;
/* The clock and the current time zone (whole milliseconds for local times). */
Y_API YResult YDateTimeGetUtcNow(YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetNow(YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetToday(YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToLocalTime(YDateTime dateTime, YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToUniversalTime(YDateTime dateTime, YDateTime* pResult) Y_NOEXCEPT;
/* Every out-parameter may be NULL. */
Y_API YResult YDateTimeGetParts(YDateTime dateTime, YInt32* pYear, YInt32* pDayOfYear, YInt32* pMonth, YInt32* pDay,
                                YDayOfWeek* pDayOfWeek, YInt32* pHour, YInt32* pMinute, YInt32* pSecond,
                                YInt32* pMillisecond) Y_NOEXCEPT;
Y_API YResult YDateTimeGetYear(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDayOfYear(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetMonth(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDay(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDayOfWeek(YDateTime dateTime, YDayOfWeek* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetHour(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetMinute(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetSecond(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetMillisecond(YDateTime dateTime, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetTicks(YDateTime dateTime, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetDate(YDateTime dateTime, YDateTime* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeGetTimeOfDay(YDateTime dateTime, YTimeSpan* pValue) Y_NOEXCEPT;
Y_API YResult YDateTimeAdd(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeSubtractTimeSpan(YDateTime dateTime, YTimeSpan timeSpan, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeSubtract(YDateTime value1, YDateTime value2, YTimeSpan* pTimeSpan) Y_NOEXCEPT;
Y_API YResult YDateTimeAddTicks(YDateTime dateTime, YInt64 ticks, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddDays(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddHours(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddMinutes(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddSeconds(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddMilliseconds(YDateTime dateTime, YDouble value, YDateTime* pResult) Y_NOEXCEPT;
/* The day is clamped to the length of the resulting month. */
Y_API YResult YDateTimeAddMonths(YDateTime dateTime, YInt32 months, YDateTime* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeAddYears(YDateTime dateTime, YInt32 years, YDateTime* pResult) Y_NOEXCEPT;
/* Natural order: -1 when value1 is the earlier. */
Y_API YResult YDateTimeCompare(YDateTime value1, YDateTime value2, YInt32* pResult) Y_NOEXCEPT;
/* Formats "G"/"F" (and empty) yyyy-MM-dd HH:mm:ss, "g"/"f" yyyy-MM-dd HH:mm,
 * "D"/"d" yyyy-MM-dd, "T" HH:mm:ss, "t" HH:mm, "s" yyyy-MM-ddTHH:mm:ss,
 * "O"/"o" yyyy-MM-ddTHH:mm:ss.fffffff, "u" (UTC of a local time)
 * yyyy-MM-dd HH:mm:ssZ. */
Y_API YResult YDateTimeToString(YDateTime dateTime, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToStringA(YDateTime dateTime, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDateTimeToStringW(YDateTime dateTime, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YBoolean YDateTimeIsValid(YDateTime dateTime) Y_NOEXCEPT;
Y_API YBoolean YDateTimeIsValidDate(YInt32 year, YInt32 month, YInt32 day) Y_NOEXCEPT;
Y_API YBoolean YDateTimeIsValidParts(YInt32 year, YInt32 month, YInt32 day, YInt32 hour, YInt32 minute,
                                     YInt32 second, YInt32 millisecond) Y_NOEXCEPT;
/* The reversed sign of the primitive types: -1 when the first is the later. */
Y_API YResult YDateTimeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YDateTimeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;

/* ---- Value casts ------------------------------------------------------------ */

/* A typed run: a type (NULL for a NULL value, source only), attributes
 * (yaArray for several values, yaNullable with a has-value flag), the values
 * back to back, their size in bytes and their number (1 without yaArray).
 * YCastValues turns one typed run into another: it unboxes a YValue source,
 * boxes into YValue and YArray, copies runs that need no conversion, converts
 * date-time kinds, passes objects along their hierarchy, parses text into
 * values and formats values as text (with hFormat and, under yaStdValues, the
 * standard-value procedures), and casts the rest by the root type codes.
 * isSet FALSE treats the destination as uninitialised, TRUE assigns over the
 * values it holds.  Handles written into the destination carry one reference
 * each.  pDstHasValue is required when dstAttributes has yaNullable. */
Y_API YResult YCastValues(HYType hSrcType, YAttributes srcAttributes, const void* arSrcValues,
                          YSizeType srcValuesSize, YInt32 srcValuesLength, YBoolean srcHasValue,
                          YGetStdValueCountProc pSrcGetStdValueCount, YGetStdValueProc pSrcGetStdValue,
                          void* pSrcStdValuesParam, HYType hDstType, YAttributes dstAttributes, void* arDstValues,
                          YSizeType dstValuesSize, YInt32 dstValuesLength, YBoolean* pDstHasValue,
                          YGetStdValueCountProc pDstGetStdValueCount, YGetStdValueProc pDstGetStdValue,
                          void* pDstStdValuesParam, YBoolean isSet, HYString hFormat) Y_NOEXCEPT;
/* When the source is one YValue handle that the destination does not take as
 * it is, replaces the source description by the boxed content (borrowed: the
 * caller keeps the YValue alive meanwhile).  A NULL handle becomes a NULL
 * value. */
Y_API YResult YValueUnboxCastSource(HYType* phSrcType, YAttributes* pSrcAttributes, const void** parSrcValues,
                                    YSizeType* pSrcValuesSize, YInt32* pSrcValuesLength, YBoolean* pSrcHasValue,
                                    HYType hDstType, YAttributes dstAttributes) Y_NOEXCEPT;
/* TRUE when the destination is one YValue, or one YArray for an array source. */
Y_API YResult YValueIsBoxingCast(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                 YAttributes dstAttributes, YBoolean* pResult) Y_NOEXCEPT;
/* TRUE when the types differ or their value attributes differ outside
 * yaSignNeutral, yaSingleValue, yaSet and yaCache (and yaLocal and yaGlobal
 * for date-times when either side names no kind). */
Y_API YResult YValueCastNeedsConversion(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                        YAttributes dstAttributes, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Boxed values ------------------------------------------------------------- */

/* YValue: an immutable, reference-counted object holding one value or an
 * array of values of any registered type with its attributes (a value whose
 * attributes carry yaArray is a YArray).  Values are handled as HYObject
 * handles; NULL stands for no value.  Every conversion into or out of a value
 * goes through YCastValues. */
Y_API YResult YValueDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YValueTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YValueDisposeInstance(HYObject hObject) Y_NOEXCEPT;

/* The general creator.  valuesSize must be valuesLength times the type's
 * value size; without yaArray valuesLength must be 1.  The values are copied
 * through YCastValues (handles gain a reference each); with yaPromoteValue
 * the value adopts pValues, a block of YMemoryAllocate, instead (an object
 * type's non-NULL handles must be instances of it), and on success the block
 * is the value's or freed; on failure it stays the caller's.  A nullable
 * value without value, or a NULL handle of a handle type, gives NULL; a
 * YValue handle of an object type that is an instance of it is handed back
 * with a new reference.  *phValue is NULL on failure. */
Y_API YResult YValueCreateEx(HYType hType, YAttributes attributes, const void* pValues, YSizeType valuesSize,
                             YInt32 valuesLength, YBoolean hasValue, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreate(HYType hType, const void* pValue, YSizeType valueSize, YBoolean hasValue,
                           YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateByTypeOf(YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize, YBoolean hasValue,
                                   YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateUInt8(YUInt8 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateInt8(YInt8 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateUInt16(YUInt16 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateInt16(YInt16 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateUInt32(YUInt32 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateInt32(YInt32 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateUInt64(YUInt64 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateInt64(YInt64 value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateSingle(YSingle value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateDouble(YDouble value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateBoolean(YBoolean value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateSizeType(YSizeType value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateSSizeType(YSSizeType value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreatePointer(YPointer value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateResult(YResult value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateAChar(YAChar value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateWChar(YWChar value, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateString(HYString hValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/* A zero-terminated text (NULL: a NULL handle). */
Y_API YResult YValueCreateStringA(const YAChar* szValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateStringW(const YWChar* szValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateObject(HYType hType, HYObject hValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateObjectByTypeOf(YTypeOfProc pTypeOf, HYObject hValue, YAttributes attributes,
                                         HYObject* phValue) Y_NOEXCEPT;
/* A pointer value whose callbacks the value holds: free is called as
 * YResult proc(YPointer value, void* pParam) once per element when the value
 * is disposed (in place of the type's DisposeValue); hash as
 * YResult proc(YPointer value, YInt32* pHash, void* pParam) and equality as
 * YResult proc(YPointer value1, YPointer value2, YBoolean* pResult,
 * void* pParam) serve the value's own hash and equality.  Procedures are
 * passed cast to YCallbackProc. */
Y_API YResult YValueCreatePointerEx(YPointer value, HYCallback hFree, HYCallback hGetHashCode, HYCallback hEquals,
                                    YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreatePointerExProc(YPointer value, YCallbackProc pFree, void* pFreeParam,
                                        YCallbackProc pGetHashCode, void* pGetHashCodeParam, YCallbackProc pEquals,
                                        void* pEqualsParam, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueGetFreeCallback(HYObject hValue, HYCallback* phCallback) Y_NOEXCEPT;

/* Accessors; the pointer is borrowed while the value lives. */
Y_API YResult YValueGetType(HYObject hValue, HYType* phType) Y_NOEXCEPT;
Y_API YResult YValueGetAttributes(HYObject hValue, YAttributes* pResult) Y_NOEXCEPT;
Y_API YResult YValueGetPtr(HYObject hValue, void** pResult) Y_NOEXCEPT;
Y_API YResult YValueGetSize(HYObject hValue, YSizeType* pResult) Y_NOEXCEPT;
Y_API YResult YValueGetTypeCode(HYObject hValue, YTypeCode* pResult) Y_NOEXCEPT;

/* The content converted into caller memory with copy semantics: the
 * destination must hold nothing that needs releasing. */
Y_API YResult YValueGetValues(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat, void* pValues,
                              YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YValueGetValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat, void* pValue,
                             YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YValueGetValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                     void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YValueGetUInt8Value(HYObject hValue, YAttributes attributes, HYString hFormat, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetInt8Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetUInt16Value(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetInt16Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetUInt32Value(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetInt32Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetUInt64Value(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetInt64Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetSingleValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetDoubleValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetBooleanValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                    YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetSizeTypeValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                     YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetSSizeTypeValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                      YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetPointerValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                    YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetResultValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YResult* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetACharValue(HYObject hValue, YAttributes attributes, HYString hFormat, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetWCharValue(HYObject hValue, YAttributes attributes, HYString hFormat, YWChar* pValue) Y_NOEXCEPT;
/* A value without type gives the shared empty string. */
Y_API YResult YValueGetStringValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   HYString* phValue) Y_NOEXCEPT;
Y_API YResult YValueGetObjectValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                                   HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueGetObjectValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes,
                                           HYString hFormat, HYObject* phValue) Y_NOEXCEPT;

/* The content assigned to variables that hold values (assignment semantics);
 * a NULL hValue is a NULL value. */
Y_API YResult YValueUnboxValues(HYObject hValue, HYType hType, YAttributes attributes, void* pValues,
                                YSizeType valuesSize, YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YValueUnboxValue(HYObject hValue, HYType hType, YAttributes attributes, void* pValue,
                               YSizeType valueSize, YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YValueUnboxValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, void* pValue,
                                       YSizeType valueSize, YBoolean* pHasValue) Y_NOEXCEPT;

/* A value of another type: the same handle when no conversion is needed, NULL
 * when the cast leaves no value (an empty text into a number). */
Y_API YResult YValueCastEx(HYObject hValue, YGetStdValueCountProc pSrcGetStdValueCount,
                           YGetStdValueProc pSrcGetStdValue, void* pSrcStdValuesParam, HYType hType,
                           YAttributes attributes, YGetStdValueCountProc pDstGetStdValueCount,
                           YGetStdValueProc pDstGetStdValue, void* pDstStdValuesParam, HYString hFormat,
                           HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCast(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                         HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCastByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                 HYObject* phValue) Y_NOEXCEPT;

/* Object slots of YValue. */
Y_API YResult YValueEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YValueGetHashCode(HYObject hObject, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YValueToString(HYObject hValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YValueGetPropertyValue(HYType hType, HYObject hValue, HYString hName, HYType hValueType,
                                     YAttributes attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                     YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YValueSetPropertyValue(HYType hType, HYObject hValue, HYString hName, HYType hValueType,
                                     YAttributes attributes, const void* pValue, YSizeType valueSize,
                                     YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
Y_API YResult YValueResetPropertyValue(HYType hType, HYObject hValue, HYString hName) Y_NOEXCEPT;
/* The element index a property name "[i]" denotes, or -1. */
Y_API YResult YValueGetElementIndex(HYObject hValue, HYString hName, YInt32* pIndex) Y_NOEXCEPT;

/* ---- Arrays ------------------------------------------------------------------ */

/* YArray: a YValue whose attributes always carry yaArray and never
 * yaNullable, created complete and never changed, so an array may be shared
 * between threads.  Creators store a new array into *phArray (NULL on
 * failure); a count below 0 fails with "valuesLength is less than zero".
 * Readers convert through YCastValues into caller memory with copy semantics;
 * handles written there carry one new reference each. */
Y_API YResult YArrayDefineType(HYType* ppType) Y_NOEXCEPT;
Y_API YResult YArrayTypeOf(HYType* phValue) Y_NOEXCEPT;
Y_API YResult YArrayCreate(HYType hType, const void* pValues, YSizeType valuesSize, YInt32 valuesLength,
                           YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateByTypeOf(YTypeOfProc pTypeOf, const void* pValues, YSizeType valuesSize,
                                   YInt32 valuesLength, YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateUInt8(const YUInt8* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateInt8(const YInt8* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateUInt16(const YUInt16* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateInt16(const YInt16* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateUInt32(const YUInt32* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateInt32(const YInt32* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateUInt64(const YUInt64* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateInt64(const YInt64* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateSingle(const YSingle* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateDouble(const YDouble* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateBoolean(const YBoolean* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateSizeType(const YSizeType* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateSSizeType(const YSSizeType* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreatePointer(const YPointer* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateResult(const YResult* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateAChar(const YAChar* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateWChar(const YWChar* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateString(const HYString* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
/* Each element a new YString of the zero-terminated text arValues[i]. */
Y_API YResult YArrayCreateStringA(const YAChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                  HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateStringW(const YWChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                  HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateObject(HYType hType, const HYObject* arhValues, YInt32 valuesLength, YAttributes attributes,
                                 HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateObjectByTypeOf(YTypeOfProc pTypeOf, const HYObject* arhValues, YInt32 valuesLength,
                                         YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
/* An array of pointers with the callbacks of YValueCreatePointerEx: free is
 * called once for every element when the array is disposed. */
Y_API YResult YArrayCreatePointerWithFree(const YPointer* arValues, YInt32 valuesLength, HYCallback hFree,
                                          HYCallback hGetHashCode, HYCallback hEquals, YAttributes attributes,
                                          HYObject* phValue) Y_NOEXCEPT;
/* A NULL procedure with a NULL parameter gives no callback. */
Y_API YResult YArrayCreatePointerWithFreeProc(const YPointer* arValues, YInt32 valuesLength, YCallbackProc pFree,
                                              void* pFreeParam, YCallbackProc pGetHashCode, void* pGetHashCodeParam,
                                              YCallbackProc pEquals, void* pEqualsParam, YAttributes attributes,
                                              HYObject* phValue) Y_NOEXCEPT;

Y_API YResult YArrayGetLength(HYObject hArray, YInt32* pValue) Y_NOEXCEPT;
/* All elements, converted to hType: valuesLength values in valuesSize bytes. */
Y_API YResult YArrayGetValues(HYObject hArray, HYType hType, YAttributes attributes, HYString hFormat, void* pValues,
                              YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetValuesByTypeOf(HYObject hArray, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                      void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt8Values(HYObject hArray, YAttributes attributes, HYString hFormat, YUInt8* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetInt8Values(HYObject hArray, YAttributes attributes, HYString hFormat, YInt8* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt16Values(HYObject hArray, YAttributes attributes, HYString hFormat, YUInt16* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetInt16Values(HYObject hArray, YAttributes attributes, HYString hFormat, YInt16* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt32Values(HYObject hArray, YAttributes attributes, HYString hFormat, YUInt32* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetInt32Values(HYObject hArray, YAttributes attributes, HYString hFormat, YInt32* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt64Values(HYObject hArray, YAttributes attributes, HYString hFormat, YUInt64* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetInt64Values(HYObject hArray, YAttributes attributes, HYString hFormat, YInt64* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetSingleValues(HYObject hArray, YAttributes attributes, HYString hFormat, YSingle* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetDoubleValues(HYObject hArray, YAttributes attributes, HYString hFormat, YDouble* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetBooleanValues(HYObject hArray, YAttributes attributes, HYString hFormat, YBoolean* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetSizeTypeValues(HYObject hArray, YAttributes attributes, HYString hFormat, YSizeType* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetSSizeTypeValues(HYObject hArray, YAttributes attributes, HYString hFormat, YSSizeType* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetPointerValues(HYObject hArray, YAttributes attributes, HYString hFormat, YPointer* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetResultValues(HYObject hArray, YAttributes attributes, HYString hFormat, YResult* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetACharValues(HYObject hArray, YAttributes attributes, HYString hFormat, YAChar* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetWCharValues(HYObject hArray, YAttributes attributes, HYString hFormat, YWChar* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetStringValues(HYObject hArray, YAttributes attributes, HYString hFormat, HYString* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetObjectValues(HYObject hArray, HYType hType, YAttributes attributes, HYString hFormat,
                                    HYObject* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YArrayGetObjectValuesByTypeOf(HYObject hArray, YTypeOfProc pTypeOf, YAttributes attributes,
                                            HYString hFormat, HYObject* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
/* One element: "index is less than zero" / "index is out of range". */
Y_API YResult YArrayGetElement(HYObject hArray, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YArrayGetValue(HYObject hArray, YInt32 index, HYType hType, YAttributes attributes, HYString hFormat,
                             void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YArrayGetValueByTypeOf(HYObject hArray, YInt32 index, YTypeOfProc pTypeOf, YAttributes attributes,
                                     HYString hFormat, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt8Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetInt8Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt16Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetInt16Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt32Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetInt32Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetUInt64Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetInt64Value(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetSingleValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetDoubleValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YDouble* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetBooleanValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetSizeTypeValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetSSizeTypeValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetPointerValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetResultValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YResult* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetACharValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetWCharValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetStringValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  HYString* pValue) Y_NOEXCEPT;
Y_API YResult YArrayGetObjectValue(HYObject hArray, YInt32 index, HYType hType, YAttributes attributes,
                                   HYString hFormat, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YArrayGetObjectValueByTypeOf(HYObject hArray, YInt32 index, YTypeOfProc pTypeOf, YAttributes attributes,
                                           HYString hFormat, HYObject* phValue) Y_NOEXCEPT;

/* ---- Shared texts of the primitive types ----------------------------------- */

/* The core's start-up and shut-down hooks of the primitive-text cache; the
 * shut-down releases the cached "NaN", "Infinity", "True" and "False". */
Y_API YResult YPrimitiveTextInit(void) Y_NOEXCEPT;
Y_API YResult YPrimitiveTextUninit(void) Y_NOEXCEPT;

/* ---- Descriptors ------------------------------------------------------------- */

/* Reflection objects through which the properties of any object, boxed value
 * or type are listed, read and written: YDescriptor (a named thing with
 * attributes), YMemberDescriptor (a member of a component type),
 * YPropertyDescriptor (a property with type, format, default, range, standard
 * values and per-component change notification) and the concrete
 * YReflectPropertyDescriptor over one member record.  YTypeDescriptor gathers
 * the property descriptors of a type or object. */

/* Instance of YDescriptor: Name and NameHash are filled on first use. */
typedef struct YDescriptorData_ {
  struct YObject_ header;
  HYString RawName;      /* owned; never NULL or empty once initialised */
  HYString Name;         /* owned; NULL until first asked for */
  YInt32 NameHash;       /* 0: not computed yet */
  YAttributes Attributes;
} YDescriptorData;

/* Instance of YPropertyDescriptor: the registry of value-changed callbacks,
 * one entry (component, event) per watched component. */
typedef struct YPropertyDescriptorData_ {
  YDescriptorData descriptor;
  YCriticalSection valueChangedLock;
  YInt32 lockInitialized;   /* 1 once the lock has been initialised */
  YList valueChanged;       /* YValueChangedEntry elements */
} YPropertyDescriptorData;

typedef struct YValueChangedEntry_ {
  HYObject component;  /* counted */
  YEvent event;        /* callbacks (hComponent, pParam) */
} YValueChangedEntry;

/* A value-changed procedure, the real form of its YCallbackProc. */
typedef YResult (*YValueChangedProc)(HYObject hComponent, void* pParam);

/* The class slot of YMemberDescriptor, after the object slots. */
typedef struct YMemberDescriptorTypeRecord_ {
  YObjectTypeRecord object;
  YResult (*GetComponentType)(HYObject hDescriptor, HYType* phValue);
} YMemberDescriptorTypeRecord;

/* The class slots of YPropertyDescriptor, after YMemberDescriptor's. */
typedef struct YPropertyDescriptorTypeRecord_ {
  YMemberDescriptorTypeRecord member;
  YResult (*GetPropertyType)(HYObject hDescriptor, HYType* phValue);
  YResult (*GetFormat)(HYObject hDescriptor, HYString* phValue);
  YResult (*GetDefaultValue)(HYObject hDescriptor, HYObject* phValue);
  YResult (*GetMinValue)(HYObject hDescriptor, HYObject* phValue);
  YResult (*GetMaxValue)(HYObject hDescriptor, HYObject* phValue);
  YResult (*GetStdValueCount)(HYObject hDescriptor, YInt32* pValue);
  YResult (*GetStdValue)(HYObject hDescriptor, YInt32 index, YNameValuePair* pValue);
  YResult (*GetValue)(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes,
                      void* pValue, YSizeType valueSize, YInt32 valuesLength, YBoolean* pHasValue);
  YResult (*SetValue)(HYObject hDescriptor, HYObject hComponent, HYType hValueType, YAttributes attributes,
                      const void* pValue, YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue);
  YResult (*CanResetValue)(HYObject hDescriptor, HYObject hComponent, YBoolean* pResult);
  YResult (*ResetValue)(HYObject hDescriptor, HYObject hComponent);
  YResult (*OnValueChanged)(HYObject hDescriptor, HYObject hComponent);
  YResult (*AddValueChanged)(HYObject hDescriptor, HYObject hComponent, HYCallback hCallback);
  YResult (*RemoveValueChanged)(HYObject hDescriptor, HYObject hComponent, HYCallback hCallback);
} YPropertyDescriptorTypeRecord;

/* Instance of YReflectPropertyDescriptor. */
typedef struct YReflectPropertyDescriptorData_ {
  YPropertyDescriptorData property;
  HYType componentType;             /* counted */
  const YMemberInfo* member;        /* static record of componentType's table */
} YReflectPropertyDescriptorData;

Y_API YResult YDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMemberDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YReflectPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTypeDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;

/* A precomputed hName must come with its hash, or 0. */
Y_API YResult YDescriptorInit(HYObject hDescriptor, HYString hRawName, HYString hName, YInt32 nameHash,
                              YAttributes attributes) Y_NOEXCEPT;
Y_API YResult YDescriptorInitFrom(HYObject hDescriptor, HYObject hOtherDescriptor) Y_NOEXCEPT;
Y_API YResult YDescriptorGetName(HYObject hDescriptor, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YDescriptorGetNameHash(HYObject hDescriptor, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YDescriptorGetAttributes(HYObject hDescriptor, YAttributes* pValue) Y_NOEXCEPT;
Y_API YResult YMemberDescriptorInit(HYObject hMemberDescriptor, HYString hRawName, HYString hName, YInt32 nameHash,
                                    YAttributes attributes) Y_NOEXCEPT;
Y_API YResult YMemberDescriptorInitFrom(HYObject hMemberDescriptor, HYObject hOtherDescriptor) Y_NOEXCEPT;
Y_API YResult YMemberDescriptorGetComponentType(HYObject hMemberDescriptor, HYType* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorInit(HYObject hPropertyDescriptor, HYString hRawName, HYString hName,
                                      YInt32 nameHash, YAttributes attributes) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorInitFrom(HYObject hPropertyDescriptor, HYObject hOtherDescriptor) Y_NOEXCEPT;

Y_API YResult YPropertyDescriptorGetPropertyType(HYObject hPropertyDescriptor, HYType* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetFormat(HYObject hPropertyDescriptor, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetDefaultValue(HYObject hPropertyDescriptor, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetMinValue(HYObject hPropertyDescriptor, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetMaxValue(HYObject hPropertyDescriptor, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetStdValueCount(HYObject hPropertyDescriptor, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetStdValue(HYObject hPropertyDescriptor, YInt32 index,
                                             YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetValue(HYObject hPropertyDescriptor, HYObject hComponent, HYType hValueType,
                                          YAttributes attributes, void* pValue, YSizeType valueSize,
                                          YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetValueByTypeOf(HYObject hPropertyDescriptor, HYObject hComponent,
                                                  YTypeOfProc pValueTypeOf, YAttributes attributes, void* pValue,
                                                  YSizeType valueSize, YInt32 valuesLength,
                                                  YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorSetValue(HYObject hPropertyDescriptor, HYObject hComponent, HYType hValueType,
                                          YAttributes attributes, const void* pValue, YSizeType valueSize,
                                          YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorSetValueByTypeOf(HYObject hPropertyDescriptor, HYObject hComponent,
                                                  YTypeOfProc pValueTypeOf, YAttributes attributes,
                                                  const void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                                  YBoolean hasValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorGetBoxedValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                               HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorSetBoxedValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                               HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorCanResetValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorResetValue(HYObject hPropertyDescriptor, HYObject hComponent) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorOnValueChanged(HYObject hPropertyDescriptor, HYObject hComponent) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorAddValueChangedCallback(HYObject hPropertyDescriptor, HYObject hComponent,
                                                         HYCallback hCallback) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorRemoveValueChangedCallback(HYObject hPropertyDescriptor, HYObject hComponent,
                                                            HYCallback hCallback) Y_NOEXCEPT;
/* pProc is a YValueChangedProc cast to YCallbackProc. */
Y_API YResult YPropertyDescriptorAddValueChangedHandler(HYObject hPropertyDescriptor, HYObject hComponent,
                                                        YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorRemoveValueChangedHandler(HYObject hPropertyDescriptor, HYObject hComponent,
                                                           YCallbackProc pProc, void* pParam) Y_NOEXCEPT;

/* The member record's cached name must exist (YMemberInfoInitName). */
Y_API YResult YReflectPropertyDescriptorCreate(HYType hComponentType, const YMemberInfo* pProperty,
                                               HYObject* phPropertyDescriptor) Y_NOEXCEPT;

/* A new array of new YPropertyDescriptor references; the caller releases each
 * and frees the array (YObjectFreeArray). */
Y_API YResult YTypeDescriptorGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                           YInt32* pPropertyCount) Y_NOEXCEPT;
Y_API YResult YTypeDescriptorGetObjectProperties(HYObject hObject, HYObject** parhProperties,
                                                 YInt32* pPropertyCount) Y_NOEXCEPT;
Y_API YResult YTypeDescriptorGetTypeProperties(HYType hType, HYObject** parhProperties,
                                               YInt32* pPropertyCount) Y_NOEXCEPT;
Y_API YResult YTypeDescriptorGetObjectCustomDescriptor(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YTypeDescriptorGetTypeCustomDescriptor(HYType hType, HYObject* phValue) Y_NOEXCEPT;



/* YArrayPropertyDescriptor: element "[index]" of a YArray as a property.
 * Arrays never change, so writes through it are refused. */
typedef struct YArrayPropertyDescriptorData_ {
  YPropertyDescriptorData property;
  HYType elementType;  /* counted */
  YInt32 index;        /* 0 or more */
} YArrayPropertyDescriptorData;

Y_API YResult YArrayPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YArrayPropertyDescriptorCreate(HYType hType, YAttributes attributes, YInt32 index,
                                             HYObject* phPropertyDescriptor) Y_NOEXCEPT;
/* The GetProperties slot of YValue: one YArrayPropertyDescriptor per element
 * of an array, else the properties of the boxed object or value type. */
Y_API YResult YValueGetProperties(HYType hType, HYObject hValue, HYObject** parhProperties,
                                  YInt32* pPropertyCount) Y_NOEXCEPT;

/* ---- Property bags ------------------------------------------------------------ */

/* YPropertyBag: an ordered collection of entries, each a non-empty,
 * case-sensitive key with a boxed value (a YValue as a rule, NULL allowed).
 * Its text form is key=value;key=value: parsed values stay text until the bag
 * is applied to an object, whose property writes cast them.  Not locked. */
typedef struct YPropertyBagEntry_ {
  HYString key;    /* owned; never NULL or empty */
  YInt32 keyHash;  /* YStringGetHashCode of key */
  HYObject value;  /* owned reference, or NULL */
} YPropertyBagEntry;

typedef struct YPropertyBagData_ {
  struct YObject_ header;
  YList entries;   /* YPropertyBagEntry elements in insertion order */
} YPropertyBagData;

Y_API YResult YPropertyBagTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPropertyBagCreate(HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetCount(HYObject hPropertyBag, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetKey(HYObject hPropertyBag, YInt32 index, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetValueAt(HYObject hPropertyBag, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetPair(HYObject hPropertyBag, YInt32 index, YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagRemoveAt(HYObject hPropertyBag, YInt32 index) Y_NOEXCEPT;
Y_API YResult YPropertyBagClear(HYObject hPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagContainsKey(HYObject hPropertyBag, HYString hKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagContainsKeyA(HYObject hPropertyBag, const YAChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagContainsKeyW(HYObject hPropertyBag, const YWChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryGetValue(HYObject hPropertyBag, HYString hKey, HYObject* phValue,
                                      YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryGetValueA(HYObject hPropertyBag, const YAChar* szKey, HYObject* phValue,
                                       YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryGetValueW(HYObject hPropertyBag, const YWChar* szKey, HYObject* phValue,
                                       YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetValue(HYObject hPropertyBag, HYString hKey, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetValueA(HYObject hPropertyBag, const YAChar* szKey, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetValueW(HYObject hPropertyBag, const YWChar* szKey, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagAdd(HYObject hPropertyBag, HYString hKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagAddA(HYObject hPropertyBag, const YAChar* szKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagAddW(HYObject hPropertyBag, const YWChar* szKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagAddPair(HYObject hPropertyBag, const YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagSet(HYObject hPropertyBag, HYString hKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagSetA(HYObject hPropertyBag, const YAChar* szKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagSetW(HYObject hPropertyBag, const YWChar* szKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagRemove(HYObject hPropertyBag, HYString hKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagRemoveA(HYObject hPropertyBag, const YAChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagRemoveW(HYObject hPropertyBag, const YWChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
/* Writes only the public, writable properties of hObject (the text is outside
 * input); the first failure stops the walk, entries written stay written. */
Y_API YResult YPropertyBagApplyTo(HYObject hPropertyBag, HYObject hObject) Y_NOEXCEPT;

/* The text forms; the format is accepted and ignored. */
Y_API YResult YPropertyBagParse(HYString hValue, HYString hFormat, HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseA(HYString hValue, const YAChar* szFormat, HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseW(HYString hValue, const YWChar* szFormat, HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseCharsA(const YAChar* szValue, const YAChar* szFormat,
                                      HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseCharsW(const YWChar* szValue, const YWChar* szFormat,
                                      HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParse(HYString hValue, HYString hFormat, HYObject* phPropertyBag,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParseA(HYString hValue, const YAChar* szFormat, HYObject* phPropertyBag,
                                    YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParseW(HYString hValue, const YWChar* szFormat, HYObject* phPropertyBag,
                                    YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParseCharsA(const YAChar* szValue, const YAChar* szFormat, HYObject* phPropertyBag,
                                         YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParseCharsW(const YWChar* szValue, const YWChar* szFormat, HYObject* phPropertyBag,
                                         YBoolean* pResult) Y_NOEXCEPT;
/* Object slots of YPropertyBag. */
Y_API YResult YPropertyBagDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YPropertyBagClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
Y_API YResult YPropertyBagToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseSlot(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse,
                                    HYObject* phObject, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Expandable objects ------------------------------------------------------- */

/* YExpandableObject: an abstract object type whose instances carry, beside
 * their declared properties, named values added at run time, kept in a
 * YPropertyBag made on first need.  Reads and writes by name consult the bag
 * first; writing an undeclared name extends the object.  Its property listing
 * ends with one YExpandablePropertyDescriptor per bag entry. */
typedef struct YExpandableObjectData_ {
  struct YObject_ header;
  HYObject properties;  /* owned YPropertyBag, or NULL */
} YExpandableObjectData;

/* The class slot of YExpandableObject, after the object slots. */
typedef struct YExpandableObjectTypeRecord_ {
  YObjectTypeRecord object;
  YResult (*CopyFrom)(HYObject hObject, HYObject hSrcObject);
} YExpandableObjectTypeRecord;

Y_API YResult YExpandableObjectTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YExpandableObjectCopyFrom(HYObject hObject, HYObject hSrcObject) Y_NOEXCEPT;
Y_API YResult YExpandableObjectGetPropertyBag(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YExpandableObjectEnsureProperties(HYObject pObject) Y_NOEXCEPT;
/* Object and class slots of YExpandableObject, for derived types. */
Y_API YResult YExpandableObjectDispose(HYObject hObject) Y_NOEXCEPT;
Y_API YResult YExpandableObjectClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
Y_API YResult YExpandableObjectGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                             YInt32* pPropertyCount) Y_NOEXCEPT;
Y_API YResult YExpandableObjectGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                                YAttributes attributes, void* pValue, YSizeType valueSize,
                                                YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YExpandableObjectSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                                YAttributes attributes, const void* pValue, YSizeType valueSize,
                                                YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
Y_API YResult YExpandableObjectResetPropertyValue(HYType hType, HYObject hObject, HYString hName) Y_NOEXCEPT;
Y_API YResult YExpandableObjectCopyFromSlot(HYObject hObject, HYObject hSrcObject) Y_NOEXCEPT;

/* The descriptor of one bag entry: RawName and Name the key, Attributes 0. */
Y_API YResult YExpandablePropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YExpandablePropertyDescriptorCreate(HYString hName, HYObject* phPropertyDescriptor) Y_NOEXCEPT;

#endif
