/** \file
 * YCore's reflection objects: descriptors of members and properties, the
 * type descriptor, property bags and expandable objects.  Part of
 * core/values.h. */
#ifndef Y_CORE_VALUES_DESCRIPTORS_H
#define Y_CORE_VALUES_DESCRIPTORS_H

#include "../core.h"
#include "../text.h"
#include "../types.h"
#include "struct_types.h"

/* ---- Descriptors ------------------------------------------------------------- */

/* Reflection objects through which the properties of any object, boxed value
 * or type are listed, read and written: YDescriptor (a named thing with
 * attributes), YMemberDescriptor (a member of a component type),
 * YPropertyDescriptor (a property with type, format, default, range, standard
 * values and per-component change notification) and the concrete
 * YReflectPropertyDescriptor over one member record.  YTypeDescriptor gathers
 * the property descriptors of a type or object. */

/** The instance of YDescriptor, a named thing with attributes: Name and
 * NameHash are filled on first use. The descriptors are reflection objects
 * through which the properties of any object, boxed value or type are
 * listed, read and written. */
typedef struct YDescriptorData_ {
  /** The object header. */
  struct YObject_ header;
  HYString RawName;      /**< owned; never NULL or empty once initialised */
  HYString Name;         /**< owned; NULL until first asked for */
  YInt32 NameHash;       /**< 0: not computed yet */
  /** The descriptor's YAttributes. */
  YAttributes Attributes;
} YDescriptorData;

/** The instance of YPropertyDescriptor (a property with type, format,
 * default, range, standard values and per-component change notification):
 * the registry of value-changed callbacks, one entry (component, event) per
 * watched component. */
typedef struct YPropertyDescriptorData_ {
  /** @{ */
  /** The descriptor part, and the lock of the registry. */
  YDescriptorData descriptor;
  YCriticalSection valueChangedLock;
  /** @} */
  YInt32 lockInitialized;   /**< 1 once the lock has been initialised */
  YList valueChanged;       /**< YValueChangedEntry elements */
} YPropertyDescriptorData;

/** One watched component and the callbacks of its value-changed event. */
typedef struct YValueChangedEntry_ {
  HYObject component;  /**< counted */
  YEvent event;        /**< callbacks (hComponent, pParam) */
} YValueChangedEntry;

/** A value-changed procedure, the real form of its YCallbackProc. */
typedef YResult (*YValueChangedProc)(HYObject hComponent, void* pParam);

/** The class slot of YMemberDescriptor (a member of a component type), after
 * the object slots. */
typedef struct YMemberDescriptorTypeRecord_ {
  /** @{ */
  /** The object record and the slot behind
   * YMemberDescriptorGetComponentType. */
  YObjectTypeRecord object;
  YResult (*GetComponentType)(HYObject hDescriptor, HYType* phValue);
  /** @} */
} YMemberDescriptorTypeRecord;

/** The class slots of YPropertyDescriptor, after YMemberDescriptor's, one
 * behind each YPropertyDescriptor function of the same name. */
typedef struct YPropertyDescriptorTypeRecord_ {
  /** @{ */
  /** The member descriptor record and the class slots. */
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
  /** @} */
} YPropertyDescriptorTypeRecord;

/** The instance of YReflectPropertyDescriptor, the concrete property
 * descriptor over one member record. */
typedef struct YReflectPropertyDescriptorData_ {
  /** The property descriptor part. */
  YPropertyDescriptorData property;
  HYType componentType;             /**< counted */
  const YMemberInfo* member;        /**< static record of componentType's table */
} YReflectPropertyDescriptorData;

/** @{ */
/** \ingroup values
 * Hands out one of the descriptor types, registered on its first use:
 * YDescriptor, YMemberDescriptor and YPropertyDescriptor (abstract),
 * YReflectPropertyDescriptor (a property over one member record) or
 * YTypeDescriptor, which gathers the property descriptors of a type or object;
 * the same operation for each, the name says which.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YMemberDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YReflectPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
Y_API YResult YTypeDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
/** @} */

/** \ingroup values
 * Initialises a descriptor with its names and attributes, replacing those it
 * held (the strings are cloned).
 * @param hDescriptor The descriptor being made, an instance of a descriptor
 *        type (a creator calls this on its new object). Not NULL.
 * @param hRawName The raw name, such as a member's; neither NULL nor empty.
 * @param hName The name as shown, NULL to make it from the raw name through
 *        the default identifier format on first use.
 * @param nameHash The hash of hName when it is given, else 0 (computed with
 *        the name).
 * @param attributes The descriptor's YAttributes.
 * @return Y_OK; -10 "hRawName is NULL or an empty string" (checked first); -11
 *         when hDescriptor is NULL; -10 "The object is not of the expected
 *         type" for an hDescriptor that is not a descriptor. */
Y_API YResult YDescriptorInit(HYObject hDescriptor, HYString hRawName, HYString hName, YInt32 nameHash,
                              YAttributes attributes) Y_NOEXCEPT;
/** \ingroup values
 * Initialises a descriptor with the names, name hash and attributes of
 * another, as YDescriptorInit does.
 * @param hDescriptor The descriptor being made. Not NULL.
 * @param hOtherDescriptor The descriptor copied; its shown name is made first
 *        when it has none yet. Not NULL.
 * @return Y_OK; -11 when hOtherDescriptor or hDescriptor is NULL; a failure to
 *         make the other's shown name; -10 "The object is not of the expected
 *         type" for an hDescriptor or hOtherDescriptor that is not a
 *         descriptor. */
Y_API YResult YDescriptorInitFrom(HYObject hDescriptor, HYObject hOtherDescriptor) Y_NOEXCEPT;
/** \ingroup values
 * Gives a descriptor's shown name: the name it was given, or its raw name
 * through the default identifier format, made once.
 * @param hDescriptor The descriptor. Not NULL.
 * @param[out] phValue Receives a new reference to the name, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when hDescriptor or phValue is NULL; a failure to make the
 *         name; -10 "The object is not of the expected type" for an hDescriptor
 *         that is not a descriptor. */
