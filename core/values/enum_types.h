/** \file
 * YCore's enum types and enum text: the core's own enums registered over
 * YInt32, and enum values as names and back.  Part of core/values.h. */
#ifndef Y_CORE_VALUES_ENUM_TYPES_H
#define Y_CORE_VALUES_ENUM_TYPES_H

#include "../core.h"
#include "../text.h"
#include "../types.h"

/* ---- Enum types of the core ---------------------------------------------- */

/* The core's enums as registered enum types over YInt32, their value names
 * without the prefix; YTls's type functions are with the slots in
 * core/core.h. */

/** \ingroup values
 * Makes a fresh definition record of the enum type YTypeCode ("YTC")
 * for the registry (YTypeRegister calls it through YTypeCodeTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTypeCodeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the enum type YTypeCode ("YTC"), registered on its first
 * use: the type that YEnumToString, YEnumParse and the type and value
 * functions take.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTypeCodeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the enum type YMemoryType ("YMMT")
 * for the registry (YTypeRegister calls it through YMemoryTypeTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YMemoryTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the enum type YMemoryType ("YMMT"), registered on its first
 * use: the type that YEnumToString, YEnumParse and the type and value
 * functions take.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YMemoryTypeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the enum type YModuleOptions, a flags enum ("YMO")
 * for the registry (YTypeRegister calls it through YModuleOptionsTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YModuleOptionsDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the enum type YModuleOptions, a flags enum ("YMO"), registered on its first
 * use: the type that YEnumToString, YEnumParse and the type and value
 * functions take.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YModuleOptionsTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the enum type YEncoding ("YE")
 * for the registry (YTypeRegister calls it through YEncodingTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YEncodingDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the enum type YEncoding ("YE"), registered on its first
 * use: the type that YEnumToString, YEnumParse and the type and value
 * functions take.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YEncodingTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Enum text ------------------------------------------------------------- */

/* An enum format starts with g or G (general: the names of the set bits for
 * a flags enum, else one name), e or E (one name) or f or F (the names of
 * the set bits), followed by an identifier format for the names (as
 * YIdentifierFormatEx takes it); upper case compares names ignoring case
 * when parsing.  Any other first character makes the whole string a number
 * format (core/values/number_text.h); NULL or empty is general. */

/** \ingroup values
 * Splits an enum format into its kind and its inner format.
 * @param hFormat The enum format; NULL or empty gives the general kind and
 *        no inner format.
 * @param[out] phInnerFormat Receives the inner format as a new string, which
 *        the caller releases with YStringUnref: the rest after the letter,
 *        the whole string for the number kind, NULL for an empty format.
 *        Not NULL.
 * @param[out] pFormat Receives the kind: 0 general, 1 one name, 2 flags,
 *        3 number, plus 8 for the upper-case G, E and F.  Not NULL.
 * @return Y_OK; -11 when pFormat or phInnerFormat is NULL (pFormat is
 *         checked first). */
Y_API YResult YEnumParseFormat(HYString hFormat, HYString* phInnerFormat, YInt32* pFormat) Y_NOEXCEPT;
/** \ingroup values
 * Writes the name of one enum constant through an identifier format, with
 * the type's value-name prefix as the only prefix.
 * @param pType The type whose value-name prefix is used (its kind is not
 *        checked).  Not NULL.
 * @param[in] pEnumConstant The constant whose name is written.  Not NULL.
 * @param hFormat An identifier format, not an enum format; NULL is the
 *        default form, which leaves a name such as "Sunday" unchanged.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pType, pEnumConstant or phString is NULL; -13 for
 *         an invalid identifier format; -10 "szIdentifier is NULL or an
 *         empty string" for a constant without a name; -10 "The object is not
 *         of the expected type" for a pType that is not a type. */
