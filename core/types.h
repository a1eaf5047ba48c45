/* YCore's object and type system: counting objects, the value operations of
 * a YType (size, dispose, copy, assign, equality) that containers use for
 * values of any type, and YList, the growable array of fixed-size elements
 * that records embed.  Plain C; every function is extern "C" and never throws. */
#ifndef Y_CORE_TYPES_H
#define Y_CORE_TYPES_H

#include "core/core.h"

/* A type's type function: stores a counted reference to the type. */
typedef YResult (*YTypeOfProc)(HYType* phType);

/* ---- Objects -------------------------------------------------------------- */

/* Adds one reference; returns the new count. */
Y_API YResult YObjectRef(HYObject hObject) Y_NOEXCEPT;
/* Releases one reference and frees the object at zero; returns the new count. */
Y_API YResult YObjectUnref(HYObject hObject) Y_NOEXCEPT;

/* ---- Value operations of a type -------------------------------------------- */

/* Values are passed as a pointer to the stored value and its size in bytes;
 * arrays of values as a pointer, a total size in bytes and a count. */
Y_API YResult YTypeGetValueSize(HYType hType, YSizeType* pValue) Y_NOEXCEPT;
Y_API YResult YTypeCheckValueSize(HYType hType, const void* pValue, YSizeType valueSize,
                                  YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YTypeDisposeValue(HYType hType, void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YTypeDisposeValues(HYType hType, void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
/* Copies into an uninitialised destination. */
Y_API YResult YTypeCopyValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                             YSizeType dstValueSize) Y_NOEXCEPT;
/* Assigns over a destination that holds a value, releasing its old content. */
Y_API YResult YTypeSetValue(HYType hType, const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                            YSizeType dstValueSize) Y_NOEXCEPT;
Y_API YResult YTypeEqualsValues(HYType hType, const void* pValue1, YSizeType value1Size, const void* pValue2,
                                YSizeType value2Size, YBoolean* pResult) Y_NOEXCEPT;

/* ---- Growable list ---------------------------------------------------------- */

/* A growable array of fixed-size elements, embedded by value.  With an element
 * type every element is copied, assigned, compared and disposed through the
 * type's value operations and the list holds one reference to the type;
 * without one the elements are plain bytes.  The list has no lock. */
typedef struct YList_ {
  YInt32 maxCapacity;    /* upper bound of capacity */
  YInt32 growth;         /* 0: fixed; > 0: grow by that many; < 0: by max(capacity, 4) / -growth */
  YInt32 capacity;       /* element slots in items */
  YInt32 count;          /* live elements */
  YSizeType alignment;   /* 0: plain items block; else an aligned block */
  YSizeType elementSize; /* bytes per element */
  HYType elementType;    /* counted reference, or NULL */
  void* items;           /* NULL while capacity is 0 */
} YList;

Y_API YResult YListInitEx(YList* pList, YSizeType elementSize, HYType hElementType, YInt32 capacity,
                          YInt32 maxCapacity, YInt32 growth, YSizeType alignment) Y_NOEXCEPT;
Y_API YResult YListInitCapacity(YList* pList, YSizeType elementSize, HYType hElementType, YInt32 capacity) Y_NOEXCEPT;
Y_API YResult YListInit(YList* pList, YSizeType elementSize, HYType hElementType) Y_NOEXCEPT;
Y_API YResult YListDispose(YList* pList) Y_NOEXCEPT;

Y_API YResult YListGetCapacity(const YList* pList, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YListSetCapacity(YList* pList, YInt32 value) Y_NOEXCEPT;
Y_API YResult YListEnsureCapacity(YList* pList, YInt32 value) Y_NOEXCEPT;
Y_API YResult YListEnsureRoom(YList* pList, YInt32 count) Y_NOEXCEPT;
Y_API YResult YListGetCount(const YList* pList, YInt32* pValue) Y_NOEXCEPT;
Y_API YResult YListSetCount(YList* pList, YInt32 value) Y_NOEXCEPT;

/* Slot addresses, for loops that work on the items directly. */
Y_API YResult YListGetPtr(YList* pList, YInt32 index, YSizeType elementSize, HYType hValueType,
                          void** ppValue) Y_NOEXCEPT;
Y_API YResult YListGetBegin(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValue) Y_NOEXCEPT;
Y_API YResult YListGetEnd(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValue) Y_NOEXCEPT;
Y_API YResult YListGetPtrEx(YList* pList, YInt32 index, YSizeType elementSize, HYType hValueType,
                            YBoolean checkIndex, void** ppValue) Y_NOEXCEPT;

/* Get hands the caller a copy that the caller owns and disposes. */
Y_API YResult YListGet(const YList* pList, YInt32 index, HYType hValueType, void* pValue,
                       YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListSet(YList* pList, YInt32 index, HYType hValueType, const void* pValue,
                       YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListInsert(YList* pList, YInt32 index, HYType hValueType, const void* pValue,
                          YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListAdd(YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListInsertRange(YList* pList, YInt32 index, HYType hValueType, const void* pValues,
                               YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListAddRange(YList* pList, HYType hValueType, const void* pValues, YSizeType valuesSize,
                            YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListInsertList(YList* pList, YInt32 index, const YList* pSrcList) Y_NOEXCEPT;
Y_API YResult YListAddList(YList* pList, const YList* pSrcList) Y_NOEXCEPT;

Y_API YResult YListRemoveAt(YList* pList, YInt32 index) Y_NOEXCEPT;
Y_API YResult YListRemoveRange(YList* pList, YInt32 index, YInt32 count) Y_NOEXCEPT;
/* *pIndex (pIndex may be NULL) receives the index removed or -1. */
Y_API YResult YListRemove(YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                          YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YListClear(YList* pList) Y_NOEXCEPT;

/* Searches store the index found or -1. */
Y_API YResult YListIndexOfEx(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                             YInt32 startIndex, YInt32 count, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListIndexOfFrom(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                               YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListIndexOf(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                           YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListLastIndexOfEx(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                 YInt32 startIndex, YInt32 count, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListLastIndexOfFrom(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                                   YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListLastIndexOf(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                               YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListContains(const YList* pList, HYType hValueType, const void* pValue, YSizeType valueSize,
                            YBoolean* pResult) Y_NOEXCEPT;

/* Copies into the caller's array and returns the number copied; a NULL array
 * with valuesSize 0 asks for that number. */
Y_API YResult YListCopyToEx(const YList* pList, YInt32 index, YInt32 count, HYType hValueType, void* pValues,
                            YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListCopyTo(const YList* pList, HYType hValueType, void* pValues, YSizeType valuesSize,
                          YInt32 valuesLength) Y_NOEXCEPT;
/* Copies into a new block that the caller frees with YMemoryFree. */
Y_API YResult YListToArrayEx(const YList* pList, YInt32 index, YInt32 count, YSizeType elementSize,
                             HYType hValueType, void** ppValues, YInt32* pValuesLength) Y_NOEXCEPT;
Y_API YResult YListToArray(const YList* pList, YSizeType elementSize, HYType hValueType, void** ppValues,
                           YInt32* pValuesLength) Y_NOEXCEPT;
/* Hands the items block and its elements to the caller, who frees the block
 * with YMemoryFree, or YMemoryFreeAligned for a list with an alignment. */
Y_API YResult YListDetachArray(YList* pList, YSizeType elementSize, HYType hValueType, void** ppValues,
                               YInt32* pValuesLength) Y_NOEXCEPT;

/* The same operations with the type given by its type function (NULL: no
 * type); the temporary type reference is released before returning. */
Y_API YResult YListInitExByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, YInt32 capacity,
                                  YInt32 maxCapacity, YInt32 growth, YSizeType alignment) Y_NOEXCEPT;
Y_API YResult YListInitCapacityByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                        YInt32 capacity) Y_NOEXCEPT;
Y_API YResult YListInitByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf) Y_NOEXCEPT;
Y_API YResult YListGetPtrByTypeOf(YList* pList, YInt32 index, YSizeType elementSize, YTypeOfProc pTypeOf,
                                  void** ppValue) Y_NOEXCEPT;
Y_API YResult YListGetBeginByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                    void** ppValue) Y_NOEXCEPT;
Y_API YResult YListGetEndByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf,
                                  void** ppValue) Y_NOEXCEPT;
Y_API YResult YListGetByTypeOf(const YList* pList, YInt32 index, YTypeOfProc pTypeOf, void* pValue,
                               YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListSetByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValue,
                               YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListInsertByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValue,
                                  YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListAddByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize) Y_NOEXCEPT;
Y_API YResult YListInsertRangeByTypeOf(YList* pList, YInt32 index, YTypeOfProc pTypeOf, const void* pValues,
                                       YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListAddRangeByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValues, YSizeType valuesSize,
                                    YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListRemoveByTypeOf(YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                  YInt32* pIndex) Y_NOEXCEPT;
Y_API YResult YListIndexOfExByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                     YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                     YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListIndexOfFromByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                       YSizeType valueSize, YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListIndexOfByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                   YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListLastIndexOfExByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                         YSizeType valueSize, YInt32 startIndex, YInt32 count,
                                         YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListLastIndexOfFromByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                           YSizeType valueSize, YInt32 startIndex, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListLastIndexOfByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue,
                                       YSizeType valueSize, YInt32* pResult) Y_NOEXCEPT;
Y_API YResult YListContainsByTypeOf(const YList* pList, YTypeOfProc pTypeOf, const void* pValue, YSizeType valueSize,
                                    YBoolean* pResult) Y_NOEXCEPT;
Y_API YResult YListCopyToExByTypeOf(const YList* pList, YInt32 index, YInt32 count, YTypeOfProc pTypeOf,
                                    void* pValues, YSizeType valuesSize, YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListCopyToByTypeOf(const YList* pList, YTypeOfProc pTypeOf, void* pValues, YSizeType valuesSize,
                                  YInt32 valuesLength) Y_NOEXCEPT;
Y_API YResult YListToArrayExByTypeOf(const YList* pList, YInt32 index, YInt32 count, YSizeType elementSize,
                                     YTypeOfProc pTypeOf, void** ppValues, YInt32* pValuesLength) Y_NOEXCEPT;
Y_API YResult YListToArrayByTypeOf(const YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, void** ppValues,
                                   YInt32* pValuesLength) Y_NOEXCEPT;
Y_API YResult YListDetachArrayByTypeOf(YList* pList, YSizeType elementSize, YTypeOfProc pTypeOf, void** ppValues,
                                       YInt32* pValuesLength) Y_NOEXCEPT;

#endif
