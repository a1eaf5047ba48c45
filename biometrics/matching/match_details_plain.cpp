// The plain matching-details structures a caller reads field by field: the
// whole result, the fingers or palms list, the faces list, the irises list,
// one finger or palm item and one iris item.  Each keeps one reference on the
// matching details it shows and is refilled from them, saved in their stored
// form (whole or the part it shows) and built again from stored bytes.  Also
// the identification and verification forms that hand them out.
#include "biometrics/matching/matching_internal.h"

namespace {

// On 64-bit the pairs pointer sits at 32, the handle at 48 and the 4-byte index at 56, and the end
// at 60 is padded to 64. On 32-bit they sit at 32, 40 and 44, which ends at 48 with no padding.
// Callers read the fields directly, so a moved field must stop the build here.
static_assert(sizeof(YFMatchDetails) == (sizeof(void*) == 8 ? 64 : 48), "YFMatchDetails layout");
static_assert(offsetof(YFMatchDetails, Rotation) == 16 && offsetof(YFMatchDetails, TranslationX) == 20 &&
                  offsetof(YFMatchDetails, MatchedCount) == 28 && offsetof(YFMatchDetails, MatedMinutiae) == 32,
              "YFMatchDetails fields");
static_assert(offsetof(YFMatchDetails, hMatchingDetails) == 32 + 2 * sizeof(void*) &&
                  offsetof(YFMatchDetails, Index) == 32 + 3 * sizeof(void*),
              "YFMatchDetails handle and index");
static_assert(sizeof(YFMatchDetailsListItem) == 8 + sizeof(void*), "YFMatchDetailsListItem layout");
static_assert(offsetof(YFMatchDetailsList, Items) == 16 && sizeof(YFMatchDetailsList) == 16 + 2 * sizeof(void*),
              "YFMatchDetailsList layout");
// The face score is a double, so the index starts at 8 and ends at 12, and the alignment of the
// double rounds the item up to 16.
static_assert(sizeof(YLMatchDetailsListItem) == 16 && offsetof(YLMatchDetailsListItem, MatchedIndex) == 8,
              "YLMatchDetailsListItem layout");
static_assert(offsetof(YLMatchDetailsList, MatchedIndex) == 8 && offsetof(YLMatchDetailsList, Count) == 12 &&
                  offsetof(YLMatchDetailsList, Items) == 16 && sizeof(YLMatchDetailsList) == 16 + 2 * sizeof(void*),
              "YLMatchDetailsList layout");
// Score, handle and index take one pointer-sized slot each: 24 bytes on 64-bit, 12 on 32-bit.
static_assert(offsetof(YEMatchDetails, hMatchingDetails) == sizeof(void*) &&
                  offsetof(YEMatchDetails, Index) == 2 * sizeof(void*) && sizeof(YEMatchDetails) == 3 * sizeof(void*),
              "YEMatchDetails layout");
static_assert(sizeof(YEMatchDetailsListItem) == 8 + sizeof(void*), "YEMatchDetailsListItem layout");
static_assert(offsetof(YEMatchDetailsList, Count) == 4 && offsetof(YEMatchDetailsList, Items) == 8 &&
                  sizeof(YEMatchDetailsList) == 8 + 2 * sizeof(void*),
              "YEMatchDetailsList layout");
// On 64-bit the lists run from Fingers at 8 to Palms at 32 and the whole takes 48 bytes; on 32-bit
// they run from 4 to 16 and the whole takes 24.
static_assert(offsetof(YMatchDetails, Fingers) == sizeof(void*) && offsetof(YMatchDetails, Palms) == 4 * sizeof(void*) &&
                  sizeof(YMatchDetails) == 6 * sizeof(void*),
              "YMatchDetails layout");

// The thread's last error, set aside for the scope and put back after it.
class KeptError {
 public:
  // Takes a reference on the last error, which the destructor gives back. Declare the object after
  // the result to return is known and before the cleanup, because only errors raised during its
  // lifetime are undone.
  KeptError() noexcept { YErrorGetLast(nullptr, &saved_); }
  ~KeptError() {
    // Stored back even when saved_ is null, so an error raised inside the scope does not outlive
    // it when there was none before.
    YErrorStoreLast(saved_, Y_ERROR_FLAG_KEEP_CALL_STACK);
    // The plain YObjectUnref could replace the error that was just put back, so the release is the
    // variant that leaves it alone.
    if (saved_ != nullptr) YObjectUnrefKeepError(reinterpret_cast<HYObject>(saved_));
  }
  // A copy would release saved_ a second time.
  KeptError(const KeptError&) = delete;
  KeptError& operator=(const KeptError&) = delete;

