// YPropertyBag: an ordered collection of keyed boxed values with the text
// form key=value;key=value.  The entries, their lookup by hash and text, the
// parser and printer of the text form, cloning, and applying a bag to an
// object's properties by name.
#include "core/module_kit.h"
#include "core/kit/containment.h"
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"
#include "core/types/member_private.h"

#include <cstddef>

// Keeps an ordered list of entries, each a key, the key's hash and an optional value object, and
// converts that list to and from text. Lookups go through FindKey, and new entries enter through
// Append, which takes the bag's own hold on key and value; ReleaseEntry gives both back on
// removal, clearing and disposal. Parsing cuts the text into segments and adds each one through
// the public YPropertyBagAdd, so parsed keys obey the same uniqueness rule. The char and wide
// forms wrap their text in a string handle and forward to the handle forms.
static_assert(sizeof(YPropertyBagEntry) == 24 && offsetof(YPropertyBagEntry, key) == 0 &&
                  offsetof(YPropertyBagEntry, keyHash) == 8 && offsetof(YPropertyBagEntry, value) == 16,
              "YPropertyBagEntry layout");
// The 24 bytes of an entry checked above are 8 for the key handle, 4 for the hash, 4 of padding
// and 8 for the value handle. In the bag, the list starts at byte 64, which leaves 48 of the 112
// bytes from there on.
static_assert(sizeof(YPropertyBagData) == 112 && offsetof(YPropertyBagData, entries) == 64,
              "YPropertyBagData layout");

namespace {

using ycore::SlotResult;

// A plain cast with no type test, so the public functions run Y_CHECK_ARG_KIND on the handle
// before they come here.
YPropertyBagData* BagOfUnchecked(HYObject hObject) { return reinterpret_cast<YPropertyBagData*>(hObject); }
// The pointer goes straight into the list's storage. Adding an entry may move that storage, so
// fetch it again after a change instead of keeping it.
YPropertyBagEntry* EntriesOf(YPropertyBagData* pBag) { return static_cast<YPropertyBagEntry*>(pBag->entries.items); }

// The objects a bag holds: its entries' values.
void HeldObjects(HYObject hObject, ycore::HeldVisitor& visitor) noexcept {
  YPropertyBagData* pBag = BagOfUnchecked(hObject);
  for (YInt32 i = 0; i < pBag->entries.count; ++i) {
    HYObject hHeld = EntriesOf(pBag)[i].value;
    // The visitor ends the walk by returning false. Entries without a value are skipped, so it is
    // not handed NULL.
    if (hHeld != nullptr && !visitor.Visit(hHeld)) return;
  }
}

// A bag is known as a holder before it holds anything.
YResult BagInstanceInit(HYObject hObject) {
  Y_CHECK(ycore::RegisterHolder(YPropertyBagTypeOf, HeldObjects));
  // The element size given here must match the one passed to YListGetPtr and YListAdd, since the
  // list treats entries as raw bytes.
  return YListInit(&BagOfUnchecked(hObject)->entries, sizeof(YPropertyBagEntry), nullptr);
}

// Sealed and cloneable; its text form lists the entries and parses back.
constexpr YObjectTypeRecord kRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YPropertyBag",
    .instanceSize = sizeof(YPropertyBagData),
    .isSealed = Y_TRUE,
    .instanceInit = BagInstanceInit,
    .dispose = YPropertyBagDispose,
    .isCloneable = Y_TRUE,
    .slots = {
        .ToString = YPropertyBagToString,
        .Parse = YPropertyBagParseSlot,
        .Clone = YPropertyBagClone,
    },
});
using PropertyBagType = ycore::TypeFunctions<&kRecord>;

// The string hash is unsigned but entries store it signed. The cast keeps the bits, so 0xFFFFFFFF
// becomes -1, and equal keys still compare equal as long as each stored hash comes through here.
YResult KeyHash(HYString hKey, YInt32* pHash) {
  YUInt32 hash = 0;
  Y_CHECK(YStringGetHashCode(hKey, &hash));
  *pHash = static_cast<YInt32>(hash);
  return Y_OK;
}

