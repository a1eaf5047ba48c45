// YFSubRecord, one minutiae set of a fingerprint or palm record: its creation
// by the record, detachment and disposal, the minutia list with the parallel
// neighbour table and their editing operations, and the update that decodes a
// deferred set and brings its neighbour table to the owner's ridge-counts type.
#include "biometrics/records/records_internal.h"

#include <cstring>

// The dispose slot: the object system hands it an object of the type.
YResult YFSubRecordDisposeUnchecked(HYObject hObject) noexcept;

namespace {

// The descriptor YObjectCreate works from. instanceSize covers the whole YFSubRecord_, and
// YFSubRecordCreate then sets up the owner reference and the two lists inside it.
constexpr YObjectTypeRecord kFSubRecordRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YFSubRecord",
    .instanceSize = sizeof(YFSubRecord_),
    .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
    .ownerTypeOf = YFRecordTypeOf,
    .dispose = YFSubRecordDisposeUnchecked,
    .slots = {.GetOwner = YFSubRecordGetOwner},
});

// In a packed set a neighbour's Index word holds more than the index. Code that needs the plain
// index goes through YFNeighborIndexOf, and code that changes it through YFNeighborWithIndex; -1
// marks an empty slot in both forms.
bool IsPacked(const YFSubRecord_* pSet) { return (pSet->header.flags & YFR_PACKED_NEIGHBORS) != 0; }

// The limit depends on the owner, so the same set type holds many more minutiae in a palm record
// than in a finger record.
YInt32 MaxMinutiae(const YFRecord_* pOwner) { return YFRecordIsPalm(pOwner) ? 65535 : YFR_MAX_FINGER_MINUTIA_COUNT; }

// The minutia as the owner's format keeps it, and whether it may be stored.
bool NormalizeMinutia(const YFRecord_* pOwner, YFMinutia* pMinutia) {
  // Fields the format lacks are overwritten before the checks. A quality of 150 is therefore
  // accepted when the record keeps no quality, since it has become 0 by the time it is compared
  // with 100.
  if ((pOwner->minutiaFormat & yfmfHasQuality) == 0) pMinutia->Quality = 0;
  if ((pOwner->minutiaFormat & yfmfHasCurvature) == 0) pMinutia->Curvature = 255;
  if ((pOwner->minutiaFormat & yfmfHasG) == 0) pMinutia->G = 255;
  // The cast to unsigned turns a negative type into a large number, so one comparison refuses both
  // ends.
  return YFRecordAreCoordinatesValid(pOwner, pMinutia->X, pMinutia->Y) &&
         static_cast<YUInt32>(pMinutia->Type) <= 3u && pMinutia->Quality <= 100;
}

// The entry of minutia minutiaIndex, with the list's own index checks.
YResult EntryAt(YFSubRecord_* pSet, YInt32 minutiaIndex, YFNeighborEntry** ppEntry) {
  void* p = nullptr;
  // The index is checked against the neighbour list, which runs parallel to the minutiae. The
  // pointer goes straight into the list's storage and is valid only until that list is changed.
  Y_CHECK(YListGetPtr(&pSet->neighbors, minutiaIndex, sizeof(YFNeighborEntry), nullptr, &p));
  *ppEntry = static_cast<YFNeighborEntry*>(p);
  return Y_OK;
}

// The entry of minutia minutiaIndex once the set is up to date: the index is
// checked before the update and the entry found again after it.
YResult UpdatedEntryAt(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YFNeighborEntry** ppEntry) {
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  Y_CHECK(EntryAt(pSet, minutiaIndex, ppEntry));
  // The update may decode the set or rebuild the table, so the pointer found before it must not be
  // used afterwards.
  Y_CHECK(YFSubRecordUpdate(hSubRecord));
  return EntryAt(pSet, minutiaIndex, ppEntry);
}

// The same for a call that edits a neighbour list, which only a record whose
// ridge counts type is unspecified allows.
YResult EditableEntryAt(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YFNeighborEntry** ppEntry) {
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(YFSubRecordOfUnchecked(hSubRecord), owner.out()));
  // For the other types the record derives the table from the minutiae, so its lists cannot be
  // lengthened or shortened by hand.
  if (YFRecordOfUnchecked(owner.get())->ridgeCountsType != yfrctUnspecified) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  return UpdatedEntryAt(hSubRecord, minutiaIndex, ppEntry);
}

