// The pair struct types YKeyValuePair (two objects) and YNameValuePair (a
// text key and an object, in practice a YValue): their records with the two
// fields, and the lifetime functions and value slots by which the type
// system, lists and casts copy, assign and dispose them.
#include "core/module_kit.h"
#include "core/values/primitive_private.h"

#include "core/types/member_private.h"

#include <cstddef>

// Holds and releases the two references that each pair struct owns. Init and Copy go through
// TakePair, which acquires a reference to both members before it writes the destination; Dispose
// goes through ReleasePair; Set goes through SetPair, which combines the two. Init and Copy
// overwrite the destination without releasing what it held, so they suit fresh storage, while Set
// needs a destination that already holds a valid pair. The value slots named in the type records
// reach the same functions through adapters that also take the storage size.
static_assert(sizeof(YKeyValuePair) == 16 && offsetof(YKeyValuePair, Key) == 0 &&
                  offsetof(YKeyValuePair, Value) == 8,
              "key-value pair layout");
static_assert(sizeof(YNameValuePair) == 16 && offsetof(YNameValuePair, Key) == 0 &&
                  offsetof(YNameValuePair, Value) == 8,
              "name-value pair layout");

namespace {

// Both records use this one size; the assertions above tie it to the real structs, so an added
// field stops the build instead of leaving a wrong instance size.
constexpr YSizeType kPairSize = 16;

YMemberInfo kKeyValuePairFields[] = {
    Y_FIELD_MEMBER_OF(YKeyValuePair, Key, YObjectTypeOf),
    Y_FIELD_MEMBER_OF(YKeyValuePair, Value, YObjectTypeOf),
};

YMemberInfo kNameValuePairFields[] = {
    Y_FIELD_MEMBER(YNameValuePair, Key),
    Y_FIELD_MEMBER_OF(YNameValuePair, Value, YObjectTypeOf),
};

// Two handle fields; the value slots keep the references the fields hold.
constexpr YStructTypeRecord kKeyValuePairRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YKeyValuePair",
    .instanceSize = kPairSize,
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .valueSlots = {
        .DisposeValue = YKeyValuePairDisposeValue,
        .CopyValue = YKeyValuePairCopyValue,
        .SetValue = YKeyValuePairSetValue,
    },
}, kKeyValuePairFields);
// CopyValue and SetValue have the same signature but differ in what they expect of the
// destination: the first ignores its old contents, the second releases them.
constexpr YStructTypeRecord kNameValuePairRecord = ycore::StructRecord(YCoreModuleOf, {
    .name = u"YNameValuePair",
    .instanceSize = kPairSize,
    .kind = Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_PUBLIC,
    .valueSlots = {
        .DisposeValue = YNameValuePairDisposeValue,
        .CopyValue = YNameValuePairCopyValue,
        .SetValue = YNameValuePairSetValue,
    },
}, kNameValuePairFields);

// Releases both handles; the first failure is returned, but the second
// handle is released even then so that it does not leak.
YResult ReleasePair(HYObject hKey, HYObject hValue) {
  // A null handle counts as nothing to release and as success.
  YResult result = hKey != nullptr ? YObjectUnref(hKey) : Y_OK;
  YResult valueResult = hValue != nullptr ? YObjectUnref(hValue) : Y_OK;
  // When both releases fail, the key's code wins. A non-failing code other than Y_OK is folded
  // into Y_OK.
  return Y_FAILED(result) ? result : (Y_FAILED(valueResult) ? valueResult : Y_OK);
}

// Overload for a string key: the result of YStringUnref is not looked at, so only the value's
// release can make this fail.
YResult ReleasePair(HYString hKey, HYObject hValue) {
  YStringUnref(hKey);
  YResult result = hValue != nullptr ? YObjectUnref(hValue) : Y_OK;
  return Y_FAILED(result) ? result : Y_OK;
}

// Both references are taken into a local pair; the destination is written
// only when both are held.
YResult TakePair(HYObject hKey, HYObject hValue, YKeyValuePair* pPair) {
  YKeyValuePair pair{};
  // A failure here can return at once, since no reference is held yet.
  Y_CHECK(YObjectRefOut(hKey, &pair.Key));
  YResult result = YObjectRefOut(hValue, &pair.Value);
  if (Y_FAILED(result)) {
    // The guard spans the cleanup release, whose own result is dropped; the caller receives the
    // failure from taking the value.
    ycore::ErrorGuard guard;
    // Only the key was acquired, so null stands in for the value and is skipped.
    ReleasePair(pair.Key, nullptr);
    return result;
  }
  *pPair = pair;
  return Y_OK;
}

// Same order and rollback as the object-key overload, with the key's reference obtained through
// YStringClone.
YResult TakePair(HYString hKey, HYObject hValue, YNameValuePair* pPair) {
  YNameValuePair pair{};
  Y_CHECK(YStringClone(hKey, &pair.Key));
  YResult result = YObjectRefOut(hValue, &pair.Value);
  if (Y_FAILED(result)) {
    YStringUnref(pair.Key);
    return result;
  }
  *pPair = pair;
  return Y_OK;
}

