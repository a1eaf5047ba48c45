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

/** \ingroup values
 * Turns one typed run of values into another, the conversion every value
 * read, write and box of the library goes through.  A typed run is a type
 * (NULL for a NULL value, source only), attributes (yaArray for several
 * values, yaNullable with a has-value flag), the values back to back, their
 * size in bytes and their number (1 without yaArray).  In order: a YValue
 * source is unboxed, a cast into one YValue or YArray boxes the source, an
 * array becomes a text "[a, b]" only for a YString destination, runs that
 * need no conversion are copied (through the type's copy or assignment),
 * date-times change kind, objects pass along their hierarchy, texts are
 * parsed (an empty text into a nullable destination gives no value) and
 * values formatted (with hFormat and, under yaStdValues, the standard-value
 * procedures), and the rest is cast by the root type codes.  Handles written
 * into the destination carry one reference each; on a failure midway the
 * elements already written are disposed again and zero-filled.
 * @param hSrcType The source's type; NULL is a NULL value, which becomes the
 *        destination's "no value" (a zero word for handle types, refused
 *        for other types unless the destination is nullable).
 * @param srcAttributes The source's attributes.
 * @param[in] arSrcValues The source's values.  NULL only when
 *        srcValuesSize is 0.
 * @param srcValuesSize The size of the source's values in bytes: its number
 *        of values times the type's value size.
 * @param srcValuesLength The number of source values; 1 without yaArray.
 * @param srcHasValue Y_FALSE for a nullable source without value; read only
 *        under yaNullable.
 * @param pSrcGetStdValueCount The source's standard-value count procedure
 *        for formatting under yaStdValues; NULL for none.
 * @param pSrcGetStdValue The source's standard-value procedure; NULL for
 *        none.
 * @param pSrcStdValuesParam The parameter of both source procedures; any
 *        value.
 * @param hDstType The destination's type.  Not NULL.
 * @param dstAttributes The destination's attributes.
 * @param[in,out] arDstValues The destination's values.  NULL only when
 *        dstValuesSize is 0.
 * @param dstValuesSize The size of the destination in bytes.
 * @param dstValuesLength The number of destination values; 1 without
 *        yaArray, else that of the source.
 * @param[out] pDstHasValue Receives whether the destination got a value.
 *        Not NULL when dstAttributes has yaNullable; else not used.
 * @param pDstGetStdValueCount The destination's standard-value count
 *        procedure for parsing under yaStdValues; NULL for none.
 * @param pDstGetStdValue The destination's standard-value procedure; NULL
 *        for none.
 * @param pDstStdValuesParam The parameter of both destination procedures;
 *        any value.
 * @param isSet Y_FALSE treats the destination as uninitialised (copy);
 *        Y_TRUE assigns over the values it holds, releasing them.
 * @param hFormat The format of text conversions; NULL for the general one.
 * @return Y_OK; -11 "hDstType is NULL", "pDstHasValue is NULL" for a
 *         nullable destination, "pValue is NULL" for a NULL run of a size
 *         other than 0; -7 "YType is not available" for a type not
 *         registered; -10 "Type expected to be non-nullable", "srcAttributes
 *         does not specify yaArray and srcValuesLength is not one" (and the
 *         same words with dstValuesLength for the destination), "Value size
 *         is not equal to specified type instance size", "dstValuesLength is
 *         not equal to srcValuesLength"; -12 "valuesLength is less than
 *         zero"; -18 "Can not cast NULL value to the specified type", "Can
 *         not cast array value to non-array value", "Can not cast non-array
 *         value to array value", "Source and destination types do not share
 *         object hierarchy", "Source object is not of destination type",
 *         "Destination value is non-nullable" and "Can not cast source value
 *         to destination value" for types with no conversion; -8 "Overflow
 *         occurred" for a number out of the destination's range; -13 for a
 *         text that does not parse or an invalid format; the failures of the
 *         types' copy, parse and format procedures and of the date-time
 *         conversions; -4; -10 "The object is not of the expected type" for an
 *         hSrcType or hDstType that is not a type. */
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
 *         YValue source is not that of one handle; -10 "The object is not of
 *         the expected type" for an hDstType that is not a type. */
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
 * @return Y_OK; -11 when hDstType or pResult is NULL; -10 "The object is not of
 *         the expected type" for an hDstType that is not a type. */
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
 * @return Y_OK; -11 when hDstType or pResult is NULL; -10 "The object is not of
 *         the expected type" for an hSrcType or hDstType that is not a type. */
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
 *         not available" for elements whose type is no longer registered; -10
 *         "The object is not of the expected type" for an hObject that is not a
 *         value or an array. */
Y_API YResult YValueDisposeInstance(HYObject hObject) Y_NOEXCEPT;

/** \ingroup values
 * Makes a new YValue, or a YArray when the attributes carry yaArray, holding
 * valuesLength values of a type: the general creator the others call.  The
 * values are copied into a block of the value's own through YCastValues
 * (each handle gains a reference; object handles must be instances of
 * hType); with yaPromoteValue the value adopts pValues instead.  The stored
 * attributes lose yaNullable and the standard-value bits.  No object is made
 * for a single nullable value without value, nor for a single NULL handle of
 * a handle type: *phValue is then NULL with Y_OK.  A single
 * handle of an object type that is already a YValue and an instance of hType
 * is handed back itself, with a new reference.
 * @param hType The type of the values.  Not NULL.
 * @param attributes The values' attributes: yaArray for an array, yaNullable
 *        with hasValue, yaPromoteValue to adopt pValues.
 * @param[in] pValues The values.  With yaPromoteValue, a block of
 *        YMemoryAllocate: on success it is the value's (or freed when no
 *        object is made), on failure it stays the caller's.  NULL only when
 *        valuesSize is 0.
 * @param valuesSize The size of the values in bytes: valuesLength times the
 *        type's value size.
 * @param valuesLength The number of values; 1 without yaArray.
 * @param hasValue Y_FALSE for a nullable value without value; read only
 *        under yaNullable.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for no value and on failure.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "pValue is NULL" for a NULL block of a
 *         size other than 0, "phValue is NULL"; -7 "YType is not available"
 *         for a type not registered; -10 "Type expected to be non-nullable"
 *         (yaNullable with yaArray or on a handle type),
 *         "attributes does not specify yaArray and valuesLength is not one",
 *         "Value size is not equal to specified type instance size"; -12
 *         "valuesLength is less than zero"; -18 for an object handle that is not an
 *         instance of hType ("Source object is not of destination type", the
 *         code's standard message "The cast is invalid" for an adopted block);
 *         the failure of the type's copy procedure; -4; -10 "The object is not of the expected type" for an
 *         hType that is not a type. */
Y_API YResult YValueCreateEx(HYType hType, YAttributes attributes, const void* pValues, YSizeType valuesSize,
                             YInt32 valuesLength, YBoolean hasValue, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new single value of a type, as YValueCreateEx does for one value
 * (yaArray is dropped from the attributes).
 * @param hType The type of the value.  Not NULL.
 * @param[in] pValue The value.  Not NULL unless valueSize is 0.
 * @param valueSize The size of the value in bytes: the type's value size.
 * @param hasValue Y_FALSE for a nullable value without value; read only
 *        under yaNullable.
 * @param attributes The value's attributes (yaNullable, yaPromoteValue and
 *        the like).
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for no value and on failure.  Not NULL.
 * @return The results of YValueCreateEx; -10 "The object is not of the expected
 *         type" for an hType that is not a type. */