// The stored form of a neighbour's Index word in this set.
YInt32 StoredIndex(YFSubRecord_* pSet, YInt32 minutiaIndex, YInt32 index) {
  // An empty slot stays -1 even in a packed set.
  if (index == -1 || !IsPacked(pSet)) return index;
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  // Packing reads both minutiae, so the caller must have checked that index lies within the list.
  return YFSubRecordPackedIndex(arMinutiae[minutiaIndex], arMinutiae[index], index);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YFSubRecord, kFSubRecordRecord);

// ---- Creation and lifetime ------------------------------------------------------------------

YResult YFSubRecordCreate(HYFRecord pOwner, HYFSubRecord* phSubRecord) noexcept {
  Y_CHECK_ARG_NULL(phSubRecord);
  *phSubRecord = nullptr;
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(YFSubRecordTypeOf, made.out()));
  if (made.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(made.get());
  // The owner is held weakly, so the set does not keep its record alive. Methods that need the
  // record must therefore cope with its being gone.
  Y_CHECK(YWeakReferenceInitWith(&pSet->owner, pOwner));
  // Only the flags within the creation mask pass to the set, and they are copied at this moment. A
  // set without an owner gets none.
  pSet->header.flags = pOwner == nullptr ? 0 : pOwner->flags & kYFRecordCreationFlagsMask;
  Y_CHECK(YListInit(&pSet->minutiae, sizeof(YFMinutia), nullptr));
  Y_CHECK(YListInit(&pSet->neighbors, sizeof(YFNeighborEntry), nullptr));
  pSet->quality = 255;
  *phSubRecord = made.release();
  return Y_OK;
}

// Cuts the set loose from its record and gives up one reference to it. The owner is cleared before
// the change is raised, so listeners find the set already detached, and the reference goes last
// because the set may end with it.
YResult YFSubRecordDetach(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  Y_CHECK(YWeakReferenceSet(&YFSubRecordOfUnchecked(hSubRecord)->owner, nullptr));
  Y_CHECK(YObjectRaiseOwnerChanged(hSubRecord));
  return YObjectUnref(hSubRecord);
}

// Treats a missing owner as an error, which spares its callers a null test. They receive the
// handle in a ycore::Ref that keeps the record alive while they work.
YResult YFSubRecordGetOwnerRecord(YFSubRecord_* pSet, HYFRecord* phOwner) noexcept {
  HYObject hOwner = nullptr;
  Y_CHECK(YWeakReferenceGet(&pSet->owner, &hOwner));
  // Reached when the set was created without a record, was detached, or has outlived its record.
  if (hOwner == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *phOwner = hOwner;
  return Y_OK;
}

YResult YFSubRecordDisposeUnchecked(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hObject);
  Y_CHECK(YListDispose(&pSet->minutiae));
  Y_CHECK(YListDispose(&pSet->neighbors));
  YMemoryFree(pSet->scratch);
  pSet->scratch = nullptr;
  // Pointer and capacity are reset together, so the set does not claim room in a buffer it no
  // longer has.
  pSet->scratchCapacity = 0;
  return YWeakReferenceClear(&pSet->owner);
}

// The public entry checks the kind of the handle first; the dispose slot uses the unchecked form
// directly.
extern "C" YResult YFSubRecordDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFSubRecord);
  return YFSubRecordDisposeUnchecked(hObject);
}

// Unlike YFSubRecordGetOwnerRecord, this does not turn a missing owner into an error of its own.
extern "C" YResult YFSubRecordGetOwner(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFSubRecord);
  Y_CHECK_ARG_NULL(phValue);
  return YWeakReferenceGet(&YFSubRecordOfUnchecked(hObject)->owner, phValue);
}

// The owner is needed for its ridge-counts type, so clearing a detached set fails.
extern "C" YResult YFSubRecordClear(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  return YFSubRecordClearWith(pSet, pOwner->ridgeCountsType);
}

// Empties the set and records that nothing is left to do: decoded, neighborsBuilt and the matching
// table type together make YFSubRecordUpdate a no-op as long as the owner's type stays the same.
YResult YFSubRecordClearWith(YFSubRecord_* pSet, YFRidgeCountsType ridgeCountsType) noexcept {
  // Without this mark a deferred set would be unpacked again by the next update.
  pSet->decoded = 1;
  pSet->quality = 255;
  Y_CHECK(YListClear(&pSet->minutiae));
  pSet->neighborsBuilt = 1;
  pSet->tableRidgeCountsType = ridgeCountsType;
  return YListClear(&pSet->neighbors);
}

