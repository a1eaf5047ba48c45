// The abstract YMatchingDetailsBase (biometric type, raw score and score, and
// its four class slots Clear, CopyFrom, Deserialize and Serialize with their
// dispatchers) and YMatchingDetails, the result of a whole multi-modal
// comparison: the fused score and, per modality, a score and one item per
// probe record.
#include "biometrics/matching/matching_internal.h"

namespace {

using Record = YMatchingDetailsBaseTypeRecord;

// The base type's record: its four class slots point at the Core functions below. A call enters
// through an exported dispatcher such as YMatchingDetailsBaseClear, which runs the slot of the
// object's own type. A derived type's slot then calls the base's slot through an AsBase helper and
// goes on to its own fields. Clear on a YMatchingDetails thus runs DetailsClear,
// YMatchingDetailsClearAsBase and YMatchingDetailsBaseClearCore, then the dispatcher again for
// each item.
constexpr Record kBaseRecord = {
    .object = ycore::ObjectPart<Record, YObjectTypeRecord>(YBiometricsModuleOf, {
        .name = u"YMatchingDetailsBase",
        .instanceSize = sizeof(YMatchingDetailsBase_),
        .kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT | Y_TYPE_KIND_PUBLIC | Y_TYPE_KIND_ABSTRACT,
    }),
    .Clear = YMatchingDetailsBaseClearCore,
    .CopyFrom = YMatchingDetailsBaseCopyFromCore,
    .Deserialize = YMatchingDetailsBaseDeserializeCore,
    .Serialize = YMatchingDetailsBaseSerializeCore,
};
// The AsBase helpers cast a type handle to Record, so the slots must follow the object part
// without gaps. Adding a class slot changes this size and stops the build here.
static_assert(sizeof(Record) == sizeof(YObjectTypeRecord) + 4 * sizeof(void*), "four class slots after the object slots");

// ---- YMatchingDetails ---------------------------------------------------------------

// The five modalities in the order the details walk them, with the count's
// name that an index check reports.
struct ModalityRow {
  // Compared for equality with a single modality, and or-ed into the details' biometricType when
  // items are installed.
  YBiometricType type;
  // A pointer to member, so that one loop body serves every modality as p->*row.items.
  YMatchingDetailsItems YMatchingDetails_::*items;
  const YWChar* countMessage;
};

// Clear, copy and dispose walk the rows in this order, so a failure part way leaves the earlier
// modalities done and the later ones untouched.
constexpr ModalityRow kModalities[] = {
    {ybtFinger, &YMatchingDetails_::fingers, u"index is greater than or equal to FingerCount"},
    {ybtFace, &YMatchingDetails_::faces, u"index is greater than or equal to FaceCount"},
    {ybtIris, &YMatchingDetails_::irises, u"index is greater than or equal to IrisCount"},
    {ybtPalm, &YMatchingDetails_::palms, u"index is greater than or equal to PalmCount"},
    {ybtVoice, &YMatchingDetails_::voices, u"index is greater than or equal to VoiceCount"},
};
static_assert(sizeof kModalities / sizeof kModalities[0] == 5, "five modalities");

// Positions in kModalities: kIrises is 2, the iris row. Reorder the two together, or a getter
// reads another modality's items.
enum ModalityIndex { kFingers, kFaces, kIrises, kPalms, kVoices };

// Resets the values but keeps the shape: the item arrays, their counts and the biometricType bits
// stay, and each item is cleared in place.
YResult DetailsClear(HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  // Goes to the base type's slot directly. The public dispatcher would choose this object's own
  // slot, which is this function, and recurse.
  Y_CHECK(YMatchingDetailsClearAsBase(YMatchingDetailsTypeOf, hMatchingDetails));
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
  for (const ModalityRow& row : kModalities) {
    YMatchingDetailsItems& items = p->*row.items;
    items.score = 0;
    // -1 stands for no index, because 0 is itself a possible index. The field lies outside
    // YMatchingDetailsItems, so the face row needs this extra step.
    if (row.type == ybtFace) p->facesMatchedIndex = -1;
    for (YInt32 i = 0; i < items.count; ++i) Y_CHECK(YMatchingDetailsBaseClear(items.items[i]));
  }
  return Y_OK;
}

// Copies between two details of the same shape. Items are copied into the destination's existing
// items, so none is created, released or shared, and the destination keeps its own biometricType.
YResult DetailsCopyFrom(HYMatchingDetails hMatchingDetails, HYMatchingDetails hSrcMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hSrcMatchingDetails);
  Y_CHECK(YMatchingDetailsCopyFromAsBase(YMatchingDetailsTypeOf, hMatchingDetails, hSrcMatchingDetails));
  YMatchingDetails_* pDst = YMatchingDetailsOfUnchecked(hMatchingDetails);
  const YMatchingDetails_* pSrc = YMatchingDetailsOfUnchecked(hSrcMatchingDetails);
  for (const ModalityRow& row : kModalities) {
    YMatchingDetailsItems& dst = pDst->*row.items;
    const YMatchingDetailsItems& src = pSrc->*row.items;
    dst.score = src.score;
    if (row.type == ybtFace) pDst->facesMatchedIndex = pSrc->facesMatchedIndex;
    // The counts must agree modality by modality: with 2 finger items here and 3 in the source the
    // copy ends with an invalid argument. The base scores and this modality's score are already
    // copied by then, so after a failure the destination holds a mixture.
    if (dst.count != src.count) {
      return Y_REPORT_INVALID_ARG(hSrcMatchingDetails);
    }
    // The dispatcher also refuses a source item that is not an instance of the destination item's
    // type.
    for (YInt32 i = 0; i < dst.count; ++i) Y_CHECK(YMatchingDetailsBaseCopyFrom(dst.items[i], src.items[i]));
  }
  return Y_OK;
}

