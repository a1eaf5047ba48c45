// YFSubMatchingDetails: what the comparison of one minutiae set of a finger or
// palm item found: the alignment (centre, rotation, translation), the mated
// minutia pairs and the consistency count.  Owned by its YFMatchingDetails,
// which it refers back to only weakly.
#include "biometrics/matching/matching_internal.h"

// Holds the type record, life cycle and getters of one comparison's alignment and mated pairs.
// Create fixes the pair capacity and links the object to its owner by a weak reference; Clear and
// CopyFrom later change the contents within that capacity. A count of -1 means not set, which
// differs from 0 pairs found. The getters share one checked template, except the pair array's,
// which returns its count as the result. Detach breaks the owner link and gives up a reference.
void YFSubMatchingDetailsResetFields(YFSubMatchingDetails_* p) noexcept {
  p->centerX = 0;
  p->centerY = 0;
  p->rotation = 0;
  p->translationX = 0;
  p->translationY = 0;
  p->matchedCount = -1;
  p->base.score = -1;
  p->consistencyCount = -1;
}

namespace {

using Record = YMatchingDetailsBaseTypeRecord;

// The base part is cleared first, so the score of -1 that the reset writes is what remains.
// Capacity, pair array and owner are kept, and the object can be filled again without allocating.
YResult SubClear(HYMatchingDetails h) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK(YMatchingDetailsClearAsBase(YFSubMatchingDetailsTypeOf, h));
  YFSubMatchingDetailsResetFields(YFSubMatchingDetailsOfUnchecked(h));
  return Y_OK;
}

YResult SubCopyFrom(HYMatchingDetails h, HYMatchingDetails hSrc) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK_ARG_NULL_AS(hSrc, hSrcMatchingDetails);
  Y_CHECK(YMatchingDetailsCopyFromAsBase(YFSubMatchingDetailsTypeOf, h, hSrc));
  YFSubMatchingDetails_* pDst = YFSubMatchingDetailsOfUnchecked(h);
  const YFSubMatchingDetails_* pSrc = YFSubMatchingDetailsOfUnchecked(hSrc);
  pDst->centerX = pSrc->centerX;
  pDst->centerY = pSrc->centerY;
  pDst->rotation = pSrc->rotation;
  pDst->translationX = pSrc->translationX;
  pDst->translationY = pSrc->translationY;
  // The pair array is not grown here, so a source must fit the capacity given at creation. With
  // capacity 30, a source of 40 pairs is refused. With capacity -1, a source count of -1 passes
  // but a count of 0 is refused.
  if (pSrc->matchedCount > pDst->capacity) {
    return Y_REPORT_INVALID_ARG(hSrcMatchingDetails);
  }
  pDst->matchedCount = pSrc->matchedCount;
  // A count of -1 must not reach the copy: cast to the unsigned size type it would become an
  // enormous length.
  if (pSrc->matchedCount > 0) {
    std::memcpy(pDst->matedMinutiae, pSrc->matedMinutiae,
                static_cast<YSizeType>(pSrc->matchedCount) * sizeof(YFMatedMinutia));
  }
  pDst->consistencyCount = pSrc->consistencyCount;
  return Y_OK;
}

// Sets the counts to -1, their unset value, and prepares the weak reference that Create sets and
// Dispose clears.
YResult SubInit(HYObject hObject) noexcept {
  YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(hObject);
  p->capacity = -1;
  p->matchedCount = -1;
  p->consistencyCount = -1;
  return YWeakReferenceInit(&p->owner);
}

// The pair array belongs to this object and is freed here. The owner is not released, since only a
// weak reference to it is held.
YResult SubDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(hObject);
  YMemoryFree(p->matedMinutiae);
  p->matedMinutiae = nullptr;
  return YWeakReferenceClear(&p->owner);
}

YResult SubGetOwner(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phValue);
  return YWeakReferenceGet(&YFSubMatchingDetailsOfUnchecked(hObject)->owner, phValue);
}