Y_API YResult YEnumConstantToString(HYType pType, const YEnumConstant* pEnumConstant, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Writes an enum value as text: the name of the first constant of that
 * value, or for a flags value the names of its set bits in the table's
 * order joined by ", ", the bits no constant covers first as a number; a
 * value without a name as a signed number.  The names are taken for the f
 * and F kinds, and for the general kind of a flags enum, when the value is
 * not 0; the number kind writes the value with its number format (unsigned
 * where the names of the bits would be taken).
 * @param pType The enum type.  Not NULL.
 * @param[in] pValue The value, a YInt32.  Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat An enum format; NULL is general.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pType, pValue or phString is NULL; -10 "valueSize
 *         is invalid" for a size other than 4; -10 "The specified type is not
 *         an enum type"; -13 for an invalid identifier or number format; -10
 *         "The object is not of the expected type" for a pType that is not a
 *         type. */
Y_API YResult YEnumValueToString(HYType pType, const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Parses a text into an enum value: a constant's name or a number, or
 * where sets are allowed (the f and F kinds, and the general kind of a
 * flags enum) a comma-separated list of them whose values are OR-ed.  Each
 * item is trimmed of white space and compared with every constant's name
 * as the inner identifier format writes it (ignoring case for G, E and F);
 * an item no name matches is read as a number, unsigned 32-bit for a flags
 * enum and signed otherwise, and is not checked against the constants.  An
 * empty text or an empty item is invalid.
 * @param pType The enum type.  Not NULL.
 * @param hValue The text; NULL reads as the empty text.
 * @param hFormat An enum format; NULL is general.
 * @param tryParse Non-zero to answer an invalid text through pResult rather
 *        than fail.
 * @param[out] pValue Receives the value, a YInt32: 0 first, then the OR of
 *        the items read, so that on an invalid item it holds the items
 *        before it.  Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult With tryParse, receives whether the text was valid
 *        (Y_FALSE first); not NULL then.  Without tryParse it is not used
 *        and may be NULL.
 * @return Y_OK (with tryParse also for an invalid text); -11 when pType,
 *         pValue or, with tryParse, pResult is NULL; -10 "valueSize is
 *         invalid" for a size other than 4; -10 "The specified type is not an
 *         enum type"; -10 "Value contains enum set" for a list where sets are
 *         not allowed, with tryParse too; -13 "Value contains invalid enum
 *         string" for an invalid item without tryParse; -13 for an invalid
 *         identifier or number format; -10 "The object is not of the expected
 *         type" for a pType that is not a type. */
Y_API YResult YEnumValueParse(HYType pType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Writes a value of an enum type as text, as YEnumValueToString does, once
 * the type is checked.
 * @param hType The enum type.  Not NULL.
 * @param value The value.
 * @param hFormat An enum format; NULL is general.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hType or phString is NULL; -7 "YType is not
 *         available" for a type no longer registered; -10 "The specified type
 *         is not an enum type"; -13 for an invalid identifier or number
 *         format; -10 "The object is not of the expected type" for an hType
 *         that is not a type. */
Y_API YResult YEnumToString(HYType hType, YInt32 value, HYString hFormat, HYString* phString) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a value of the enum type a type function gives as text, as
 * YEnumToString does; the format is char text (A) or UTF-16 text (W).
 * @param pTypeOf The enum type's type function (NameTypeOf).  Not NULL.
 * @param value The value.
 * @param szFormat An enum format, NUL-terminated; NULL is general.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pTypeOf or phString is NULL; a failure of the
 *         type function; -10 "The specified type is not an enum type"; -13
 *         for an invalid identifier or number format. */
Y_API YResult YEnumToStringByTypeOfA(YTypeOfProc pTypeOf, YInt32 value, const YAChar* szFormat,
                                     HYString* phString) Y_NOEXCEPT;
Y_API YResult YEnumToStringByTypeOfW(YTypeOfProc pTypeOf, YInt32 value, const YWChar* szFormat,
                                     HYString* phString) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a text into a value of an enum type, as YEnumValueParse does
 * without tryParse, once the type is checked.
 * @param hType The enum type.  Not NULL.
 * @param hValue The text; NULL reads as the empty text, which is invalid.
 * @param hFormat An enum format; NULL is general.
 * @param[out] pValue Receives the value; on an invalid item the items
 *        before it.  Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -7 "YType is not
 *         available" for a type no longer registered; -10 "The specified type
 *         is not an enum type"; -10 "Value contains enum set" for a list
 *         where sets are not allowed; -13 "Value contains invalid enum
 *         string" for an invalid item; -13 for an invalid identifier or
 *         number format; -10 "The object is not of the expected type" for an
 *         hType that is not a type. */
Y_API YResult YEnumParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a value of the enum type a type function gives, as
 * YEnumParse does; the format is char text (A) or UTF-16 text (W).
 * @param pTypeOf The enum type's type function.  Not NULL.
 * @param hValue The text; NULL reads as the empty text, which is invalid.
 * @param szFormat An enum format, NUL-terminated; NULL is general.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 when pTypeOf or pValue is NULL; a failure of the type
 *         function; -10 "The specified type is not an enum type"; -10 "Value
 *         contains enum set"; -13 "Value contains invalid enum string"; -13
 *         for an invalid identifier or number format. */
Y_API YResult YEnumParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat,
                                  YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a NUL-terminated text into a value of the enum type a type
 * function gives, as YEnumParse does; text and format are both char text
 * (A) or both UTF-16 text (W).
 * @param pTypeOf The enum type's type function.  Not NULL.
 * @param szValue The text; NULL reads as the empty text, which is invalid.
 * @param szFormat An enum format; NULL is general.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 when pTypeOf or pValue is NULL; a failure of the type
 *         function; -10 "The specified type is not an enum type"; -10 "Value
 *         contains enum set"; -13 "Value contains invalid enum string"; -13
 *         for an invalid identifier or number format. */
Y_API YResult YEnumParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                       YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YEnumParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                       YInt32* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses a text into a value of an enum type, answering an invalid text
 * through pResult, as YEnumValueParse does with tryParse, once the type is
 * checked.
 * @param hType The enum type.  Not NULL.
 * @param hValue The text; NULL reads as the empty text, which is invalid.
 * @param hFormat An enum format; NULL is general.
 * @param[out] pValue Receives the value; on an invalid item the items
 *        before it.  Not NULL.
 * @param[out] pResult Receives whether the text was valid.  Not NULL.
 * @return Y_OK, also for an invalid text; -11 when hType, pValue or pResult
 *         is NULL; -7 "YType is not available" for a type no longer
 *         registered; -10 "The specified type is not an enum type"; -10
 *         "Value contains enum set" for a list where sets are not allowed;
 *         -13 for an invalid identifier or number format; -10 "The object is
 *         not of the expected type" for an hType that is not a type. */
Y_API YResult YEnumTryParse(HYType hType, HYString hValue, HYString hFormat, YInt32* pValue,
                            YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses a text into a value of the enum type a type function gives,
 * answering an invalid text through pResult, as YEnumTryParse does; the
 * format is char text (A) or UTF-16 text (W).
 * @param pTypeOf The enum type's type function.  Not NULL.
 * @param hValue The text; NULL reads as the empty text, which is invalid.
 * @param szFormat An enum format, NUL-terminated; NULL is general.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param[out] pResult Receives whether the text was valid.  Not NULL.
 * @return Y_OK, also for an invalid text; -11 when pTypeOf, pValue or
 *         pResult is NULL; a failure of the type function; -10 "The
 *         specified type is not an enum type"; -10 "Value contains enum set";
 *         -13 for an invalid identifier or number format. */
Y_API YResult YEnumTryParseByTypeOfA(YTypeOfProc pTypeOf, HYString hValue, const YAChar* szFormat, YInt32* pValue,
                                     YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseByTypeOfW(YTypeOfProc pTypeOf, HYString hValue, const YWChar* szFormat, YInt32* pValue,
                                     YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a NUL-terminated text into a value of the enum type a type
 * function gives, answering an invalid text through pResult, as
 * YEnumTryParse does; text and format are both char text (A) or both UTF-16
 * text (W).
 * @param pTypeOf The enum type's type function.  Not NULL.
 * @param szValue The text; NULL reads as the empty text, which is invalid.
 * @param szFormat An enum format; NULL is general.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param[out] pResult Receives whether the text was valid.  Not NULL.
 * @return Y_OK, also for an invalid text; -11 when pTypeOf, pValue or
 *         pResult is NULL; a failure of the type function; -10 "The
 *         specified type is not an enum type"; -10 "Value contains enum set";
 *         -13 for an invalid identifier or number format. */
Y_API YResult YEnumTryParseCharsByTypeOfA(YTypeOfProc pTypeOf, const YAChar* szValue, const YAChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YEnumTryParseCharsByTypeOfW(YTypeOfProc pTypeOf, const YWChar* szValue, const YWChar* szFormat,
                                          YInt32* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

#endif