// The index of the entry with hKey, or -1 (also for a NULL or empty key).
YResult FindKey(YPropertyBagData* pBag, HYString hKey, YInt32* pIndex) {
  *pIndex = -1;
  if (YStringIsNullOrEmpty(hKey)) return Y_OK;
  YInt32 hash = 0;
  Y_CHECK(KeyHash(hKey, &hash));
  YPropertyBagEntry* pEntries = EntriesOf(pBag);
  // A linear scan in insertion order. Keys are unique within a bag, so the first match is the only
  // one.
  for (YInt32 i = 0; i < pBag->entries.count; ++i) {
    // The cheap hash test rejects most other keys. Different keys can share a hash, so a hit still
    // needs the text comparison below.
    if (pEntries[i].keyHash != hash) continue;
    YBoolean equal = Y_FALSE;
    Y_CHECK(YStringEquals(pEntries[i].key, hKey, Y_FALSE, &equal));
    if (equal) {
      *pIndex = i;
      return Y_OK;
    }
  }
  // A missing key is not a failure: the result is Y_OK with the index still -1, so callers must
  // test the index as well as the result.
  return Y_OK;
}

// Bounds checking is left to YListGetPtr. The entry pointer handed out stays usable only until the
// list changes.
YResult CheckIndex(YPropertyBagData* pBag, YInt32 index, YPropertyBagEntry** ppEntry) {
  void* pItem = nullptr;
  Y_CHECK(YListGetPtr(&pBag->entries, index, sizeof(YPropertyBagEntry), nullptr, &pItem));
  *ppEntry = static_cast<YPropertyBagEntry*>(pItem);
  return Y_OK;
}

// Appends a new entry with copies of the key and a reference to the value.
YResult Append(YPropertyBagData* pBag, HYString hKey, YInt32 hash, HYObject hValue) {
  // Runs before anything is acquired, so a refusal needs no cleanup. It rejects a value that would
  // make the bag contain itself, directly or through other holders; with reference counting such a
  // ring would keep itself alive.
  Y_CHECK(ycore::CheckNotContaining(reinterpret_cast<HYObject>(pBag), hValue, u"hValue"));
  YPropertyBagEntry entry{};
  Y_CHECK(YStringClone(hKey, &entry.key));
  entry.keyHash = hash;
  YResult result = Y_OK;
  if (hValue != nullptr) {
    result = YObjectRef(hValue);
    if (Y_FAILED(result)) {
      // The entry is not in the list yet, so the cloned key has no other owner and must be
      // released here.
      YStringUnref(entry.key);
      return result;
    }
  }
  entry.value = hValue;
  // The list takes the entry's bytes, and with them the key and the value reference. Only if the
  // add fails does this function still own both, and it then undoes them.
  result = YListAdd(&pBag->entries, nullptr, &entry, sizeof entry);
  if (Y_FAILED(result)) {
    YStringUnref(entry.key);
    if (hValue != nullptr) YObjectUnrefKeepError(hValue);
  }
  return result;
}

// Both fields are set to NULL before the value is released. Letting go of the last reference can
// run the value's own disposal, and by then the entry no longer points at it. The result is that
// of the value's release, or Y_OK when there is no value.
YResult ReleaseEntry(YPropertyBagEntry* pEntry) {
  YStringUnref(pEntry->key);
  pEntry->key = nullptr;
  HYObject hValue = pEntry->value;
  pEntry->value = nullptr;
  return hValue == nullptr ? Y_OK : YObjectUnref(hValue);
}

}  // namespace

// ---- The type and the entries -------------------------------------------------------------

extern "C" YResult YPropertyBagTypeOf(HYType* phType) noexcept {
  return PropertyBagType::TypeOf(phType);
}

// The new bag starts empty, and the caller owns the returned reference.
extern "C" YResult YPropertyBagCreate(HYObject* phPropertyBag) noexcept {
  Y_CHECK_ARG_NULL(phPropertyBag);
  return YObjectCreate(YPropertyBagTypeOf, phPropertyBag);
}

extern "C" YResult YPropertyBagDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPropertyBag);
  YPropertyBagData* pBag = BagOfUnchecked(hObject);
  // Entries must be released before the list storage goes, because the list holds them as raw
  // bytes and ReleaseEntry is what gives back their keys and values.
  Y_CHECK(YPropertyBagClear(hObject));
  return YListDispose(&pBag->entries);
}

extern "C" YResult YPropertyBagGetCount(HYObject hPropertyBag, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = BagOfUnchecked(hPropertyBag)->entries.count;
  return Y_OK;
}

extern "C" YResult YPropertyBagGetKey(HYObject hPropertyBag, YInt32 index, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  YPropertyBagEntry* pEntry = nullptr;
  // The index is checked before the output pointer, so a bad index is the error reported when both
  // are wrong.
  Y_CHECK(CheckIndex(BagOfUnchecked(hPropertyBag), index, &pEntry));
  Y_CHECK_ARG_NULL(phValue);
  // The caller receives its own string handle and must release it; the entry keeps the one it has.
  return YStringClone(pEntry->key, phValue);
}