constexpr Record kSubRecord = {
    .object = ycore::ObjectPart<Record>(YBiometricsModuleOf, {
        .name = u"YFSubMatchingDetails",
        .baseTypeOf = YMatchingDetailsBaseTypeOf,
        .baseInstanceSize = sizeof(YMatchingDetailsBase_),
        .instanceSize = sizeof(YFSubMatchingDetails_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT,
        .isSealed = Y_TRUE,
        .ownerTypeOf = YFMatchingDetailsTypeOf,
        .instanceInit = SubInit,
        .dispose = SubDispose,
        .slots = {.GetOwner = SubGetOwner},
    }),
    .Clear = SubClear,
    .CopyFrom = SubCopyFrom,
    .Deserialize = YFSubMatchingDetailsDeserialize,
    .Serialize = YFSubMatchingDetailsSerialize,
};

// Reads one field for the getters below. The kind check has to come before the unchecked cast, and
// the field function runs after all three checks have passed.
template <typename T, typename Field>
YResult GetField(HYMatchingDetails h, T* pValue, Field field) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK_KIND(h, YFSubMatchingDetails);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = field(YFSubMatchingDetailsOfUnchecked(h));
  return Y_OK;
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YFSubMatchingDetails, kSubRecord);

extern "C" YResult YFSubMatchingDetailsCreate(HYMatchingDetails hOwner, YInt32 minutiaCount,
                                              HYMatchingDetails* phMatchingDetails) noexcept {
  // The output is nulled before the other arguments are checked, so a later failure leaves the
  // caller with null and not an old handle.
  Y_CHECK_ARG_NULL(phMatchingDetails);
  *phMatchingDetails = nullptr;
  Y_CHECK_ARG_KIND(hOwner, YMatchingDetailsBase);
  YBiometricType ownerType = YMatchingDetailsBaseOfUnchecked(hOwner)->biometricType;
  // The test is for equality, so an owner of any type other than exactly ybtPalm gets the finger
  // limit.
  YInt32 maxCount = ownerType == ybtPalm ? kYFMaxPalmMinutiaCount : kYFMaxFingerMinutiaCount;
  Y_CHECK_ARG_IN_RANGE(minutiaCount, minutiaCount >= -1 && minutiaCount <= maxCount);
  // Holds the new object until release() hands it to the caller; a failed check in between drops
  // it through this holder.
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(YFSubMatchingDetailsTypeOf, made.out()));
  YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(made.get());
  // The result is kept until the capacity and modality are stored, so those two fields are filled
  // in even when linking the owner failed.
  YResult result = YWeakReferenceSet(&p->owner, hOwner);
  p->capacity = minutiaCount;
  p->base.biometricType = ownerType;
  Y_CHECK(result);
  // A capacity of -1 makes a record without a pair array.
  if (minutiaCount >= 0) {
    Y_CHECK(YMemoryAllocateArray(sizeof(YFMatedMinutia), minutiaCount, reinterpret_cast<void**>(&p->matedMinutiae)));
  }
  *phMatchingDetails = made.release();
  return Y_OK;
}

// The owner is cleared before the change is raised, so whoever is told already finds no owner. The
// release comes last because it may destroy the object.
YResult YFSubMatchingDetailsDetach(HYMatchingDetails hSubMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hSubMatchingDetails);
  Y_CHECK(YWeakReferenceSet(&YFSubMatchingDetailsOfUnchecked(hSubMatchingDetails)->owner, nullptr));
  Y_CHECK(YObjectRaiseOwnerChanged(hSubMatchingDetails));
  return YObjectUnref(hSubMatchingDetails);
}

YResult YFSubMatchingDetailsGetMatchedCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->matchedCount; });
}

YResult YFSubMatchingDetailsGetConsistencyCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->consistencyCount; });
}

extern "C" YResult YFSubMatchingDetailsGetCenterX(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->centerX; });
}
extern "C" YResult YFSubMatchingDetailsGetCenterY(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->centerY; });
}
extern "C" YResult YFSubMatchingDetailsGetRotation(HYMatchingDetails h, YUInt8* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->rotation; });
}
extern "C" YResult YFSubMatchingDetailsGetTranslationX(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->translationX; });
}
extern "C" YResult YFSubMatchingDetailsGetTranslationY(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YFSubMatchingDetails_* p) { return p->translationY; });
}

extern "C" YResult YFSubMatchingDetailsGetMatedMinutiae(HYMatchingDetails h, YFMatedMinutia* arValues,
                                                        YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK_KIND(h, YFSubMatchingDetails);
  const YFSubMatchingDetails_* p = YFSubMatchingDetailsOfUnchecked(h);
  // The return value carries either an error or the count, so an unset -1 is turned into 0 to keep
  // it from looking like a failure.
  YInt32 count = p->matchedCount < 0 ? 0 : p->matchedCount;
  // A null array asks for the size: with 20 pairs the call returns 20, and the caller can then
  // pass an array of that length.
  if (arValues == nullptr) return count;
  Y_CHECK(YMemoryCopyRow(sizeof(YFMatedMinutia), nullptr, p->matedMinutiae, count, arValues, valuesLength));
  return count;
}
