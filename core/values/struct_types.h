/** \file
 * YCore's struct value types: GUIDs, rationals, complex numbers, index pairs,
 * ranges, the string, key-value and name-value pairs, versions and version
 * ranges, YTypes and YHandle.  Part of core/values.h. */
#ifndef Y_CORE_VALUES_STRUCT_TYPES_H
#define Y_CORE_VALUES_STRUCT_TYPES_H

#include "../core.h"
#include "../text.h"
#include "../types.h"

/* ---- Struct value types ---------------------------------------------------- */

/* Small structures of the core registered as struct types.  Every text
 * function stores a new YString through phValue; the A and W forms take a
 * NUL-terminated format.  The ValueToString and ParseValue slots check
 * pValue and that valueSize is the structure's size ("valueSize is
 * invalid"). */

/** A GUID in its memory form: Data1 holds the first 8 hex digits of the
 * text, Data2 and Data3 the next two groups of 4, Data4 the last 16 two by
 * two. Like every struct here, a registered struct type: every text function
 * stores a new YString through phValue; the A and W forms take a
 * NUL-terminated format; the ValueToString and ParseValue slots check pValue
 * and that valueSize is the structure's size ("valueSize is invalid"). */
typedef struct YGuid_ {
  /** @{ */
  /** The four groups. */
  YUInt32 Data1;
  YUInt16 Data2;
  YUInt16 Data3;
  YUInt8 Data4[8];
  /** @} */
} YGuid;

/** An unsigned rational number. */
typedef struct YURational_ {
  /** @{ */
  /** The numerator and the denominator. */
  YUInt32 Numerator;
  YUInt32 Denominator;
  /** @} */
} YURational;

/** A signed rational number. */
typedef struct YRational_ {
  /** @{ */
  /** The numerator and the denominator. */
  YInt32 Numerator;
  YInt32 Denominator;
  /** @} */
} YRational;

/** A complex number. */
typedef struct YComplex_ {
  /** @{ */
  /** The real and the imaginary part. */
  YDouble Real;
  YDouble Imaginary;
  /** @} */
} YComplex;

/** A pair of indexes. */
typedef struct YIndexPair_ {
  /** @{ */
  /** The two indexes. */
  YInt32 Index1;
  YInt32 Index2;
  /** @} */
} YIndexPair;

/** A range of integers, both bounds inclusive. */
typedef struct YRange_ {
  /** @{ */
  /** The lower and the upper bound. */
  YInt32 From;
  YInt32 To;
  /** @} */
} YRange;

/** A key and a value string; the pair owns one reference to each of its
 * strings (either may be NULL). */
typedef struct YNameStringPair_ {
  /** @{ */
  /** The key and the value. */
  HYString Key;
  HYString Value;
  /** @} */
} YNameStringPair;

/** \ingroup values
 * Makes a fresh definition record of the GUID struct type for the registry
 * (YTypeRegister calls it through YGuidTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YGuidDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the GUID struct type (its values are YGuid structures, its text
 * and parse slots YGuidValueToString and YGuidParseValue), registered on its
 * first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YGuidTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes a GUID as 32 hex digits, grouped or not.
 * @param[in] pValue The GUID. Not NULL.
 * @param hFormat One letter: N for the 32 digits alone, D (also the empty
 *        format) for groups of 8-4-4-4-12 digits joined by '-', B for the
 *        same in braces, P in parentheses; a lower-case letter gives
 *        lower-case digits, an upper-case one upper-case digits. NULL is
 *        empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL (pValue is checked before
 *         the format, phValue after it); -13 "YGuid format string length is
 *         greater than one"; -13 "Invalid YGuid format character in format
 *         string"; -4 when the text cannot be allocated. */