 private:
  HYError saved_ = nullptr;
};

// For failures that the caller is not told about: they are reported as suppressed, and a success
// passes without effect.
void Suppress(YResult result) noexcept {
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

// Releases a structure's reference and frees it; a failing release is
// reported as suppressed and the structure's memory is kept.  A structure
// that holds no details (a creation refused for a NULL handle) is freed.
template <typename T>
void ReleaseAndFree(T* p) noexcept {
  if (p->hMatchingDetails == nullptr) {
    YMemoryFree(p);
    return;
  }
  // The memory can go only after the reference has been given back, since the handle is stored in
  // it.
  YResult result = YObjectUnref(p->hMatchingDetails);
  if (Y_FAILED(result)) {
    YErrorSuppressed(result);
    return;
  }
  YMemoryFree(p);
}

// The zeroing matters: null pointers and zero counts let the fill functions tell what is still to
// be created, and let the free functions take a structure whose fill stopped halfway.
template <typename T>
YResult Allocate(T** pp) noexcept {
  return YMemoryAllocateZeroed(sizeof(T), reinterpret_cast<void**>(pp));
}

// Grows an item array to count elements, the new ones zeroed.
template <typename T>
YResult GrowItems(T** pItems, YInt32* pCount, YInt32 count) noexcept {
  // Arrays only grow. A smaller count returns success and leaves both the array and *pCount as
  // they were.
  if (*pCount >= count) return Y_OK;
  // The reallocation works on a copy of the pointer, so a failure returns with *pItems and *pCount
  // still describing the old array.
  void* p = *pItems;
  Y_CHECK(YMemoryReallocateArray(sizeof(T), &p, count));
  T* items = static_cast<T*>(p);
  // Reallocated memory is not cleared. The list fills read a null Details as "create this item",
  // and the free functions follow a pointer that is not null, so the new elements must start
  // empty. Growing from 2 to 5 clears elements 2, 3 and 4.
  for (YInt32 i = *pCount; i < count; ++i) items[i] = T{};
  *pItems = items;
  *pCount = count;
  return Y_OK;
}

// Gives a reference into the details themselves, valid only while they live. Nonzero isPalm
// selects the palms.
const YMatchingDetailsItems& ItemsOf(HYMatchingDetails h, YBoolean isPalm) noexcept {
  const YMatchingDetails_* p = YMatchingDetailsOfUnchecked(h);
  return isPalm ? p->palms : p->fingers;
}

// An index below 0 or past the end gives null instead of a read outside the array, and the fill
// functions turn that null into Y_E_NULL_OBJECT_REFERENCE. The handle is borrowed: no reference is
// added.
HYMatchingDetails ItemAt(const YMatchingDetailsItems& items, YInt32 index) noexcept {
  return index >= 0 && index < items.count ? items.items[index] : nullptr;
}

// ---- Free ----------------------------------------------------------------------------------

void FreeF(YFMatchDetails* p) noexcept {
  // Null is normal here: a list whose fill failed partway has items with no Details yet.
  if (p == nullptr) return;
  // Freed and cleared before the release, because ReleaseAndFree keeps the structure when the
  // release fails, and a kept structure must not point at freed pairs.
  YMemoryFree(p->MatedMinutiae);
  p->MatedMinutiae = nullptr;
  p->MatedMinutiaeCapacity = 0;
  ReleaseAndFree(p);
}

void FreeE(YEMatchDetails* p) noexcept {
  if (p == nullptr) return;
  ReleaseAndFree(p);
}

// Frees the items, then the array, then the list's own reference and memory. Items and Count are
// reset in between so that a list kept after a failed release is empty. The item callback frees
// only what an item points to, as the items themselves lie in the array.
template <typename List, typename FreeItem>
void FreeList(List* p, FreeItem freeItem) noexcept {
  if (p == nullptr) return;
  for (YInt32 i = 0; i < p->Count; ++i) freeItem(p->Items[i]);
  YMemoryFree(p->Items);
  p->Items = nullptr;
  p->Count = 0;
  ReleaseAndFree(p);
}

void FreeFList(YFMatchDetailsList* p) noexcept {
  FreeList(p, [](YFMatchDetailsListItem& item) {
    FreeF(item.Details);
    item.Details = nullptr;
  });
}
void FreeLList(YLMatchDetailsList* p) noexcept {
  // Face items hold just a score and an index, so there is nothing to free per item.
  FreeList(p, [](YLMatchDetailsListItem&) {});
}
void FreeEList(YEMatchDetailsList* p) noexcept {
  FreeList(p, [](YEMatchDetailsListItem& item) {
    FreeE(item.Details);
    item.Details = nullptr;
  });
}

// Frees the four lists without touching the details handle, which lets YMatchDetailsCreate undo a
// failed fill while the caller still owns the reference. The pointers are cleared because the
// structure can outlive this call when its release fails.
void FreeMParts(YMatchDetails* p) noexcept {
  FreeFList(p->Fingers);
  FreeLList(p->Faces);
  FreeEList(p->Irises);
  FreeFList(p->Palms);
  p->Fingers = nullptr;
  p->Faces = nullptr;
  p->Irises = nullptr;
  p->Palms = nullptr;
}

// The lists and their items hold references of their own, so the structure's reference is released
// separately, after theirs.
void FreeM(YMatchDetails* p) noexcept {
  if (p == nullptr) return;
  FreeMParts(p);
  ReleaseAndFree(p);
}

// A structure built on a handle: allocated, given its own reference, filled;
// freed again when the fill fails.
template <typename T, typename Fill, typename Free>
YResult CreateOn(HYMatchingDetails h, T** pp, Fill fill, Free freeStructure) noexcept {
  // A null handle passes this check, as there is no object whose kind could be tested. It is
  // refused later by the fill, after the structure has been allocated, and the cleanup below then
  // frees a structure without details.
  if (h != nullptr) Y_CHECK_KIND(h, YMatchingDetails);
  Y_CHECK_ARG_NULL(pp);
  *pp = nullptr;
  T* p = nullptr;
  Y_CHECK(Allocate(&p));
  // The reference is stored before the fill runs, so on failure freeStructure finds it in the
  // structure and releases it. The caller's own reference stays with the caller, unlike in
  // YMatchDetailsCreate.
  YResult result = YObjectSetVariable(h, &p->hMatchingDetails);
  if (Y_SUCCEEDED(result)) result = fill(p);
  if (Y_FAILED(result)) {
    // Freeing can change the thread's last error; this keeps the one that explains the failed
    // fill.
    KeptError kept;
    freeStructure(p);
    return result;
  }
  *pp = p;
  return Y_OK;
}

}  // namespace

// ---- Fill and Create ---------------------------------------------------------------------------

extern "C" YResult YFMatchDetailsFill(HYMatchingDetails hMatchingDetails, YBoolean isPalm, YInt32 index,
                                      YFMatchDetails* pMatchDetails) noexcept {
  // Copies the main sub-record of one finger or palm. Nothing is written until the item and its
  // main record have been found, so a bad index leaves the structure unchanged. The structure's
  // own handle is not touched here; CreateOn sets it.
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  HYMatchingDetails hItem = ItemAt(ItemsOf(hMatchingDetails, isPalm), index);
  if (hItem == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // An item can exist without a main record, and that is reported with the same code as a missing
  // item.
  HYMatchingDetails hMain = YFMatchingDetailsOfUnchecked(hItem)->subDetails[kYFSubRecordMain];
  if (hMain == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  const YFSubMatchingDetails_* pMain = YFSubMatchingDetailsOfUnchecked(hMain);
  YFMatchDetails* p = pMatchDetails;
  // Kept together with Index below: reset and write have only the structure and use these two
  // fields to find the item again.
  p->IsPalm = isPalm;
  p->Score = pMain->base.score;
  p->CenterX = pMain->centerX;
  p->CenterY = pMain->centerY;
  p->Rotation = pMain->rotation;
  p->TranslationX = pMain->translationX;
  p->TranslationY = pMain->translationY;
  // The pairs buffer only grows. With room for 40, a refill with 25 pairs keeps the block and sets
  // MatchedCount to 25, while one with 60 reallocates. Readers must therefore stop at
  // MatchedCount, not at the capacity.
  if (p->MatedMinutiaeCapacity < pMain->matchedCount) {
    // The local copy keeps the structure's old pointer and capacity valid if the reallocation
    // fails.
    void* pPairs = p->MatedMinutiae;
    Y_CHECK(YMemoryReallocateArray(sizeof(YFMatedMinutia), &pPairs, pMain->matchedCount));
    p->MatedMinutiae = static_cast<YFMatedMinutia*>(pPairs);
    p->MatedMinutiaeCapacity = pMain->matchedCount;
  }
  // Set only once the buffer is large enough, so the count does not exceed the capacity even when
  // the reallocation fails.
  p->MatchedCount = pMain->matchedCount;
  for (YInt32 i = 0; i < pMain->matchedCount; ++i) p->MatedMinutiae[i] = pMain->matedMinutiae[i];
  p->Index = index;
  return Y_OK;
}

extern "C" YResult YFMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YBoolean isPalm, YInt32 index,
                                        YFMatchDetails** ppMatchDetails) noexcept {
  // The fill gets the same handle that CreateOn stores in the structure, so the copied fields and
  // the reference belong to the same details.
  return CreateOn(
      hMatchingDetails, ppMatchDetails,
      [&](YFMatchDetails* p) { return YFMatchDetailsFill(hMatchingDetails, isPalm, index, p); }, FreeF);
}

extern "C" YResult YEMatchDetailsFill(HYMatchingDetails hMatchingDetails, YInt32 index,
                                      YEMatchDetails* pMatchDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  HYMatchingDetails hItem = ItemAt(YMatchingDetailsOfUnchecked(hMatchingDetails)->irises, index);
  // Checked before the first write, so a failed fill leaves the earlier index and score in place.
  if (hItem == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // YEMatchDetailsReset and YEMatchDetailsWrite find the iris again through this index.
  pMatchDetails->Index = index;
  pMatchDetails->Score = YMatchingDetailsBaseOfUnchecked(hItem)->score;
  return Y_OK;
}

extern "C" YResult YEMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YInt32 index,
                                        YEMatchDetails** ppMatchDetails) noexcept {
  return CreateOn(
      hMatchingDetails, ppMatchDetails,
      [&](YEMatchDetails* p) { return YEMatchDetailsFill(hMatchingDetails, index, p); }, FreeE);
}

namespace {

// The common fill of the finger, palm and iris lists: items grown to the
// details' count, their scores and indexes copied and their per-item
// structures filled or created.
template <typename List, typename ItemFill>
YResult FillList(const YMatchingDetailsItems& items, List* p, ItemFill fillItem) noexcept {
  p->Score = items.score;
  Y_CHECK(GrowItems(&p->Items, &p->Count, items.count));
  // The loop runs over the list's own count, which GrowItems has made at least items.count.
  for (YInt32 i = 0; i < p->Count; ++i) {
    HYMatchingDetails hItem = ItemAt(items, i);
    if (hItem == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    p->Items[i].Score = YMatchingDetailsBaseOfUnchecked(hItem)->score;
    p->Items[i].MatchedIndex = YXMatchingDetailsOfUnchecked(hItem)->matchedIndex;
    // The callback gets the address of Details so that it can store a new structure there. If it
    // fails, earlier items stay filled and later ones keep what they had; a list under creation is
    // then freed as a whole by CreateOn.
    Y_CHECK(fillItem(i, &p->Items[i].Details));
  }
  return Y_OK;
}

}  // namespace

extern "C" YResult YFMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YBoolean isPalm,
                                          YFMatchDetailsList* pMatchDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  // Must be set with every fill, as reset and write have no other record of which list to use.
  pMatchDetails->IsPalm = isPalm;
  return FillList(ItemsOf(hMatchingDetails, isPalm), pMatchDetails, [&](YInt32 i, YFMatchDetails** ppItem) {
    // An item that already has a structure is refilled in place and reuses its pairs buffer. A new
    // item is created with a reference of its own, so a fresh list of 3 fingers holds 4 references
    // on the details: its own and one per item.
    return *ppItem != nullptr ? YFMatchDetailsFill(hMatchingDetails, isPalm, i, *ppItem)
                              : YFMatchDetailsCreate(hMatchingDetails, isPalm, i, ppItem);
  });
}

extern "C" YResult YFMatchDetailsListCreate(HYMatchingDetails hMatchingDetails, YBoolean isPalm,
                                            YFMatchDetailsList** ppMatchDetails) noexcept {
  return CreateOn(
      hMatchingDetails, ppMatchDetails,
      [&](YFMatchDetailsList* p) { return YFMatchDetailsListFill(hMatchingDetails, isPalm, p); }, FreeFList);
}

extern "C" YResult YEMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YEMatchDetailsList* pMatchDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  // Works like the finger list: irises that already have a structure are refilled, the others are
  // created.
  return FillList(YMatchingDetailsOfUnchecked(hMatchingDetails)->irises, pMatchDetails, [&](YInt32 i, YEMatchDetails** ppItem) {
    return *ppItem != nullptr ? YEMatchDetailsFill(hMatchingDetails, i, *ppItem)
                              : YEMatchDetailsCreate(hMatchingDetails, i, ppItem);
  });
}

extern "C" YResult YEMatchDetailsListCreate(HYMatchingDetails hMatchingDetails,
                                            YEMatchDetailsList** ppMatchDetails) noexcept {
  return CreateOn(
      hMatchingDetails, ppMatchDetails,
      [&](YEMatchDetailsList* p) { return YEMatchDetailsListFill(hMatchingDetails, p); }, FreeEList);
}

// Does not go through FillList, because face items have no Details to create and their scores are
// widened to double. The list also carries a matched index for the faces as a whole, next to the
// one of each item.
extern "C" YResult YLMatchDetailsListFill(HYMatchingDetails hMatchingDetails, YLMatchDetailsList* pMatchDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  const YMatchingDetails_* pDetails = YMatchingDetailsOfUnchecked(hMatchingDetails);
  YLMatchDetailsList* p = pMatchDetails;
  p->Score = static_cast<YDouble>(pDetails->faces.score);
  p->MatchedIndex = pDetails->facesMatchedIndex;
  Y_CHECK(GrowItems(&p->Items, &p->Count, pDetails->faces.count));
  for (YInt32 i = 0; i < p->Count; ++i) {
    HYMatchingDetails hItem = ItemAt(pDetails->faces, i);
    if (hItem == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
    p->Items[i].Score = static_cast<YDouble>(YMatchingDetailsBaseOfUnchecked(hItem)->score);
    p->Items[i].MatchedIndex = YXMatchingDetailsOfUnchecked(hItem)->matchedIndex;
  }
  return Y_OK;
}

extern "C" YResult YLMatchDetailsListCreate(HYMatchingDetails hMatchingDetails,
                                            YLMatchDetailsList** ppMatchDetails) noexcept {
  return CreateOn(
      hMatchingDetails, ppMatchDetails,
      [&](YLMatchDetailsList* p) { return YLMatchDetailsListFill(hMatchingDetails, p); }, FreeLList);
}

// Creates a list only where the details have items and the structure has none yet. Details with 2
// fingers and 1 iris give Fingers and Irises, while Faces and Palms stay null, so readers must
// expect null lists. If a creation fails, the lists made before it stay in the structure for the
// caller to free.
extern "C" YResult YMatchDetailsCreateParts(HYMatchingDetails hMatchingDetails, YMatchDetails* pMatchDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  const YMatchingDetails_* pDetails = YMatchingDetailsOfUnchecked(hMatchingDetails);
  YMatchDetails* p = pMatchDetails;
  if (pDetails->fingers.count > 0 && p->Fingers == nullptr) {
    Y_CHECK(YFMatchDetailsListCreate(hMatchingDetails, Y_FALSE, &p->Fingers));
  }
  if (pDetails->faces.count > 0 && p->Faces == nullptr) Y_CHECK(YLMatchDetailsListCreate(hMatchingDetails, &p->Faces));
  if (pDetails->irises.count > 0 && p->Irises == nullptr) {
    Y_CHECK(YEMatchDetailsListCreate(hMatchingDetails, &p->Irises));
  }
  // Palms share the structure type of the fingers; the flag is what tells the two lists apart.
  if (pDetails->palms.count > 0 && p->Palms == nullptr) {
    Y_CHECK(YFMatchDetailsListCreate(hMatchingDetails, Y_TRUE, &p->Palms));
  }
  return Y_OK;
}

extern "C" YResult YMatchDetailsFill(HYMatchingDetails hMatchingDetails, YMatchDetails* pMatchDetails) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pMatchDetails);
  const YMatchingDetails_* pDetails = YMatchingDetailsOfUnchecked(hMatchingDetails);
  YMatchDetails* p = pMatchDetails;
  p->Score = pDetails->base.score;
  // A list the structure lacks (the counts of details never change, so only
  // a structure filled from other details can lack one) is created.
  Y_CHECK(YMatchDetailsCreateParts(hMatchingDetails, p));
  // A list made just above was already filled on creation and goes through its fill once more,
  // reusing its arrays. For lists that were there before, this is the step that brings in the new
  // values.
  if (pDetails->fingers.count > 0) Y_CHECK(YFMatchDetailsListFill(hMatchingDetails, Y_FALSE, p->Fingers));
  if (pDetails->faces.count > 0) Y_CHECK(YLMatchDetailsListFill(hMatchingDetails, p->Faces));
  if (pDetails->irises.count > 0) Y_CHECK(YEMatchDetailsListFill(hMatchingDetails, p->Irises));
  if (pDetails->palms.count > 0) Y_CHECK(YFMatchDetailsListFill(hMatchingDetails, Y_TRUE, p->Palms));
  return Y_OK;
}

