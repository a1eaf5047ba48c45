// The per-modality items of matching details: the abstract YXMatchingDetails
// (the index of the gallery record that gave the best score), the finger and
// palm item YFMatchingDetails with its six owned sub-details, and the face,
// iris and voice items.
#include "biometrics/matching/matching_internal.h"

namespace {

using Record = YMatchingDetailsBaseTypeRecord;

// ---- YXMatchingDetails ----------------------------------------------------------------

YResult XClear(HYMatchingDetails h) noexcept {
  // A derived item reaches this level through its own base call, so the check is repeated here
  // rather than left to the caller.
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  // The base part goes first. The type passed is the one this function belongs to, not the
  // object's actual type, so the call goes on up from this level.
  Y_CHECK(YMatchingDetailsClearAsBase(YXMatchingDetailsTypeOf, h));
  // -1 means that no gallery record has been matched. Zero could not serve, because 0 is the index
  // of the first record.
  YXMatchingDetailsOfUnchecked(h)->matchedIndex = -1;
  return Y_OK;
}

// Copies level by level like XClear: the base copies its fields, then this level adds the one
// field it owns.
YResult XCopyFrom(HYMatchingDetails h, HYMatchingDetails hSrc) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK_ARG_NULL_AS(hSrc, hSrcMatchingDetails);
  Y_CHECK(YMatchingDetailsCopyFromAsBase(YXMatchingDetailsTypeOf, h, hSrc));
  YXMatchingDetailsOfUnchecked(h)->matchedIndex = YXMatchingDetailsOfUnchecked(hSrc)->matchedIndex;
  return Y_OK;
}

constexpr Record kXRecord = {
    .object = ycore::ObjectPart<Record>(YBiometricsModuleOf, {
        .name = u"YXMatchingDetails",
        .baseTypeOf = YMatchingDetailsBaseTypeOf,
        .baseInstanceSize = sizeof(YMatchingDetailsBase_),
        .instanceSize = sizeof(YXMatchingDetails_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
    }),
    .Clear = XClear,
    .CopyFrom = XCopyFrom,
};

// ---- YFMatchingDetails ---------------------------------------------------------------------

YResult FClear(HYMatchingDetails h) noexcept {
  // Clears the item's own scores and index through the base levels, then each of the six
  // sub-details. The sub-details stay allocated and attached, so a cleared item can be used again.
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK(YMatchingDetailsClearAsBase(YFMatchingDetailsTypeOf, h));
  for (HYMatchingDetails hSub : YFMatchingDetailsOfUnchecked(h)->subDetails) Y_CHECK(YMatchingDetailsBaseClear(hSub));
  return Y_OK;
}

YResult FCopyFrom(HYMatchingDetails h, HYMatchingDetails hSrc) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK_ARG_NULL_AS(hSrc, hSrcMatchingDetails);
  Y_CHECK(YMatchingDetailsCopyFromAsBase(YFMatchingDetailsTypeOf, h, hSrc));
  // The contents are copied slot by slot into the sub-details h already owns. Copying the handles
  // instead would leave two items owning the same six objects.
  for (YInt32 k = 0; k < kYFSubMatchingDetailsCount; ++k) {
    Y_CHECK(YMatchingDetailsBaseCopyFrom(YFMatchingDetailsOfUnchecked(h)->subDetails[k], YFMatchingDetailsOfUnchecked(hSrc)->subDetails[k]));
  }
  return Y_OK;
}

YResult FDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  // The loop variable is a reference because the slot itself has to be emptied, not a copy of it.
  for (HYMatchingDetails& hSub : YFMatchingDetailsOfUnchecked(hObject)->subDetails) {
    // A slot can be empty when creation failed partway. If making the fourth sub-details fails,
    // slots 0 to 2 are filled and the rest have nothing to detach.
    if (hSub == nullptr) continue;
    HYMatchingDetails hDetached = hSub;
    // The slot is emptied before the detach, so the item no longer points at a sub-details that is
    // being let go, and a second pass would skip it.
    hSub = nullptr;
    Y_CHECK(YFSubMatchingDetailsDetach(hDetached));
  }
  return Y_OK;
}

constexpr Record kFRecord = {
    .object = ycore::ObjectPart<Record>(YBiometricsModuleOf, {
        .name = u"YFMatchingDetails",
        .baseTypeOf = YXMatchingDetailsTypeOf,
        .baseInstanceSize = sizeof(YXMatchingDetails_),
        .instanceSize = sizeof(YFMatchingDetails_),
        .isSealed = Y_TRUE,
        .dispose = FDispose,
    }),
    .Clear = FClear,
    .CopyFrom = FCopyFrom,
};

// ---- Face, iris and voice items --------------------------------------------------------------

YResult EClear(HYMatchingDetails h) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK(YMatchingDetailsClearAsBase(YEMatchingDetailsTypeOf, h));
  // The iris item adds this one field to the shared part, which the base call above has already
  // reset.
  reinterpret_cast<YEMatchingDetails_*>(h)->value = 0;
  return Y_OK;
}