// Takes over quality, table state and both lists from the source. The owner reference and the
// flags of the target stay as they are.
extern "C" YResult YFSubRecordCopy(HYFSubRecord hSubRecord, HYFSubRecord hSrcSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSrcSubRecord);
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  Y_CHECK_KIND(hSrcSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YFSubRecord_* pSource = YFSubRecordOfUnchecked(hSrcSubRecord);
  pSet->quality = pSource->quality;
  pSet->neighborsBuilt = pSource->neighborsBuilt;
  pSet->tableRidgeCountsType = pSource->tableRidgeCountsType;
  // The lists are appended to, not replaced, and neighbour indices are taken over unshifted. They
  // name the right minutiae only if the target was empty.
  Y_CHECK(YListAddList(&pSet->minutiae, &pSource->minutiae));
  return YListAddList(&pSet->neighbors, &pSource->neighbors);
}

// Puts the fields named in clearedFormat to the same defaults NormalizeMinutia uses, so stored
// minutiae match what later insertions will hold once the format has lost those fields.
YResult YFSubRecordResetMinutiaFields(HYFSubRecord hSubRecord, YFMinutiaFormat clearedFormat) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  for (YInt32 i = 0; i < pSet->minutiae.count; ++i) {
    if ((clearedFormat & yfmfHasQuality) != 0) arMinutiae[i].Quality = 0;
    if ((clearedFormat & yfmfHasCurvature) != 0) arMinutiae[i].Curvature = 255;
    if ((clearedFormat & yfmfHasG) != 0) arMinutiae[i].G = 255;
  }
  return Y_OK;
}

// Brings a set up to date in three steps: decode it if it was deferred, build or pack its
// neighbour table, then convert the table to the owner's type. Editing calls and neighbour queries
// run it first; when nothing is pending it does no work beyond finding the owner.
extern "C" YResult YFSubRecordUpdate(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  if (!pSet->decoded) {
    // A deferred set is decoded by the unpacker of its record's stored version.
    YInt32 major = pOwner->stored.majorVersion;
    if (major != 2 && major != 3) return Y_REPORT_CODE(Y_E_NOT_IMPLEMENTED);
    // The unpackers take the set's place in the record rather than its handle, so the place is
    // looked up here.
    YInt32 k = 0;
    while (k < kYFSubRecordCount && pOwner->subRecords[k] != hSubRecord) ++k;
    Y_CHECK(major == 2 ? YFSubRecordUnpackV2For(pOwner, k) : YFSubRecordUnpackV3For(pOwner, k));
  }
  // Read after the decoding, so the table work below uses the type the record has at that point.
  YFRidgeCountsType ownerType = pOwner->ridgeCountsType;
  if (!pSet->neighborsBuilt) {
    YFRidgeCountsType tableType = pSet->tableRidgeCountsType;
    // A record without ridge counts has no use for a table, so it is marked as built with no work
    // done.
    if (ownerType == yfrctNone) {
      pSet->neighborsBuilt = 1;
    } else if (tableType == yfrctFourNeighbors || tableType == yfrctEightNeighbors) {
      // Built in the type the table was stored with, not the owner's. If the two differ, the
      // conversion at the end makes the change from a complete table.
      Y_CHECK(YFSubRecordBuildNeighbors(hSubRecord, tableType));
      Y_CHECK(YFSubRecordResetEmptyRidgeCounts(hSubRecord));
    } else if (IsPacked(pSet)) {
      // A set stored without a table is rebuilt whole by the conversion
      // below (its slots discarded), so packing its empty slots first would
      // change nothing.
      bool rebuilt = tableType == yfrctNone && ownerType != yfrctUnspecified;
      if (!rebuilt) Y_CHECK(YFSubRecordPackNeighbors(pSet));
      pSet->neighborsBuilt = 1;
    }
  }
  // Covers a change of the owner's type as well: the set keeps its old table type, and the
  // mismatch is noticed at the next update.
  if (pSet->tableRidgeCountsType != ownerType) Y_CHECK(YFSubRecordConvertNeighbors(pSet, ownerType));
  return Y_OK;
}