// Gives back the one reference held on each item, last item first, then frees the array that
// YMatchingDetailsInstallItems took over.
YResult DetailsDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hObject);
  for (const ModalityRow& row : kModalities) {
    YMatchingDetailsItems& items = p->*row.items;
    // count falls only after a successful release. With 3 items the loop releases entries 2, 1 and
    // 0 and leaves count at 0.
    for (; items.count > 0; --items.count) {
      HYMatchingDetails hItem = items.items[items.count - 1];
      // The entry is emptied before the release, so the array no longer holds the handle whatever
      // YObjectUnref returns.
      items.items[items.count - 1] = nullptr;
      Y_CHECK(YObjectUnref(hItem));
    }
    YMemoryFree(items.items);
    // Null items with a count of 0 is the state of a modality that holds nothing.
    items.items = nullptr;
  }
  return Y_OK;
}

// baseTypeOf is what lets the AsBase helpers find kBaseRecord from this type. The base instance
// must stay the first member of YMatchingDetails_, since the accessors merely cast the handle.
constexpr Record kDetailsRecord = {
    .object = ycore::ObjectPart<Record>(YBiometricsModuleOf, {
        .name = u"YMatchingDetails",
        .baseTypeOf = YMatchingDetailsBaseTypeOf,
        .baseInstanceSize = sizeof(YMatchingDetailsBase_),
        .instanceSize = sizeof(YMatchingDetails_),
        .isSealed = Y_TRUE,
        .dispose = DetailsDispose,
        .isSerializable = Y_TRUE,
        .slots = {.Save = YMatchingDetailsSave},
    }),
    .Clear = DetailsClear,
    .CopyFrom = DetailsCopyFrom,
    .Deserialize = YMatchingDetailsDeserialize,
    .Serialize = YMatchingDetailsSerialize,
};

// Reads one signed 32-bit field of the details.
template <typename Field>
YResult GetField(HYMatchingDetails hMatchingDetails, YInt32* pValue, Field field) noexcept {
  // Every details type shares the handle type HYMatchingDetails, so the compiler cannot tell a
  // finger item from whole details. This check must come before the unchecked cast.
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetails);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = field(YMatchingDetailsOfUnchecked(hMatchingDetails));
  return Y_OK;
}