extern "C" YResult YPropertyBagGetValueAt(HYObject hPropertyBag, YInt32 index, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  YPropertyBagEntry* pEntry = nullptr;
  Y_CHECK(CheckIndex(BagOfUnchecked(hPropertyBag), index, &pEntry));
  return YObjectRefOut(pEntry->value, phValue);
}

extern "C" YResult YPropertyBagGetPair(HYObject hPropertyBag, YInt32 index, YNameValuePair* pValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  YPropertyBagEntry* pEntry = nullptr;
  Y_CHECK(CheckIndex(BagOfUnchecked(hPropertyBag), index, &pEntry));
  return YNameValuePairInit(pEntry->key, pEntry->value, pValue);
}

extern "C" YResult YPropertyBagRemoveAt(HYObject hPropertyBag, YInt32 index) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  YPropertyBagData* pBag = BagOfUnchecked(hPropertyBag);
  YPropertyBagEntry* pEntry = nullptr;
  Y_CHECK(CheckIndex(pBag, index, &pEntry));
  // The entry is copied out and taken off the list first, and released last. If the removal fails,
  // nothing has been released and the bag is unchanged; if releasing the value runs other code,
  // that code sees a bag without the entry.
  YPropertyBagEntry entry = *pEntry;
  Y_CHECK(YListRemoveAt(&pBag->entries, index));
  return ReleaseEntry(&entry);
}

extern "C" YResult YPropertyBagClear(HYObject hPropertyBag) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  YPropertyBagData* pBag = BagOfUnchecked(hPropertyBag);
  YResult first = Y_OK;
  YPropertyBagEntry* pEntries = EntriesOf(pBag);
  for (YInt32 i = 0; i < pBag->entries.count; ++i) {
    // A failed release does not stop the loop: the remaining entries are still released and the
    // list is still cleared. The first failure is remembered and returned at the end.
    YResult result = ReleaseEntry(&pEntries[i]);
    if (Y_FAILED(result) && Y_SUCCEEDED(first)) first = result;
  }
  YResult result = YListClear(&pBag->entries);
  return Y_FAILED(first) ? first : SlotResult(result);
}

extern "C" YResult YPropertyBagContainsKey(HYObject hPropertyBag, HYString hKey, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  Y_CHECK_ARG_NULL(pResult);
  YInt32 index = -1;
  Y_CHECK(FindKey(BagOfUnchecked(hPropertyBag), hKey, &index));
  *pResult = index >= 0 ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// A missing, NULL or empty key gives Y_OK with *pResult false and a NULL value. An entry may
// itself hold no value, so pResult, not phValue, tells whether the key is present.
extern "C" YResult YPropertyBagTryGetValue(HYObject hPropertyBag, HYString hKey, HYObject* phValue,
                                           YBoolean* pResult) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  Y_CHECK_ARG_NULL(phValue);
  Y_CHECK_ARG_NULL(pResult);
  *phValue = nullptr;
  *pResult = Y_FALSE;
  YPropertyBagData* pBag = BagOfUnchecked(hPropertyBag);
  YInt32 index = -1;
  YResult result = FindKey(pBag, hKey, &index);
  if (Y_FAILED(result) || index < 0) return result;
  // *pResult turns true only after the reference has been handed out, so a failure here leaves it
  // false.
  Y_CHECK(YObjectRefOut(EntriesOf(pBag)[index].value, phValue));
  *pResult = Y_TRUE;
  return Y_OK;
}

// The strict form of the lookup: the same search, but an absent key becomes the error
// Y_E_KEY_NOT_FOUND. The handle and output checks happen inside YPropertyBagTryGetValue.
extern "C" YResult YPropertyBagGetValue(HYObject hPropertyBag, HYString hKey, HYObject* phValue) noexcept {
  YBoolean found = Y_FALSE;
  Y_CHECK(YPropertyBagTryGetValue(hPropertyBag, hKey, phValue, &found));
  if (!found) {
    return Y_REPORT(Y_E_KEY_NOT_FOUND, u"Property with the specified key is not found in the YPropertyBag", nullptr);
  }
  return Y_OK;
}