extern "C" YResult YFSubRecordGetQuality(HYFSubRecord hSubRecord, YUInt8* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YFSubRecordOfUnchecked(hSubRecord)->quality;
  return Y_OK;
}

extern "C" YResult YFSubRecordSetQuality(HYFSubRecord hSubRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecordOfUnchecked(hSubRecord)->quality = value;
  return Y_OK;
}

// ---- Minutiae ----------------------------------------------------------------------------------

extern "C" YResult YFSubRecordGetMinutiaCount(HYFSubRecord hSubRecord, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  return YListGetCount(&YFSubRecordOfUnchecked(hSubRecord)->minutiae, pValue);
}

extern "C" YResult YFSubRecordGetMinutia(HYFSubRecord hSubRecord, YInt32 index, YFMinutia* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  // The range check and the null check on pValue are left to the unchecked function.
  return YFSubRecordGetMinutiaUnchecked(hSubRecord, index, pValue);
}

extern "C" YResult YFSubRecordGetMinutiae(HYFSubRecord hSubRecord, YFMinutia* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  return YFListCopyOut(&YFSubRecordOfUnchecked(hSubRecord)->minutiae, arValues, valuesLength);
}

extern "C" YResult YFSubRecordGetMinutiaCapacity(HYFSubRecord hSubRecord, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  return YListGetCapacity(&YFSubRecordOfUnchecked(hSubRecord)->minutiae, pValue);
}

// Both lists get the same capacity because they grow together, one entry for one minutia.
extern "C" YResult YFSubRecordSetMinutiaCapacity(HYFSubRecord hSubRecord, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  Y_CHECK(YListSetCapacity(&pSet->minutiae, value));
  return YListSetCapacity(&pSet->neighbors, value);
}

// Stores a normalised copy, so the caller's minutia is not altered. The minutia count stays the
// same, hence no neighbour index has to move.
extern "C" YResult YFSubRecordSetMinutia(HYFSubRecord hSubRecord, YInt32 index, const YFMinutia* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  Y_CHECK_ARG_NULL(pValue);
  YFMinutia minutia = *pValue;
  if (!NormalizeMinutia(pOwner, &minutia)) return YFReportPointedValueInvalid();
  YFMinutia old{};
  // Reading the old value serves twice: it refuses a bad index before the update does any work,
  // and it lets the code below see whether the minutia moved.
  Y_CHECK(YListGet(&pSet->minutiae, index, nullptr, &old, sizeof old));
  Y_CHECK(YFSubRecordUpdate(hSubRecord));
  Y_CHECK(YListSet(&pSet->minutiae, index, nullptr, &minutia, sizeof minutia));
  YFRidgeCountsType type = pOwner->ridgeCountsType;
  // Neighbours depend on position and angle. A change of type, quality, curvature or G alone
  // leaves the table as it is, and tables of unspecified type belong to the caller and are not
  // recomputed.
  if (type != yfrctNone && type != yfrctUnspecified &&
      (minutia.X != old.X || minutia.Y != old.Y || minutia.Angle != old.Angle)) {
    return YFSubRecordRebuildNeighbors(hSubRecord, Y_FALSE);
  }
  return Y_OK;
}