YResult ECopyFrom(HYMatchingDetails h, HYMatchingDetails hSrc) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  Y_CHECK_ARG_NULL_AS(hSrc, hSrcMatchingDetails);
  Y_CHECK(YMatchingDetailsCopyFromAsBase(YEMatchingDetailsTypeOf, h, hSrc));
  reinterpret_cast<YEMatchingDetails_*>(h)->value = reinterpret_cast<YEMatchingDetails_*>(hSrc)->value;
  return Y_OK;
}

// Builds the record shared by the sealed items that derive directly from YXMatchingDetails. Clear
// and CopyFrom are not set here, so a type with fields of its own has to fill them in afterwards,
// as kERecord does.
constexpr Record ItemRecord(const YWChar* name, YSizeType instanceSize) {
  return {
      .object = ycore::ObjectPart<Record>(YBiometricsModuleOf, {
          .name = name,
          .baseTypeOf = YXMatchingDetailsTypeOf,
          .baseInstanceSize = sizeof(YXMatchingDetails_),
          .instanceSize = instanceSize,
          .isSealed = Y_TRUE,
      }),
  };
}

// Face and voice items add no fields, so their instance size is that of the base structure.
constexpr Record kLRecord = ItemRecord(u"YLMatchingDetails", sizeof(YXMatchingDetails_));
constexpr Record kSRecord = ItemRecord(u"YSMatchingDetails", sizeof(YXMatchingDetails_));
// The lambda runs at compile time, which lets the shared record be amended before it becomes a
// constant.
constexpr Record kERecord = [] {
  Record record = ItemRecord(u"YEMatchingDetails", sizeof(YEMatchingDetails_));
  record.Clear = EClear;
  record.CopyFrom = ECopyFrom;
  return record;
}();

// Creates an item of the type pTypeOf gives with its biometric type, cleared.
YResult CreateItem(YTypeOfProc pTypeOf, YBiometricType biometricType, HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(phMatchingDetails);
  *phMatchingDetails = nullptr;
  // Holds the new object until release() hands it to the caller. If a later step fails, the
  // caller's handle stays null and the reference drops the object.
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(pTypeOf, made.out()));
  Y_CHECK(YXMatchingDetailsInit(made.get(), biometricType));
  // Runs after the biometric type is set, so a Clear must leave that type alone.
  Y_CHECK(YMatchingDetailsBaseClear(made.get()));
  *phMatchingDetails = made.release();
  return Y_OK;
}

YResult FMainSub(HYMatchingDetails h, HYMatchingDetails* phSub) noexcept {
  Y_CHECK_ARG_NULL_AS(h, hMatchingDetails);
  // The kind has to be confirmed before the unchecked cast below reads the sub-details array.
  Y_CHECK_KIND(h, YFMatchingDetails);
  *phSub = YFMatchingDetailsOfUnchecked(h)->subDetails[kYFSubRecordMain];
  return Y_OK;
}

// A getter of the main sub-details, asked of the finger details.
template <typename T>
YResult GetOnMainSub(HYMatchingDetails h, T* pValue, YResult (*get)(HYMatchingDetails, T*) noexcept) noexcept {
  // This handle is borrowed from the finger item, so nothing is released after the getter returns.
  HYMatchingDetails hSub = nullptr;
  Y_CHECK(FMainSub(h, &hSub));
  return get(hSub, pValue);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YXMatchingDetails, kXRecord);
Y_DEFINE_TYPE_FUNCTIONS(YFMatchingDetails, kFRecord);
Y_DEFINE_TYPE_FUNCTIONS(YLMatchingDetails, kLRecord);
Y_DEFINE_TYPE_FUNCTIONS(YEMatchingDetails, kERecord);
Y_DEFINE_TYPE_FUNCTIONS(YSMatchingDetails, kSRecord);

// Accepts items of derived types too: the create functions here all pass one. The type is
// validated before it is stored, so a rejected value leaves the item unchanged.
extern "C" YResult YXMatchingDetailsInit(HYMatchingDetails hMatchingDetails, YBiometricType biometricType) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YXMatchingDetails);
  if (!YBiometricTypeIsValid(biometricType)) {
    return Y_REPORT_INVALID_ARG(biometricType);
  }
  YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->biometricType = biometricType;
  return Y_OK;
}

// Gives -1 for an item that is cleared and not yet matched, so callers must test for that before
// using the value as a record index.
extern "C" YResult YXMatchingDetailsGetMatchedIndex(HYMatchingDetails hMatchingDetails, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YXMatchingDetails);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YXMatchingDetailsOfUnchecked(hMatchingDetails)->matchedIndex;
  return Y_OK;
}