// The item getters: the checks in their order, then the handle lent or with
// a new reference; clearOnFailure sets *phValue to NULL when a check fails.
YResult GetItem(HYMatchingDetails hMatchingDetails, YInt32 index, HYMatchingDetails* phValue, ModalityIndex modality,
                bool withReference, bool clearOnFailure) noexcept {
  YResult result = Y_OK;
  const ModalityRow& row = kModalities[modality];
  // Failures are collected in result instead of returned at once, so that they all pass the
  // clearing step below. The order decides which error is reported: a bad index is reported even
  // when phValue is NULL too.
  if (hMatchingDetails == nullptr) {
    result = Y_REPORT(Y_E_ARGUMENT_NULL, u"hMatchingDetails is NULL", u"hMatchingDetails");
  } else if (Y_FAILED(result = ycore::CheckKind<YMatchingDetailsTypeOf>(hMatchingDetails, u"hMatchingDetails"))) {
  } else if (index < 0) {
    result = ycore::ReportOutOfRange(u"index is less than zero", u"index");
  } else if (index >= (YMatchingDetailsOfUnchecked(hMatchingDetails)->*row.items).count) {
    // With 3 items the indexes 0 to 2 pass and 3 is refused; with no items every index is refused.
    result = ycore::ReportInvalidArgument(row.countMessage, u"index");
  } else {
    // May return at once, as there is no out-parameter to clear.
    Y_CHECK_ARG_NULL(phValue);
  }
  if (Y_FAILED(result)) {
    if (clearOnFailure && phValue != nullptr) *phValue = nullptr;
    return result;
  }
  HYMatchingDetails hItem = (YMatchingDetailsOfUnchecked(hMatchingDetails)->*row.items).items[index];
  // A lent handle stays owned by the details and must not be released by the caller; it is good
  // only while the details keep the item.
  if (!withReference) {
    *phValue = hItem;
    return Y_OK;
  }
  // The caller owns the added reference and must release it.
  return YObjectRefOut(hItem, phValue);
}

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YMatchingDetailsBase, kBaseRecord);
Y_DEFINE_TYPE_FUNCTIONS(YMatchingDetails, kDetailsRecord);

// ---- Base slots and dispatchers ---------------------------------------------------------

YResult YMatchingDetailsBaseClearCore(HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  YMatchingDetailsBase_* p = YMatchingDetailsBaseOfUnchecked(hMatchingDetails);
  // biometricType is left alone: it tells which modalities were installed, and clearing does not
  // remove items.
  p->rawScore = 0;
  p->score = 0;
  return Y_OK;
}

// Restores the score alone; rawScore and biometricType keep their values, and the flags and
// version play no part.
YResult YMatchingDetailsBaseDeserializeCore(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader, YUInt32,
                                            YUInt16) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hReader);
  // Read into a local first, so that a failed read or a negative value leaves the object's score
  // unchanged.
  YInt32 score = 0;
  Y_CHECK(YBinaryReaderReadInt32(hReader, &score));
  if (score < 0) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
  YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->score = score;
  return Y_OK;
}

YResult YMatchingDetailsBaseSerializeCore(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter, YUInt32,
                                          YUInt16) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hWriter);
  YInt32 score = YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->score;
  // The reader refuses negative scores, so one is refused here before anything is written.
  if (score < 0) return Y_REPORT_INVALID_ARG(hMatchingDetails);
  return YBinaryWriterWriteInt32(hWriter, score);
}

YResult YMatchingDetailsBaseCopyFromCore(HYMatchingDetails hMatchingDetails,
                                         HYMatchingDetails hSrcMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL(hSrcMatchingDetails);
  YMatchingDetailsBase_* pDst = YMatchingDetailsBaseOfUnchecked(hMatchingDetails);
  const YMatchingDetailsBase_* pSrc = YMatchingDetailsBaseOfUnchecked(hSrcMatchingDetails);
  // Only the two scores are copied; biometricType stays the destination's own.
  pDst->rawScore = pSrc->rawScore;
  pDst->score = pSrc->score;
  return Y_OK;
}