// Assignment: the new references first, so that a pair assigned to itself
// stays alive, then the old ones released.  When releasing fails the new
// references are given back and that failure returned.
template <typename Pair>
YResult SetPair(const Pair* pSrcValue, Pair* pDstValue) {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  // Can stay uninitialised: TakePair fills both fields on success, and on failure the function
  // returns before reading them.
  Pair pair;
  // If this fails, the destination still holds its old pair, untouched.
  Y_CHECK(TakePair(pSrcValue->Key, pSrcValue->Value, &pair));
  // For a self-assigned pair whose object has one reference, the count goes from 1 to 2 above and
  // back to 1 here; releasing first would take it to 0 and destroy the object before it could be
  // referenced again.
  YResult result = ReleasePair(pDstValue->Key, pDstValue->Value);
  if (Y_FAILED(result)) {
    ycore::ErrorGuard guard;
    ReleasePair(pair.Key, pair.Value);
    return result;
  }
  *pDstValue = pair;
  // The struct assignment hands the local pair's references to the destination, so nothing is
  // released on this path.
  return Y_OK;
}

// Shared by the char and wide Init forms. The pair gets its own key reference through
// YNameValuePairInit, so it does not depend on the string handle passed to the lambda.
template <typename T>
YResult NameInitChars(const T* szKey, HYObject hValue, YNameValuePair* pValue) {
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YNameValuePairInit(hKey, hValue, pValue); });
}

}  // namespace

// ---- Type functions -------------------------------------------------------------------

Y_DEFINE_TYPE_FUNCTIONS(YKeyValuePair, kKeyValuePairRecord);
Y_DEFINE_TYPE_FUNCTIONS(YNameValuePair, kNameValuePairRecord);

// ---- YKeyValuePair --------------------------------------------------------------------

extern "C" YResult YKeyValuePairInit(HYObject hKey, HYObject hValue, YKeyValuePair* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  return TakePair(hKey, hValue, pValue);
}
// The destination's previous handles are overwritten, not released; use YKeyValuePairSet when it
// already holds a pair.
extern "C" YResult YKeyValuePairCopy(const YKeyValuePair* pSrcValue, YKeyValuePair* pDstValue) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  return TakePair(pSrcValue->Key, pSrcValue->Value, pDstValue);
}
extern "C" YResult YKeyValuePairSet(const YKeyValuePair* pSrcValue, YKeyValuePair* pDstValue) noexcept {
  return SetPair(pSrcValue, pDstValue);
}
// The fields keep their old handle values afterwards, so the pair must not be disposed or Set
// again until Init or Copy has refilled it.
extern "C" YResult YKeyValuePairDispose(YKeyValuePair* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  return ReleasePair(pValue->Key, pValue->Value);
}
extern "C" YResult YKeyValuePairDisposeValue(void* pValue, YSizeType valueSize) noexcept {
  return ycore::DisposeSlotOf<YKeyValuePair, YKeyValuePairDispose>(pValue, valueSize);
}
extern "C" YResult YKeyValuePairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                          YSizeType dstValueSize) noexcept {
  return ycore::CopySlotOf<YKeyValuePair, YKeyValuePairCopy>(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}
// Differs from the copy slot only in passing YKeyValuePairSet, so the destination must already
// hold a pair.
extern "C" YResult YKeyValuePairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                         YSizeType dstValueSize) noexcept {
  return ycore::CopySlotOf<YKeyValuePair, YKeyValuePairSet>(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}

// ---- YNameValuePair -------------------------------------------------------------------

extern "C" YResult YNameValuePairInit(HYString hKey, HYObject hValue, YNameValuePair* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  return TakePair(hKey, hValue, pValue);
}
extern "C" YResult YNameValuePairInitA(const YAChar* szKey, HYObject hValue, YNameValuePair* pValue) noexcept {
  return NameInitChars(szKey, hValue, pValue);
}
extern "C" YResult YNameValuePairInitW(const YWChar* szKey, HYObject hValue, YNameValuePair* pValue) noexcept {
  return NameInitChars(szKey, hValue, pValue);
}
// For a destination that holds nothing yet, as with YKeyValuePairCopy.
extern "C" YResult YNameValuePairCopy(const YNameValuePair* pSrcValue, YNameValuePair* pDstValue) noexcept {
  Y_CHECK_ARG_NULL(pSrcValue);
  Y_CHECK_ARG_NULL(pDstValue);
  return TakePair(pSrcValue->Key, pSrcValue->Value, pDstValue);
}
extern "C" YResult YNameValuePairSet(const YNameValuePair* pSrcValue, YNameValuePair* pDstValue) noexcept {
  return SetPair(pSrcValue, pDstValue);
}
// Gives up the key string and the value; as with the other pair, the handles are not cleared.
extern "C" YResult YNameValuePairDispose(YNameValuePair* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  return ReleasePair(pValue->Key, pValue->Value);
}
extern "C" YResult YNameValuePairDisposeValue(void* pValue, YSizeType valueSize) noexcept {
  return ycore::DisposeSlotOf<YNameValuePair, YNameValuePairDispose>(pValue, valueSize);
}
extern "C" YResult YNameValuePairCopyValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                           YSizeType dstValueSize) noexcept {
  return ycore::CopySlotOf<YNameValuePair, YNameValuePairCopy>(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}
// Replaces a live pair, so storage that was never initialised must go through the copy slot
// instead.
extern "C" YResult YNameValuePairSetValue(const void* pSrcValue, YSizeType srcValueSize, void* pDstValue,
                                          YSizeType dstValueSize) noexcept {
  return ycore::CopySlotOf<YNameValuePair, YNameValuePairSet>(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}