// Refuses NULL, empty and already present keys. This is what keeps keys unique, which FindKey and
// YPropertyBagClone rely on.
extern "C" YResult YPropertyBagAdd(HYObject hPropertyBag, HYString hKey, HYObject hValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  if (YStringIsNullOrEmpty(hKey)) return ycore::ReportInvalidArgument(u"hKey is NULL or an empty string", u"hKey");
  YPropertyBagData* pBag = BagOfUnchecked(hPropertyBag);
  YInt32 index = -1;
  Y_CHECK(FindKey(pBag, hKey, &index));
  if (index >= 0) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Property with the specified key already exists in the YPropertyBag",
                    u"hKey");
  }
  YInt32 hash = 0;
  Y_CHECK(KeyHash(hKey, &hash));
  return Append(pBag, hKey, hash, hValue);
}

extern "C" YResult YPropertyBagAddPair(HYObject hPropertyBag, const YNameValuePair* pValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  Y_CHECK_ARG_NULL(pValue);
  return YPropertyBagAdd(hPropertyBag, pValue->Key, pValue->Value);
}

// Adds the key if it is new, otherwise replaces the value in place, so an existing entry keeps its
// key, hash and position in the order.
extern "C" YResult YPropertyBagSet(HYObject hPropertyBag, HYString hKey, HYObject hValue) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  if (YStringIsNullOrEmpty(hKey)) return ycore::ReportInvalidArgument(u"hKey is NULL or an empty string", u"hKey");
  YPropertyBagData* pBag = BagOfUnchecked(hPropertyBag);
  YInt32 index = -1;
  Y_CHECK(FindKey(pBag, hKey, &index));
  if (index < 0) {
    YInt32 hash = 0;
    Y_CHECK(KeyHash(hKey, &hash));
    return Append(pBag, hKey, hash, hValue);
  }
  // Append makes this containment check for new entries. Replacing a value bypasses Append, so the
  // check has to be repeated here.
  Y_CHECK(ycore::CheckNotContaining(hPropertyBag, hValue, u"hValue"));
  return YObjectSetVariable(hValue, &EntriesOf(pBag)[index].value);
}

// Removing an absent key succeeds with *pResult false. pResult may be NULL when the caller does
// not care whether anything was removed.
extern "C" YResult YPropertyBagRemove(HYObject hPropertyBag, HYString hKey, YBoolean* pResult) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  if (pResult != nullptr) *pResult = Y_FALSE;
  YInt32 index = -1;
  YResult result = FindKey(BagOfUnchecked(hPropertyBag), hKey, &index);
  if (Y_FAILED(result) || index < 0) return result;
  Y_CHECK(YPropertyBagRemoveAt(hPropertyBag, index));
  if (pResult != nullptr) *pResult = Y_TRUE;
  return Y_OK;
}

// ---- Char and wide key forms ---------------------------------------------------------------