// On success the structure takes over the caller's reference on the details, where the other
// create functions add their own. The caller must not release the handle afterwards, but must do
// so after a failure.
extern "C" YResult YMatchDetailsCreate(HYMatchingDetails hMatchingDetails, YMatchDetails** ppMatchDetails) noexcept {
  Y_CHECK_ARG_NULL(ppMatchDetails);
  *ppMatchDetails = nullptr;
  YMatchDetails* p = nullptr;
  Y_CHECK(Allocate(&p));
  // Filled while the structure's own handle is still null, so a failure has no reference to give
  // back.
  YResult result = YMatchDetailsFill(hMatchingDetails, p);
  if (Y_FAILED(result)) {
    // The caller keeps its reference on the details.
    KeptError kept;
    // Lists created before the failure hold references of their own on the details, and these are
    // released here.
    FreeMParts(p);
    YMemoryFree(p);
    return result;
  }
  // Stored without adding a reference: from here on YMatchDetailsFree releases the one the caller
  // had.
  p->hMatchingDetails = hMatchingDetails;
  *ppMatchDetails = p;
  return Y_OK;
}

// ---- Free and Reset -----------------------------------------------------------------------------

namespace {

// Freeing returns Y_OK in every case, also for null. A failing release shows up only as a
// suppressed error, and the thread's last error is the same after the call as before.
template <typename T, typename Free>
YResult FreeKeepingError(T* p, Free freeStructure) noexcept {
  if (p == nullptr) return Y_OK;
  KeptError kept;
  freeStructure(p);
  return Y_OK;
}

// Clears the details and copies them into the structure again, returning Y_OK whatever happens.
// Both steps report failures as suppressed.
template <typename T, typename Fill>
YResult ResetKeepingError(T* p, Fill fill) noexcept {
  if (p == nullptr) return Y_OK;
  KeptError kept;
  // The clear acts on the details object, not on the structure. Other structures holding the same
  // details keep their old copied values until they are refilled.
  YResult result = YMatchingDetailsBaseClear(p->hMatchingDetails);
  Suppress(result);
  // Filled only after a successful clear, so the structure otherwise keeps its previous values.
  if (Y_SUCCEEDED(result)) Suppress(fill(p));
  return Y_OK;
}

}  // namespace