// Inserts the minutia and an empty entry at the same index, shifts the neighbour indices behind
// it, and rebuilds derived tables. An index equal to the count appends.
extern "C" YResult YFSubRecordInsertMinutia(HYFSubRecord hSubRecord, YInt32 index, const YFMinutia* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  Y_CHECK_ARG_NULL(pValue);
  YFMinutia minutia = *pValue;
  if (!NormalizeMinutia(pOwner, &minutia)) return YFReportPointedValueInvalid();
  // The test precedes both the update and the insertion, so a full set is refused unchanged.
  if (pSet->minutiae.count >= MaxMinutiae(pOwner)) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  Y_CHECK(YFSubRecordUpdate(hSubRecord));
  // The count before insertion, needed to tell an append from an insertion in the middle.
  YInt32 count = pSet->minutiae.count;
  Y_CHECK(YListInsert(&pSet->minutiae, index, nullptr, &minutia, sizeof minutia));
  YFNeighborEntry empty;
  YFNeighborEntryMakeEmpty(&empty);
  YResult result = YListInsert(&pSet->neighbors, index, nullptr, &empty, sizeof empty);
  if (Y_FAILED(result)) {
    // Takes the minutia out again, since the two lists must keep the same length: index i names a
    // minutia and its neighbour entry.
    YListRemoveAt(&pSet->minutiae, index);
    return result;
  }
  YFRidgeCountsType type = pOwner->ridgeCountsType;
  if (type == yfrctNone) return Y_OK;
  // An append moves no existing minutia, so no index needs correcting.
  if (index < count) {
    YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
    for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
      YFNeighborEntry& entry = arEntries[i];
      for (YInt32 s = 0; s < entry.count; ++s) {
        YInt32 word = entry.slots[s].Index;
        if (word == -1) continue;
        YInt32 neighbor = YFNeighborIndexOf(word);
        // Inserting at 2 turns a neighbour index of 2 into 3 and leaves 1 alone.
        // YFNeighborWithIndex changes only the index, so whatever else a packed word holds
        // survives.
        if (neighbor >= index) entry.slots[s].Index = YFNeighborWithIndex(word, neighbor + 1);
      }
    }
  }
  if (type == yfrctUnspecified) return Y_OK;
  // The new entry is still empty and the new minutia may be a nearer neighbour to others, so a
  // derived table is computed anew.
  return YFSubRecordRebuildNeighbors(hSubRecord, Y_FALSE);
}

// Appending is insertion at the current count, so the same limits, normalisation and rebuild
// apply.
extern "C" YResult YFSubRecordAddMinutia(HYFSubRecord hSubRecord, const YFMinutia* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  return YFSubRecordInsertMinutia(hSubRecord, YFSubRecordOfUnchecked(hSubRecord)->minutiae.count, pValue);
}

// Mirrors the insertion: both lists lose the same index, neighbour words are corrected, then
// derived tables are rebuilt. The update comes first so that the words being corrected are in the
// owner's form.
extern "C" YResult YFSubRecordRemoveMinutiaAt(HYFSubRecord hSubRecord, YInt32 index) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  Y_CHECK(YFSubRecordUpdate(hSubRecord));
  Y_CHECK(YListRemoveAt(&pSet->minutiae, index));
  Y_CHECK(YListRemoveAt(&pSet->neighbors, index));
  YFRidgeCountsType type = pOwner->ridgeCountsType;
  if (type == yfrctNone) return Y_OK;
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  for (YInt32 i = 0; i < pSet->neighbors.count; ++i) {
    YFNeighborEntry& entry = arEntries[i];
    // Lists of unspecified type have a free length, so references to the removed minutia are
    // dropped and the rest close up in order.
    if (type == yfrctUnspecified) {
      YInt32 kept = 0;
      for (YInt32 s = 0; s < entry.count; ++s) {
        YFMinutiaNeighbor slot = entry.slots[s];
        // Must come before the shift test, as the removed index has no successor to be mapped to.
        if (slot.Index != -1 && YFNeighborIndexOf(slot.Index) == index) continue;
        if (slot.Index != -1 && YFNeighborIndexOf(slot.Index) > index) {
          // Removing minutia 2 turns index 3 into 2, because the minutiae behind the gap have
          // moved down by one.
          slot.Index = YFNeighborWithIndex(slot.Index, YFNeighborIndexOf(slot.Index) - 1);
        }
        entry.slots[kept++] = slot;
      }
      // The places left behind are emptied, so no stale neighbour remains beyond the new count.
      // With 5 slots and one dropped, slot 4 is reset and the count becomes 4.
      for (YInt32 s = kept; s < entry.count; ++s) entry.slots[s] = kYFEmptyNeighbor;
      entry.count = kept;
    } else {
      for (YInt32 s = 0; s < entry.count; ++s) {
        YInt32 word = entry.slots[s].Index;
        if (word == -1) continue;
        YInt32 neighbor = YFNeighborIndexOf(word);
        if (neighbor == index) {
          // Other types keep their slot count, so the slot is emptied in place, leaving the
          // rebuild to fill it.
          entry.slots[s] = kYFEmptyNeighbor;
        } else if (neighbor > index) {
          entry.slots[s].Index = YFNeighborWithIndex(word, neighbor - 1);
        }
      }
    }
  }
  if (type == yfrctUnspecified) return Y_OK;
  return YFSubRecordRebuildNeighbors(hSubRecord, Y_FALSE);
}