extern "C" YResult YPropertyBagContainsKeyA(HYObject hPropertyBag, const YAChar* szKey, YBoolean* pResult) noexcept {
  // Here and in the forms below, the handle made from szKey is passed on to the handle form, which
  // makes the argument checks on the bag and the outputs.
  return ycore::WithWrappedText(
      szKey, [&](HYString hKey) { return YPropertyBagContainsKey(hPropertyBag, hKey, pResult); });
}
extern "C" YResult YPropertyBagContainsKeyW(HYObject hPropertyBag, const YWChar* szKey, YBoolean* pResult) noexcept {
  return ycore::WithWrappedText(
      szKey, [&](HYString hKey) { return YPropertyBagContainsKey(hPropertyBag, hKey, pResult); });
}
extern "C" YResult YPropertyBagTryGetValueA(HYObject hPropertyBag, const YAChar* szKey, HYObject* phValue,
                                            YBoolean* pResult) noexcept {
  return ycore::WithWrappedText(
      szKey, [&](HYString hKey) { return YPropertyBagTryGetValue(hPropertyBag, hKey, phValue, pResult); });
}
extern "C" YResult YPropertyBagTryGetValueW(HYObject hPropertyBag, const YWChar* szKey, HYObject* phValue,
                                            YBoolean* pResult) noexcept {
  return ycore::WithWrappedText(
      szKey, [&](HYString hKey) { return YPropertyBagTryGetValue(hPropertyBag, hKey, phValue, pResult); });
}
extern "C" YResult YPropertyBagGetValueA(HYObject hPropertyBag, const YAChar* szKey, HYObject* phValue) noexcept {
  return ycore::WithWrappedText(
      szKey, [&](HYString hKey) { return YPropertyBagGetValue(hPropertyBag, hKey, phValue); });
}
extern "C" YResult YPropertyBagGetValueW(HYObject hPropertyBag, const YWChar* szKey, HYObject* phValue) noexcept {
  return ycore::WithWrappedText(
      szKey, [&](HYString hKey) { return YPropertyBagGetValue(hPropertyBag, hKey, phValue); });
}
extern "C" YResult YPropertyBagAddA(HYObject hPropertyBag, const YAChar* szKey, HYObject hValue) noexcept {
  // The wrapped key is there for the call; what the bag keeps is the clone that Append makes.
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YPropertyBagAdd(hPropertyBag, hKey, hValue); });
}
extern "C" YResult YPropertyBagAddW(HYObject hPropertyBag, const YWChar* szKey, HYObject hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YPropertyBagAdd(hPropertyBag, hKey, hValue); });
}
extern "C" YResult YPropertyBagSetA(HYObject hPropertyBag, const YAChar* szKey, HYObject hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YPropertyBagSet(hPropertyBag, hKey, hValue); });
}
extern "C" YResult YPropertyBagSetW(HYObject hPropertyBag, const YWChar* szKey, HYObject hValue) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YPropertyBagSet(hPropertyBag, hKey, hValue); });
}
extern "C" YResult YPropertyBagRemoveA(HYObject hPropertyBag, const YAChar* szKey, YBoolean* pResult) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YPropertyBagRemove(hPropertyBag, hKey, pResult); });
}
extern "C" YResult YPropertyBagRemoveW(HYObject hPropertyBag, const YWChar* szKey, YBoolean* pResult) noexcept {
  return ycore::WithWrappedText(szKey, [&](HYString hKey) { return YPropertyBagRemove(hPropertyBag, hKey, pResult); });
}

// ---- Applying ------------------------------------------------------------------------------

// The bag's text comes from outside: an entry may name only a public,
// writable property of the object.  A non-public member is not found; a
// member without write access refuses the write.  Names the type does not
// declare go to the object's own slot (an expandable object keeps them).
extern "C" YResult YPropertyBagApplyTo(HYObject hPropertyBag, HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hPropertyBag, YPropertyBag);
  Y_CHECK_ARG_NULL(hObject);
  // The type is borrowed without a reference, so there is nothing to release on the many return
  // paths below.
  HYType hType = YObjectGetTypeNoRef(hObject);
  if (hType == nullptr) return Y_E_INVALID_OPERATION;
  YPropertyBagData* pBag = BagOfUnchecked(hPropertyBag);
  // Entries are applied in bag order and the first failure ends the loop. Properties written by
  // earlier entries keep their new values; nothing is rolled back.
  for (YInt32 i = 0; i < pBag->entries.count; ++i) {
    const YPropertyBagEntry* pEntry = &EntriesOf(pBag)[i];
    const YMemberInfo* pMember = nullptr;
    // The hash stored with the entry is passed along, so the key is not hashed again for each
    // property lookup.
    Y_CHECK(YTypeFindProperty(hType, pEntry->key, pEntry->keyHash, Y_FALSE, &pMember));
    if (pMember != nullptr) {
      // A non-public property gets the same kind of answer as one that does not exist, so the
      // caller is not told that it is there.
      if ((pMember->attributes & yaPublic) == 0) {
        return Y_REPORT(Y_E_INVALID_PARAMETER_ID, u"Property with the specified name not found", nullptr);
      }
      if ((pMember->attributes & yaNoWrite) != 0) {
        return Y_REPORT(Y_E_INVALID_OPERATION, u"The specified property can not be written", nullptr);
      }
    }
    // Reached both for a declared property that passed the two tests and for a name the type does
    // not declare, where pMember is NULL.
    Y_CHECK(YObjectSetPropertyFromValue(hObject, pEntry->key, pEntry->value));
  }
  return Y_OK;
}

// ---- Clone and text ------------------------------------------------------------------------

extern "C" YResult YPropertyBagClone(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPropertyBag);
  Y_CHECK_ARG_NULL(phClonedObject);
  HYObject hClone = nullptr;
  Y_CHECK(YPropertyBagCreate(&hClone));
  YPropertyBagData* pSource = BagOfUnchecked(hObject);
  YResult result = Y_OK;
  for (YInt32 i = 0; i < pSource->entries.count; ++i) {
    const YPropertyBagEntry* pEntry = &EntriesOf(pSource)[i];
    // Append is called directly instead of YPropertyBagAdd: the source's keys are already unique,
    // so the duplicate search can be skipped and the stored hash reused. The values are shared by
    // reference, not cloned, so a change inside a value object shows in both bags.
    result = Append(BagOfUnchecked(hClone), pEntry->key, pEntry->keyHash, pEntry->value);
    if (Y_FAILED(result)) {
      // Releasing the unfinished clone also releases the entries copied so far. *phClonedObject is
      // written only on full success.
      YObjectUnrefKeepError(hClone);
      return result;
    }
  }
  *phClonedObject = hClone;
  return Y_OK;
}