// pTypeOf is the type whose slot is running, not the object's type, so each level of a type chain
// moves up by exactly one. It must derive from YMatchingDetailsBase, since its base is read as a
// Record with the four class slots.
YResult YMatchingDetailsClearAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails) noexcept {
  HYType hBase = YTypeGetBaseNoRef(pTypeOf);
  if (hBase == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return ycore::SlotResult(reinterpret_cast<const Record*>(hBase)->Clear(hMatchingDetails));
}

// The copying counterpart, with the same condition on pTypeOf. It does not compare the two
// objects' types; the public dispatcher has done so before the slot runs.
YResult YMatchingDetailsCopyFromAsBase(YTypeOfProc pTypeOf, HYMatchingDetails hMatchingDetails,
                                       HYMatchingDetails hSrcMatchingDetails) noexcept {
  HYType hBase = YTypeGetBaseNoRef(pTypeOf);
  if (hBase == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  return ycore::SlotResult(reinterpret_cast<const Record*>(hBase)->CopyFrom(hMatchingDetails, hSrcMatchingDetails));
}

extern "C" YResult YMatchingDetailsBaseClear(HYMatchingDetails hMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);  // the class-slot call checks the kind
  return ycore::CallSlot<Record, &Record::Clear>(hMatchingDetails, YMatchingDetailsBaseTypeOf);
}

extern "C" YResult YMatchingDetailsBaseCopyFrom(HYMatchingDetails hMatchingDetails,
                                                HYMatchingDetails hSrcMatchingDetails) noexcept {
  // The kind is checked here and not left to the slot call, because the destination's type is used
  // before that call.
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetailsBase);
  Y_CHECK_ARG_NULL(hSrcMatchingDetails);
  // The copy reads the source as the destination's own type: a source of
  // another type (a base type's instance among them) is refused.
  YBoolean isInstance = Y_FALSE;
  // The destination's type sets the measure: whole details cannot be copied into a finger item,
  // nor a plain item into whole details.
  Y_CHECK(YTypeIsInstance(YObjectGetTypeNoRef(hMatchingDetails), hSrcMatchingDetails, &isInstance));
  if (!isInstance) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"The object is not of the expected type", nullptr);
  return ycore::CallSlot<Record, &Record::CopyFrom>(hMatchingDetails, YMatchingDetailsBaseTypeOf,
                                                     hSrcMatchingDetails);
}

extern "C" YResult YMatchingDetailsBaseDeserialize(HYMatchingDetails hMatchingDetails, HYBinaryReader hReader,
                                                   YUInt32 flags, YUInt16 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);  // the class-slot call checks the kind
  // A NULL reader is passed on, and the base slot refuses it as a null argument; only a real
  // handle can have its kind checked.
  if (hReader != nullptr) Y_CHECK_KIND(hReader, YBinaryReader);
  return ycore::CallSlot<Record, &Record::Deserialize>(hMatchingDetails, YMatchingDetailsBaseTypeOf, hReader, flags,
                                                        version);
}

extern "C" YResult YMatchingDetailsBaseSerialize(HYMatchingDetails hMatchingDetails, HYBinaryWriter hWriter,
                                                 YUInt32 flags, YUInt16 version) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);  // the class-slot call checks the kind
  // As with the reader, NULL is left for the slot to refuse.
  if (hWriter != nullptr) Y_CHECK_KIND(hWriter, YBinaryWriter);
  return ycore::CallSlot<Record, &Record::Serialize>(hMatchingDetails, YMatchingDetailsBaseTypeOf, hWriter, flags,
                                                      version);
}

// For whole details this is the union of the installed modalities: after fingers and irises,
// ybtFinger | ybtIris.
extern "C" YResult YMatchingDetailsBaseGetBiometricType(HYMatchingDetails hMatchingDetails,
                                                        YBiometricType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetailsBase);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->biometricType;
  return Y_OK;
}

extern "C" YResult YMatchingDetailsBaseGetScore(HYMatchingDetails hMatchingDetails, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hMatchingDetails, YMatchingDetailsBase);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = YMatchingDetailsBaseOfUnchecked(hMatchingDetails)->score;
  return Y_OK;
}

// ---- YMatchingDetails ------------------------------------------------------------------

extern "C" YResult YMatchingDetailsCreate(HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(phMatchingDetails);
  *phMatchingDetails = nullptr;
  // Owns the new object until release(), so if the clear fails the object is freed and the
  // caller's handle stays NULL.
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(YMatchingDetailsTypeOf, made.out()));
  // Needed for facesMatchedIndex, which must start at -1; there are no items to clear yet.
  Y_CHECK(YMatchingDetailsBaseClear(made.get()));
  *phMatchingDetails = made.release();
  return Y_OK;
}

