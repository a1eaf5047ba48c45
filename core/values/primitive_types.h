/** \file
 * YCore's primitive value types: YResult, the integers, the sizes, YPointer,
 * YBoolean and the two character types, with their method sets, and the
 * cache of their shared texts.  Part of core/values.h. */
#ifndef Y_CORE_VALUES_PRIMITIVE_TYPES_H
#define Y_CORE_VALUES_PRIMITIVE_TYPES_H

#include "../core.h"
#include "../text.h"
#include "../types.h"
#include "number_text.h"

/* ---- Primitive value types ------------------------------------------------ */

/* The integer-like types (YResult, YUInt8 ... YSSizeType, YPointer), YBoolean,
 * YAChar and YWChar as registered basic types of the core, each with one
 * method set in one order: the type and its definition; ToChars, which writes
 * into the caller's buffer, and the ToString forms, which make a new string;
 * the parsers, whose Try forms answer a text that does not read through
 * pResult where the others fail; and the four value slots of the type's
 * record.  Every CompareValues stores -1 when the first value is the greater
 * and 1 when it is the smaller, the reverse of the usual sign, which the
 * property range checks rely on.  The number text itself (the format letters,
 * notations and messages) is that of the cores of core/values/number_text.h;
 * the Boolean and character cores close this section. */

/** \ingroup values
 * Hands out the basic type YResult (result codes, stored in 4 bytes),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YResultTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YResult for the registry
 * (YTypeRegister calls it through YResultTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YResultDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a result code as text in a number format into the caller's buffer,
 * without a terminating NUL, as YInt32ToCharsA and YInt32ToCharsW write it,
 * but returns Y_OK in place of the text's length; the format and the buffer
 * are char text (A) or UTF-16 text (W).
 * @param value The result code.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] szValue The buffer that receives the text; NULL writes nothing
 *        (YInt32ToCharsA measures the text).
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return Y_OK; -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E); -10 "valueLength is insufficient"
 *         for a buffer too small. */