extern "C" YResult YMatchDetailsFree(YMatchDetails* p) noexcept { return FreeKeepingError(p, FreeM); }
extern "C" YResult YFMatchDetailsListFree(YFMatchDetailsList* p) noexcept { return FreeKeepingError(p, FreeFList); }
extern "C" YResult YLMatchDetailsListFree(YLMatchDetailsList* p) noexcept { return FreeKeepingError(p, FreeLList); }
extern "C" YResult YEMatchDetailsListFree(YEMatchDetailsList* p) noexcept { return FreeKeepingError(p, FreeEList); }
extern "C" YResult YFMatchDetailsFree(YFMatchDetails* p) noexcept { return FreeKeepingError(p, FreeF); }
extern "C" YResult YEMatchDetailsFree(YEMatchDetails* p) noexcept { return FreeKeepingError(p, FreeE); }

extern "C" YResult YMatchDetailsReset(YMatchDetails* p) noexcept {
  return ResetKeepingError(p, [](YMatchDetails* q) { return YMatchDetailsFill(q->hMatchingDetails, q); });
}
extern "C" YResult YFMatchDetailsListReset(YFMatchDetailsList* p) noexcept {
  return ResetKeepingError(p, [](YFMatchDetailsList* q) {
    // IsPalm is a field the caller can write, so any nonzero value is brought to Y_TRUE before it
    // is passed on.
    return YFMatchDetailsListFill(q->hMatchingDetails, q->IsPalm != 0 ? Y_TRUE : Y_FALSE, q);
  });
}
extern "C" YResult YLMatchDetailsListReset(YLMatchDetailsList* p) noexcept {
  return ResetKeepingError(p, [](YLMatchDetailsList* q) { return YLMatchDetailsListFill(q->hMatchingDetails, q); });
}
extern "C" YResult YEMatchDetailsListReset(YEMatchDetailsList* p) noexcept {
  return ResetKeepingError(p, [](YEMatchDetailsList* q) { return YEMatchDetailsListFill(q->hMatchingDetails, q); });
}
extern "C" YResult YFMatchDetailsReset(YFMatchDetails* p) noexcept {
  return ResetKeepingError(p, [](YFMatchDetails* q) {
    // Index and IsPalm come from the last successful fill, so the reset shows the same finger or
    // palm as before.
    return YFMatchDetailsFill(q->hMatchingDetails, q->IsPalm != 0 ? Y_TRUE : Y_FALSE, q->Index, q);
  });
}
extern "C" YResult YEMatchDetailsReset(YEMatchDetails* p) noexcept {
  return ResetKeepingError(p, [](YEMatchDetails* q) { return YEMatchDetailsFill(q->hMatchingDetails, q->Index, q); });
}