// Empties both lists but, unlike YFSubRecordClear, leaves the quality of the set alone.
extern "C" YResult YFSubRecordClearMinutiae(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  Y_CHECK(YListClear(&pSet->minutiae));
  Y_CHECK(YListClear(&pSet->neighbors));
  // An empty table is trivially built and of the owner's type, so the next update has nothing to
  // build or convert.
  pSet->neighborsBuilt = 1;
  pSet->tableRidgeCountsType = pOwner->ridgeCountsType;
  return Y_OK;
}

// ---- Neighbours ----------------------------------------------------------------------------------

extern "C" YResult YFSubRecordGetMinutiaNeighborCount(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                                      YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  Y_CHECK_ARG_NULL(pValue);
  YFNeighborEntry* pEntry = nullptr;
  // The count is read after the update because building or converting the table can change it.
  Y_CHECK(UpdatedEntryAt(hSubRecord, minutiaIndex, &pEntry));
  *pValue = pEntry->count;
  return Y_OK;
}

extern "C" YResult YFSubRecordGetMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YInt32 index,
                                                 YFMinutiaNeighbor* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  Y_CHECK_ARG_NULL(pValue);
  YFNeighborEntry* pEntry = nullptr;
  Y_CHECK(UpdatedEntryAt(hSubRecord, minutiaIndex, &pEntry));
  if (index < 0 || index >= pEntry->count) return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
  *pValue = pEntry->slots[index];
  // The caller gets the plain index; the copy is changed, not the stored word. An empty slot stays
  // -1.
  if (pValue->Index != -1) pValue->Index = YFNeighborIndexOf(pValue->Index);
  return Y_OK;
}

// Returns the number of neighbours through the result code. A null arValues only asks for that
// number, so a caller can size its array first.
extern "C" YResult YFSubRecordGetMinutiaNeighbors(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                                  YFMinutiaNeighbor* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  YFNeighborEntry* pEntry = nullptr;
  Y_CHECK(UpdatedEntryAt(hSubRecord, minutiaIndex, &pEntry));
  if (arValues == nullptr) return pEntry->count;
  Y_CHECK(YMemoryCopyRow(sizeof(YFMinutiaNeighbor), nullptr, pEntry->slots, pEntry->count, arValues, valuesLength));
  if (IsPacked(pSet)) {
    // The row is copied raw, then the words are reduced to plain indices in the caller's array,
    // leaving the table as it was.
    for (YInt32 s = 0; s < pEntry->count; ++s) {
      if (arValues[s].Index != -1) arValues[s].Index = YFNeighborIndexOf(arValues[s].Index);
    }
  }
  return pEntry->count;
}

// Changes one existing slot and does not alter the entry's length. Which part may change depends
// on the owner's type.
extern "C" YResult YFSubRecordSetMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YInt32 index,
                                                 const YFMinutiaNeighbor* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  Y_CHECK_ARG_NULL(pValue);
  YInt32 minutiaCount = pSet->minutiae.count;
  YFNeighborEntry* pEntry = nullptr;
  Y_CHECK(EntryAt(pSet, minutiaIndex, &pEntry));
  if (index < 0 || index >= pEntry->count) {
    return ycore::ReportOutOfRange(u"index is out of range", u"index");
  }
  // -1 passes here as the mark of an empty slot; whether the type allows it is decided below.
  if (pValue->Index < -1 || pValue->Index >= minutiaCount) return YFReportPointedValueInvalid();
  Y_CHECK(YFSubRecordUpdate(hSubRecord));
  // Found again because the update may have rebuilt or moved the entry.
  Y_CHECK(EntryAt(pSet, minutiaIndex, &pEntry));
  YFRidgeCountsType type = pOwner->ridgeCountsType;
  YFMinutiaNeighbor& slot = pEntry->slots[index];
  // For types without this bit the slots' minutiae are fixed: the given index must equal the
  // present one, compared in plain form, and only the ridge count can change.
  if ((type & 4) == 0) {
    YInt32 current = slot.Index == -1 ? -1 : YFNeighborIndexOf(slot.Index);
    if (pValue->Index != current) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  }
  if (type == yfrctUnspecified) {
    // A list of unspecified type has no empty slots within its count; shortening it is done by
    // removal.
    if (pValue->Index == -1) return YFReportPointedValueInvalid();
  } else if (pValue->Index == -1 && pValue->RidgeCount != 255) {
    return Y_REPORT_INVALID_ARG(pValue);
  }
  // Packed anew from the two minutiae, so the word fits the set's form whichever neighbour is
  // named.
  slot.Index = StoredIndex(pSet, minutiaIndex, pValue->Index);
  slot.RidgeCount = pValue->RidgeCount;
  return Y_OK;
}