namespace {

// Owns a string builder for one scope, so that each early return in the printing code disposes it.
// Copying is disabled because two copies would dispose the same buffer.
class WideBuilder {
 public:
  WideBuilder() = default;
  WideBuilder(const WideBuilder&) = delete;
  WideBuilder& operator=(const WideBuilder&) = delete;
  ~WideBuilder() {
    // Runs only after a successful Init, so a builder that was never set up is not disposed.
    if (initialized_) YStringBuilderDisposeW(&builder_);
  }
  YResult Init() {
    YResult result = YStringBuilderInitW(&builder_);
    initialized_ = Y_SUCCEEDED(result);
    return result;
  }
  YStringBuilder* get() { return &builder_; }

 private:
  YStringBuilder builder_{};
  bool initialized_ = false;
};

}  // namespace

// An entry without value is written as its key and '=', which parses back
// to the same entry.
extern "C" YResult YPropertyBagToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  (void)hFormat;
  Y_CHECK_ARG_KIND(hObject, YPropertyBag);
  Y_CHECK_ARG_NULL(phValue);
  WideBuilder builder;
  Y_CHECK(builder.Init());
  YPropertyBagData* pBag = BagOfUnchecked(hObject);
  YResult result = Y_OK;
  for (YInt32 i = 0; i < pBag->entries.count; ++i) {
    const YPropertyBagEntry* pEntry = &EntriesOf(pBag)[i];
    // The separator goes before each entry but the first, so none trails. Entries a with value 1
    // and b without a value give "a=1;b=".
    if (i > 0) {
      Y_CHECK(YStringBuilderAppendCharW(builder.get(), u';'));
    }
    result = YStringBuilderAppendStringW(builder.get(), pEntry->key);
    if (Y_SUCCEEDED(result)) result = YStringBuilderAppendCharW(builder.get(), u'=');
    if (Y_FAILED(result)) return result;
    if (pEntry->value == nullptr) continue;
    HYString hText = nullptr;
    Y_CHECK(YObjectToString(pEntry->value, nullptr, &hText));
    result = YStringBuilderAppendStringW(builder.get(), hText);
    // Released before the append's result is looked at, so the text is not leaked when the append
    // fails.
    YStringUnref(hText);
    if (Y_FAILED(result)) return result;
  }
  // The finished text leaves the builder as a string for the caller; the destructor then disposes
  // what remains.
  return YStringBuilderDetachStringW(builder.get(), phValue);
}

// ---- Parsing -------------------------------------------------------------------------------

