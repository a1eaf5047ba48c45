/** \file
 * YCore's boxed values: the value cast engine, YValue and YArray.  Part of
 * core/values.h. */
#ifndef Y_CORE_VALUES_BOXED_VALUES_H
#define Y_CORE_VALUES_BOXED_VALUES_H

#include "../core.h"
#include "../text.h"
#include "../types.h"
#include "number_text.h"

/* ---- Value casts ------------------------------------------------------------ */

/** A typed run: a type (NULL for a NULL value, source only), attributes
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
/** \ingroup values
 * The step of YCastValues that looks into a boxed source: when the source is
 * one YValue handle that the destination does not take as it is (the
 * destination is not one YValue or YArray, nor one object for a value that
 * holds no object), replaces the source's description by the value's content,
 * borrowed (the caller keeps the YValue alive meanwhile); a NULL handle
 * becomes a NULL value.  Any other source is left as it is.  The source's
 * standard-value attribute bits are kept.
 * @param[in,out] phSrcType The source's type; receives the boxed content's
 *        type (NULL for a NULL handle). Not NULL; *phSrcType NULL is a NULL
 *        source, left alone.
 * @param[in,out] pSrcAttributes The source's attributes; receives the
 *        content's. Not NULL.
 * @param[in,out] parSrcValues The source's values; receives the content's
 *        values, owned by the YValue (NULL for a NULL handle). Not NULL.
 * @param[in,out] pSrcValuesSize The size of the source's values in bytes;
 *        receives the content's (0 for a NULL handle). Not NULL.
 * @param[in,out] pSrcValuesLength The number of source values; receives the
 *        content's (1 for a NULL handle). Not NULL.
 * @param[out] pSrcHasValue Receives Y_TRUE when the source was replaced, else
 *        left as it was. Not NULL.
 * @param hDstType The destination's type. Not NULL.
 * @param dstAttributes The destination's attributes.
 * @return Y_OK, the source replaced or not; -11 when a pointer or hDstType is
 *         NULL (checked in the order of the parameters); -10 "Value size is
 *         not equal to specified type instance size" when the size of a
 *         YValue source is not that of one handle. */
Y_API YResult YValueUnboxCastSource(HYType* phSrcType, YAttributes* pSrcAttributes, const void** parSrcValues,
                                    YSizeType* pSrcValuesSize, YInt32* pSrcValuesLength, YBoolean* pSrcHasValue,
                                    HYType hDstType, YAttributes dstAttributes) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a cast boxes its source: the destination is one YValue, or
 * one YArray for an array source.
 * @param hSrcType The source's type; not used, any type or NULL.
 * @param srcAttributes The source's attributes (only yaArray counts).
 * @param hDstType The destination's type. Not NULL.
 * @param dstAttributes The destination's attributes: with yaArray the cast
 *        never boxes.
 * @param[out] pResult Receives Y_TRUE when the cast boxes, else Y_FALSE. Not
 *        NULL.
 * @return Y_OK; -11 when hDstType or pResult is NULL. */