// Ownership passes only on success. On failure the caller still owns the array and the item
// references, and YMatcherPrepareItems relies on this when it releases them. The handle's kind is
// not checked, so it must be a YMatchingDetails.
YResult YMatchingDetailsInstallItems(HYMatchingDetails hMatchingDetails, YBiometricType modality,
                                     HYMatchingDetails* arhItems, YInt32 count) noexcept {
  Y_CHECK_ARG_NULL(hMatchingDetails);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arhItems, count);
  Y_CHECK_ARG_NOT_NEGATIVE(count);
  for (const ModalityRow& row : kModalities) {
    // Exactly one modality must be given: a combination such as ybtFinger | ybtFace equals no row
    // and ends as an invalid argument.
    if (row.type != modality) continue;
    YMatchingDetails_* p = YMatchingDetailsOfUnchecked(hMatchingDetails);
    YMatchingDetailsItems& items = p->*row.items;
    // Replacing an installed array would lose its items' references, so a second installation is
    // refused.
    if (items.items != nullptr || items.count != 0) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
    items.items = arhItems;
    items.count = count;
    // Set even for a count of 0, so a modality that was given no records still shows in
    // biometricType.
    p->base.biometricType |= modality;
    return Y_OK;
  }
  return Y_REPORT_INVALID_ARG(modality);
}

extern "C" YResult YMatchingDetailsGetFingersScore(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->fingers.score; });
}
// The exclusive upper bound of the index that the finger getters accept.
extern "C" YResult YMatchingDetailsGetFingerCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->fingers.count; });
}
extern "C" YResult YMatchingDetailsGetFacesScore(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->faces.score; });
}
// -1 after creation or a clear.
extern "C" YResult YMatchingDetailsGetFacesMatchedIndex(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->facesMatchedIndex; });
}
extern "C" YResult YMatchingDetailsGetFaceCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->faces.count; });
}
extern "C" YResult YMatchingDetailsGetIrisesScore(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->irises.score; });
}
extern "C" YResult YMatchingDetailsGetIrisCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->irises.count; });
}
extern "C" YResult YMatchingDetailsGetPalmsScore(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->palms.score; });
}
extern "C" YResult YMatchingDetailsGetPalmCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->palms.count; });
}
extern "C" YResult YMatchingDetailsGetVoicesScore(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->voices.score; });
}
extern "C" YResult YMatchingDetailsGetVoiceCount(HYMatchingDetails h, YInt32* pValue) noexcept {
  return GetField(h, pValue, [](const YMatchingDetails_* p) { return p->voices.count; });
}

// Which getters clear the out-parameter on failure follows the system's own
// behaviour, getter by getter.
extern "C" YResult YMatchingDetailsGetFingerRaw(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  // Lends the handle. On failure *phValue keeps its former value, so the caller must go by the
  // result.
  return GetItem(h, index, phValue, kFingers, false, false);
}
extern "C" YResult YMatchingDetailsGetFinger(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  // Adds a reference, and a failed check sets *phValue to NULL: the reverse of the raw finger
  // getter in both respects.
  return GetItem(h, index, phValue, kFingers, true, true);
}
extern "C" YResult YMatchingDetailsGetFaceRaw(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  // For faces, irises and palms it is the raw getter that clears on failure, the opposite of
  // fingers and voices.
  return GetItem(h, index, phValue, kFaces, false, true);
}
extern "C" YResult YMatchingDetailsGetFace(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  // A failed check leaves *phValue as it was, so a stale handle there must not be taken for a new
  // reference.
  return GetItem(h, index, phValue, kFaces, true, false);
}
extern "C" YResult YMatchingDetailsGetIrisRaw(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  return GetItem(h, index, phValue, kIrises, false, true);
}
extern "C" YResult YMatchingDetailsGetIris(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  return GetItem(h, index, phValue, kIrises, true, false);
}
extern "C" YResult YMatchingDetailsGetPalmRaw(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  return GetItem(h, index, phValue, kPalms, false, true);
}
extern "C" YResult YMatchingDetailsGetPalm(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  return GetItem(h, index, phValue, kPalms, true, false);
}
extern "C" YResult YMatchingDetailsGetVoiceRaw(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  // Voices follow the finger pair: the raw getter leaves *phValue alone on failure and the
  // referencing one clears it.
  return GetItem(h, index, phValue, kVoices, false, false);
}
extern "C" YResult YMatchingDetailsGetVoice(HYMatchingDetails h, YInt32 index, HYMatchingDetails* phValue) noexcept {
  return GetItem(h, index, phValue, kVoices, true, true);
}