// ---- Write and save ------------------------------------------------------------------------------

namespace {

// Runs a part writer over a little-endian writer on the stream.
template <typename T, typename WritePart>
YResult WriteWith(T* p, HYStream hStream, WritePart writePart) noexcept {
  // Reported under the name pMatchDetails, which is not what the parameter is called here.
  Y_CHECK_ARG_NULL_AS(p, pMatchDetails);
  Y_CHECK_ARG_KIND(hStream, YStream);
  HYBinaryWriter hWriter = nullptr;
  // Fixed to little-endian, as in CreateFromStreamWith, so the stored bytes do not depend on the
  // machine.
  Y_CHECK(YBinaryWriterCreate(hStream, yboLittleEndian, &hWriter));
  YResult result = writePart(p, hWriter);
  // The writer is released whether or not the part was written. A write failure is returned first,
  // and a release failure counts only when the write succeeded.
  YResult released = YObjectUnref(reinterpret_cast<HYObject>(hWriter));
  Y_CHECK(result);
  return released;
}

// Writes into a new growable memory stream and hands the bytes out with take.
template <typename T, typename Write, typename Take>
YResult SaveWith(T* p, Write write, Take take) noexcept {
  Y_CHECK_ARG_NULL_AS(p, pMatchDetails);
  HYStream hStream = nullptr;
  Y_CHECK(YMemoryStreamCreate(&hStream));
  YResult result = write(p, hStream);
  // Nothing is handed out unless the write succeeded, so the caller does not receive half a
  // record. The take must come before the stream is released, as it needs the stream.
  if (Y_SUCCEEDED(result)) result = take(hStream);
  YResult released = YObjectUnref(reinterpret_cast<HYObject>(hStream));
  Y_CHECK(result);
  return released;
}

template <typename T, typename Write>
YResult SaveToBufferWith(T* p, HYObject* phBuffer, Write write) noexcept {
  // Cleared first, so that every failure leaves the caller with null.
  if (phBuffer != nullptr) *phBuffer = nullptr;
  YResult result = SaveWith(p, write, [&](HYStream hStream) { return YMemoryStreamGetBuffer(hStream, phBuffer); });
  // The buffer can already be handed out when the release of the stream fails. The call then
  // reports a failure, so the buffer is taken back instead of being left with a caller who ignores
  // it.
  if (Y_FAILED(result) && phBuffer != nullptr && *phBuffer != nullptr) {
    YObjectUnrefKeepError(*phBuffer);
    *phBuffer = nullptr;
  }
  return result;
}

// Like SaveToBufferWith, but the block is detached from the stream and belongs to the caller.
// Pointer and size are cleared together at the start and again on failure, so a size never stands
// beside a null pointer.
template <typename T, typename Write>
YResult SaveToMemoryWith(T* p, void** ppBuffer, YSizeType* pBufferSize, Write write) noexcept {
  if (ppBuffer != nullptr) *ppBuffer = nullptr;
  if (pBufferSize != nullptr) *pBufferSize = 0;
  YResult result = SaveWith(
      p, write, [&](HYStream hStream) { return YMemoryStreamDetachBuffer(hStream, ppBuffer, pBufferSize); });
  if (Y_FAILED(result) && ppBuffer != nullptr) {
    YMemoryFree(*ppBuffer);
    *ppBuffer = nullptr;
    if (pBufferSize != nullptr) *pBufferSize = 0;
  }
  return result;
}

}  // namespace

