// What the object and type system shares inside the library: the object
// header, the type record with the value operations that containers call
// through it, and a constructor of type records for the tests.  The record
// holds only what the value operations need until types are registered.
#pragma once

#include "core/types.h"

// The header every object begins with; the count changes only atomically.
struct YObject_ {
  YInt32 refCount;
};

namespace ycore {

// The value operations of a type.  Each may be NULL; the value operations of
// the public interface then apply their fallbacks.  Sizes are checked before a
// procedure is called.
typedef YResult (*TypeDisposeValueProc)(void* pValue, YSizeType valueSize);
typedef YResult (*TypeCopyValueProc)(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                     YSizeType dstValueSize);
typedef YResult (*TypeSetValueProc)(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                    YSizeType dstValueSize);
typedef YResult (*TypeEqualsValuesProc)(const void* pValue1, YSizeType value1Size, const void* pValue2,
                                        YSizeType value2Size, YBoolean* pResult);

}  // namespace ycore

// A type record: an object whose instance describes one type's values.
struct YType_ {
  YObject_ header;
  YSizeType valueSize;    // stored size of one value
  YBoolean isEquatable;   // byte-wise equality applies when EqualsValues is absent
  ycore::TypeDisposeValueProc DisposeValue;  // releases what one value owns
  ycore::TypeCopyValueProc CopyValue;        // copies into an uninitialised destination
  ycore::TypeSetValueProc SetValue;          // assigns over an initialised destination
  ycore::TypeEqualsValuesProc EqualsValues;  // stores a YBoolean
};

namespace ycore {

inline HYObject TypeAsObject(HYType hType) noexcept { return hType == nullptr ? nullptr : &hType->header; }

// True when values of the type own something that DisposeValue releases.
inline bool TypeHasDisposeValue(HYType hType) noexcept { return hType != nullptr && hType->DisposeValue != nullptr; }

// What a test type is made of.
struct TypeOpsForTests {
  YSizeType valueSize;
  YBoolean isEquatable;
  TypeDisposeValueProc DisposeValue;
  TypeCopyValueProc CopyValue;
  TypeSetValueProc SetValue;
  TypeEqualsValuesProc EqualsValues;
};

// Creates a type record from its value operations, with one reference held by
// the caller and released with YObjectUnref.  The tests use it in place of
// registered types, which the type system will provide.
YResult TypeCreateForTests(const TypeOpsForTests& ops, HYType* phType) noexcept;

}  // namespace ycore