namespace {

// A failure of the text's form: not reported by the try forms.
struct ParseState {
  bool tryParse = false;
  bool failedFormat = false;
};

// Marks the failure as one of form, which YPropertyBagParseSlot later reads. The try forms still
// get a failing code, because that is what stops ParseText, but no error is reported for it.
YResult ReportFormat(ParseState* pState, const YWChar* szMessage) {
  pState->failedFormat = true;
  if (pState->tryParse) return Y_E_ARGUMENT_FORMAT;
  return Y_REPORT(Y_E_ARGUMENT_FORMAT, szMessage, nullptr);
}

// Segment bounds: first and last non-white-space unit of key and value (-1: none).
struct Segment {
  bool equals = false;
  YInt32 keyFirst = -1;
  YInt32 keyLast = -1;
  YInt32 valueFirst = -1;
  YInt32 valueLast = -1;
};

// Turns one finished segment into an entry. A blank segment is accepted at the end of the text but
// not before a semicolon: "a=1;" parses to one entry, while "a=1;;" fails on the second semicolon.
// Text without an equals sign, such as "abc", fails in both places.
YResult EndSegment(HYObject hBag, const YWChar* pText, const Segment& segment, bool endedBySemicolon,
                   ParseState* pState) {
  if (!segment.equals) {
    if (segment.keyFirst >= 0 || endedBySemicolon) {
      return ReportFormat(pState, u"Equals sign not found inside string");
    }
    return Y_OK;
  }
  // "=x" and "=" name no key: a malformed entry, not the key "x".
  if (segment.keyFirst < 0) return ReportFormat(pState, u"Key not found inside string");
  HYString hKey = nullptr;
  // The bounds are inclusive, hence the +1: a key from unit 5 to unit 5 has length 1.
  Y_CHECK(YStringCreateW(pText + segment.keyFirst, segment.keyLast - segment.keyFirst + 1, &hKey));
  HYObject hValue = nullptr;
  YResult result = Y_OK;
  // With nothing but white space after the equals sign, as in "a=", hValue stays NULL and the
  // entry is added without a value, not with an empty string.
  if (segment.valueFirst >= 0) {
    HYString hText = nullptr;
    result = YStringCreateW(pText + segment.valueFirst, segment.valueLast - segment.valueFirst + 1, &hText);
    if (Y_SUCCEEDED(result)) {
      // Each value is boxed as a string, whatever it looks like: "a=1" stores the text "1", not a
      // number.
      result = YValueCreateString(hText, 0, &hValue);
      YStringUnref(hText);
    }
  }
  if (Y_SUCCEEDED(result)) result = YPropertyBagAdd(hBag, hKey, hValue);
  // The bag has taken its own key and value reference by now, so the local ones are released
  // whether or not the add succeeded.
  YStringUnref(hKey);
  if (hValue != nullptr) YObjectUnrefKeepError(hValue);
  return result;
}

// Makes a single pass, recording the bounds of key and value and handing them to EndSegment at
// each separator. In "a=1; b = x y" the second segment has its key at 5 and its value from 9 to
// 11, giving "b" and "x y". Empty text yields no entries and succeeds.
YResult ParseText(const YWChar* pText, YInt32 length, HYObject hBag, ParseState* pState) {
  Segment segment;
  // Runs one step past the last unit so that the final segment is closed without needing a
  // semicolon. pText[length] itself is not read.
  for (YInt32 i = 0; i <= length; ++i) {
    const bool atEnd = i == length;
    const YWChar unit = atEnd ? u'\0' : pText[i];
    // One NULL character is tolerated as the very last unit, where it acts as a terminator.
    // Anywhere earlier it is a format error.
    if (unit == u'\0' && !atEnd && i != length - 1) return ReportFormat(pState, u"NULL character inside string");
    if (atEnd || unit == u';' || unit == u'\0') {
      Y_CHECK(EndSegment(hBag, pText, segment, unit == u';' && !atEnd, pState));
      // The bounds start afresh, otherwise the next segment would inherit the key and value of
      // this one.
      segment = Segment{};
      if (unit == u'\0' && !atEnd) break;
      continue;
    }
    // Only the first equals sign of a segment separates. Later ones fall through as ordinary value
    // text, so "a=b=c" gives key "a" and value "b=c".
    if (unit == u'=' && !segment.equals) {
      segment.equals = true;
      continue;
    }
    // White space never moves a bound, which trims both ends. Inside a key or value it is kept,
    // because the text is copied from first to last unit.
    if (YWCharIsWhiteSpace(unit)) continue;
    if (!segment.equals) {
      if (segment.keyFirst < 0) segment.keyFirst = i;
      segment.keyLast = i;
    } else {
      if (segment.valueFirst < 0) segment.valueFirst = i;
      segment.valueLast = i;
    }
  }
  return Y_OK;
}

}  // namespace

// The parser behind all the parse forms. The outputs are reset before any work, so a failure
// leaves *phObject NULL and, in try mode, *pResult false.
extern "C" YResult YPropertyBagParseSlot(HYType hType, HYString hValue, HYString hFormat, YBoolean tryParse,
                                         HYObject* phObject, YBoolean* pResult) noexcept {
  (void)hType;
  (void)hFormat;
  Y_CHECK_ARG_NULL_AS(phObject, phValue);
  if (tryParse) {
    // pResult is required only in try mode; the strict forms pass NULL for it.
    Y_CHECK_ARG_NULL(pResult);
    *pResult = Y_FALSE;
  }
  *phObject = nullptr;
  YInt32 length = 0;
  const YWChar* pText = nullptr;
  Y_CHECK(YStringGetBufferW(hValue, &length, &pText));
  // The Ref releases the half-filled bag on each failing return; release() below hands it to the
  // caller on success.
  ycore::Ref<HYObject> bag;
  Y_CHECK(YPropertyBagCreate(bag.out()));
  ParseState state;
  state.tryParse = tryParse != Y_FALSE;
  YResult result = ParseText(pText, length, bag.get(), &state);
  // In try mode only failures marked by ReportFormat become Y_OK with *pResult false. Others, such
  // as the invalid argument that YPropertyBagAdd returns for a repeated key, are passed on as
  // errors.
  if (Y_FAILED(result)) return tryParse && state.failedFormat ? Y_OK : result;
  *phObject = bag.release();
  if (tryParse) *pResult = Y_TRUE;
  return Y_OK;
}

