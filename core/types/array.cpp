// YArray: the boxed, typed array of values, the array form of YValue with
// the same instance (values_private.h).  Its type record derives from YValue
// and adds nothing; the creators and readers below go through YValue and the
// value cast engine.  Arrays never change after creation.
#include "core/types/types_private.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/text.h"

namespace {

HYType gArrayType = nullptr;

const YObjectTypeRecord kArrayRecord = {
    {
        {},                               // header
        nullptr,                          // typeVariable
        nullptr,                          // cachedName
        0,                                // cachedNameHash
        nullptr,                          // module
        nullptr,                          // baseType
        YCoreModuleOf,                    // moduleOf
        YValueTypeOf,                     // baseTypeOf
        sizeof(YObjectTypeRecord),        // baseSize
        sizeof(YObjectTypeRecord),        // size
        0,                                // reserved
        sizeof(YValue_),                  // baseInstanceSize
        sizeof(YValue_),                  // instanceSize
        ytcArray,                         // typeCode
        Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC,  // kind
        nullptr,                          // relatedTypeOf
        u"YArray",                        // name
        nullptr,                          // valueNamePrefix
        nullptr,                          // members
        0,                                // memberCount
        Y_FALSE,                          // isEquatable
        Y_FALSE,                          // isComparable
        Y_FALSE,                          // isParsable
        nullptr,                          // DisposeValue
        nullptr,                          // CopyValue
        nullptr,                          // SetValue
        nullptr,                          // EqualsValues
        nullptr,                          // CompareValues
        nullptr,                          // GetValueHashCode
        nullptr,                          // ValueToString
        nullptr,                          // ParseValue
    },
    0,                                    // staticInitRunning
    0,                                    // staticInitDone
    0,                                    // instanceOffset
    Y_FALSE,                              // isStatic
    Y_TRUE,                               // isSealed
    nullptr,                              // ownerTypeOf
    nullptr,                              // staticInit
    nullptr,                              // staticUninit
    nullptr,                              // instanceInit
    nullptr,                              // dispose: YValue's
    Y_FALSE,                              // isCloneable
    Y_FALSE,                              // isSerializable
    Y_FALSE,                              // isMemorySerializable
    {},                                   // slots: all YValue's
};

}  // namespace

// ---- The type ------------------------------------------------------------------------

extern "C" YResult YArrayDefineType(HYType* ppType) noexcept {
  Y_CHECK_ARG_NULL(ppType);
  return ycore::TypeDefineFrom(&kArrayRecord, sizeof kArrayRecord, ppType);
}

extern "C" YResult YArrayTypeOf(HYType* phValue) noexcept {
  return ycore::TypeOfVariable(YArrayDefineType, &gArrayType, phValue);
}