extern "C" YResult YFMatchingDetailsCreate(YBoolean isPalm, YInt32 minutiaCount1, YInt32 minutiaCount2,
                                           YInt32 minutiaCount3, YInt32 minutiaCount4, YInt32 minutiaCount5,
                                           YInt32 minutiaCount6, HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(phMatchingDetails);
  *phMatchingDetails = nullptr;
  // The position in this array is the slot number: minutiaCount1 sizes slot 0 and minutiaCount6
  // sizes slot 5.
  const YInt32 counts[kYFSubMatchingDetailsCount] = {minutiaCount1, minutiaCount2, minutiaCount3,
                                                     minutiaCount4, minutiaCount5, minutiaCount6};
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(YFMatchingDetailsTypeOf, made.out()));
  Y_CHECK(YXMatchingDetailsInit(made.get(), isPalm ? ybtPalm : ybtFinger));
  for (YInt32 k = 0; k < kYFSubMatchingDetailsCount; ++k) {
    // Each sub-details is created with the new item as its owner and written straight into its
    // slot, so FDispose can find those already made if a later one fails.
    Y_CHECK(YFSubMatchingDetailsCreate(made.get(), counts[k], &YFMatchingDetailsOfUnchecked(made.get())->subDetails[k]));
  }
  // Has to wait until all six slots are filled, because FClear visits every one.
  Y_CHECK(YMatchingDetailsBaseClear(made.get()));
  *phMatchingDetails = made.release();
  return Y_OK;
}

// Resets the item and its sub-details by writing their fields directly instead of going through
// the Clear functions. A field added to either structure must therefore be reset on this path as
// well as in the full clear.
YResult YFMatchingDetailsClearOwn(HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  YFMatchingDetails_* p = YFMatchingDetailsOfUnchecked(hMatchingDetails);
  // All slots are checked before anything is written, so the loop further down can dereference
  // each one.
  for (HYMatchingDetails hSub : p->subDetails) {
    // Only the full clear knows what to report for a missing item.
    if (hSub == nullptr) return YMatchingDetailsBaseClear(hMatchingDetails);
  }
  // Only results are reset. The biometric type is kept, so a palm item stays a palm item.
  p->x.base.rawScore = 0;
  p->x.base.score = 0;
  p->x.matchedIndex = -1;
  for (HYMatchingDetails hSub : p->subDetails) {
    YFSubMatchingDetails_* pSub = YFSubMatchingDetailsOfUnchecked(hSub);
    pSub->base.rawScore = 0;
    pSub->base.score = 0;
    YFSubMatchingDetailsResetFields(pSub);
  }
  return Y_OK;
}

// Hands out the stored handle as it is: the item keeps ownership, and an empty slot gives null.
// Valid k runs from 0 to 5.
YResult YFMatchingDetailsGetSubMatchingDetailsRaw(HYMatchingDetails hMatchingDetails, YInt32 k,
                                                  HYMatchingDetails* phValue) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_IN_RANGE(k, k >= 0 && k < kYFSubMatchingDetailsCount);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = YFMatchingDetailsOfUnchecked(hMatchingDetails)->subDetails[k];
  return Y_OK;
}

// This getter and those below answer for the main sub-details only. The other slots are reached
// through YFMatchingDetailsGetSubMatchingDetailsRaw.
extern "C" YResult YFMatchingDetailsGetCenterX(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetOnMainSub(h, pValue, YFSubMatchingDetailsGetCenterX);
}
extern "C" YResult YFMatchingDetailsGetCenterY(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetOnMainSub(h, pValue, YFSubMatchingDetailsGetCenterY);
}
extern "C" YResult YFMatchingDetailsGetRotation(HYMatchingDetails h, YUInt8* pValue) noexcept {
  return GetOnMainSub(h, pValue, YFSubMatchingDetailsGetRotation);
}
extern "C" YResult YFMatchingDetailsGetTranslationX(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetOnMainSub(h, pValue, YFSubMatchingDetailsGetTranslationX);
}
extern "C" YResult YFMatchingDetailsGetTranslationY(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetOnMainSub(h, pValue, YFSubMatchingDetailsGetTranslationY);
}
// Takes an array and its length, which does not fit the single-value getter GetOnMainSub expects,
// so the two steps are written out here.
extern "C" YResult YFMatchingDetailsGetMatedMinutiae(HYMatchingDetails h, YFMatedMinutia* arValues,
                                                     YInt32 valuesLength) noexcept {
  HYMatchingDetails hSub = nullptr;
  Y_CHECK(FMainSub(h, &hSub));
  return YFSubMatchingDetailsGetMatedMinutiae(hSub, arValues, valuesLength);
}

// The three create functions differ only in the type and biometric type they pass on. The caller
// owns the item returned.
extern "C" YResult YLMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) noexcept {
  return CreateItem(YLMatchingDetailsTypeOf, ybtFace, phMatchingDetails);
}
extern "C" YResult YEMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) noexcept {
  return CreateItem(YEMatchingDetailsTypeOf, ybtIris, phMatchingDetails);
}
extern "C" YResult YSMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) noexcept {
  return CreateItem(YSMatchingDetailsTypeOf, ybtVoice, phMatchingDetails);
}

extern "C" YResult YEMatchingDetailsGetValue(HYMatchingDetails hMatchingDetails, YUInt8* pValue) noexcept {
  // Requires the iris type itself, since face and voice items are smaller and have no such field
  // to read.
  Y_CHECK_ARG_KIND(hMatchingDetails, YEMatchingDetails);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = reinterpret_cast<YEMatchingDetails_*>(hMatchingDetails)->value;
  return Y_OK;
}