// Allowed only for the unspecified type, where the caller owns the lists. An index equal to the
// count appends.
extern "C" YResult YFSubRecordInsertMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex, YInt32 index,
                                                    const YFMinutiaNeighbor* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pOwner = YFRecordOfUnchecked(owner.get());
  Y_CHECK_ARG_NULL(pValue);
  if (pOwner->ridgeCountsType != yfrctUnspecified) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  YFNeighborEntry* pEntry = nullptr;
  Y_CHECK(UpdatedEntryAt(hSubRecord, minutiaIndex, &pEntry));
  if (index < 0 || index > pEntry->count) {
    return ycore::ReportOutOfRange(u"index is out of range", u"index");
  }
  // The slots are a fixed array, so there must be one free place before the move below.
  if (pEntry->count >= kYFMaxNeighborCount) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  // Checked after the update, against the number of minutiae the set then has; -1 is not accepted.
  if (pValue->Index < 0 || pValue->Index >= pSet->minutiae.count) return YFReportPointedValueInvalid();
  // Opens a gap. With 5 neighbours and index 2, slots 2 to 4 move to 3 to 5; memmove is needed
  // because the ranges overlap. Appending moves 0 bytes.
  std::memmove(&pEntry->slots[index + 1], &pEntry->slots[index],
               sizeof(YFMinutiaNeighbor) * static_cast<YSizeType>(pEntry->count - index));
  // The gap still holds the old neighbour, so it is reset to the empty slot before the new values
  // go in.
  pEntry->slots[index] = kYFEmptyNeighbor;
  pEntry->slots[index].Index = StoredIndex(pSet, minutiaIndex, pValue->Index);
  pEntry->slots[index].RidgeCount = pValue->RidgeCount;
  ++pEntry->count;
  return Y_OK;
}

extern "C" YResult YFSubRecordAddMinutiaNeighbor(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                                 const YFMinutiaNeighbor* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  // An entry outside the list is reported by the insertion.
  bool inList = minutiaIndex >= 0 && minutiaIndex < pSet->neighbors.count;
  YInt32 count = inList ? YFSubRecordEntries(pSet)[minutiaIndex].count : 0;
  return YFSubRecordInsertMinutiaNeighbor(hSubRecord, minutiaIndex, count, pValue);
}

// Closes the gap so the remaining neighbours keep their order.
extern "C" YResult YFSubRecordRemoveMinutiaNeighborAt(HYFSubRecord hSubRecord, YInt32 minutiaIndex,
                                                      YInt32 index) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFNeighborEntry* pEntry = nullptr;
  Y_CHECK(EditableEntryAt(hSubRecord, minutiaIndex, &pEntry));
  if (index < 0 || index >= pEntry->count) {
    return ycore::ReportOutOfRange(u"index is out of range", u"index");
  }
  // With 5 neighbours and index 1, slots 2 to 4 move down to 1 to 3. Removing the last one moves 0
  // bytes.
  std::memmove(&pEntry->slots[index], &pEntry->slots[index + 1],
               sizeof(YFMinutiaNeighbor) * static_cast<YSizeType>(pEntry->count - index - 1));
  // The last slot would otherwise keep a duplicate of the neighbour that moved down.
  pEntry->slots[pEntry->count - 1] = kYFEmptyNeighbor;
  --pEntry->count;
  return Y_OK;
}

extern "C" YResult YFSubRecordClearMinutiaNeighbors(HYFSubRecord hSubRecord, YInt32 minutiaIndex) noexcept {
  Y_CHECK_ARG_KIND(hSubRecord, YFSubRecord);
  YFNeighborEntry* pEntry = nullptr;
  Y_CHECK(EditableEntryAt(hSubRecord, minutiaIndex, &pEntry));
  // The entry itself stays in the list, as its minutia still exists and the lists must remain
  // parallel.
  YFNeighborEntryMakeEmpty(pEntry);
  return Y_OK;
}