Y_API YResult YGuidToString(const YGuid* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a GUID as text, as YGuidToString does, with the format as char text
 * (A) or UTF-16 text (W).
 * @param[in] pValue The GUID. Not NULL.
 * @param szFormat The format, NUL-terminated, as YGuidToString takes it; NULL
 *        is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -13 "YGuid format string
 *         length is greater than one"; -13 "Invalid YGuid format character in
 *         format string"; -4 when the text cannot be allocated. */
Y_API YResult YGuidToStringA(const YGuid* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YGuidToStringW(const YGuid* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Reads a GUID in any of the four forms YGuidToString writes, its digits in
 * either case and white space around it allowed, and either fails on bad text
 * or reports it in *pResult.
 * @param hValue The text; NULL reads as the empty string.
 * @param hFormat Not used; any string or NULL.
 * @param tryParse Y_TRUE to report bad text as Y_FALSE in *pResult and
 *        return Y_OK, Y_FALSE to fail on it.
 * @param[out] pValue Receives the GUID; left as it was when the parse does
 *        not succeed. Not NULL.
 * @param[out] pResult Receives Y_TRUE when the text is a GUID, else Y_FALSE;
 *        not used (NULL allowed) when tryParse is Y_FALSE. Not NULL when
 *        tryParse is Y_TRUE.
 * @return Y_OK; -11 when pValue is NULL, or pResult when tryParse is Y_TRUE;
 *         with tryParse Y_FALSE, -13 "NULL character inside string",
 *         "Invalid GUID length", "Dashes are not found or placed in invalid
 *         positions in GUID" or "Non hex character inside GUID". */
Y_API YResult YGuidParseEx(HYString hValue, HYString hFormat, YBoolean tryParse, YGuid* pValue,
                           YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Reads a GUID as YGuidParseEx does, reporting bad text in *pResult instead
 * of failing.
 * @param hValue The text; NULL reads as the empty string.
 * @param hFormat Not used; any string or NULL.
 * @param[out] pValue Receives the GUID; left as it was when the text is not
 *        one. Not NULL.
 * @param[out] pResult Receives Y_TRUE when the text is a GUID, else Y_FALSE.
 *        Not NULL.
 * @return Y_OK, bad text included; -11 when pValue or pResult is NULL. */
Y_API YResult YGuidTryParse(HYString hValue, HYString hFormat, YGuid* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Reads a GUID as YGuidTryParse does, the unused format as char text (A) or
 * UTF-16 text (W).
 * @param hValue The text; NULL reads as the empty string.
 * @param szFormat Not used; any text or NULL.
 * @param[out] pValue Receives the GUID; left as it was when the text is not
 *        one. Not NULL.
 * @param[out] pResult Receives Y_TRUE when the text is a GUID, else Y_FALSE.
 *        Not NULL.
 * @return Y_OK, bad text included; -11 when pValue or pResult is NULL. */
Y_API YResult YGuidTryParseA(HYString hValue, const YAChar* szFormat, YGuid* pValue, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParseW(HYString hValue, const YWChar* szFormat, YGuid* pValue, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Reads a GUID from NUL-terminated char text (A) or UTF-16 text (W) as
 * YGuidTryParse does.
 * @param szValue The text, NUL-terminated; NULL reads as the empty text.
 * @param szFormat Not used; any text or NULL.
 * @param[out] pValue Receives the GUID; left as it was when the text is not
 *        one. Not NULL.
 * @param[out] pResult Receives Y_TRUE when the text is a GUID, else Y_FALSE.
 *        Not NULL.
 * @return Y_OK, bad text included; -11 when pValue or pResult is NULL. */
Y_API YResult YGuidTryParseSzA(const YAChar* szValue, const YAChar* szFormat, YGuid* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YGuidTryParseSzW(const YWChar* szValue, const YWChar* szFormat, YGuid* pValue,
                               YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Reads a GUID as YGuidParseEx does, failing on bad text.
 * @param hValue The text; NULL reads as the empty string.
 * @param hFormat Not used; any string or NULL.
 * @param[out] pValue Receives the GUID; left as it was on failure. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "NULL character inside string",
 *         "Invalid GUID length", "Dashes are not found or placed in invalid
 *         positions in GUID" or "Non hex character inside GUID". */
Y_API YResult YGuidParse(HYString hValue, HYString hFormat, YGuid* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Reads a GUID as YGuidParse does, the unused format as char text (A) or
 * UTF-16 text (W).
 * @param hValue The text; NULL reads as the empty string.
 * @param szFormat Not used; any text or NULL.
 * @param[out] pValue Receives the GUID; left as it was on failure. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "NULL character inside string",
 *         "Invalid GUID length", "Dashes are not found or placed in invalid
 *         positions in GUID" or "Non hex character inside GUID". */
Y_API YResult YGuidParseA(HYString hValue, const YAChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidParseW(HYString hValue, const YWChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Reads a GUID from NUL-terminated char text (A) or UTF-16 text (W) as
 * YGuidParse does.
 * @param szValue The text, NUL-terminated; NULL reads as the empty text.
 * @param szFormat Not used; any text or NULL.
 * @param[out] pValue Receives the GUID; left as it was on failure. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -13 "Invalid GUID length", "Dashes
 *         are not found or placed in invalid positions in GUID" or "Non hex
 *         character inside GUID". */
Y_API YResult YGuidParseSzA(const YAChar* szValue, const YAChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
Y_API YResult YGuidParseSzW(const YWChar* szValue, const YWChar* szFormat, YGuid* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The GUID type's text slot: writes the GUID as YGuidToString does.
 * @param[in] pValue The GUID. Not NULL.
 * @param valueSize The size of the value: 16.
 * @param hFormat The format, as YGuidToString takes it; NULL is empty.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the
 *         message names phValue); -10 "valueSize is invalid" for a size other
 *         than 16; -13 for an invalid format, as
 *         YGuidToString; -4 when the text cannot be allocated. */
Y_API YResult YGuidValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * The GUID type's parse slot: reads a GUID as YGuidParseEx does.
 * @param hType Not used: the slot reads GUIDs only; any type or NULL.
 * @param hValue The text; NULL reads as the empty string.
 * @param hFormat Not used; any string or NULL.
 * @param tryParse Y_TRUE to report bad text in *pResult, Y_FALSE to fail on
 *        it.
 * @param[out] pValue Receives the GUID; left as it was when the parse does
 *        not succeed. Not NULL.
 * @param valueSize The size of the value: 16.
 * @param[out] pResult As YGuidParseEx's: Not NULL when tryParse is Y_TRUE.
 * @return Y_OK; -10 "valueSize is invalid" for a size other than 16 (checked
 *         first); the codes of YGuidParseEx. */
Y_API YResult YGuidParseValue(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, void* pValue,
                              YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Makes a fresh definition record of the unsigned rational struct type for the
 * registry (YTypeRegister calls it through YURationalTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YURationalDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the unsigned rational struct type (its values are YURational
 * structures, its text slot YURationalValueToString), registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YURationalTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes an unsigned rational as its numerator and denominator in decimal
 * joined by a separator.
 * @param[in] pValue The unsigned rational. Not NULL.
 * @param hFormat The separator between numerator and denominator; NULL or
 *        empty gives "/", and then a denominator of 1 gives the numerator
 *        alone.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YURationalToString(const YURational* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes an unsigned rational as text, as YURationalToString does, with the
 * format as char text (A) or UTF-16 text (W).
 * @param[in] pValue The unsigned rational. Not NULL.
 * @param szFormat The format, NUL-terminated, as YURationalToString takes it;
 *        NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YURationalToStringA(const YURational* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YURationalToStringW(const YURational* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The unsigned rational type's text slot: writes the value as
 * YURationalToString does.
 * @param[in] pValue The unsigned rational. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The format, as YURationalToString takes it; NULL is empty.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -4 when the text cannot be allocated. */
Y_API YResult YURationalValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the signed rational struct type for the
 * registry (YTypeRegister calls it through YRationalTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YRationalDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the signed rational struct type (its values are YRational
 * structures, its text slot YRationalValueToString), registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YRationalTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes a signed rational as its numerator and denominator in signed decimal
 * joined by a separator.
 * @param[in] pValue The signed rational. Not NULL.
 * @param hFormat The separator between numerator and denominator; NULL or
 *        empty gives "/", and then a denominator of 1 gives the numerator
 *        alone.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YRationalToString(const YRational* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a signed rational as text, as YRationalToString does, with the format
 * as char text (A) or UTF-16 text (W).
 * @param[in] pValue The signed rational. Not NULL.
 * @param szFormat The format, NUL-terminated, as YRationalToString takes it;
 *        NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YRationalToStringA(const YRational* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRationalToStringW(const YRational* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The signed rational type's text slot: writes the value as YRationalToString
 * does.
 * @param[in] pValue The signed rational. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat The format, as YRationalToString takes it; NULL is empty.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -4 when the text cannot be allocated. */
Y_API YResult YRationalValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                     HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the complex number struct type for the
 * registry (YTypeRegister calls it through YComplexTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YComplexDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the complex number struct type (its values are YComplex
 * structures, its text slot YComplexValueToString), registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YComplexTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes a complex number as "(Real, Imaginary)", both parts written by
 * YDoubleToString in the one number format.
 * @param[in] pValue The complex number. Not NULL.
 * @param hFormat The number format of both parts, as YDoubleToString takes it;
 *        NULL or empty is the general notation.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -13 for an invalid format,
 *         as YDoubleToString; -4 when the text cannot be allocated. */
Y_API YResult YComplexToString(const YComplex* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a complex number as text, as YComplexToString does, with the format
 * as char text (A) or UTF-16 text (W).
 * @param[in] pValue The complex number. Not NULL.
 * @param szFormat The format, NUL-terminated, as YComplexToString takes it;
 *        NULL is empty.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -13 for an invalid format,
 *         as YDoubleToString; -4 when the text cannot be allocated. */
Y_API YResult YComplexToStringA(const YComplex* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YComplexToStringW(const YComplex* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The complex number type's text slot: writes the value as YComplexToString
 * does.
 * @param[in] pValue The complex number. Not NULL.
 * @param valueSize The size of the value: 16.
 * @param hFormat The format, as YComplexToString takes it; NULL is empty.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 16;
 *         -13 for an invalid format, as YDoubleToString; -4 when the text
 *         cannot be allocated. */
Y_API YResult YComplexValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the index pair struct type for the
 * registry (YTypeRegister calls it through YIndexPairTypeOf; a program has no
 * need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YIndexPairDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the index pair struct type (its values are YIndexPair structures,
 * its text slot YIndexPairValueToString), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YIndexPairTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes an index pair as "Index1, Index2" in signed decimal.
 * @param[in] pValue The index pair. Not NULL.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YIndexPairToString(const YIndexPair* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes an index pair as text, as YIndexPairToString does, with the format as
 * char text (A) or UTF-16 text (W).
 * @param[in] pValue The index pair. Not NULL.
 * @param szFormat Not used; any text or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YIndexPairToStringA(const YIndexPair* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIndexPairToStringW(const YIndexPair* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The index pair type's text slot: writes the value as YIndexPairToString
 * does.
 * @param[in] pValue The index pair. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -4 when the text cannot be allocated. */
Y_API YResult YIndexPairValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                      HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the range struct type for the registry
 * (YTypeRegister calls it through YRangeTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YRangeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the range struct type (its values are YRange structures, its text
 * slot YRangeValueToString), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YRangeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes a range as "From-To" in signed decimal.
 * @param[in] pValue The range. Not NULL.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YRangeToString(const YRange* pValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a range as text, as YRangeToString does, with the format as char text
 * (A) or UTF-16 text (W).
 * @param[in] pValue The range. Not NULL.
 * @param szFormat Not used; any text or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YRangeToStringA(const YRange* pValue, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YRangeToStringW(const YRange* pValue, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The range type's text slot: writes the value as YRangeToString does.
 * @param[in] pValue The range. Not NULL.
 * @param valueSize The size of the value: 8.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 8;
 *         -4 when the text cannot be allocated. */
Y_API YResult YRangeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                  HYString* phString) Y_NOEXCEPT;

/** \ingroup values
 * Makes a fresh definition record of the string pair struct type for the
 * registry (YTypeRegister calls it through YNameStringPairTypeOf; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNameStringPairDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the string pair struct type (its values are YNameStringPair
 * structures, its dispose, copy and assignment slots
 * YNameStringPairDisposeValue, YNameStringPairCopyValue and
 * YNameStringPairSetValue), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNameStringPairTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Fills an uninitialised string pair with its own references to a key and a
 * value, both or neither; the fields are not read first, so an initialised
 * pair's handles would leak.
 * @param hKey The key, of which the pair takes a reference of its own (a new
 *        heap copy of a string in a caller header); NULL allowed (the field is
 *        then NULL).
 * @param hValue The value, of which the pair takes a reference of its own (a
 *        new heap copy of a string in a caller header); NULL allowed (the
 *        field is then NULL).
 * @param[out] pValue The pair to fill; left as it was on failure. The caller
 *        ends it with YNameStringPairDispose. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -4 when a string cannot be copied. */
Y_API YResult YNameStringPairInit(HYString hKey, HYString hValue, YNameStringPair* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Fills an uninitialised string pair with new strings of a NUL-terminated char
 * text (A) or UTF-16 text (W) key and value, as YNameStringPairInit does.
 * @param szKey The key, NUL-terminated; NULL gives a NULL field.
 * @param szValue The value, NUL-terminated; NULL gives a NULL field.
 * @param[out] pValue The pair to fill; left as it was on failure. The caller
 *        ends it with YNameStringPairDispose. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -4 when a string cannot be allocated. */
Y_API YResult YNameStringPairInitA(const YAChar* szKey, const YAChar* szValue, YNameStringPair* pValue) Y_NOEXCEPT;
Y_API YResult YNameStringPairInitW(const YWChar* szKey, const YWChar* szValue, YNameStringPair* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Fills an uninitialised string pair with its own references to another pair's
 * key and value, as YNameStringPairInit does with them.
 * @param[in] pSrcValue The pair copied. Not NULL.
 * @param[out] pDstValue The pair to fill; left as it was on failure. The
 *        caller ends it with YNameStringPairDispose. Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -4 when a string
 *         cannot be copied. */
Y_API YResult YNameStringPairCopy(const YNameStringPair* pSrcValue, YNameStringPair* pDstValue) Y_NOEXCEPT;
/** \ingroup values
 * Assigns a string pair over an initialised one: the new references are taken
 * first, then the destination's old handles are released, so a pair assigned
 * to itself keeps its handles alive.
 * @param[in] pSrcValue The pair assigned. Not NULL.
 * @param[in,out] pDstValue The initialised pair assigned to; left as it was on
 *        failure. Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -4 when a string
 *         cannot be copied. */
Y_API YResult YNameStringPairSet(const YNameStringPair* pSrcValue, YNameStringPair* pDstValue) Y_NOEXCEPT;
/** \ingroup values
 * Ends a string pair: releases its key and its value (NULL fields are skipped)
 * without clearing the fields, which then must not be used again.
 * @param[in,out] pValue The initialised pair. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YNameStringPairDispose(YNameStringPair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The string pair type's dispose slot: ends the pair as YNameStringPairDispose
 * does.
 * @param[in,out] pValue The initialised pair. Not NULL.
 * @param valueSize The size of the value: 16.
 * @return Y_OK; -11 when pValue is NULL; -10 "valueSize is invalid" for a size
 *         other than 16. */
Y_API YResult YNameStringPairDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup values
 * The string pair type's copy slot: fills an uninitialised pair as
 * YNameStringPairCopy does.
 * @param[in] pSrcValue The pair copied. Not NULL.
 * @param srcValueSize The size of the source: 16.
 * @param[out] pDstValue The uninitialised pair to fill. Not NULL.
 * @param dstValueSize The size of the destination: 16.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10 "srcValueSize is
 *         invalid" or "dstValueSize is invalid" for a size other than 16 (the
 *         source is checked first); -4 when a string cannot be copied. */
Y_API YResult YNameStringPairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                       YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup values
 * The string pair type's assignment slot: assigns over an initialised pair as
 * YNameStringPairSet does.
 * @param[in] pSrcValue The pair assigned. Not NULL.
 * @param srcValueSize The size of the source: 16.
 * @param[in,out] pDstValue The initialised pair assigned to. Not NULL.
 * @param dstValueSize The size of the destination: 16.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10 "srcValueSize is
 *         invalid" or "dstValueSize is invalid" for a size other than 16 (the
 *         source is checked first); -4 when a string cannot be copied. */
Y_API YResult YNameStringPairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize) Y_NOEXCEPT;

/* ---- Key-value and name-value pairs ---------------------------------------- */

/** A key and a value object. A pair owns one reference to each handle it
 * holds (either may be NULL). Init fills an uninitialised pair, Set assigns
 * over an initialised one (a pair may be assigned to itself), Dispose
 * releases without clearing. */
typedef struct YKeyValuePair_ {
  /** @{ */
  /** The key and the value. */
  HYObject Key;
  HYObject Value;
  /** @} */
} YKeyValuePair;

/** A name string and a value object, owned as in YKeyValuePair. */
typedef struct YNameValuePair_ {
  HYString Key;   /**< a string of its own, never a caller-header string */
  HYObject Value; /**< a YValue in practice */
} YNameValuePair;

/** \ingroup values
 * Makes a fresh definition record of the key-value pair struct type for the
 * registry (YTypeRegister calls it through YKeyValuePairTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YKeyValuePairDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the key-value pair struct type (its values are YKeyValuePair
 * structures, its dispose, copy and assignment slots
 * YKeyValuePairDisposeValue, YKeyValuePairCopyValue and
 * YKeyValuePairSetValue), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YKeyValuePairTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Fills an uninitialised key-value pair with its own references to a key and a
 * value, both or neither; the fields are not read first, so an initialised
 * pair's handles would leak.
 * @param hKey The key, of which the pair takes a new reference; NULL allowed
 *        (the field is then NULL).
 * @param hValue The value, of which the pair takes a new reference; NULL
 *        allowed (the field is then NULL).
 * @param[out] pValue The pair to fill; left as it was on failure. The caller
 *        ends it with YKeyValuePairDispose. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YKeyValuePairInit(HYObject hKey, HYObject hValue, YKeyValuePair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Fills an uninitialised key-value pair with its own references to another
 * pair's key and value, as YKeyValuePairInit does with them.
 * @param[in] pSrcValue The pair copied. Not NULL.
 * @param[out] pDstValue The pair to fill; left as it was on failure. The
 *        caller ends it with YKeyValuePairDispose. Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL. */
Y_API YResult YKeyValuePairCopy(const YKeyValuePair* pSrcValue, YKeyValuePair* pDstValue) Y_NOEXCEPT;
/** \ingroup values
 * Assigns a key-value pair over an initialised one: the new references are
 * taken first, then the destination's old handles are released, so a pair
 * assigned to itself keeps its handles alive.
 * @param[in] pSrcValue The pair assigned. Not NULL.
 * @param[in,out] pDstValue The initialised pair assigned to; left as it was on
 *        failure. Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL. */
Y_API YResult YKeyValuePairSet(const YKeyValuePair* pSrcValue, YKeyValuePair* pDstValue) Y_NOEXCEPT;
/** \ingroup values
 * Ends a key-value pair: releases its key and its value (NULL fields are
 * skipped) without clearing the fields, which then must not be used again.
 * @param[in,out] pValue The initialised pair. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YKeyValuePairDispose(YKeyValuePair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The key-value pair type's dispose slot: ends the pair as
 * YKeyValuePairDispose does.
 * @param[in,out] pValue The initialised pair. Not NULL.
 * @param valueSize The size of the value: 16.
 * @return Y_OK; -11 when pValue is NULL; -10 "valueSize is invalid" for a size
 *         other than 16. */
Y_API YResult YKeyValuePairDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup values
 * The key-value pair type's copy slot: fills an uninitialised pair as
 * YKeyValuePairCopy does.
 * @param[in] pSrcValue The pair copied. Not NULL.
 * @param srcValueSize The size of the source: 16.
 * @param[out] pDstValue The uninitialised pair to fill. Not NULL.
 * @param dstValueSize The size of the destination: 16.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10 "srcValueSize is
 *         invalid" or "dstValueSize is invalid" for a size other than 16 (the
 *         source is checked first). */
Y_API YResult YKeyValuePairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                     YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup values
 * The key-value pair type's assignment slot: assigns over an initialised pair
 * as YKeyValuePairSet does.
 * @param[in] pSrcValue The pair assigned. Not NULL.
 * @param srcValueSize The size of the source: 16.
 * @param[in,out] pDstValue The initialised pair assigned to. Not NULL.
 * @param dstValueSize The size of the destination: 16.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10 "srcValueSize is
 *         invalid" or "dstValueSize is invalid" for a size other than 16 (the
 *         source is checked first). */
Y_API YResult YKeyValuePairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                    YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the name-value pair struct type for the
 * registry (YTypeRegister calls it through YNameValuePairTypeOf; a program has
 * no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YNameValuePairDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the name-value pair struct type (its values are YNameValuePair
 * structures, its dispose, copy and assignment slots
 * YNameValuePairDisposeValue, YNameValuePairCopyValue and
 * YNameValuePairSetValue), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YNameValuePairTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Fills an uninitialised name-value pair with its own references to a key and
 * a value, both or neither; the fields are not read first, so an initialised
 * pair's handles would leak.
 * @param hKey The key, of which the pair takes a reference of its own (a new
 *        heap copy of a string in a caller header); NULL allowed (the field is
 *        then NULL).
 * @param hValue The value, of which the pair takes a new reference; NULL
 *        allowed (the field is then NULL).
 * @param[out] pValue The pair to fill; left as it was on failure. The caller
 *        ends it with YNameValuePairDispose. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -4 when a string cannot be copied. */
Y_API YResult YNameValuePairInit(HYString hKey, HYObject hValue, YNameValuePair* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Fills an uninitialised name-value pair with a new string of a NUL-terminated
 * char text (A) or UTF-16 text (W) name and a new reference to a value, as
 * YNameValuePairInit does.
 * @param szKey The name, NUL-terminated; NULL gives a NULL field.
 * @param hValue The value, of which the pair takes a new reference; NULL
 *        allowed (the field is then NULL).
 * @param[out] pValue The pair to fill; left as it was on failure. The caller
 *        ends it with YNameValuePairDispose. Not NULL.
 * @return Y_OK; -11 when pValue is NULL; -4 when the string cannot be
 *         allocated. */
Y_API YResult YNameValuePairInitA(const YAChar* szKey, HYObject hValue, YNameValuePair* pValue) Y_NOEXCEPT;
Y_API YResult YNameValuePairInitW(const YWChar* szKey, HYObject hValue, YNameValuePair* pValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Fills an uninitialised name-value pair with its own references to another
 * pair's key and value, as YNameValuePairInit does with them.
 * @param[in] pSrcValue The pair copied. Not NULL.
 * @param[out] pDstValue The pair to fill; left as it was on failure. The
 *        caller ends it with YNameValuePairDispose. Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -4 when a string
 *         cannot be copied. */
Y_API YResult YNameValuePairCopy(const YNameValuePair* pSrcValue, YNameValuePair* pDstValue) Y_NOEXCEPT;
/** \ingroup values
 * Assigns a name-value pair over an initialised one: the new references are
 * taken first, then the destination's old handles are released, so a pair
 * assigned to itself keeps its handles alive.
 * @param[in] pSrcValue The pair assigned. Not NULL.
 * @param[in,out] pDstValue The initialised pair assigned to; left as it was on
 *        failure. Not NULL.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -4 when a string
 *         cannot be copied. */
Y_API YResult YNameValuePairSet(const YNameValuePair* pSrcValue, YNameValuePair* pDstValue) Y_NOEXCEPT;
/** \ingroup values
 * Ends a name-value pair: releases its key and its value (NULL fields are
 * skipped) without clearing the fields, which then must not be used again.
 * @param[in,out] pValue The initialised pair. Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YNameValuePairDispose(YNameValuePair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * The name-value pair type's dispose slot: ends the pair as
 * YNameValuePairDispose does.
 * @param[in,out] pValue The initialised pair. Not NULL.
 * @param valueSize The size of the value: 16.
 * @return Y_OK; -11 when pValue is NULL; -10 "valueSize is invalid" for a size
 *         other than 16. */
Y_API YResult YNameValuePairDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup values
 * The name-value pair type's copy slot: fills an uninitialised pair as
 * YNameValuePairCopy does.
 * @param[in] pSrcValue The pair copied. Not NULL.
 * @param srcValueSize The size of the source: 16.
 * @param[out] pDstValue The uninitialised pair to fill. Not NULL.
 * @param dstValueSize The size of the destination: 16.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10 "srcValueSize is
 *         invalid" or "dstValueSize is invalid" for a size other than 16 (the
 *         source is checked first); -4 when a string cannot be copied. */
Y_API YResult YNameValuePairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup values
 * The name-value pair type's assignment slot: assigns over an initialised pair
 * as YNameValuePairSet does.
 * @param[in] pSrcValue The pair assigned. Not NULL.
 * @param srcValueSize The size of the source: 16.
 * @param[in,out] pDstValue The initialised pair assigned to. Not NULL.
 * @param dstValueSize The size of the destination: 16.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10 "srcValueSize is
 *         invalid" or "dstValueSize is invalid" for a size other than 16 (the
 *         source is checked first); -4 when a string cannot be copied. */
Y_API YResult YNameValuePairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                     YSizeType dstValueSize) Y_NOEXCEPT;

/** \ingroup values
 * Makes a fresh definition record of the flag enum type of member attributes
 * for the registry (YTypeRegister calls it through YAttributesTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YAttributesDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the flag enum type of member attributes (its values YInt32 flags,
 * their names those of the YA constants without the prefix), registered on its
 * first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YAttributesTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the flag enum type of operating-system
 * families for the registry (YTypeRegister calls it through YOSFamilyTypeOf; a
 * program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YOSFamilyDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the flag enum type of operating-system families (its values YInt32
 * flags, their names those of the YOSF constants without the prefix),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YOSFamilyTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Versions, YTypes and YHandle ------------------------------------------ */

/** A version: major in the high byte, minor in the low byte (4.1 is 0x0401);
 * its text is "major.minor". */
typedef YUInt16 YVersion;
/** A version range: the lower bound in the high 16 bits, the upper bound in
 * the low 16 bits, both inclusive; bounds compare as unsigned 16-bit
 * numbers. */
typedef YUInt32 YVersionRange;

/** \ingroup values
 * Makes a fresh definition record of the version type for the registry
 * (YTypeRegister calls it through YVersionTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YVersionDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the version type (its values YVersion numbers, stored as YUInt16,
 * with the compare, hash and text slots YVersionCompareValues,
 * YVersionGetValueHashCode and YVersionValueToString), registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YVersionTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Writes a version as "major.minor", both in decimal (4.1 for 0x0401).
 * @param value The version.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YVersionToString(YVersion value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a version as YVersionToString does, the unused format as char text
 * (A) or UTF-16 text (W).
 * @param value The version.
 * @param szFormat Not used; any text or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YVersionToStringA(YVersion value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionToStringW(YVersion value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The version type's compare slot: compares two versions as unsigned 16-bit
 * numbers, with the reversed sign of the primitive types.
 * @param[in] pValue1 The first version. Not NULL.
 * @param value1Size The size of the value: 2.
 * @param[in] pValue2 The second version. Not NULL.
 * @param value2Size The size of the value: 2.
 * @param[out] pResult Receives -1 when the first version is the greater, 1
 *        when it is the smaller, 0 when they are equal. Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10 "value1Size
 *         is invalid" or "value2Size is invalid" for a size other than 2. */
Y_API YResult YVersionCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The version type's hash slot: gives the hash code of a version as that of
 * the YUInt16 it is stored as.
 * @param[in] pValue The version. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 2. */
Y_API YResult YVersionGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The version type's text slot: writes the version as YVersionToString does.
 * @param[in] pValue The version. Not NULL.
 * @param valueSize The size of the value: 2.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 2;
 *         -4 when the text cannot be allocated. */
Y_API YResult YVersionValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                    HYString* phString) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the version range type for the registry
 * (YTypeRegister calls it through YVersionRangeTypeOf; a program has no need
 * to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YVersionRangeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the version range type (its values YVersionRange bounds, stored as
 * YUInt32, with the hash and text slots YVersionRangeGetValueHashCode and
 * YVersionRangeValueToString), registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YVersionRangeTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a version lies within a range, both bounds included; it cannot
 * fail.
 * @param value The range.
 * @param version The version.
 * @return Y_TRUE when the lower bound <= version <= the upper bound, else
 *         Y_FALSE (always Y_FALSE for a range whose lower bound is above its
 *         upper). */
Y_API YBoolean YVersionRangeContains(YVersionRange value, YVersion version) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a range holds the whole of another, both bounds included; it
 * cannot fail.
 * @param value The outer range.
 * @param other The range tested.
 * @return Y_TRUE when value's lower bound <= other's lower bound and other's
 *         upper bound <= value's upper bound, else Y_FALSE. */
Y_API YBoolean YVersionRangeContainsRange(YVersionRange value, YVersionRange other) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether two ranges share at least one version; it cannot fail.
 * @param value The first range.
 * @param other The second range.
 * @return Y_TRUE when each range's lower bound is at most the other's upper
 *         bound, else Y_FALSE. */
Y_API YBoolean YVersionRangeIntersectsWith(YVersionRange value, YVersionRange other) Y_NOEXCEPT;
/** \ingroup values
 * Gives the versions two ranges share: from the greater lower bound to the
 * smaller upper bound; it cannot fail.
 * @param value The first range.
 * @param other The second range.
 * @return The shared range, or 0 when the ranges share no version (0 is also
 *         the range of version 0.0 alone). */
Y_API YVersionRange YVersionRangeIntersect(YVersionRange value, YVersionRange other) Y_NOEXCEPT;
/** \ingroup values
 * Writes a version range as "major.minor" when both bounds are the same
 * version, else as "major.minor-major.minor", lower bound first.
 * @param value The range.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YVersionRangeToString(YVersionRange value, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Writes a version range as YVersionRangeToString does, the unused format as
 * char text (A) or UTF-16 text (W).
 * @param value The range.
 * @param szFormat Not used; any text or NULL.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -4 when the text cannot be
 *         allocated. */
Y_API YResult YVersionRangeToStringA(YVersionRange value, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YVersionRangeToStringW(YVersionRange value, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The version range type's hash slot: gives the hash code of a range as that
 * of the YUInt32 it is stored as.
 * @param[in] pValue The range. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param[out] pResult Receives the hash code. Not NULL.
 * @return Y_OK; -11 when pValue or pResult is NULL; -10 "valueSize is invalid"
 *         for a size other than 4. */
Y_API YResult YVersionRangeGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The version range type's text slot: writes the range as
 * YVersionRangeToString does.
 * @param[in] pValue The range. Not NULL.
 * @param valueSize The size of the value: 4.
 * @param hFormat Not used; any string or NULL.
 * @param[out] phString Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when pValue or phString is NULL (for phString the message
 *         names phValue); -10 "valueSize is invalid" for a size other than 4;
 *         -4 when the text cannot be allocated. */
Y_API YResult YVersionRangeValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                         HYString* phString) Y_NOEXCEPT;

/** \ingroup values
 * Makes a fresh definition record of the YTypes type for the registry
 * (YTypeRegister calls it through YTypesTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTypesDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the YTypes type (a static object type without instances),
 * registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTypesTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a fresh definition record of the YHandle type for the registry
 * (YTypeRegister calls it through YHandleTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YHandleDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the YHandle type (the plain public handle type), registered on its
 * first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YHandleTypeOf(HYType* phType) Y_NOEXCEPT;

#endif
