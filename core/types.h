/** \file
 * YCore's object and type system: type codes and the type record, the object
 * header with reference counting, type registration, modules with their
 * registry, the value operations of a YType that containers use for values of
 * any type, type queries, members and properties, YList, the growable array of
 * fixed-size elements, stacks, weak references and buffers.  Plain C; every
 * function is extern "C", never throws. */
#ifndef Y_CORE_TYPES_H
#define Y_CORE_TYPES_H

#include "core.h"

/** A type's type function (NameTypeOf): registers the type on first use and
 * stores a counted reference to it (the caller releases it with
 * YObjectUnref). */
typedef YResult (*YTypeOfProc)(HYType* phType);

/* ---- Modules: procedure types (the handle HYModule is in core/core.h) ------ */

/** A module's ModuleOf function: hands out the module with one new
 * reference, registering it on first use. */
typedef YResult (*YModuleOfProc)(HYModule* phModule);
/** Creates and describes a new, unregistered module. */
typedef YResult (*YModuleCreateProc)(HYModule* phModule);
/** A module's init, first-use and thread-start procedures. */
typedef YResult (*YModuleProc)(void);
/** A module's thread-stop and uninit procedures; processEnding tells that
 * the process is exiting. */
typedef YResult (*YModuleStopProc)(YBoolean processEnding);

/* ---- Type codes ------------------------------------------------------------ */

/** The code of a type with a built-in meaning (integers, floating point,
 * characters, strings, objects, values, arrays, times, rationals, complex
 * numbers, GUIDs, buffers); ytcOther for every other type. */
typedef enum YTypeCode_ Y_ENUM_BASE {
  ytcNone = 0,
  ytcOther = 1,
  ytcByte = 2,
  ytcSByte = 3,
  ytcUInt16 = 4,
  ytcInt16 = 5,
  ytcUInt32 = 6,
  ytcInt32 = 7,
  ytcUInt64 = 8,
  ytcInt64 = 9,
  ytcSingle = 10,
  ytcDouble = 11,
  ytcBoolean = 12,
  ytcSizeType = 13,
  ytcSSizeType = 14,
  ytcPointer = 15,
  ytcResult = 16,
  ytcAChar = 17,
  ytcWChar = 18,
  ytcString = 19,
  ytcObject = 20,
  ytcValue = 21,
  ytcArray = 22,
  ytcTimeSpan = 23,
  ytcDateTime = 24,
  ytcURational = 25,
  ytcRational = 26,
  ytcComplex = 27,
  ytcGuid = 28,
  ytcBuffer = 29
} YTypeCode;

/** \ingroup objects
 * Tells whether a type code stands for a signed integer: SByte, Int16,
 * Int32, Int64, SSizeType and Result.  It records no error.
 * @param value The code; any value.
 * @return Y_TRUE for those codes, Y_FALSE for every other. */
Y_API YBoolean YTypeCodeIsSigned(YTypeCode value) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type code stands for an unsigned integer: Byte, UInt16,
 * UInt32, UInt64, SizeType and WChar.  It records no error.
 * @param value The code; any value.
 * @return Y_TRUE for those codes, Y_FALSE for every other. */
Y_API YBoolean YTypeCodeIsUnsigned(YTypeCode value) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the unsigned code of a signed integer's width: SByte to Byte, Int16
 * to UInt16, Int32 and Result to UInt32, Int64 to UInt64, SSizeType to
 * SizeType.  It records no error.
 * @param value The code; any value.
 * @return The unsigned code, or value itself for every other code. */
Y_API YTypeCode YTypeCodeToUnsigned(YTypeCode value) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the signed code of an unsigned integer's width: Byte to SByte,
 * UInt16 and WChar to Int16, UInt32 to Int32, UInt64 to Int64, SizeType to
 * SSizeType.  It records no error.
 * @param value The code; any value.
 * @return The signed code, or value itself for every other code. */
Y_API YTypeCode YTypeCodeToSigned(YTypeCode value) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type code is one of the eight fixed-width integers, Byte
 * to Int64 (SizeType, SSizeType, Result and the characters are not).  It
 * records no error.
 * @param value The code; any value.
 * @return Y_TRUE for those codes, Y_FALSE for every other. */
Y_API YBoolean YTypeCodeIsInteger(YTypeCode value) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a value is a type code a type record may carry: ytcNone to
 * ytcGuid (ytcBuffer is not among them).  It records no error.
 * @param value The code; any value.
 * @return Y_TRUE for those codes, Y_FALSE for every other. */
Y_API YBoolean YTypeCodeIsValid(YTypeCode value) Y_NOEXCEPT;

/* ---- Type record ------------------------------------------------------------ */

/** @{ */
/** Kind flags of a type record. */
#define Y_TYPE_KIND_BASIC 0x1u
#define Y_TYPE_KIND_PRIMITIVE 0x2u
#define Y_TYPE_KIND_ENUM 0x4u
#define Y_TYPE_KIND_STRUCT 0x8u
#define Y_TYPE_KIND_CALLBACK 0x10u
#define Y_TYPE_KIND_HANDLE 0x20u
#define Y_TYPE_KIND_OBJECT 0x40u
#define Y_TYPE_KIND_PUBLIC 0x80u
#define Y_TYPE_KIND_ABSTRACT 0x100u
#define Y_TYPE_KIND_IMAGE_FILE 0x200u
/** @} */

/* The record of one property, parameter or structure field. */
struct YMemberInfo_;
struct YStream_;

/** The header every object begins with. The count changes only atomically,
 * so references may be added and released on any thread. */
struct YObject_ {
  YInt32 refCount;      /**< 1 after initialisation, 0 while the object is freed */
  YUInt32 flags;        /**< meaning belongs to the type's SetFlags slot */
  HYType type;          /**< most derived type; a counted reference */
  YEvent Disposing;     /**< handlers (hObject, param) */
  YEvent OwnerChanged;  /**< handlers (hObject, param) */
  YEvent PropertyChanged; /**< handlers (hObject, hPropertyName, param) */
};

/** @{ */
/** The value slots of a type, used by containers for values of any type:
 * each returns a YResult, and sizes are checked before a call. CompareValues
 * stores the order of the two values in the type's own sign: the number,
 * character, Boolean and result types store -1 when the first value is the
 * greater, 1 when it is the smaller and 0 when they are equal; YString and
 * the byte-wise fallback of YTypeCompareValues store the usual sign
 * (negative when the first is the smaller). */
typedef YResult (*YTypeDisposeValueProc)(void* pValue, YSizeType valueSize);
typedef YResult (*YTypeCopyValueProc)(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                      YSizeType dstValueSize);
typedef YResult (*YTypeSetValueProc)(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                     YSizeType dstValueSize);
typedef YResult (*YTypeEqualsValuesProc)(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                         YSizeType value2Size, YBoolean* pResult);
/* CompareValues stores the order of the two values in the type's own sign:
 * the number, character, Boolean and result types store -1 when the first
 * value is the greater, 1 when it is the smaller and 0 when they are equal
 * (the minimum and maximum checks of properties are written against this
 * order and apply to those types only); YString and the byte-wise fallback
 * of YTypeCompareValues store the usual sign (negative when the first is the
 * smaller). */
typedef YResult (*YTypeCompareValuesProc)(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                          YSizeType value2Size, YInt32* pResult);
typedef YResult (*YTypeGetValueHashCodeProc)(const void* pValue, YSizeType valueSize, YInt32* pResult);
typedef YResult (*YTypeValueToStringProc)(const void* pValue, YSizeType valueSize, HYString hFormat,
                                          HYString* phString);
typedef YResult (*YTypeParseValueProc)(HYType hType, HYString hString, HYString hFormat, YBoolean isTry,
                                       void* pValue, YSizeType valueSize, YBoolean* pResult);
/** @} */

/** The common part of every type record: the instance of YType. */
struct YType_ {
  struct YObject_ header;                 /**< a type record is an object of type YType */
  HYType* typeVariable;                   /**< where the type is published; NULL: not available */
  HYString cachedName;                    /**< the name as an identifier, made on first request */
  YInt32 cachedNameHash;                  /**< hash of cachedName */
  HYModule module;                        /**< counted; set when registration fetched it */
  HYType baseType;                        /**< counted, or NULL */
  YModuleOfProc moduleOf;                 /**< ModuleOf of the owning module; never NULL */
  YTypeOfProc baseTypeOf;                 /**< TypeOf of the base type, or NULL */
  YSizeType baseSize;                     /**< record size expected of the base; 0 without base */
  YSizeType size;                         /**< size of this record, class slots included */
  YSizeType reserved;                     /**< always 0 */
  YSizeType baseInstanceSize;             /**< instance size expected of the base; 0 without base */
  YSizeType instanceSize;                 /**< stored value, pointed-at structure or whole instance */
  YTypeCode typeCode;                     /**< ytcOther unless the type has a code of its own */
  YUInt32 kind;                           /**< Y_TYPE_KIND_* flags */
  YTypeOfProc relatedTypeOf;              /**< TypeOf of a related type, or NULL */
  const YWChar* name;                     /**< the type name */
  const YWChar* valueNamePrefix;          /**< enum value prefix, or NULL */
  const struct YMemberInfo_* members;     /**< properties of the type */
  YInt32 memberCount;                     /**< number of records in members */
  YBoolean isEquatable;                   /**< byte-wise equality when EqualsValues is absent */
  YBoolean isComparable;                  /**< byte-wise order when CompareValues is absent */
  YBoolean isParsable;                    /**< values may be parsed */
  YTypeDisposeValueProc DisposeValue;     /**< releases what one value owns */
  YTypeCopyValueProc CopyValue;           /**< copies into an uninitialised destination */
  YTypeSetValueProc SetValue;             /**< assigns over an initialised destination */
  YTypeEqualsValuesProc EqualsValues;     /**< stores a YBoolean */
  YTypeCompareValuesProc CompareValues;   /**< stores a signed order */
  YTypeGetValueHashCodeProc GetValueHashCode; /**< stores a 32-bit hash */
  YTypeValueToStringProc ValueToString;   /**< text of one value */
  YTypeParseValueProc ParseValue;         /**< parses text into a value */
};
/** The common part of every type record. */
typedef struct YType_ YType;

/** The record of a basic type: numbers, booleans, characters, pointers,
 * enums and the like. */
typedef struct YBasicTypeRecord_ {
  /** @{ */
  /** The common part, and whether the type casts between signed and unsigned
   * codes by reinterpretation. */
  YType common;
  YBoolean isSignNeutral; /**< cast between signed and unsigned codes by reinterpretation */
  /** @} */
} YBasicTypeRecord;

/** One named value of an enum. */
typedef struct YEnumConstant_ {
  /** @{ */
  /** The name and the value. */
  const YWChar* name;
  YInt64 value;
  /** @} */
} YEnumConstant;

/** The record of an enum type: its named values and the other registrations
 * of the same enum. */
typedef struct YEnumTypeRecord_ {
  /** @{ */
  /** The common part, and whether the type casts between signed and unsigned
   * codes by reinterpretation. */
  YType common;
  YBoolean isSignNeutral;
  /** @} */
  YBoolean isFlagsEnum;              /**< values are bit sets */
  const YEnumConstant* values;       /**< the named values */
  /** The number of named values. */
  YInt32 valueCount;
  const YTypeOfProc* alternatives;   /**< other registrations of the same enum */
  /** The number of alternatives. */
  YInt32 alternativeCount;
} YEnumTypeRecord;

/** The record of a struct value type: its field records. */
typedef struct YStructTypeRecord_ {
  /** The common part. */
  YType common;
  const struct YMemberInfo_* fields; /**< field records; offsets inside the structure */
  /** The number of field records. */
  YInt32 fieldCount;
} YStructTypeRecord;

/** The 22 object slots, in their fixed order, each behind the object
 * function of the same name. */
typedef struct YObjectSlots_ {
  /** @{ */
  /** The slots. */
  YResult (*CreateInstance)(HYType hType, HYObject* phObject);
  YResult (*Free)(HYObject hObject);
  YResult (*Equals)(HYObject hObject, HYObject hOtherObject, YBoolean* pResult);
  YResult (*CompareTo)(HYObject hObject, HYObject hOtherObject, YInt32* pResult);
  YResult (*GetHashCode)(HYObject hObject, YInt32* pValue);
  YResult (*ToString)(HYObject hObject, HYString hFormat, HYString* phValue);
  YResult (*Parse)(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse, HYObject* phObject,
                   YBoolean* pResult);
  YResult (*GetOwner)(HYObject hObject, HYObject* phValue);
  YResult (*SetFlags)(HYObject hObject, YUInt32 flags);
  YResult (*Clone)(HYObject hObject, HYObject* phClonedObject);
  YResult (*GetProperties)(HYType hType, HYObject hObject, HYObject** parhProperties, YInt32* pPropertyCount);
  YResult (*Reset)(HYType hType, HYObject hObject);
  YResult (*MapParameter)(HYType* phType, HYObject* phObject, YInt32* pPartId, YInt32* pCode);
  YResult (*GetPropertyValue)(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                              YUInt32 attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                              YBoolean* pHasValue);
  YResult (*SetPropertyValue)(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                              YUInt32 attributes, const void* pValue, YSizeType valueSize, YInt32 valuesLength,
                              YBoolean hasValue);
  YResult (*ResetPropertyValue)(HYType hType, HYObject hObject, HYString hName);
  YResult (*CheckPropertyChange)(HYType hType, HYObject hObject, const struct YMemberInfo_* pProperty);
  YResult (*CopyParameters)(HYObject hDstObject, HYObject hSrcObject);
  YResult (*GetCustomDescriptor)(HYType hType, HYObject hObject, HYObject* phValue);
  YResult (*Save)(HYObject hObject, struct YStream_* hStream, YUInt32 flags);
  YResult (*GetSize)(HYObject hObject, YUInt32 flags, YSizeType* pSize);
  YResult (*SaveToMemory)(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                          YSizeType* pSize);
  /** @} */
} YObjectSlots;

/** The record of an object class; class slots of derived classes follow the
 * object slots. */
typedef struct YObjectTypeRecord_ {
  /** The common part. */
  YType common;
  YInt32 staticInitRunning;          /**< owned by static initialisation */
  YInt32 staticInitDone;             /**< owned by static initialisation */
  YSizeType instanceOffset;          /**< start of the memory block to the header */
  YBoolean isStatic;                 /**< static members only, no instances */
  YBoolean isSealed;                 /**< no class may derive from it */
  YTypeOfProc ownerTypeOf;           /**< type of the owner of instances, or NULL */
  YResult (*staticInit)(void);       /**< once before the first instance or static access */
  YResult (*staticUninit)(void);     /**< at shut-down, or when static initialisation fails */
  YResult (*instanceInit)(HYObject hObject); /**< this level's part of a new instance */
  YResult (*dispose)(HYObject hObject);      /**< releases what this level owns */
  /** @{ */
  /** Whether instances can be cloned, saved to a stream and saved to memory. */
  YBoolean isCloneable;
  YBoolean isSerializable;
  YBoolean isMemorySerializable;
  /** @} */
  /** The object slots. */
  YObjectSlots slots;
} YObjectTypeRecord;

/* ---- Objects -------------------------------------------------------------- */

/** \ingroup objects
 * The YObject level's instance initialisation: sets the reference count to 1
 * and initialises the Disposing, OwnerChanged and PropertyChanged events.
 * The instance initialisation of every object type calls it first; a program
 * has no need to.
 * @param hObject The zero-filled instance, its type already set.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; with object tracing on, a failure
 *         to write the trace line. */