// The whole structure is saved as the details object itself, without a part writer, and
// YMatchDetailsCreateFromStream reads it back the same way.
extern "C" YResult YMatchDetailsWrite(YMatchDetails* p, HYStream hStream) noexcept {
  Y_CHECK_ARG_NULL_AS(p, pMatchDetails);
  if (hStream != nullptr) Y_CHECK_KIND(hStream, YStream);
  return YObjectSaveToStream(p->hMatchingDetails, hStream, 0);
}
// The bytes come from the details behind the handle, not from the copied fields: a Score changed
// in the structure is not saved, while a changed IsPalm selects the other list. The numbers 0 and
// 2 must match those in YFMatchDetailsListCreateFromStream.
extern "C" YResult YFMatchDetailsListWrite(YFMatchDetailsList* p, HYStream hStream) noexcept {
  return WriteWith(p, hStream, [](YFMatchDetailsList* q, HYBinaryWriter hWriter) {
    return YMatchingDetailsWriteFingersPart(q->hMatchingDetails, q->IsPalm != 0 ? Y_TRUE : Y_FALSE, hWriter, 0, 2);
  });
}
extern "C" YResult YLMatchDetailsListWrite(YLMatchDetailsList* p, HYStream hStream) noexcept {
  return WriteWith(p, hStream, [](YLMatchDetailsList* q, HYBinaryWriter hWriter) {
    return YMatchingDetailsWriteFacesPart(q->hMatchingDetails, hWriter, 0, 1);
  });
}
extern "C" YResult YEMatchDetailsListWrite(YEMatchDetailsList* p, HYStream hStream) noexcept {
  return WriteWith(p, hStream, [](YEMatchDetailsList* q, HYBinaryWriter hWriter) {
    return YMatchingDetailsWriteIrisesPart(q->hMatchingDetails, hWriter, 0, 1);
  });
}
extern "C" YResult YFMatchDetailsWrite(YFMatchDetails* p, HYStream hStream) noexcept {
  return WriteWith(p, hStream, [](YFMatchDetails* q, HYBinaryWriter hWriter) {
    HYMatchingDetails hItem = nullptr;
    // The item is picked by the structure's IsPalm and Index and is used as a borrowed handle, so
    // it is not released here.
    Y_CHECK(q->IsPalm != 0 ? YMatchingDetailsGetPalmRaw(q->hMatchingDetails, q->Index, &hItem)
                           : YMatchingDetailsGetFingerRaw(q->hMatchingDetails, q->Index, &hItem));
    // Only the item's body is stored. Finger 4 of some details comes back as item 0 of new ones.
    return YFMatchingDetailsWriteBody(hItem, hWriter, 0, 3);
  });
}
extern "C" YResult YEMatchDetailsWrite(YEMatchDetails* p, HYStream hStream) noexcept {
  return WriteWith(p, hStream, [](YEMatchDetails* q, HYBinaryWriter hWriter) {
    HYMatchingDetails hItem = nullptr;
    Y_CHECK(YMatchingDetailsGetIrisRaw(q->hMatchingDetails, q->Index, &hItem));
    return YEMatchingDetailsWriteBody(hItem, hWriter, 0, 1);
  });
}

// Both functions pass Name##Write as the writer, so that function must be declared before the
// macro is used. The bytes are the same as when writing to a stream.
#define Y_DEFINE_SAVES(Name, Type)                                                                           \
  extern "C" YResult Name##SaveToBuffer(Type* p, HYObject* phBuffer) noexcept {                              \
    return SaveToBufferWith(p, phBuffer, Name##Write);                                                       \
  }                                                                                                          \
  extern "C" YResult Name##SaveToAllocatedMemory(Type* p, void** ppBuffer, YSizeType* pBufferSize) noexcept { \
    return SaveToMemoryWith(p, ppBuffer, pBufferSize, Name##Write);                                          \
  }
Y_DEFINE_SAVES(YMatchDetails, YMatchDetails)
Y_DEFINE_SAVES(YFMatchDetailsList, YFMatchDetailsList)
Y_DEFINE_SAVES(YLMatchDetailsList, YLMatchDetailsList)
Y_DEFINE_SAVES(YEMatchDetailsList, YEMatchDetailsList)
Y_DEFINE_SAVES(YFMatchDetails, YFMatchDetails)
Y_DEFINE_SAVES(YEMatchDetails, YEMatchDetails)
#undef Y_DEFINE_SAVES

// ---- Read back ------------------------------------------------------------------------------------

namespace {

// New details read by read over a little-endian reader on the stream, the
// structure built on them by create (which takes its own reference), and the
// reader and the creation reference released.
template <typename T, typename Read, typename Create>
YResult CreateFromStreamWith(HYStream hStream, T** pp, Read read, Create create) noexcept {
  Y_CHECK_ARG_KIND(hStream, YStream);
  Y_CHECK_ARG_NULL(pp);
  *pp = nullptr;
  HYBinaryReader hReader = nullptr;
  Y_CHECK(YBinaryReaderCreate(hStream, yboLittleEndian, &hReader));
  HYMatchingDetails hDetails = nullptr;
  YResult result = YMatchingDetailsCreate(&hDetails);
  // Changed only by the finger and palm readers; the face and iris ones leave it as it is.
  YBoolean isPalm = Y_FALSE;
  if (Y_SUCCEEDED(result)) result = read(hDetails, hReader, &isPalm);
  // Create adds the structure's own references, so the creation reference can be released below on
  // success and on failure alike. After a failure that release is the last one, unless something
  // else still holds the details.
  if (Y_SUCCEEDED(result)) result = create(hDetails, isPalm, pp);
  KeptError kept;
  YObjectUnrefKeepError(reinterpret_cast<HYObject>(hReader));
  if (hDetails != nullptr) YObjectUnrefKeepError(hDetails);
  return result;
}

// Details holding one item as their only finger, palm or iris item: the
// item's reference moves from *phItem into them (and stays there on failure).
YResult HoldOnly(HYMatchingDetails hDetails, YMatchingDetailsItems* pItems, HYMatchingDetails* phItem) noexcept {
  (void)hDetails;
  // Overwrites items and count without releasing what was there, so the details must be new and
  // empty. If the allocation fails, *phItem is untouched and the caller's Ref still releases the
  // item; after the move it is null and the Ref has nothing to release.
  HYMatchingDetails* arItems = nullptr;
  Y_CHECK(YMemoryAllocateZeroedArray(sizeof(HYMatchingDetails), 1, reinterpret_cast<void**>(&arItems)));
  arItems[0] = *phItem;
  *phItem = nullptr;
  pItems->items = arItems;
  pItems->count = 1;
  return Y_OK;
}

}  // namespace