Y_API YResult YDescriptorGetName(HYObject hDescriptor, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the hash of a descriptor's shown name (YStringGetHashCode), computed
 * once unless it was given.
 * @param hDescriptor The descriptor. Not NULL.
 * @param[out] pValue Receives the hash. Not NULL.
 * @return Y_OK; -11 when hDescriptor or pValue is NULL; a failure to make the
 *         name; -10 "The object is not of the expected type" for an hDescriptor
 *         that is not a descriptor. */
Y_API YResult YDescriptorGetNameHash(HYObject hDescriptor, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a descriptor's attributes.
 * @param hDescriptor The descriptor. Not NULL.
 * @param[out] pValue Receives the YAttributes. Not NULL.
 * @return Y_OK; -11 when hDescriptor or pValue is NULL; -10 "The object is not
 *         of the expected type" for an hDescriptor that is not a descriptor. */
Y_API YResult YDescriptorGetAttributes(HYObject hDescriptor, YAttributes* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Initialises a member descriptor with its names and attributes, as
 * YDescriptorInit does.
 * @param hMemberDescriptor The descriptor being made, an instance of a
 *        descriptor type (a creator calls this on its new object). Not NULL.
 * @param hRawName The raw name, such as a member's; neither NULL nor empty.
 * @param hName The name as shown, NULL to make it from the raw name through
 *        the default identifier format on first use.
 * @param nameHash The hash of hName when it is given, else 0 (computed with
 *        the name).
 * @param attributes The descriptor's YAttributes.
 * @return Y_OK; -10 "hRawName is NULL or an empty string" (checked first); -11
 *         when hMemberDescriptor is NULL ("hDescriptor is NULL"); -10 "The
 *         object is not of the expected type" for an hMemberDescriptor that is
 *         not a descriptor. */
Y_API YResult YMemberDescriptorInit(HYObject hMemberDescriptor, HYString hRawName, HYString hName, YInt32 nameHash,
                                    YAttributes attributes) Y_NOEXCEPT;
/** \ingroup values
 * Initialises a member descriptor from another, as YDescriptorInitFrom does.
 * @param hMemberDescriptor The descriptor being made. Not NULL.
 * @param hOtherDescriptor The descriptor copied. Not NULL.
 * @return Y_OK; -11 when hOtherDescriptor or hMemberDescriptor is NULL (the
 *         latter's message names hDescriptor); a failure to make the other's
 *         shown name; -10 "The object is not of the expected type" for an
 *         hMemberDescriptor or hOtherDescriptor that is not a descriptor. */
Y_API YResult YMemberDescriptorInitFrom(HYObject hMemberDescriptor, HYObject hOtherDescriptor) Y_NOEXCEPT;
/** \ingroup values
 * Gives the type whose member a member descriptor describes, through the
 * descriptor's own type: the component type of a YReflectPropertyDescriptor,
 * YArray for an array's element.
 * @param hMemberDescriptor The member descriptor. Not NULL.
 * @param[out] phValue Receives a new reference to the type, which the caller
 *        releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hMemberDescriptor or phValue is NULL; -10 "The object
 *         is not of the expected type" for an object that is not a member
 *         descriptor; -5 for a descriptor type that does not give it. */
Y_API YResult YMemberDescriptorGetComponentType(HYObject hMemberDescriptor, HYType* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Initialises a property descriptor with its names and attributes, as
 * YDescriptorInit does.
 * @param hPropertyDescriptor The descriptor being made, an instance of a
 *        descriptor type (a creator calls this on its new object). Not NULL.
 * @param hRawName The raw name, such as a member's; neither NULL nor empty.
 * @param hName The name as shown, NULL to make it from the raw name through
 *        the default identifier format on first use.
 * @param nameHash The hash of hName when it is given, else 0 (computed with
 *        the name).
 * @param attributes The descriptor's YAttributes.
 * @return Y_OK; -10 "hRawName is NULL or an empty string" (checked first); -11
 *         when hPropertyDescriptor is NULL ("hDescriptor is NULL"); -10 "The
 *         object is not of the expected type" for an hPropertyDescriptor that
 *         is not a descriptor. */
Y_API YResult YPropertyDescriptorInit(HYObject hPropertyDescriptor, HYString hRawName, HYString hName,
                                      YInt32 nameHash, YAttributes attributes) Y_NOEXCEPT;
/** \ingroup values
 * Initialises a property descriptor from another, as YDescriptorInitFrom does.
 * @param hPropertyDescriptor The descriptor being made. Not NULL.
 * @param hOtherDescriptor The descriptor copied. Not NULL.
 * @return Y_OK; -11 when hOtherDescriptor or hPropertyDescriptor is NULL (the
 *         latter's message names hDescriptor); a failure to make the other's
 *         shown name; -10 "The object is not of the expected type" for an
 *         hPropertyDescriptor or hOtherDescriptor that is not a descriptor. */
Y_API YResult YPropertyDescriptorInitFrom(HYObject hPropertyDescriptor, HYObject hOtherDescriptor) Y_NOEXCEPT;

/** \ingroup values
 * Gives the type of a property's values, through the descriptor's own type:
 * the member's value type, or an array's element type.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param[out] phValue Receives a new reference to the type, which the caller
 *        releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -11
 *         when phValue is NULL. */
Y_API YResult YPropertyDescriptorGetPropertyType(HYObject hPropertyDescriptor, HYType* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a property's format text (as the member gives it, NULL for none; NULL
 * for an array element).
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param[out] phValue Receives a new string, which the caller releases with
 *        YStringUnref, or NULL. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -11
 *         when phValue is NULL. */
Y_API YResult YPropertyDescriptorGetFormat(HYObject hPropertyDescriptor, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a property's default value as a new YValue, or NULL where the member
 * has none (yaDefaultValue not set) and for an array element.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param[out] phValue Receives the value, which the caller releases with
 *        YObjectUnref, or NULL. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -11
 *         when phValue is NULL; a failure to make the value. */
Y_API YResult YPropertyDescriptorGetDefaultValue(HYObject hPropertyDescriptor, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a property's minimum as a new YValue, or NULL where the member has
 * none (yaMinValue not set) and for an array element.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param[out] phValue Receives the value, which the caller releases with
 *        YObjectUnref, or NULL. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -11
 *         when phValue is NULL; a failure to make the value. */
Y_API YResult YPropertyDescriptorGetMinValue(HYObject hPropertyDescriptor, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives a property's maximum as a new YValue, or NULL where the member has
 * none (yaMaxValue not set) and for an array element.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param[out] phValue Receives the value, which the caller releases with
 *        YObjectUnref, or NULL. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -11
 *         when phValue is NULL; a failure to make the value. */
Y_API YResult YPropertyDescriptorGetMaxValue(HYObject hPropertyDescriptor, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the number of a property's standard values: the member's own
 * (yaStdValues), else those of its value type (YTypeGetStdValueCount); 0 for
 * an array element.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param[out] pValue Receives the count. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -11
 *         when pValue is NULL; a failure of the value type. */
Y_API YResult YPropertyDescriptorGetStdValueCount(HYObject hPropertyDescriptor, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives one of a property's standard values with its name: the member's own
 * (yaStdValues), else its value type's (YTypeGetStdValue); an array element
 * has none.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param index The index, 0 to the count less one.
 * @param[out] pValue Receives the name and a new YValue in an uninitialised
 *        pair, which the caller disposes of with YNameValuePairDispose. Not
 *        NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -12
 *         "index is less than zero" or "index is out of range" (always, for an
 *         array element); -11 when pValue is NULL; the failures of
 *         YTypeGetStdValue for the value type's. */
Y_API YResult YPropertyDescriptorGetStdValue(HYObject hPropertyDescriptor, YInt32 index,
                                             YNameValuePair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Reads a property of a component as a value of hValueType, through the
 * descriptor's own type.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is read: an instance of the
 *        component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param hValueType The type the value is read as (converted as YCastValues
 *        does); NULL gives the value in its own type's form where the cast
 *        allows it.
 * @param attributes The attributes of the read value (yaArray, yaNullable and
 *        the like).
 * @param[out] pValue Receives the value(s), as YCastValues writes them:
 *        handles with a reference each, which the caller releases. Not NULL.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values pValue holds (1 without yaArray).
 * @param[out] pHasValue With yaNullable, receives whether there is a value;
 *        may be NULL otherwise.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -10
 *         "The specified hComponent is not compatible with the property
 *         descriptor" (for an array element, -11 for a NULL component and -10
 *         "The specified hComponent is not an YArray"); the failures of the
 *         member's read and of the conversion (as YCastValues); for an
 *         array element the array does not have (past its end, or of another
 *         element type or attributes), -10 "srcAttributes does not specify
 *         yaArray and srcValuesLength is not one". */
Y_API YResult YPropertyDescriptorGetValue(HYObject hPropertyDescriptor, HYObject hComponent, HYType hValueType,
                                          YAttributes attributes, void* pValue, YSizeType valueSize,
                                          YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup values
 * Reads a property of a component as a value of the type a type function
 * gives, as YPropertyDescriptorGetValue does (the temporary type reference is
 * released before returning).
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is read: an instance of the
 *        component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param pValueTypeOf The type function of the type read as. Not NULL.
 * @param attributes The attributes of the read value (yaArray, yaNullable and
 *        the like).
 * @param[out] pValue Receives the value(s), as YCastValues writes them:
 *        handles with a reference each, which the caller releases. Not NULL.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values pValue holds (1 without yaArray).
 * @param[out] pHasValue With yaNullable, receives whether there is a value;
 *        may be NULL otherwise.
 * @return Y_OK; -11 when pValueTypeOf is NULL; a failure of the type function;
 *         the failures of YPropertyDescriptorGetValue; -10 "The object is not
 *         of the expected type" for an hPropertyDescriptor that is not a
 *         property descriptor. */
Y_API YResult YPropertyDescriptorGetValueByTypeOf(HYObject hPropertyDescriptor, HYObject hComponent,
                                                  YTypeOfProc pValueTypeOf, YAttributes attributes, void* pValue,
                                                  YSizeType valueSize, YInt32 valuesLength,
                                                  YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup values
 * Writes a property of a component from a value of hValueType, through the
 * descriptor's own type; the component's value changes in place.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is written: an instance of
 *        the component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param hValueType The type of the value given; NULL for a NULL value.
 * @param attributes The attributes of the value given (yaArray, yaNullable and
 *        the like).
 * @param[in] pValue The value(s) written. 
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values pValue holds (1 without yaArray).
 * @param hasValue With yaNullable, whether there is a value.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -10
 *         "The specified hComponent is not compatible with the property
 *         descriptor" (for an array element, -11 for a NULL component and -10
 *         "The specified hComponent is not an YArray"); -7 "The specified
 *         property can not be written" for a member without write access
 *         (yaNoWrite) and always for an array element; the failures of the
 *         conversion and of the member's write. */
Y_API YResult YPropertyDescriptorSetValue(HYObject hPropertyDescriptor, HYObject hComponent, HYType hValueType,
                                          YAttributes attributes, const void* pValue, YSizeType valueSize,
                                          YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup values
 * Writes a property of a component from a value of the type a type function
 * gives, as YPropertyDescriptorSetValue does.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is written: an instance of
 *        the component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param pValueTypeOf The type function of the value's type; NULL for a NULL
 *        value.
 * @param attributes The attributes of the value given (yaArray, yaNullable and
 *        the like).
 * @param[in] pValue The value(s) written. 
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values pValue holds (1 without yaArray).
 * @param hasValue With yaNullable, whether there is a value.
 * @return Y_OK; a failure of the type function; the failures of
 *         YPropertyDescriptorSetValue; -10 "The object is not of the expected
 *         type" for an hPropertyDescriptor that is not a property descriptor. */
Y_API YResult YPropertyDescriptorSetValueByTypeOf(HYObject hPropertyDescriptor, HYObject hComponent,
                                                  YTypeOfProc pValueTypeOf, YAttributes attributes,
                                                  const void* pValue, YSizeType valueSize, YInt32 valuesLength,
                                                  YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup values
 * Reads a property of a component as a boxed value.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is read: an instance of the
 *        component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param[out] phValue Receives a new YValue of the property's value (NULL for
 *        none), which the caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; the failures of YPropertyDescriptorGetValue; -10 "The object is
 *         not of the expected type" for an hPropertyDescriptor that is not a
 *         property descriptor. */
Y_API YResult YPropertyDescriptorGetBoxedValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                               HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Writes a property of a component from a boxed value.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is written: an instance of
 *        the component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param hValue The YValue written (borrowed); NULL for no value.
 * @return Y_OK; the failures of YPropertyDescriptorSetValue; -10 "The object is
 *         not of the expected type" for an hPropertyDescriptor that is not a
 *         property descriptor. */
Y_API YResult YPropertyDescriptorSetBoxedValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                               HYObject hValue) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a property of a component can be reset: when the member has a
 * default value (yaDefaultValue) or a reset procedure; never for an array
 * element.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is read: an instance of the
 *        component type or a YValue holding one; for an array element, the
 *        YArray.
 * @param[out] pResult Receives the answer. Not NULL.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -10
 *         "The specified hComponent is not compatible with the property
 *         descriptor" (for an array element, -11 for a NULL component and -10
 *         "The specified hComponent is not an YArray"); -11 when pResult is
 *         NULL (the message names pValue). */
Y_API YResult YPropertyDescriptorCanResetValue(HYObject hPropertyDescriptor, HYObject hComponent,
                                               YBoolean* pResult) Y_NOEXCEPT;
/** \ingroup values
 * Resets a property of a component to its default (the member's reset
 * procedure or default value); an array element is left as it is.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component whose property is written: an instance of
 *        the component type or a YValue holding one; for an array element, the
 *        YArray.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; -5 for a descriptor type that does not implement it; -10
 *         "The specified hComponent is not compatible with the property
 *         descriptor" (for an array element, -11 for a NULL component and -10
 *         "The specified hComponent is not an YArray"); the failures of the
 *         member's reset. */
Y_API YResult YPropertyDescriptorResetValue(HYObject hPropertyDescriptor, HYObject hComponent) Y_NOEXCEPT;
/** \ingroup values
 * Raises the value-changed event of a component for this property: calls the
 * callbacks added for the component in their order and stops at the first
 * failure.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component; one never watched has no callbacks.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; the first failure a callback returns (or that of a
 *         derived type's own slot: every descriptor type has the base's). */
Y_API YResult YPropertyDescriptorOnValueChanged(HYObject hPropertyDescriptor, HYObject hComponent) Y_NOEXCEPT;
/** \ingroup values
 * Adds a callback to the value-changed event of a component for this property;
 * the first one for a component makes the descriptor watch it (a reference to
 * it, and a PropertyChanged handler that raises the event when the property of
 * this name changes). A NULL component or callback adds nothing.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component watched.
 * @param hCallback The callback, called as a YValueChangedProc with the
 *        component and its parameter; the event keeps a reference of its own.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL; -10 "The object is not
 *         of the expected type" for an object that is not a property
 *         descriptor; a failure to watch the component (or that of a derived
 *         type's own slot: every descriptor type has the base's). */
Y_API YResult YPropertyDescriptorAddValueChangedCallback(HYObject hPropertyDescriptor, HYObject hComponent,
                                                         HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup values
 * Removes a callback from the value-changed event of a component for this
 * property: of several equal ones the one added last; the descriptor stops
 * watching the component when its last callback goes. A NULL component or
 * callback, or one never added, changes nothing.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component watched.
 * @param hCallback The callback to remove, compared as YCallbackEquals does.
 * @return Y_OK, also when nothing matched; -11 when hPropertyDescriptor is
 *         NULL; -10 "The object is not of the expected type" for an object
 *         that is not a property descriptor; the failure of a derived type's
 *         own slot (every descriptor type has the base's). */
Y_API YResult YPropertyDescriptorRemoveValueChangedCallback(HYObject hPropertyDescriptor, HYObject hComponent,
                                                            HYCallback hCallback) Y_NOEXCEPT;
/** \ingroup values
 * Adds a procedure with its parameter to the value-changed event of a
 * component, as YPropertyDescriptorAddValueChangedCallback does with a
 * callback made of them.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component watched.
 * @param pProc The procedure, a YValueChangedProc cast to YCallbackProc; NULL
 *        with a NULL pParam adds nothing.
 * @param pParam Its parameter.
 * @return Y_OK; -11 when hPropertyDescriptor is NULL, and "pProc is NULL" when
 *         pProc is NULL but pParam is not; the failures of
 *         YPropertyDescriptorAddValueChangedCallback; -10 "The object is not of
 *         the expected type" for an hPropertyDescriptor that is not a property
 *         descriptor. */
Y_API YResult YPropertyDescriptorAddValueChangedHandler(HYObject hPropertyDescriptor, HYObject hComponent,
                                                        YCallbackProc pProc, void* pParam) Y_NOEXCEPT;
/** \ingroup values
 * Removes a procedure with its parameter from the value-changed event of a
 * component, found by the pair, as
 * YPropertyDescriptorRemoveValueChangedCallback does.
 * @param hPropertyDescriptor The property descriptor. Not NULL.
 * @param hComponent The component watched.
 * @param pProc The procedure it was added with; NULL with a NULL pParam
 *        removes nothing.
 * @param pParam Its parameter.
 * @return Y_OK, also when nothing matched; -11 when hPropertyDescriptor is
 *         NULL, and "pProc is NULL" when pProc is NULL but pParam is not; the
 *         failures of YPropertyDescriptorRemoveValueChangedCallback; -10 "The
 *         object is not of the expected type" for an hPropertyDescriptor that
 *         is not a property descriptor. */
Y_API YResult YPropertyDescriptorRemoveValueChangedHandler(HYObject hPropertyDescriptor, HYObject hComponent,
                                                           YCallbackProc pProc, void* pParam) Y_NOEXCEPT;

/** \ingroup values
 * Makes the property descriptor of one member record of a type.
 * @param hComponentType The type the member belongs to; the descriptor keeps a
 *        reference. Not NULL.
 * @param[in] pProperty The member record, static for the type's life; its
 *        cached name must exist (YMemberInfoInitName), and is the descriptor's
 *        name. Not NULL.
 * @param[out] phPropertyDescriptor Receives the new descriptor, which the
 *        caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hComponentType, pProperty or phPropertyDescriptor is
 *         NULL; -10 "hRawName is NULL or an empty string" for a member without
 *         a name; -10 "The object is not of the expected type" for an
 *         hComponentType that is not a type. */
Y_API YResult YReflectPropertyDescriptorCreate(HYType hComponentType, const YMemberInfo* pProperty,
                                               HYObject* phPropertyDescriptor) Y_NOEXCEPT;

/** \ingroup values
 * Lists the property descriptors of a type, or of an object of it: the
 * properties of the type's members along its base chain (a derived member
 * replacing a base one of the same name; a struct type's fields first), then
 * for an object type those its GetProperties slot adds for hObject.
 * @param hType The type. Not NULL.
 * @param hObject The object whose properties are listed (an instance of
 *        hType), or NULL for the type's own.
 * @param[out] parhProperties Receives a new array of new property descriptor
 *        references (NULL for none), which the caller releases with
 *        YObjectFreeArray. Not NULL.
 * @param[out] pPropertyCount Receives the number of descriptors. Not NULL.
 * @return Y_OK; -3 for a NULL hType; -7 "YType is not available" for a type
 *         (or a base) no longer registered; -11 when parhProperties or
 *         pPropertyCount is NULL; a failure of the GetProperties slot; -10 "The
 *         object is not of the expected type" for an hType that is not a type. */
Y_API YResult YTypeDescriptorGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                           YInt32* pPropertyCount) Y_NOEXCEPT;
/** \ingroup values
 * Lists the property descriptors of an object, as YTypeDescriptorGetProperties
 * does with the object's type.
 * @param hObject The object. Not NULL.
 * @param[out] parhProperties Receives a new array of new property descriptor
 *        references (NULL for none), which the caller releases with
 *        YObjectFreeArray. Not NULL.
 * @param[out] pPropertyCount Receives the number of descriptors. Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the failures of
 *         YTypeDescriptorGetProperties. */
Y_API YResult YTypeDescriptorGetObjectProperties(HYObject hObject, HYObject** parhProperties,
                                                 YInt32* pPropertyCount) Y_NOEXCEPT;
/** \ingroup values
 * Lists the property descriptors of a type without an object, as
 * YTypeDescriptorGetProperties does.
 * @param hType The type. Not NULL.
 * @param[out] parhProperties Receives a new array of new property descriptor
 *        references (NULL for none), which the caller releases with
 *        YObjectFreeArray. Not NULL.
 * @param[out] pPropertyCount Receives the number of descriptors. Not NULL.
 * @return Y_OK; the failures of YTypeDescriptorGetProperties; -10 "The object
 *         is not of the expected type" for an hType that is not a type. */
Y_API YResult YTypeDescriptorGetTypeProperties(HYType hType, HYObject** parhProperties,
                                               YInt32* pPropertyCount) Y_NOEXCEPT;
/** \ingroup values
 * Gives the custom descriptor of an object, from its type's
 * GetCustomDescriptor slot.
 * @param hObject The object. Not NULL.
 * @param[out] phValue Receives a new reference to the custom descriptor, which
 *        the caller releases with YObjectUnref, or NULL (always for a type
 *        that is not an object type). Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; -7 "YType is not
 *         available" for a type no longer registered; a failure of the slot. */
Y_API YResult YTypeDescriptorGetObjectCustomDescriptor(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the custom descriptor of a type, from its GetCustomDescriptor slot
 * without an object.
 * @param hType The type. Not NULL.
 * @param[out] phValue Receives a new reference to the custom descriptor, which
 *        the caller releases with YObjectUnref, or NULL (always for a type
 *        that is not an object type). Not NULL.
 * @return Y_OK; -3 for a NULL hType; -7 "YType is not available" for a type no
 *         longer registered; -11 when phValue is NULL; a failure of the slot;
 *         -10 "The object is not of the expected type" for an hType that is not
 *         a type. */
Y_API YResult YTypeDescriptorGetTypeCustomDescriptor(HYType hType, HYObject* phValue) Y_NOEXCEPT;



/** The instance of YArrayPropertyDescriptor: element "[index]" of a YArray
 * as a property. Arrays never change, so writes through it are refused. */
typedef struct YArrayPropertyDescriptorData_ {
  /** The property descriptor part. */
  YPropertyDescriptorData property;
  HYType elementType;  /**< counted */
  YInt32 index;        /**< 0 or more */
} YArrayPropertyDescriptorData;

/** \ingroup values
 * Hands out the type YArrayPropertyDescriptor, the property descriptor of one
 * element of a YArray, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YArrayPropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes the property descriptor of element index of arrays of a type, named
 * "[index]"; it reads the element of a YArray of that type and attributes, and
 * refuses every write (arrays never change).
 * @param hType The arrays' element type; the descriptor keeps a reference. Not
 *        NULL.
 * @param attributes The arrays' attributes without yaArray.
 * @param index The element's index, 0 or more.
 * @param[out] phPropertyDescriptor Receives the new descriptor, which the
 *        caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hType or phPropertyDescriptor is NULL; -12 "index is
 *         less than zero"; -10 "The object is not of the expected type" for an
 *         hType that is not a type. */
Y_API YResult YArrayPropertyDescriptorCreate(HYType hType, YAttributes attributes, YInt32 index,
                                             HYObject* phPropertyDescriptor) Y_NOEXCEPT;
/** \ingroup values
 * The GetProperties slot of YValue: one YArrayPropertyDescriptor per element
 * of an array, else the properties of the boxed object or of the boxed value's
 * type; for a NULL value, the default slot's.
 * @param hType The type the slot is called for (YValue's, or a type derived
 *        from it).
 * @param hValue The value, or NULL.
 * @param[out] parhProperties Receives a new array of new property descriptor
 *        references (NULL for none), which the caller releases with
 *        YObjectFreeArray. Not NULL.
 * @param[out] pPropertyCount Receives the number of descriptors. Not NULL.
 * @return Y_OK; -11 when parhProperties or pPropertyCount is NULL; -3 for a
 *         value without a type; the failures of
 *         YTypeDescriptorGetObjectProperties and
 *         YTypeDescriptorGetTypeProperties; -10 "The object is not of the
 *         expected type" for an hType that is not a type or an hValue that is
 *         not a value or an array. */
Y_API YResult YValueGetProperties(HYType hType, HYObject hValue, HYObject** parhProperties,
                                  YInt32* pPropertyCount) Y_NOEXCEPT;

/* ---- Property bags ------------------------------------------------------------ */

/** One entry of a property bag. A YPropertyBag is an ordered collection of
 * entries, each a non-empty, case-sensitive key with a boxed value (a YValue
 * as a rule, NULL allowed). Its text form is key=value;key=value: parsed
 * values stay text until the bag is applied to an object, whose property
 * writes cast them. Not locked: one thread at a time. */
typedef struct YPropertyBagEntry_ {
  HYString key;    /**< owned; never NULL or empty */
  YInt32 keyHash;  /**< YStringGetHashCode of key */
  HYObject value;  /**< owned reference, or NULL */
} YPropertyBagEntry;

/** The instance of YPropertyBag. */
typedef struct YPropertyBagData_ {
  /** The object header. */
  struct YObject_ header;
  YList entries;   /**< YPropertyBagEntry elements in insertion order */
} YPropertyBagData;

/** \ingroup values
 * Hands out the type YPropertyBag, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YPropertyBagTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes a new, empty property bag.
 * @param[out] phPropertyBag Receives the bag, which the caller releases with
 *        YObjectUnref. Not NULL.
 * @return Y_OK; -11 when phPropertyBag is NULL. */
Y_API YResult YPropertyBagCreate(HYObject* phPropertyBag) Y_NOEXCEPT;
/** \ingroup values
 * Gives the number of entries of a property bag.
 * @param hPropertyBag The property bag. Not NULL.
 * @param[out] pValue Receives the count. Not NULL.
 * @return Y_OK; -11 when hPropertyBag or pValue is NULL; -10 "The object is not
 *         of the expected type" for an hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagGetCount(HYObject hPropertyBag, YInt32* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the key of the entry at an index.
 * @param hPropertyBag The property bag. Not NULL.
 * @param index The entry's index, 0 to the count less one, in the order the
 *        entries were added.
 * @param[out] phValue Receives a new reference to the key, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when hPropertyBag is NULL; -12 "index is less than zero"
 *         or "index is greater than or equal to YList count"; -11 when phValue
 *         is NULL; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagGetKey(HYObject hPropertyBag, YInt32 index, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the value of the entry at an index.
 * @param hPropertyBag The property bag. Not NULL.
 * @param index The entry's index, 0 to the count less one, in the order the
 *        entries were added.
 * @param[out] phValue Receives a new reference to the value (NULL for an entry
 *        without one), which the caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hPropertyBag is NULL; -12 "index is less than zero"
 *         or "index is greater than or equal to YList count"; -11 when phValue
 *         is NULL; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagGetValueAt(HYObject hPropertyBag, YInt32 index, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Gives the key and the value of the entry at an index as a pair.
 * @param hPropertyBag The property bag. Not NULL.
 * @param index The entry's index, 0 to the count less one, in the order the
 *        entries were added.
 * @param[out] pValue An uninitialised pair that receives references to the key
 *        and the value; the caller disposes of it with YNameValuePairDispose.
 *        Not NULL.
 * @return Y_OK; -11 when hPropertyBag is NULL; -12 "index is less than zero"
 *         or "index is greater than or equal to YList count"; -11 when pValue
 *         is NULL; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagGetPair(HYObject hPropertyBag, YInt32 index, YNameValuePair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Removes the entry at an index, releasing its key and value; the entries
 * after it move up.
 * @param hPropertyBag The property bag. Not NULL.
 * @param index The entry's index, 0 to the count less one, in the order the
 *        entries were added.
 * @return Y_OK; -11 when hPropertyBag is NULL; -12 "index is less than zero"
 *         or "index is greater than or equal to YList count"; -10 "The object
 *         is not of the expected type" for an hPropertyBag that is not a
 *         property bag. */
Y_API YResult YPropertyBagRemoveAt(HYObject hPropertyBag, YInt32 index) Y_NOEXCEPT;
/** \ingroup values
 * Removes every entry of a property bag, releasing their keys and values.
 * @param hPropertyBag The property bag. Not NULL.
 * @return Y_OK; -11 when hPropertyBag is NULL; the first failure to release a
 *         value; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagClear(HYObject hPropertyBag) Y_NOEXCEPT;
/** \ingroup values
 * Tells whether a property bag has an entry with a key.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hKey The key, compared case-sensitively; NULL or empty matches no
 *        entry.
 * @param[out] pResult Receives the answer. Not NULL.
 * @return Y_OK; -11 when hPropertyBag or pResult is NULL; -10 "The object is
 *         not of the expected type" for an hPropertyBag that is not a property
 *         bag. */
Y_API YResult YPropertyBagContainsKey(HYObject hPropertyBag, HYString hKey, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Tells whether a property bag has an entry with a key, as
 * YPropertyBagContainsKey does (the key is char text in the A form, UTF-16
 * text in the W form).
 * @param hPropertyBag The property bag. Not NULL.
 * @param szKey The key, NUL-terminated; NULL or empty matches no entry.
 * @param[out] pResult Receives the answer. Not NULL.
 * @return Y_OK; -11 when hPropertyBag or pResult is NULL; -10 "The object is
 *         not of the expected type" for an hPropertyBag that is not a property
 *         bag. */
Y_API YResult YPropertyBagContainsKeyA(HYObject hPropertyBag, const YAChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagContainsKeyW(HYObject hPropertyBag, const YWChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Gives the value of the entry with a key, answering a missing key through
 * pResult.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hKey The key, compared case-sensitively; NULL or empty matches no
 *        entry.
 * @param[out] phValue Receives a new reference to the value (NULL for an entry
 *        without one, and when the key is not there), which the caller
 *        releases with YObjectUnref. Not NULL.
 * @param[out] pResult Receives whether the key is there. Not NULL.
 * @return Y_OK, also for a missing key; -11 when hPropertyBag, phValue or
 *         pResult is NULL; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagTryGetValue(HYObject hPropertyBag, HYString hKey, HYObject* phValue,
                                      YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Gives the value of the entry with a key, answering a missing key through
 * pResult, as YPropertyBagTryGetValue does (the key is char text in the A
 * form, UTF-16 text in the W form).
 * @param hPropertyBag The property bag. Not NULL.
 * @param szKey The key, NUL-terminated; NULL or empty matches no entry.
 * @param[out] phValue Receives a new reference to the value (NULL for an entry
 *        without one, and when the key is not there), which the caller
 *        releases with YObjectUnref. Not NULL.
 * @param[out] pResult Receives whether the key is there. Not NULL.
 * @return Y_OK, also for a missing key; -11 when hPropertyBag, phValue or
 *         pResult is NULL; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagTryGetValueA(HYObject hPropertyBag, const YAChar* szKey, HYObject* phValue,
                                       YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryGetValueW(HYObject hPropertyBag, const YWChar* szKey, HYObject* phValue,
                                       YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Gives the value of the entry with a key, failing for a missing key.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hKey The key, compared case-sensitively; NULL or empty matches no
 *        entry.
 * @param[out] phValue Receives a new reference to the value (NULL for an entry
 *        without one), which the caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hPropertyBag or phValue is NULL; -32 "Property with
 *         the specified key is not found in the YPropertyBag"; -10 "The object
 *         is not of the expected type" for an hPropertyBag that is not a
 *         property bag. */
Y_API YResult YPropertyBagGetValue(HYObject hPropertyBag, HYString hKey, HYObject* phValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Gives the value of the entry with a key, failing for a missing key, as
 * YPropertyBagGetValue does (the key is char text in the A form, UTF-16 text
 * in the W form).
 * @param hPropertyBag The property bag. Not NULL.
 * @param szKey The key, NUL-terminated; NULL or empty matches no entry.
 * @param[out] phValue Receives a new reference to the value (NULL for an entry
 *        without one), which the caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hPropertyBag or phValue is NULL; -32 "Property with
 *         the specified key is not found in the YPropertyBag"; -10 "The object
 *         is not of the expected type" for an hPropertyBag that is not a
 *         property bag. */
Y_API YResult YPropertyBagGetValueA(HYObject hPropertyBag, const YAChar* szKey, HYObject* phValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagGetValueW(HYObject hPropertyBag, const YWChar* szKey, HYObject* phValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Adds an entry with a new key at the end of a property bag.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hKey The key, neither NULL nor empty; the entry keeps a copy.
 * @param hValue The value, a YValue as a rule; the entry keeps a reference of
 *        its own. NULL is allowed.
 * @return Y_OK; -11 when hPropertyBag is NULL; -10 "hKey is NULL or an empty
 *         string"; -10 "Property with the specified key already exists in the
 *         YPropertyBag"; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag; -10 "The object would
 *         contain itself" for an hValue that is the bag or holds it,
 *         directly or through the objects it holds. */
Y_API YResult YPropertyBagAdd(HYObject hPropertyBag, HYString hKey, HYObject hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Adds an entry with a new key at the end of a property bag, as
 * YPropertyBagAdd does (the key is char text in the A form, UTF-16 text in the
 * W form).
 * @param hPropertyBag The property bag. Not NULL.
 * @param szKey The key, NUL-terminated, neither NULL nor empty.
 * @param hValue The value, a YValue as a rule; the entry keeps a reference of
 *        its own. NULL is allowed.
 * @return Y_OK; -11 when hPropertyBag is NULL; -10 "hKey is NULL or an empty
 *         string"; -10 "Property with the specified key already exists in the
 *         YPropertyBag"; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag; -10 "The object would
 *         contain itself" for an hValue that is the bag or holds it,
 *         directly or through the objects it holds. */
Y_API YResult YPropertyBagAddA(HYObject hPropertyBag, const YAChar* szKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagAddW(HYObject hPropertyBag, const YWChar* szKey, HYObject hValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Adds the key and the value of a pair as a new entry, as YPropertyBagAdd
 * does.
 * @param hPropertyBag The property bag. Not NULL.
 * @param[in] pValue The pair; its Key must be new, neither NULL nor empty. Not
 *        NULL.
 * @return Y_OK; -11 when hPropertyBag or pValue is NULL; -10 "hKey is NULL or
 *         an empty string"; -10 "Property with the specified key already
 *         exists in the YPropertyBag"; -10 "The object is not of the expected
 *         type" for an hPropertyBag that is not a property bag; -10 "The object would
 *         contain itself" for an hValue that is the bag or holds it,
 *         directly or through the objects it holds. */
Y_API YResult YPropertyBagAddPair(HYObject hPropertyBag, const YNameValuePair* pValue) Y_NOEXCEPT;
/** \ingroup values
 * Sets the value of the entry with a key, adding the entry at the end when the
 * key is not there.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hKey The key, neither NULL nor empty; the entry keeps a copy.
 * @param hValue The value; the entry keeps a reference of its own and releases
 *        the one it held. NULL is allowed.
 * @return Y_OK; -11 when hPropertyBag is NULL; -10 "hKey is NULL or an empty
 *         string"; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag; -10 "The object would
 *         contain itself" for an hValue that is the bag or holds it,
 *         directly or through the objects it holds. */
Y_API YResult YPropertyBagSet(HYObject hPropertyBag, HYString hKey, HYObject hValue) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Sets the value of the entry with a key, adding it when missing, as
 * YPropertyBagSet does (the key is char text in the A form, UTF-16 text in the
 * W form).
 * @param hPropertyBag The property bag. Not NULL.
 * @param szKey The key, NUL-terminated, neither NULL nor empty.
 * @param hValue The value; the entry keeps a reference of its own. NULL is
 *        allowed.
 * @return Y_OK; -11 when hPropertyBag is NULL; -10 "hKey is NULL or an empty
 *         string"; -10 "The object is not of the expected type" for an
 *         hPropertyBag that is not a property bag; -10 "The object would
 *         contain itself" for an hValue that is the bag or holds it,
 *         directly or through the objects it holds. */
Y_API YResult YPropertyBagSetA(HYObject hPropertyBag, const YAChar* szKey, HYObject hValue) Y_NOEXCEPT;
Y_API YResult YPropertyBagSetW(HYObject hPropertyBag, const YWChar* szKey, HYObject hValue) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Removes the entry with a key, releasing its key and value; a missing key
 * changes nothing.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hKey The key, compared case-sensitively; NULL or empty matches no
 *        entry.
 * @param[out] pResult Receives whether there was an entry; may be NULL.
 * @return Y_OK, also for a missing key; -11 when hPropertyBag is NULL; -10 "The
 *         object is not of the expected type" for an hPropertyBag that is not a
 *         property bag. */
Y_API YResult YPropertyBagRemove(HYObject hPropertyBag, HYString hKey, YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Removes the entry with a key, as YPropertyBagRemove does (the key is char
 * text in the A form, UTF-16 text in the W form).
 * @param hPropertyBag The property bag. Not NULL.
 * @param szKey The key, NUL-terminated; NULL or empty matches no entry.
 * @param[out] pResult Receives whether there was an entry; may be NULL.
 * @return Y_OK, also for a missing key; -11 when hPropertyBag is NULL; -10 "The
 *         object is not of the expected type" for an hPropertyBag that is not a
 *         property bag. */
Y_API YResult YPropertyBagRemoveA(HYObject hPropertyBag, const YAChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagRemoveW(HYObject hPropertyBag, const YWChar* szKey, YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Writes the entries of a property bag to the properties of an object of the
 * same names, in the bag's order, each value cast to its property's type; a
 * name the type does not declare goes to the object's own slot (an expandable
 * object keeps it). Only public, writable properties are written (a bag's text
 * comes from outside); the first failure stops the walk, and the entries
 * written before it stay written.
 * @param hPropertyBag The property bag. Not NULL.
 * @param hObject The object written. Not NULL.
 * @return Y_OK; -11 when hPropertyBag or hObject is NULL; -100 "Property with
 *         the specified name not found" for a declared property that is not
 *         public; -7 "The specified property can not be written" for one
 *         without write access; the failures of the property write
 *         (YObjectSetPropertyFromValue) and of the cast; -10 "The object is not
 *         of the expected type" for an hPropertyBag that is not a property bag. */
Y_API YResult YPropertyBagApplyTo(HYObject hPropertyBag, HYObject hObject) Y_NOEXCEPT;

/** \ingroup values
 * Parses the text form of a property bag into a new bag. The text: entries
 * key=value separated by ";", white space around keys and values dropped; an
 * entry without value ("key=") has a NULL value, the values stay text (YValue
 * strings) until the bag is applied.
 * @param hValue The text; NULL reads as the empty text, an empty bag.
 * @param hFormat Accepted and not used.
 * @param[out] phPropertyBag Receives the new bag, which the caller releases
 *        with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phPropertyBag is NULL ("phValue is NULL"); -13
 *         "Equals sign not found inside string", "Key not found inside string"
 *         or "NULL character inside string" for a malformed text; -10
 *         "Property with the specified key already exists in the YPropertyBag"
 *         for a key given twice; -4 when memory runs out. */
Y_API YResult YPropertyBagParse(HYString hValue, HYString hFormat, HYObject* phPropertyBag) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses the text form of a property bag into a new bag, as YPropertyBagParse
 * does; the format, char text (A) or UTF-16 text (W), is accepted and not
 * used.
 * @param hValue The text; NULL reads as the empty text.
 * @param szFormat Accepted and not used.
 * @param[out] phPropertyBag Receives the new bag, which the caller releases
 *        with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phPropertyBag is NULL ("phValue is NULL"); -13
 *         "Equals sign not found inside string", "Key not found inside string"
 *         or "NULL character inside string" for a malformed text; -10
 *         "Property with the specified key already exists in the YPropertyBag"
 *         for a key given twice; -4 when memory runs out. */
Y_API YResult YPropertyBagParseA(HYString hValue, const YAChar* szFormat, HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseW(HYString hValue, const YWChar* szFormat, HYObject* phPropertyBag) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a NUL-terminated text form of a property bag into a new bag, as
 * YPropertyBagParse does; text and format are char text (A) or UTF-16 text
 * (W), the format not used.
 * @param szValue The text; NULL reads as the empty text.
 * @param szFormat Accepted and not used.
 * @param[out] phPropertyBag Receives the new bag, which the caller releases
 *        with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phPropertyBag is NULL ("phValue is NULL"); -13
 *         "Equals sign not found inside string" or "Key not found inside
 *         string" for a malformed text; -10 "Property with the specified key
 *         already exists in the YPropertyBag" for a key given twice; -4 when
 *         memory runs out. */
Y_API YResult YPropertyBagParseCharsA(const YAChar* szValue, const YAChar* szFormat,
                                      HYObject* phPropertyBag) Y_NOEXCEPT;
Y_API YResult YPropertyBagParseCharsW(const YWChar* szValue, const YWChar* szFormat,
                                      HYObject* phPropertyBag) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * Parses the text form of a property bag into a new bag, answering a malformed
 * text through pResult. The text: entries key=value separated by ";", white
 * space around keys and values dropped; an entry without value ("key=") has a
 * NULL value, the values stay text (YValue strings) until the bag is applied.
 * @param hValue The text; NULL reads as the empty text, an empty bag.
 * @param hFormat Accepted and not used.
 * @param[out] phPropertyBag Receives the new bag, which the caller releases
 *        with YObjectUnref; NULL for a malformed text. Not NULL.
 * @param[out] pResult Receives whether the text was well formed. Not NULL.
 * @return Y_OK, also for a malformed text; -11 when phPropertyBag ("phValue is
 *         NULL") or pResult is NULL; -10 "Property with the specified key
 *         already exists in the YPropertyBag" for a key given twice (not
 *         answered through pResult); -4 when memory runs out. */
Y_API YResult YPropertyBagTryParse(HYString hValue, HYString hFormat, HYObject* phPropertyBag,
                                   YBoolean* pResult) Y_NOEXCEPT;
/** @{ */
/** \ingroup values
 * Parses the text form of a property bag, answering a malformed text through
 * pResult, as YPropertyBagTryParse does; the format, char text (A) or UTF-16
 * text (W), is accepted and not used.
 * @param hValue The text; NULL reads as the empty text.
 * @param szFormat Accepted and not used.
 * @param[out] phPropertyBag Receives the new bag, which the caller releases
 *        with YObjectUnref; NULL for a malformed text. Not NULL.
 * @param[out] pResult Receives whether the text was well formed. Not NULL.
 * @return Y_OK, also for a malformed text; -11 when phPropertyBag ("phValue is
 *         NULL") or pResult is NULL; -10 "Property with the specified key
 *         already exists in the YPropertyBag" for a key given twice (not
 *         answered through pResult); -4 when memory runs out. */
Y_API YResult YPropertyBagTryParseA(HYString hValue, const YAChar* szFormat, HYObject* phPropertyBag,
                                    YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParseW(HYString hValue, const YWChar* szFormat, HYObject* phPropertyBag,
                                    YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** @{ */
/** \ingroup values
 * Parses a NUL-terminated text form of a property bag, answering a malformed
 * text through pResult, as YPropertyBagTryParse does; text and format are char
 * text (A) or UTF-16 text (W), the format not used.
 * @param szValue The text; NULL reads as the empty text.
 * @param szFormat Accepted and not used.
 * @param[out] phPropertyBag Receives the new bag, which the caller releases
 *        with YObjectUnref; NULL for a malformed text. Not NULL.
 * @param[out] pResult Receives whether the text was well formed. Not NULL.
 * @return Y_OK, also for a malformed text; -11 when phPropertyBag ("phValue is
 *         NULL") or pResult is NULL; -10 "Property with the specified key
 *         already exists in the YPropertyBag" for a key given twice (not
 *         answered through pResult); -4 when memory runs out. */
Y_API YResult YPropertyBagTryParseCharsA(const YAChar* szValue, const YAChar* szFormat, HYObject* phPropertyBag,
                                         YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YPropertyBagTryParseCharsW(const YWChar* szValue, const YWChar* szFormat, HYObject* phPropertyBag,
                                         YBoolean* pResult) Y_NOEXCEPT;
/** @} */
/** \ingroup values
 * The Dispose slot of YPropertyBag: releases every entry and the entries'
 * storage (the object is freed by its last YObjectUnref, which calls this).
 * @param hObject The bag. Not NULL.
 * @return Y_OK; -11 when hObject is NULL; the first failure to release a
 *         value; -10 "The object is not of the expected type" for an hObject
 *         that is not a property bag. */
Y_API YResult YPropertyBagDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup values
 * The Clone slot of YPropertyBag: a new bag with the same keys and references
 * to the same values.
 * @param hObject The bag. Not NULL.
 * @param[out] phClonedObject Receives the new bag, which the caller releases
 *        with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hObject or phClonedObject is NULL; -10 "The object is
 *         not of the expected type" for an hObject that is not a property bag. */
Y_API YResult YPropertyBagClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** \ingroup values
 * The ToString slot of YPropertyBag: the text form key=value;key=value, each
 * value as YObjectToString writes it (nothing after "=" for an entry without
 * value), which parses back to the same keys.
 * @param hObject The bag. Not NULL.
 * @param hFormat Accepted and not used.
 * @param[out] phValue Receives the text as a new string, which the caller
 *        releases with YStringUnref. Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; a failure of a value's
 *         text; -10 "The object is not of the expected type" for an hObject
 *         that is not a property bag. */
Y_API YResult YPropertyBagToString(HYObject hObject, HYString hFormat, HYString* phValue) Y_NOEXCEPT;
/** \ingroup values
 * The Parse slot of YPropertyBag: the parsing of YPropertyBagParse and
 * YPropertyBagTryParse.
 * @param hType The type the slot is called for; not used.
 * @param hValue The text; NULL reads as the empty text, an empty bag.
 * @param hFormat Accepted and not used.
 * @param tryParse Non-zero to answer a malformed text through pResult rather
 *        than fail.
 * @param[out] phObject Receives the new bag, which the caller releases with
 *        YObjectUnref; NULL on failure and for a malformed text. Not NULL.
 * @param[out] pResult With tryParse, receives whether the text was well
 *        formed; not NULL then.
 * @return Y_OK (with tryParse also for a malformed text); -11 when phObject
 *         ("phValue is NULL") or, with tryParse, pResult is NULL; without
 *         tryParse, -13 for a malformed text, as YPropertyBagParse; -10
 *         "Property with the specified key already exists in the YPropertyBag"
 *         for a key given twice; -4 when memory runs out. */
Y_API YResult YPropertyBagParseSlot(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse,
                                    HYObject* phObject, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Expandable objects ------------------------------------------------------- */

/** The instance of YExpandableObject: an abstract object type whose
 * instances carry, beside their declared properties, named values added at
 * run time, kept in a YPropertyBag made on first need. Reads and writes by
 * name consult the bag first; writing an undeclared name extends the object.
 * Its property listing ends with one YExpandablePropertyDescriptor per bag
 * entry. */
typedef struct YExpandableObjectData_ {
  /** The object header. */
  struct YObject_ header;
  HYObject properties;  /**< owned YPropertyBag, or NULL */
} YExpandableObjectData;

/** The class slot of YExpandableObject, after the object slots. */
typedef struct YExpandableObjectTypeRecord_ {
  /** @{ */
  /** The object record and the slot behind YExpandableObjectCopyFrom. */
  YObjectTypeRecord object;
  YResult (*CopyFrom)(HYObject hObject, HYObject hSrcObject);
  /** @} */
} YExpandableObjectTypeRecord;

/** \ingroup values
 * Hands out the abstract type YExpandableObject, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YExpandableObjectTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Copies another object's values into an expandable object through its type's
 * CopyFrom slot (YExpandableObjectCopyFromSlot unless a derived type has its
 * own).
 * @param hObject The expandable object (an instance of a type derived from
 *        YExpandableObject). Not NULL.
 * @param hSrcObject The object copied from.
 * @return Y_OK; -11 when hObject is NULL; -10 "The object is not of the
 *         expected type" for an object that is not expandable; the failures of
 *         the slot. */
Y_API YResult YExpandableObjectCopyFrom(HYObject hObject, HYObject hSrcObject) Y_NOEXCEPT;
/** \ingroup values
 * Gives the property bag of an expandable object's added values, made empty on
 * first need.
 * @param hObject The expandable object (an instance of a type derived from
 *        YExpandableObject). Not NULL.
 * @param[out] phValue Receives a new reference to the bag, which the caller
 *        releases with YObjectUnref; changes to it are the object's. Not NULL.
 * @return Y_OK; -11 when hObject or phValue is NULL; a failure to make the
 *         bag; -10 "The object is not of the expected type" for an hObject that
 *         is not an expandable object. */
Y_API YResult YExpandableObjectGetPropertyBag(HYObject hObject, HYObject* phValue) Y_NOEXCEPT;
/** \ingroup values
 * Makes the empty property bag of an expandable object's added values unless
 * it has one.
 * @param pObject The expandable object. Not NULL.
 * @return Y_OK; -11 when pObject is NULL; a failure to make the bag; -10 "The
 *         object is not of the expected type" for a pObject that is not an
 *         expandable object. */
Y_API YResult YExpandableObjectEnsureProperties(HYObject pObject) Y_NOEXCEPT;
/** \ingroup values
 * The Dispose slot of YExpandableObject: releases the bag of added values.
 * @param hObject The expandable object (an instance of a type derived from
 *        YExpandableObject). Not NULL.
 * @return Y_OK; -11 when hObject is NULL; a failure to release the bag; -10
 *         "The object is not of the expected type" for an hObject that is not
 *         an expandable object. */
Y_API YResult YExpandableObjectDispose(HYObject hObject) Y_NOEXCEPT;
/** \ingroup values
 * The Clone slot of YExpandableObject: a new instance of the object's type
 * with the object's values copied by YExpandableObjectCopyFrom.
 * @param hObject The expandable object (an instance of a type derived from
 *        YExpandableObject). Not NULL.
 * @param[out] phClonedObject Receives the new object, which the caller
 *        releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when hObject or phClonedObject is NULL; the failures of
 *         creating the instance and of YExpandableObjectCopyFrom; -10 "The
 *         object is not of the expected type" for an hObject that is not an
 *         expandable object. */
Y_API YResult YExpandableObjectClone(HYObject hObject, HYObject* phClonedObject) Y_NOEXCEPT;
/** \ingroup values
 * The GetProperties slot of YExpandableObject: one
 * YExpandablePropertyDescriptor per added value, in the bag's order, or the
 * base type's properties when the object has no bag.
 * @param hType The type the slot is called for: the object's or one of its
 *        bases.
 * @param hObject The object, or NULL for the type's own.
 * @param[out] parhProperties Receives a new array of new descriptor references
 *        (NULL for none), which the caller releases with YObjectFreeArray. Not
 *        NULL.
 * @param[out] pPropertyCount Receives the number of descriptors. Not NULL.
 * @return Y_OK; -11 when parhProperties or pPropertyCount is NULL; the
 *         failures of the base type's slot; -10 "The object is not of the
 *         expected type" for an hType that is not a type or an hObject that is
 *         not an expandable object. */
Y_API YResult YExpandableObjectGetProperties(HYType hType, HYObject hObject, HYObject** parhProperties,
                                             YInt32* pPropertyCount) Y_NOEXCEPT;
/** \ingroup values
 * The GetPropertyValue slot of YExpandableObject: an added value of that name,
 * cast to hValueType, or else the declared property through the base type's
 * slot.
 * @param hType The type the slot is called for: the object's or one of its
 *        bases.
 * @param hObject The object.
 * @param hName The property's name.
 * @param hValueType The type the value is read as; NULL gives the boxed
 *        YValue.
 * @param attributes The attributes of the read value.
 * @param[out] pValue Receives the value, as YCastValues writes it. Not NULL.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values pValue holds.
 * @param[out] pHasValue With yaNullable, receives whether there is a value.
 * @return Y_OK; the failures of the cast (YCastValues) and of the base type's
 *         slot (such as -100 for a name the type does not declare); -10 "The
 *         object is not of the expected type" for an hType or hValueType that
 *         is not a type or an hObject that is not an expandable object. */
Y_API YResult YExpandableObjectGetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                                YAttributes attributes, void* pValue, YSizeType valueSize,
                                                YInt32 valuesLength, YBoolean* pHasValue) Y_NOEXCEPT;
/** \ingroup values
 * The SetPropertyValue slot of YExpandableObject: writes an added value of
 * that name, or else a declared property, or else adds the name with the value
 * boxed to the object's bag and raises its PropertyChanged event.
 * @param hType The type the slot is called for: the object's or one of its
 *        bases.
 * @param hObject The object; NULL only for a static declared property.
 * @param hName The property's name.
 * @param hValueType The type of the value given.
 * @param attributes The attributes of the value given.
 * @param[in] pValue The value(s) written.
 * @param valueSize The size of pValue in bytes.
 * @param valuesLength The number of values pValue holds.
 * @param hasValue With yaNullable, whether there is a value.
 * @return Y_OK; -11 when hType is NULL for a name not added, and when hObject
 *         is NULL for a name the type does not declare (the message names
 *         pObject); the failures of the declared property's write (such as -6
 *         "The specified property can not be written" for a read-only one)
 *         and of boxing the value; -10 "The object is not of the expected type"
 *         for an hType or hValueType that is not a type or an hObject that is
 *         not an expandable object. */
Y_API YResult YExpandableObjectSetPropertyValue(HYType hType, HYObject hObject, HYString hName, HYType hValueType,
                                                YAttributes attributes, const void* pValue, YSizeType valueSize,
                                                YInt32 valuesLength, YBoolean hasValue) Y_NOEXCEPT;
/** \ingroup values
 * The ResetPropertyValue slot of YExpandableObject: an added value has no
 * default and is refused; a declared property goes to the base type's slot.
 * @param hType The type the slot is called for: the object's or one of its
 *        bases.
 * @param hObject The object.
 * @param hName The property's name.
 * @return Y_OK; -7 "The specified property can not be reset" for an added
 *         value; the failures of the base type's slot; -10 "The object is not
 *         of the expected type" for an hType that is not a type or an hObject
 *         that is not an expandable object. */
Y_API YResult YExpandableObjectResetPropertyValue(HYType hType, HYObject hObject, HYString hName) Y_NOEXCEPT;
/** \ingroup values
 * The CopyFrom slot of YExpandableObject: from an object of the same type, its
 * property values (YObjectCopyFrom) and a clone of its bag; from another
 * expandable object, each of its added values written as a property (raising
 * PropertyChanged).
 * @param hObject The expandable object (an instance of a type derived from
 *        YExpandableObject). Not NULL.
 * @param hSrcObject The expandable object copied from. Not NULL.
 * @return Y_OK; -11 when hObject or hSrcObject is NULL; the failures of
 *         YObjectCopyFrom, of the clone and of the property writes; -10 "The
 *         object is not of the expected type" for an hObject or hSrcObject that
 *         is not an expandable object. */
Y_API YResult YExpandableObjectCopyFromSlot(HYObject hObject, HYObject hSrcObject) Y_NOEXCEPT;

/** \ingroup values
 * Hands out the type YExpandablePropertyDescriptor, the descriptor of one
 * added value of an expandable object, registered on its first use.
 * @param[out] phType Receives a new reference to the type, which the caller
 *        releases with YObjectUnref; NULL on failure. Not NULL.
 * @return Y_OK; -11 when phType is NULL (the message names phValue); on the
 *         first use, a failure to register the type (-7 once the core's stop
 *         has begun, -4). */
Y_API YResult YExpandablePropertyDescriptorTypeOf(HYType* phType) Y_NOEXCEPT;
/** \ingroup values
 * Makes the property descriptor of one added value of an expandable object:
 * its raw name and name the key, attributes 0.
 * @param hName The key; neither NULL nor empty.
 * @param[out] phPropertyDescriptor Receives the new descriptor, which the
 *        caller releases with YObjectUnref. Not NULL.
 * @return Y_OK; -11 when phPropertyDescriptor is NULL; -10 "hRawName is NULL
 *         or an empty string". */
Y_API YResult YExpandablePropertyDescriptorCreate(HYString hName, HYObject* phPropertyDescriptor) Y_NOEXCEPT;

#endif