Y_API YResult YResultToCharsA(YResult value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YResultToCharsW(YResult value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a result code as text in a number format into a new string; the
 * format is char text (A) or UTF-16 text (W).
 * @param value The result code.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YResultToStringA(YResult value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YResultToStringW(YResult value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a result code as text in a number format given as a string, read in
 * its UTF-16 form when it holds one, else in its char form.
 * @param value The result code.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YResultToString(YResult value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a result code in a number format given as a string,
 * failing or answering through pResult as tryParse asks. When hValue holds a
 * UTF-16 form, it and the format's UTF-16 form go to YResultParseExCharsW,
 * else their char forms to YResultParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -2147483648 to 2147483647; -91 or -13 when hValue holds char
 *         text (or is NULL) and hFormat only UTF-16 text that has no char
 *         form. */
Y_API YResult YResultParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YResult* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a result code, answering a text that does not read
 * through pResult; the text and the format are char text (A) or UTF-16 text
 * (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -2147483648 to 2147483647. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YResultTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a result code, answering a text that does not read
 * through pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -2147483648 to 2147483647. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YResultTryParseA(HYString hValue, const YAChar* szFormat, YResult* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultTryParseW(HYString hValue, const YWChar* szFormat, YResult* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a result code in a format given as a string, answering
 * a text that does not read through pResult; YResultParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -2147483648 to 2147483647. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YResultTryParse(HYString hValue, HYString hFormat, YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a result code, failing on a text that does not read; the
 * text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string"), and -8 "Overflow occurred"
 *         for a value outside -2147483648 to 2147483647. */
Y_API YResult YResultParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YResult* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a result code, failing on a text that does not read;
 * the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -2147483648 to 2147483647; in the A form, -91 or -13 when hValue
 *         holds only UTF-16 text that has no char form (a character the
 *         Default code page lacks, an unpaired surrogate). */
Y_API YResult YResultParseA(HYString hValue, const YAChar* szFormat, YResult* pValue) Y_NOEXCEPT;
Y_API YResult YResultParseW(HYString hValue, const YWChar* szFormat, YResult* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a result code in a format given as a string, failing on
 * a text that does not read; YResultParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -2147483648 to 2147483647; -91 or -13 when hValue holds char text
 *         (or is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YResultParse(HYString hValue, HYString hFormat, YResult* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YResult type's value slot that compares two stored values as signed
 * 32-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 4.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 4.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 4
 *         (checked in parameter order). */
Y_API YResult YResultCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YResult type's value slot that gives the hash code of a stored value:
 * the 32-bit value.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 4. */
Y_API YResult YResultGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YResult type's value slot that writes a stored value as text, as
 * YResultToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 4;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YResultValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YResult type's value slot that parses a string into a stored value, as
 * YResultParseEx does.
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
 *         "valueSize is invalid" for a size other than 4, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string"), and -8 "Overflow occurred" for a value outside -2147483648
 *         to 2147483647; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YResultParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YUInt8 (unsigned 8-bit integers, stored in 1 byte),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YUInt8TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YUInt8 for the registry
 * (YTypeRegister calls it through YUInt8TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YUInt8DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YUInt8 as text in a number format into the caller's buffer, without
 * a terminating NUL, or measures the text; the format and the buffer are char
 * text (A) or UTF-16 text (W). The notations are those of YUInt8ToStringExA
 * and YUInt8ToStringExW.
 * @param value The value, 0 to 255.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YUInt8ToCharsA(YUInt8 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt8ToCharsW(YUInt8 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YUInt8 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, 0 to 255.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt8ToStringA(YUInt8 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt8ToStringW(YUInt8 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YUInt8 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, 0 to 255.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt8ToString(YUInt8 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YUInt8 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YUInt8ParseExCharsW, else their
 * char forms to YUInt8ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string", or "Negative sign character is not
 *         allowed"), and -8 "Overflow occurred" for a value outside 0 to 255;
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt8ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt8* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt8, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 255. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YUInt8TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YUInt8* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YUInt8* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt8, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 255. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YUInt8TryParseA(HYString hValue, const YAChar* szFormat, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt8TryParseW(HYString hValue, const YWChar* szFormat, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt8 in a format given as a string, answering a
 * text that does not read through pResult; YUInt8ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 255. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt8TryParse(HYString hValue, HYString hFormat, YUInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt8, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string", or "Negative sign character is
 *         not allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 255. */
Y_API YResult YUInt8ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YUInt8* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt8, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 255; in the A form, -91
 *         or -13 when hValue holds only UTF-16 text that has no char form (a
 *         character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YUInt8ParseA(HYString hValue, const YAChar* szFormat, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YUInt8ParseW(HYString hValue, const YWChar* szFormat, YUInt8* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt8 in a format given as a string, failing on a
 * text that does not read; YUInt8ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 255; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YUInt8Parse(HYString hValue, HYString hFormat, YUInt8* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt8 type's value slot that compares two stored values as unsigned
 * 8-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 1.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 1.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 1
 *         (checked in parameter order). */
Y_API YResult YUInt8CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt8 type's value slot that gives the hash code of a stored value: the
 * value zero-extended to 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 1. */
Y_API YResult YUInt8GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt8 type's value slot that writes a stored value as text, as
 * YUInt8ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 1;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YUInt8ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt8 type's value slot that parses a string into a stored value, as
 * YUInt8ParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 1, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 255; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YUInt8ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YInt8 (signed 8-bit integers, stored in 1 byte),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YInt8TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YInt8 for the registry
 * (YTypeRegister calls it through YInt8TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YInt8DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YInt8 as text in a number format into the caller's buffer, without
 * a terminating NUL, or measures the text; the format and the buffer are char
 * text (A) or UTF-16 text (W). The notations are those of YInt8ToStringExA and
 * YInt8ToStringExW.
 * @param value The value, -128 to 127.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YInt8ToCharsA(YInt8 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt8ToCharsW(YInt8 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YInt8 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, -128 to 127.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt8ToStringA(YInt8 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt8ToStringW(YInt8 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YInt8 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, -128 to 127.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt8ToString(YInt8 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YInt8 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YInt8ParseExCharsW, else their
 * char forms to YInt8ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -128 to 127; -91 or -13 when hValue holds char text (or is
 *         NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt8ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt8* pValue,
                           YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt8, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -128 to 127. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YInt8TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt8* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt8* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt8, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -128 to 127. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YInt8TryParseA(HYString hValue, const YAChar* szFormat, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt8TryParseW(HYString hValue, const YWChar* szFormat, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt8 in a format given as a string, answering a text
 * that does not read through pResult; YInt8ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -128 to 127. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YInt8TryParse(HYString hValue, HYString hFormat, YInt8* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt8, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string"), and -8 "Overflow occurred"
 *         for a value outside -128 to 127. */
Y_API YResult YInt8ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                               YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                               YInt8* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt8, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -128 to 127; in the A form, -91 or -13 when hValue holds only UTF-16
 *         text that has no char form (a character the Default code page lacks,
 *         an unpaired surrogate). */
Y_API YResult YInt8ParseA(HYString hValue, const YAChar* szFormat, YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YInt8ParseW(HYString hValue, const YWChar* szFormat, YInt8* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt8 in a format given as a string, failing on a
 * text that does not read; YInt8ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -128 to 127; -91 or -13 when hValue holds char text (or is NULL) and
 *         hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt8Parse(HYString hValue, HYString hFormat, YInt8* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YInt8 type's value slot that compares two stored values as signed 8-bit
 * numbers, with the reversed sign of the primitive types, which the property
 * range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 1.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 1.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 1
 *         (checked in parameter order). */
Y_API YResult YInt8CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                 YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt8 type's value slot that gives the hash code of a stored value: the
 * value sign-extended to 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 1. */
Y_API YResult YInt8GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt8 type's value slot that writes a stored value as text, as
 * YInt8ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 1;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YInt8ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YInt8 type's value slot that parses a string into a stored value, as
 * YInt8ParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 1, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string"), and -8 "Overflow occurred" for a value outside
 *         -128 to 127; -91 or -13 when hValue holds char text (or is NULL) and
 *         hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt8ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YUInt16 (unsigned 16-bit integers, stored in 2
 * bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YUInt16TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YUInt16 for the registry
 * (YTypeRegister calls it through YUInt16TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YUInt16DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YUInt16 as text in a number format into the caller's buffer,
 * without a terminating NUL, or measures the text; the format and the buffer
 * are char text (A) or UTF-16 text (W). The notations are those of
 * YUInt16ToStringExA and YUInt16ToStringExW.
 * @param value The value, 0 to 65535.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YUInt16ToCharsA(YUInt16 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt16ToCharsW(YUInt16 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YUInt16 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, 0 to 65535.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt16ToStringA(YUInt16 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt16ToStringW(YUInt16 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YUInt16 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, 0 to 65535.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt16ToString(YUInt16 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YUInt16 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YUInt16ParseExCharsW, else their
 * char forms to YUInt16ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string", or "Negative sign character is not
 *         allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 65535; -91 or -13 when hValue holds char text (or is NULL) and
 *         hFormat only UTF-16 text that has no char form. */
Y_API YResult YUInt16ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt16* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt16, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 65535. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YUInt16TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt16, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 65535. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YUInt16TryParseA(HYString hValue, const YAChar* szFormat, YUInt16* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt16TryParseW(HYString hValue, const YWChar* szFormat, YUInt16* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt16 in a format given as a string, answering a
 * text that does not read through pResult; YUInt16ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 65535. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt16TryParse(HYString hValue, HYString hFormat, YUInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt16, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string", or "Negative sign character is
 *         not allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 65535. */
Y_API YResult YUInt16ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YUInt16* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt16, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 65535; in the A form,
 *         -91 or -13 when hValue holds only UTF-16 text that has no char form
 *         (a character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YUInt16ParseA(HYString hValue, const YAChar* szFormat, YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YUInt16ParseW(HYString hValue, const YWChar* szFormat, YUInt16* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt16 in a format given as a string, failing on a
 * text that does not read; YUInt16ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 65535; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YUInt16Parse(HYString hValue, HYString hFormat, YUInt16* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt16 type's value slot that compares two stored values as unsigned
 * 16-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 2.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 2.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 2
 *         (checked in parameter order). */
Y_API YResult YUInt16CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt16 type's value slot that gives the hash code of a stored value:
 * the value zero-extended to 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 2. */
Y_API YResult YUInt16GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt16 type's value slot that writes a stored value as text, as
 * YUInt16ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 2;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YUInt16ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt16 type's value slot that parses a string into a stored value, as
 * YUInt16ParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 2, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 65535; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YUInt16ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YInt16 (signed 16-bit integers, stored in 2 bytes),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YInt16TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YInt16 for the registry
 * (YTypeRegister calls it through YInt16TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YInt16DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YInt16 as text in a number format into the caller's buffer, without
 * a terminating NUL, or measures the text; the format and the buffer are char
 * text (A) or UTF-16 text (W). The notations are those of YInt16ToStringExA
 * and YInt16ToStringExW.
 * @param value The value, -32768 to 32767.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YInt16ToCharsA(YInt16 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt16ToCharsW(YInt16 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YInt16 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, -32768 to 32767.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt16ToStringA(YInt16 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt16ToStringW(YInt16 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YInt16 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, -32768 to 32767.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt16ToString(YInt16 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YInt16 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YInt16ParseExCharsW, else their
 * char forms to YInt16ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -32768 to 32767; -91 or -13 when hValue holds char text (or
 *         is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt16ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt16* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt16, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -32768 to 32767. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YInt16TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt16* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt16* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt16, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -32768 to 32767. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YInt16TryParseA(HYString hValue, const YAChar* szFormat, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt16TryParseW(HYString hValue, const YWChar* szFormat, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt16 in a format given as a string, answering a
 * text that does not read through pResult; YInt16ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -32768 to 32767. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YInt16TryParse(HYString hValue, HYString hFormat, YInt16* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt16, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string"), and -8 "Overflow occurred"
 *         for a value outside -32768 to 32767. */
Y_API YResult YInt16ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YInt16* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt16, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -32768 to 32767; in the A form, -91 or -13 when hValue holds only
 *         UTF-16 text that has no char form (a character the Default code page
 *         lacks, an unpaired surrogate). */
Y_API YResult YInt16ParseA(HYString hValue, const YAChar* szFormat, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YInt16ParseW(HYString hValue, const YWChar* szFormat, YInt16* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt16 in a format given as a string, failing on a
 * text that does not read; YInt16ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -32768 to 32767; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt16Parse(HYString hValue, HYString hFormat, YInt16* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YInt16 type's value slot that compares two stored values as signed
 * 16-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 2.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 2.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 2
 *         (checked in parameter order). */
Y_API YResult YInt16CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt16 type's value slot that gives the hash code of a stored value: the
 * value sign-extended to 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 2. */
Y_API YResult YInt16GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt16 type's value slot that writes a stored value as text, as
 * YInt16ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 2;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YInt16ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YInt16 type's value slot that parses a string into a stored value, as
 * YInt16ParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 2, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string"), and -8 "Overflow occurred" for a value outside
 *         -32768 to 32767; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt16ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YUInt32 (unsigned 32-bit integers, stored in 4
 * bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YUInt32TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YUInt32 for the registry
 * (YTypeRegister calls it through YUInt32TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YUInt32DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YUInt32 as text in a number format into the caller's buffer,
 * without a terminating NUL, or measures the text; the format and the buffer
 * are char text (A) or UTF-16 text (W). The notations are those of
 * YUInt32ToStringExA and YUInt32ToStringExW.
 * @param value The value, 0 to 4294967295.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YUInt32ToCharsA(YUInt32 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt32ToCharsW(YUInt32 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YUInt32 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, 0 to 4294967295.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt32ToStringA(YUInt32 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt32ToStringW(YUInt32 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YUInt32 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, 0 to 4294967295.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt32ToString(YUInt32 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YUInt32 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YUInt32ParseExCharsW, else their
 * char forms to YUInt32ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string", or "Negative sign character is not
 *         allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 4294967295; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YUInt32ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt32* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt32, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 4294967295. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YUInt32TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt32, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 4294967295. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YUInt32TryParseA(HYString hValue, const YAChar* szFormat, YUInt32* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt32TryParseW(HYString hValue, const YWChar* szFormat, YUInt32* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt32 in a format given as a string, answering a
 * text that does not read through pResult; YUInt32ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 4294967295. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt32TryParse(HYString hValue, HYString hFormat, YUInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt32, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string", or "Negative sign character is
 *         not allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 4294967295. */
Y_API YResult YUInt32ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YUInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt32, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 4294967295; in the A
 *         form, -91 or -13 when hValue holds only UTF-16 text that has no char
 *         form (a character the Default code page lacks, an unpaired
 *         surrogate). */
Y_API YResult YUInt32ParseA(HYString hValue, const YAChar* szFormat, YUInt32* pValue) Y_NOEXCEPT;
Y_API YResult YUInt32ParseW(HYString hValue, const YWChar* szFormat, YUInt32* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt32 in a format given as a string, failing on a
 * text that does not read; YUInt32ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 4294967295; -91 or -13
 *         when hValue holds char text (or is NULL) and hFormat only UTF-16
 *         text that has no char form. */
Y_API YResult YUInt32Parse(HYString hValue, HYString hFormat, YUInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt32 type's value slot that compares two stored values as unsigned
 * 32-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 4.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 4.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 4
 *         (checked in parameter order). */
Y_API YResult YUInt32CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt32 type's value slot that gives the hash code of a stored value:
 * the 32-bit value.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 4. */
Y_API YResult YUInt32GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt32 type's value slot that writes a stored value as text, as
 * YUInt32ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 4;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YUInt32ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt32 type's value slot that parses a string into a stored value, as
 * YUInt32ParseEx does.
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
 *         "valueSize is invalid" for a size other than 4, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 4294967295; -91 or -13
 *         when hValue holds char text (or is NULL) and hFormat only UTF-16
 *         text that has no char form. */
Y_API YResult YUInt32ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YInt32 (signed 32-bit integers, stored in 4 bytes),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YInt32TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YInt32 for the registry
 * (YTypeRegister calls it through YInt32TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YInt32DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YInt32 as text in a number format into the caller's buffer, without
 * a terminating NUL, or measures the text; the format and the buffer are char
 * text (A) or UTF-16 text (W). The notations are those of YInt32ToStringExA
 * and YInt32ToStringExW.
 * @param value The value, -2147483648 to 2147483647.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YInt32ToCharsA(YInt32 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt32ToCharsW(YInt32 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YInt32 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, -2147483648 to 2147483647.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt32ToStringA(YInt32 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt32ToStringW(YInt32 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YInt32 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, -2147483648 to 2147483647.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt32ToString(YInt32 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YInt32 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YInt32ParseExCharsW, else their
 * char forms to YInt32ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -2147483648 to 2147483647; -91 or -13 when hValue holds char
 *         text (or is NULL) and hFormat only UTF-16 text that has no char
 *         form. */
Y_API YResult YInt32ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt32* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt32, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -2147483648 to 2147483647. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YInt32TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt32* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt32* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt32, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -2147483648 to 2147483647. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YInt32TryParseA(HYString hValue, const YAChar* szFormat, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt32TryParseW(HYString hValue, const YWChar* szFormat, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt32 in a format given as a string, answering a
 * text that does not read through pResult; YInt32ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -2147483648 to 2147483647. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YInt32TryParse(HYString hValue, HYString hFormat, YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt32, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string"), and -8 "Overflow occurred"
 *         for a value outside -2147483648 to 2147483647. */
Y_API YResult YInt32ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt32, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -2147483648 to 2147483647; in the A form, -91 or -13 when hValue
 *         holds only UTF-16 text that has no char form (a character the
 *         Default code page lacks, an unpaired surrogate). */
Y_API YResult YInt32ParseA(HYString hValue, const YAChar* szFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YInt32ParseW(HYString hValue, const YWChar* szFormat, YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt32 in a format given as a string, failing on a
 * text that does not read; YInt32ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -2147483648 to 2147483647; -91 or -13 when hValue holds char text
 *         (or is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt32Parse(HYString hValue, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YInt32 type's value slot that compares two stored values as signed
 * 32-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 4.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 4.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 4
 *         (checked in parameter order). */
Y_API YResult YInt32CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt32 type's value slot that gives the hash code of a stored value: the
 * 32-bit value.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 4. */
Y_API YResult YInt32GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt32 type's value slot that writes a stored value as text, as
 * YInt32ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 4;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YInt32ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YInt32 type's value slot that parses a string into a stored value, as
 * YInt32ParseEx does.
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
 *         "valueSize is invalid" for a size other than 4, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string"), and -8 "Overflow occurred" for a value outside
 *         -2147483648 to 2147483647; -91 or -13 when hValue holds char text
 *         (or is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YInt32ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YUInt64 (unsigned 64-bit integers, stored in 8
 * bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YUInt64TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YUInt64 for the registry
 * (YTypeRegister calls it through YUInt64TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YUInt64DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YUInt64 as text in a number format into the caller's buffer,
 * without a terminating NUL, or measures the text; the format and the buffer
 * are char text (A) or UTF-16 text (W). The notations are those of
 * YUInt64ToStringExA and YUInt64ToStringExW.
 * @param value The value, 0 to 18446744073709551615.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YUInt64ToCharsA(YUInt64 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YUInt64ToCharsW(YUInt64 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YUInt64 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, 0 to 18446744073709551615.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt64ToStringA(YUInt64 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YUInt64ToStringW(YUInt64 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YUInt64 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, 0 to 18446744073709551615.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YUInt64ToString(YUInt64 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YUInt64 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YUInt64ParseExCharsW, else their
 * char forms to YUInt64ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string", or "Negative sign character is not
 *         allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 18446744073709551615; -91 or -13 when hValue holds char text
 *         (or is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YUInt64ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YUInt64* pValue,
                             YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt64, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 18446744073709551615. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YUInt64TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt64, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 18446744073709551615. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YUInt64TryParseA(HYString hValue, const YAChar* szFormat, YUInt64* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YUInt64TryParseW(HYString hValue, const YWChar* szFormat, YUInt64* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt64 in a format given as a string, answering a
 * text that does not read through pResult; YUInt64ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 18446744073709551615. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt64TryParse(HYString hValue, HYString hFormat, YUInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YUInt64, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string", or "Negative sign character is
 *         not allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 18446744073709551615. */
Y_API YResult YUInt64ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                 YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                 YUInt64* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YUInt64, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 18446744073709551615;
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YUInt64ParseA(HYString hValue, const YAChar* szFormat, YUInt64* pValue) Y_NOEXCEPT;
Y_API YResult YUInt64ParseW(HYString hValue, const YWChar* szFormat, YUInt64* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YUInt64 in a format given as a string, failing on a
 * text that does not read; YUInt64ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 18446744073709551615;
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt64Parse(HYString hValue, HYString hFormat, YUInt64* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt64 type's value slot that compares two stored values as unsigned
 * 64-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8
 *         (checked in parameter order). */
Y_API YResult YUInt64CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                   YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt64 type's value slot that gives the hash code of a stored value:
 * the low 32 bits XOR the high 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YUInt64GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt64 type's value slot that writes a stored value as text, as
 * YUInt64ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YUInt64ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YUInt64 type's value slot that parses a string into a stored value, as
 * YUInt64ParseEx does.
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
 *         "valueSize is invalid" for a size other than 8, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 18446744073709551615;
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YUInt64ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YInt64 (signed 64-bit integers, stored in 8 bytes),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YInt64TypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YInt64 for the registry
 * (YTypeRegister calls it through YInt64TypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YInt64DefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YInt64 as text in a number format into the caller's buffer, without
 * a terminating NUL, or measures the text; the format and the buffer are char
 * text (A) or UTF-16 text (W). The notations are those of YInt64ToStringExA
 * and YInt64ToStringExW.
 * @param value The value, -9223372036854775808 to 9223372036854775807.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YInt64ToCharsA(YInt64 value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YInt64ToCharsW(YInt64 value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YInt64 as text in a number format into a new string; the format is
 * char text (A) or UTF-16 text (W).
 * @param value The value, -9223372036854775808 to 9223372036854775807.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt64ToStringA(YInt64 value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YInt64ToStringW(YInt64 value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YInt64 as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, -9223372036854775808 to 9223372036854775807.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YInt64ToString(YInt64 value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YInt64 in a number format given as a string, failing
 * or answering through pResult as tryParse asks. When hValue holds a UTF-16
 * form, it and the format's UTF-16 form go to YInt64ParseExCharsW, else their
 * char forms to YInt64ParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -9223372036854775808 to 9223372036854775807; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YInt64ParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YInt64* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt64, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -9223372036854775808 to 9223372036854775807. Not
 *        NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YInt64TryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YInt64* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YInt64* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt64, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -9223372036854775808 to 9223372036854775807. Not
 *        NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YInt64TryParseA(HYString hValue, const YAChar* szFormat, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YInt64TryParseW(HYString hValue, const YWChar* szFormat, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt64 in a format given as a string, answering a
 * text that does not read through pResult; YInt64ParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -9223372036854775808 to 9223372036854775807. Not
 *        NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YInt64TryParse(HYString hValue, HYString hFormat, YInt64* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YInt64, failing on a text that does not read; the text
 * and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string"), and -8 "Overflow occurred"
 *         for a value outside -9223372036854775808 to 9223372036854775807. */
Y_API YResult YInt64ParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64ParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YInt64* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YInt64, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -9223372036854775808 to 9223372036854775807; in the A form, -91 or
 *         -13 when hValue holds only UTF-16 text that has no char form (a
 *         character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YInt64ParseA(HYString hValue, const YAChar* szFormat, YInt64* pValue) Y_NOEXCEPT;
Y_API YResult YInt64ParseW(HYString hValue, const YWChar* szFormat, YInt64* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YInt64 in a format given as a string, failing on a
 * text that does not read; YInt64ParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -9223372036854775808 to 9223372036854775807; -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YInt64Parse(HYString hValue, HYString hFormat, YInt64* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YInt64 type's value slot that compares two stored values as signed
 * 64-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8
 *         (checked in parameter order). */
Y_API YResult YInt64CompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt64 type's value slot that gives the hash code of a stored value: the
 * low 32 bits XOR the high 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YInt64GetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YInt64 type's value slot that writes a stored value as text, as
 * YInt64ToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YInt64ValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YInt64 type's value slot that parses a string into a stored value, as
 * YInt64ParseEx does.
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
 *         "valueSize is invalid" for a size other than 8, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string"), and -8 "Overflow occurred" for a value outside
 *         -9223372036854775808 to 9223372036854775807; -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YInt64ParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YSizeType (unsigned sizes of pointer width, stored
 * in 8 bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSizeTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YSizeType for the registry
 * (YTypeRegister calls it through YSizeTypeTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSizeTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YSizeType as text in a number format into the caller's buffer,
 * without a terminating NUL, or measures the text; the format and the buffer
 * are char text (A) or UTF-16 text (W). The notations are those of
 * YSizeTypeToStringExA and YSizeTypeToStringExW.
 * @param value The value, 0 to 18446744073709551615.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YSizeTypeToCharsA(YSizeType value, const YAChar* szFormat, YAChar* szValue,
                                YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSizeTypeToCharsW(YSizeType value, const YWChar* szFormat, YWChar* szValue,
                                YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YSizeType as text in a number format into a new string; the format
 * is char text (A) or UTF-16 text (W).
 * @param value The value, 0 to 18446744073709551615.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YSizeTypeToStringA(YSizeType value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeToStringW(YSizeType value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YSizeType as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The value, 0 to 18446744073709551615.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YSizeTypeToString(YSizeType value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YSizeType in a number format given as a string,
 * failing or answering through pResult as tryParse asks. When hValue holds a
 * UTF-16 form, it and the format's UTF-16 form go to YSizeTypeParseExCharsW,
 * else their char forms to YSizeTypeParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string", or "Negative sign character is not
 *         allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 18446744073709551615; -91 or -13 when hValue holds char text
 *         (or is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YSizeTypeParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YSizeType* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YSizeType, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 18446744073709551615. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YSizeTypeTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                      YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                      YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YSizeType, answering a text that does not read
 * through pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 18446744073709551615. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YSizeTypeTryParseA(HYString hValue, const YAChar* szFormat, YSizeType* pValue,
                                 YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSizeTypeTryParseW(HYString hValue, const YWChar* szFormat, YSizeType* pValue,
                                 YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YSizeType in a format given as a string, answering a
 * text that does not read through pResult; YSizeTypeParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside 0 to 18446744073709551615. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YSizeTypeTryParse(HYString hValue, HYString hFormat, YSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YSizeType, failing on a text that does not read; the
 * text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string", or "Negative sign character is
 *         not allowed"), and -8 "Overflow occurred" for a value outside
 *         0 to 18446744073709551615. */
Y_API YResult YSizeTypeParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YSizeType* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YSizeType, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional + sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 18446744073709551615;
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YSizeTypeParseA(HYString hValue, const YAChar* szFormat, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSizeTypeParseW(HYString hValue, const YWChar* szFormat, YSizeType* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YSizeType in a format given as a string, failing on a
 * text that does not read; YSizeTypeParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional + sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 18446744073709551615;
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YSizeTypeParse(HYString hValue, HYString hFormat, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YSizeType type's value slot that compares two stored values as unsigned
 * 64-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8
 *         (checked in parameter order). */
Y_API YResult YSizeTypeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                     YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YSizeType type's value slot that gives the hash code of a stored value:
 * the low 32 bits XOR the high 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YSizeTypeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YSizeType type's value slot that writes a stored value as text, as
 * YSizeTypeToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YSizeTypeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YSizeType type's value slot that parses a string into a stored value, as
 * YSizeTypeParseEx does.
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
 *         "valueSize is invalid" for a size other than 8, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string", or "Negative sign character is not allowed"), and -8
 *         "Overflow occurred" for a value outside 0 to 18446744073709551615;
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YSizeTypeParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                  YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YSSizeType (signed sizes of pointer width, stored
 * in 8 bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YSSizeTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YSSizeType for the
 * registry (YTypeRegister calls it through YSSizeTypeTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YSSizeTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YSSizeType as text in a number format into the caller's buffer,
 * without a terminating NUL, or measures the text; the format and the buffer
 * are char text (A) or UTF-16 text (W). The notations are those of
 * YSSizeTypeToStringExA and YSSizeTypeToStringExW.
 * @param value The value, -9223372036854775808 to 9223372036854775807.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YSSizeTypeToCharsA(YSSizeType value, const YAChar* szFormat, YAChar* szValue,
                                 YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToCharsW(YSSizeType value, const YWChar* szFormat, YWChar* szValue,
                                 YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes a YSSizeType as text in a number format into a new string; the format
 * is char text (A) or UTF-16 text (W).
 * @param value The value, -9223372036854775808 to 9223372036854775807.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, plain decimal digits (a minus sign where negative).
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YSSizeTypeToStringA(YSSizeType value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeToStringW(YSSizeType value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes a YSSizeType as text in a number format given as a string, read in
 * its UTF-16 form when it holds one, else in its char form.
 * @param value The value, -9223372036854775808 to 9223372036854775807.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YSSizeTypeToString(YSSizeType value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YSSizeType in a number format given as a string,
 * failing or answering through pResult as tryParse asks. When hValue holds a
 * UTF-16 form, it and the format's UTF-16 form go to YSSizeTypeParseExCharsW,
 * else their char forms to YSSizeTypeParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -9223372036854775808 to 9223372036854775807; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YSSizeTypeParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YSSizeType* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YSSizeType, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -9223372036854775808 to 9223372036854775807. Not
 *        NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YSSizeTypeTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                       YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                       YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YSSizeType, answering a text that does not read
 * through pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -9223372036854775808 to 9223372036854775807. Not
 *        NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YSSizeTypeTryParseA(HYString hValue, const YAChar* szFormat, YSSizeType* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YSSizeTypeTryParseW(HYString hValue, const YWChar* szFormat, YSSizeType* pValue,
                                  YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YSSizeType in a format given as a string, answering a
 * text that does not read through pResult; YSSizeTypeParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a value outside -9223372036854775808 to 9223372036854775807. Not
 *        NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YSSizeTypeTryParse(HYString hValue, HYString hFormat, YSSizeType* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YSSizeType, failing on a text that does not read; the
 * text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string"), and -8 "Overflow occurred"
 *         for a value outside -9223372036854775808 to 9223372036854775807. */
Y_API YResult YSSizeTypeParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YSSizeType* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YSSizeType, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -9223372036854775808 to 9223372036854775807; in the A form, -91 or
 *         -13 when hValue holds only UTF-16 text that has no char form (a
 *         character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YSSizeTypeParseA(HYString hValue, const YAChar* szFormat, YSSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YSSizeTypeParseW(HYString hValue, const YWChar* szFormat, YSSizeType* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YSSizeType in a format given as a string, failing on
 * a text that does not read; YSSizeTypeParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        decimal digits with an optional sign and white space around them.
 * @param[out] pValue Receives the value; 0 once the format is read, so a text
 *        that does not read leaves 0 there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string"), and -8 "Overflow occurred" for a value outside
 *         -9223372036854775808 to 9223372036854775807; -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YSSizeTypeParse(HYString hValue, HYString hFormat, YSSizeType* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YSSizeType type's value slot that compares two stored values as signed
 * 64-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8
 *         (checked in parameter order). */
Y_API YResult YSSizeTypeCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                      YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YSSizeType type's value slot that gives the hash code of a stored value:
 * the low 32 bits XOR the high 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YSSizeTypeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YSSizeType type's value slot that writes a stored value as text, as
 * YSSizeTypeToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YSSizeTypeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YSSizeType type's value slot that parses a string into a stored value,
 * as YSSizeTypeParseEx does.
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
 *         "valueSize is invalid" for a size other than 8, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string"), and -8 "Overflow occurred" for a value outside
 *         -9223372036854775808 to 9223372036854775807; -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YSSizeTypeParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                   YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YPointer (addresses, stored in 8 bytes), registered
 * on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YPointerTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YPointer for the registry
 * (YTypeRegister calls it through YPointerTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YPointerDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes an address as text in a number format into the caller's buffer,
 * without a terminating NUL, or measures the text; the format and the buffer
 * are char text (A) or UTF-16 text (W). The notations are those of
 * YPointerToStringExA and YPointerToStringExW.
 * @param value The address.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, 16 upper-case hexadecimal digits; in the decimal
 *        notations the address reads as a signed 64-bit number.
 * @param[out] szValue The buffer that receives the text; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The text's length in units; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E); -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YPointerToCharsA(YPointer value, const YAChar* szFormat, YAChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YPointerToCharsW(YPointer value, const YWChar* szFormat, YWChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes an address as text in a number format into a new string; the format
 * is char text (A) or UTF-16 text (W).
 * @param value The address.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation, 16 upper-case hexadecimal digits; in the decimal
 *        notations the address reads as a signed 64-bit number.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YPointerToStringA(YPointer value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YPointerToStringW(YPointer value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes an address as text in a number format given as a string, read in its
 * UTF-16 form when it holds one, else in its char form.
 * @param value The address.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number format string" for the exponential notation E). */
Y_API YResult YPointerToString(YPointer value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into an address in a number format given as a string,
 * failing or answering through pResult as tryParse asks. When hValue holds a
 * UTF-16 form, it and the format's UTF-16 form go to YPointerParseExCharsW,
 * else their char forms to YPointerParseExCharsA.
 * @param hValue The text, read whole (an embedded NUL is refused); NULL reads
 *        as the empty text, which does not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        hexadecimal digits without a sign, white space around them allowed.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; -13 for
 *         an invalid format ("Invalid number format character in format
 *         string" and the like; "Invalid integer number parse format string"
 *         for the exponential notation E), also with tryParse; without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string", or "Sign is not allowed" in the general
 *         notation), and -8 "Overflow occurred" for a number beyond 64 bits
 *         (in the decimal notations, beyond the signed 64-bit range); -91 or
 *         -13 when hValue holds char text (or is NULL) and hFormat only UTF-16
 *         text that has no char form. */
Y_API YResult YPointerParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YPointer* pValue,
                              YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into an address, answering a text that does not read through
 * pResult; the text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: hexadecimal digits without a sign, white space
 *        around them allowed.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a number beyond 64 bits. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL; -13 for an
 *         invalid format ("Invalid number format character in format string"
 *         and the like; "Invalid integer number parse format string" for the
 *         exponential notation E). */
Y_API YResult YPointerTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                     YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                     YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into an address, answering a text that does not read through
 * pResult; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: hexadecimal digits without a sign, white space
 *        around them allowed.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a number beyond 64 bits. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         in the A form, -91 or -13 when hValue holds only UTF-16 text that
 *         has no char form (a character the Default code page lacks, an
 *         unpaired surrogate). */
Y_API YResult YPointerTryParseA(HYString hValue, const YAChar* szFormat, YPointer* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPointerTryParseW(HYString hValue, const YWChar* szFormat, YPointer* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into an address in a format given as a string, answering a
 * text that does not read through pResult; YPointerParseEx with tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        hexadecimal digits without a sign, white space around them allowed.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @param[out] pResult Receives whether the text read: Y_FALSE for a bad text
 *        or a number beyond 64 bits. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -91 or -13 when hValue holds char text (or is NULL) and hFormat only
 *         UTF-16 text that has no char form. */
Y_API YResult YPointerTryParse(HYString hValue, HYString hFormat, YPointer* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into an address, failing on a text that does not read; the
 * text and the format are char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: hexadecimal digits without a sign, white space
 *        around them allowed.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E); -13 for a bad text, its message saying why
 *         (such as "No digits found in string", or "Sign is not allowed" in
 *         the general notation), and -8 "Overflow occurred" for a number
 *         beyond 64 bits (in the decimal notations, beyond the signed 64-bit
 *         range). */
Y_API YResult YPointerParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YPointer* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into an address, failing on a text that does not read; the
 * format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: hexadecimal digits without a sign, white space
 *        around them allowed.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Sign is not allowed" in the general notation), and
 *         -8 "Overflow occurred" for a number beyond 64 bits (in the decimal
 *         notations, beyond the signed 64-bit range); in the A form, -91 or
 *         -13 when hValue holds only UTF-16 text that has no char form (a
 *         character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YPointerParseA(HYString hValue, const YAChar* szFormat, YPointer* pValue) Y_NOEXCEPT;
Y_API YResult YPointerParseW(HYString hValue, const YWChar* szFormat, YPointer* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into an address in a format given as a string, failing on a
 * text that does not read; YPointerParseEx without tryParse.
 * @param hValue The text, read whole; NULL reads as the empty text, which does
 *        not read.
 * @param hFormat The number format; NULL or empty is the general notation:
 *        hexadecimal digits without a sign, white space around them allowed.
 * @param[out] pValue Receives the value; NULL once the format is read, so a
 *        text that does not read leaves NULL there. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 for an invalid format ("Invalid
 *         number format character in format string" and the like; "Invalid
 *         integer number parse format string" for the exponential notation E);
 *         -13 for a bad text, its message saying why (such as "No digits found
 *         in string", or "Sign is not allowed" in the general notation), and
 *         -8 "Overflow occurred" for a number beyond 64 bits (in the decimal
 *         notations, beyond the signed 64-bit range); -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YPointerParse(HYString hValue, HYString hFormat, YPointer* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YPointer type's value slot that compares two stored values as unsigned
 * 64-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 8.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 8.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 8
 *         (checked in parameter order). */
Y_API YResult YPointerCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YPointer type's value slot that gives the hash code of a stored value:
 * the low 32 bits XOR the high 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 8. */
Y_API YResult YPointerGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YPointer type's value slot that writes a stored value as text, as
 * YPointerToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The number format; NULL or empty is the general notation.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -13 for an invalid format ("Invalid number format character in
 *         format string" and the like; "Invalid integer number format string"
 *         for the exponential notation E). */
Y_API YResult YPointerValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YPointer type's value slot that parses a string into a stored value, as
 * YPointerParseEx does.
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
 *         "valueSize is invalid" for a size other than 8, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; -13 for an invalid
 *         format ("Invalid number format character in format string" and the
 *         like; "Invalid integer number parse format string" for the
 *         exponential notation E), also with tryParse; without tryParse, -13
 *         for a bad text, its message saying why (such as "No digits found in
 *         string", or "Sign is not allowed" in the general notation), and -8
 *         "Overflow occurred" for a number beyond 64 bits (in the decimal
 *         notations, beyond the signed 64-bit range); -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YPointerParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                 YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YBoolean (truth values: 0 is false, any other value
 * true; stored in 4 bytes), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YBooleanTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YBoolean for the registry
 * (YTypeRegister calls it through YBooleanTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YBooleanDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes the word of a YBoolean into the caller's buffer, without a
 * terminating NUL, or measures the word; the format and the buffer are char
 * text (A) or UTF-16 text (W).
 * @param value The value; any non-zero value is true.
 * @param szFormat The two words, "trueword/falseword", split at the first '/'
 *        (the false word may hold further '/'); NULL or empty is "True" and
 *        "False", and a format without '/' is the true word alone, false
 *        keeping "False".
 * @param[out] szValue The buffer that receives the word; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units; not read without
 *        szValue.
 * @return The word's length in units; -10 "valueLength is insufficient" for a
 *         buffer too small. */
Y_API YResult YBooleanToCharsA(YBoolean value, const YAChar* szFormat, YAChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YBooleanToCharsW(YBoolean value, const YWChar* szFormat, YWChar* szValue,
                               YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Writes the word of a YBoolean into a new string; the format is char text (A)
 * or UTF-16 text (W). Without a format the string is the shared "True" or
 * "False", handed out with a new reference.
 * @param value The value; any non-zero value is true.
 * @param szFormat The two words, "trueword/falseword", split at the first '/'
 *        (the false word may hold further '/'); NULL or empty is "True" and
 *        "False", and a format without '/' is the true word alone, false
 *        keeping "False".
 * @param[out] phValue Receives the word as a string, which the caller releases
 *        with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YBooleanToStringA(YBoolean value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanToStringW(YBoolean value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes the word of a YBoolean into a new string, the format given as a
 * string and read in its UTF-16 form when it holds one, else in its char form;
 * without a format the shared "True" or "False".
 * @param value The value; any non-zero value is true.
 * @param hFormat The two words as in YBooleanToCharsA; NULL or empty is "True"
 *        and "False".
 * @param[out] phValue Receives the word as a string, which the caller releases
 *        with YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YBooleanToString(YBoolean value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YBoolean, failing or answering through pResult as
 * tryParse asks: the text, white space trimmed from both ends, must equal the
 * true or the false word, ASCII case ignored. When hValue holds a UTF-16 form,
 * it and the format's UTF-16 form go to YBooleanParseExCharsW, else their char
 * forms to YBooleanParseExCharsA.
 * @param hValue The text; NULL reads as the empty text, which matches no word
 *        unless the format gives an empty one.
 * @param hFormat The two words as in YBooleanParseCharsA; NULL or empty is
 *        "True" and "False".
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; without
 *         tryParse, -13 "Boolean value not recognized in the string" for a
 *         text that is neither word; -91 or -13 when hValue holds char text
 *         (or is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YBooleanParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YBoolean* pValue,
                              YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YBoolean, answering a text that does not read through
 * pResult: the text, white space trimmed from both ends, must equal the true
 * or the false word, ASCII case ignored; the text and the format are char text
 * (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat The two words, "trueword/falseword", split at the first '/';
 *        NULL or empty is "True" and "False", and a format without '/' is the
 *        true word alone, false keeping "False".
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL. */
Y_API YResult YBooleanTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                     YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                     YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YBoolean, answering a text that does not read through
 * pResult: the text, white space trimmed from both ends, must equal the true
 * or the false word, ASCII case ignored; the format is char text (A) or UTF-16
 * text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        matches no word unless the format gives an empty one.
 * @param szFormat The two words, "trueword/falseword", split at the first '/';
 *        NULL or empty is "True" and "False", and a format without '/' is the
 *        true word alone, false keeping "False".
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; in the A form, -91 or -13 when
 *         hValue holds only UTF-16 text that has no char form (a character the
 *         Default code page lacks, an unpaired surrogate). */
Y_API YResult YBooleanTryParseA(HYString hValue, const YAChar* szFormat, YBoolean* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanTryParseW(HYString hValue, const YWChar* szFormat, YBoolean* pValue,
                                YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YBoolean, answering a text that does not read through
 * pResult; YBooleanParseEx with tryParse.
 * @param hValue The text; NULL reads as the empty text, which matches no word
 *        unless the format gives an empty one.
 * @param hFormat The two words as in YBooleanParseCharsA; NULL or empty is
 *        "True" and "False".
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -91 or -13 when hValue holds char
 *         text (or is NULL) and hFormat only UTF-16 text that has no char
 *         form. */
Y_API YResult YBooleanTryParse(HYString hValue, HYString hFormat, YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YBoolean, failing on a text that does not read: the
 * text, white space trimmed from both ends, must equal the true or the false
 * word, ASCII case ignored; the text and the format are char text (A) or
 * UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat The two words, "trueword/falseword", split at the first '/';
 *        NULL or empty is "True" and "False", and a format without '/' is the
 *        true word alone, false keeping "False".
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 "Boolean value
 *         not recognized in the string" for a text that is neither word. */
Y_API YResult YBooleanParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YBoolean, failing on a text that does not read: the
 * text, white space trimmed from both ends, must equal the true or the false
 * word, ASCII case ignored; the format is char text (A) or UTF-16 text (W).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        matches no word unless the format gives an empty one.
 * @param szFormat The two words, "trueword/falseword", split at the first '/';
 *        NULL or empty is "True" and "False", and a format without '/' is the
 *        true word alone, false keeping "False".
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "Boolean value not recognized in
 *         the string" for a text that is neither word; in the A form, -91 or
 *         -13 when hValue holds only UTF-16 text that has no char form (a
 *         character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YBooleanParseA(HYString hValue, const YAChar* szFormat, YBoolean* pValue) Y_NOEXCEPT;
Y_API YResult YBooleanParseW(HYString hValue, const YWChar* szFormat, YBoolean* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YBoolean, failing on a text that does not read;
 * YBooleanParseEx without tryParse.
 * @param hValue The text; NULL reads as the empty text, which matches no word
 *        unless the format gives an empty one.
 * @param hFormat The two words as in YBooleanParseCharsA; NULL or empty is
 *        "True" and "False".
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "Boolean value not recognized in
 *         the string" for a text that is neither word; -91 or -13 when hValue
 *         holds char text (or is NULL) and hFormat only UTF-16 text that has
 *         no char form. */
Y_API YResult YBooleanParse(HYString hValue, HYString hFormat, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YBoolean type's value slot that compares two stored values as signed
 * 32-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 4.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 4.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 4
 *         (checked in parameter order). */
Y_API YResult YBooleanCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YBoolean type's value slot that gives the hash code of a stored value:
 * the stored 32-bit value.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 4. */
Y_API YResult YBooleanGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YBoolean type's value slot that writes the word of a stored value, as
 * YBooleanToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat The two words as in YBooleanToCharsA; NULL or empty is "True"
 *        and "False".
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 4. */
Y_API YResult YBooleanValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YBoolean type's value slot that parses a string into a stored value, as
 * YBooleanParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text.
 * @param hFormat The two words as in YBooleanParseCharsA; NULL or empty is
 *        "True" and "False".
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; left as it was when the text does not
 *        read. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 4, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; without tryParse, -13
 *         "Boolean value not recognized in the string" for a text that is
 *         neither word; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YBooleanParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                                 YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YAChar (chars of the Default code page,
 * Windows-1252; stored in 1 byte), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YACharTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YAChar for the registry
 * (YTypeRegister calls it through YACharTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YACharDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YAChar as text, the character itself, into the caller's buffer, or
 * measures it; the format is not read. The A form writes the char, the W form
 * its UTF-16 unit through the Default (Windows-1252) table, which maps every
 * byte.
 * @param value The char.
 * @param szFormat Not read.
 * @param[out] szValue The buffer that receives the one unit; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units, at least 1; in the W
 *        form never negative, also without szValue.
 * @return 1, the text's length in units; in the A form -10 "valueLength is
 *         insufficient" when szValue is given with a valueLength of 0 or less;
 *         in the W form -10 "dstDataSize is insufficient" when szValue is
 *         given with a valueLength of 0, -12 "charsLength is less than zero"
 *         for a negative valueLength. */
Y_API YResult YACharToCharsA(YAChar value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YACharToCharsW(YAChar value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Makes a new string of the one character, held as char text in both forms;
 * the format is not read.
 * @param value The char.
 * @param szFormat Not read.
 * @param[out] phValue Receives the string, which the caller releases with
 *        YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YACharToStringA(YAChar value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YACharToStringW(YAChar value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Makes a new string of the one character, held as char text; the format is
 * not used.
 * @param value The char.
 * @param hFormat Not used.
 * @param[out] phValue Receives the string, which the caller releases with
 *        YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YACharToString(YAChar value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YAChar, failing or answering through pResult as
 * tryParse asks: the text must be one char, or one UTF-16 unit that has a
 * Default char; nothing is trimmed. When hValue holds a UTF-16 form, it and
 * the format's UTF-16 form go to YACharParseExCharsW, else their char forms to
 * YACharParseExCharsA.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; without
 *         tryParse, -13 "String does not consist of a single character" for a
 *         text of another length or a unit without a Default char; -91 or -13
 *         when hValue holds char text (or is NULL) and hFormat only UTF-16
 *         text that has no char form. */
Y_API YResult YACharParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YAChar* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YAChar, answering a text that does not read through
 * pResult: the text must be one char, or one UTF-16 unit that has a Default
 * char; nothing is trimmed; the text is char text (A) or UTF-16 text (W). The
 * A form takes one char, the W form one UTF-16 unit that has a char of the
 * Default (Windows-1252) code page, converted.
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text, which does not read.
 * @param valueLength The text's length in units: 1 takes the first unit,
 *        whatever it is (a NUL too), and -1 a text of one unit before its NUL.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL. */
Y_API YResult YACharTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YAChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YAChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YAChar, answering a text that does not read through
 * pResult: the text must be one char, or one UTF-16 unit that has a Default
 * char; nothing is trimmed; the format is char text (A) or UTF-16 text (W).
 * The A form takes one char, the W form one UTF-16 unit that has a char of the
 * Default (Windows-1252) code page, converted.
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; in the A form, -91 or -13 when
 *         hValue holds only UTF-16 text that has no char form (a character the
 *         Default code page lacks, an unpaired surrogate). */
Y_API YResult YACharTryParseA(HYString hValue, const YAChar* szFormat, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharTryParseW(HYString hValue, const YWChar* szFormat, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YAChar, answering a text that does not read through
 * pResult; YACharParseEx with tryParse.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -91 or -13 when hValue holds char
 *         text (or is NULL) and hFormat only UTF-16 text that has no char
 *         form. */
Y_API YResult YACharTryParse(HYString hValue, HYString hFormat, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YAChar, failing on a text that does not read: the text
 * must be one char, or one UTF-16 unit that has a Default char; nothing is
 * trimmed; the text is char text (A) or UTF-16 text (W). The A form takes one
 * char, the W form one UTF-16 unit that has a char of the Default
 * (Windows-1252) code page, converted.
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text, which does not read.
 * @param valueLength The text's length in units: 1 takes the first unit,
 *        whatever it is (a NUL too), and -1 a text of one unit before its NUL.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 "String does
 *         not consist of a single character" for a text of another length or a
 *         unit without a Default char. */
Y_API YResult YACharParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YAChar* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YAChar, failing on a text that does not read: the
 * text must be one char, or one UTF-16 unit that has a Default char; nothing
 * is trimmed; the format is char text (A) or UTF-16 text (W). The A form takes
 * one char, the W form one UTF-16 unit that has a char of the Default
 * (Windows-1252) code page, converted.
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "String does not consist of a
 *         single character" for a text of another length or a unit without a
 *         Default char; in the A form, -91 or -13 when hValue holds only
 *         UTF-16 text that has no char form (a character the Default code page
 *         lacks, an unpaired surrogate). */
Y_API YResult YACharParseA(HYString hValue, const YAChar* szFormat, YAChar* pValue) Y_NOEXCEPT;
Y_API YResult YACharParseW(HYString hValue, const YWChar* szFormat, YAChar* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YAChar, failing on a text that does not read;
 * YACharParseEx without tryParse.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "String does not consist of a
 *         single character" for a text of another length or a unit without a
 *         Default char; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YACharParse(HYString hValue, HYString hFormat, YAChar* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YAChar type's value slot that compares two stored values as signed 8-bit
 * numbers (0x80 sorts below 0x7F), with the reversed sign of the primitive
 * types, which the property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 1.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 1.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 1
 *         (checked in parameter order). */
Y_API YResult YACharCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YAChar type's value slot that gives the hash code of a stored value: the
 * char sign-extended to 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 1. */
Y_API YResult YACharGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YAChar type's value slot that writes a stored value as a one-character
 * string, as YACharToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param hFormat Not used.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 1. */
Y_API YResult YACharValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YAChar type's value slot that parses a string into a stored value, as
 * YACharParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; left as it was when the text does not
 *        read. Not NULL.
 * @param valueSize The size of the value: 1.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 1, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; without tryParse, -13
 *         "String does not consist of a single character" for a text of
 *         another length or a unit without a Default char; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YACharParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the basic type YWChar (UTF-16 code units; stored in 2 bytes),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YWCharTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the basic type YWChar for the registry
 * (YTypeRegister calls it through YWCharTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YWCharDefineType(HYType* ppType) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a YWChar as text, the character itself, into the caller's buffer, or
 * measures it; the format is not read. The A form writes the unit's char of
 * the Default (Windows-1252) code page, the W form the unit itself.
 * @param value The UTF-16 unit.
 * @param szFormat Not read.
 * @param[out] szValue The buffer that receives the one unit; NULL asks for the
 *        length only.
 * @param valueLength The capacity of szValue in units, at least 1; in the A
 *        form never negative, also without szValue.
 * @return 1, the text's length in units; in the A form -91 for a unit the
 *         Default code page lacks (also when measuring), -13 for a surrogate
 *         ("Missing UTF-16 LE surrogate pair bytes" for a high one, "Invalid
 *         UTF-16 LE char" for a low one), -10 "dstDataSize is insufficient"
 *         when szValue is given with a valueLength of 0 and -12 "charsLength
 *         is less than zero" for a negative valueLength; in the W form -10
 *         "valueLength is insufficient" when szValue is given with a
 *         valueLength of 0 or less. */
Y_API YResult YWCharToCharsA(YWChar value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YWCharToCharsW(YWChar value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Makes a new string of the one character, held as UTF-16 text in both forms;
 * the format is not read.
 * @param value The UTF-16 unit.
 * @param szFormat Not read.
 * @param[out] phValue Receives the string, which the caller releases with
 *        YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YWCharToStringA(YWChar value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YWCharToStringW(YWChar value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Makes a new string of the one character, held as UTF-16 text; the format is
 * not used.
 * @param value The UTF-16 unit.
 * @param hFormat Not used.
 * @param[out] phValue Receives the string, which the caller releases with
 *        YStringUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YWCharToString(YWChar value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Parses a string into a YWChar, failing or answering through pResult as
 * tryParse asks: the text must be one UTF-16 unit, or one char, converted to
 * its unit; nothing is trimmed. When hValue holds a UTF-16 form, it and the
 * format's UTF-16 form go to YWCharParseExCharsW, else their char forms to
 * YWCharParseExCharsA.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -11 when pValue is NULL, or pResult with tryParse; without
 *         tryParse, -13 "String does not consist of a single character" for a
 *         text of another length; -91 or -13 when hValue holds char text (or
 *         is NULL) and hFormat only UTF-16 text that has no char form. */
Y_API YResult YWCharParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YWChar* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YWChar, answering a text that does not read through
 * pResult: the text must be one UTF-16 unit, or one char, converted to its
 * unit; nothing is trimmed; the text is char text (A) or UTF-16 text (W). The
 * A form takes one char of the Default (Windows-1252) code page, converted to
 * its UTF-16 unit, the W form one unit (a surrogate pair is two).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text, which does not read.
 * @param valueLength The text's length in units: 1 takes the first unit,
 *        whatever it is (a NUL too), and -1 a text of one unit before its NUL.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -12
 *         "valueLength is less than minus one"; -11 when arValue is NULL with
 *         another length, or when pValue or pResult is NULL. */
Y_API YResult YWCharTryParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat, YWChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat, YWChar* pValue,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YWChar, answering a text that does not read through
 * pResult: the text must be one UTF-16 unit, or one char, converted to its
 * unit; nothing is trimmed; the format is char text (A) or UTF-16 text (W).
 * The A form takes one char of the Default (Windows-1252) code page, converted
 * to its UTF-16 unit, the W form one unit (a surrogate pair is two).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; in the A form, -91 or -13 when
 *         hValue holds only UTF-16 text that has no char form (a character the
 *         Default code page lacks, an unpaired surrogate). */
Y_API YResult YWCharTryParseA(HYString hValue, const YAChar* szFormat, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharTryParseW(HYString hValue, const YWChar* szFormat, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YWChar, answering a text that does not read through
 * pResult; YWCharParseEx with tryParse.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult Receives whether the text read. Not NULL.
 * @return Y_OK, also for a text that does not read (recording nothing); -11
 *         when pValue or pResult is NULL; -91 or -13 when hValue holds char
 *         text (or is NULL) and hFormat only UTF-16 text that has no char
 *         form. */
Y_API YResult YWCharTryParse(HYString hValue, HYString hFormat, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a YWChar, failing on a text that does not read: the text
 * must be one UTF-16 unit, or one char, converted to its unit; nothing is
 * trimmed; the text is char text (A) or UTF-16 text (W). The A form takes one
 * char of the Default (Windows-1252) code page, converted to its UTF-16 unit,
 * the W form one unit (a surrogate pair is two).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text, which does not read.
 * @param valueLength The text's length in units: 1 takes the first unit,
 *        whatever it is (a NUL too), and -1 a text of one unit before its NUL.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @return Y_OK; -12 "valueLength is less than minus one"; -11 when arValue is
 *         NULL with another length, or when pValue is NULL; -13 "String does
 *         not consist of a single character" for a text of another length. */
Y_API YResult YWCharParseCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharParseCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                YWChar* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a string into a YWChar, failing on a text that does not read: the
 * text must be one UTF-16 unit, or one char, converted to its unit; nothing is
 * trimmed; the format is char text (A) or UTF-16 text (W). The A form takes
 * one char of the Default (Windows-1252) code page, converted to its UTF-16
 * unit, the W form one unit (a surrogate pair is two).
 * @param hValue The text, read whole in its char form (A) or UTF-16 form (W),
 *        made when the string lacks it; NULL reads as the empty text, which
 *        does not read.
 * @param szFormat Not read.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "String does not consist of a
 *         single character" for a text of another length; in the A form, -91
 *         or -13 when hValue holds only UTF-16 text that has no char form (a
 *         character the Default code page lacks, an unpaired surrogate). */
Y_API YResult YWCharParseA(HYString hValue, const YAChar* szFormat, YWChar* pValue) Y_NOEXCEPT;
Y_API YResult YWCharParseW(HYString hValue, const YWChar* szFormat, YWChar* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a string into a YWChar, failing on a text that does not read;
 * YWCharParseEx without tryParse.
 * @param hValue The text; NULL reads as the empty text, which does not read.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "String does not consist of a
 *         single character" for a text of another length; -91 or -13 when
 *         hValue holds char text (or is NULL) and hFormat only UTF-16 text
 *         that has no char form. */
Y_API YResult YWCharParse(HYString hValue, HYString hFormat, YWChar* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The YWChar type's value slot that compares two stored values as unsigned
 * 16-bit numbers, with the reversed sign of the primitive types, which the
 * property range checks rely on.
 * @param[in] pValue1 The first value. Not NULL.
 * @param value1Size The size of the value: 2.
 * @param[in] pValue2 The second value. Not NULL.
 * @param value2Size The size of the value: 2.
 * @param[out] pResult Receives -1 when the first value is the greater, 1 when
 *        it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 2
 *         (checked in parameter order). */
Y_API YResult YWCharCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YWChar type's value slot that gives the hash code of a stored value: the
 * unit zero-extended to 32 bits.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 2. */
Y_API YResult YWCharGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The YWChar type's value slot that writes a stored value as a one-character
 * string, as YWCharToString does.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param hFormat Not used.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 2. */
Y_API YResult YWCharValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The YWChar type's value slot that parses a string into a stored value, as
 * YWCharParseEx does.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text.
 * @param hFormat Not used as a format; when hValue holds no UTF-16 form its
 *        char form is made all the same, which may fail as said below.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; left as it was when the text does not
 *        read. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then.
 * @return Y_OK (with tryParse also for a text that does not read); -10
 *         "valueSize is invalid" for a size other than 2, checked first; -11
 *         when pValue is NULL, or pResult with tryParse; without tryParse, -13
 *         "String does not consist of a single character" for a text of
 *         another length; -91 or -13 when hValue holds char text (or is NULL)
 *         and hFormat only UTF-16 text that has no char form. */
Y_API YResult YWCharParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                               YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** @{ */
/** \ingroup values
 * Parses a text into a result code as YInt32ParseExCharsA and
 * YInt32ParseExCharsW do, returning Y_OK or their failure: the parsing core of
 * YResult's method set, for char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat A number format, NUL-terminated; NULL or empty is the
 *        general notation: decimal digits with an optional sign and white
 *        space around them.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the value; 0 once the format is read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read (Y_FALSE
 *        for a bad text or a value outside -2147483648 to 2147483647); not
 *        NULL then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -12 "valueLength is less than minus one"; -11 when arValue
 *         is NULL with another length, when pValue is NULL, or pResult with
 *         tryParse; -13 for an invalid format ("Invalid number format
 *         character in format string" and the like; "Invalid integer number
 *         parse format string" for the exponential notation E); without
 *         tryParse, -13 for a bad text, its message saying why (such as "No
 *         digits found in string"), and -8 "Overflow occurred" for a value
 *         outside -2147483648 to 2147483647. */
Y_API YResult YResultParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                   YBoolean tryParse, YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YResultParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                   YBoolean tryParse, YResult* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

/** @{ */
/** \ingroup values
 * Writes the word of a YBoolean into a new string or into the caller's buffer:
 * the text core of YBoolean's method set, for char text (A) or UTF-16 text
 * (W). Without a format a new string is the shared "True" or "False", handed
 * out with a new reference.
 * @param value The value; any non-zero value is true.
 * @param szFormat The two words, "trueword/falseword", split at the first '/'
 *        (the false word may hold further '/'); NULL or empty is "True" and
 *        "False", and a format without '/' is the true word alone, false
 *        keeping "False".
 * @param[out] szValue Without phValue, the buffer that receives the word,
 *        without a terminating NUL; NULL asks for the length only. Not used
 *        with phValue.
 * @param valueLength The capacity of szValue in units.
 * @param[out] phValue Receives the word as a string, which the caller releases
 *        with YStringUnref (NULL on failure); NULL to write into szValue
 *        instead.
 * @return With phValue, Y_OK; without, the word's length in units. -10
 *         "valueLength is insufficient" for a buffer too small. */
Y_API YResult YBooleanToStringExA(YBoolean value, const YAChar* szFormat, YAChar* szValue, YInt32 valueLength,
                                  HYString* phValue) Y_NOEXCEPT;
Y_API YResult YBooleanToStringExW(YBoolean value, const YWChar* szFormat, YWChar* szValue, YInt32 valueLength,
                                  HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a text into a YBoolean: the text, white space trimmed from both ends,
 * must equal the true or the false word, ASCII case ignored. The parsing core
 * of YBoolean's method set, for char text (A) or UTF-16 text (W).
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text.
 * @param valueLength The text's length in units, or -1 to read it up to its
 *        NUL.
 * @param szFormat The two words, "trueword/falseword", split at the first '/';
 *        NULL or empty is "True" and "False", and a format without '/' is the
 *        true word alone, false keeping "False".
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE; left as it was when the text
 *        does not read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -12 "valueLength is less than minus one"; -11 when arValue
 *         is NULL with another length, when pValue is NULL, or pResult with
 *         tryParse; without tryParse, -13 "Boolean value not recognized in the
 *         string" for a text that is neither word. */
Y_API YResult YBooleanParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                    YBoolean tryParse, YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YBooleanParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                    YBoolean tryParse, YBoolean* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a text of exactly one character into a YAChar: the parsing core of
 * YAChar's method set, for char text (A) or UTF-16 text (W). The A form takes
 * one char, the W form one UTF-16 unit that has a char of the Default
 * (Windows-1252) code page, converted. Nothing is trimmed and the format is
 * not read.
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text, which does not read.
 * @param valueLength The text's length in units: 1 takes the first unit,
 *        whatever it is (a NUL too), and -1 a text of one unit before its NUL.
 * @param szFormat Not read.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -12 "valueLength is less than minus one"; -11 when arValue
 *         is NULL with another length, when pValue is NULL, or pResult with
 *         tryParse; without tryParse, -13 "String does not consist of a single
 *         character" for a text of another length or, in the W form, a unit
 *         without a Default char. */
Y_API YResult YACharParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YACharParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YAChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a text of exactly one character into a YWChar: the parsing core of
 * YWChar's method set, for char text (A) or UTF-16 text (W). The A form takes
 * one char of the Default (Windows-1252) code page, converted to its UTF-16
 * unit, the W form one unit (a surrogate pair is two). Nothing is trimmed and
 * the format is not read.
 * @param arValue The text, valueLength units long; NULL with a length of 0 or
 *        -1 is the empty text, which does not read.
 * @param valueLength The text's length in units: 1 takes the first unit,
 *        whatever it is (a NUL too), and -1 a text of one unit before its NUL.
 * @param szFormat Not read.
 * @param tryParse Non-zero to answer a text that does not read through pResult
 *        rather than fail.
 * @param[out] pValue Receives the character; left as it was when the text does
 *        not read. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text read; not NULL
 *        then. Not used without tryParse.
 * @return Y_OK (with tryParse also for a text that does not read, recording
 *         nothing); -12 "valueLength is less than minus one"; -11 when arValue
 *         is NULL with another length, when pValue is NULL, or pResult with
 *         tryParse; without tryParse, -13 "String does not consist of a single
 *         character" for a text of another length. */
Y_API YResult YWCharParseExCharsA(const YAChar* arValue, YInt32 valueLength, const YAChar* szFormat,
                                  YBoolean tryParse, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YWCharParseExCharsW(const YWChar* arValue, YInt32 valueLength, const YWChar* szFormat,
                                  YBoolean tryParse, YWChar* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

/* ---- Shared texts of the primitive types ----------------------------------- */

/** \ingroup values
 * The core's start-up hook of the cache of the primitive types' shared texts,
 * which does nothing: each text is made on its first use. The core calls it; a
 * program has no need to.
 * @return Y_OK, always. */
Y_API YResult YPrimitiveTextInit(void) Y_NOEXCEPT;
/** \ingroup values
 * The core's shut-down hook of the cache of the primitive types' shared texts:
 * releases the cached "NaN", "Infinity", "True" and "False" and empties the
 * cache. Once the core's stop has begun the texts are no longer cached, and
 * each use makes its own. The core calls it at its stop; a program has no
 * need to.
 * @return Y_OK, always. */
Y_API YResult YPrimitiveTextUninit(void) Y_NOEXCEPT;

#endif