extern "C" YResult YMatchDetailsCreateFromStream(HYStream hStream, YMatchDetails** ppMatchDetails) noexcept {
  HYMatchingDetails hDetails = nullptr;
  Y_CHECK(YMatchingDetailsCreateFromStream(hStream, 0, &hDetails));
  YResult result = YMatchDetailsCreate(hDetails, ppMatchDetails);
  // On success the structure has taken over this reference, so it is released only on failure.
  if (Y_FAILED(result)) YObjectUnrefKeepError(hDetails);
  return result;
}

extern "C" YResult YFMatchDetailsListCreateFromStream(HYStream hStream, YFMatchDetailsList** ppMatchDetails) noexcept {
  return CreateFromStreamWith(
      hStream, ppMatchDetails,
      [](HYMatchingDetails h, HYBinaryReader hReader, YBoolean* pIsPalm) {
        // The reader reports from the stored bytes whether they hold fingers or palms, and the
        // list is then created for that kind.
        return YMatchingDetailsReadFingersPartEx(h, hReader, 0, 2, pIsPalm);
      },
      YFMatchDetailsListCreate);
}

extern "C" YResult YLMatchDetailsListCreateFromStream(HYStream hStream, YLMatchDetailsList** ppMatchDetails) noexcept {
  return CreateFromStreamWith(
      hStream, ppMatchDetails,
      [](HYMatchingDetails h, HYBinaryReader hReader, YBoolean*) {
        return YMatchingDetailsReadFacesPart(h, hReader, 0, 1);
      },
      [](HYMatchingDetails h, YBoolean, YLMatchDetailsList** pp) { return YLMatchDetailsListCreate(h, pp); });
}

extern "C" YResult YEMatchDetailsListCreateFromStream(HYStream hStream, YEMatchDetailsList** ppMatchDetails) noexcept {
  return CreateFromStreamWith(
      hStream, ppMatchDetails,
      [](HYMatchingDetails h, HYBinaryReader hReader, YBoolean*) {
        return YMatchingDetailsReadIrisesPart(h, hReader, 0, 1);
      },
      [](HYMatchingDetails h, YBoolean, YEMatchDetailsList** pp) { return YEMatchDetailsListCreate(h, pp); });
}

extern "C" YResult YFMatchDetailsCreateFromStream(HYStream hStream, YFMatchDetails** ppMatchDetails) noexcept {
  return CreateFromStreamWith(
      hStream, ppMatchDetails,
      [](HYMatchingDetails h, HYBinaryReader hReader, YBoolean* pIsPalm) {
        ycore::Ref<HYMatchingDetails> item;
        // Created as a finger with placeholder values; the body read next supplies the real ones,
        // including whether it is a palm.
        Y_CHECK(YFMatchingDetailsCreate(Y_FALSE, -1, -1, -1, -1, -1, -1, item.out()));
        YResult result = YFMatchingDetailsReadBody(item.get(), hReader, 0, 3);
        *pIsPalm = YMatchingDetailsBaseOfUnchecked(item.get())->biometricType == ybtPalm ? Y_TRUE : Y_FALSE;
        Y_CHECK(result);
        YMatchingDetails_* p = YMatchingDetailsOfUnchecked(h);
        // The item goes into the list that matches its stored type, because the creation below
        // looks for index 0 in exactly that list.
        return HoldOnly(h, *pIsPalm ? &p->palms : &p->fingers, item.inOut());
      },
      [](HYMatchingDetails h, YBoolean isPalm, YFMatchDetails** pp) { return YFMatchDetailsCreate(h, isPalm, 0, pp); });
}

extern "C" YResult YEMatchDetailsCreateFromStream(HYStream hStream, YEMatchDetails** ppMatchDetails) noexcept {
  return CreateFromStreamWith(
      hStream, ppMatchDetails,
      [](HYMatchingDetails h, HYBinaryReader hReader, YBoolean*) {
        ycore::Ref<HYMatchingDetails> item;
        Y_CHECK(YEMatchingDetailsCreate(item.out()));
        // The item is handed to the details only after its body has been read; before that, a
        // failure leaves it to the Ref.
        Y_CHECK(YEMatchingDetailsReadBody(item.get(), hReader, 0, 1));
        return HoldOnly(h, &YMatchingDetailsOfUnchecked(h)->irises, item.inOut());
      },
      [](HYMatchingDetails h, YBoolean, YEMatchDetails** pp) { return YEMatchDetailsCreate(h, 0, pp); });
}

namespace {

template <typename T>
YResult CreateFromBufferWith(HYObject hBuffer, T** pp, YResult (*fromStream)(HYStream, T**) noexcept) noexcept {
  if (pp != nullptr) *pp = nullptr;
  HYStream hStream = nullptr;
  if (hBuffer != nullptr) Y_CHECK_KIND(hBuffer, YBuffer);
  // Opened for reading only, which CreateFromMemoryWith relies on when it passes on the caller's
  // const memory.
  Y_CHECK(YMemoryStreamCreateFromBuffer(hBuffer, yfaRead, Y_FALSE, &hStream));
  YResult result = fromStream(hStream, pp);
  // Declared after fromStream has run, so it keeps that call's error while the stream is released.
  KeptError kept;
  YObjectUnrefKeepError(reinterpret_cast<HYObject>(hStream));
  return result;
}

template <typename T>
YResult CreateFromMemoryWith(const void* pBuffer, YSizeType bufferSize, T** pp,
                             YResult (*fromBuffer)(HYObject, T**) noexcept) noexcept {
  if (pp != nullptr) *pp = nullptr;
  HYObject hBuffer = nullptr;
  // The cast drops const only to fit the parameter type: the buffer is read through a stream
  // opened with yfaRead.
  Y_CHECK(YBufferCreateFromPtr(const_cast<void*>(pBuffer), bufferSize, Y_FALSE, &hBuffer));
  YResult result = fromBuffer(hBuffer, pp);
  KeptError kept;
  YObjectUnrefKeepError(hBuffer);
  return result;
}

}  // namespace