Y_API YResult YValueCreate(HYType hType, const void* pValue, YSizeType valueSize, YBoolean hasValue,
                           YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new single value of the type a type function hands out, as
 * YValueCreate does; the reference to the type is released again.
 * @param pTypeOf The type function, such as YInt32TypeOf.  Not NULL.
 * @param[in] pValue The value.  Not NULL unless valueSize is 0.
 * @param valueSize The size of the value in bytes: the type's value size.
 * @param hasValue Y_FALSE for a nullable value without value; read only
 *        under yaNullable.
 * @param attributes The value's attributes.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for no value and on failure.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YValueCreate. */
Y_API YResult YValueCreateByTypeOf(YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize, YBoolean hasValue,
                                   YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Boxes one number, Boolean, pointer, result code or character as a new
 * value of its type, one function per type (the type in the name); yaArray
 * and yaPromoteValue are dropped from the attributes.
 * @param value The value boxed.
 * @param attributes The value's attributes: yaNullable keeps the value as
 *        it is (a value made from a variable always has one), yaSignNeutral
 *        and the like are stored.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; on the type's first use, a failure to
 *         register it (-7 once the core's stop has begun); -4. */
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
/** @} */
/** \ingroup values
 * Boxes a string as a new YString value that holds a reference of its own
 * to it; yaArray and yaPromoteValue are dropped from the attributes.
 * @param hValue The string; NULL gives no value (*phValue NULL, Y_OK).
 * @param attributes The value's attributes; yaNullable is refused.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for a NULL string and on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -10 "Type expected to be
 *         non-nullable" for yaNullable; -4. */
Y_API YResult YValueCreateString(HYString hValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Boxes a zero-terminated text, char (A) or UTF-16 (W), as a new YString
 * value of a new string made from it.
 * @param[in] szValue The text; NULL gives no value (*phValue NULL, Y_OK).
 * @param attributes The value's attributes; yaNullable is refused.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for a NULL text and on failure.  Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; -10 "Type expected to be
 *         non-nullable" for yaNullable; -4. */
Y_API YResult YValueCreateStringA(const YAChar* szValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YValueCreateStringW(const YWChar* szValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Boxes an object handle as a new value of an object type, which holds a
 * reference of its own to the object; yaArray and yaPromoteValue are dropped
 * from the attributes.  A handle that is itself a YValue and an instance of
 * hType (hType YValue, say) is handed back with a new reference instead.
 * @param hType The object type of the value.  Not NULL.
 * @param hValue The object, an instance of hType; NULL gives no value
 *        (*phValue NULL, Y_OK).
 * @param attributes The value's attributes; yaNullable is refused.
 * @param[out] phValue Receives the value, which the caller releases with
 *        YObjectUnref; NULL for a NULL object and on failure.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "phValue is NULL"; -7 "YType is not
 *         available" for a type not registered; -10 "The specified type is
 *         non-object", "Type expected to be non-nullable" for yaNullable; -18
 *         "Source object is not of destination type" for an object of
 *         another type; -4; -10 "The object is not of the expected type" for an
 *         hType that is not a type. */
Y_API YResult YValueCreateObject(HYType hType, HYObject hValue, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Boxes an object handle as a new value of the object type a type function
 * hands out, as YValueCreateObject does; the reference to the type is
 * released again.
 * @param pTypeOf The type function, such as YMemoryStreamTypeOf.  Not NULL.
 * @param hValue The object; NULL gives no value (*phValue NULL, Y_OK).
 * @param attributes The value's attributes; yaNullable is refused.
 * @param[out] phValue Receives the value, which the caller releases with
 *        YObjectUnref; NULL for a NULL object and on failure.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YValueCreateObject. */
Y_API YResult YValueCreateObjectByTypeOf(YTypeOfProc pTypeOf, HYObject hValue, YAttributes attributes,
                                         HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Boxes a pointer as a new YPointer value that owns what the pointer points
 * to: the free callback, called as YResult proc(YPointer value, void* pParam)
 * when the value's last reference goes, releases it in place of the type's
 * dispose procedure.  The hash callback, YResult proc(YPointer value,
 * YInt32* pHash, void* pParam), gives the value's hash; the equality
 * callback, YResult proc(YPointer value1, YPointer value2, YBoolean* pResult,
 * void* pParam), decides between two values that hold the same equality
 * callback when their pointers differ.  Procedures are passed cast to
 * YCallbackProc.  The value takes a reference of its own to each callback.
 * @param value The pointer; NULL too is a value.
 * @param hFree The free callback.  Not NULL.
 * @param hGetHashCode The hash callback; NULL hashes the pointer itself.
 * @param hEquals The equality callback; NULL compares the pointers.
 * @param attributes The value's attributes.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hFree is NULL", "phValue is NULL"; -4. */
Y_API YResult YValueCreatePointerEx(YPointer value, HYCallback hFree, HYCallback hGetHashCode, HYCallback hEquals,
                                    YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Boxes a pointer as YValueCreatePointerEx does, with procedures and their
 * parameters in place of the callbacks: a callback is made of each pair (a
 * NULL procedure with a NULL parameter gives none) and released again after
 * the call.
 * @param value The pointer; NULL too is a value.
 * @param pFree The free procedure, YResult proc(YPointer value, void*
 *        pParam), cast to YCallbackProc.  Not NULL.
 * @param pFreeParam The free procedure's parameter; any value.
 * @param pGetHashCode The hash procedure; NULL hashes the pointer itself.
 * @param pGetHashCodeParam Its parameter; NULL when pGetHashCode is NULL.
 * @param pEquals The equality procedure; NULL compares the pointers.
 * @param pEqualsParam Its parameter; NULL when pEquals is NULL.
 * @param attributes The value's attributes.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "pProc is NULL" for a parameter without procedure, "hFree
 *         is NULL" when pFree and pFreeParam are NULL; else the results of
 *         YValueCreatePointerEx. */
Y_API YResult YValueCreatePointerExProc(YPointer value, YCallbackProc pFree, void* pFreeParam,
                                        YCallbackProc pGetHashCode, void* pGetHashCodeParam, YCallbackProc pEquals,
                                        void* pEqualsParam, YAttributes attributes, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the free callback a pointer value was made with.
 * @param hValue The value.  Not NULL.
 * @param[out] phCallback Receives a new reference to the callback, which the
 *        caller releases with YCallbackUnref; NULL when the value has none.
 *        Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "phCallback is NULL"; -10 "The object is
 *         not of the expected type" for an hValue that is not a value or an
 *         array. */
Y_API YResult YValueGetFreeCallback(HYObject hValue, HYCallback* phCallback) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the type of the values a value holds.
 * @param hValue The value.  Not NULL.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "phValue is NULL" when phType is NULL;
 *         -10 "The object is not of the expected type" for an hValue that is
 *         not a value or an array. */
Y_API YResult YValueGetType(HYObject hValue, HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Gives the attributes a value's content was stored with: yaArray for an
 * array, never yaNullable nor the standard-value bits.
 * @param hValue The value.  Not NULL.
 * @param[out] pResult Receives the attributes.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pResult is NULL"; -10 "The object is not
 *         of the expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetAttributes(HYObject hValue, YAttributes* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Gives the address of a value's stored values, as its type stores them
 * (handles for handle types), one after another.
 * @param hValue The value.  Not NULL.
 * @param[out] pResult Receives the address, borrowed while the value lives;
 *        the values must not be changed.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pResult is NULL"; -10 "The object is not
 *         of the expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetPtr(HYObject hValue, void** pResult) Y_NOEXCEPT;
/** \ingroup values
 * Gives the size in bytes of a value's stored values (the element size times
 * the number of elements).
 * @param hValue The value.  Not NULL.
 * @param[out] pResult Receives the size.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pResult is NULL"; -10 "The object is not
 *         of the expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetSize(HYObject hValue, YSizeType* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Gives the type code of the type a value holds (ytcOther for a type without
 * a built-in meaning).
 * @param hValue The value.  Not NULL.
 * @param[out] pResult Receives the code.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pResult is NULL"; -10 "The object is not
 *         of the expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetTypeCode(HYObject hValue, YTypeCode* pResult) Y_NOEXCEPT;

/** \ingroup values
 * Converts a value's content, all its values, into caller memory of another
 * type through YCastValues with copy semantics: the destination is taken as
 * uninitialised, so it must hold nothing that needs releasing.  Handles
 * written there carry one new reference each, which the caller releases.
 * @param hValue The value.  Not NULL.
 * @param hType The destination's type.  Not NULL.
 * @param attributes The destination's attributes: yaArray to read an array;
 *        yaNullable and the standard-value bits are dropped.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValues The destination.  Not NULL unless valuesSize is 0.
 * @param valuesSize The destination's size in bytes: valuesLength values of
 *        hType.
 * @param valuesLength The number of values; 1 without yaArray, else the
 *        value's length.
 * @return Y_OK; -11 "hValue is NULL"; the failures of YCastValues (-11
 *         "hDstType is NULL" for a NULL hType, "pValue is NULL" for a NULL
 *         destination; -10 for sizes and lengths that do not match; -18 for
 *         a conversion that does not exist; -8; -13); -10 "The object is not of
 *         the expected type" for an hValue that is not a value or an array or
 *         an hType that is not a type. */
Y_API YResult YValueGetValues(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat, void* pValues,
                              YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup values
 * Converts a single value's content into one value of another type in
 * caller memory, as YValueGetValues does (yaArray and yaNullable dropped).
 * @param hValue The value.  Not NULL.
 * @param hType The destination's type.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValue The destination, which must hold nothing that needs
 *        releasing.  Not NULL.
 * @param valueSize The destination's size in bytes: hType's value size.
 * @return The results of YValueGetValues; -18 "Can not cast array value to
 *         non-array value" for an array value (unless hType is YString); -10
 *         "The object is not of the expected type" for an hValue that is not a
 *         value or an array or an hType that is not a type. */
Y_API YResult YValueGetValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat, void* pValue,
                             YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup values
 * Converts a single value's content into one value of the type a type
 * function hands out, as YValueGetValue does; the reference to the type is
 * released again.
 * @param hValue The value.  Not NULL.
 * @param pTypeOf The destination's type function.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValue The destination, which must hold nothing that needs
 *        releasing.  Not NULL.
 * @param valueSize The destination's size in bytes.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YValueGetValue; -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                     void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Reads a value's content as a number of the type in the name (YUInt8,
 * YInt8, YUInt16, YInt16, YUInt32), converting it as YCastValues does: an
 * integer must fit, a floating-point value loses its fraction (toward zero),
 * a Boolean gives 0 or 1, and a text is parsed as a number in hFormat.
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the result: yaSignNeutral reads a value of
 *        the same width by its bits; yaArray and yaNullable are ignored.
 * @param hFormat The number format a text is parsed with; NULL is the
 *        general notation.  Not used for a value that is not a text.
 * @param[out] pValue Receives the number.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pValue is NULL"; -8 "Overflow
 *         occurred" for a number outside the type's range; -13 for a text
 *         that is no number or an invalid format; -18 for a value that
 *         converts to no number ("Can not cast source value to destination
 *         value" for an object, "Can not cast array value to non-array value"
 *         for an array); -10 "The object is not of the expected type" for an
 *         hValue that is not a value or an array. */
Y_API YResult YValueGetUInt8Value(HYObject hValue, YAttributes attributes, HYString hFormat, YUInt8* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetInt8Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt8* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetUInt16Value(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YUInt16* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetInt16Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt16* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetUInt32Value(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YUInt32* pValue) Y_NOEXCEPT;
/** @} */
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
 *         non-array value" for an array); -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetInt32Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Reads a value's content as a YUInt64, converting it as YCastValues does:
 * a negative integer does not fit, a floating-point value loses its fraction
 * (toward zero), a Boolean gives 0 or 1, and a text is parsed as a number in
 * hFormat.
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the result: yaSignNeutral reads a signed
 *        value by its bits (-1 as 0xFFFFFFFFFFFFFFFF); yaArray and yaNullable
 *        are ignored.
 * @param hFormat The number format a text is parsed with; NULL is the
 *        general notation.  Not used for a value that is not a text.
 * @param[out] pValue Receives the number.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pValue is NULL"; -8 "Overflow
 *         occurred" for a negative number without yaSignNeutral or a
 *         floating-point value out of range; -13 for a text that is no number
 *         or an invalid format; -18 for a value that converts to no number
 *         ("Can not cast source value to destination value" for an object,
 *         "Can not cast array value to non-array value" for an array); -10 "The
 *         object is not of the expected type" for an hValue that is not a value
 *         or an array. */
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
 *         non-array value" for an array); -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetInt64Value(HYObject hValue, YAttributes attributes, HYString hFormat, YInt64* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Reads a value's content as a value of the type in the name (YSingle,
 * YDouble, YSizeType, YSSizeType, YPointer, YResult, YAChar, YWChar),
 * converting it as YCastValues does: numbers convert between their
 * types where they fit, and a text is parsed as the type parses its values in
 * hFormat.
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the result: yaSignNeutral reads an
 *        integer of the same width by its bits; yaArray and yaNullable are
 *        ignored.
 * @param hFormat The format a text is parsed with; NULL is the general one.
 *        Not used for a value that is not a text.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pValue is NULL"; -8 "Overflow
 *         occurred" for a number outside the type's range ("Value is either to
 *         small or to large" for a text beyond a YDouble's); -13 for a text
 *         that does not parse as the type or an invalid format; -18 for a
 *         value that converts to no such value ("Can not cast source value to
 *         destination value" for an object, "Can not cast array value to
 *         non-array value" for an array); -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetSingleValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YSingle* pValue) Y_NOEXCEPT;
Y_API YResult YValueGetDoubleValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   YDouble* pValue) Y_NOEXCEPT;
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
/** \ingroup values
 * Reads a value's content as a YBoolean, converting it as YCastValues does:
 * a number gives Y_TRUE when it is not zero, so none is out of range, and a
 * text is parsed as a Boolean in hFormat.
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the result; yaArray and yaNullable are
 *        ignored.
 * @param hFormat The format a text is parsed with; NULL is the general one.
 *        Not used for a value that is not a text.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pValue is NULL"; -13 for a text that
 *         does not parse as a Boolean ("Boolean value not recognized in the
 *         string") or an invalid format; -18 for a value that converts to no
 *         Boolean ("Can not cast source value to destination value" for an
 *         object, "Can not cast array value to non-array value" for an array);
 *         -10 "The object is not of the expected type" for an hValue that is
 *         not a value or an array. */
Y_API YResult YValueGetBooleanValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                    YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a value's content as text: a single value as its type formats it in
 * hFormat, an array as its elements' texts joined by ", " within "[" and "]".
 * @param hValue The value.  Not NULL.
 * @param attributes Attributes of the text: yaArray and yaNullable are
 *        ignored.
 * @param hFormat The format of the values' texts; NULL for the general one.
 * @param[out] phValue Receives a new reference to the text, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK (a value without a type gives the empty text); -11 "hValue
 *         is NULL"; -11 "pValue is NULL" when phValue is NULL ("phValue is
 *         NULL" for a value without a type); -13 for a format the type
 *         refuses; the failure of the type's format procedure; -4; -10 "The
 *         object is not of the expected type" for an hValue that is not a value
 *         or an array. */
Y_API YResult YValueGetStringValue(HYObject hValue, YAttributes attributes, HYString hFormat,
                                   HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a value's content as an object handle of an object type: a boxed
 * object of that type or a type derived from it, or (hType YValue) the
 * content boxed anew.
 * @param hValue The value.  Not NULL.
 * @param hType The object type asked for.  Not NULL.
 * @param attributes Attributes of the result: yaArray and yaNullable are
 *        ignored.
 * @param hFormat The format of a conversion from text; NULL for the general
 *        one.
 * @param[out] phValue Receives the object with a new reference, which the
 *        caller releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "hValue is NULL", "pValue is NULL" when
 *         phValue is NULL; -7 "YType is not available" for a type not
 *         registered; -10 "The specified type is non-object"; -18 "Source and
 *         destination types do not share object hierarchy", "Source object is
 *         not of destination type", "Can not cast source value to destination
 *         value" for a value that holds no object, "Can not cast array value
 *         to non-array value"; -10 "The object is not of the expected type" for
 *         an hValue that is not a value or an array or an hType that is not a
 *         type. */
Y_API YResult YValueGetObjectValue(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                                   HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a value's content as an object handle of the object type a type
 * function hands out, as YValueGetObjectValue does; the reference to the type
 * is released again.
 * @param hValue The value.  Not NULL.
 * @param pTypeOf The object type's type function.  Not NULL.
 * @param attributes Attributes of the result: yaArray and yaNullable are
 *        ignored.
 * @param hFormat The format of a conversion from text; NULL for the general
 *        one.
 * @param[out] phValue Receives the object with a new reference, which the
 *        caller releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YValueGetObjectValue; -10 "The object is not of
 *         the expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueGetObjectValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes,
                                           HYString hFormat, HYObject* phValue) Y_NOEXCEPT;

/** \ingroup values
 * Assigns a value's content to variables of a type through YCastValues with
 * assignment semantics: what the variables held is released and replaced
 * (handles written carry one new reference each, which the caller releases).
 * A NULL value is a NULL value: it gives no value to a nullable destination,
 * a NULL handle to a handle type, and is refused for other types.
 * @param hValue The value; NULL for no value.
 * @param hType The variables' type.  Not NULL.
 * @param attributes The variables' attributes: yaArray for an array,
 *        yaNullable with pHasValue.
 * @param[in,out] pValues The variables, holding valid values of hType (or
 *        zero bytes).  Not NULL unless valuesSize is 0.
 * @param valuesSize Their size in bytes.
 * @param valuesLength Their number; 1 without yaArray.
 * @param[out] pHasValue Receives whether the variables got a value.  Not
 *        NULL under yaNullable; else not used.
 * @return Y_OK; -11 "hDstType is NULL" when hType is NULL; -18 "Can not cast
 *         NULL value to the specified type" for a NULL value into a type that
 *         must have one; else the failures of YCastValues; -10 "The object is
 *         not of the expected type" for an hValue that is not a value or an
 *         array or an hType that is not a type. */
Y_API YResult YValueUnboxValues(HYObject hValue, HYType hType, YAttributes attributes, void* pValues,
                                YSizeType valuesSize, YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup values
 * Assigns a single value's content to one variable of a type, as
 * YValueUnboxValues does (yaArray dropped).
 * @param hValue The value; NULL for no value.
 * @param hType The variable's type.  Not NULL.
 * @param attributes The variable's attributes: yaNullable with pHasValue.
 * @param[in,out] pValue The variable, holding a valid value of hType (or
 *        zero bytes).  Not NULL.
 * @param valueSize Its size in bytes: hType's value size.
 * @param[out] pHasValue Receives whether the variable got a value.  Not NULL
 *        under yaNullable; else not used.
 * @return The results of YValueUnboxValues; -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array or an
 *         hType that is not a type. */
Y_API YResult YValueUnboxValue(HYObject hValue, HYType hType, YAttributes attributes, void* pValue,
                               YSizeType valueSize, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup values
 * Assigns a single value's content to one variable of the type a type
 * function hands out, as YValueUnboxValue does; the reference to the type is
 * released again.
 * @param hValue The value; NULL for no value.
 * @param pTypeOf The variable's type function.  Not NULL.
 * @param attributes The variable's attributes: yaNullable with pHasValue.
 * @param[in,out] pValue The variable.  Not NULL.
 * @param valueSize Its size in bytes.
 * @param[out] pHasValue Receives whether the variable got a value.  Not NULL
 *        under yaNullable; else not used.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YValueUnboxValue; -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueUnboxValueByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, void* pValue,
                                       YSizeType valueSize, YBoolean* pHasValue) Y_NOEXCEPT;

/** \ingroup values
 * Makes a value of another type from a value's content, converted through
 * YCastValues, with the standard-value procedures of both sides.  The same
 * handle comes back (with a new reference) when hType is YValue, or YArray
 * for an array, and when the content needs no conversion.  No value comes
 * back (*phValue NULL) when the conversion leaves none, as an empty text
 * into a number or a NULL handle does.
 * @param hValue The value; NULL gives NULL for a nullable, array or handle
 *        destination and is refused otherwise.
 * @param pSrcGetStdValueCount The source's standard-value count procedure
 *        for formatting under yaStdValues; NULL for none.
 * @param pSrcGetStdValue The source's standard-value procedure; NULL for
 *        none.
 * @param pSrcStdValuesParam The parameter of both source procedures.
 * @param hType The type of the new value.  Not NULL.
 * @param attributes Its attributes: yaArray to cast an array.
 * @param pDstGetStdValueCount The destination's standard-value count
 *        procedure for parsing under yaStdValues; NULL for none.
 * @param pDstGetStdValue The destination's standard-value procedure; NULL
 *        for none.
 * @param pDstStdValuesParam The parameter of both destination procedures.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for no value and on failure.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "phValue is NULL"; -10 "Type expected
 *         to be non-nullable"; -18 "Can not cast NULL YObject to the
 *         specified type" for a NULL hValue into a type that must have a
 *         value; the failures of YCastValues; -4; -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array or an
 *         hType that is not a type. */
Y_API YResult YValueCastEx(HYObject hValue, YGetStdValueCountProc pSrcGetStdValueCount,
                           YGetStdValueProc pSrcGetStdValue, void* pSrcStdValuesParam, HYType hType,
                           YAttributes attributes, YGetStdValueCountProc pDstGetStdValueCount,
                           YGetStdValueProc pDstGetStdValue, void* pDstStdValuesParam, HYString hFormat,
                           HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a value of another type from a value's content, as YValueCastEx does
 * without standard-value procedures (the standard-value bits are dropped).
 * @param hValue The value; NULL as for YValueCastEx.
 * @param hType The type of the new value.  Not NULL.
 * @param attributes Its attributes: yaArray to cast an array.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for no value and on failure.  Not NULL.
 * @return The results of YValueCastEx; -10 "The object is not of the expected
 *         type" for an hValue that is not a value or an array or an hType that
 *         is not a type. */
Y_API YResult YValueCast(HYObject hValue, HYType hType, YAttributes attributes, HYString hFormat,
                         HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a value of the type a type function hands out from a value's
 * content, as YValueCast does; the reference to the type is released again.
 * @param hValue The value; NULL as for YValueCastEx.
 * @param pTypeOf The new value's type function.  Not NULL.
 * @param attributes Its attributes: yaArray to cast an array.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for no value and on failure.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YValueCast; -10 "The object is not of the
 *         expected type" for an hValue that is not a value or an array. */
Y_API YResult YValueCastByTypeOf(HYObject hValue, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                 HYObject* phValue) Y_NOEXCEPT;

/** \ingroup values
 * The Equals slot of YValue: two values are equal when they are the same
 * handle, or hold the same type, the same yaArray bit and the same number of
 * elements, each pair equal by the type's comparison (or, where that says
 * unequal, by the equality callback both hold).
 * @param hObject The value.  Not NULL.
 * @param hOtherObject The value compared with; NULL or another kind of
 *        object is unequal.
 * @param[out] pResult Receives Y_TRUE when equal, else Y_FALSE.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL", "pResult is NULL"; the failure of the
 *         type's comparison or of the equality callback; -10 "The object is not
 *         of the expected type" for an hObject that is not a value or an array. */
Y_API YResult YValueEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The GetHashCode slot of YValue: the elements' hashes (by the type, or by
 * the hash callback) combined by exclusive or; 0 for no elements.
 * @param hObject The value.  Not NULL.
 * @param[out] pResult Receives the hash.  Not NULL.
 * @return Y_OK; -11 "hObject is NULL", "pResult is NULL"; the failure of the
 *         type's hash or of the hash callback; -10 "The object is not of the
 *         expected type" for an hObject that is not a value or an array. */
Y_API YResult YValueGetHashCode(HYObject hObject, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup values
 * The ToString slot of YValue: the content's text, as YValueGetStringValue
 * gives it with attributes 0.
 * @param hValue The value.  Not NULL.
 * @param hFormat The format of the values' texts; NULL for the general one.
 * @param[out] phValue Receives a new reference to the text, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "hValue is NULL", "pValue is NULL" when phValue is
 *         NULL; -13 for a format the type refuses; the failure of the type's
 *         format procedure; -4; -10 "The object is not of the expected type"
 *         for an hValue that is not a value or an array. */
Y_API YResult YValueToString(HYObject hValue, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * The GetPropertyValue slot of YValue: of an array, the element a name "[i]"
 * denotes; of a boxed object, the object's property; of another boxed value,
 * its type's property or, for a struct, its field; any other name (and a
 * NULL hValue) goes to YObject's slot.
 * @param hType The type the slot is called through; passed on to YObject's
 *        slot.
 * @param hValue The value; NULL goes to YObject's slot.
 * @param hName The property's name, or "[i]" for element i of an array.
 * @param hValueType The type read into; NULL reads an element as the array's
 *        type.
 * @param attributes The attributes of the value read.
 * @param[out] pValue Receives the value, which the caller owns and releases.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable read got a value; NULL
 *        when not nullable.
 * @return The number of values for an array property, else Y_OK; -100
 *         "Property with the specified name not found" for a name none of
 *         the rules takes; the failures of YCastValues, of
 *         YTypeGetPropertyValue and of YTypeGetPropertyValueEx; -10 "The object
 *         is not of the expected type" for an hType or hValueType that is not a
 *         type or an hValue that is not a value or an array. */
Y_API YResult YValueGetPropertyValue(HYType hType, HYObject hValue, HYString hName, HYType hValueType,
                                     YAttributes attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                     YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup values
 * The SetPropertyValue slot of YValue: a value never changes, so writing an
 * array's element or a boxed struct's field or property succeeds and changes
 * nothing; the properties of a boxed object are written on the object, and
 * those of a boxed handle where they live; any other name (and a NULL
 * hValue) goes to YObject's slot.
 * @param hType The type the slot is called through; passed on to YObject's
 *        slot.
 * @param hValue The value; NULL goes to YObject's slot.
 * @param hName The property's name, or "[i]" for element i of an array.
 * @param hValueType The type of the value written.
 * @param attributes The attributes of the value written.
 * @param[in] pValue The value written.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return Y_OK; -100 "Property with the specified name not found" for a name
 *         none of the rules takes; the failures of YTypeSetPropertyValue and
 *         of YTypeSetPropertyValueEx; -10 "The object is not of the expected
 *         type" for an hType or hValueType that is not a type or an hValue that
 *         is not a value or an array. */
Y_API YResult YValueSetPropertyValue(HYType hType, HYObject hValue, HYString hName, HYType hValueType,
                                     YAttributes attributes, const void* pValue, YSizeType valueSize,
                                     YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup values
 * The ResetPropertyValue slot of YValue: as YValueSetPropertyValue, with the
 * property's default for the value (an element or a boxed struct's member
 * stays as it is).
 * @param hType The type the slot is called through; passed on to YObject's
 *        slot.
 * @param hValue The value; NULL goes to YObject's slot.
 * @param hName The property's name, or "[i]" for element i of an array.
 * @return Y_OK; -100 "Property with the specified name not found" for a name
 *         none of the rules takes; the failures of YTypeResetPropertyValue
 *         and of YTypeResetPropertyValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type or an hValue that is
 *         not a value or an array. */
Y_API YResult YValueResetPropertyValue(HYType hType, HYObject hValue, HYString hName) Y_NOEXCEPT;
/** \ingroup values
 * Tells which element a property name denotes: a name "[i]" whose i parses
 * as a YInt32 (sign and surrounding white space allowed) and lies in 0 to
 * the value's length - 1 (a single value has length 1).
 * @param hValue The value.  Not NULL.
 * @param hName The name; NULL is the empty name.
 * @param[out] pIndex Receives the element index, or -1 for a name that
 *        denotes none.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL" when hValue is NULL, "pIndex is
 *         NULL"; -10 "The object is not of the expected type" for an hValue
 *         that is not a value or an array. */
Y_API YResult YValueGetElementIndex(HYObject hValue, HYString hName, YInt32* pIndex) Y_NOEXCEPT;

/* ---- Arrays ------------------------------------------------------------------ */

/** \ingroup values
 * Makes a fresh definition record of the YArray type for the registry
 * (YTypeRegister calls it through YArrayTypeOf; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure. Not
 *        NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YArrayDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup values
 * Hands out the YArray type: the array form of YValue (derived from it, with
 * its instance and slots), whose attributes always carry yaArray and never
 * yaNullable.  An array is created complete and never changed, so it may be
 * shared between threads.  Registered on its first use.
 * @param[out] phValue Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 "phValue is NULL"; on the first use, a failure to
 *         register the type (-7 once the core's stop has begun, -4). */
Y_API YResult YArrayTypeOf(HYType* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new array of valuesLength values of a type, as YValueCreateEx does
 * with yaArray set and yaNullable cleared: the values are copied (each
 * handle gains a reference), or with yaPromoteValue the block is adopted.
 * @param hType The element type.  Not NULL.
 * @param[in] pValues The values.  With yaPromoteValue, a block of
 *        YMemoryAllocate, the array's on success.  NULL only when valuesSize
 *        is 0.
 * @param valuesSize Their size in bytes: valuesLength times the type's value
 *        size.
 * @param valuesLength The number of values; 0 or more.
 * @param attributes The elements' attributes (yaPromoteValue to adopt).
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "pValue is NULL" for a NULL block of a
 *         size other than 0, "phValue is NULL" when phArray is NULL; -7
 *         "YType is not available" for a type not registered; -12
 *         "valuesLength is less than zero"; -10 "Value size is not equal to
 *         specified type instance size"; -18 for an object handle that is not
 *         an instance of hType ("Source object is not of destination type",
 *         the code's standard message "The cast is invalid" for an adopted
 *         block); the failure of the type's copy procedure; -4; -10 "The object is not of the expected type" for
 *         an hType that is not a type. */
Y_API YResult YArrayCreate(HYType hType, const void* pValues, YSizeType valuesSize, YInt32 valuesLength,
                           YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new array of values of the type a type function hands out, as
 * YArrayCreate does; the reference to the type is released again.
 * @param pTypeOf The element type's type function.  Not NULL.
 * @param[in] pValues The values.  NULL only when valuesSize is 0.
 * @param valuesSize Their size in bytes.
 * @param valuesLength The number of values; 0 or more.
 * @param attributes The elements' attributes.
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YArrayCreate. */
Y_API YResult YArrayCreateByTypeOf(YTypeOfProc pTypeOf, const void* pValues, YSizeType valuesSize,
                                   YInt32 valuesLength, YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Makes a new array of numbers, Booleans, pointers, result codes or
 * characters of the type in the name, copied from caller memory.
 * @param[in] arValues The values.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of values; 0 or more.
 * @param attributes The elements' attributes (yaSignNeutral and the like;
 *        yaPromoteValue adopts arValues, a block of YMemoryAllocate).
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "valuesLength is less than zero"; -11 "pValue is NULL"
 *         when arValues is NULL for a count above 0, "phValue is NULL" when
 *         phArray is NULL; on the type's first use, a failure to register it
 *         (-7 once the core's stop has begun); -4. */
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
/** @} */
/** \ingroup values
 * Makes a new array of strings, each element holding a reference of its own
 * to the caller's string (NULL elements stay NULL).
 * @param[in] arValues The strings.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of strings; 0 or more.
 * @param attributes The elements' attributes.
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "valuesLength is less than zero"; -11 "pValue is NULL"
 *         when arValues is NULL for a count above 0, "phValue is NULL" when
 *         phArray is NULL; -4. */
Y_API YResult YArrayCreateString(const HYString* arValues, YInt32 valuesLength, YAttributes attributes,
                                HYObject* phArray) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Makes a new array of strings, each element a new string of the
 * zero-terminated text arValues[i], char (A) or UTF-16 (W); on failure the
 * strings made so far are released.
 * @param[in] arValues The texts; a NULL text gives an empty string.  Not
 *        NULL unless valuesLength is 0.
 * @param valuesLength The number of texts; 0 or more.
 * @param attributes The elements' attributes.
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "valuesLength is less than zero"; -11 "arValues is NULL"
 *         for a count above 0, "phValue is NULL" when phArray is NULL; -4. */
Y_API YResult YArrayCreateStringA(const YAChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                  HYObject* phArray) Y_NOEXCEPT;
Y_API YResult YArrayCreateStringW(const YWChar* const* arValues, YInt32 valuesLength, YAttributes attributes,
                                  HYObject* phArray) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Makes a new array of object handles of an object type, each element
 * holding a reference of its own to its object (NULL elements stay NULL).
 * @param hType The object type of the elements.  Not NULL.
 * @param[in] arhValues The objects, each an instance of hType or NULL.  Not
 *        NULL unless valuesLength is 0.
 * @param valuesLength The number of objects; 0 or more.
 * @param attributes The elements' attributes.
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "pValue is NULL" when arhValues is NULL
 *         for a count above 0, "phValue is NULL" when phArray is NULL; -7
 *         "YType is not available" for a type not registered; -10 "The
 *         specified type is non-object"; -12 "valuesLength is less than
 *         zero"; -18 "Source object is not of destination type" for an object
 *         of another type; -4; -10 "The object is not of the expected type" for
 *         an hType that is not a type. */
Y_API YResult YArrayCreateObject(HYType hType, const HYObject* arhValues, YInt32 valuesLength, YAttributes attributes,
                                 HYObject* phArray) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new array of object handles of the object type a type function
 * hands out, as YArrayCreateObject does; the reference to the type is
 * released again.
 * @param pTypeOf The object type's type function.  Not NULL.
 * @param[in] arhValues The objects.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of objects; 0 or more.
 * @param attributes The elements' attributes.
 * @param[out] phArray Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YArrayCreateObject. */
Y_API YResult YArrayCreateObjectByTypeOf(YTypeOfProc pTypeOf, const HYObject* arhValues, YInt32 valuesLength,
                                         YAttributes attributes, HYObject* phArray) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new array of pointers that owns what they point to, with the
 * callbacks of YValueCreatePointerEx: the free callback is called once for
 * every element when the array's last reference goes; the hash and equality
 * callbacks serve the array's own hash and equality.  The array takes a
 * reference of its own to each callback.
 * @param[in] arValues The pointers.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of pointers; 0 or more.
 * @param hFree The free callback.  Not NULL.
 * @param hGetHashCode The hash callback; NULL hashes the pointers
 *        themselves.
 * @param hEquals The equality callback; NULL compares the pointers.
 * @param attributes The elements' attributes.
 * @param[out] phValue Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "hFree is NULL", "phValue is NULL", "pValue is NULL" when
 *         arValues is NULL for a count above 0; -12 "valuesLength is less
 *         than zero"; -4. */
Y_API YResult YArrayCreatePointerWithFree(const YPointer* arValues, YInt32 valuesLength, HYCallback hFree,
                                          HYCallback hGetHashCode, HYCallback hEquals, YAttributes attributes,
                                          HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new array of pointers as YArrayCreatePointerWithFree does, with
 * procedures and their parameters in place of the callbacks: a callback is
 * made of each pair (a NULL procedure with a NULL parameter gives none) and
 * released again after the call.
 * @param[in] arValues The pointers.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of pointers; 0 or more.
 * @param pFree The free procedure, YResult proc(YPointer value, void*
 *        pParam), cast to YCallbackProc.  Not NULL.
 * @param pFreeParam The free procedure's parameter; any value.
 * @param pGetHashCode The hash procedure; NULL hashes the pointers
 *        themselves.
 * @param pGetHashCodeParam Its parameter; NULL when pGetHashCode is NULL.
 * @param pEquals The equality procedure; NULL compares the pointers.
 * @param pEqualsParam Its parameter; NULL when pEquals is NULL.
 * @param attributes The elements' attributes.
 * @param[out] phValue Receives the new array, which the caller releases with
 *        YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "pProc is NULL" for a parameter without procedure, "hFree
 *         is NULL" when pFree and pFreeParam are NULL; else the results of
 *         YArrayCreatePointerWithFree. */
Y_API YResult YArrayCreatePointerWithFreeProc(const YPointer* arValues, YInt32 valuesLength, YCallbackProc pFree,
                                              void* pFreeParam, YCallbackProc pGetHashCode, void* pGetHashCodeParam,
                                              YCallbackProc pEquals, void* pEqualsParam, YAttributes attributes,
                                              HYObject* phValue) Y_NOEXCEPT;

/** \ingroup values
 * Gives the number of elements of an array.
 * @param hArray The array.  Not NULL.
 * @param[out] pValue Receives the number.  Not NULL.
 * @return Y_OK; -11 "hArray is NULL", "pValue is NULL"; -10 "The object is not
 *         of the expected type" for an hArray that is not a value or an array. */
Y_API YResult YArrayGetLength(HYObject hArray, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Converts all elements of an array into caller memory of a type, as
 * YValueGetValues does with yaArray: copy semantics, so the destination must
 * hold nothing that needs releasing; handles written there carry one new
 * reference each, which the caller releases.
 * @param hArray The array.  Not NULL.
 * @param hType The destination's type.  Not NULL.
 * @param attributes The destination's attributes (yaArray is added,
 *        yaNullable and the standard-value bits dropped).
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValues The destination.  Not NULL unless valuesSize is 0.
 * @param valuesSize Its size in bytes: valuesLength values of hType.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -11 "hValue is NULL" when hArray is NULL, "hDstType is NULL"
 *         when hType is NULL, "pValue is NULL" for a NULL destination; -10
 *         "dstValuesLength is not equal to srcValuesLength", "Value size is
 *         not equal to specified type instance size"; -12 "valuesLength is
 *         less than zero"; -18 for elements that do not convert ("Can not
 *         cast source value to destination value" and the like, "Can not cast
 *         non-array value to array value" for a single value); -8 "Overflow
 *         occurred"; -13 for a text that does not parse; -4; -10 "The object is
 *         not of the expected type" for an hArray that is not a value or an
 *         array or an hType that is not a type. */
Y_API YResult YArrayGetValues(HYObject hArray, HYType hType, YAttributes attributes, HYString hFormat, void* pValues,
                              YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup values
 * Converts all elements of an array into caller memory of the type a type
 * function hands out, as YArrayGetValues does; the reference to the type is
 * released again.
 * @param hArray The array.  Not NULL.
 * @param pTypeOf The destination type's type function.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValues The destination.  Not NULL unless valuesSize is 0.
 * @param valuesSize Its size in bytes.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YArrayGetValues; -10 "The object is not of the
 *         expected type" for an hArray that is not a value or an array. */
Y_API YResult YArrayGetValuesByTypeOf(HYObject hArray, YTypeOfProc pTypeOf, YAttributes attributes, HYString hFormat,
                                      void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Converts all elements of an array into caller memory as values of the type
 * in the name, as YArrayGetValues does: numbers convert where they fit,
 * texts are parsed in hFormat.
 * @param hArray The array.  Not NULL.
 * @param attributes The destination's attributes (yaSignNeutral reads
 *        integers of the same width by their bits).
 * @param hFormat The format a text is parsed with; NULL for the general one.
 * @param[out] pValues The destination, valuesLength values.  Not NULL unless
 *        valuesLength is 0.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -12 "valuesLength is less than zero"; -11 "hValue is NULL"
 *         when hArray is NULL, "pValue is NULL" when pValues is NULL; -10
 *         "dstValuesLength is not equal to srcValuesLength"; -8 "Overflow
 *         occurred" for an element outside the type's range ("Value is either
 *         to small or to large" for a text beyond a YDouble's); -13 for a text
 *         that does not parse; -18 for elements that convert to no such value
 *         ("Can not cast source value to destination value" for objects,
 *         "Can not cast non-array value to array value" for a single
 *         value); -10 "The object is not of the expected type" for an hArray
 *         that is not a value or an array. */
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
/** @} */
/** \ingroup values
 * Converts all elements of an array into caller memory as YBoolean values, as
 * YArrayGetValues does: a number gives Y_TRUE when it is not zero, so none is
 * out of range, and a text is parsed as a Boolean in hFormat.
 * @param hArray The array.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format a text is parsed with; NULL for the general one.
 * @param[out] pValues The destination, valuesLength values.  Not NULL unless
 *        valuesLength is 0.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -12 "valuesLength is less than zero"; -11 "hValue is NULL"
 *         when hArray is NULL, "pValue is NULL" when pValues is NULL; -10
 *         "dstValuesLength is not equal to srcValuesLength"; -13 for a text
 *         that does not parse ("Boolean value not recognized in the string");
 *         -18 for elements that convert to no Boolean ("Can not cast source
 *         value to destination value" for objects, "Can not cast non-array
 *         value to array value" for a single value); -10 "The object is not
 *         of the expected type" for an hArray that is not a value or an
 *         array. */
Y_API YResult YArrayGetBooleanValues(HYObject hArray, YAttributes attributes, HYString hFormat, YBoolean* pValues,
                                     YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup values
 * Gives all elements of an array as texts in caller memory: strings as they
 * are, other values as their types format them in hFormat.  Each string
 * written carries a new reference (NULL for a NULL element), which the caller
 * releases with YStringUnref.
 * @param hArray The array.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of the values' texts; NULL for the general one.
 * @param[out] pValues The destination, valuesLength handles holding nothing.
 *        Not NULL unless valuesLength is 0.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -12 "valuesLength is less than zero"; -11 "hValue is NULL"
 *         when hArray is NULL, "pValue is NULL" when pValues is NULL; -10
 *         "dstValuesLength is not equal to srcValuesLength"; -13 for a format
 *         the type refuses; -18 "Can not cast non-array value to array value"
 *         for a single value; -4; -10 "The object is not of the expected type"
 *         for an hArray that is not a value or an array. */
Y_API YResult YArrayGetStringValues(HYObject hArray, YAttributes attributes, HYString hFormat, HYString* pValues,
                                   YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup values
 * Gives all elements of an array as object handles of an object type in
 * caller memory, each with a new reference (NULL for a NULL element), which
 * the caller releases with YObjectUnref.
 * @param hArray The array.  Not NULL.
 * @param hType The object type asked for.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of a conversion from text; NULL for the general
 *        one.
 * @param[out] arhValues The destination, valuesLength handles holding
 *        nothing.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -11 "hType is NULL", "hValue is NULL" when hArray is NULL,
 *         "pValue is NULL" when arhValues is NULL; -7 "YType is not
 *         available" for a type not registered; -10 "The specified type is
 *         non-object", "dstValuesLength is not equal to srcValuesLength"; -12
 *         "valuesLength is less than zero"; -18 "Source and destination types
 *         do not share object hierarchy", "Source object is not of
 *         destination type", "Can not cast source value to destination value"
 *         for elements that are no objects; -10 "The object is not of the
 *         expected type" for an hArray that is not a value or an array or an
 *         hType that is not a type. */
Y_API YResult YArrayGetObjectValues(HYObject hArray, HYType hType, YAttributes attributes, HYString hFormat,
                                    HYObject* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup values
 * Gives all elements of an array as object handles of the object type a type
 * function hands out, as YArrayGetObjectValues does; the reference to the
 * type is released again.
 * @param hArray The array.  Not NULL.
 * @param pTypeOf The object type's type function.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of a conversion from text; NULL for the general
 *        one.
 * @param[out] arhValues The destination.  Not NULL unless valuesLength is 0.
 * @param valuesLength The number of values: the array's length.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YArrayGetObjectValues; -10 "The object is not of
 *         the expected type" for an hArray that is not a value or an array. */
Y_API YResult YArrayGetObjectValuesByTypeOf(HYObject hArray, YTypeOfProc pTypeOf, YAttributes attributes,
                                            HYString hFormat, HYObject* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new single value holding a copy of one element of an array (a
 * handle element gains a reference).
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param[out] phValue Receives the new value, which the caller releases with
 *        YObjectUnref; NULL for a NULL handle element and on failure.  Not
 *        NULL.
 * @return Y_OK; -11 "hArray is NULL", "phValue is NULL"; -12 "index is less
 *         than zero", "index is out of range"; -4; -10 "The object is not of
 *         the expected type" for an hArray that is not a value or an array. */
Y_API YResult YArrayGetElement(HYObject hArray, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Converts one element of an array into one value of a type in caller
 * memory through YCastValues with copy semantics (the destination must hold
 * nothing that needs releasing; a handle written carries a new reference,
 * which the caller releases).
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param hType The destination's type.  Not NULL.
 * @param attributes The destination's attributes (yaArray, yaNullable and
 *        the standard-value bits dropped).
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValue The destination.  Not NULL.
 * @param valueSize Its size in bytes: hType's value size.
 * @return Y_OK; -11 "hArray is NULL", "hDstType is NULL" when hType is NULL,
 *         "pValue is NULL"; -12 "index is less than zero", "index is out of
 *         range"; -10 "Value size is not equal to specified type instance
 *         size"; -18 for an element that does not convert ("Can not cast
 *         source value to destination value" and the like); -8 "Overflow
 *         occurred"; -13 for a text that does not parse; -4; -10 "The object is
 *         not of the expected type" for an hArray that is not a value or an
 *         array or an hType that is not a type. */
Y_API YResult YArrayGetValue(HYObject hArray, YInt32 index, HYType hType, YAttributes attributes, HYString hFormat,
                             void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup values
 * Converts one element of an array into one value of the type a type
 * function hands out, as YArrayGetValue does; the reference to the type is
 * released again.
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param pTypeOf The destination type's type function.  Not NULL.
 * @param attributes The destination's attributes.
 * @param hFormat The format of a conversion to or from text; NULL for the
 *        general one.
 * @param[out] pValue The destination.  Not NULL.
 * @param valueSize Its size in bytes.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YArrayGetValue; -10 "The object is not of the
 *         expected type" for an hArray that is not a value or an array. */
Y_API YResult YArrayGetValueByTypeOf(HYObject hArray, YInt32 index, YTypeOfProc pTypeOf, YAttributes attributes,
                                     HYString hFormat, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Reads one element of an array as a value of the type in the name, as
 * YArrayGetValue does: numbers convert where they fit, a text is parsed in
 * hFormat.
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param attributes The result's attributes (yaSignNeutral reads an integer
 *        of the same width by its bits).
 * @param hFormat The format a text is parsed with; NULL for the general one.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hArray is NULL", "pValue is NULL"; -12 "index is less
 *         than zero", "index is out of range"; -8 "Overflow occurred" for an
 *         element outside the type's range ("Value is either to small or to
 *         large" for a text beyond a YDouble's); -13 for a text that does not
 *         parse; -18 "Can not cast source value to destination value" for an
 *         element that converts to no such value; -10 "The object is not of the
 *         expected type" for an hArray that is not a value or an array. */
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
/** @} */
/** \ingroup values
 * Reads one element of an array as a YBoolean, as YArrayGetValue does: a
 * number gives Y_TRUE when it is not zero, so none is out of range, and a
 * text is parsed as a Boolean in hFormat.
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param attributes The result's attributes.
 * @param hFormat The format a text is parsed with; NULL for the general one.
 * @param[out] pValue Receives the value.  Not NULL.
 * @return Y_OK; -11 "hArray is NULL", "pValue is NULL"; -12 "index is less
 *         than zero", "index is out of range"; -13 for a text that does not
 *         parse ("Boolean value not recognized in the string"); -18 "Can not
 *         cast source value to destination value" for an element that
 *         converts to no Boolean; -10 "The object is not of the expected type"
 *         for an hArray that is not a value or an array. */
Y_API YResult YArrayGetBooleanValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                    YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one element of an array as text: a string element as it is, another
 * value as its type formats it in hFormat.
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param attributes The result's attributes.
 * @param hFormat The format of the value's text; NULL for the general one.
 * @param[out] pValue Receives a new reference to the text (NULL for a NULL
 *        element), which the caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 "hArray is NULL", "pValue is NULL"; -12 "index is less
 *         than zero", "index is out of range"; -13 for a format the type
 *         refuses; -4; -10 "The object is not of the expected type" for an
 *         hArray that is not a value or an array. */
Y_API YResult YArrayGetStringValue(HYObject hArray, YInt32 index, YAttributes attributes, HYString hFormat,
                                  HYString* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one element of an array as an object handle of an object type.
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param hType The object type asked for.  Not NULL.
 * @param attributes The result's attributes.
 * @param hFormat The format of a conversion from text; NULL for the general
 *        one.
 * @param[out] phValue Receives the object with a new reference (NULL for a
 *        NULL element), which the caller releases with YObjectUnref.  Not
 *        NULL.
 * @return Y_OK; -11 "hType is NULL", "hArray is NULL", "pValue is NULL" when
 *         phValue is NULL; -7 "YType is not available" for a type not
 *         registered; -10 "The specified type is non-object"; -12 "index is
 *         less than zero", "index is out of range"; -18 "Source and
 *         destination types do not share object hierarchy", "Source object is
 *         not of destination type", "Can not cast source value to destination
 *         value" for an element that is no object; -10 "The object is not of
 *         the expected type" for an hArray that is not a value or an array or
 *         an hType that is not a type. */
Y_API YResult YArrayGetObjectValue(HYObject hArray, YInt32 index, HYType hType, YAttributes attributes,
                                   HYString hFormat, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one element of an array as an object handle of the object type a
 * type function hands out, as YArrayGetObjectValue does; the reference to
 * the type is released again.
 * @param hArray The array.  Not NULL.
 * @param index The element's index, 0 to the length - 1.
 * @param pTypeOf The object type's type function.  Not NULL.
 * @param attributes The result's attributes.
 * @param hFormat The format of a conversion from text; NULL for the general
 *        one.
 * @param[out] phValue Receives the object with a new reference, which the
 *        caller releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 "pTypeOf is NULL"; the failure of the type function;
 *         else the results of YArrayGetObjectValue; -10 "The object is not of
 *         the expected type" for an hArray that is not a value or an array. */
Y_API YResult YArrayGetObjectValueByTypeOf(HYObject hArray, YInt32 index, YTypeOfProc pTypeOf, YAttributes attributes,
                                           HYString hFormat, HYObject* phValue) Y_NOEXCEPT;

#endif