namespace {

// Calls the slot function directly with the bag's own type, which the Ref holds for the length of
// the call.
YResult ParseWith(HYString hValue, HYString hFormat, YBoolean tryParse, HYObject* phPropertyBag, YBoolean* pResult) {
  ycore::Ref<HYType> type;
  Y_CHECK(YPropertyBagTypeOf(type.out()));
  return YPropertyBagParseSlot(type.get(), hValue, hFormat, tryParse, phPropertyBag, pResult);
}

// The format text is accepted and ignored; the value text is wrapped.
template <typename Char>
YResult ParseChars(const Char* szValue, YBoolean tryParse, HYObject* phPropertyBag, YBoolean* pResult) {
  return ycore::WithWrappedText(szValue, [&](HYString hValue) { return ParseWith(hValue, nullptr, tryParse, phPropertyBag, pResult); });
}

}  // namespace

extern "C" YResult YPropertyBagParse(HYString hValue, HYString hFormat, HYObject* phPropertyBag) noexcept {
  return ParseWith(hValue, hFormat, Y_FALSE, phPropertyBag, nullptr);
}
// In this form and its wide twin only the format is char text; the value is already a string
// handle. The CharsA and CharsW forms take the value as raw text too.
extern "C" YResult YPropertyBagParseA(HYString hValue, const YAChar* szFormat, HYObject* phPropertyBag) noexcept {
  (void)szFormat;
  return ParseWith(hValue, nullptr, Y_FALSE, phPropertyBag, nullptr);
}
extern "C" YResult YPropertyBagParseW(HYString hValue, const YWChar* szFormat, HYObject* phPropertyBag) noexcept {
  (void)szFormat;
  return ParseWith(hValue, nullptr, Y_FALSE, phPropertyBag, nullptr);
}
extern "C" YResult YPropertyBagParseCharsA(const YAChar* szValue, const YAChar* szFormat,
                                           HYObject* phPropertyBag) noexcept {
  (void)szFormat;
  return ParseChars(szValue, Y_FALSE, phPropertyBag, nullptr);
}
extern "C" YResult YPropertyBagParseCharsW(const YWChar* szValue, const YWChar* szFormat,
                                           HYObject* phPropertyBag) noexcept {
  (void)szFormat;
  return ParseChars(szValue, Y_FALSE, phPropertyBag, nullptr);
}
extern "C" YResult YPropertyBagTryParse(HYString hValue, HYString hFormat, HYObject* phPropertyBag,
                                        YBoolean* pResult) noexcept {
  // Malformed text comes back as Y_OK with *pResult false, so callers must read both the result
  // and the flag.
  return ParseWith(hValue, hFormat, Y_TRUE, phPropertyBag, pResult);
}
extern "C" YResult YPropertyBagTryParseA(HYString hValue, const YAChar* szFormat, HYObject* phPropertyBag,
                                         YBoolean* pResult) noexcept {
  (void)szFormat;
  return ParseWith(hValue, nullptr, Y_TRUE, phPropertyBag, pResult);
}
extern "C" YResult YPropertyBagTryParseW(HYString hValue, const YWChar* szFormat, HYObject* phPropertyBag,
                                         YBoolean* pResult) noexcept {
  (void)szFormat;
  return ParseWith(hValue, nullptr, Y_TRUE, phPropertyBag, pResult);
}
extern "C" YResult YPropertyBagTryParseCharsA(const YAChar* szValue, const YAChar* szFormat, HYObject* phPropertyBag,
                                              YBoolean* pResult) noexcept {
  (void)szFormat;
  return ParseChars(szValue, Y_TRUE, phPropertyBag, pResult);
}
extern "C" YResult YPropertyBagTryParseCharsW(const YWChar* szValue, const YWChar* szFormat, HYObject* phPropertyBag,
                                              YBoolean* pResult) noexcept {
  (void)szFormat;
  return ParseChars(szValue, Y_TRUE, phPropertyBag, pResult);
}