Y_API YResult YValueIsBoxingCast(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                 YAttributes dstAttributes, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a cast has to convert its values or may copy them as they
 * are: a conversion is needed when the types differ or their value
 * attributes, normalised for their types, differ outside yaSignNeutral,
 * yaSingleValue, yaSet and yaCache (and yaLocal and yaGlobal for date-times
 * when either side names no kind).
 * @param hSrcType The source's type; NULL for a NULL source.
 * @param srcAttributes The source's attributes.
 * @param hDstType The destination's type. Not NULL.
 * @param dstAttributes The destination's attributes.
 * @param[out] pResult Receives Y_TRUE when a conversion is needed, else
 *        Y_FALSE. Not NULL.
 * @return Y_OK; -11 when hDstType or pResult is NULL. */
Y_API YResult YValueCastNeedsConversion(HYType hSrcType, YAttributes srcAttributes, HYType hDstType,
                                        YAttributes dstAttributes, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Boxed values ------------------------------------------------------------- */

/** \ingroup values
 * Makes a fresh definition record of the YValue type for the registry
 * (YTypeRegister calls it through YValueTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YValueDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the YValue type: an immutable, reference-counted object holding
 * one value or an array of values of any registered type with its attributes
 * (a value whose attributes carry yaArray is a YArray), handled as HYObject
 * handles, NULL standing for no value; every conversion into or out of a
 * value goes through YCastValues.  Registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YValueTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * The YValue type's dispose procedure, which YObjectUnref runs on a value's
 * last reference: releases what the value holds (its elements through the
 * free procedure it was made with or its type's dispose slot, its callbacks,
 * its reference to its type) and its block of values; a failure does not stop
 * the rest from being released.  A program does not call it.
 * @param hObject The value being freed. Not NULL.
 * @return Y_OK; -11 when hObject is NULL; else the first failure met: that of
 *         the free procedure or of the type's dispose slot, or -7 "YType is
 *         not available" for elements whose type is no longer registered. */
Y_API YResult YValueDisposeInstance(HYObject hObject) Y_NOEXCEPT;

/** @{ */
/** The general creator.  valuesSize must be valuesLength times the type's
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
/** @} */
/** @{ */
/** A new value of one element: of the type a type function gives (as
 * YValueCreate), or of a primitive type or a string, with attributes
 * (yaNullable and the like). The caller releases it with YObjectUnref. */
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
/** @} */
/** @{ */
/** A zero-terminated text (NULL: a NULL handle). */
Y_API YResult YValueCreateStringA(const YAChar* szValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateStringW(const YWChar* szValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** A new value holding an object handle of hType (or of the type a type
 * function gives), with a reference of its own; the caller releases the
 * value. */
Y_API YResult YValueCreateObject(HYType hType, HYObject hValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateObjectByTypeOf(YTypeOfProc pTypeOf, HYObject hValue, YAttributes attributes,
                                         HYObject* phValue) Y_NOEXCEPT;
/** @} */
/** A pointer value whose callbacks the value holds: free is called as
 * YResult proc(YPointer value, void* pParam) once per element when the value
 * is disposed (in place of the type's DisposeValue); hash as
 * YResult proc(YPointer value, YInt32* pHash, void* pParam) and equality as
 * YResult proc(YPointer value1, YPointer value2, YBoolean* pResult,
 * void* pParam) serve the value's own hash and equality.  Procedures are
 * passed cast to YCallbackProc. */
Y_API YResult YValueCreatePointerEx(YPointer value, HYCallback hFree, HYCallback hGetHashCode, HYCallback hEquals,
                                    YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** YValueCreatePointerEx with procedures and their parameters instead of
 * callbacks. */
Y_API YResult YValueCreatePointerExProc(YPointer value, YCallbackProc pFree, void* pFreeParam,
                                        YCallbackProc pGetHashCode, void* pGetHashCodeParam, YCallbackProc pEquals,
                                        void* pEqualsParam, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** The free callback of a pointer value, with a new reference, or NULL when
 * it has none. */
Y_API YResult YValueGetFreeCallback(HYObject hValue, HYCallback* phCallback) Y_NOEXCEPT;

/** @{ */
/** Accessors; the pointer is borrowed while the value lives. */
Y_API YResult YValueGetType(HYObject hValue, HYType* phType) Y_NOEXCEPT;
Y_API YResult YValueGetAttributes(HYObject hValue, YAttributes* pResult) Y_NOEXCEPT;
Y_API YResult YValueGetPtr(HYObject hValue, void** pResult) Y_NOEXCEPT;
Y_API YResult YValueGetSize(HYObject hValue, YSizeType* pResult) Y_NOEXCEPT;
Y_API YResult YValueGetTypeCode(HYObject hValue, YTypeCode* pResult) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The content converted into caller memory with copy semantics: the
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
/** \ingroup values
 * Reads a value's content as a YInt32, converting it as YCastValues does:
 * a wider or unsigned integer must fit, a floating-point value loses its
 * fraction (toward zero), a Boolean gives 0 or 1, and a text is parsed as a
 * number in hFormat.
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the result: yaSignNeutral reads an
 *        unsigned value of the same width by its bits (0xFFFFFFFF... as -1);
 *        yaArray and yaNullable are ignored, and so are the attributes that
 *        describe no value.
 * @param hFormat The number format a text is parsed with (as
 *        YInt32ParseExCharsW reads it); NULL is the general notation.  Not
 *        used for a value that is not a text.
 * @param[out] pValue Receives the number.  Not NULL.
 * @return Y_OK; -11 when hValue or pValue is NULL; -8 "Overflow occurred" for
 *         a number outside the YInt32 range (a YUInt32 or larger beyond it without
 *         yaSignNeutral, a floating-point value out of range); -13 for a text
 *         that is no number (such as "No digits found in string" for an empty
 *         text); -13 for an invalid format when a text is parsed; -18 for a
 *         value that converts to no number ("Can not cast source value to
 *         destination value" for an object, "Can not cast array value to
 *         non-array value" for an array). */
Y_API YResult YValueGetInt32Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetUInt64Value(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YUInt64* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Reads a value's content as a YInt64, converting it as YCastValues does:
 * a wider or unsigned integer must fit, a floating-point value loses its
 * fraction (toward zero), a Boolean gives 0 or 1, and a text is parsed as a
 * number in hFormat.
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the result: yaSignNeutral reads an
 *        unsigned value of the same width by its bits (0xFFFFFFFF... as -1);
 *        yaArray and yaNullable are ignored, and so are the attributes that
 *        describe no value.
 * @param hFormat The number format a text is parsed with (as
 *        YInt64ParseExCharsW reads it); NULL is the general notation.  Not
 *        used for a value that is not a text.
 * @param[out] pValue Receives the number.  Not NULL.
 * @return Y_OK; -11 when hValue or pValue is NULL; -8 "Overflow occurred" for
 *         a number outside the YInt64 range (a YUInt64 beyond it without
 *         yaSignNeutral, a floating-point value out of range); -13 for a text
 *         that is no number (such as "No digits found in string" for an empty
 *         text); -13 for an invalid format when a text is parsed; -18 for a
 *         value that converts to no number ("Can not cast source value to
 *         destination value" for an object, "Can not cast array value to
 *         non-array value" for an array). */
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
/** @} */
/** A value without type gives the shared empty string. */
Y_API YResult YValueGetStringValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** The content as an object handle of hType (or of the type a type function
 * gives), with a new reference the caller releases. */
Y_API YResult YValueGetObjectValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                                   HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueGetObjectValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes,
                                           HYString hFormat, HYObject* phValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** The content assigned to variables that hold values (assignment semantics);
 * a NULL hValue is a NULL value. */
Y_API YResult YValueUnboxValues(HYObject hValue, HYType hType, YAttributes attributes, void* pValues,
                                YSizeType valuesSize, YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YValueUnboxValue(HYObject hValue, HYType hType, YAttributes attributes, void* pValue,
                               YSizeType valueSize, YBoolean* pHasValue) Y_NOEXCEPT;
Y_API YResult YValueUnboxValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, void* pValue,
                                       YSizeType valueSize, YBoolean* pHasValue) Y_NOEXCEPT;
/** @} */

/** @{ */
/** A value of another type: the same handle when no conversion is needed, NULL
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
/** @} */

/** @{ */
/** Object slots of YValue. */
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
/** @} */
/** The element index a property name "[i]" denotes, or -1. */
Y_API YResult YValueGetElementIndex(HYObject hValue, HYString hName, YInt32* pIndex) Y_NOEXCEPT;

/* ---- Arrays ------------------------------------------------------------------ */

/** @{ */
/** YArray: a YValue whose attributes always carry yaArray and never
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
/** @} */
/** @{ */
/** Each element a new YString of the zero-terminated text arValues[i]. */
Y_API YResult YArrayCreateStringA(const YAChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                  HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateStringW(const YWChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                  HYObject* phArray) Y_NOEXCEPT;
/** @} */
/** @{ */
/** A new array of object handles of hType (or of the type a type function
 * gives), each with a reference of its own. */
Y_API YResult YArrayCreateObject(HYType hType, const HYObject* arhValues, YInt32 valuesLength, YAttributes attributes,
                                 HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateObjectByTypeOf(YTypeOfProc pTypeOf, const HYObject* arhValues, YInt32 valuesLength,
                                         YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
/** @} */
/** An array of pointers with the callbacks of YValueCreatePointerEx: free is
 * called once for every element when the array is disposed. */
Y_API YResult YArrayCreatePointerWithFree(const YPointer* arValues, YInt32 valuesLength, HYCallback hFree,
                                          HYCallback hGetHashCode, HYCallback hEquals, YAttributes attributes,
                                          HYObject* phValue) Y_NOEXCEPT;
/** A NULL procedure with a NULL parameter gives no callback. */
Y_API YResult YArrayCreatePointerWithFreeProc(const YPointer* arValues, YInt32 valuesLength, YCallbackProc pFree,
                                              void* pFreeParam, YCallbackProc pGetHashCode, void* pGetHashCodeParam,
                                              YCallbackProc pEquals, void* pEqualsParam, YAttributes attributes,
                                              HYObject* phValue) Y_NOEXCEPT;

/** The number of elements. */
Y_API YResult YArrayGetLength(HYObject hArray, YInt32* pValue) Y_NOEXCEPT;
/** @{ */
/** All elements, converted to hType: valuesLength values in valuesSize bytes. */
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
/** @} */
/** @{ */
/** One element: "index is less than zero" / "index is out of range". */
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
/** @} */

#endif