Y_API YResult YObjectInit(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Takes one more reference to an object; any thread may do so.  The caller
 * gives it back with YObjectUnref.
 * @param hObject The object.  Not NULL.
 * @return The new count, 1 or more; -11 when hObject is NULL; -8 "Overflow
 *         occurred" when the count is 2147483647 already (it stays); with
 *         object tracing on, a failure to write the trace line (the
 *         reference is taken all the same). */
Y_API YResult YObjectRef(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Takes one more reference to an object unless its count has reached 0, that
 * is unless it is being freed: what a weak reference uses to get at its
 * target.  A reference taken is given back with YObjectUnref.
 * @param hObject The object.  Not NULL.
 * @return The new count, 1 or more; 0 when the object is being freed (no
 *         reference taken, nothing recorded); -11 when hObject is NULL; -8
 *         "Overflow occurred" when the count is 2147483647 already; with
 *         object tracing on, a failure to write the trace line. */
Y_API YResult YObjectWeakRef(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Gives back one reference to an object; the last one frees it through its
 * type's Free slot (its levels disposed, the Disposing event raised last,
 * its memory freed).  Every handle a function hands out is released this
 * way (a handle of a struct type of its own cast to HYObject).
 * @param hObject The object.  Not NULL.
 * @return The new count, 0 or more; -11 when hObject is NULL; -7 "YObject
 *         ref count is less than or equal to zero" for an object with no
 *         reference left (nothing changes); -3 for an object without a type
 *         whose count reaches 0; a failure of the Free slot (a level's
 *         dispose procedure or a Disposing handler), which leaves the object
 *         at count 0 and its memory unfreed; with object tracing on, a
 *         failure to write the trace line (the object is then not freed). */
Y_API YResult YObjectUnref(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Runs the dispose chain of an object's type from its most derived level to
 * YObject (each level's dispose procedure, then the property values the
 * level owns) and releases the object's reference to its type; the memory
 * stays.  The Free slots call it; a program has no need to.
 * @param hObject The object, at count 0.  Not NULL.
 * @return Y_OK, also for an object whose type is not set (nothing to
 *         dispose); -11 when hObject is NULL; -7 "YType is not available"
 *         when the object's type or one of its base levels has been
 *         unregistered (the levels above stay disposed); the first failure
 *         of a level's dispose procedure, which stops the walk. */
Y_API YResult YObjectDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * The YObject level's dispose procedure: disposes the PropertyChanged and
 * OwnerChanged events, then raises Disposing, calling its handlers in order
 * until one fails, and disposes it.  The dispose chain calls it last.
 * @param hObject The object being disposed.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -7 "YEvent is busy" when one of the
 *         events is being raised; the first failing handler's code (the
 *         Disposing event then stays undisposed). */
Y_API YResult YObjectDisposeInstance(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * The CreateInstance slot of YObject: allocates the type's instance size
 * zero-filled and initialises it as an instance of the type (its type
 * referenced, the instance-init chain from YObject down).  YTypeCreateInstance
 * and YObjectCreate reach it; a program has no need to call it itself.
 * @param hType The object type.  Not NULL.
 * @param[out] phObject Receives the new object with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hType or phObject is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -4 when the
 *         instance cannot be allocated; a failure of a level's instance
 *         initialisation (the object is then disposed and freed). */
Y_API YResult YObjectDefaultCreateInstance(HYType hType, HYObject* phObject) Y_NOEXCEPT;
/** \ingroup objects
 * The Free slot of YObject: disposes the object (YObjectDispose), then frees
 * its memory with YMemoryFree.  The last YObjectUnref calls it.
 * @param hObject The object, at count 0.  Not NULL.
 * @return Y_OK; the failures of YObjectDispose (-11 when hObject is NULL),
 *         which leave the memory unfreed. */
Y_API YResult YObjectDefaultFree(HYObject hObject) Y_NOEXCEPT;

/** \ingroup objects
 * Stores a handle into an out-parameter with a reference of its own, as the
 * type functions and getters hand out their objects.
 * @param hValue The handle to store; NULL stores NULL without a reference.
 * @param[out] phValue Receives hValue; left as it was on failure.  Not NULL.
 *        The caller releases the handle with YObjectUnref.
 * @return Y_OK; -11 when phValue is NULL; the failures of YObjectRef (-8). */
Y_API YResult YObjectRefOut(HYObject hValue, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Makes a handle variable that one thread owns hold a handle: the new one is
 * referenced, the old one released.  For a variable that other threads read,
 * use YObjectSetVariableAtomic.
 * @param hValue The handle to hold; NULL empties the variable.
 * @param[in,out] phVariable The variable, holding NULL or a handle it owns a
 *        reference to.  Not NULL.  A variable that holds hValue already is
 *        left as it is.
 * @return Y_OK; -11 when phVariable is NULL; the failures of YObjectRef (-8)
 *         and of releasing the old handle, which the variable then keeps (the
 *         new reference is given back). */
Y_API YResult YObjectSetVariable(HYObject hValue, HYObject* phVariable) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a handle variable that several threads read and write
 * (YObjectSetVariableAtomic) and hands out a new reference to what it holds;
 * while the reference is taken the variable is marked busy, so that no
 * writer releases the handle in between.
 * @param[in,out] phVariable The shared variable.  Not NULL.
 * @param[out] phValue Receives the held handle, which the caller releases
 *        with YObjectUnref, or NULL for an empty variable.  Not NULL.
 * @return Y_OK; -11 when phVariable or phValue is NULL; the failures of
 *         YObjectRef (-8, *phValue then unwritten); -1 "Failure to unmark
 *         HYObject as busy" when the marked variable was changed by something
 *         else than these functions. */
Y_API YResult YObjectGetVariableAtomic(HYObject* phVariable, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Replaces the handle a shared variable holds, atomically, and releases the
 * old one; it waits for a reader that is taking its reference
 * (YObjectGetVariableAtomic).
 * @param hValue The handle to hold; NULL empties the variable.
 * @param[in,out] phVariable The shared variable.  Not NULL.
 * @return Y_OK; -11 when phVariable is NULL; the failures of YObjectRef (-8)
 *         and of releasing the old handle (the variable holds hValue). */
Y_API YResult YObjectSetVariableAtomic(HYObject hValue, HYObject* phVariable) Y_NOEXCEPT;

/** \ingroup objects
 * Releases every handle of an array and sets it to NULL; the array's memory
 * stays.
 * @param[in,out] arhObjects The handles; NULL elements are passed over.  NULL
 *        only when objectCount is 0.
 * @param objectCount The number of elements, 0 or more.
 * @return Y_OK; -11 when arhObjects is NULL and objectCount is not 0; -12
 *         when objectCount is negative; the first failing release, which
 *         stops the walk (that element and the later ones keep their
 *         handles). */
Y_API YResult YObjectUnrefArray(HYObject* arhObjects, YInt32 objectCount) Y_NOEXCEPT;
/** \ingroup objects
 * Releases every handle of an array (YObjectUnrefArray), then frees the
 * array's memory with YMemoryFree: the release of what YObjectCopyArray and
 * the other functions that hand out an array of handles give.
 * @param[in,out] arhObjects The array; NULL only when objectCount is 0 (then
 *        nothing happens).
 * @param objectCount The number of elements, 0 or more.
 * @return Y_OK; -11 when arhObjects is NULL and objectCount is not 0; -12
 *         when objectCount is negative; a failing release, which leaves the
 *         array unfreed. */
Y_API YResult YObjectFreeArray(HYObject* arhObjects, YInt32 objectCount) Y_NOEXCEPT;
/** \ingroup objects
 * Releases a reference on a clean-up path: as YObjectUnref, but the calling
 * thread's last error stays what it was, and a failing release goes to
 * YErrorSuppressed.
 * @param hObject The object; NULL does nothing. */
Y_API void YObjectUnrefKeepError(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Releases the handles of an array on a clean-up path: as YObjectUnrefArray,
 * but the calling thread's last error stays what it was, and a failure goes
 * to YErrorSuppressed.
 * @param[in,out] arhObjects The handles, each set to NULL once released.
 * @param objectCount The number of elements. */
Y_API void YObjectUnrefArrayKeepError(HYObject* arhObjects, YInt32 objectCount) Y_NOEXCEPT;
/** \ingroup objects
 * Releases the handles of an array and frees it on a clean-up path: as
 * YObjectFreeArray (the memory freed only when every release succeeded), but
 * the calling thread's last error stays what it was, and a failure goes to
 * YErrorSuppressed.
 * @param[in,out] arhObjects The array.
 * @param objectCount The number of elements. */
Y_API void YObjectFreeArrayKeepError(HYObject* arhObjects, YInt32 objectCount) Y_NOEXCEPT;
/** \ingroup objects
 * Copies the handles of an array into the caller's array, each non-NULL one
 * with a new reference, or tells how many there are.
 * @param[in] arhObjects The handles to copy; NULL elements are copied as
 *        NULL.  NULL only when objectCount is 0.
 * @param objectCount The number of handles, 0 or more.
 * @param[out] arhValues Receives the handles, which the caller releases
 *        (YObjectUnrefArray); NULL only asks for the count.
 * @param valuesLength The room of arhValues, in handles.
 * @return objectCount; -12 when objectCount is negative; -11 when arhObjects
 *         is NULL and objectCount is not 0; -10 "valuesLength is
 *         insufficient" when valuesLength is less than objectCount (nothing
 *         copied); a failing YObjectRef (-8), after which the handles already
 *         copied are released again. */
Y_API YResult YObjectCopyArrayTo(const HYObject* arhObjects, YInt32 objectCount, HYObject* arhValues,
                                 YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup objects
 * Copies the handles of an array into a new array, each non-NULL one with a
 * new reference.
 * @param[in] arhObjects The handles to copy.  NULL only when objectCount is 0.
 * @param objectCount The number of handles, 0 or more.
 * @param[out] parhValues Receives the new array, which the caller releases
 *        with YObjectFreeArray.  Not NULL.
 * @param[out] pValueCount Receives objectCount.  Not NULL.
 * @return Y_OK; -12 when objectCount is negative; -11 when arhObjects is NULL
 *         and objectCount is not 0, or parhValues or pValueCount is NULL; -4
 *         when the array cannot be allocated; a failing YObjectRef (-8),
 *         after which nothing is handed out. */
Y_API YResult YObjectCopyArray(const HYObject* arhObjects, YInt32 objectCount, HYObject** parhValues,
                               YInt32* pValueCount) Y_NOEXCEPT;

/** \ingroup objects
 * Makes a new object of a type through the type's CreateInstance slot.
 * @param hType The type, a registered object type that is not abstract or
 *        static.  Not NULL.
 * @param[out] phObject Receives the new object with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hType or phObject is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered; -10 "The specified type
 *         is not an object type"; the failures of the slot: -10 "The specified
 *         hType is abstract" or "The specified hType is static", -4 when the
 *         object cannot be allocated, a failure of the type's static or
 *         instance initialisation. */
Y_API YResult YTypeCreateInstance(HYType hType, HYObject* phObject) Y_NOEXCEPT;
/** \ingroup objects
 * Makes a new object of the type a type function gives, as
 * YTypeCreateInstance; the type's reference is released again.
 * @param pTypeOf The type function of the object type.  Not NULL.
 * @param[out] phObject Receives the new object with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pTypeOf or phObject is NULL; a failure of pTypeOf;
 *         the failures of YTypeCreateInstance. */
Y_API YResult YObjectCreate(YTypeOfProc pTypeOf, HYObject* phObject) Y_NOEXCEPT;

/** \ingroup objects
 * Makes a fresh definition record of YObject, the base of every object type,
 * for the registry (YObjectTypeOf calls it through YTypeRegister; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YObjectDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup objects
 * Hands out YObject, the base of every object type; its first use registers
 * it and YType, the type of the type records.
 * @param[out] phValue Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; on the first use, a failure to
 *         register the types (-7 once the core's stop has begun, -4). */
Y_API YResult YObjectTypeOf(HYType* phValue) Y_NOEXCEPT;

/** \ingroup objects
 * Reads at the core's start whether object tracing is on (the environment
 * variable Y_OBJECT_TRACE is set) and whether its lines carry the call stack
 * (Y_OBJECT_TRACE_CALL_STACK); with tracing on, creating, referencing,
 * releasing and disposing objects write Verbose debug lines.  The core's
 * start calls it.
 * @return Y_OK, always. */
Y_API YResult YObjectTraceInit(void) Y_NOEXCEPT;
/** \ingroup objects
 * The counterpart of YObjectTraceInit at the core's stop; it has nothing to
 * do.
 * @return Y_OK, always. */
Y_API YResult YObjectTraceUninit(void) Y_NOEXCEPT;
/** \ingroup objects
 * Writes one object trace line through the debug output: the object's
 * address and count, its type's name and its text in braces, with the
 * thread id before it and the call stack after it when asked.
 * @param hObject The object.  Not NULL.
 * @param level The line's level, a YTraceEventType value (the counting
 *        functions write Verbose).
 * @param szSource The NUL-terminated name of the line's source.
 * @param withPrefix Y_TRUE: the thread id before the line and, with
 *        Y_OBJECT_TRACE_CALL_STACK set, the call stack after it.
 * @return Y_OK; -11 "pObject is NULL" when hObject is NULL; a failure to make
 *         the texts (the object's own text failing is written as "Error
 *         converting YObject to string") or to write the line. */
Y_API YResult YObjectTraceEvent(HYObject hObject, YInt32 level, const YWChar* szSource,
                                YBoolean withPrefix) Y_NOEXCEPT;

/** \ingroup objects
 * Writes an object as text through its type's ToString slot; the default
 * gives the name of the object's type.
 * @param hObject The object.  Not NULL.
 * @param hFormat The format, as the object's type reads it; NULL for none.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK, also for an object whose type is no longer registered (the
 *         text is then "YObject with non-available type"); -11 when hObject
 *         or phValue is NULL; -3 for an object without a type; a failure of
 *         the slot (a format the type refuses, -4). */
Y_API YResult YObjectToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Orders two objects of one type through the CompareTo slot; an object
 * orders after NULL.
 * @param hObject The first object.  Not NULL.
 * @param hOtherObject The second object, of exactly hObject's type (a derived
 *        type is another type); NULL gives 1 without calling the slot.
 * @param[out] pResult Receives the order in the type's own sign.  Not NULL.
 * @return Y_OK; -11 when pResult or hObject is NULL (pResult checked first);
 *         -10 "hOtherObject is not of the same type as hObject"; -3 for
 *         objects without a type; -6 "The specified object is not
 *         comparable" for a type that keeps YObject's CompareTo; a failure of
 *         the slot. */
Y_API YResult YObjectCompare(HYObject hObject, HYObject hOtherObject, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * Reads the flags word of an object's header; what its bits mean is the
 * object type's own.
 * @param hObject The object.  Not NULL.
 * @param[out] pValue Receives the flags.  Not NULL.
 * @return Y_OK; -11 when hObject or pValue is NULL. */
Y_API YResult YObjectGetFlags(HYObject hObject, YUInt32* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes the flags word of an object's header through its type's SetFlags
 * slot, which decides which flags it takes.
 * @param hObject The object.  Not NULL.
 * @param flags The new flags.
 * @return Y_OK; -11 when hObject is NULL; -3 for an object without a type;
 *         -6 "Set of flags is not supported by the YObject" for flags other
 *         than the present ones on a type that keeps YObject's slot; a
 *         failure of the slot. */
Y_API YResult YObjectSetFlags(HYObject hObject, YUInt32 flags) Y_NOEXCEPT;

/** \ingroup objects
 * Tells whether two objects are equal through the Equals slot of the first
 * one's type; the default holds an object equal to itself only.
 * @param hObject The first object; NULL is equal to NULL only.
 * @param hOtherObject The second object; NULL is equal to NULL only.
 * @param[out] pResult Receives Y_TRUE when they are equal.  Not NULL.
 * @return Y_OK; -11 when pResult is NULL; -3 for a first object without a
 *         type; a failure of the slot. */
Y_API YResult YObjectEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the hash of an object through its type's GetHashCode slot, such that
 * equal objects hash alike; the default hashes the handle.
 * @param hObject The object.  Not NULL.
 * @param[out] pValue Receives the 32-bit hash.  Not NULL.
 * @return Y_OK; -11 when hObject or pValue is NULL; -3 for an object without
 *         a type; a failure of the slot. */
Y_API YResult YObjectGetHashCode(HYObject hObject, YInt32* pValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Writes an object as text, as YObjectToString does, with the format as
 * char text (A) or UTF-16 text (W).
 * @param hObject The object.  Not NULL.
 * @param szFormat The format, NUL-terminated; NULL for none.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return The results of YObjectToString. */
Y_API YResult YObjectToStringA(HYObject hObject, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YObjectToStringW(HYObject hObject, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives the object that owns an object, through its type's GetOwner slot
 * (the default has none).
 * @param hObject The object.  Not NULL.
 * @param[out] phValue Receives the owner with a new reference, which the
 *        caller releases with YObjectUnref, or NULL for none.  Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; -3 for an object
 *         without a type; a failure of the slot. */
Y_API YResult YObjectGetOwner(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the object that owns an object without a reference of the caller's
 * own: the handle stays valid only as long as the object keeps its owner.
 * @param hObject The object.  Not NULL.
 * @param[out] phValue Receives the owner, which the caller does not release,
 *        or NULL for none.  Not NULL.
 * @return The results of YObjectGetOwner. */
Y_API YResult YObjectGetOwnerNoRef(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the most derived type of an object.
 * @param hObject The object.  Not NULL.
 * @param[out] phValue Receives the type with a new reference, which the
 *        caller releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL. */
Y_API YResult YObjectGetType(HYObject hObject, HYType* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Makes a copy of an object through its type's Clone slot.
 * @param hObject The object.  Not NULL.
 * @param[out] phClonedObject Receives the new object with count 1, which the
 *        caller releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hObject or phClonedObject is NULL; -3 for an object
 *         without a type; -6 "The specified object does not support
 *         cloning" for a type that keeps YObject's slot; a failure of the
 *         slot (-4). */
Y_API YResult YObjectClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** \ingroup objects
 * Puts every property of an object back to its default, level by level
 * along its type's chain, then calls its type's Reset slot.
 * @param hObject The object.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -3 for an object without a type;
 *         a failure to reset a property or of the slot. */
Y_API YResult YObjectReset(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Copies the property values of every level of the destination's type from
 * another object, then calls the type's CopyParameters slot.
 * @param hDstObject The object copied to.  Not NULL.
 * @param hSrcObject The object copied from, an instance of hDstObject's type
 *        (or of a type derived from it).  Not NULL.
 * @return Y_OK; -11 when hDstObject or hSrcObject is NULL; -3 for a
 *         destination without a type; -10 "The specified hObject is not an
 *         instance of hType" for a source of another type; a failure to copy
 *         a property or of the slot. */
Y_API YResult YObjectCopyFrom(HYObject hDstObject, HYObject hSrcObject) Y_NOEXCEPT;

/** \ingroup objects
 * Adds a callback object to the handlers of an object's Disposing event,
 * raised once while the object is freed; its procedure is called as
 * YResult proc(HYObject hObject, void* pParam).
 * @param hObject The object.  Not NULL.
 * @param hCallback The callback, referenced by the event; NULL adds nothing.
 * @return Y_OK; -11 when hObject is NULL; -4 when the event's list cannot
 *         grow. */
Y_API YResult YObjectAddDisposingCallback(HYObject hObject, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup objects
 * Adds a procedure and its parameter to the handlers of an object's
 * Disposing event, raised once while the object is freed.
 * @param hObject The object.  Not NULL.
 * @param pProc The handler, called as YResult proc(HYObject hObject, void*
 *        pParam) and passed cast to YCallbackProc; NULL with a NULL pParam
 *        adds nothing.
 * @param pParam The parameter the handler receives.
 * @return Y_OK; -11 when hObject is NULL, and "pProc is NULL" when pProc is
 *         NULL but pParam is not; -4 when the handler cannot be stored. */
Y_API YResult YObjectAddDisposingHandler(HYObject hObject, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Removes a callback object from the handlers of an object's Disposing
 * event; one that is not there changes nothing and is no failure.
 * @param hObject The object.  Not NULL.
 * @param hCallback The callback; NULL removes nothing.
 * @return Y_OK; -11 when hObject is NULL; -4 when the event's shorter list
 *         cannot be allocated. */
Y_API YResult YObjectRemoveDisposingCallback(HYObject hObject, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup objects
 * Removes a handler of an object's Disposing event, found by the pair of
 * procedure and parameter it was added with; a pair that is not there
 * changes nothing and is no failure.
 * @param hObject The object.  Not NULL.
 * @param pProc The handler's procedure; NULL with a NULL pParam names no
 *        handler.
 * @param pParam The parameter the handler was added with.
 * @return Y_OK; -11 when hObject is NULL, and "pProc is NULL" when pProc is
 *         NULL but pParam is not; -4 when the event's shorter list cannot be
 *         allocated. */
Y_API YResult YObjectRemoveDisposingHandler(HYObject hObject, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Adds a callback object to the handlers of an object's OwnerChanged event,
 * raised when the object's owner lets it go; its procedure is called as
 * YResult proc(HYObject hObject, void* pParam).
 * @param hObject The object.  Not NULL.
 * @param hCallback The callback, referenced by the event; NULL adds nothing.
 * @return Y_OK; -11 when hObject is NULL; -4 when the event's list cannot
 *         grow. */
Y_API YResult YObjectAddOwnerChangedCallback(HYObject hObject, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup objects
 * Adds a procedure and its parameter to the handlers of an object's
 * OwnerChanged event, raised when the object's owner lets it go.
 * @param hObject The object.  Not NULL.
 * @param pProc The handler, called as YResult proc(HYObject hObject, void*
 *        pParam) and passed cast to YCallbackProc; NULL with a NULL pParam
 *        adds nothing.
 * @param pParam The parameter the handler receives.
 * @return Y_OK; -11 when hObject is NULL, and "pProc is NULL" when pProc is
 *         NULL but pParam is not; -4 when the handler cannot be stored. */
Y_API YResult YObjectAddOwnerChangedHandler(HYObject hObject, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Removes a callback object from the handlers of an object's OwnerChanged
 * event; one that is not there changes nothing and is no failure.
 * @param hObject The object.  Not NULL.
 * @param hCallback The callback; NULL removes nothing.
 * @return Y_OK; -11 when hObject is NULL; -4 when the event's shorter list
 *         cannot be allocated. */
Y_API YResult YObjectRemoveOwnerChangedCallback(HYObject hObject, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup objects
 * Removes a handler of the object's OwnerChanged event, found by the pair of
 * procedure and parameter it was added with (YObjectAddOwnerChangedHandler):
 * of several equal pairs the one added last goes.  A pair that was never
 * added (or is gone already) changes nothing and is no failure.
 * @param hObject The object.  Not NULL.
 * @param pProc The handler's procedure, called as YResult proc(HYObject
 *        hObject, void* pParam) and passed cast to YCallbackProc; NULL with a
 *        NULL pParam names no handler and changes nothing.
 * @param pParam The parameter the handler was added with.
 * @return Y_OK, also when no handler matched; -11 when hObject is NULL, and
 *         "pProc is NULL" when pProc is NULL but pParam is not; -4 when the
 *         event's shorter list cannot be allocated. */
Y_API YResult YObjectRemoveOwnerChangedHandler(HYObject hObject, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Adds a callback object to the handlers of an object's PropertyChanged
 * event, raised after one of its properties changed; its procedure is called
 * as YResult proc(HYObject hObject, HYString hPropertyName, void* pParam).
 * @param hObject The object.  Not NULL.
 * @param hCallback The callback, referenced by the event; NULL adds nothing.
 * @return Y_OK; -11 when hObject is NULL; -4 when the event's list cannot
 *         grow. */
Y_API YResult YObjectAddPropertyChangedCallback(HYObject hObject, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup objects
 * Adds a procedure and its parameter to the handlers of an object's
 * PropertyChanged event, raised after one of its properties changed.
 * @param hObject The object.  Not NULL.
 * @param pProc The handler, called as YResult proc(HYObject hObject,
 *        HYString hPropertyName, void* pParam) and passed cast to
 *        YCallbackProc; NULL with a NULL pParam adds nothing.
 * @param pParam The parameter the handler receives.
 * @return Y_OK; -11 when hObject is NULL, and "pProc is NULL" when pProc is
 *         NULL but pParam is not; -4 when the handler cannot be stored. */
Y_API YResult YObjectAddPropertyChangedHandler(HYObject hObject, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Removes a callback object from the handlers of an object's
 * PropertyChanged event; one that is not there changes nothing and is no
 * failure.
 * @param hObject The object.  Not NULL.
 * @param hCallback The callback; NULL removes nothing.
 * @return Y_OK; -11 when hObject is NULL; -4 when the event's shorter list
 *         cannot be allocated. */
Y_API YResult YObjectRemovePropertyChangedCallback(HYObject hObject, HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup objects
 * Removes a handler of an object's PropertyChanged event, found by the pair
 * of procedure and parameter it was added with (of several equal pairs the
 * one added last); a pair that is not there changes nothing and is no
 * failure.
 * @param hObject The object.  Not NULL.
 * @param pProc The handler's procedure; NULL with a NULL pParam names no
 *        handler.
 * @param pParam The parameter the handler was added with.
 * @return Y_OK; -11 when hObject is NULL, and "pProc is NULL" when pProc is
 *         NULL but pParam is not; -4 when the event's shorter list cannot be
 *         allocated. */
Y_API YResult YObjectRemovePropertyChangedHandler(HYObject hObject, YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Raises an object's PropertyChanged event: its handlers are called in the
 * order they were added until one fails.  The property writes of the type
 * system raise it after a public property changed.
 * @param hObject The object.  Not NULL.
 * @param hPropertyName The name of the property that changed; NULL allowed.
 * @return Y_OK, also without handlers; -11 when hObject is NULL; the first
 *         failing handler's code. */
Y_API YResult YObjectRaisePropertyChanged(HYObject hObject, HYString hPropertyName) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Raises an object's PropertyChanged event, as YObjectRaisePropertyChanged
 * does, with the property's name as char text (A) or UTF-16 text (W).
 * @param hObject The object.  Not NULL.
 * @param szPropertyName The name, NUL-terminated; NULL allowed.
 * @return The results of YObjectRaisePropertyChanged. */
Y_API YResult YObjectRaisePropertyChangedA(HYObject hObject, const YAChar* szPropertyName) Y_NOEXCEPT;
Y_API YResult YObjectRaisePropertyChangedW(HYObject hObject, const YWChar* szPropertyName) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Raises an object's OwnerChanged event, then, unless one of its handlers
 * failed, its PropertyChanged event with the name "Owner"; owners call it
 * when they let a sub-object go.
 * @param hObject The object.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the first failing handler's code
 *         (a failing OwnerChanged handler stops PropertyChanged). */
Y_API YResult YObjectRaiseOwnerChanged(HYObject hObject) Y_NOEXCEPT;

/** \ingroup objects
 * The ToString slot of YObject: the text of the object's type, its name; the
 * format is not read.
 * @param hObject The object.  Not NULL.
 * @param hFormat Not read.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; -3 for an object without
 *         a type; -4 when the text cannot be allocated. */
Y_API YResult YObjectDefaultToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * The Equals slot of YObject: an object is equal to itself only.
 * @param hObject The first object.
 * @param hOtherObject The second object.
 * @param[out] pResult Receives Y_TRUE when the two handles are the same.  Not
 *        NULL.
 * @return Y_OK; -11 when pResult is NULL. */
Y_API YResult YObjectDefaultEquals(HYObject hObject, HYObject hOtherObject, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * The CompareTo slot of YObject, for types whose objects have no order.
 * @param hObject Not read.
 * @param hOtherObject Not read.
 * @param[out] pResult Not written.
 * @return -6 "The specified object is not comparable", always. */
Y_API YResult YObjectDefaultCompareTo(HYObject hObject, HYObject hOtherObject, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * The GetHashCode slot of YObject: the handle's two 32-bit halves combined
 * by exclusive or.
 * @param hObject The object; any value.
 * @param[out] pValue Receives the hash.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YObjectDefaultGetHashCode(HYObject hObject, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * The Parse slot of YObject, for types whose objects are not read from text.
 * @param hType Not read.
 * @param hValue Not read.
 * @param hFormat Not read.
 * @param tryParse Not read.
 * @param[out] phObject Not written.
 * @param[out] pResult Not written.
 * @return -6 "The specified object is not parsable", always. */
Y_API YResult YObjectDefaultParse(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse,
                                  HYObject* phObject, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * The GetOwner slot of YObject: an object has no owner.
 * @param hObject Not read.
 * @param[out] phValue Receives NULL.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YObjectDefaultGetOwner(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * The SetFlags slot of YObject, which has no flags of its own: only the
 * present flags may be written (nothing changes).
 * @param hObject The object.  Not NULL.
 * @param flags The flags.
 * @return Y_OK for flags equal to the header's; -11 when hObject is NULL; -6
 *         "Set of flags is not supported by the YObject" for any other. */
Y_API YResult YObjectDefaultSetFlags(HYObject hObject, YUInt32 flags) Y_NOEXCEPT;
/** \ingroup objects
 * The Clone slot of YObject, for types whose objects are not copied.
 * @param hObject Not read.
 * @param[out] phClonedObject Not written.
 * @return -6 "The specified object does not support cloning", always. */
Y_API YResult YObjectDefaultClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** \ingroup objects
 * The GetProperties slot of YObject: no properties beyond those of the
 * type's member records.
 * @param hType Not read.
 * @param hObject Not read.
 * @param[out] parhProperties Receives NULL.  Not NULL.
 * @param[out] pPropertyCount Receives 0.  Not NULL.
 * @return Y_OK; -11 when parhProperties or pPropertyCount is NULL. */
Y_API YResult YObjectDefaultGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                          YInt32* pPropertyCount) Y_NOEXCEPT;
/** \ingroup objects
 * The Reset slot of YObject: nothing to reset beyond the properties.
 * @param hType Not read.
 * @param hObject Not read.
 * @return Y_OK, always. */
Y_API YResult YObjectDefaultReset(HYType hType, HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * The MapParameter slot of YObject: a parameter stays the object's own.
 * @param[in,out] phType Left as it is.
 * @param[in,out] phObject Left as it is.
 * @param[in,out] pPartId Left as it is.
 * @param[in,out] pCode Left as it is.
 * @return Y_OK, always. */
Y_API YResult YObjectDefaultMapParameter(HYType* phType, HYObject* phObject, YInt32* pPartId,
                                         YInt32* pCode) Y_NOEXCEPT;
/** \ingroup objects
 * The CheckPropertyChange slot of YObject: every change is allowed.
 * @param hType Not read.
 * @param hObject Not read.
 * @param[in] pProperty Not read.
 * @return Y_OK, always. */
Y_API YResult YObjectDefaultCheckPropertyChange(HYType hType, HYObject hObject,
                                                const struct YMemberInfo_* pProperty) Y_NOEXCEPT;
/** \ingroup objects
 * The CopyParameters slot of YObject: nothing to copy beyond the
 * properties.
 * @param hDstObject Not read.
 * @param hSrcObject Not read.
 * @return Y_OK, always. */
Y_API YResult YObjectDefaultCopyParameters(HYObject hDstObject, HYObject hSrcObject) Y_NOEXCEPT;
/** \ingroup objects
 * The GetCustomDescriptor slot of YObject: no descriptor of its own.
 * @param hType Not read.
 * @param hObject Not read.
 * @param[out] phValue Receives NULL.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL. */
Y_API YResult YObjectDefaultGetCustomDescriptor(HYType hType, HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * The Save slot of YObject, for types whose objects are not stored.
 * @param hObject Not read.
 * @param hStream Not read.
 * @param flags Not read.
 * @return -6 "The specified object does not support serialization",
 *         always. */
Y_API YResult YObjectDefaultSave(HYObject hObject, struct YStream_* hStream, YUInt32 flags) Y_NOEXCEPT;
/** \ingroup objects
 * The GetSize slot of YObject, for types whose objects are not stored.
 * @param hObject Not read.
 * @param flags Not read.
 * @param[out] pSize Not written.
 * @return -6 "The specified object does not support serialized size
 *         calculation", always. */
Y_API YResult YObjectDefaultGetSize(HYObject hObject, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** \ingroup objects
 * The SaveToMemory slot of YObject, for types whose objects are not stored
 * in memory.
 * @param hObject Not read.
 * @param[out] pBuffer Not written.
 * @param bufferSize Not read.
 * @param flags Not read.
 * @param[out] pSize Not written.
 * @return -6 "The specified object does not support serialization in
 *         memory", always. */
Y_API YResult YObjectDefaultSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                         YSizeType* pSize) Y_NOEXCEPT;
/** \ingroup objects
 * The DisposeValue slot of YObject: a stored handle is released (the stored
 * value keeps it).
 * @param[in] pValue The stored handle; NULL handle allowed.  Not NULL.
 * @param valueSize The size of a handle, 8.
 * @return Y_OK; -11 when pValue is NULL; -10 "valueSize is invalid"; a
 *         failing release. */
Y_API YResult YObjectDisposeValue(void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * The CopyValue slot of YObject: the destination, taken as empty, receives
 * the source handle with a new reference.
 * @param[in] pSrcValue The stored handle.  Not NULL.
 * @param srcValueSize 8.
 * @param[out] pDstValue Receives the handle.  Not NULL.
 * @param dstValueSize 8.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10
 *         "srcValueSize is invalid" or "dstValueSize is invalid"; -8 from
 *         YObjectRef. */
Y_API YResult YObjectCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                               YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup objects
 * The SetValue slot of YObject: the destination's handle is replaced by the
 * source's (YObjectSetVariable).
 * @param[in] pSrcValue The stored handle.  Not NULL.
 * @param srcValueSize 8.
 * @param[in,out] pDstValue The stored handle replaced.  Not NULL.
 * @param dstValueSize 8.
 * @return Y_OK; -11 when pSrcValue or pDstValue is NULL; -10
 *         "srcValueSize is invalid" or "dstValueSize is invalid"; the
 *         failures of YObjectSetVariable. */
Y_API YResult YObjectSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                              YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup objects
 * The EqualsValues slot of YObject: YObjectEquals of the two stored
 * handles.
 * @param[in] pValue1 The first stored handle.  Not NULL.
 * @param value1Size 8.
 * @param[in] pValue2 The second stored handle.  Not NULL.
 * @param value2Size 8.
 * @param[out] pResult Receives Y_TRUE when they are equal.  Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10
 *         "value1Size is invalid" or "value2Size is invalid"; the failures of
 *         the Equals slot. */
Y_API YResult YObjectEqualsValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                  YSizeType value2Size, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * The CompareValues slot of YObject: the second stored object ordered
 * against the first (YObjectCompare), so that a set handle orders before
 * NULL.
 * @param[in] pValue1 The first stored handle.  Not NULL.
 * @param value1Size 8.
 * @param[in] pValue2 The second stored handle.  Not NULL.
 * @param value2Size 8.
 * @param[out] pResult Receives -1 when only the second handle is NULL, 0 when
 *        both are, else the order YObjectCompare gives.  Not NULL.
 * @return Y_OK; -11 when pValue1, pValue2 or pResult is NULL; -10
 *         "value1Size is invalid" or "value2Size is invalid"; the failures of
 *         YObjectCompare (-10 for objects of two types, -6 for a type
 *         without order). */
Y_API YResult YObjectCompareValues(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                    YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * The ValueToString slot of YObject: the text of the stored object
 * (YObjectToString), empty for a NULL handle.
 * @param[in] pValue The stored handle.  Not NULL.
 * @param valueSize 8.
 * @param hFormat The format passed on; NULL for none.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when pValue or phValue is NULL; -10 "valueSize is
 *         invalid"; the failures of YObjectToString. */
Y_API YResult YObjectValueToString(const void* pValue, YSizeType valueSize, HYString hFormat,
                                   HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * The GetValueHashCode slot of YObject: the hash of the stored object, 0 for
 * a NULL handle.
 * @param[in] pValue The stored handle.  Not NULL.
 * @param valueSize 8.
 * @param[out] pResult Receives the hash.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL, and "pValue is NULL" also when
 *         pResult is; -10 "valueSize is invalid"; the failures of the
 *         GetHashCode slot. */
Y_API YResult YObjectGetValueHashCode(const void* pValue, YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * The ParseValue slot of YObject: a stored handle read from text through the
 * Parse slot of the type.
 * @param hType The object type.  Not NULL.
 * @param hString The text.
 * @param hFormat The format; NULL for none.
 * @param isTry Y_TRUE: text that does not parse is reported in *pResult, not
 *        as a failure.
 * @param[out] pValue Receives the new object's handle, which the caller
 *        releases with YObjectUnref.
 * @param valueSize 8.
 * @param[out] pResult Receives whether the text parsed (with isTry).
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType that is not a type; -10 "The specified type is
 *         not an object type" for a type of another kind (a primitive, an
 *         enum, a struct...); -10 "valueSize is invalid"; the failures of the
 *         slot (-6 "The specified object is not parsable" for a type that
 *         keeps YObject's). */
Y_API YResult YObjectParseValue(HYType hType, HYString hString, HYString hFormat, YBoolean isTry, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Object serialization ----------------------------------------------------- */

/* The stored form of an object is exactly what its type writes: through its
 * GetSize and SaveToMemory slots when the type is memory-serializable, else
 * through its Save slot into a stream; an array of objects is stored as its
 * elements' forms one after another, with no count and no separator.  flags
 * are passed to the slots unchanged. */

/** \ingroup objects
 * Stores an object into a new buffer, in the form its type writes (its
 * SaveToMemory slot when the type is memory-serializable, else its Save slot
 * through a memory stream).
 * @param hObject The object.  Not NULL.
 * @param flags Passed to the type's slots unchanged.
 * @param[out] phBuffer Receives the new YBuffer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hObject or phBuffer is NULL; -3 for an object
 *         without a type; -6 "The specified object does not support
 *         serialization" for a type that keeps YObject's Save slot; -1 "Save
 *         and calculated size of the object do not match" when the type
 *         writes another size than it stated; a failure of the slots; -4. */
Y_API YResult YObjectSaveToBuffer(HYObject hObject, YUInt32 flags, HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the size of an object's stored form: its type's GetSize slot, or,
 * for a type that is not memory-serializable, the size a trial save writes.
 * @param hObject The object.  Not NULL.
 * @param flags Passed to the type's slots unchanged.
 * @param[out] pValue Receives the size in bytes; 0 on failure.  Not NULL.
 * @return Y_OK; -11 when hObject or pValue is NULL (hObject's type checked in
 *         between); -3 for an object without a type; -6 "The specified object
 *         does not support serialization" for a type that keeps YObject's
 *         Save slot; a failure of the slots; -4. */
Y_API YResult YObjectGetSize(HYObject hObject, YUInt32 flags, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an object at the start of a caller's buffer.
 * @param hObject The object.  Not NULL.
 * @param hBuffer The YBuffer written into, from its start; the stored form
 *        must fit its size.  Not NULL.
 * @param flags Passed to the type's slots unchanged.
 * @param[out] pSize Receives the bytes written; 0 on failure.  Not NULL.
 * @return Y_OK; -11 when hObject or pSize is NULL, or hBuffer for a type that
 *         is not memory-serializable; -10 "The object is not of the expected
 *         type" for an hBuffer that is not a buffer; -3 for an object without a
 *         type, or a NULL hBuffer for a memory-serializable one; -6 "The
 *         specified object does not support serialization" for a type that
 *         keeps YObject's Save slot; a failure of the slots (a stored form that
 *         does not fit the buffer). */
Y_API YResult YObjectSaveIntoBuffer(HYObject hObject, HYObject hBuffer, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an object at the start of a caller's memory.
 * @param hObject The object.  Not NULL.
 * @param[out] pBuffer The memory written into.
 * @param bufferSize The bytes of pBuffer; the stored form must fit.
 * @param flags Passed to the type's slots unchanged.
 * @param[out] pSize Receives the bytes written; 0 on failure.  Not NULL.
 * @return Y_OK; -11 when hObject or pSize is NULL; -3 for an object without a
 *         type; -6 "The specified object does not support serialization"
 *         for a type that keeps YObject's Save slot; a failure of the slots
 *         (a stored form that does not fit); -4. */
Y_API YResult YObjectSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                  YSizeType* pSize) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an object at a stream's position.
 * @param hObject The object.  Not NULL.
 * @param hStream The stream written to.  Not NULL.
 * @param flags Passed to the type's slots unchanged.
 * @return Y_OK; -11 when hObject is NULL; -3 for an object without a type;
 *         -6 "The specified object does not support serialization" for a
 *         type that keeps YObject's Save slot; a failure of the slots or of
 *         the stream's write; -4. */
Y_API YResult YObjectSaveToStream(HYObject hObject, struct YStream_* hStream, YUInt32 flags) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the size of the stored form of an array of objects, the sum of their
 * sizes (YObjectGetSize).
 * @param[in] arhObjects The objects.  NULL only when objectCount is 0.
 * @param objectCount The number of objects, 0 or more.
 * @param flags Passed to the types' slots unchanged.
 * @param[out] pValue Receives the size in bytes.  Not NULL.
 * @return Y_OK; -12 "objectCount is less than zero"; -11 when arhObjects is
 *         NULL and objectCount is not 0, when pValue is NULL or for a NULL
 *         element; -8 when the sum does not fit a YSizeType; the failures of
 *         YObjectGetSize. */
Y_API YResult YObjectGetSizeMany(const HYObject* arhObjects, YInt32 objectCount, YUInt32 flags,
                                 YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an array of objects one after another at the start of a caller's
 * memory.
 * @param[in] arhObjects The objects.  NULL only when objectCount is 0.
 * @param objectCount The number of objects, 0 or more.
 * @param[out] pBuffer The memory written into.
 * @param bufferSize The bytes of pBuffer; every stored form must fit.
 * @param flags Passed to the types' slots unchanged.
 * @param[out] pSize Receives the bytes written, also those of the objects
 *        stored before a failure.  Not NULL.
 * @return Y_OK; -12 "objectCount is less than zero"; -11 when arhObjects is
 *         NULL and objectCount is not 0, when pSize is NULL or for a NULL
 *         element; -8 when a type states more bytes written than were left;
 *         the failures of YObjectSaveToMemory. */
Y_API YResult YObjectSaveManyToMemory(const HYObject* arhObjects, YInt32 objectCount, void* pBuffer,
                                      YSizeType bufferSize, YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an array of objects one after another at a stream's position.
 * @param[in] arhObjects The objects.  NULL only when objectCount is 0.
 * @param objectCount The number of objects, 0 or more.
 * @param hStream The stream written to.  Not NULL.
 * @param flags Passed to the types' slots unchanged.
 * @return Y_OK; -12 "objectCount is less than zero"; -11 when arhObjects is
 *         NULL and objectCount is not 0, or for a NULL element; the failures
 *         of YObjectSaveToStream (the objects before the failing one stay
 *         written). */
Y_API YResult YObjectSaveManyToStream(const HYObject* arhObjects, YInt32 objectCount, struct YStream_* hStream,
                                      YUInt32 flags) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an array of objects one after another into a new buffer.
 * @param[in] arhObjects The objects.  NULL only when objectCount is 0.
 * @param objectCount The number of objects, 0 or more.
 * @param flags Passed to the types' slots unchanged.
 * @param[out] phBuffer Receives the new YBuffer, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -12 "objectCount is less than zero"; -11 when arhObjects is
 *         NULL and objectCount is not 0, or phBuffer is NULL; -3 for a NULL
 *         element or one without a type; -1 "Save and calculated size of the
 *         objects do not match" when the types write other sizes than they
 *         stated; the failures of the single saves; -4. */
Y_API YResult YObjectSaveManyToBuffer(const HYObject* arhObjects, YInt32 objectCount, YUInt32 flags,
                                      HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup objects
 * Stores an array of objects one after another at the start of a caller's
 * buffer, as YObjectSaveManyToMemory does over the buffer's memory.
 * @param[in] arhObjects The objects.  NULL only when objectCount is 0.
 * @param objectCount The number of objects, 0 or more.
 * @param hBuffer The YBuffer written into.  Not NULL.
 * @param flags Passed to the types' slots unchanged.
 * @param[out] pSize Receives the bytes written.  Not NULL.
 * @return Y_OK; -12 "objectCount is less than zero"; -11 when arhObjects is
 *         NULL and objectCount is not 0, or hBuffer is NULL; -10 "The object is
 *         not of the expected type" for an hBuffer that is not a buffer; the
 *         failures of YObjectSaveManyToMemory. */
Y_API YResult YObjectSaveManyIntoBuffer(const HYObject* arhObjects, YInt32 objectCount, HYObject hBuffer,
                                        YUInt32 flags, YSizeType* pSize) Y_NOEXCEPT;

/* ---- Type registration ------------------------------------------------------- */

/** A type's definition function (NameDefineType): allocates and fills a
 * fresh record. */
typedef YResult (*YTypeDefineProc)(HYType* ppType);

/** \ingroup objects
 * Registers a type from its definition function, once: the record pCreate
 * makes is checked, completed from its base type (registered first) and
 * published in *phType.  A type function (NameTypeOf) calls it; a program
 * has no need to.
 * @param pCreate The type's definition function.  Not NULL.
 * @param[in,out] phType The type's variable: left as it is when it holds the
 *        type already; receives the registered record (a reference the
 *        variable keeps) or stays NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType or pCreate is NULL; -7 "Can not register a
 *         type after YCore was shutted down" once the core's stop has begun;
 *         -7 "Recursive registration of YType type"; -10 for a record the
 *         registry refuses (kind flags that contradict each other, sizes,
 *         slots, members or a base that do not fit, each with its message);
 *         -3 for a base type function that gives no type; a failure of
 *         pCreate or of registering the base or the module; -4. */
Y_API YResult YTypeRegister(YTypeDefineProc pCreate, HYType* phType) Y_NOEXCEPT;
/** \ingroup objects
 * Makes the type registry ready at the core's start; the core calls it.
 * @return Y_OK, always. */
Y_API YResult YTypeRegistryInit(void) Y_NOEXCEPT;
/** \ingroup objects
 * Unregisters every type at the core's stop, newest first, after the static
 * uninitialisation of the object types; the core calls it.
 * @return Y_OK, also when the registry was never made ready; a failure of a
 *         type's static uninitialisation or of releasing a record. */
Y_API YResult YTypeRegistryUninit(void) Y_NOEXCEPT;
/** \ingroup objects
 * Unregisters the types of one module, newest first, after the static
 * uninitialisation of its object types: records still referenced elsewhere
 * become unavailable (their type variables are cleared).  The module
 * registry calls it when a module goes.
 * @param hModule The module; NULL: every type.
 * @return Y_OK; a failure of a type's static uninitialisation or of releasing
 *         a record. */
Y_API YResult YTypeUnregisterModuleTypes(HYModule hModule) Y_NOEXCEPT;
/** \ingroup objects
 * Runs the static initialisation of an object type, once, its base types
 * first: static property defaults, then its staticInit procedure.  Creating
 * the first instance does it; a type that is not an object type has none.
 * @param hType The type.  Not NULL.
 * @return Y_OK, also for a type done already or not an object type; -11 when
 *         hType is NULL; -10 "The object is not of the expected type" for an
 *         hType that is not a type; -7 "YType is not available" for a type no
 *         longer registered; -7 "Can not initialize a type after YCore was
 *         shutted down" once the core's stop has begun; a failure of a level's
 *         static defaults or staticInit (its staticUninit then runs and the
 *         next call tries again). */
Y_API YResult YTypeInitialize(HYType hType) Y_NOEXCEPT;
/** \ingroup objects
 * Runs the static initialisation of the type a type function gives, as
 * YTypeInitialize; the type's reference is released again.
 * @param pTypeOf The type function.  Not NULL.
 * @return Y_OK; -11 "One of pTypeOf elements is NULL" when pTypeOf is NULL; a
 *         failure of pTypeOf; the failures of YTypeInitialize. */
Y_API YResult YTypeInitializeByTypeOf(YTypeOfProc pTypeOf) Y_NOEXCEPT;
/** \ingroup objects
 * Initialises zero-filled memory as an instance of an object type: its type
 * is set and referenced, then each level from YObject down sets its property
 * defaults and runs its instanceInit.  CreateInstance slots call it; on
 * failure the instance is disposed through every level.
 * @param hType The object type, neither abstract nor static.  Not NULL.
 * @param hObject The zero-filled instance of hType's instance size.  Not
 *        NULL.
 * @return Y_OK; -11 when hType or hObject is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available"; -10 "The specified type is not an object type", "The
 *         specified hType is static" or "The specified hType is abstract"; the
 *         failures of YTypeInitialize and of a level's initialisation. */
Y_API YResult YTypeInitInstance(HYType hType, HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * The dispose procedure of YType: a type record lets go of its cached name,
 * its module and its base type.  It runs when the record's last reference
 * goes.
 * @param hObject The type record.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a type; a failure of
 *         releasing the module or the base. */
Y_API YResult YTypeDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the module a type belongs to.
 * @param hType The type.  Not NULL.
 * @param[out] phModule Receives the module with a new reference, which the
 *        caller releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hType or phModule is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered; a failure of the module's
 *         ModuleOf function. */
Y_API YResult YTypeGetModule(HYType hType, HYModule* phModule) Y_NOEXCEPT;
/** \ingroup objects
 * The ToString slot of YType: a type's text is its name, formatted as an
 * identifier when a format is given (YIdentifierFormat).
 * @param hObject The type record.  Not NULL.
 * @param hFormat The identifier format; NULL or empty for the name as it is.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref ("Non-available YType" for a type no
 *        longer registered).  Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hObject that is not a type; the refusals of
 *         YIdentifierFormat for the format (-13); -4. */
Y_API YResult YTypeToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Makes a fresh definition record of YType, the type of the type records,
 * for the registry (YTypeTypeOf calls it through YTypeRegister; a program
 * has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YTypeDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup objects
 * Hands out YType, the type of every type record, registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YTypeTypeOf(HYType* phType) Y_NOEXCEPT;

/* ---- Module object ----------------------------------------------------------- */

/** Options of a module. */
typedef enum YModuleOptions_ Y_ENUM_BASE {
  ymoNone = 0,
  ymoDebug = 1,
  ymoUnicode = 4,
  ymoNoAnsiFunc = 8,
  ymoNoUnicode = 16,
  ymoLib = 32,
  ymoExe = 64
} YModuleOptions;

/** The record of the YModule type: the object slots and the class slot
 * Validate. */
typedef struct YModuleTypeRecord_ {
  /** @{ */
  /** The object record and the Validate slot. */
  YObjectTypeRecord object;
  YResult (*Validate)(HYModule hModule);
  /** @} */
} YModuleTypeRecord;

/** \ingroup objects
 * Makes a new module object, unregistered and unlocked, for a module's
 * ModuleCreate procedure to describe through the setters; YModuleRegister
 * registers and locks it.
 * @param[out] phModule Receives the new module, which the caller releases
 *        with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phModule is NULL; a failure to register YModule or
 *         to make the object (-4). */
Y_API YResult YModuleCreate(HYModule* phModule) Y_NOEXCEPT;
/** \ingroup objects
 * Hands out YModule, the type of module objects, registered on its first
 * use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YModuleTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup objects
 * Makes a fresh definition record of YModule for the registry (YModuleTypeOf
 * calls it through YTypeRegister; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YModuleDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup objects
 * The Validate slot of YModule, run when the module is registered: checks
 * its options and version parts and resolves its dependences through their
 * ModuleOf functions (which registers them).
 * @param hModule The module.  Not NULL.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -10 "The
 *         specified hModule options are incompatible with YCore module options"
 *         unless the options say ymoUnicode without ymoNoAnsiFunc and
 *         ymoNoUnicode; -10 "The specified hModule one of dependences is NULL";
 *         -10 "The specified hModule VersionMajor is less than zero" (and the
 *         same for VersionMinor, VersionBuild and VersionRevision); a failure
 *         of a dependence's ModuleOf function; -4. */
Y_API YResult YModuleValidate(HYModule hModule) Y_NOEXCEPT;
/** \ingroup objects
 * The dispose procedure of YModule: releases the resolved dependences and
 * the texts and clears the variable the module was registered into.
 * @param hObject The module.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a module; a failure of
 *         releasing a dependence. */
Y_API YResult YModuleDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * The SetFlags slot of YModule: any flags, until the module is locked.
 * @param hObject The module.  Not NULL.
 * @param flags The new flags.
 * @return Y_OK; -11 "hModule is NULL" when hObject is NULL; -10 "The object is
 *         not of the expected type" for an hObject that is not a module; -7
 *         "The YModule is locked" once it is registered. */
Y_API YResult YModuleSetFlags(HYObject hObject, YUInt32 flags) Y_NOEXCEPT;
/** \ingroup objects
 * Sets a module's options (a YModuleOptions bit set); registration demands
 * ymoUnicode without ymoNoAnsiFunc and ymoNoUnicode.
 * @param hModule The module.  Not NULL.
 * @param value The options; not checked here.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetOptions(HYModule hModule, YModuleOptions value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the modules a module depends on, as their ModuleOf functions (copied);
 * registration registers them first.
 * @param hModule The module.  Not NULL.
 * @param[in] arpModuleOf The ModuleOf functions.  NULL only when count is 0.
 * @param count The number of functions, 0 or more; 0 clears them.
 * @return Y_OK; -11 when hModule is NULL, or arpModuleOf is NULL and count is
 *         not 0; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -7 "The YModule is locked" once it is
 *         registered; -12 "count is less than zero"; -4. */
Y_API YResult YModuleSetDependences(HYModule hModule, const YModuleOfProc* arpModuleOf, YInt32 count) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the procedure run when the module is registered and the core started.
 * @param hModule The module.  Not NULL.
 * @param value The procedure; NULL for none.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetInitProc(HYModule hModule, YModuleProc value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the procedure run on the module's first use (YModuleInitialize); without
 * one the module counts as initialised once validated.
 * @param hModule The module. Not NULL.
 * @param value The procedure; NULL for none.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetFirstUseProc(HYModule hModule, YModuleProc value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the procedure run on each thread the library starts.
 * @param hModule The module.  Not NULL.
 * @param value The procedure; NULL for none.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetThreadStartProc(HYModule hModule, YModuleProc value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the procedure run when such a thread stops.
 * @param hModule The module.  Not NULL.
 * @param value The procedure; NULL for none.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetThreadStopProc(HYModule hModule, YModuleStopProc value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the procedure run when the module is stopped.
 * @param hModule The module.  Not NULL.
 * @param value The procedure; NULL for none.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetUninitProc(HYModule hModule, YModuleStopProc value) Y_NOEXCEPT;
/** \ingroup objects
 * The ToString slot of YModule: a module's text is its name.
 * @param hObject The module.  Not NULL.
 * @param hFormat Not read.
 * @param[out] phValue Receives the name as a new string (NULL when unset),
 *        which the caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hObject that is not a module. */
Y_API YResult YModuleToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Sets a module's name.
 * @param hModule The module.  Not NULL.
 * @param hValue The text, referenced by the module; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetName(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Sets a module's name from char text
 * (A) or UTF-16 text (W), copied.
 * @param hModule The module. Not NULL.
 * @param szValue The text, NUL-terminated; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered; -4. */
Y_API YResult YModuleSetNameA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YModuleSetNameW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives a module's name.
 * @param hModule The module.  Not NULL.
 * @param[out] phValue Receives the text with a new reference, which the
 *        caller releases with YStringUnref, or NULL when unset.  Not NULL.
 * @return Y_OK; -11 when hModule or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetName(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Copies a module's name with its NUL
 * into the caller's char (A) or UTF-16 (W) buffer, or tells its length.
 * @param hModule The module. Not NULL.
 * @param[out] pValue The buffer; NULL only asks for the length.
 * @param valueSize The room of pValue in characters, the NUL included.
 * @return The text's length without the NUL (0 when unset); -11 when hModule is
 *         NULL; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -10 "valueSize is insufficient" when the text
 *         and its NUL do not fit (nothing copied). */
Y_API YResult YModuleGetNameA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YModuleGetNameW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Sets a module's title.
 * @param hModule The module.  Not NULL.
 * @param hValue The text, referenced by the module; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetTitle(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Sets a module's title from char text (A) or UTF-16 text (W), copied.
 * @param hModule The module.  Not NULL.
 * @param szValue The text, NUL-terminated; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered; -4. */
Y_API YResult YModuleSetTitleA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YModuleSetTitleW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives a module's title.
 * @param hModule The module.  Not NULL.
 * @param[out] phValue Receives the text with a new reference, which the
 *        caller releases with YStringUnref, or NULL when unset.  Not NULL.
 * @return Y_OK; -11 when hModule or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetTitle(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Copies a module's title with its NUL into the caller's char (A) or UTF-16
 * (W) buffer, or tells its length.
 * @param hModule The module.  Not NULL.
 * @param[out] pValue The buffer; NULL only asks for the length.
 * @param valueSize The room of pValue in characters, the NUL included.
 * @return The text's length without the NUL (0 when unset); -11 when hModule is
 *         NULL; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -10 "valueSize is insufficient" when the text
 *         and its NUL do not fit (nothing copied). */
Y_API YResult YModuleGetTitleA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YModuleGetTitleW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Sets a module's product name.
 * @param hModule The module.  Not NULL.
 * @param hValue The text, referenced by the module; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetProduct(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Sets a module's product name from char text (A) or UTF-16 text (W), copied.
 * @param hModule The module.  Not NULL.
 * @param szValue The text, NUL-terminated; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered; -4. */
Y_API YResult YModuleSetProductA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YModuleSetProductW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives a module's product name.
 * @param hModule The module.  Not NULL.
 * @param[out] phValue Receives the text with a new reference, which the
 *        caller releases with YStringUnref, or NULL when unset.  Not NULL.
 * @return Y_OK; -11 when hModule or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetProduct(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Copies a module's product name with its NUL into the caller's char (A) or
 * UTF-16 (W) buffer, or tells its length.
 * @param hModule The module. Not NULL.
 * @param[out] pValue The buffer; NULL only asks for the length.
 * @param valueSize The room of pValue in characters, the NUL included.
 * @return The text's length without the NUL (0 when unset); -11 when hModule is
 *         NULL; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -10 "valueSize is insufficient" when the text
 *         and its NUL do not fit (nothing copied). */
Y_API YResult YModuleGetProductA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YModuleGetProductW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Sets a module's company name.
 * @param hModule The module.  Not NULL.
 * @param hValue The text, referenced by the module; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetCompany(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Sets a module's company name from char text (A) or UTF-16 text (W), copied.
 * @param hModule The module.  Not NULL.
 * @param szValue The text, NUL-terminated; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered; -4. */
Y_API YResult YModuleSetCompanyA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YModuleSetCompanyW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives a module's company name.
 * @param hModule The module.  Not NULL.
 * @param[out] phValue Receives the text with a new reference, which the
 *        caller releases with YStringUnref, or NULL when unset.  Not NULL.
 * @return Y_OK; -11 when hModule or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetCompany(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Copies a module's company name with its NUL into the caller's char (A) or
 * UTF-16 (W) buffer, or tells its length.
 * @param hModule The module. Not NULL.
 * @param[out] pValue The buffer; NULL only asks for the length.
 * @param valueSize The room of pValue in characters, the NUL included.
 * @return The text's length without the NUL (0 when unset); -11 when hModule is
 *         NULL; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -10 "valueSize is insufficient" when the text
 *         and its NUL do not fit (nothing copied). */
Y_API YResult YModuleGetCompanyA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YModuleGetCompanyW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Sets a module's copyright notice.
 * @param hModule The module.  Not NULL.
 * @param hValue The text, referenced by the module; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetCopyright(HYModule hModule, HYString hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Sets a module's copyright notice from char text (A) or UTF-16 text (W),
 * copied.
 * @param hModule The module. Not NULL.
 * @param szValue The text, NUL-terminated; NULL clears it.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered; -4. */
Y_API YResult YModuleSetCopyrightA(HYModule hModule, const YAChar* szValue) Y_NOEXCEPT;
Y_API YResult YModuleSetCopyrightW(HYModule hModule, const YWChar* szValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives a module's copyright notice.
 * @param hModule The module.  Not NULL.
 * @param[out] phValue Receives the text with a new reference, which the
 *        caller releases with YStringUnref, or NULL when unset.  Not NULL.
 * @return Y_OK; -11 when hModule or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetCopyright(HYModule hModule, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Copies a module's copyright notice with its NUL into the caller's char (A) or
 * UTF-16 (W) buffer, or tells its length.
 * @param hModule The module. Not NULL.
 * @param[out] pValue The buffer; NULL only asks for the length.
 * @param valueSize The room of pValue in characters, the NUL included.
 * @return The text's length without the NUL (0 when unset); -11 when hModule is
 *         NULL; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -10 "valueSize is insufficient" when the text
 *         and its NUL do not fit (nothing copied). */
Y_API YResult YModuleGetCopyrightA(HYModule hModule, YAChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
Y_API YResult YModuleGetCopyrightW(HYModule hModule, YWChar* pValue, YInt32 valueSize) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Sets the major part of a module's version; registration refuses a negative
 * one.
 * @param hModule The module.  Not NULL.
 * @param value The part; not checked here.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetVersionMajor(HYModule hModule, YInt32 value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the minor part of a module's version; registration refuses a negative
 * one.
 * @param hModule The module.  Not NULL.
 * @param value The part; not checked here.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetVersionMinor(HYModule hModule, YInt32 value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the build part of a module's version; registration refuses a negative
 * one.
 * @param hModule The module.  Not NULL.
 * @param value The part; not checked here.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetVersionBuild(HYModule hModule, YInt32 value) Y_NOEXCEPT;
/** \ingroup objects
 * Sets the revision part of a module's version; registration refuses a negative
 * one.
 * @param hModule The module.  Not NULL.
 * @param value The part; not checked here.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is locked" once it is registered. */
Y_API YResult YModuleSetVersionRevision(HYModule hModule, YInt32 value) Y_NOEXCEPT;
/** \ingroup objects
 * Gives a module's options.
 * @param hModule The module.  Not NULL.
 * @param[out] pValue Receives the YModuleOptions bit set.  Not NULL.
 * @return Y_OK; -11 when hModule or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetOptions(HYModule hModule, YModuleOptions* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Copies the modules a module depends on, resolved at its registration, into
 * the caller's array with new references, or tells how many there are.
 * @param hModule The module.  Not NULL.
 * @param[out] arhValues Receives the modules, which the caller releases
 *        (YObjectUnrefArray); NULL only asks for the count.
 * @param valuesLength The room of arhValues, in handles.
 * @return The number of dependences (0 before registration); -11 when hModule
 *         is NULL; -10 "The object is not of the expected type" for an hModule
 *         that is not a module; -10 "valuesLength is insufficient" (nothing
 *         copied). */
Y_API YResult YModuleGetDependences(HYModule hModule, HYModule* arhValues, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the major part of a module's version.
 * @param hModule The module.  Not NULL.
 * @param[out] pValue Receives the part.  Not NULL.
 * @return Y_OK; -11 when hModule or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetVersionMajor(HYModule hModule, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the minor part of a module's version.
 * @param hModule The module.  Not NULL.
 * @param[out] pValue Receives the part.  Not NULL.
 * @return Y_OK; -11 when hModule or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetVersionMinor(HYModule hModule, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the build part of a module's version.
 * @param hModule The module.  Not NULL.
 * @param[out] pValue Receives the part.  Not NULL.
 * @return Y_OK; -11 when hModule or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetVersionBuild(HYModule hModule, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the revision part of a module's version.
 * @param hModule The module.  Not NULL.
 * @param[out] pValue Receives the part.  Not NULL.
 * @return Y_OK; -11 when hModule or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hModule that is not a module. */
Y_API YResult YModuleGetVersionRevision(HYModule hModule, YInt32* pValue) Y_NOEXCEPT;

/* ---- Module registry ---------------------------------------------------------- */

/** \ingroup objects
 * Registers a module once: its create procedure describes it, validation
 * registers the modules it depends on first, then it is locked, its init and
 * thread-start procedures run and it joins the module list.  A module's
 * ModuleOf function calls it.
 * @param pCreate The module's create procedure.  Not NULL.
 * @param[in,out] phModule The module's variable: left as it is when it holds
 *        the module already; receives the registered module (the list's
 *        reference) or stays NULL on failure.  Not NULL.
 * @return Y_OK; -11 when pCreate or phModule is NULL; -7 "Can not register a
 *         module after YCore was shutted down" once the core's stop has
 *         begun; -3 for a create procedure that gives no module; a failure of
 *         the create procedure, of validation (YModuleValidate's -10), of the
 *         init or thread-start procedure (the module's thread-stop and uninit
 *         procedures then run and its types go), or -4. */
Y_API YResult YModuleRegister(YModuleCreateProc pCreate, HYModule* phModule) Y_NOEXCEPT;
/** \ingroup objects
 * Unregisters a module: it leaves the module list, its thread-stop and
 * uninit procedures run, its types are unregistered and the list's
 * reference is released; the variable is set to NULL.
 * @param[in,out] phModule The variable the module was registered into; one
 *        holding NULL, or a module not in the list, changes nothing.  Not
 *        NULL.
 * @return Y_OK; -11 when phModule is NULL; -10 "YModule is unregistered with
 *         different pointer to variable that it was registered with"; the
 *         first failure of the module's procedures or of unregistering its
 *         types. */
Y_API YResult YModuleUnregister(HYModule* phModule) Y_NOEXCEPT;
/** \ingroup objects
 * Checks that a module is registered and, when asked, runs its first-use
 * procedure, once: the module counts as initialised from then on, even when
 * the procedure fails.
 * @param hModule The module.  Not NULL.
 * @param initialize Y_TRUE: run the first-use procedure unless done.
 * @return Y_OK; -11 when hModule is NULL; -10 "The object is not of the
 *         expected type" for an hModule that is not a module; -7 "The YModule
 *         is not available" for a module not registered; -7 "Can not initialize
 *         a module after YCore was shutted down" once the core's stop has
 *         begun; a failure of the first-use procedure. */
Y_API YResult YModuleInitialize(HYModule hModule, YBoolean initialize) Y_NOEXCEPT;
/** \ingroup objects
 * Makes sure the module a ModuleOf function gives is registered and, when
 * asked, initialised (YModuleInitialize); the module's reference is
 * released again.
 * @param pModuleOf The module's ModuleOf function.  Not NULL.
 * @param initialize Y_TRUE: run the module's first-use procedure unless done.
 * @return Y_OK; -11 "One of pModuleOf elements is NULL" when pModuleOf is
 *         NULL; a failure of pModuleOf; the failures of YModuleInitialize. */
Y_API YResult YModuleEnsureAvailable(YModuleOfProc pModuleOf, YBoolean initialize) Y_NOEXCEPT;
/** \ingroup objects
 * Runs the thread-start procedure of every registered module, first to
 * last, for the calling thread; the core's start calls it.
 * @return Y_OK; -3 for an empty place in the module list; the first failing
 *         procedure's code, which ends the walk. */
Y_API YResult YCoreStartModules(void) Y_NOEXCEPT;
/** \ingroup objects
 * Runs the thread-stop procedure of every registered module, last to first,
 * for the calling thread, then, unless the process is ending, the thread's
 * slot destructors; the core's stop calls it.
 * @param processEnding Y_TRUE when the process is exiting; passed to the
 *        procedures.
 * @return Y_OK; -3 for an empty place in the module list; the first failing
 *         procedure's code, which ends the walk; a failure of a slot
 *         destructor. */
Y_API YResult YCoreStopModules(YBoolean processEnding) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the registered modules, in the order they registered.
 * @param[out] parhModules Receives a new array with a new reference to each
 *        module, which the caller releases with YObjectFreeArray; NULL on
 *        failure.  Not NULL.
 * @param[out] pCount Receives the number of modules; 0 on failure.  Not
 *        NULL.
 * @return Y_OK; -11 "parhValues is NULL" when parhModules is NULL and
 *         "pValueCount is NULL" when pCount is NULL; -4. */
Y_API YResult YCoreGetModules(HYModule** parhModules, YInt32* pCount) Y_NOEXCEPT;

/* ---- Value operations of a type -------------------------------------------- */

/* Values are passed as a pointer to the stored value and its size in bytes
 * (checked against the type's), arrays of values as a pointer, a total size
 * in bytes and a count. */

/** \ingroup objects
 * Gives the size of one stored value of a type: the value itself for a basic,
 * enum or struct type, a handle for a handle or object type.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives the size in bytes. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeGetValueSize(HYType hType, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Checks that a block holds exactly valuesLength values of a type.
 * @param hType The type; NULL takes values of size 0.
 * @param[in] pValue The block. NULL only when valueSize is 0.
 * @param valueSize The block's size in bytes.
 * @param valuesLength The number of values, 0 or more.
 * @return Y_OK; -11 "pValue is NULL" for a NULL block of a size other than 0;
 *         -10 "The object is not of the expected type" for an hType that is not
 *         a type; -12 "valuesLength is less than zero"; -8 when valuesLength
 *         values of the type pass the range of a YSizeType; -10 "Value size is
 *         not equal to specified type instance size" for any other size. */
Y_API YResult YTypeCheckValueSize(HYType hType, const void* pValue, YSizeType valueSize,
                                  YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup objects
 * Releases what one stored value of a type owns (a string's or an object's
 * reference, say) through the type's DisposeValue slot; a type without one owns
 * nothing.
 * @param hType The type. Not NULL.
 * @param[in,out] pValue The value. NULL only when valueSize is 0.
 * @param valueSize The size of one value of the type.
 * @return Y_OK; -11 when hType is NULL, or "pValue is NULL"; -10 "The object is
 *         not of the expected type" for an hType that is not a type; -7 "YType
 *         is not available" for a type no longer registered; -10 "Value size is
 *         not equal to specified type instance size"; a failure of the slot. */
Y_API YResult YTypeDisposeValue(HYType hType, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Releases what each value of an array of a type's values owns and zeroes them;
 * the block itself stays.
 * @param hType The type. Not NULL.
 * @param[in,out] pValues The values. NULL only when valuesSize is 0.
 * @param valuesSize The block's size in bytes, valuesLength values.
 * @param valuesLength The number of values, 0 or more.
 * @return Y_OK; -11 when hType is NULL, or "pValues is NULL"; -10 "The object
 *         is not of the expected type" for an hType that is not a type; -7
 *         "YType is not available" for a type no longer registered; -12
 *         "valuesLength is less than zero"; -8; -10 "Value size is not equal to
 *         specified type instance size"; the first failure of the slot, which
 *         stops the walk. */
Y_API YResult YTypeDisposeValues(HYType hType, void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup objects
 * Copies a value of a type into a destination that holds none (its old content
 * is not released) through the type's CopyValue slot (a string or object gains
 * a reference); without a slot the bytes are copied.
 * @param hType The type. Not NULL.
 * @param[in] pSrcValue The value copied. NULL only when srcValueSize is 0.
 * @param srcValueSize The size of one value of the type.
 * @param[out] pDstValue Receives the copy. NULL only when dstValueSize is 0.
 * @param dstValueSize The size of one value of the type.
 * @return Y_OK; -11 when hType is NULL, or "pSrcValue is NULL" or "pDstValue is
 *         NULL"; -10 "The object is not of the expected type" for an hType that
 *         is not a type; -7 "YType is not available" for a type no longer
 *         registered; -10 "Value size is not equal to specified type instance
 *         size"; a failure of the slot. */
Y_API YResult YTypeCopyValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                             YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Assigns a value of a type over a destination that holds one, releasing the
 * old content, through the type's SetValue slot; without a slot the bytes are
 * copied.
 * @param hType The type. Not NULL.
 * @param[in] pSrcValue The value assigned. NULL only when srcValueSize is 0.
 * @param srcValueSize The size of one value of the type.
 * @param[in,out] pDstValue The value replaced. NULL only when dstValueSize is
 *        0.
 * @param dstValueSize The size of one value of the type.
 * @return Y_OK; -11 when hType is NULL, or "pSrcValue is NULL" or "pDstValue is
 *         NULL"; -10 "The object is not of the expected type" for an hType that
 *         is not a type; -7 "YType is not available" for a type no longer
 *         registered; -10 "Value size is not equal to specified type instance
 *         size"; a failure of the slot. */
Y_API YResult YTypeSetValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                            YSizeType dstValueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether two values of a type are equal: the type's EqualsValues slot,
 * or, for an equatable type without one, their bytes (a type that is neither
 * never finds two values equal).
 * @param hType The type. Not NULL.
 * @param[in] pValue1 The first value. NULL only when value1Size is 0.
 * @param value1Size The size of one value of the type.
 * @param[in] pValue2 The second value. NULL only when value2Size is 0.
 * @param value2Size The size of one value of the type.
 * @param[out] pResult Receives Y_TRUE when they are equal. Not NULL.
 * @return Y_OK; -11 when hType or pResult is NULL, or "pValue1 is NULL" or
 *         "pValue2 is NULL"; -10 "The object is not of the expected type" for
 *         an hType that is not a type; -7 "YType is not available" for a type
 *         no longer registered; -10 "Value size is not equal to specified type
 *         instance size"; a failure of the slot. */
Y_API YResult YTypeEqualsValues(HYType hType, const void* pValue1, YSizeType value1Size, const void* pValue2,
                                YSizeType value2Size, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * Releases what each value of a block of a type's values owns
 * (YTypeDisposeValues), then frees the block with YMemoryFree.
 * @param hType The type.  Not NULL.
 * @param[in,out] pValues The block.  NULL only when valuesSize is 0.
 * @param valuesSize The block's size in bytes, valuesLength values.
 * @param valuesLength The number of values, 0 or more.
 * @return The failures of YTypeDisposeValues, which leave the block unfreed;
 *         else Y_OK; -10 "The object is not of the expected type" for an hType
 *         that is not a type. */
Y_API YResult YTypeFreeValues(HYType hType, void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup objects
 * Orders two values of a type: the type's CompareValues slot, in the type's own
 * sign (the number, character, Boolean and result types give -1 when the first
 * value is the greater; YString the usual sign), or, for a comparable type
 * without one, their bytes in the usual sign.
 * @param hType The type. Not NULL.
 * @param[in] pValue1 The first value. NULL only when value1Size is 0.
 * @param value1Size The size of one value of the type.
 * @param[in] pValue2 The second value. NULL only when value2Size is 0.
 * @param value2Size The size of one value of the type.
 * @param[out] pResult Receives the order. Not NULL.
 * @return Y_OK; -11 when hType or pResult is NULL, or "pValue1 is NULL" or
 *         "pValue2 is NULL"; -10 "The object is not of the expected type" for
 *         an hType that is not a type; -7 "YType is not available" for a type
 *         no longer registered; -10 "Value size is not equal to specified type
 *         instance size"; -6 "The specified type is not comparable"; a failure
 *         of the slot. */
Y_API YResult YTypeCompareValues(HYType hType, const void* pValue1, YSizeType value1Size, const void* pValue2,
                                 YSizeType value2Size, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the hash of a value of a type, such that equal values hash alike: the
 * type's GetValueHashCode slot, or its bytes taken as 32-bit words combined by
 * exclusive or.
 * @param hType The type. Not NULL.
 * @param[in] pValue The value. NULL only when valueSize is 0.
 * @param valueSize The size of one value of the type.
 * @param[out] pResult Receives the hash. Not NULL.
 * @return Y_OK; -11 when hType or pResult is NULL, or "pValue is NULL"; -10
 *         "The object is not of the expected type" for an hType that is not a
 *         type; -7 "YType is not available" for a type no longer registered;
 *         -10 "Value size is not equal to specified type instance size"; a
 *         failure of the slot. */
Y_API YResult YTypeGetValueHashCode(HYType hType, const void* pValue, YSizeType valueSize,
                                    YInt32* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a value of a type as text: the type's ValueToString slot, an enum's
 * value names, a handle's address, a structure's fields as {Name=value, ...},
 * else the type's name; a NULL handle or pointer gives the empty string.
 * @param hType The type. Not NULL.
 * @param[in] pValue The value. NULL only when valueSize is 0.
 * @param valueSize The size of one value of the type.
 * @param hFormat The format, as the type reads it; NULL for none.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref ("{Value of non-available type}" for a type
 *        no longer registered); NULL on failure. Not NULL.
 * @return Y_OK; -11 when hType or phValue is NULL, or "pValue is NULL"; -10
 *         "The object is not of the expected type" for an hType that is not a
 *         type; -10 "Value size is not equal to specified type instance size";
 *         a failure of the slot (a format the type refuses); -4. */
Y_API YResult YTypeValueToString(HYType hType, const void* pValue, YSizeType valueSize, HYString hFormat,
                                 HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Writes a value of a type as text, as YTypeValueToString does, with the
 * format as char text (A) or UTF-16 text (W).
 * @param hType The type.  Not NULL.
 * @param[in] pValue The value.  NULL only when valueSize is 0.
 * @param valueSize The size of one value of the type.
 * @param szFormat The format, NUL-terminated; NULL for none.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return The results of YTypeValueToString; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeValueToStringA(HYType hType, const void* pValue, YSizeType valueSize, const YAChar* szFormat,
                                  HYString* phValue) Y_NOEXCEPT;
Y_API YResult YTypeValueToStringW(HYType hType, const void* pValue, YSizeType valueSize, const YWChar* szFormat,
                                  HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Reads a value of a type from text through the type's ParseValue slot (an
 * enum's value names without one); an empty text gives a NULL handle or
 * pointer. With isTry, text that does not parse is reported in *pResult.
 * @param hType The type, a parsable one. Not NULL.
 * @param hString The text; NULL reads as empty.
 * @param hFormat The format, as the type reads it; NULL for none.
 * @param isTry Y_TRUE: a text that does not parse gives Y_OK and *pResult
 *        Y_FALSE, not a failure.
 * @param[out] pValue Receives the value, which the caller disposes of with
 *        YTypeDisposeValue where the type owns something. Not NULL.
 * @param valueSize The size of one value of the type.
 * @param[out] pResult Receives whether the text parsed; NULL allowed without
 *        isTry.
 * @return Y_OK; -11 when hType or pValue is NULL (and pResult with isTry); -10
 *         "The object is not of the expected type" for an hType that is not a
 *         type; -7 "YType is not available" for a type no longer registered; -6
 *         "The specified type is not parsable"; -10 "Value size is not equal to
 *         specified type instance size" (for an empty text of a handle type,
 *         which gives NULL); the failures of the type's parsing (-13 for text
 *         that does not parse, unless tried). */
Y_API YResult YTypeParseValueEx(HYType hType, HYString hString, HYString hFormat, YBoolean isTry, void* pValue,
                                YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a value of a type from text, as YTypeParseValueEx does without
 * isTry: text that does not parse is a failure.
 * @param hType The type, a parsable one.  Not NULL.
 * @param hString The text; NULL reads as empty.
 * @param hFormat The format; NULL for none.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param valueSize The size of one value of the type.
 * @return The results of YTypeParseValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeParseValue(HYType hType, HYString hString, HYString hFormat, void* pValue,
                              YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Tries to read a value of a type from text, as YTypeParseValueEx does with
 * isTry: text that does not parse gives *pResult Y_FALSE.
 * @param hType The type, a parsable one.  Not NULL.
 * @param hString The text; NULL reads as empty.
 * @param hFormat The format; NULL for none.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param valueSize The size of one value of the type.
 * @param[out] pResult Receives whether the text parsed.  Not NULL.
 * @return The results of YTypeParseValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeTryParseValue(HYType hType, HYString hString, HYString hFormat, void* pValue, YSizeType valueSize,
                                 YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Reads a value of a type from a string, as YTypeParseValue does, with the
 * format as char text (A) or UTF-16 text (W).
 * @param hType The type, a parsable one.  Not NULL.
 * @param hString The text; NULL reads as empty.
 * @param szFormat The format, NUL-terminated; NULL for none.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param valueSize The size of one value of the type.
 * @return The results of YTypeParseValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeParseValueStrA(HYType hType, HYString hString, const YAChar* szFormat, void* pValue,
                                  YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YTypeParseValueStrW(HYType hType, HYString hString, const YWChar* szFormat, void* pValue,
                                  YSizeType valueSize) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup objects
 * Tries to read a value of a type from a string, as YTypeTryParseValue does,
 * with the format as char text (A) or UTF-16 text (W).
 * @param hType The type, a parsable one.  Not NULL.
 * @param hString The text; NULL reads as empty.
 * @param szFormat The format, NUL-terminated; NULL for none.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param valueSize The size of one value of the type.
 * @param[out] pResult Receives whether the text parsed.  Not NULL.
 * @return The results of YTypeParseValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeTryParseValueStrA(HYType hType, HYString hString, const YAChar* szFormat, void* pValue,
                                     YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YTypeTryParseValueStrW(HYType hType, HYString hString, const YWChar* szFormat, void* pValue,
                                     YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup objects
 * Reads a value of a type from char text (A) or UTF-16 text (W), as
 * YTypeParseValue does.
 * @param hType The type, a parsable one.  Not NULL.
 * @param szValue The text, NUL-terminated; NULL reads as empty.
 * @param szFormat The format, NUL-terminated; NULL for none.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param valueSize The size of one value of the type.
 * @return The results of YTypeParseValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeParseValueA(HYType hType, const YAChar* szValue, const YAChar* szFormat, void* pValue,
                               YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YTypeParseValueW(HYType hType, const YWChar* szValue, const YWChar* szFormat, void* pValue,
                               YSizeType valueSize) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup objects
 * Tries to read a value of a type from char text (A) or UTF-16 text (W), as
 * YTypeTryParseValue does.
 * @param hType The type, a parsable one.  Not NULL.
 * @param szValue The text, NUL-terminated; NULL reads as empty.
 * @param szFormat The format, NUL-terminated; NULL for none.
 * @param[out] pValue Receives the value.  Not NULL.
 * @param valueSize The size of one value of the type.
 * @param[out] pResult Receives whether the text parsed.  Not NULL.
 * @return The results of YTypeParseValueEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeTryParseValueA(HYType hType, const YAChar* szValue, const YAChar* szFormat, void* pValue,
                                  YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YTypeTryParseValueW(HYType hType, const YWChar* szValue, const YWChar* szFormat, void* pValue,
                                  YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** @} */

/* ---- Type queries ------------------------------------------------------------ */

/** \ingroup objects
 * Gives an object's type record without a reference of the caller's own
 * (the caller releases nothing).
 * @param pObject The object.
 * @return The object's most derived type; NULL, with the failure recorded as
 *         the last error, for a NULL object (-11 "pObject is NULL"), an object
 *         without a type (-3) or a type no longer registered (-7 "YType is
 *         not available"). */
Y_API HYType YObjectGetTypeNoRef(HYObject pObject) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the base record of the type a type function gives, without a
 * reference of the caller's own (the caller releases nothing).
 * @param pTypeOf The type function.
 * @return The base type, NULL for a type without a base; NULL, with the
 *         failure recorded as the last error, for a NULL pTypeOf (-11
 *         "pTypeOf is NULL"), a failing pTypeOf, a type function that gives no
 *         type (-3) or a type or base no longer registered (-7 "YType is not
 *         available"). */
Y_API HYType YTypeGetBaseNoRef(YTypeOfProc pTypeOf) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the type a type derives from.
 * @param hType The type. Not NULL.
 * @param[out] phValue Receives the base type with a new reference, which the
 *        caller releases with YObjectUnref, or NULL for a type without a base.
 *        Not NULL.
 * @return Y_OK; -11 when hType or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeGetBaseType(HYType hType, HYType* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the first type of a type's base chain, the one without a base (the type
 * itself when it has none).
 * @param hType The type. Not NULL.
 * @param[out] phValue Receives the root type with a new reference, which the
 *        caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hType or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeGetRootType(HYType hType, HYType* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the code of a type's own built-in meaning (ytcOther for a type without
 * one).
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives the code. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeGetTypeCode(HYType hType, YTypeCode* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the code of the first type of a type's base chain, which tells what its
 * values are stored as (an enum's integer, say).
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives the code. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeGetRootTypeCode(HYType hType, YTypeCode* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the type a type names as related to it (for example the element type of
 * an array type), through its related type function.
 * @param hType The type. Not NULL.
 * @param[out] phValue Receives the related type with a new reference, which the
 *        caller releases with YObjectUnref, or NULL for none. Not NULL.
 * @return Y_OK; -11 when hType or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered; a failure of the related
 *         type function. */
Y_API YResult YTypeGetRelatedType(HYType hType, HYType* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the type of the objects that own instances of an object type, through
 * its owner type function (its own level only).
 * @param hType The type. Not NULL.
 * @param[out] phValue Receives the owner type with a new reference, which the
 *        caller releases with YObjectUnref, or NULL for none (and for a type
 *        that is not an object type). Not NULL.
 * @return Y_OK; -11 when hType or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered; a failure of the owner
 *         type function. */
Y_API YResult YTypeGetOwnerType(HYType hType, HYType* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object type or one of its base types names an owner type.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an object type). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeHasOwnerType(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is a basic type (numbers, Booleans, characters,
 * pointers, enums and the like): its kind flag Y_TYPE_KIND_BASIC.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsBasic(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is a primitive type: its kind flag
 * Y_TYPE_KIND_PRIMITIVE.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsPrimitive(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is an enum type: its kind flag Y_TYPE_KIND_ENUM.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsEnum(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is a struct value type: its kind flag
 * Y_TYPE_KIND_STRUCT.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsStruct(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is a callback type: its kind flag Y_TYPE_KIND_CALLBACK.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsCallback(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is a handle type (its values are handles): its kind flag
 * Y_TYPE_KIND_HANDLE.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsHandle(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is an object type: its kind flag Y_TYPE_KIND_OBJECT.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsObject(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is public: its kind flag Y_TYPE_KIND_PUBLIC.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsPublic(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is abstract (no instances of its own): its kind flag
 * Y_TYPE_KIND_ABSTRACT.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsAbstract(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type is an image file format type: its kind flag
 * Y_TYPE_KIND_IMAGE_FILE.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives -1 when it is, 0 when not. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsImageFile(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type's values own something to release: whether its record
 * has a DisposeValue slot.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeHasDisposeValue(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type's values compare equal byte by byte when it has no
 * EqualsValues slot: the record's word as stored.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives the stored word (0 or 1). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsEquatable(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type's values are ordered byte by byte when it has no
 * CompareValues slot: the record's word as stored.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives the stored word (0 or 1). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsComparable(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type's values may be read from text: the record's word as
 * stored.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives the stored word (0 or 1). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsParsable(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a basic type casts between signed and unsigned codes by
 * reinterpretation.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        basic). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsSignNeutral(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an enum type's values are bit sets.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an enum). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsFlagsEnum(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object type has static members only, no instances.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an object type). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsStatic(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether no type may derive from an object type.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an object type). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsSealed(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object type's instances can be cloned (YObjectClone).
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an object type). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsCloneable(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object type's instances can be saved to a stream.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an object type). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsSerializable(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object type's instances are stored through their GetSize and
 * SaveToMemory slots.
 * @param hType The type. Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE (Y_FALSE for a type that is not
 *        an object type). Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsMemorySerializable(HYType hType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a type derives from another, directly or through its base
 * chain (a type does not derive from itself).
 * @param hType The type.  Not NULL.
 * @param hOtherType The possible base.  Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE.  Not NULL.
 * @return Y_OK; -11 when hType, hOtherType or pValue is NULL; -10 "The object
 *         is not of the expected type" for an hType or hOtherType that is not a
 *         type; -7 "YType is not available" when either type, or a level of
 *         hType's chain, is no longer registered. */
Y_API YResult YTypeIsSubclassOf(HYType hType, HYType hOtherType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether a value of another type may be taken as one of a type: the
 * other type is the type itself or derives from it.
 * @param hType The type.  Not NULL.
 * @param hOtherType The other type.  Not NULL.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE.  Not NULL.
 * @return Y_OK; -11 when hType, hOtherType or pValue is NULL; -10 "The object
 *         is not of the expected type" for an hType or hOtherType that is not a
 *         type; -7 "YType is not available" when either type, or a level of
 *         hOtherType's chain, is no longer registered. */
Y_API YResult YTypeIsAssignableFrom(HYType hType, HYType hOtherType, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object is an instance of a type: its type is that type or
 * derives from it.
 * @param hType The type. Not NULL.
 * @param hObject The object; NULL is no instance.
 * @param[out] pValue Receives Y_TRUE or Y_FALSE. Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered. */
Y_API YResult YTypeIsInstance(HYType hType, HYObject hObject, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Tells whether an object is an instance of the type a type function gives,
 * as YTypeIsInstance does; the type's reference is released again.
 * @param pTypeOf The type function.  Not NULL.
 * @param hObject The object; NULL is no instance (pTypeOf is then not
 *        called).
 * @param[out] pValue Receives Y_TRUE or Y_FALSE.  Not NULL.
 * @return Y_OK; -11 when pTypeOf or pValue is NULL; a failure of pTypeOf;
 *         the failures of YTypeIsInstance. */
Y_API YResult YTypeIsInstanceByTypeOf(YTypeOfProc pTypeOf, HYObject hObject, YBoolean* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the start of an object's memory block as its type's level sees it: the
 * address member offsets of that level count from.
 * @param hType The type, the object's type or one of its bases. Not NULL.
 * @param hObject The object; NULL gives NULL.
 * @param[out] ppInstance Receives the address. Not NULL.
 * @return Y_OK; -11 when hType or ppInstance is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered; -10 "The specified
 *         hObject is not an instance of hType". */
Y_API YResult YTypeGetInstancePtr(HYType hType, HYObject hObject, void** ppInstance) Y_NOEXCEPT;
/** \ingroup objects
 * Puts every property of an object back to its default, level by level along a
 * type's chain, then calls the type's Reset slot.
 * @param hType The object type whose levels are reset. Not NULL.
 * @param hObject The object, an instance of hType.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType that is not a type; -7 "YType is not available"
 *         for a type no longer registered; -10 "The specified type is not an
 *         object type"; -10 "The specified hObject is not an instance of
 *         hType"; a failure to reset a property or of the slot. */
Y_API YResult YTypeResetObject(HYType hType, HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Copies the property values of every level of a type's chain from one instance
 * to another, then calls the type's CopyParameters slot.
 * @param hType The object type whose levels are copied. Not NULL.
 * @param hDstObject The object copied to, an instance of hType. Not NULL.
 * @param hSrcObject The object copied from, an instance of hType. Not NULL.
 * @return Y_OK; -11 when hType, hDstObject or hSrcObject is NULL; -10 "The
 *         object is not of the expected type" for an hType that is not a type;
 *         -7 "YType is not available" for a type no longer registered; -10 "The
 *         specified type is not an object type"; -10 "The specified hObject is
 *         not an instance of hType"; a failure to copy a property or of the
 *         slot. */
Y_API YResult YTypeCopyObject(HYType hType, HYObject hDstObject, HYObject hSrcObject) Y_NOEXCEPT;

/* ---- Members and properties --------------------------------------------------- */

/** Attributes of values, members and parameters (a flags word). */
typedef YUInt32 YAttributes;
enum {
  yaNone = 0x0,
  yaSignNeutral = 0x1,
  yaSingleValue = 0x2,
  yaArray = 0x4,
  yaNullable = 0x8,
  yaLocal = 0x10,
  yaGlobal = 0x20,
  yaSet = 0x40,
  yaCache = 0x80,
  yaDeprecated = 0x100,
  yaAbstract = 0x1000,
  yaStatic = 0x2000,
  yaPublic = 0x4000,
  yaSealed = 0x8000,
  yaMinValue = 0x100000,
  yaMaxValue = 0x200000,
  yaStdValues = 0x400000,
  yaStdValuesExclusive = 0x800000,
  yaNoRead = 0x1000000,
  yaNoWrite = 0x2000000,
  yaByRef = 0x4000000,
  yaRetValue = 0x8000000,
  yaDefaultValue = 0x10000000,
  yaOptional = 0x20000000
};
/** With a block of values given to a new value or array: the block is
 * adopted (freed with the new object) instead of copied. */
#define yaPromoteValue ((YAttributes)0x80000000u)

/** A constant of a member record: a signed integer (of which the value's own
 * width is used) or a wide text in the first word, a double for Single and
 * Double values in the second. */
typedef struct YConstValue_ {
  /** The first word: the integer, or the wide text. */
  union {
    YInt64 value;
    const YWChar* text;
  } u;
  /** The double of a Single or Double constant. */
  double realValue;
} YConstValue;

/** One named standard value. */
typedef struct YStdValue_ {
  /** @{ */
  /** The name and the value. */
  const YWChar* name;
  YConstValue value;
  /** @} */
} YStdValue;

/** A member procedure. Member procedures take the owner object first; their
 * exact forms depend on the member's kind and value type and are cast to at
 * the call: get: (owner, pValue), nullable (owner, pValue, pHasValue), array
 * (owner, pValues, valuesLength) returning the count; set: (owner, value) by
 * value, a structure by pointer, nullable (owner, pValue or NULL,
 * valueSize), array (owner, pValues, valuesLength); reset: (owner). */
typedef void (*YMemberProc)(void);

/** The static description of one property, parameter or structure field.
 * Only cachedName and cachedNameHash change after start. */
typedef struct YMemberInfo_ {
  const YWChar* name;             /**< as declared, e.g. "Fingers.Mode" */
  YTypeOfProc valueTypeOf;        /**< type of the value */
  HYString cachedName;            /**< the name as an identifier, made on first use */
  YInt32 cachedNameHash;          /**< hash of cachedName; 0: not yet computed */
  /** The member's YAttributes. */
  YAttributes attributes;
  const YWChar* format;           /**< format of the value's text, or NULL */
  YUInt16 id;                     /**< parameter id; 0: none */
  YSizeType valueOffset;          /**< value variable in the instance */
  YSizeType valuesLengthOffset;   /**< YInt32 values-length variable (arrays) */
  YSizeType hasValueOffset;       /**< YBoolean has-value variable (nullable members) */
  void* staticValue;              /**< variables of a static member */
  /** @{ */
  /** The values-length and has-value variables of a static member. */
  YInt32* staticValuesLength;
  YBoolean* staticHasValue;
  /** @} */
  YConstValue defaultValue;       /**< used with yaDefaultValue */
  YConstValue minValue;           /**< used with yaMinValue */
  YConstValue maxValue;           /**< used with yaMaxValue */
  const YStdValue* stdValues;     /**< used with yaStdValues */
  /** The number of standard values. */
  YInt32 stdValueCount;
  /** @{ */
  /** The member's get, set and reset procedures (YMemberProc), or NULL for
   * direct access. */
  YMemberProc getProc;
  YMemberProc setProc;
  YMemberProc resetProc;
  /** @} */
} YMemberInfo;

/** @{ */
/** Standard-value callbacks: the count, and one value by index (its static
 * display name and/or the value). */
typedef YResult (*YGetStdValueCountProc)(YInt32* pValue, void* pParam);
typedef YResult (*YGetStdValueProc)(YInt32 index, const YWChar** pszName, void* pValue, YSizeType valueSize,
                                    void* pParam);
/** @} */

/** \ingroup objects
 * Finds the member record of a property by name in a type and its bases
 * (the record belongs to the type: the caller releases nothing).
 * @param pType The type.  Not NULL.
 * @param hName The property's name; NULL or empty finds nothing.
 * @param nameHash The name's hash (YStringGetHashCode), or 0 to have it
 *        computed.
 * @param mustExist Y_TRUE: a name not found is a failure.
 * @param[out] ppProperty Receives the record, or NULL when not found.  Not
 *        NULL.
 * @return Y_OK; -11 when pType or ppProperty is NULL; -10 "The object is not of
 *         the expected type" for a pType that is not a type; -100 "Property
 *         with the specified name not found" with mustExist; -4. */
Y_API YResult YTypeFindProperty(HYType pType, HYString hName, YInt32 nameHash, YBoolean mustExist,
                                const YMemberInfo** ppProperty) Y_NOEXCEPT;
/** \ingroup objects
 * Finds the member record of a property by its parameter id (the low 16 bits
 * of id) in a type and its bases.
 * @param pType The type.  Not NULL.
 * @param id The id, or a parameter code holding it.
 * @param[out] ppProperty Receives the record, NULL when not found.  Not NULL.
 * @return Y_OK; -11 when pType or ppProperty is NULL; -10 "The object is not of
 *         the expected type" for a pType that is not a type; -100 "Property
 *         with the specified id not found" (also for id 0). */
Y_API YResult YTypeGetPropertyById(HYType pType, YInt32 id, const YMemberInfo** ppProperty) Y_NOEXCEPT;
/** \ingroup objects
 * Finds the record of a field of a struct type by name.
 * @param pType The struct type.  Not NULL.
 * @param hName The field's name; NULL or empty finds nothing.
 * @param nameHash The name's hash, or 0 to have it computed.
 * @param mustExist Y_TRUE: a name not found is a failure.
 * @param[out] ppField Receives the record, or NULL when not found.  Not NULL.
 * @return Y_OK; -11 when pType or ppField is NULL; -10 "The object is not of
 *         the expected type" for a pType that is not a type; -10 "The specified
 *         type is not a struct type"; -100 "Field with the specified name not
 *         found" with mustExist. */
Y_API YResult YTypeFindField(HYType pType, HYString hName, YInt32 nameHash, YBoolean mustExist,
                             const YMemberInfo** ppField) Y_NOEXCEPT;
/** \ingroup objects
 * Makes the identifier name a member record caches (its declared name
 * written as an identifier), once.
 * @param[in] pProperty The member record.  Not NULL.
 * @return Y_OK; -11 when pProperty is NULL; the failures of
 *         YIdentifierFormatEx for the declared name (-13, -4). */
Y_API YResult YMemberInfoInitName(const YMemberInfo* pProperty) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property through its member record: from its get procedure or
 * from its variables (static ones, or those of the owner's instance),
 * converted into the caller's buffer through YCastValues with the member's
 * format and standard values, or boxed as one new YValue (YArray for an
 * array member) when hValueType is YValue (or YArray) without yaArray.
 * @param pType The owner's type, whose member pProperty is.  Not NULL.
 * @param[in] pProperty The member record.  Not NULL.
 * @param[in] pOwner The owner: for a handle type the address of the owner's
 *        handle (for an object, NULL is allowed for a static member only),
 *        else the owner's value itself.  Not NULL.
 * @param hValueType The type read into; NULL reads the member's own type.
 * @param attributes The attributes of the value read: yaArray for an array,
 *        yaNullable with pHasValue.
 * @param[out] pValue Receives the value, with copy semantics (handles carry a
 *        new reference each, which the caller releases); for boxing, one
 *        HYObject.  NULL for an array member asks for the count only.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values; 1 without yaArray.
 * @param[out] pHasValue Receives whether a nullable read got a value; not
 *        NULL when attributes has yaNullable, nor for a nullable member read
 *        through its get procedure without conversion.
 * @return The number of values for an array member, else Y_OK; -11 "pType is
 *         NULL", "pProperty is NULL", "pData is NULL" when pOwner is NULL,
 *         "pDstHasValue is NULL" for a nullable read without pHasValue
 *         ("pHasValue is NULL" on the get procedure's direct path); -10 "The
 *         object is not of the expected type" for a pType or hValueType that is
 *         not a type; -6 "The specified property can not be read" for a
 *         yaNoRead member; -12 "valuesLength is less than zero"; -10
 *         "attributes does not specify yaArray and valuesLength is not one",
 *         "NULL object specified" for an instance member without owner object,
 *         "valuesSize is invalid" for a size that does not fit the values (one
 *         handle when boxing); -7 "Value variable is not specified for the
 *         property", "Values length variable is not specified for the
 *         property", "Has value variable is not specified for the property"; -8
 *         for an array length that is negative or too long; -5 "Operation is
 *         not implemented" (the code's standard message) for a get procedure on
 *         an owner that is no object; the failure of the get procedure, of the
 *         value type's type function, of YCastValues and of YValueCreateEx; -4. */
Y_API YResult YTypeGetPropertyValueEx(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                                      HYType hValueType, YAttributes attributes, void* pValue, YSizeType valueSize,
                                      YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property through its member record: a single YValue given is
 * unboxed first, the value is converted into the member's type (with its
 * format and standard values), checked against the member's minimum, maximum
 * and exclusive standard values, then passed to the set procedure or stored
 * in the member's variables with assignment semantics (an array member's
 * old array released).  A write to the variables of an object owner raises
 * PropertyChanged for a public member (or with non-public members shown).
 * @param pType The owner's type, whose member pProperty is.  Not NULL.
 * @param[in] pProperty The member record.  Not NULL.
 * @param[in] pOwner The owner: for a handle type the address of the owner's
 *        handle (for an object, NULL is allowed for a static member only),
 *        else the owner's value itself.  Not NULL.
 * @param hValueType The type of the value written; NULL is the member's own.
 * @param attributes The attributes of the value written.
 * @param[in] pValue The value written; the caller keeps it.  NULL only when none
 *        is written (valuesLength 0, or hasValue Y_FALSE).
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values; 1 without yaArray.
 * @param hasValue Y_FALSE writes no value to a nullable member.
 * @return Y_OK; -11 "pType is NULL", "pProperty is NULL", "pData is NULL" when
 *         pOwner is NULL, "pValue is NULL" for a NULL pValue with a value to
 *         write; -10 "The object is not of the expected type" for a pType or
 *         hValueType that is not a type; -6 "The specified property can not be
 *         written" for a yaNoWrite member; -10 "NULL object specified" for an
 *         instance member without owner object, "Value pValue points to is not
 *         in property standard values list"; -12 "valuesLength is less than
 *         zero", "Value pValue points to is less than minimal property value",
 *         "Value pValue points to is greater than maximal property value"; -7
 *         "Value variable is not specified for the property", "Values length
 *         variable is not specified for the property", "Has value variable is
 *         not specified for the property"; -5 "Operation is not implemented"
 *         (the code's standard message) for a set procedure on an owner that is
 *         no object, or of a value type it cannot pass; the failure of the set
 *         procedure, of the value type's type function, of YCastValues and of a
 *         PropertyChanged handler (the value is then written); -4. */
Y_API YResult YTypeSetPropertyValueEx(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                                      HYType hValueType, YAttributes attributes, const void* pValue,
                                      YSizeType valueSize, YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Stores a member constant as a value of a type: an integer in the type's
 * width, a Single or Double from the constant's double, a string type's text
 * pointer as it is, any other type's value parsed from the constant's text.
 * @param hType The value's type.  Not NULL.
 * @param[in] pConstValue The constant.  Not NULL.
 * @param[out] pValue Receives the value (for a parsed value, one the caller
 *        disposes of with YTypeDisposeValue).  Not NULL.
 * @param valueSize The bytes of pValue, at least the type's value size.
 * @param[out] pIsString Receives Y_TRUE when the value is the constant's text
 *        pointer (not a string handle).  Not NULL.
 * @return Y_OK; -11 when hType, pConstValue, pValue or pIsString is NULL; -10
 *         "The object is not of the expected type" for an hType that is not a
 *         type; -7 "YType is not available"; -10 "valueSize is insufficient";
 *         the failures of YTypeParseValueW for a parsed value (-6 for a type
 *         that is not parsable, -13). */
Y_API YResult YTypeConstValueToValue(HYType hType, const YConstValue* pConstValue, void* pValue, YSizeType valueSize,
                                     YBoolean* pIsString) Y_NOEXCEPT;
/** \ingroup objects
 * The standard-value count callback of a member record: the number of its
 * standard values.
 * @param[out] pValue Receives the count.  Not NULL.
 * @param pParam The member record (a const YMemberInfo*).  Not NULL.
 * @return Y_OK; -11 when pValue or pParam is NULL. */
Y_API YResult YMemberInfoGetStdValueCount(YInt32* pValue, void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * The standard-value callback of a member record: one standard value by
 * index, its static name and/or its value in the member's type (a string
 * value as a new string).
 * @param index The standard value's index.
 * @param[out] pszName Receives the static name, which the caller does not
 *        free; NULL when not wanted.
 * @param[out] pValue Receives the value, which the caller disposes of (a
 *        string with YStringUnref); NULL when not wanted.
 * @param valueSize The bytes of pValue.
 * @param pParam The member record (a const YMemberInfo*).  Not NULL.
 * @return Y_OK; -11 when pParam is NULL; -12 "index is less than zero"; -12
 *         "index is out of range"; the failures of YTypeConstValueToValue
 *         and of the member's type function; -4. */
Y_API YResult YMemberInfoGetStdValue(YInt32 index, const YWChar** pszName, void* pValue, YSizeType valueSize,
                                     void* pParam) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property of an object (or a static one) by name, cast into the
 * caller's type, through the type's GetPropertyValue slot.
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param hName The property's name.
 * @param hValueType The type of the value passed (cast from or to the
 *        property's own type).
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The number of values for an array property, else Y_OK; -11 when hType
 *         is NULL; -10 "The object is not of the expected type" for an hType or
 *         hValueType that is not a type; -7 "YType is not available"; -10 "The
 *         specified type is not an object type"; -100 "Property with the
 *         specified name not found" for a name neither the type nor its bases
 *         have (the default slot); a value that cannot be cast (-18) or does
 *         not fit; a failure of the property's getter. */
Y_API YResult YTypeGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                    YAttributes attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                    YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property named by char text, as YTypeGetPropertyValue does, with the
 * value's type given by its type function.
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type. Not NULL.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The results of YTypeGetPropertyValue; -11 when pValueTypeOf is NULL;
 *         -10 "The object is not of the expected type" for an hType that is not
 *         a type; a failure of pValueTypeOf. */
Y_API YResult YTypeGetPropertyValueA(HYType hType, HYObject hObject, const YAChar* szName, YTypeOfProc pValueTypeOf,
                                     YAttributes attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                     YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property named by UTF-16 text, as YTypeGetPropertyValue does, with
 * the value's type given by its type function.
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type. Not NULL.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The results of YTypeGetPropertyValue; -11 when pValueTypeOf is NULL;
 *         -10 "The object is not of the expected type" for an hType that is not
 *         a type; a failure of pValueTypeOf. */
Y_API YResult YTypeGetPropertyValueW(HYType hType, HYObject hObject, const YWChar* szName, YTypeOfProc pValueTypeOf,
                                     YAttributes attributes, void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                     YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property of an object (or a static one) by name, cast from the
 * caller's type, through the type's SetPropertyValue slot (the default asks
 * CheckPropertyChange first and raises PropertyChanged after a public property
 * changed).
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param hName The property's name.
 * @param hValueType The type of the value passed (cast from or to the
 *        property's own type).
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value; NULL only when none is written (valuesLength 0,
 *        or hasValue Y_FALSE).
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType or hValueType that is not a type; -7 "YType is not
 *         available"; -10 "The specified type is not an object type"; -100
 *         "Property with the specified name not found" for a name neither the
 *         type nor its bases have (the default slot); the refusal of
 *         CheckPropertyChange; -11 "pValue is NULL" for a NULL pValue with a
 *         value to write; a read-only property, a value out of its range or one
 *         that cannot be cast; a failure of the property's setter. */
Y_API YResult YTypeSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                    YAttributes attributes, const void* pValue, YSizeType valueSize,
                                    YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property named by char text, as YTypeSetPropertyValue does, with the
 * value's type given by its type function.
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type. Not NULL.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return The results of YTypeSetPropertyValue; a failure of pValueTypeOf; -10
 *         "The object is not of the expected type" for an hType that is not a
 *         type. */
Y_API YResult YTypeSetPropertyValueA(HYType hType, HYObject hObject, const YAChar* szName, YTypeOfProc pValueTypeOf,
                                     YAttributes attributes, const void* pValue, YSizeType valueSize,
                                     YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property named by UTF-16 text, as YTypeSetPropertyValue does, with
 * the value's type given by its type function.
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type. Not NULL.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return The results of YTypeSetPropertyValue; a failure of pValueTypeOf; -10
 *         "The object is not of the expected type" for an hType that is not a
 *         type. */
Y_API YResult YTypeSetPropertyValueW(HYType hType, HYObject hObject, const YWChar* szName, YTypeOfProc pValueTypeOf,
                                     YAttributes attributes, const void* pValue, YSizeType valueSize,
                                     YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Puts a property of an object (or a static one) back to its default, through
 * the type's ResetPropertyValue slot.
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param hName The property's name.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType that is not a type; -7 "YType is not available";
 *         -10 "The specified type is not an object type"; -100 "Property with
 *         the specified name not found" for a name neither the type nor its
 *         bases have (the default slot); the refusal of CheckPropertyChange; a
 *         failure of the property's reset. */
Y_API YResult YTypeResetPropertyValue(HYType hType, HYObject hObject, HYString hName) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property by name as a new boxed value (YTypeGetPropertyValue into a
 * YValue).
 * @param hType The object type whose property it is. Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param hName The property's name.
 * @param[out] phValue Receives a new YValue (a YArray for an array property),
 *        which the caller releases with YObjectUnref; NULL when the property
 *        holds no value. Not NULL.
 * @return Y_OK; the failures of YTypeGetPropertyValue; -10 "The object is not
 *         of the expected type" for an hType that is not a type. */
Y_API YResult YTypeGetPropertyAsValue(HYType hType, HYObject hObject, HYString hName, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property by name from a boxed value (YTypeSetPropertyValue from a
 * YValue).
 * @param hType The object type whose property it is.  Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param hName The property's name.
 * @param hValue The YValue (or YArray) to write.
 * @return Y_OK; the failures of YTypeSetPropertyValue; -10 "The object is not
 *         of the expected type" for an hType that is not a type or an hValue
 *         that is not a value. */
Y_API YResult YTypeSetPropertyFromValue(HYType hType, HYObject hObject, HYString hName, HYObject hValue) Y_NOEXCEPT;

/** \ingroup objects
 * Makes a boxed value of a member constant in a type (a text constant as a
 * YValue of a new YString).
 * @param hType The value's type.  Not NULL.
 * @param attributes The member's attributes: yaArray, or yaNullable with a
 *        first word of 0, give NULL.
 * @param[in] pConstValue The constant.  Not NULL.
 * @param[out] phValue Receives a new YValue, which the caller releases with
 *        YObjectUnref, or NULL as said.  Not NULL.
 * @return Y_OK; -11 when pConstValue, phValue or hType is NULL; -10 "The object
 *         is not of the expected type" for an hType that is not a type; -7
 *         "YType is not available"; -10 "valueSize is insufficient" for a type
 *         whose values are larger than 32 bytes; the failures of
 *         YTypeConstValueToValue; -4. */
Y_API YResult YTypeCreateValueFromConst(HYType hType, YAttributes attributes, const YConstValue* pConstValue,
                                        HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Puts a property named by char text back to its default, as
 * YTypeResetPropertyValue does.
 * @param hType The object type whose property it is.  Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param szName The property's name, NUL-terminated.
 * @return The results of YTypeResetPropertyValue; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeResetPropertyValueA(HYType hType, HYObject hObject, const YAChar* szName) Y_NOEXCEPT;
/** \ingroup objects
 * Puts a property named by UTF-16 text back to its default, as
 * YTypeResetPropertyValue does.
 * @param hType The object type whose property it is.  Not NULL.
 * @param hObject The object; NULL for a static property.
 * @param szName The property's name, NUL-terminated.
 * @return The results of YTypeResetPropertyValue; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeResetPropertyValueW(HYType hType, HYObject hObject, const YWChar* szName) Y_NOEXCEPT;

/** \ingroup objects
 * Keeps of an attribute word the value bits that mean something for a type
 * (yaNullable, yaSignNeutral for integers, yaSingleValue for flag enums,
 * yaArray, yaLocal or yaGlobal for dates, yaSet for integers, yaCache for
 * objects, and the standard-value bits unless dropped).
 * @param hType The value's type; NULL keeps nothing.
 * @param dropExtras Y_TRUE: yaNullable and the standard-value bits go too.
 * @param[in,out] pAttributes The word, replaced by the bits kept.  Not NULL.
 * @return Y_OK; -11 when pAttributes is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -10 "Type expected to
 *         be non-nullable" for yaNullable with yaArray or on a handle type
 *         (kind Y_TYPE_KIND_HANDLE or Y_TYPE_KIND_PRIMITIVE; YPointer is
 *         neither). */
Y_API YResult YTypeNormalizeValueAttributes(HYType hType, YBoolean dropExtras, YAttributes* pAttributes) Y_NOEXCEPT;
/** \ingroup objects
 * Keeps of a parameter's attribute word its value bits (as
 * YTypeNormalizeValueAttributes) and the parameter bits (yaMinValue,
 * yaMaxValue, yaByRef, yaRetValue, yaDefaultValue, yaOptional).
 * @param hType The parameter's type.  Not NULL.
 * @param[in,out] pValue The word, replaced by the bits kept.  Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -10 "Parameter
 *         attributes specify both no read and no write"; -10 "Type expected to
 *         be non-nullable" for yaNullable with yaArray or on a handle type
 *         (kind Y_TYPE_KIND_HANDLE or Y_TYPE_KIND_PRIMITIVE; YPointer is
 *         neither). */
Y_API YResult YTypeNormalizeParameterAttributes(HYType hType, YAttributes* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Keeps of a property's attribute word its value bits (as
 * YTypeNormalizeValueAttributes) and the property bits (yaDeprecated,
 * yaStatic, yaPublic, yaMinValue, yaMaxValue, yaNoRead, yaNoWrite,
 * yaDefaultValue).
 * @param hType The property's type.  Not NULL.
 * @param[in,out] pValue The word, replaced by the bits kept.  Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type; -10 "Property
 *         attributes specify both no read and no write"; -10 "Type expected to
 *         be non-nullable" for yaNullable with yaArray or on a handle type
 *         (kind Y_TYPE_KIND_HANDLE or Y_TYPE_KIND_PRIMITIVE; YPointer is
 *         neither). */
Y_API YResult YTypeNormalizePropertyAttributes(HYType hType, YAttributes* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Keeps of a member's attribute word the member bits: yaDeprecated, yaStatic
 * and yaPublic.
 * @param hType The member's type; checked, not read.  Not NULL.
 * @param[in,out] pValue The word, replaced by the bits kept.  Not NULL.
 * @return Y_OK; -11 when hType or pValue is NULL; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeNormalizeMemberAttributes(HYType hType, YAttributes* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Keeps of a member's attribute word the member bits, as
 * YTypeNormalizeMemberAttributes does without a type.
 * @param[in,out] pValue The word, replaced by the bits kept.  Not NULL.
 * @return Y_OK; -11 when pValue is NULL. */
Y_API YResult YNormalizeMemberAttributes(YAttributes* pValue) Y_NOEXCEPT;

/* ---- Property defaults, copying and disposal ------------------------------------ */

/* A call with an instance handles the members without yaStatic; a call
 * without one (NULL) handles the static members and their variables. */

/** \ingroup objects
 * Puts one member back to its default: nothing happens unless the member has
 * yaDefaultValue and its yaStatic matches the call (static with pInstance
 * NULL).  A reset procedure is called with the owner; otherwise an array
 * member with a zero default is freed and emptied, a nullable member with a
 * zero default disposed and left without value, and any other member
 * assigned its default.  A change on an object owner raises PropertyChanged
 * for a public member (or with non-public members shown).
 * @param pType The owner's type, whose member pProperty is.  Not NULL.
 * @param[in] pProperty The member record.  Not NULL.
 * @param[in] pOwner The owner: for a handle type the address of the owner's
 *        handle (NULL raises no event), else the owner's value.  Not NULL.
 * @param[in,out] pInstance The owner's instance whose variables are reset;
 *        NULL for a static member.
 * @return Y_OK; -11 "pType is NULL", "pProperty is NULL", "pData is NULL" when
 *         pOwner is NULL; -10 "The object is not of the expected type" for a
 *         pType that is not a type; -5 "Operation is not implemented" (the
 *         code's standard message) for a reset procedure on an owner that is no
 *         object; the failure of the reset procedure, of the value type's type
 *         function, of the default's conversion and assignment, of disposing
 *         the old values and of a PropertyChanged handler. */
Y_API YResult YTypeResetProperty(HYType pType, const YMemberInfo* pProperty, const void* pOwner,
                                 void* pInstance) Y_NOEXCEPT;
/** \ingroup objects
 * Puts every member of one level of an object type (its own members, not its
 * bases') back to its default, in order, as YTypeResetProperty does; the
 * first failure stops the walk.
 * @param pType The object type of the level.  Not NULL.
 * @param hObject The owner object, for reset procedures and events; NULL
 *        raises no event.
 * @param[in,out] pInstance The instance whose members are reset; NULL resets
 *        the static members.
 * @return Y_OK; -11 "pType is NULL"; -10 "The object is not of the expected
 *         type" for a pType that is not a type; -10 "The specified type is not
 *         an object type"; the first failure of YTypeResetProperty. */
Y_API YResult YTypeResetProperties(HYType pType, HYObject hObject, void* pInstance) Y_NOEXCEPT;
/** \ingroup objects
 * Puts the members of every level of an object type back to their defaults,
 * the base levels first, as YTypeResetProperties does for each.
 * @param pType The object type.  Not NULL.
 * @param hObject The owner object, for reset procedures and events; NULL
 *        raises no event.
 * @param[in,out] pInstance The instance whose members are reset; NULL resets
 *        the static members.
 * @return Y_OK; -11 "pType is NULL"; -10 "The object is not of the expected
 *         type" for a pType that is not a type; -7 "YType is not available" for
 *         a base type no longer registered; the failures of
 *         YTypeResetProperties (-10 "The specified type is not an object type"
 *         for a type that is no object). */
Y_API YResult YTypeResetPropertiesChain(HYType pType, HYObject hObject, void* pInstance) Y_NOEXCEPT;
/** \ingroup objects
 * Puts one property back to its default through its member record, as
 * YTypeResetProperty does with the owner's instance found from pOwner (a
 * static member in its static variables, with an owner object or without):
 * the step of YObject's ResetPropertyValue slot.
 * @param pType The owner's type, whose member pProperty is.  Not NULL.
 * @param[in] pProperty The member record.  Not NULL.
 * @param[in] pOwner The owner: for a handle type the address of the owner's
 *        handle (for an object, NULL is allowed for a static member only),
 *        else the owner's value.  Not NULL.
 * @return Y_OK; -11 "pProperty is NULL", "pData is NULL" when pOwner is NULL,
 *         "pType is NULL" (in that order); -10 "The object is not of the
 *         expected type" for a pType that is not a type; -10 "NULL object
 *         specified" for an instance member without owner object; the failures
 *         of YTypeResetProperty. */
Y_API YResult YTypeResetPropertyValueEx(HYType pType, const YMemberInfo* pProperty, const void* pOwner) Y_NOEXCEPT;
/** \ingroup objects
 * Copies the values of every member without yaStatic of every level of a
 * type, base levels first, from one instance to another with assignment
 * semantics (an array of another length is replaced by a new one; a nullable
 * member without value clears the destination); each member copied raises
 * PropertyChanged on hDstObject when public (or with non-public members
 * shown).  The first failure stops the walk.
 * @param pType The type.  Not NULL.
 * @param[in,out] pDstInstance The destination instance; NULL copies nothing.
 * @param[in] pSrcInstance The source instance; NULL copies nothing.
 * @param hDstObject The destination object for the events; NULL raises none.
 * @return Y_OK; -11 "pType is NULL"; -10 "The object is not of the expected
 *         type" for a pType that is not a type; -7 "YType is not available" for
 *         a base type no longer registered; -8 for a source array length that
 *         is negative or too long; the failure of the value type's type
 *         function, of its assignment, of disposing the old values and of a
 *         PropertyChanged handler; -4. */
Y_API YResult YTypeCopyProperties(HYType pType, void* pDstInstance, const void* pSrcInstance,
                                  HYObject hDstObject) Y_NOEXCEPT;
/** \ingroup objects
 * Releases what the member values of one level of an object type own (its
 * own members, not its bases'): arrays are disposed and freed, other values
 * disposed.  Static variables are cleared as well (zero, no value, empty);
 * an instance's are left as they are, the instance going away.  The first
 * failure stops the walk.
 * @param pType The object type of the level.  Not NULL.
 * @param[in,out] pInstance The instance; NULL disposes the static members.
 * @return Y_OK; -11 "pType is NULL"; -10 "The object is not of the expected
 *         type" for a pType that is not a type; -10 "The specified type is not
 *         an object type"; the failure of the value type's type function and of
 *         its dispose procedure. */
Y_API YResult YTypeDisposeProperties(HYType pType, void* pInstance) Y_NOEXCEPT;

/* ---- Object parameters ---------------------------------------------------------- */

/** A parameter code: bits 0-15 the property id, 16-23 an index (always 0),
 * 24-31 the request: 0 the value, 1 (reads only) the parameter's type id. */
#define Y_PARAMETER_CODE(id, index, kind) \
  ((YInt32)(((YUInt32)(kind) << 24) | (((YUInt32)(index) & 0xFFu) << 16) | ((YUInt32)(id) & 0xFFFFu)))
/** @{ */
/** The two requests of a parameter code. */
#define Y_PARAMETER_KIND_VALUE 0
#define Y_PARAMETER_KIND_TYPE_ID 1
/** @} */

/** @{ */
/** Type ids naming the value type of a parameter read or write (OWN: the
 * parameter's own type). */
#define Y_TYPE_ID_OWN (-1)
#define Y_TYPE_ID_UINT8 1
#define Y_TYPE_ID_INT8 2
#define Y_TYPE_ID_UINT16 3
#define Y_TYPE_ID_INT16 4
#define Y_TYPE_ID_UINT32 5
#define Y_TYPE_ID_INT32 6
#define Y_TYPE_ID_UINT64 7
#define Y_TYPE_ID_INT64 8
#define Y_TYPE_ID_BOOLEAN 10
#define Y_TYPE_ID_SINGLE 30
#define Y_TYPE_ID_DOUBLE 31
#define Y_TYPE_ID_STRING 100
/** @} */

/** \ingroup objects
 * Gives the type a parameter type id names, and the size of its value.
 * @param hType The parameter's own type, for Y_TYPE_ID_OWN.
 * @param typeId The type id (Y_TYPE_ID_*).
 * @param[out] phType Receives the type with a new reference, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @param[in] pValue Where the value will be; when not NULL and *pValueSize is
 *        (YSizeType)-1, *pValueSize receives the type's value size.
 * @param[in,out] pValueSize The value's size; (YSizeType)-1 asks for the
 *        type's. Not NULL.
 * @return Y_OK; -11 when phType or pValueSize is NULL, or hType with
 *         Y_TYPE_ID_OWN; -10 "The object is not of the expected type" for an
 *         hType that is not a type; -10 "typeId is invalid" for an id no type
 *         has; -3 for a type function that gives no type; a failure of the type
 *         function. */
Y_API YResult YTypeFromTypeId(HYType hType, YInt32 typeId, HYType* phType, const void* pValue,
                              YSizeType* pValueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a parameter of an object (a property named by its id in the code) or
 * its type id, as a value of the type hValueType or typeId names.
 * @param hType The object's type. Not NULL.
 * @param hObject The object; its MapParameter slot may hand the parameter to a
 *        part of it.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param typeId The type id of the value passed (Y_TYPE_ID_*; Y_TYPE_ID_OWN:
 *        the parameter's own type).
 * @param hValueType The type of the value passed; NULL: the type typeId names.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The size of the value (as given, or the type's when valueSize is
 *         (YSizeType)-1; NULL pValue only asks for it); -11 when hType is NULL;
 *         -10 "The object is not of the expected type" for an hType or
 *         hValueType that is not a type; -7 "YType is not available"; -10 "The
 *         specified type is not an object type"; -3 when the MapParameter slot
 *         gives no type; -10 "The specified hObject is not an instance of
 *         hType"; -10 "partId is invalid" for a partId whose low 16 bits are
 *         not 0; -100 "Property with the specified id not found"; -100
 *         "Parameter index not supported for the specified parameter"; -100
 *         "Unknown parameter code specified"; -10 "typeId is invalid"; the
 *         failures of reading the property. */
Y_API YResult YTypeGetParameterEx(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                  HYType hValueType, YAttributes attributes, void* pValue, YSizeType valueSize,
                                  YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a parameter of an object as a value of the type typeId names
 * (YTypeGetParameterEx).
 * @param hType The object's type. Not NULL.
 * @param hObject The object; its MapParameter slot may hand the parameter to a
 *        part of it.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param typeId The type id of the value passed (Y_TYPE_ID_*; Y_TYPE_ID_OWN:
 *        the parameter's own type).
 * @param[out] pValue Receives the value; NULL only asks for its size.
 * @param valueSize The bytes of pValue.
 * @return The size of the value (as given, or the type's when valueSize is
 *         (YSizeType)-1; NULL pValue only asks for it); -11 when hType is NULL;
 *         -10 "The object is not of the expected type" for an hType that is not
 *         a type; -7 "YType is not available"; -10 "The specified type is not
 *         an object type"; -3 when the MapParameter slot gives no type; -10
 *         "The specified hObject is not an instance of hType"; -10 "partId is
 *         invalid" for a partId whose low 16 bits are not 0; -100 "Property
 *         with the specified id not found"; -100 "Parameter index not supported
 *         for the specified parameter"; -100 "Unknown parameter code
 *         specified"; -10 "typeId is invalid"; the failures of reading the
 *         property. */
Y_API YResult YTypeGetParameter(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a parameter of an object (a property named by its id in the code) from
 * a value of the type hValueType or typeId names.
 * @param hType The object's type. Not NULL.
 * @param hObject The object; NULL for a static parameter only; its MapParameter
 *        slot may hand the parameter to a part of it.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param typeId The type id of the value passed (Y_TYPE_ID_*; Y_TYPE_ID_OWN:
 *        the parameter's own type).
 * @param hValueType The type of the value passed; NULL: the type typeId names.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value; NULL only when none is written (valuesLength 0,
 *        or hasValue Y_FALSE).
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType or hValueType that is not a type; -7 "YType is not
 *         available"; -10 "The specified type is not an object type"; -3 when
 *         the MapParameter slot gives no type; -10 "The specified hObject is
 *         not an instance of hType"; -10 "partId is invalid" for a partId whose
 *         low 16 bits are not 0; -100 "Parameter code or index is not zero";
 *         -100 "Property with the specified id not found"; -101 for a read-only
 *         parameter; the refusal of CheckPropertyChange; -10 "typeId is
 *         invalid"; -10 "NULL object specified" for a NULL hObject with an
 *         instance parameter; -11 "pValue is NULL" for a NULL pValue with a
 *         value to write; the failures of writing the property. */
Y_API YResult YTypeSetParameterEx(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                  HYType hValueType, YAttributes attributes, const void* pValue, YSizeType valueSize,
                                  YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a parameter of an object from a value of the type typeId names
 * (YTypeSetParameterEx).
 * @param hType The object's type. Not NULL.
 * @param hObject The object; NULL for a static parameter only; its MapParameter
 *        slot may hand the parameter to a part of it.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param typeId The type id of the value passed (Y_TYPE_ID_*; Y_TYPE_ID_OWN:
 *        the parameter's own type).
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The bytes of pValue.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType that is not a type; -7 "YType is not available";
 *         -10 "The specified type is not an object type"; -3 when the
 *         MapParameter slot gives no type; -10 "The specified hObject is not an
 *         instance of hType"; -10 "partId is invalid" for a partId whose low 16
 *         bits are not 0; -100 "Parameter code or index is not zero"; -100
 *         "Property with the specified id not found"; -101 for a read-only
 *         parameter; the refusal of CheckPropertyChange; -10 "typeId is
 *         invalid"; -10 "NULL object specified" for a NULL hObject with an
 *         instance parameter; -11 "pValue is NULL" for a NULL pValue; the
 *         failures of writing the property. */
Y_API YResult YTypeSetParameter(HYType hType, HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId,
                                const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a parameter of an object as a new boxed value in its own type.
 * @param hType The object's type. Not NULL.
 * @param hObject The object; its MapParameter slot may hand the parameter to a
 *        part of it.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param[out] phValue Receives a new YValue, which the caller releases with
 *        YObjectUnref. Not NULL.
 * @return sizeof(HYObject), the size of the handle given, on success; the
 *         failures of YTypeGetParameterEx; -10 "The object is not of the
 *         expected type" for an hType that is not a type. */
Y_API YResult YTypeGetParameterAsValue(HYType hType, HYObject hObject, YInt32 partId, YInt32 code,
                                       HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a parameter of an object from a boxed value.
 * @param hType The object's type. Not NULL.
 * @param hObject The object; its MapParameter slot may hand the parameter to a
 *        part of it.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param hValue The YValue (or YArray) to write.
 * @return Y_OK; the failures of YTypeSetParameterEx; -10 "The object is not of
 *         the expected type" for an hType that is not a type or an hValue that
 *         is not a value. */
Y_API YResult YTypeSetParameterFromValue(HYType hType, HYObject hObject, YInt32 partId, YInt32 code,
                                         HYObject hValue) Y_NOEXCEPT;

/* ---- Standard values and identifier text ------------------------------------------ */

/** \ingroup objects
 * Gives the number of standard values of a type: the declared values of an
 * enum, 2 for YBoolean (False and True), 0 for any other type.
 * @param hType The type.  Not NULL.
 * @param attributes Not used.
 * @param[out] pValue Receives the number.  Not NULL.
 * @return Y_OK; -11 "pValue is NULL", "hType is NULL" (in that order); -10 "The
 *         object is not of the expected type" for an hType that is not a type. */
Y_API YResult YTypeGetStdValueCount(HYType hType, YAttributes attributes, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives one standard value of a type as a name and a new YValue: an enum's
 * declared value with its enum text, or YBoolean's "False" (0) or "True" (1).
 * @param hType The type.  Not NULL.
 * @param attributes The attributes the YValue is made with.
 * @param index The standard value's index, 0 to YTypeGetStdValueCount - 1.
 * @param[out] pValue The YNameValuePair (core/values.h) that receives the
 *        name and the value, uninitialised before; the caller releases it
 *        with YNameValuePairDispose.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "pValue is NULL"; -10 "The object is not
 *         of the expected type" for an hType that is not a type; -12 "index is
 *         less than zero", "index is out of range" (also for every index of a
 *         type without standard values); -4. */
Y_API YResult YTypeGetStdValue(HYType hType, YAttributes attributes, YInt32 index, void* pValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the text of a value: with yaStdValues, the name of the standard value
 * it equals (else the type's text of it), or for a set (yaSet, or a flags
 * enum without yaSingleValue) the names of the standard values whose bits it
 * holds, in index order and joined by ", ", after the decimal text of any
 * bits left; without yaStdValues, the type's text (YTypeValueToString).
 * @param hType The value's type.  Not NULL.
 * @param attributes The value's attributes: yaStdValues, yaSet, yaSingleValue.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The size of the value: the type's value size.
 * @param pGetStdValueCount The procedure giving the number of standard
 *        values (YMemberInfoGetStdValueCount for a member's).  Not NULL with
 *        yaStdValues; else not used.
 * @param pGetStdValue The procedure giving a standard value by index.  Not
 *        NULL with yaStdValues; else not used.
 * @param pParam The parameter of both procedures.
 * @param hFormat The format of the type's text; NULL for the general one.
 * @param[out] phValue Receives the new text, which the caller releases with
 *        YStringUnref.  Not NULL.
 * @return Y_OK; -11 "hType is NULL", "pValue is NULL", "pGetStdValueCount is
 *         NULL", "pGetStdValue is NULL", "phValue is NULL"; -10 "The object is
 *         not of the expected type" for an hType that is not a type; -7 "YType
 *         is not available" for a type not registered; -10 "Value size is not
 *         equal to specified type instance size"; -6 "Value size to big for std
 *         value set to string" with yaStdValues for values above 32 bytes; -18
 *         "Can not cast source value to destination value" for a set of a type
 *         that holds no bits; the failures of the procedures and of
 *         YTypeValueToString; -4. */
Y_API YResult YTypeStdValuesToString(HYType hType, YAttributes attributes, const void* pValue, YSizeType valueSize,
                                     YGetStdValueCountProc pGetStdValueCount, YGetStdValueProc pGetStdValue,
                                     void* pParam, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a value from text: with yaStdValues, a text that is a standard
 * value's name exactly gives that value (else the type parses it), and for a
 * set (yaSet, or a flags enum without yaSingleValue) the comma-separated names
 * and decimal numbers (white space around each allowed) give their bits
 * or-ed together; without yaStdValues, the type parses it
 * (YTypeParseValue).
 * @param hType The value's type.  Not NULL.
 * @param attributes The value's attributes: yaStdValues, yaSet, yaSingleValue.
 * @param hString The text; NULL is the empty text.
 * @param hFormat The format the type parses with; NULL for the general one.
 * @param pGetStdValueCount The procedure giving the number of standard
 *        values.  Not NULL with yaStdValues; else not used.
 * @param pGetStdValue The procedure giving a standard value by index.  Not
 *        NULL with yaStdValues; else not used.
 * @param pParam The parameter of both procedures.
 * @param[out] pValue Receives the value, with copy semantics (it must hold
 *        nothing that needs releasing).  Not NULL.
 * @param valueSize The size of the value: the type's value size.
 * @return Y_OK; -11 "hType is NULL", "pValue is NULL", "pGetStdValueCount is
 *         NULL", "pGetStdValue is NULL"; -10 "The object is not of the expected
 *         type" for an hType that is not a type; -7 "YType is not available"
 *         for a type not registered; -10 "Value size is not equal to specified
 *         type instance size"; -6 "Value size to big for std value set parse"
 *         for a set above 32 bytes; -13 for a text that does not parse (a set's
 *         token that is neither a name nor a decimal number); -8 for a set's
 *         number above the range of a YUInt64; -18 "Can not cast source value
 *         to destination value" for a set of a type that holds no bits; the
 *         failures of the procedures and of YTypeParseValue. */
Y_API YResult YTypeParseStdValues(HYType hType, YAttributes attributes, HYString hString, HYString hFormat,
                                  YGetStdValueCountProc pGetStdValueCount, YGetStdValueProc pGetStdValue,
                                  void* pParam, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** @{ */
/** Identifier format flags: a style (lower, upper, general, camel; under the
 * mask), prefixes, suffix and "_" separators. Identifier formats as text: a
 * style character (G g T general, t general with "_", l L lower, u U upper,
 * C c camel; the second of each pair and "t" put "_" between words), then
 * "*" or one or two digits for the number of capitals an abbreviation keeps
 * (default 2), then modifiers "<" (prefixes) and ">" (suffix). NULL or
 * empty: general style, 2, nothing else. */
#define Y_IDENTIFIER_STYLE_LOWER 0u
#define Y_IDENTIFIER_STYLE_UPPER 1u
#define Y_IDENTIFIER_STYLE_GENERAL 2u
#define Y_IDENTIFIER_STYLE_CAMEL 3u
#define Y_IDENTIFIER_STYLE_MASK 0x7u
#define Y_IDENTIFIER_PREFIXES 0x8u
#define Y_IDENTIFIER_SUFFIX 0x10u
#define Y_IDENTIFIER_SEPARATORS 0x20u
/** @} */
/** \ingroup objects
 * Reads an identifier format text into its flags and the number of capitals an
 * abbreviation keeps.
 * @param hFormat The format; NULL or empty for the general style with 2.
 * @param[out] pAbbreviationAllUpperCount Receives the number of capitals. Not
 *        NULL.
 * @param[out] pFormat Receives the Y_IDENTIFIER_* flags. Not NULL.
 * @return Y_OK; -11 when pFormat or pAbbreviationAllUpperCount is NULL; -13
 *         "Invalid identifier format character in format string" or "Invalid
 *         identifier format modifier character in format string" for a format
 *         it cannot read. */
Y_API YResult YIdentifierFormatParse(HYString hFormat, YInt32* pAbbreviationAllUpperCount,
                                     YUInt32* pFormat) Y_NOEXCEPT;
/** \ingroup objects
 * Writes an identifier in a format, with prefixes before it and a suffix after
 * it when the format asks for them, as a new string.
 * @param[in] arszPrefixes The prefixes, NUL-terminated texts, used with the "<"
 *        modifier. NULL only when prefixCount is 0.
 * @param prefixCount The number of prefixes, 0 or more.
 * @param szIdentifier The identifier, NUL-terminated. Not NULL or empty.
 * @param szSuffix The suffix, used with the ">" modifier; NULL for none.
 * @param hFormat The identifier format; NULL for the general style.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 "prefixCount is NULL" when arszPrefixes is NULL and
 *         prefixCount is not 0; -12 "prefixCount is less than zero"; -8 for
 *         more than 2147483645 prefixes; -10 "szIdentifier is NULL or an empty
 *         string"; -13 "Identifier contains invalid char" for a name that is
 *         not letters and digits (words joined by "|" or "." allowed); -13
 *         "Invalid identifier format character in format string" or "Invalid
 *         identifier format modifier character in format string" for a format
 *         it cannot read; -4; -11 when phValue is NULL; -10 "One of
 *         arszPrefixes elements is NULL or an empty string". */
Y_API YResult YIdentifierFormatEx(const YWChar* const* arszPrefixes, YInt32 prefixCount, const YWChar* szIdentifier,
                                  const YWChar* szSuffix, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes an identifier in a format as a new string, words recased and joined as
 * the style says.
 * @param hIdentifier The identifier. Not NULL or empty.
 * @param hFormat The identifier format; NULL for the general style.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when phValue is NULL; -10 "szIdentifier is NULL or an empty
 *         string"; -13 "Identifier contains invalid char" for a name that is
 *         not letters and digits (words joined by "|" or "." allowed); -13
 *         "Invalid identifier format character in format string" or "Invalid
 *         identifier format modifier character in format string" for a format
 *         it cannot read; -4. */
Y_API YResult YIdentifierFormat(HYString hIdentifier, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Writes an identifier given as char text (A) or UTF-16 text (W) in a
 * format, as YIdentifierFormat does.
 * @param szIdentifier The identifier, NUL-terminated.  Not NULL or empty.
 * @param hFormat The identifier format; NULL for the general style.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return The results of YIdentifierFormat. */
Y_API YResult YIdentifierFormatA(const YAChar* szIdentifier, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIdentifierFormatW(const YWChar* szIdentifier, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup objects
 * Writes an identifier in a format given as char text (A) or UTF-16 text
 * (W), as YIdentifierFormat does.
 * @param hIdentifier The identifier.  Not NULL or empty.
 * @param szFormat The identifier format, NUL-terminated; NULL for the general
 *        style.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return The results of YIdentifierFormat. */
Y_API YResult YIdentifierFormatStrA(HYString hIdentifier, const YAChar* szFormat, HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIdentifierFormatStrW(HYString hIdentifier, const YWChar* szFormat, HYString* phValue) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup objects
 * Writes an identifier in a format, both given as char text (A) or UTF-16
 * text (W), as YIdentifierFormat does.
 * @param szIdentifier The identifier, NUL-terminated.  Not NULL or empty.
 * @param szFormat The identifier format, NUL-terminated; NULL for the general
 *        style.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref.  Not NULL.
 * @return The results of YIdentifierFormat. */
Y_API YResult YIdentifierFormatCharsA(const YAChar* szIdentifier, const YAChar* szFormat,
                                      HYString* phValue) Y_NOEXCEPT;
Y_API YResult YIdentifierFormatCharsW(const YWChar* szIdentifier, const YWChar* szFormat,
                                      HYString* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup objects
 * Gives a type's name as an identifier, made on its first use and kept.
 * @param hType The type.  Not NULL.
 * @param[out] phValue Receives the name with a new reference, which the
 *        caller releases with YStringUnref.  Not NULL.
 * @return Y_OK; -11 when hType or phValue is NULL; -10 "The object is not of
 *         the expected type" for an hType that is not a type; -7 "YType is not
 *         available" for a type no longer registered whose name was never made;
 *         -4. */
Y_API YResult YTypeGetName(HYType hType, HYString* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup objects
 * Copies a type's name with its NUL into the caller's char (A) or UTF-16 (W)
 * buffer, or tells its length.
 * @param hType The type.  Not NULL.
 * @param[out] pValue The buffer; NULL only asks for the length.
 * @param valueLength The room of pValue in characters, the NUL included.
 * @return The name's length without the NUL; -11 when hType is NULL; -10 "The
 *         object is not of the expected type" for an hType that is not a type;
 *         -7 "YType is not available" as for YTypeGetName; -10 "valueSize is
 *         insufficient" when the name and its NUL do not fit; -4. */
Y_API YResult YTypeGetNameA(HYType hType, YAChar* pValue, YInt32 valueLength) Y_NOEXCEPT;
Y_API YResult YTypeGetNameW(HYType hType, YWChar* pValue, YInt32 valueLength) Y_NOEXCEPT;
/** @} */

/* ---- Property and parameter access of objects -------------------------------------- */

/** \ingroup objects
 * Reads a property of an object by name, cast into the caller's type, through
 * the GetPropertyValue slot of its type (YTypeGetPropertyValue).
 * @param hObject The object. Not NULL.
 * @param hName The property's name.
 * @param hValueType The type of the value passed (cast from or to the
 *        property's own type).
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The number of values for an array property, else Y_OK; -11 when
 *         hObject is NULL; -10 "The object is not of the expected type" for an
 *         hValueType that is not a type; -100 "Property with the specified name
 *         not found" for a name neither the object's type nor its bases have;
 *         the other failures of YTypeGetPropertyValue. */
Y_API YResult YObjectGetPropertyValue(HYObject hObject, HYString hName, HYType hValueType, YAttributes attributes,
                                      void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                      YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property of an object named by char text, as YObjectGetPropertyValue
 * does, with the value's type given by its type function.
 * @param hObject The object. Not NULL.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The results of YObjectGetPropertyValue; a failure of pValueTypeOf. */
Y_API YResult YObjectGetPropertyValueA(HYObject hObject, const YAChar* szName, YTypeOfProc pValueTypeOf,
                                       YAttributes attributes, void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property of an object named by UTF-16 text, as
 * YObjectGetPropertyValue does, with the value's type given by its type
 * function.
 * @param hObject The object. Not NULL.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The results of YObjectGetPropertyValue; a failure of pValueTypeOf. */
Y_API YResult YObjectGetPropertyValueW(HYObject hObject, const YWChar* szName, YTypeOfProc pValueTypeOf,
                                       YAttributes attributes, void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property of an object by name, cast from the caller's type, through
 * the SetPropertyValue slot of its type (YTypeSetPropertyValue), which first
 * asks its CheckPropertyChange slot.
 * @param hObject The object. Not NULL.
 * @param hName The property's name.
 * @param hValueType The type of the value passed (cast from or to the
 *        property's own type).
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value; NULL only when none is written (valuesLength 0,
 *        or hasValue Y_FALSE).
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hValueType that is not a type; -100 "Property
 *         with the specified name not found" for a name neither the object's
 *         type nor its bases have; the refusal of the CheckPropertyChange slot;
 *         -11 "pValue is NULL" for a NULL pValue with a value to write; the
 *         other failures of YTypeSetPropertyValue (a read-only property, a
 *         value out of range, a value that cannot be cast). */
Y_API YResult YObjectSetPropertyValue(HYObject hObject, HYString hName, HYType hValueType, YAttributes attributes,
                                      const void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                      YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property of an object named by char text, as YObjectSetPropertyValue
 * does, with the value's type given by its type function.
 * @param hObject The object. Not NULL.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return The results of YObjectSetPropertyValue; a failure of pValueTypeOf. */
Y_API YResult YObjectSetPropertyValueA(HYObject hObject, const YAChar* szName, YTypeOfProc pValueTypeOf,
                                       YAttributes attributes, const void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property of an object named by UTF-16 text, as
 * YObjectSetPropertyValue does, with the value's type given by its type
 * function.
 * @param hObject The object. Not NULL.
 * @param szName The property's name, NUL-terminated.
 * @param pValueTypeOf The type function of the value's type.
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return The results of YObjectSetPropertyValue; a failure of pValueTypeOf. */
Y_API YResult YObjectSetPropertyValueW(HYObject hObject, const YWChar* szName, YTypeOfProc pValueTypeOf,
                                       YAttributes attributes, const void* pValue, YSizeType valueSize,
                                       YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * Puts a property of an object back to its default, through the
 * ResetPropertyValue slot of its type (YTypeResetPropertyValue).
 * @param hObject The object. Not NULL.
 * @param hName The property's name.
 * @return Y_OK; -11 when hObject is NULL; -100 "Property with the specified
 *         name not found" for a name neither the object's type nor its bases
 *         have; the refusal of the CheckPropertyChange slot; the other failures
 *         of YTypeResetPropertyValue. */
Y_API YResult YObjectResetPropertyValue(HYObject hObject, HYString hName) Y_NOEXCEPT;
/** \ingroup objects
 * Puts a property of an object named by char text back to its default, as
 * YObjectResetPropertyValue does.
 * @param hObject The object.  Not NULL.
 * @param szName The property's name, NUL-terminated.
 * @return The results of YObjectResetPropertyValue. */
Y_API YResult YObjectResetPropertyValueA(HYObject hObject, const YAChar* szName) Y_NOEXCEPT;
/** \ingroup objects
 * Puts a property of an object named by UTF-16 text back to its default, as
 * YObjectResetPropertyValue does.
 * @param hObject The object.  Not NULL.
 * @param szName The property's name, NUL-terminated.
 * @return The results of YObjectResetPropertyValue. */
Y_API YResult YObjectResetPropertyValueW(HYObject hObject, const YWChar* szName) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a parameter of an object, by its part and code, as a value of the type
 * a type id names (YTypeGetParameter).
 * @param hObject The object. Not NULL.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param typeId The type id of the value passed (Y_TYPE_ID_*; Y_TYPE_ID_OWN:
 *        the parameter's own type).
 * @param[out] pValue Receives the value; NULL only asks for its size.
 * @param valueSize The bytes of pValue.
 * @return The size of the value (as given, or the type's when valueSize is
 *         (YSizeType)-1); -11 when hObject is NULL; -100 "Property with the
 *         specified id not found" for an id no property has; -100 "Parameter
 *         index not supported for the specified parameter"; -100 "Unknown
 *         parameter code specified"; -10 "typeId is invalid"; the failures of
 *         reading the property. */
Y_API YResult YObjectGetParameter(HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId, void* pValue,
                                  YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a property of an object by name as a new boxed value
 * (YTypeGetPropertyAsValue).
 * @param hObject The object. Not NULL.
 * @param hName The property's name.
 * @param[out] phValue Receives a new YValue (a YArray for an array property),
 *        which the caller releases with YObjectUnref; NULL when the property
 *        holds no value. Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -100 "Property with the specified
 *         name not found" for a name neither the object's type nor its bases
 *         have; the other failures of YTypeGetPropertyAsValue. */
Y_API YResult YObjectGetPropertyAsValue(HYObject hObject, HYString hName, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a property of an object by name from a boxed value
 * (YTypeSetPropertyFromValue).
 * @param hObject The object. Not NULL.
 * @param hName The property's name.
 * @param hValue The YValue (or YArray) to write.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hValue that is not a value; -100 "Property with
 *         the specified name not found" for a name neither the object's type
 *         nor its bases have; the other failures of YTypeSetPropertyFromValue. */
Y_API YResult YObjectSetPropertyFromValue(HYObject hObject, HYString hName, HYObject hValue) Y_NOEXCEPT;
/** \ingroup objects
 * Reads a parameter of an object as a new boxed value in its own type
 * (YTypeGetParameterAsValue).
 * @param hObject The object. Not NULL.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param[out] phValue Receives a new YValue, which the caller releases with
 *        YObjectUnref. Not NULL.
 * @return sizeof(HYObject), the size of the handle given, on success; -11
 *         when hObject is NULL; -100 "Property with the specified id not
 *         found" for an id no property has; the other failures of
 *         YTypeGetParameterAsValue. */
Y_API YResult YObjectGetParameterAsValue(HYObject hObject, YInt32 partId, YInt32 code, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a parameter of an object from a boxed value
 * (YTypeSetParameterFromValue).
 * @param hObject The object. Not NULL.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param hValue The YValue (or YArray) to write.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hValue that is not a value; -100 "Property with
 *         the specified id not found" for an id no property has; -100
 *         "Parameter code or index is not zero"; -101 for a read-only
 *         parameter; the other failures of YTypeSetParameterFromValue. */
Y_API YResult YObjectSetParameterFromValue(HYObject hObject, YInt32 partId, YInt32 code, HYObject hValue) Y_NOEXCEPT;
/** \ingroup objects
 * Writes a parameter of an object, by its part and code, from a value of the
 * type a type id names (YTypeSetParameter).
 * @param hObject The object. Not NULL.
 * @param partId The part of the object the parameter belongs to (0: the object
 *        itself).
 * @param code The parameter code (Y_PARAMETER_CODE).
 * @param typeId The type id of the value passed (Y_TYPE_ID_*; Y_TYPE_ID_OWN:
 *        the parameter's own type).
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The bytes of pValue.
 * @return Y_OK; -11 when hObject is NULL; -100 "Property with the specified id
 *         not found" for an id no property has; -100 "Parameter code or index
 *         is not zero"; -101 for a read-only parameter; -10 "typeId is
 *         invalid"; -11 "pValue is NULL" for a NULL pValue; the failures of
 *         writing the property. */
Y_API YResult YObjectSetParameter(HYObject hObject, YInt32 partId, YInt32 code, YInt32 typeId, const void* pValue,
                                  YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup objects
 * The GetPropertyValue slot of YObject: the property's member record is looked
 * up by name in the type and its bases, then read (YTypeGetPropertyValueEx).
 * @param hType The object's type, whose member records are searched. Not NULL.
 * @param hObject The object.
 * @param hName The property's name.
 * @param hValueType The type of the value passed (cast from or to the
 *        property's own type).
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[out] pValue Receives the value, which the caller owns and disposes of.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param[out] pHasValue Receives whether a nullable property holds a value;
 *        NULL when not nullable.
 * @return The number of values for an array property, else Y_OK; -11 when hType
 *         is NULL; -10 "The object is not of the expected type" for an hType or
 *         hValueType that is not a type; -100 "Property with the specified name
 *         not found" for a name neither the type nor its bases have; the
 *         failures of YTypeGetPropertyValueEx. */
Y_API YResult YObjectDefaultGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                             YUInt32 attributes, void* pValue, YSizeType valueSize,
                                             YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup objects
 * The SetPropertyValue slot of YObject: the property's member record is looked
 * up by name, the CheckPropertyChange slot asked, then the value written
 * (YTypeSetPropertyValueEx).
 * @param hType The object's type, whose member records are searched. Not NULL.
 * @param hObject The object.
 * @param hName The property's name.
 * @param hValueType The type of the value passed (cast from or to the
 *        property's own type).
 * @param attributes The value's attributes: yaArray for an array of values,
 *        yaNullable for a value that may be absent.
 * @param[in] pValue The value.
 * @param valueSize The bytes of pValue.
 * @param valuesLength The number of values (1 unless an array).
 * @param hasValue Y_FALSE: a nullable property is set to no value.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType or hValueType that is not a type; -100 "Property
 *         with the specified name not found" for a name neither the type nor
 *         its bases have; the refusal of the CheckPropertyChange slot; the
 *         failures of YTypeSetPropertyValueEx. */
Y_API YResult YObjectDefaultSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                             YUInt32 attributes, const void* pValue, YSizeType valueSize,
                                             YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup objects
 * The ResetPropertyValue slot of YObject: the property's member record is
 * looked up by name, the CheckPropertyChange slot asked, then the default put
 * back (YTypeResetPropertyValueEx).
 * @param hType The object's type, whose member records are searched. Not NULL.
 * @param hObject The object.
 * @param hName The property's name.
 * @return Y_OK; -11 when hType is NULL; -10 "The object is not of the expected
 *         type" for an hType that is not a type; -100 "Property with the
 *         specified name not found" for a name neither the type nor its bases
 *         have; the refusal of the CheckPropertyChange slot; the failures of
 *         YTypeResetPropertyValueEx. */
Y_API YResult YObjectDefaultResetPropertyValue(HYType hType, HYObject hObject, HYString hName) Y_NOEXCEPT;

/* ---- Growable list ---------------------------------------------------------- */

/** A growable array of fixed-size elements, embedded by value. With an
 * element type every element is copied, assigned, compared and disposed
 * through the type's value operations and the list holds one reference to
 * the type; without one the elements are plain bytes. The list has no lock:
 * one thread at a time. */
typedef struct YList_ {
  YInt32 maxCapacity;    /**< upper bound of capacity */
  YInt32 growth;         /**< 0: fixed; > 0: grow by that many; < 0: by max(capacity, 4) / -growth */
  YInt32 capacity;       /**< element slots in items */
  YInt32 count;          /**< live elements */
  YSizeType alignment;   /**< 0: plain items block; else an aligned block */
  YSizeType elementSize; /**< bytes per element */
  HYType elementType;    /**< counted reference, or NULL */
  void* items;           /**< NULL while capacity is 0 */
} YList;

/** \ingroup containers
 * Initialises a list with every setting: elements of elementSize bytes, an
 * optional element type, a capacity allocated at once, a maximum, a growth rule
 * and an alignment.
 * @param[out] pList The list. Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's value
 *        size.
 * @param hElementType The element type, referenced by the list; NULL for plain
 *        bytes.
 * @param capacity The slots allocated at once, 0 or more.
 * @param maxCapacity The most slots the list may have.
 * @param growth 0: fixed; above 0: grow by that many; below 0: by max(capacity,
 *        4) / -growth.
 * @param alignment 0 for a plain block; else the block's alignment (it is then
 *        freed with YMemoryFreeAligned).
 * @return Y_OK; -11 when pList is NULL; -10 "The object is not of the expected
 *         type" for an hElementType that is not a type; -12 "elementSize is
 *         zero" without an element type; -12 "capacity is less than zero" or
 *         "maxCapacity is less than zero"; -10 "capacity is greater than
 *         maxCapacity"; -10 "elementSize is not equal to hElementType value
 *         size"; -7 "YType is not available" for an element type no longer
 *         registered; with a capacity above 0: -10 "alignment must be power of
 *         2" (with a capacity of 0 the alignment is first checked when the list
 *         grows), -8 when elementSize times capacity passes the size range, -4. */
Y_API YResult YListInitEx(YList* pList, YSizeType elementSize, HYType hElementType, YInt32 capacity,
                          YInt32 maxCapacity, YInt32 growth, YSizeType alignment) Y_NOEXCEPT;
/** \ingroup containers
 * Initialises a growable list with a capacity allocated at once.
 * @param[out] pList The list. Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's value
 *        size.
 * @param hElementType The element type, referenced by the list; NULL for plain
 *        bytes.
 * @param capacity The slots allocated at once, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -10 "The object is not of the expected
 *         type" for an hElementType that is not a type; -12 "elementSize is
 *         zero" without an element type; -12 "capacity is less than zero" or
 *         "maxCapacity is less than zero"; -10 "capacity is greater than
 *         maxCapacity"; -10 "elementSize is not equal to hElementType value
 *         size"; -7 "YType is not available" for an element type no longer
 *         registered; -4. */
Y_API YResult YListInitCapacity(YList* pList, YSizeType elementSize, HYType hElementType, YInt32 capacity) Y_NOEXCEPT;
/** \ingroup containers
 * Initialises an empty growable list.
 * @param[out] pList The list. Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's value
 *        size.
 * @param hElementType The element type, referenced by the list; NULL for plain
 *        bytes.
 * @return Y_OK; -11 when pList is NULL; -10 "The object is not of the expected
 *         type" for an hElementType that is not a type; -12 "elementSize is
 *         zero" without an element type; -12 "capacity is less than zero" or
 *         "maxCapacity is less than zero"; -10 "capacity is greater than
 *         maxCapacity"; -10 "elementSize is not equal to hElementType value
 *         size"; -7 "YType is not available" for an element type no longer
 *         registered; -4. */
Y_API YResult YListInit(YList* pList, YSizeType elementSize, HYType hElementType) Y_NOEXCEPT;
/** \ingroup containers
 * Disposes of a list: its elements are disposed through the element type,
 * the block freed and the type released.
 * @param[in,out] pList The list.  Not NULL.
 * @return Y_OK; -11 when pList is NULL; a failure of disposing an element. */
Y_API YResult YListDispose(YList* pList) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the number of element slots a list has.
 * @param[in] pList The list.  Not NULL.
 * @param[out] pValue Receives the capacity.  Not NULL.
 * @return Y_OK; -11 when pList or pValue is NULL. */
Y_API YResult YListGetCapacity(const YList* pList, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup containers
 * Sets the number of element slots of a list.
 * @param[in,out] pList The list.  Not NULL.
 * @param value The capacity, from the count to the maximum capacity.
 * @return Y_OK; -11 when pList is NULL; -12 "value is less than zero"; -12
 *         "value is less than YList count"; -12 "value is greater than YList
 *         max capacity"; -6 "YList is not resizable" for a fixed list; -4. */
Y_API YResult YListSetCapacity(YList* pList, YInt32 value) Y_NOEXCEPT;
/** \ingroup containers
 * Grows a list's capacity, by its growth rule, to at least a number of
 * slots.
 * @param[in,out] pList The list.  Not NULL.
 * @param value The slots wanted, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -12 "value is less than zero"; -6
 *         "YList is not growable" for a fixed list; -12 "value is greater
 *         than YList max capacity"; -4. */
Y_API YResult YListEnsureCapacity(YList* pList, YInt32 value) Y_NOEXCEPT;
/** \ingroup containers
 * Grows a list's capacity to hold a number of elements more than it has.
 * @param[in,out] pList The list.  Not NULL.
 * @param count The elements more, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -12 "count is less than zero"; -8 when
 *         the total passes 2147483647; the failures of YListEnsureCapacity. */
Y_API YResult YListEnsureRoom(YList* pList, YInt32 count) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the number of elements in a list.
 * @param[in] pList The list.  Not NULL.
 * @param[out] pValue Receives the count.  Not NULL.
 * @return Y_OK; -11 when pList or pValue is NULL. */
Y_API YResult YListGetCount(const YList* pList, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup containers
 * Sets the number of elements: fewer disposes of the last ones; more adds
 * elements of zero bytes (the empty value of a typed list).
 * @param[in,out] pList The list.  Not NULL.
 * @param value The count, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -12 "value is less than zero"; the
 *         failures of YListEnsureCapacity and of disposing elements. */
Y_API YResult YListSetCount(YList* pList, YInt32 value) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the address of an element's slot, valid until the list changes.
 * @param[in] pList The list. Not NULL.
 * @param index The element's index.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check (then
 *        elementSize must be given).
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return Y_OK; -11 when pList is NULL; -12 "index is less than zero"; -12
 *         "index is greater than or equal to YList count"; -12 "elementSize is
 *         zero" when neither elementSize nor hValueType is given; -10
 *         "hValueType is not equal to YList element type"; -10 "elementSize is
 *         not equal to YList element size"; -11 when ppValue is NULL. */
Y_API YResult YListGetPtr(YList* pList, YInt32 index, YSizeType elementSize, HYType hValueType,
                          void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the address of the first slot, where a loop over the items starts.
 * @param[in] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check (then
 *        elementSize must be given).
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return Y_OK (NULL for a list without items); -11 when pList is NULL; -12
 *         "elementSize is zero" when neither elementSize nor hValueType is
 *         given; -10 "hValueType is not equal to YList element type"; -10
 *         "elementSize is not equal to YList element size"; -11 when ppValue is
 *         NULL (the type and size are checked only for a list that is not
 *         empty). */
Y_API YResult YListGetBegin(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the address one past the last element, where a loop over the items
 * ends.
 * @param[in] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check (then
 *        elementSize must be given).
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return Y_OK (NULL for a list without items); -11 when pList is NULL; -12
 *         "elementSize is zero" when neither elementSize nor hValueType is
 *         given; -10 "hValueType is not equal to YList element type"; -10
 *         "elementSize is not equal to YList element size"; -11 when ppValue is
 *         NULL (the type and size are checked only for a list that is not
 *         empty). */
Y_API YResult YListGetEnd(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the address of an element's slot, or of the end, for loops that work on
 * the items directly.
 * @param[in] pList The list. Not NULL.
 * @param index The element's index, or the count with checkIndex Y_FALSE.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check (then
 *        elementSize must be given).
 * @param checkIndex Y_TRUE: index must name an element; Y_FALSE: it may also be
 *        the count (the end).
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return Y_OK (NULL for a list without items); -11 when pList is NULL; -12
 *         "index is less than zero"; -12 "index is greater than or equal to
 *         YList count" (with checkIndex) or "index is greater than YList
 *         count"; -12 "elementSize is zero" when neither elementSize nor
 *         hValueType is given; -10 "hValueType is not equal to YList element
 *         type"; -10 "elementSize is not equal to YList element size"; -11 when
 *         ppValue is NULL. */
Y_API YResult YListGetPtrEx(YList* pList, YInt32 index, YSizeType elementSize, HYType hValueType,
                            YBoolean checkIndex, void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * Copies an element out through the element type; the caller owns the copy and
 * disposes of it.
 * @param[in] pList The list. Not NULL.
 * @param index The element's index.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[out] pValue Receives the copy. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return Y_OK; -11 when pList or pValue is NULL; -12 "index is less than
 *         zero"; -12 "index is greater than or equal to YList count"; -10
 *         "hValueType is not equal to YList element type"; -10 "valueSize is
 *         not equal to YList element size"; a failure of copying. */
Y_API YResult YListGet(const YList* pList, YInt32 index, HYType hValueType, void* pValue,
                       YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Assigns a value over an element through the element type, releasing the old
 * content.
 * @param[in,out] pList The list. Not NULL.
 * @param index The element's index.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return Y_OK; -11 when pList or pValue is NULL; -12 "index is less than
 *         zero"; -12 "index is greater than or equal to YList count"; -10
 *         "hValueType is not equal to YList element type"; -10 "valueSize is
 *         not equal to YList element size"; a failure of the assignment. */
Y_API YResult YListSet(YList* pList, YInt32 index, HYType hValueType, const void* pValue,
                       YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Inserts a copy of a value before an element (or at the end).
 * @param[in,out] pList The list. Not NULL.
 * @param index Where the value goes, 0 to the count.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return Y_OK; -11 when pList or pValue is NULL; -12 "index is less than
 *         zero"; -12 "index is greater than YList count"; -10 "hValueType is
 *         not equal to YList element type"; -10 "valueSize is not equal to
 *         YList element size"; the failures of YListEnsureRoom; a failure of
 *         copying. */
Y_API YResult YListInsert(YList* pList, YInt32 index, HYType hValueType, const void* pValue,
                          YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Adds a copy of a value at the end of a list.
 * @param[in,out] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return Y_OK; -11 when pList or pValue is NULL; -10 "hValueType is not equal
 *         to YList element type"; -10 "valueSize is not equal to YList element
 *         size"; the failures of YListEnsureRoom; a failure of copying. */
Y_API YResult YListAdd(YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Inserts copies of an array of values before an element (or at the end).
 * @param[in,out] pList The list. Not NULL.
 * @param index Where the values go, 0 to the count.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValues The values, one after another; NULL only when valuesSize
 *        is 0.
 * @param valuesSize The bytes of pValues: valuesLength elements.
 * @param valuesLength The number of values, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -12 "index is less than zero" or
 *         "valuesLength is less than zero"; -12 "index is greater than YList
 *         count"; -10 "hValueType is not equal to YList element type"; -11
 *         "pValues is NULL" for a NULL block of a size other than 0; -8; -10
 *         "valuesSize is not equal to YList element size times valuesLength";
 *         the failures of YListEnsureRoom; a failure of copying. */
Y_API YResult YListInsertRange(YList* pList, YInt32 index, HYType hValueType, const void* pValues,
                               YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Adds copies of an array of values at the end of a list.
 * @param[in,out] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValues The values, one after another; NULL only when valuesSize
 *        is 0.
 * @param valuesSize The bytes of pValues: valuesLength elements.
 * @param valuesLength The number of values, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -12 "index is less than zero" or
 *         "valuesLength is less than zero"; -12 "index is greater than YList
 *         count"; -10 "hValueType is not equal to YList element type"; -11
 *         "pValues is NULL" for a NULL block of a size other than 0; -8; -10
 *         "valuesSize is not equal to YList element size times valuesLength";
 *         the failures of YListEnsureRoom; a failure of copying. */
Y_API YResult YListAddRange(YList* pList, HYType hValueType, const void* pValues, YSizeType valuesSize,
                            YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Inserts copies of another list's elements before an element (or at the end).
 * @param[in,out] pList The list. Not NULL.
 * @param index Where the elements go, 0 to the count.
 * @param[in] pSrcList The list whose elements are copied in; of the same
 *        element type and size. Not NULL.
 * @return Y_OK; -11 when pList or pSrcList is NULL; -10 "Source YList element
 *         type is not equal to YList element type"; -10 "Source YList element
 *         size is not equal to YList element size"; the failures of
 *         YListInsertRange. */
Y_API YResult YListInsertList(YList* pList, YInt32 index, const YList* pSrcList) Y_NOEXCEPT;
/** \ingroup containers
 * Adds copies of another list's elements at the end of a list.
 * @param[in,out] pList The list. Not NULL.
 * @param[in] pSrcList The list whose elements are copied in; of the same
 *        element type and size. Not NULL.
 * @return Y_OK; -11 when pList or pSrcList is NULL; -10 "Source YList element
 *         type is not equal to YList element type"; -10 "Source YList element
 *         size is not equal to YList element size"; the failures of
 *         YListInsertRange. */
Y_API YResult YListAddList(YList* pList, const YList* pSrcList) Y_NOEXCEPT;
/** \ingroup containers
 * Removes an element, disposing of it; the later ones move down.
 * @param[in,out] pList The list. Not NULL.
 * @param index The element's index.
 * @return Y_OK; -11 when pList is NULL; -12 "index is less than zero"; -12
 *         "index is greater than or equal to YList count"; a failure of
 *         disposing. */
Y_API YResult YListRemoveAt(YList* pList, YInt32 index) Y_NOEXCEPT;
/** \ingroup containers
 * Removes a run of elements, disposing of them; the later ones move down.
 * @param[in,out] pList The list.  Not NULL.
 * @param index The first element removed.
 * @param count The number removed, 0 or more.
 * @return Y_OK; -11 when pList is NULL; -12 "index is less than zero" or "count
 *         is less than zero"; -8; -10 "index plus count is greater than YList
 *         count"; a failure of disposing. */
Y_API YResult YListRemoveRange(YList* pList, YInt32 index, YInt32 count) Y_NOEXCEPT;
/** \ingroup containers
 * Removes the first element equal to a value (YListIndexOf), disposing of it.
 * @param[in,out] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pIndex Receives the index removed, or -1; NULL when not wanted.
 * @return Y_OK, also when none is equal; the failures of YListIndexOf and
 *         YListRemoveAt. */
Y_API YResult YListRemove(YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                          YInt32* pIndex) Y_NOEXCEPT;
/** \ingroup containers
 * Removes every element of a list, disposing of each; the capacity stays.
 * @param[in,out] pList The list.  Not NULL.
 * @return Y_OK; -11 when pList is NULL; a failure of disposing. */
Y_API YResult YListClear(YList* pList) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a run of a list for the first element equal to a value, comparing
 * through the element type, or byte by byte for a list without one.
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The first index looked at.
 * @param count The number of elements looked at, 0 or more.
 * @param[out] pResult Receives the index of the first equal element in the run,
 *        or -1. Not NULL.
 * @return Y_OK; -11 when pList, pValue or pResult is NULL; -10 "hValueType is
 *         not equal to YList element type"; -10 "valueSize is not equal to
 *         YList element size"; -12 "startIndex is less than zero" or "count is
 *         less than zero"; -8; -12 "startIndex plus count is greater than YList
 *         count"; a failure of the comparison. */
Y_API YResult YListIndexOfEx(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                             YInt32 startIndex, YInt32 count, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a list from an index to its end for the first element equal to a
 * value, as YListIndexOfEx does.
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The first index looked at, 0 to the count.
 * @param[out] pResult Receives the index found, or -1 for none. Not NULL.
 * @return Y_OK; -11 when pList is NULL; -12 "startIndex is less than zero"; -12
 *         "startIndex is greater than YList count"; the failures of
 *         YListIndexOfEx. */
Y_API YResult YListIndexOfFrom(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                               YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a whole list for the first element equal to a value, as
 * YListIndexOfEx does.
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pResult Receives the index found, or -1 for none. Not NULL.
 * @return Y_OK; -11 when pList is NULL; the failures of YListIndexOfEx. */
Y_API YResult YListIndexOf(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                           YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a list backwards for a value: from startIndex down over at most
 * count elements (startIndex - count + 1 is the lowest index looked at),
 * comparing through the element type, or byte by byte for a list without
 * one.
 * @param[in] pList The list.  Not NULL.
 * @param hValueType The list's element type (NULL for a list without one):
 *        it must be the list's own.
 * @param[in] pValue The value looked for.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The index the search starts at, below the list's count;
 *        -1 with a count of 0 searches an empty list.
 * @param count The number of elements looked at, at most startIndex + 1.
 * @param[out] pResult Receives the index of the last equal element in the
 *        range, or -1 for none.  Not NULL.
 * @return Y_OK; -11 when pList, pValue or pResult is NULL; -10 "hValueType
 *         is not equal to YList element type"; -10 "valueSize is not equal to
 *         YList element size"; -12 "startIndex is greater than or equal to
 *         YList count"; -12 "startIndex minus count plus one is less than
 *         zero" for a range below index 0 (of an empty list, "startIndex minus
 *         count plus one is less than minus one"); a failure of the element
 *         type's comparison. */
Y_API YResult YListLastIndexOfEx(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                 YInt32 startIndex, YInt32 count, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a list backwards from an index to its start for the last element
 * equal to a value, as YListLastIndexOfEx does.
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The first index looked at, below the count; -1 for an empty
 *        list.
 * @param[out] pResult Receives the index of the last equal element, or -1. Not
 *        NULL.
 * @return Y_OK; -11 when pList is NULL; -12 "startIndex is less than minus
 *         one"; -12 "startIndex is greater than or equal to YList count"; the
 *         failures of YListLastIndexOfEx. */
Y_API YResult YListLastIndexOfFrom(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                   YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a whole list backwards for the last element equal to a value, as
 * YListLastIndexOfEx does.
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pResult Receives the index of the last equal element, or -1. Not
 *        NULL.
 * @return Y_OK; -11 when pList is NULL; the failures of YListLastIndexOfEx. */
Y_API YResult YListLastIndexOf(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                               YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Tells whether a list holds an element equal to a value (YListIndexOf).
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pResult Receives Y_TRUE when one is equal. Not NULL.
 * @return Y_OK; -11 when pResult or pList is NULL; the failures of
 *         YListIndexOf. */
Y_API YResult YListContains(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                            YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a run of elements into the caller's array through the element type
 * (the caller owns the copies), or tells how many there are.
 * @param[in] pList The list. Not NULL.
 * @param index The first element copied.
 * @param count The number copied.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[out] pValues The array; NULL with valuesSize 0 only asks for the
 *        count.
 * @param valuesSize The array's bytes: valuesLength elements.
 * @param valuesLength The room of the array, in elements.
 * @return The number of elements copied (0 for an empty run, before the type
 *         check); -11 when pList is NULL; -12 "index is less than zero", "count
 *         is less than zero" or "valuesLength is less than zero"; -8; -10
 *         "index plus count is greater than YList count"; -11 "pValues is NULL"
 *         for a NULL array of a size other than 0; -10 "hValueType is not equal
 *         to YList element type"; -10 "valuesSize is not equal to YList element
 *         size times valuesLength"; -10 "valuesLength is insufficient"; a
 *         failure of copying (the copies made are disposed). */
Y_API YResult YListCopyToEx(const YList* pList, YInt32 index, YInt32 count, HYType hValueType, void* pValues,
                            YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Copies all of a list's elements into the caller's array, as YListCopyToEx
 * does.
 * @param[in] pList The list. Not NULL.
 * @param hValueType The list's element type (NULL for a list without one): it
 *        must be the list's own.
 * @param[out] pValues The array; NULL with valuesSize 0 only asks for the
 *        count.
 * @param valuesSize The array's bytes: valuesLength elements.
 * @param valuesLength The room of the array, in elements.
 * @return The number of elements copied; -11 when pList is NULL; the failures
 *         of YListCopyToEx. */
Y_API YResult YListCopyTo(const YList* pList, HYType hValueType, void* pValues, YSizeType valuesSize,
                          YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a run of elements into a new block through the element type.
 * @param[in] pList The list. Not NULL.
 * @param index The first element copied.
 * @param count The number copied.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check.
 * @param[out] ppValues Receives the new block, which the caller frees with
 *        YMemoryFree after disposing of the elements; NULL for none. Not NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return Y_OK; -11 when pList is NULL; -12 "elementSize is zero" when neither
 *         elementSize nor hValueType is given; -10 "hValueType is not equal to
 *         YList element type"; -10 "elementSize is not equal to YList element
 *         size"; -12 "index is less than zero" or "count is less than zero";
 *         -8; -10 "index plus count is greater than YList count"; -11 when
 *         ppValues or pValuesLength is NULL; -4; a failure of copying. */
Y_API YResult YListToArrayEx(const YList* pList, YInt32 index, YInt32 count, YSizeType elementSize,
                             HYType hValueType, void** ppValues, YInt32* pValuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Copies all of a list's elements into a new block, as YListToArrayEx does.
 * @param[in] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check.
 * @param[out] ppValues Receives the new block, which the caller frees with
 *        YMemoryFree after disposing of the elements; NULL for none. Not NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return Y_OK; -11 when pList is NULL; the failures of YListToArrayEx. */
Y_API YResult YListToArray(const YList* pList, YSizeType elementSize, HYType hValueType, void** ppValues,
                           YInt32* pValuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Hands a list's block and its elements to the caller, leaving the list empty
 * without a block.
 * @param[in,out] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param hValueType The element type, checked; NULL skips the check.
 * @param[out] ppValues Receives the block, which the caller frees with
 *        YMemoryFree (with YMemoryFreeAligned for a list with an alignment)
 *        after disposing of the elements; NULL for a list without a block. Not
 *        NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return Y_OK; -11 when pList, ppValues or pValuesLength is NULL; -10
 *         "hValueType is not equal to YList element type"; -10 "elementSize is
 *         not equal to YList element size"; -12 "elementSize is zero" when
 *         neither is given. */
Y_API YResult YListDetachArray(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValues,
                               YInt32* pValuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListInitEx, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[out] pList The list. Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's value
 *        size.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param capacity The slots allocated at once, 0 or more.
 * @param maxCapacity The most slots the list may have.
 * @param growth 0: fixed; above 0: grow by that many; below 0: by max(capacity,
 *        4) / -growth.
 * @param alignment 0 for a plain block; else the block's alignment (it is then
 *        freed with YMemoryFreeAligned).
 * @return The results of YListInitEx; a failure of pTypeOf. */
Y_API YResult YListInitExByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, YInt32 capacity,
                                  YInt32 maxCapacity, YInt32 growth, YSizeType alignment) Y_NOEXCEPT;
/** \ingroup containers
 * As YListInitCapacity, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[out] pList The list. Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's value
 *        size.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param capacity The slots allocated at once, 0 or more.
 * @return The results of YListInitCapacity; a failure of pTypeOf. */
Y_API YResult YListInitCapacityByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                        YInt32 capacity) Y_NOEXCEPT;
/** \ingroup containers
 * As YListInit, with the element type given by its type function (the temporary
 * reference is released before returning).
 * @param[out] pList The list. Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's value
 *        size.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @return The results of YListInit; a failure of pTypeOf. */
Y_API YResult YListInitByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf) Y_NOEXCEPT;
/** \ingroup containers
 * As YListGetPtr, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param index The element's index.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return The results of YListGetPtr; a failure of pTypeOf. */
Y_API YResult YListGetPtrByTypeOf(YList* pList, YInt32 index, YSizeType elementSize, YTypeOfProc pTypeOf,
                                  void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * As YListGetBegin, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return The results of YListGetBegin; a failure of pTypeOf. */
Y_API YResult YListGetBeginByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                    void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * As YListGetEnd, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValue Receives the slot's address, valid until the list
 *        changes. Not NULL.
 * @return The results of YListGetEnd; a failure of pTypeOf. */
Y_API YResult YListGetEndByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                  void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * As YListGet, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list.  Not NULL.
 * @param index The element's index.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] pValue Receives the copy.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return The results of YListGet; a failure of pTypeOf. */
Y_API YResult YListGetByTypeOf(const YList* pList, YInt32 index, YTypeOfProc pTypeOf, void* pValue,
                               YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * As YListSet, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list.  Not NULL.
 * @param index The element's index.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return The results of YListSet; a failure of pTypeOf. */
Y_API YResult YListSetByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValue,
                               YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * As YListInsert, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list.  Not NULL.
 * @param index Where the value goes, 0 to the count.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return The results of YListInsert; a failure of pTypeOf. */
Y_API YResult YListInsertByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValue,
                                  YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * As YListAdd, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @return The results of YListAdd; a failure of pTypeOf. */
Y_API YResult YListAddByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * As YListInsertRange, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list. Not NULL.
 * @param index Where the values go, 0 to the count.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValues The values, one after another; NULL only when valuesSize
 *        is 0.
 * @param valuesSize The bytes of pValues: valuesLength elements.
 * @param valuesLength The number of values, 0 or more.
 * @return The results of YListInsertRange; a failure of pTypeOf. */
Y_API YResult YListInsertRangeByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValues,
                                       YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListAddRange, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list. Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValues The values, one after another; NULL only when valuesSize
 *        is 0.
 * @param valuesSize The bytes of pValues: valuesLength elements.
 * @param valuesLength The number of values, 0 or more.
 * @return The results of YListAddRange; a failure of pTypeOf. */
Y_API YResult YListAddRangeByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValues, YSizeType valuesSize,
                                    YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListRemove, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pIndex Receives the index removed, or -1; NULL when not wanted.
 * @return The results of YListRemove; a failure of pTypeOf. */
Y_API YResult YListRemoveByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                  YInt32* pIndex) Y_NOEXCEPT;
/** \ingroup containers
 * As YListIndexOfEx, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The first index looked at.
 * @param count The number of elements looked at, 0 or more.
 * @param[out] pResult Receives the index of the first equal element in the run,
 *        or -1. Not NULL.
 * @return The results of YListIndexOfEx; a failure of pTypeOf. */
Y_API YResult YListIndexOfExByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                     YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                     YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * As YListIndexOfFrom, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The first index looked at, 0 to the count.
 * @param[out] pResult Receives the index found, or -1 for none.  Not NULL.
 * @return The results of YListIndexOfFrom; a failure of pTypeOf. */
Y_API YResult YListIndexOfFromByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                       YSizeType valueSize, YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * As YListIndexOf, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pResult Receives the index found, or -1 for none.  Not NULL.
 * @return The results of YListIndexOf; a failure of pTypeOf. */
Y_API YResult YListIndexOfByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                   YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Searches a list backwards for a value, from startIndex down over at most
 * count elements, as YListLastIndexOfEx does, with the element type given by
 * its type function (the temporary reference is released before returning).
 * @param[in] pList The list.  Not NULL.
 * @param pTypeOf The element type's type function; NULL for a list without
 *        an element type.
 * @param[in] pValue The value looked for.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The index the search starts at, below the list's count.
 * @param count The number of elements looked at, at most startIndex + 1.
 * @param[out] pResult Receives the index of the last equal element in the
 *        range, or -1 for none.  Not NULL.
 * @return Y_OK; a failure of the type function; -11 when pList, pValue or
 *         pResult is NULL; -10 "hValueType is not equal to YList element
 *         type"; -10 "valueSize is not equal to YList element size"; -12
 *         "startIndex is greater than or equal to YList count"; -12
 *         "startIndex minus count plus one is less than zero" (of an empty
 *         list, "... less than minus one"); a failure of the element type's
 *         comparison. */
Y_API YResult YListLastIndexOfExByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                         YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                         YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * As YListLastIndexOfFrom, with the element type given by its type function
 * (the temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param startIndex The first index looked at, below the count; -1 for an empty
 *        list.
 * @param[out] pResult Receives the index of the last equal element, or -1. Not
 *        NULL.
 * @return The results of YListLastIndexOfFrom; a failure of pTypeOf. */
Y_API YResult YListLastIndexOfFromByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                           YSizeType valueSize, YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * As YListLastIndexOf, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for. Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pResult Receives the index of the last equal element, or -1. Not
 *        NULL.
 * @return The results of YListLastIndexOf; a failure of pTypeOf. */
Y_API YResult YListLastIndexOfByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                       YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * As YListContains, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value looked for.  Not NULL.
 * @param valueSize The value's size: the list's element size.
 * @param[out] pResult Receives Y_TRUE when one is equal.  Not NULL.
 * @return The results of YListContains; a failure of pTypeOf. */
Y_API YResult YListContainsByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                    YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * As YListCopyToEx, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param index The first element copied.
 * @param count The number copied.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] pValues The array; NULL with valuesSize 0 only asks for the
 *        count.
 * @param valuesSize The array's bytes: valuesLength elements.
 * @param valuesLength The room of the array, in elements.
 * @return The results of YListCopyToEx; a failure of pTypeOf. */
Y_API YResult YListCopyToExByTypeOf(const YList* pList, YInt32 index, YInt32 count, YTypeOfProc pTypeOf,
                                    void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListCopyTo, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] pValues The array; NULL with valuesSize 0 only asks for the
 *        count.
 * @param valuesSize The array's bytes: valuesLength elements.
 * @param valuesLength The room of the array, in elements.
 * @return The results of YListCopyTo; a failure of pTypeOf. */
Y_API YResult YListCopyToByTypeOf(const YList* pList, YTypeOfProc pTypeOf, void* pValues, YSizeType valuesSize,
                                  YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListToArrayEx, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param index The first element copied.
 * @param count The number copied.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValues Receives the new block, which the caller frees with
 *        YMemoryFree after disposing of the elements; NULL for none. Not NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return The results of YListToArrayEx; a failure of pTypeOf. */
Y_API YResult YListToArrayExByTypeOf(const YList* pList, YInt32 index, YInt32 count, YSizeType elementSize,
                                     YTypeOfProc pTypeOf, void** ppValues, YInt32* pValuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListToArray, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValues Receives the new block, which the caller frees with
 *        YMemoryFree after disposing of the elements; NULL for none. Not NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return The results of YListToArray; a failure of pTypeOf. */
Y_API YResult YListToArrayByTypeOf(const YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, void** ppValues,
                                   YInt32* pValuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * As YListDetachArray, with the element type given by its type function (the
 * temporary reference is released before returning).
 * @param[in,out] pList The list. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        the type is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValues Receives the block, which the caller frees with
 *        YMemoryFree (with YMemoryFreeAligned for a list with an alignment)
 *        after disposing of the elements; NULL for a list without a block. Not
 *        NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return The results of YListDetachArray; a failure of pTypeOf. */
Y_API YResult YListDetachArrayByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, void** ppValues,
                                       YInt32* pValuesLength) Y_NOEXCEPT;

/* ---- Stack ------------------------------------------------------------------ */

/** A last-in-first-out block of fixed-size elements, embedded by value, with
 * the fields of YList. Element 0 is the bottom, count - 1 the top. Push,
 * peek and copy-out copy through the element type; pop moves the top bytes
 * out and hands over what they own. The stack has no lock. */
typedef struct YStack_ {
  YInt32 maxCapacity;    /**< upper bound of capacity */
  YInt32 growth;         /**< as for YList */
  YInt32 capacity;       /**< element slots in items */
  YInt32 count;          /**< live elements */
  YSizeType alignment;   /**< 0: plain items block; else an aligned block */
  YSizeType elementSize; /**< bytes per element */
  HYType elementType;    /**< counted reference, or NULL */
  void* items;           /**< NULL while capacity is 0 */
} YStack;

/** \ingroup containers
 * Initialises a stack with every setting: as YListInitEx does for a list.
 * @param[out] pStack The stack.  Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's
 *        value size.
 * @param hElementType The element type, referenced by the stack; NULL for
 *        plain bytes.
 * @param capacity The slots allocated at once, 0 or more.
 * @param maxCapacity The most slots the stack may have.
 * @param growth 0: fixed; above 0: grow by that many; below 0: by
 *        max(capacity, 4) / -growth.
 * @param alignment 0 for a plain block; else the block's alignment.
 * @return Y_OK; -11 when pStack is NULL; -10 "The object is not of the expected
 *         type" for an hElementType that is not a type; -12 "elementSize is
 *         zero" without an element type; -12 when capacity or maxCapacity is
 *         negative; -10 "capacity is greater than maxCapacity"; -10
 *         "elementSize is not equal to hElementType value size"; -7 "YType is
 *         not available" for an element type no longer registered; -4. */
Y_API YResult YStackInitEx(YStack* pStack, YSizeType elementSize, HYType hElementType, YInt32 capacity,
                           YInt32 maxCapacity, YInt32 growth, YSizeType alignment) Y_NOEXCEPT;
/** \ingroup containers
 * Initialises a growable stack with a capacity allocated at once.
 * @param[out] pStack The stack.  Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's.
 * @param hElementType The element type; NULL for plain bytes.
 * @param capacity The slots allocated at once, 0 or more.
 * @return The results of YStackInitEx; -10 "The object is not of the expected
 *         type" for an hElementType that is not a type. */
Y_API YResult YStackInitCapacity(YStack* pStack, YSizeType elementSize, HYType hElementType,
                                 YInt32 capacity) Y_NOEXCEPT;
/** \ingroup containers
 * Initialises an empty growable stack.
 * @param[out] pStack The stack.  Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's.
 * @param hElementType The element type; NULL for plain bytes.
 * @return The results of YStackInitEx; -10 "The object is not of the expected
 *         type" for an hElementType that is not a type. */
Y_API YResult YStackInit(YStack* pStack, YSizeType elementSize, HYType hElementType) Y_NOEXCEPT;
/** \ingroup containers
 * Disposes of a stack: its elements are disposed through the element type,
 * the block freed and the type released.
 * @param[in,out] pStack The stack.  Not NULL.
 * @return Y_OK; -11 when pStack is NULL; a failure of disposing an element. */
Y_API YResult YStackDispose(YStack* pStack) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the number of element slots a stack has.
 * @param[in] pStack The stack.  Not NULL.
 * @param[out] pValue Receives the capacity.  Not NULL.
 * @return Y_OK; -11 when pStack or pValue is NULL. */
Y_API YResult YStackGetCapacity(const YStack* pStack, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup containers
 * Sets the number of element slots of a stack.
 * @param[in,out] pStack The stack.  Not NULL.
 * @param value The capacity, from the count to the maximum capacity.
 * @return Y_OK; -11 when pStack is NULL; -12 "value is less than zero";
 *         -12 "value is less than YStack count"; -12 "value is greater than
 *         YStack max capacity"; -6 "YStack is not resizable" for a fixed
 *         stack; -4. */
Y_API YResult YStackSetCapacity(YStack* pStack, YInt32 value) Y_NOEXCEPT;
/** \ingroup containers
 * Grows a stack's capacity, by its growth rule, to at least a number of
 * slots.
 * @param[in,out] pStack The stack.  Not NULL.
 * @param value The slots wanted, 0 or more.
 * @return Y_OK; -11 when pStack is NULL; -12 "value is less than zero"; -6
 *         "YStack is not growable" for a fixed stack; -12 "value is greater
 *         than YStack max capacity"; -4. */
Y_API YResult YStackEnsureCapacity(YStack* pStack, YInt32 value) Y_NOEXCEPT;
/** \ingroup containers
 * Grows a stack's capacity to hold a number of elements more than it has.
 * @param[in,out] pStack The stack.  Not NULL.
 * @param count The elements more, 0 or more.
 * @return Y_OK; -11 when pStack is NULL; -12 "count is less than zero"; -8
 *         when the total passes 2147483647; the failures of
 *         YStackEnsureCapacity. */
Y_API YResult YStackEnsureRoom(YStack* pStack, YInt32 count) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the number of elements on a stack.
 * @param[in] pStack The stack.  Not NULL.
 * @param[out] pValue Receives the count.  Not NULL.
 * @return Y_OK; -11 when pStack or pValue is NULL. */
Y_API YResult YStackGetCount(const YStack* pStack, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup containers
 * Pushes a copy of a value on top of a stack (copied through the element type).
 * @param[in,out] pStack The stack. Not NULL.
 * @param hValueType The value's type, the stack's element type (NULL for none).
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The bytes of an element.
 * @return Y_OK; -11 when pStack or pValue is NULL; -10 "hValueType is not equal
 *         to YStack element type"; -10 "valueSize is not equal to YStack
 *         element size"; -8 for a stack of 2147483647 elements; the failures of
 *         YStackEnsureCapacity; a failure of copying the value. */
Y_API YResult YStackPush(YStack* pStack, HYType hValueType, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the address of the top element's slot, valid until the stack changes.
 * @param[in,out] pStack The stack. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        hValueType is given.
 * @param hValueType The element type, checked; NULL skips the check (then
 *        elementSize must be given).
 * @param[out] ppValue Receives the address. Not NULL.
 * @return Y_OK; -11 when pStack or ppValue is NULL; -7 "YStack is empty"; -12
 *         "elementSize is zero" when neither is given; -10 "hValueType is not
 *         equal to YStack element type"; -10 "elementSize is not equal to
 *         YStack element size". */
Y_API YResult YStackPeekPtr(YStack* pStack, YSizeType elementSize, HYType hValueType, void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * Copies the top element out (through the element type); the caller owns the
 * copy and disposes of it.
 * @param[in] pStack The stack. Not NULL.
 * @param hValueType The stack's element type (NULL for none).
 * @param[out] pValue Receives the copy. Not NULL.
 * @param valueSize The bytes of an element.
 * @return Y_OK; -11 when pStack or pValue is NULL; -7 "YStack is empty"; -10
 *         "hValueType is not equal to YStack element type"; -10 "valueSize is
 *         not equal to YStack element size"; a failure of copying. */
Y_API YResult YStackPeek(const YStack* pStack, HYType hValueType, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Takes the top element off a stack: its bytes move to the caller, who then
 * owns what they own.
 * @param[in,out] pStack The stack. Not NULL.
 * @param hValueType The stack's element type (NULL for none).
 * @param[out] pValue Receives the element; NULL with valueSize 0 drops it
 *        without disposing of it.
 * @param valueSize The bytes of an element, or 0 with a NULL pValue.
 * @return Y_OK; -11 when pStack is NULL, or pValue is NULL with a valueSize
 *         other than 0; -7 "YStack is empty"; -10 "hValueType is not equal to
 *         YStack element type"; -10 "valueSize is not equal to YStack element
 *         size". */
Y_API YResult YStackPop(YStack* pStack, HYType hValueType, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Tells whether a stack holds an element equal to a value (through the element
 * type's equality).
 * @param[in] pStack The stack. Not NULL.
 * @param hValueType The stack's element type (NULL for none).
 * @param[in] pValue The value. Not NULL.
 * @param valueSize The bytes of an element.
 * @param[out] pResult Receives Y_TRUE when one is equal. Not NULL.
 * @return Y_OK; -11 when pStack, pValue or pResult is NULL; -10 "hValueType is
 *         not equal to YStack element type"; -10 "valueSize is not equal to
 *         YStack element size"; a failure of the comparison. */
Y_API YResult YStackContains(const YStack* pStack, HYType hValueType, const void* pValue, YSizeType valueSize,
                             YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Removes every element of a stack, disposing of each; the capacity stays.
 * @param[in,out] pStack The stack.  Not NULL.
 * @return Y_OK; -11 when pStack is NULL; a failure of disposing an element. */
Y_API YResult YStackClear(YStack* pStack) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a stack's elements into the caller's array, top element first (through
 * the element type; the caller owns the copies), or tells how many there are.
 * @param[in] pStack The stack. Not NULL.
 * @param hValueType The stack's element type (NULL for none).
 * @param[out] pValues The array; NULL only asks for the count.
 * @param valuesSize The array's bytes, valuesLength elements.
 * @param valuesLength The room of the array, in elements.
 * @return The number of elements (0 for an empty stack, before the other
 *         checks); -11 when pStack is NULL, or pValues is NULL with a
 *         valuesSize other than 0; -12 "valuesLength is less than zero"; -10
 *         "hValueType is not equal to YStack element type"; -8 when
 *         valuesLength elements pass the range of a YSizeType; -10 "valuesSize
 *         is not equal to YStack element size times valuesLength"; -10
 *         "valuesLength is insufficient"; a failure of copying (the copies made
 *         are disposed). */
Y_API YResult YStackCopyTo(const YStack* pStack, HYType hValueType, void* pValues, YSizeType valuesSize,
                           YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a stack's elements into a new block, top element first.
 * @param[in] pStack The stack. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        hValueType is given.
 * @param hValueType The element type, checked; NULL skips the check.
 * @param[out] ppValues Receives the block, which the caller frees with
 *        YMemoryFree after disposing of the elements; NULL for an empty stack.
 *        Not NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return Y_OK; -11 when pStack, ppValues or pValuesLength is NULL; -12
 *         "elementSize is zero" when neither is given; -10 "hValueType is not
 *         equal to YStack element type"; -10 "elementSize is not equal to
 *         YStack element size"; -4; a failure of copying. */
Y_API YResult YStackToArray(const YStack* pStack, YSizeType elementSize, HYType hValueType, void** ppValues,
                            YInt32* pValuesLength) Y_NOEXCEPT;

/** \ingroup containers
 * Initialises a stack with every setting, its element type given by a type
 * function.
 * @param[out] pStack The stack.  Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param capacity The slots allocated at once, 0 or more.
 * @param maxCapacity The most slots the stack may have.
 * @param growth The growth rule, as YStackInitEx takes it.
 * @param alignment 0 for a plain block; else the block's alignment.
 * @return The results of YStackInitEx; a failure of pTypeOf. */
Y_API YResult YStackInitExByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf, YInt32 capacity,
                                   YInt32 maxCapacity, YInt32 growth, YSizeType alignment) Y_NOEXCEPT;
/** \ingroup containers
 * Initialises a growable stack with a capacity, its element type given by a
 * type function.
 * @param[out] pStack The stack.  Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param capacity The slots allocated at once, 0 or more.
 * @return The results of YStackInitCapacity; a failure of pTypeOf. */
Y_API YResult YStackInitCapacityByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf,
                                         YInt32 capacity) Y_NOEXCEPT;
/** \ingroup containers
 * Initialises an empty growable stack, its element type given by a type
 * function.
 * @param[out] pStack The stack.  Not NULL.
 * @param elementSize The bytes of an element; 0 takes the element type's.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @return The results of YStackInit; a failure of pTypeOf. */
Y_API YResult YStackInitByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf) Y_NOEXCEPT;
/** \ingroup containers
 * Pushes a copy of a value on top of a stack, the value's type given by a
 * type function.
 * @param[in,out] pStack The stack.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The bytes of an element.
 * @return The results of YStackPush; a failure of pTypeOf. */
Y_API YResult YStackPushByTypeOf(YStack* pStack, YTypeOfProc pTypeOf, const void* pValue,
                                 YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the address of the top element's slot, the element type checked against
 * a type function's.
 * @param[in,out] pStack The stack. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        pTypeOf is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValue Receives the address. Not NULL.
 * @return The results of YStackPeekPtr; a failure of pTypeOf. */
Y_API YResult YStackPeekPtrByTypeOf(YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf,
                                    void** ppValue) Y_NOEXCEPT;
/** \ingroup containers
 * Copies the top element out, the element type given by a type function;
 * the caller owns the copy.
 * @param[in] pStack The stack.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] pValue Receives the copy.  Not NULL.
 * @param valueSize The bytes of an element.
 * @return The results of YStackPeek; a failure of pTypeOf. */
Y_API YResult YStackPeekByTypeOf(const YStack* pStack, YTypeOfProc pTypeOf, void* pValue,
                                 YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Takes the top element off a stack, the element type given by a type function;
 * the caller owns what its bytes own.
 * @param[in,out] pStack The stack. Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] pValue Receives the element; NULL with valueSize 0 drops it
 *        without disposing of it.
 * @param valueSize The bytes of an element, or 0 with a NULL pValue.
 * @return The results of YStackPop; a failure of pTypeOf. */
Y_API YResult YStackPopByTypeOf(YStack* pStack, YTypeOfProc pTypeOf, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
/** \ingroup containers
 * Tells whether a stack holds an element equal to a value, the value's type
 * given by a type function.
 * @param[in] pStack The stack.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[in] pValue The value.  Not NULL.
 * @param valueSize The bytes of an element.
 * @param[out] pResult Receives Y_TRUE when one is equal.  Not NULL.
 * @return The results of YStackContains; a failure of pTypeOf. */
Y_API YResult YStackContainsByTypeOf(const YStack* pStack, YTypeOfProc pTypeOf, const void* pValue,
                                     YSizeType valueSize, YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a stack's elements into the caller's array, top element first,
 * the element type given by a type function.
 * @param[in] pStack The stack.  Not NULL.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] pValues The array; NULL only asks for the count.
 * @param valuesSize The array's bytes, valuesLength elements.
 * @param valuesLength The room of the array, in elements.
 * @return The results of YStackCopyTo; a failure of pTypeOf. */
Y_API YResult YStackCopyToByTypeOf(const YStack* pStack, YTypeOfProc pTypeOf, void* pValues, YSizeType valuesSize,
                                   YInt32 valuesLength) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a stack's elements into a new block, top element first, the element
 * type checked against a type function's.
 * @param[in] pStack The stack. Not NULL.
 * @param elementSize The bytes of an element, checked; 0 skips the check when
 *        pTypeOf is given.
 * @param pTypeOf The type function of the element type; NULL for none.
 * @param[out] ppValues Receives the block, which the caller frees with
 *        YMemoryFree after disposing of the elements. Not NULL.
 * @param[out] pValuesLength Receives the number of elements. Not NULL.
 * @return The results of YStackToArray; a failure of pTypeOf. */
Y_API YResult YStackToArrayByTypeOf(const YStack* pStack, YSizeType elementSize, YTypeOfProc pTypeOf,
                                    void** ppValues, YInt32* pValuesLength) Y_NOEXCEPT;

/* ---- Weak references -------------------------------------------------------- */

/** A block shared by a weak reference and its target's Disposing event; the
 * target is not counted and becomes NULL when the target is disposed. */
typedef struct YWeakReferenceData_ {
  YInt32 refCount; /**< holders of the block; changed only atomically */
  YInt32 busy;     /**< 1 while a thread reads or clears the target */
  /** The object referred to, NULL once it is disposed. */
  HYObject target;
} YWeakReferenceData;

/** A pointer-sized variable, embedded by its holder, that refers to an
 * object without keeping it alive. The holder initialises it before any
 * other use and clears it before it is freed. Any thread may read and write
 * it. */
typedef YWeakReferenceData* YWeakReference;

/** \ingroup objects
 * Initialises a weak reference as empty; it must come before any other use.
 * @param[out] pWeakReference The variable.  Not NULL.
 * @return Y_OK; -11 when pWeakReference is NULL. */
Y_API YResult YWeakReferenceInit(YWeakReference* pWeakReference) Y_NOEXCEPT;
/** \ingroup objects
 * Initialises a weak reference to refer to an object (YWeakReferenceInit,
 * then YWeakReferenceSet).
 * @param[out] pWeakReference The variable.  Not NULL.
 * @param hObject The object, which the caller holds a reference to during the
 *        call; NULL leaves the reference empty.
 * @return Y_OK; -11 when pWeakReference is NULL; the failures of
 *         YWeakReferenceSet. */
Y_API YResult YWeakReferenceInitWith(YWeakReference* pWeakReference, HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Makes a weak reference refer to another object without keeping it alive:
 * a handler on the object's Disposing event empties the reference when the
 * object goes.  The old target's handler is removed.
 * @param[in,out] pWeakReference The variable, initialised.  Not NULL.
 * @param hObject The object, which the caller holds a reference to during the
 *        call; NULL empties the reference.
 * @return Y_OK; -11 when pWeakReference is NULL; -1 "Failure to unmark
 *         YWeakReference as busy" when the variable was changed by other code
 *         than these functions; a failure of adding or removing the Disposing
 *         handler; -4. */
Y_API YResult YWeakReferenceSet(YWeakReference* pWeakReference, HYObject hObject) Y_NOEXCEPT;
/** \ingroup objects
 * Empties a weak reference (YWeakReferenceSet with NULL); the holder does so
 * before the variable's memory goes.
 * @param[in,out] pWeakReference The variable, initialised.  Not NULL.
 * @return The results of YWeakReferenceSet. */
Y_API YResult YWeakReferenceClear(YWeakReference* pWeakReference) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the object a weak reference refers to, with a strong reference of
 * the caller's own, or NULL once the object has begun to be freed.
 * @param[in,out] pWeakReference The variable, initialised.  Not NULL.
 * @param[out] phValue Receives the object, which the caller releases with
 *        YObjectUnref, or NULL.  Not NULL.
 * @return Y_OK; -11 when pWeakReference or phValue is NULL; -1 "Failure to
 *         unmark YWeakReference as busy" or "Failure to unmark
 *         YWeakReference data as busy" when the variable was changed by other
 *         code than these functions; -8 from YObjectWeakRef. */
Y_API YResult YWeakReferenceGet(YWeakReference* pWeakReference, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup objects
 * Gives the block a weak reference shares with its target's Disposing
 * handler, with one more count on it; the weak reference functions use it.
 * @param[in,out] pWR The variable, initialised.  Not NULL.
 * @param[out] ppResult Receives the block, which the caller gives back with
 *        YWeakReferenceDataUnref, or NULL for an empty reference.  Not NULL.
 * @return Y_OK; -11 when pWR or ppResult is NULL; -1 "Failure to unmark
 *         YWeakReference as busy"; -8 when the block's count is at its
 *         largest. */
Y_API YResult YWeakReferenceGetData(YWeakReference* pWR, YWeakReferenceData** ppResult) Y_NOEXCEPT;
/** \ingroup objects
 * Adds one count to a weak reference's shared block.
 * @param[in,out] pData The block.  Not NULL.
 * @return Y_OK; -11 when pData is NULL; -8 "Overflow occurred" when the count
 *         is 2147483647 already. */
Y_API YResult YWeakReferenceDataRef(YWeakReferenceData* pData) Y_NOEXCEPT;
/** \ingroup objects
 * Takes one count from a weak reference's shared block, which is freed at
 * zero.
 * @param[in,out] pData The block.  Not NULL.
 * @return Y_OK; -11 when pData is NULL; -7 "YWeakReference ref count is less
 *         than or equal to zero" for a block with no count left. */
Y_API YResult YWeakReferenceDataUnref(YWeakReferenceData* pData) Y_NOEXCEPT;
/** \ingroup objects
 * The Disposing handler a weak reference adds to its target: it empties the
 * shared block's target and gives back the handler's count on the block.
 * @param hObject The target being disposed.
 * @param[in,out] pData The shared block.  Not NULL.
 * @return Y_OK; -11 when pData is NULL; -1 when the block was changed by
 *         other code than these functions; the failures of
 *         YWeakReferenceDataUnref. */
Y_API YResult YWeakReferenceOnTargetDisposing(HYObject hObject, void* pData) Y_NOEXCEPT;

/* ---- Buffers ------------------------------------------------------------------ */

/** A YBuffer object: one block of memory with its size and the way to give
 * it back, fixed at creation. Buffers are handled as HYObject handles and
 * released with YObjectUnref. */
struct YBuffer_ {
  /** The object header. */
  struct YObject_ header;
  void* ptr;               /**< NULL only with size 0 */
  YSizeType size;          /**< the size of the block in bytes */
  YMemoryType memoryType;  /**< how ptr is freed at disposal; ymmtCustom: by freeCallback */
  HYCallback freeCallback; /**< counted, or NULL; called as YResult proc(void* ptr, void* pParam) */
  HYObject parent;         /**< counted: the buffer a sub-buffer views, or NULL */
};

/** \ingroup containers
 * Makes a fresh definition record of YBuffer for the registry (YBufferTypeOf
 * calls it through YTypeRegister; a program has no need to).
 * @param[out] ppType Receives the new record, which the caller frees with
 *        YMemoryFree unless YTypeRegister takes it over; NULL on failure.
 *        Not NULL.
 * @return Y_OK; -11 when ppType is NULL; -4 when the record cannot be
 *         allocated. */
Y_API YResult YBufferDefineType(HYType* ppType) Y_NOEXCEPT;
/** \ingroup containers
 * Hands out YBuffer, the type of buffers, registered on its first use.
 * @param[out] phValue Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phValue is NULL; on the first use, a failure to
 *         register the type (-7 once the core's stop has begun, -4). */
Y_API YResult YBufferTypeOf(HYType* phValue) Y_NOEXCEPT;
/** \ingroup containers
 * The static initialisation of YBuffer: makes the shared empty buffer
 * (YBufferGetEmpty).  It runs once, before the first buffer.
 * @return Y_OK; -4 when the buffer cannot be made. */
Y_API YResult YBufferInitStatic(void) Y_NOEXCEPT;
/** \ingroup containers
 * The static uninitialisation of YBuffer: releases the shared empty buffer.
 * @return Y_OK; a failure of the release. */
Y_API YResult YBufferUninitStatic(void) Y_NOEXCEPT;
/** \ingroup containers
 * The dispose procedure of YBuffer: gives the block back the way the buffer
 * was made with (freed, its free callback called, or its parent buffer
 * released).
 * @param hObject The buffer.  Not NULL.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an hObject that is not a buffer; a failure of the
 *         free callback or of releasing the parent. */
Y_API YResult YBufferDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup containers
 * The Clone slot of YBuffer: a new buffer with a copy of the bytes (the
 * shared empty buffer for an empty one).
 * @param hObject The buffer.  Not NULL.
 * @param[out] phClonedObject Receives the copy, which the caller releases
 *        with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 when hObject or phClonedObject is NULL; -10 "The object is
 *         not of the expected type" for an hObject that is not a buffer; -4. */
Y_API YResult YBufferClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;

/** \ingroup containers
 * Makes a buffer of a new block of a size (its bytes not cleared).
 * @param size The size in bytes; 0 allowed.
 * @param[out] phBuffer Receives the buffer with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when phBuffer is NULL; -4 when the block cannot be
 *         allocated. */
Y_API YResult YBufferCreate(YSizeType size, HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup containers
 * Makes a buffer over the caller's block, which it frees with YMemoryFree at
 * its disposal when asked to own it.
 * @param ptr The block; NULL only when size is 0.
 * @param size The block's size in bytes.
 * @param ownsPtr Y_TRUE: the buffer frees the block with YMemoryFree at its
 *        disposal (on failure the block stays the caller's); Y_FALSE: the
 *        caller keeps the block alive as long as the buffer lives.
 * @param[out] phBuffer Receives the buffer with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when ptr is NULL and size is not 0, or phBuffer is NULL;
 *         -4. */
Y_API YResult YBufferCreateFromPtr(void* ptr, YSizeType size, YBoolean ownsPtr, HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup containers
 * Makes a buffer over the caller's block, which it frees at its disposal
 * the way its memory type says.
 * @param ptr The block; NULL only when size is 0.
 * @param size The block's size in bytes.
 * @param ptrType How the block was allocated, a memory type that can be
 *        freed.
 * @param[out] phBuffer Receives the buffer with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -16 "ptrType is an invalid enum value" for a type that cannot
 *         be freed; -11 when phBuffer is NULL, or ptr is NULL and size is not
 *         0; -4. */
Y_API YResult YBufferCreateFromPtrEx(void* ptr, YSizeType size, YMemoryType ptrType, HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup containers
 * Makes a buffer over the caller's block, which a callback gives back at the
 * buffer's disposal, called as YResult proc(void* ptr, void* pParam).
 * @param ptr The block; NULL only when size is 0.
 * @param size The block's size in bytes.
 * @param hFree The callback, referenced by the buffer.  Not NULL.
 * @param[out] phBuffer Receives the buffer with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hFree or phBuffer is NULL, or ptr is NULL and size
 *         is not 0; -4. */
Y_API YResult YBufferCreateFromPtrWithFree(void* ptr, YSizeType size, HYCallback hFree, HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup containers
 * Makes a buffer over the caller's block, which a procedure gives back at
 * the buffer's disposal.
 * @param ptr The block; NULL only when size is 0.
 * @param size The block's size in bytes.
 * @param pFreeProc The procedure, called as YResult proc(void* ptr, void*
 *        pParam) and passed cast to YCallbackProc.  Not NULL.
 * @param pFreeParam The parameter the procedure receives.
 * @param[out] phBuffer Receives the buffer with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 "pProc is NULL" when pFreeProc is NULL and pFreeParam is
 *         not, "hFree is NULL" when both are NULL, and when phBuffer is NULL
 *         or ptr is NULL and size is not 0; -4. */
Y_API YResult YBufferCreateFromPtrWithFreeProc(void* ptr, YSizeType size, YCallbackProc pFreeProc, void* pFreeParam,
                                               HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup containers
 * Makes a buffer that views part of another one and keeps it alive.
 * @param hSrcBuffer The buffer viewed.  Not NULL.
 * @param offset The first byte of the view.
 * @param size The view's size in bytes.
 * @param[out] phBuffer Receives the view with count 1, which the caller
 *        releases with YObjectUnref; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hSrcBuffer or phBuffer is NULL; -10 "The object is not
 *         of the expected type" for an hSrcBuffer that is not a buffer; -10
 *         "offset plus size is greater than hSrcBuffer size"; -8 when offset
 *         plus size passes the range of a YSizeType; -4. */
Y_API YResult YBufferCreateSub(HYObject hSrcBuffer, YSizeType offset, YSizeType size, HYObject* phBuffer) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the shared empty buffer.
 * @param[out] phBuffer Receives a new reference to it, which the caller
 *        releases with YObjectUnref.  Not NULL.
 * @return Y_OK; -11 when phBuffer is NULL; a failure of YBuffer's static
 *         initialisation. */
Y_API YResult YBufferGetEmpty(HYObject* phBuffer) Y_NOEXCEPT;

/** \ingroup containers
 * Gives the address of a buffer's block.
 * @param hBuffer The buffer.  Not NULL.
 * @param[out] pValue Receives the address, valid while the buffer lives;
 *        NULL for an empty buffer.  Not NULL.
 * @return Y_OK; -11 when hBuffer or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YBufferGetPtr(HYObject hBuffer, void** pValue) Y_NOEXCEPT;
/** \ingroup containers
 * Gives the size of a buffer's block.
 * @param hBuffer The buffer.  Not NULL.
 * @param[out] pValue Receives the size in bytes.  Not NULL.
 * @return Y_OK; -11 when hBuffer or pValue is NULL; -10 "The object is not of
 *         the expected type" for an hBuffer that is not a buffer. */
Y_API YResult YBufferGetSize(HYObject hBuffer, YSizeType* pValue) Y_NOEXCEPT;
/** \ingroup containers
 * Copies bytes from a range of one buffer into a range of another (the two
 * may overlap).
 * @param hSrcBuffer The buffer copied from.  Not NULL.
 * @param offset The first byte copied.
 * @param hDstBuffer The buffer copied to.  Not NULL.
 * @param dstOffset Where the bytes go.
 * @param size The number of bytes.
 * @return Y_OK; -11 when hSrcBuffer or hDstBuffer is NULL; -10 "The object is
 *         not of the expected type" for an hSrcBuffer or hDstBuffer that is not
 *         a buffer; -10 "offset plus size is greater than hBuffer size"; -10
 *         "dstOffset plus size is greater than hDstBuffer size"; -8 when a sum
 *         passes the range of a YSizeType. */
Y_API YResult YBufferCopy(HYObject hSrcBuffer, YSizeType offset, HYObject hDstBuffer, YSizeType dstOffset,
                          YSizeType size) Y_NOEXCEPT;
/** \ingroup containers
 * Copies all of a buffer's bytes into another buffer from an offset.
 * @param hBuffer The buffer copied from.  Not NULL.
 * @param hDstBuffer The buffer copied to.  Not NULL.
 * @param dstOffset Where the bytes go.
 * @return Y_OK; -11 when hBuffer or hDstBuffer is NULL; -10 "The object is not
 *         of the expected type" for an hBuffer or hDstBuffer that is not a
 *         buffer; -10 "dstOffset plus hBuffer size is greater than hDstBuffer
 *         size"; -8. */
Y_API YResult YBufferCopyTo(HYObject hBuffer, HYObject hDstBuffer, YSizeType dstOffset) Y_NOEXCEPT;
/** \ingroup containers
 * Copies all of a buffer's bytes into the caller's memory.
 * @param hBuffer The buffer.  Not NULL.
 * @param[out] pDstBuffer The memory; NULL only for an empty buffer.
 * @param dstBufferSize The bytes of pDstBuffer.
 * @return Y_OK; -11 when hBuffer is NULL, and "pDstBlock is NULL" when
 *         pDstBuffer is NULL for a buffer that is not empty; -10 "The object is
 *         not of the expected type" for an hBuffer that is not a buffer; -10
 *         "dstBufferSize is less than hBuffer size". */
Y_API YResult YBufferCopyToMemory(HYObject hBuffer, void* pDstBuffer, YSizeType dstBufferSize) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a range of a buffer's bytes into the caller's memory.
 * @param hBuffer The buffer.  Not NULL.
 * @param offset The first byte copied.
 * @param[out] pDstBuffer The memory; NULL only when size is 0.
 * @param dstBufferSize The bytes of pDstBuffer.
 * @param size The number of bytes.
 * @return Y_OK; -11 when hBuffer is NULL, and "pDstBlock is NULL" when
 *         pDstBuffer is NULL and size is not 0; -10 "The object is not of the
 *         expected type" for an hBuffer that is not a buffer; -10 "offset plus
 *         size is greater than hBuffer size"; -10 "dstBufferSize is less than
 *         size"; -8. */
Y_API YResult YBufferCopyRangeToMemory(HYObject hBuffer, YSizeType offset, void* pDstBuffer, YSizeType dstBufferSize,
                                       YSizeType size) Y_NOEXCEPT;
/** \ingroup containers
 * Copies the caller's bytes into a buffer from an offset.
 * @param hBuffer The buffer.  Not NULL.
 * @param[in] pSrcBuffer The bytes; NULL only when srcBufferSize is 0.
 * @param srcBufferSize The number of bytes.
 * @param offset Where the bytes go.
 * @return Y_OK; -11 when hBuffer is NULL, and "pSrcBlock is NULL" when
 *         pSrcBuffer is NULL and srcBufferSize is not 0; -10 "The object is not
 *         of the expected type" for an hBuffer that is not a buffer; -10
 *         "offset plus srcBufferSize is greater than hBuffer size"; -8. */
Y_API YResult YBufferCopyFromMemory(HYObject hBuffer, const void* pSrcBuffer, YSizeType srcBufferSize,
                                    YSizeType offset) Y_NOEXCEPT;
/** \ingroup containers
 * Copies a buffer's bytes into new memory.
 * @param hBuffer The buffer.  Not NULL.
 * @param[out] pBufferSize Receives the number of bytes; 0 on failure.  Not
 *        NULL.
 * @param[out] ppBuffer Receives the new memory, which the caller frees with
 *        YMemoryFree; NULL on failure.  Not NULL.
 * @return Y_OK; -11 when hBuffer, ppBuffer or pBufferSize is NULL; -10 "The
 *         object is not of the expected type" for an hBuffer that is not a
 *         buffer; -4. */
Y_API YResult YBufferCopyToNewMemory(HYObject hBuffer, YSizeType* pBufferSize, void** ppBuffer) Y_NOEXCEPT;

#endif