// The calls form a chain: memory is wrapped in a buffer, the buffer in a stream, and
// Name##CreateFromStream does the reading. Each level releases only the object it made.
#define Y_DEFINE_READS(Name, Type)                                                                        \
  extern "C" YResult Name##CreateFromBuffer(HYObject hBuffer, Type** pp) noexcept {                       \
    return CreateFromBufferWith<Type>(hBuffer, pp, Name##CreateFromStream);                               \
  }                                                                                                       \
  extern "C" YResult Name##CreateFromMemory(const void* pBuffer, YSizeType bufferSize, Type** pp) noexcept { \
    return CreateFromMemoryWith<Type>(pBuffer, bufferSize, pp, Name##CreateFromBuffer);                   \
  }
Y_DEFINE_READS(YMatchDetails, YMatchDetails)
Y_DEFINE_READS(YFMatchDetailsList, YFMatchDetailsList)
Y_DEFINE_READS(YLMatchDetailsList, YLMatchDetailsList)
Y_DEFINE_READS(YEMatchDetailsList, YEMatchDetailsList)
Y_DEFINE_READS(YFMatchDetails, YFMatchDetails)
Y_DEFINE_READS(YEMatchDetails, YEMatchDetails)
#undef Y_DEFINE_READS

// ---- Identification with the plain structure ----------------------------------------------------

extern "C" YResult YMIdentifyStart(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                   YMatchDetails** ppMatchDetails) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  // Without a place for the structure, the identification runs without details.
  if (ppMatchDetails == nullptr) return YMIdentifyStartEx(hMatcher, pTemplate, templateSize, nullptr);
  *ppMatchDetails = nullptr;
  HYMatchingDetails hDetails = nullptr;
  Y_CHECK(YMIdentifyStartEx(hMatcher, pTemplate, templateSize, &hDetails));
  // Passes the creation reference on to the structure, so on success there is nothing to release
  // here.
  YResult result = YMatchDetailsCreate(hDetails, ppMatchDetails);
  if (Y_FAILED(result)) {
    // Without a structure the caller could not go on scoring: the
    // identification ends as after any failing start.
    KeptError kept;
    YObjectUnrefKeepError(hDetails);
    // A failure to end the identification is suppressed, so the caller gets the error of the
    // structure's creation.
    Suppress(YMIdentifyEnd(hMatcher));
  }
  return result;
}

extern "C" YResult YMIdentifyNext(HYMatcher hMatcher, const void* pTemplate, YSizeType templateSize,
                                  YMatchDetails* pMatchDetails, YInt32* pScore) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  // The structure's own details are passed to the scoring and then copied back into the structure,
  // so one structure serves a whole run of calls and shows the latest result.
  HYMatchingDetails hDetails = pMatchDetails != nullptr ? pMatchDetails->hMatchingDetails : nullptr;
  Y_CHECK(YMIdentifyNextEx(hMatcher, pTemplate, templateSize, hDetails, pScore));
  // Runs only after successful scoring; otherwise the structure keeps the values of the previous
  // call. An error from the fill is returned even though the scoring succeeded.
  return pMatchDetails != nullptr ? YMatchDetailsFill(hDetails, pMatchDetails) : Y_OK;
}

extern "C" YResult YMVerify(HYMatcher hMatcher, const void* pTemplate1, YSizeType template1Size, const void* pTemplate2,
                            YSizeType template2Size, YMatchDetails** ppMatchDetails, YInt32* pScore) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  if (ppMatchDetails == nullptr) {
    return YMVerifyEx(hMatcher, pTemplate1, template1Size, pTemplate2, template2Size, nullptr, pScore);
  }
  *ppMatchDetails = nullptr;
  HYMatchingDetails hDetails = nullptr;
  Y_CHECK(YMVerifyEx(hMatcher, pTemplate1, template1Size, pTemplate2, template2Size, &hDetails, pScore));
  YResult result = YMatchDetailsCreate(hDetails, ppMatchDetails);
  // The reference is still held here after a failed creation. Unlike in YMIdentifyStart, there is
  // no running identification to end.
  if (Y_FAILED(result)) YObjectUnrefKeepError(hDetails);
  return result;
}


extern "C" YResult YMIdentifyStartFromBuffer(HYMatcher hMatcher, HYObject hTemplate,
                                             YMatchDetails** ppMatchDetails) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  // Cleared here as well, since a failing buffer lookup returns before YMIdentifyStart could do
  // it.
  if (ppMatchDetails != nullptr) *ppMatchDetails = nullptr;
  const void* pMemory = nullptr;
  YSizeType size = 0;
  // No reference is taken on the template, so the caller must keep hTemplate alive during the
  // call.
  Y_CHECK(YMatcherBufferMemory(hTemplate, &pMemory, &size));
  return YMIdentifyStart(hMatcher, pMemory, size, ppMatchDetails);
}

extern "C" YResult YMIdentifyNextFromBuffer(HYMatcher hMatcher, HYObject hTemplate, YMatchDetails* pMatchDetails,
                                            YInt32* pScore) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  const void* pMemory = nullptr;
  YSizeType size = 0;
  Y_CHECK(YMatcherBufferMemory(hTemplate, &pMemory, &size));
  return YMIdentifyNext(hMatcher, pMemory, size, pMatchDetails, pScore);
}

extern "C" YResult YMVerifyFromBuffer(HYMatcher hMatcher, HYObject hTemplate1, HYObject hTemplate2,
                                      YMatchDetails** ppMatchDetails, YInt32* pScore) noexcept {
  if (hMatcher != nullptr) Y_CHECK_KIND(hMatcher, YMatcher);
  if (ppMatchDetails != nullptr) *ppMatchDetails = nullptr;
  const void* pMemory1 = nullptr;
  const void* pMemory2 = nullptr;
  YSizeType size1 = 0, size2 = 0;
  // Both templates are resolved before the comparison starts, so a bad second one fails without
  // any matching work.
  Y_CHECK(YMatcherBufferMemory(hTemplate1, &pMemory1, &size1));
  Y_CHECK(YMatcherBufferMemory(hTemplate2, &pMemory2, &size2));
  return YMVerify(hMatcher, pMemory1, size1, pMemory2, size2, ppMatchDetails, pScore);
}
