// The multi-modal template object YTemplate: at most one record-list template
// per modality (fingers, faces, irises, palms, voices), one reference held to
// each; the per-part getters, setters, add and remove functions driven by one
// row per part, loading from and saving to the stored form, and cloning.
#include "biometrics/records/records_internal.h"

#include "core/kit/containment.h"

#include <utility>

namespace {

// The memory of a template instance. The object header has to stay first, because an HYObject is
// cast straight to this type.
struct Template_ {
  YObject_ header;
  // Indexed by the kYTemplate part constants, in the same order as kParts. Nothing here sets the
  // handles to NULL on creation, so the code relies on new objects arriving with cleared memory.
  HYObject parts[kYTemplatePartCount];  // fingers, faces, irises, palms, voices; NULL or one reference
};
static_assert(offsetof(Template_, parts) == sizeof(YObject_), "the five handles follow the object header");

// A plain cast with no test, so the caller must already have ruled out NULL and a wrong kind.
Template_* TemplateOfUnchecked(HYObject h) { return reinterpret_cast<Template_*>(h); }

// Fingers and palms share the type YFTemplate and differ in this first argument. The two wrappers
// hide it, so that each row can hold a create pointer of one signature.
YResult CreateFingers(YUInt32 flags, HYObject* phValue) { return YFTemplateCreate(Y_FALSE, flags, phValue); }
YResult CreatePalms(YUInt32 flags, HYObject* phValue) { return YFTemplateCreate(Y_TRUE, flags, phValue); }

// Which kind of finger template a part must be.
enum class PalmRule { kNone, kFinger, kPalm };

// What the five parts differ in, one row per part in stored order.
struct PartObject {
  // Used by CheckValueOut, so the shared code can report the parameter name of the exported
  // function that was called.
  const YWChar* valueName;       // the add functions' out-parameter
  const YWChar* valueNull;
  // For fingers and palms this is also the argument name given when the source has the wrong type.
  const YWChar* sourceName;      // the copy's source
  const YWChar* sourceNull;
  const YWChar* alreadyPresent;  // attach: the part is there
  PalmRule palmRule;
  // This and the other entries that are nullptr for faces, irises and voices are read only when
  // palmRule is not kNone.
  const YWChar* partName;        // attach: a NULL finger or palm part
  const YWChar* partNull;
  const YWChar* addWrongKind;    // attach: the other kind of finger template
  const YWChar* setWrongKind;    // set: the other kind of finger template
  YResult (*create)(YUInt32 flags, HYObject* phValue);
  // Fingers and palms have the same reader here, with no argument to say which is wanted. A palm
  // template read for the finger part is therefore found only by the kind test in Attach.
  YResult (*createFromMemory)(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                              HYObject* phValue);
};

// Rows are picked by part index, so their order must match the part constants and the handles in
// Template_.
constexpr PartObject kParts[] = {
    {u"phFingers", u"phFingers is NULL", u"hSrcFingers", u"hSrcFingers is NULL", u"YTemplate already contains fingers",
     PalmRule::kFinger, u"hFingers", u"hFingers is NULL", u"Can not add palm YFTemplate as fingers to the YTemplate",
     u"Can not set palm YFTemplate as fingers to the YTemplate", CreateFingers, YFTemplateCreateFromMemory},
    {u"phFaces", u"phFaces is NULL", u"hSrcFaces", u"hSrcFaces is NULL", u"YTemplate already contains faces",
     PalmRule::kNone, nullptr, nullptr, nullptr, nullptr, YLTemplateCreate, YLTemplateCreateFromMemory},  // faces
    {u"phIrises", u"phIrises is NULL", u"hSrcIrises", u"hSrcIrises is NULL", u"YTemplate already contains irises",
     PalmRule::kNone, nullptr, nullptr, nullptr, nullptr, YETemplateCreate, YETemplateCreateFromMemory},  // irises
    {u"phPalms", u"phPalms is NULL", u"hSrcPalms", u"hSrcPalms is NULL", u"YTemplate already contains palms",
     PalmRule::kPalm, u"hPalms", u"hPalms is NULL", u"Can not add finger YFTemplate as palms to the YTemplate",
     u"Can not set finger YFTemplate as palms to the YTemplate", CreatePalms, YFTemplateCreateFromMemory},
    {u"phVoices", u"phVoices is NULL", u"hSrcVoices", u"hSrcVoices is NULL", u"YTemplate already contains voices",
     PalmRule::kNone, nullptr, nullptr, nullptr, nullptr, YSTemplateCreate, YSTemplateCreateFromMemory},  // voices
};
// Proves the number of rows only; swapped rows would still compile.
static_assert(sizeof kParts / sizeof kParts[0] == kYTemplatePartCount, "one row per part");

// Whether a finger template is of the kind the part's rule asks for.
YResult IsOfKind(const PartObject& row, HYObject hValue, bool* pOfKind) {
  // Compares the template's palm flag with the rule: a palm template under kFinger gives true ==
  // false, so not of kind. Call it only for finger and palm rows, as kNone would be treated like
  // kFinger. A failed query is returned as an error and leaves *pOfKind unset.
  YBoolean isPalm = Y_FALSE;
  Y_CHECK(YFTemplateIsPalm(hValue, &isPalm));
  *pOfKind = (isPalm != Y_FALSE) == (row.palmRule == PalmRule::kPalm);
  return Y_OK;
}

// The template takes its own reference to a new part.  Faces, irises and
// voices are taken without a type or NULL test.
YResult Attach(HYObject hTemplate, YInt32 part, HYObject hValue) {
  Y_CHECK_ARG_NULL(hTemplate);
  const PartObject& row = kParts[part];
  // A kind test makes sense only for YFTemplate, the one type that serves two parts.
  if (row.palmRule != PalmRule::kNone) {
    // Attaching nothing is an error here, while Set accepts NULL as a way to empty the part.
    if (hValue == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, row.partNull, row.partName);
    bool ofKind = false;
    Y_CHECK(IsOfKind(row, hValue, &ofKind));
    if (!ofKind) return ycore::ReportInvalidArgument(row.addWrongKind, nullptr);
  }
  Template_* p = TemplateOfUnchecked(hTemplate);
  // An existing part is never replaced by an add; the caller has to remove it first or use Set.
  if (p->parts[part] != nullptr) return Y_REPORT(Y_E_INVALID_OPERATION, row.alreadyPresent, nullptr);
  // Under reference counting, two objects that hold each other are never freed, so containment is
  // tested before the slot takes its reference.
  Y_CHECK(ycore::CheckNotContaining(hTemplate, hValue, u"hValue"));
  return YObjectSetVariable(hValue, &p->parts[part]);
}

// Attaches a part the caller made and hands it out: with
// YT_ADD_RETURNS_REFERENCE the caller keeps the maker's reference, else the
// handle is lent and the template holds the only reference.  On failure the
// part is released with the holder and *phValue stays NULL.
YResult AttachMade(HYObject hTemplate, YInt32 part, ycore::Ref<HYObject>* pMade, YUInt32 flags, HYObject* phValue) {
  // After this there are two references, the maker's in pMade and the template's own. release()
  // passes the first to the caller; get() leaves it with the holder, which drops it when the
  // calling function returns. A lent handle is therefore good only while the template keeps the
  // part.
  Y_CHECK(Attach(hTemplate, part, pMade->get()));
  *phValue = (flags & YT_ADD_RETURNS_REFERENCE) != 0 ? pMade->release() : pMade->get();
  return Y_OK;
}

// Tests the out-parameter and clears it in one step. The add functions call it before making
// anything, so later failures leave the caller with NULL.
YResult CheckValueOut(const PartObject& row, HYObject* phValue) {
  if (phValue == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, row.valueNull, row.valueName);
  *phValue = nullptr;
  return Y_OK;
}

YResult Add(HYObject hTemplate, YInt32 part, YUInt32 flags, HYObject* phValue) {
  // The template handle is not tested until Attach, so when both pointers are NULL the
  // out-parameter is the one reported, and a NULL template is noticed only after the part has been
  // made.
  Y_CHECK(CheckValueOut(kParts[part], phValue));
  ycore::Ref<HYObject> made;
  // The same flags word reaches the part's creator and the YT_ADD_RETURNS_REFERENCE test in
  // AttachMade.
  Y_CHECK(kParts[part].create(flags, made.out()));
  return AttachMade(hTemplate, part, &made, flags, phValue);
}

YResult AddFromMemory(HYObject hTemplate, YInt32 part, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                      YSizeType* pSize, HYObject* phValue) {
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK(CheckValueOut(kParts[part], phValue));
  ycore::Ref<HYObject> made;
  Y_CHECK(kParts[part].createFromMemory(pBuffer, bufferSize, flags, pSize, made.out()));
  // Kept in a variable because the read has already succeeded and may have set *pSize. If the part
  // is then refused, for instance because one is already present, the size has to go back to 0.
  YResult result = AttachMade(hTemplate, part, &made, flags, phValue);
  if (Y_FAILED(result) && pSize != nullptr) *pSize = 0;
  return result;
}

YResult AddFromBuffer(HYObject hTemplate, YInt32 part, HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                      HYObject* phValue) {
  if (pSize != nullptr) *pSize = 0;
  void* pBuffer = nullptr;
  YSizeType bufferSize = 0;
  // A NULL buffer skips the kind test and goes on to YBufferGetPtr, whose result then decides. The
  // steps are chained on result and do not return at once, so that all failures meet in the block
  // below.
  YResult result = hBuffer != nullptr ? ycore::CheckKind<YBufferTypeOf>(hBuffer, u"hBuffer") : Y_OK;
  if (Y_SUCCEEDED(result)) result = YBufferGetPtr(hBuffer, &pBuffer);
  if (Y_SUCCEEDED(result)) result = YBufferGetSize(hBuffer, &bufferSize);
  if (Y_FAILED(result)) {
    // CheckValueOut has not run yet at this point, so the out-parameter is cleared here. A NULL
    // phValue is not the error reported in this case; the buffer's is.
    if (phValue != nullptr) *phValue = nullptr;
    return result;
  }
  return AddFromMemory(hTemplate, part, pBuffer, bufferSize, flags, pSize, phValue);
}

YResult AddCopy(HYObject hTemplate, YInt32 part, HYObject hSrcValue, YUInt32 flags, HYObject* phValue) {
  const PartObject& row = kParts[part];
  // The source is tested before the out-parameter, so with a NULL source *phValue is not touched.
  if (hSrcValue == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, row.sourceNull, row.sourceName);
  Y_CHECK(CheckValueOut(row, phValue));
  // Attach asks the clone whether it is a palm template, so the source must first be known to be a
  // YFTemplate. The other parts are cloned without a type test.
  if (row.palmRule != PalmRule::kNone) Y_CHECK(ycore::CheckKind<YFTemplateTypeOf>(hSrcValue, row.sourceName));
  ycore::Ref<HYObject> made;
  // The template gets the clone and never holds hSrcValue itself, so the caller's reference to the
  // source is unaffected.
  Y_CHECK(YObjectClone(hSrcValue, made.out()));
  return AttachMade(hTemplate, part, &made, flags, phValue);
}

YResult Set(HYObject hTemplate, YInt32 part, HYObject hValue) {
  Y_CHECK_ARG_NULL(hTemplate);
  const PartObject& row = kParts[part];
  // NULL skips the kind test, since setting NULL means emptying the part.
  if (row.palmRule != PalmRule::kNone && hValue != nullptr) {
    bool ofKind = false;
    Y_CHECK(IsOfKind(row, hValue, &ofKind));
    if (!ofKind) return ycore::ReportInvalidArgument(row.setWrongKind, nullptr);
  }
  Y_CHECK(ycore::CheckNotContaining(hTemplate, hValue, u"hValue"));
  // Replaces whatever the slot held, without the already-present test that Attach makes. Remove
  // relies on the same call with NULL to let go of the old part.
  return YObjectSetVariable(hValue, &TemplateOfUnchecked(hTemplate)->parts[part]);
}

YResult Remove(HYObject hTemplate, YInt32 part) {
  Y_CHECK_ARG_NULL(hTemplate);
  return YObjectSetVariable(nullptr, &TemplateOfUnchecked(hTemplate)->parts[part]);
}

// Lends the handle without adding a reference, so it must not be released by the caller or used
// after the part is removed or replaced. An absent part gives NULL together with Y_OK.
YResult GetRaw(HYObject hTemplate, YInt32 part, HYObject* phValue) {
  Y_CHECK_ARG_NULL(hTemplate);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = TemplateOfUnchecked(hTemplate)->parts[part];
  return Y_OK;
}

// Unlike GetRaw this goes through YObjectRefOut, so the caller gets a reference of its own to
// release. phValue is passed on without a test here.
YResult Get(HYObject hTemplate, YInt32 part, HYObject* phValue) {
  Y_CHECK_ARG_NULL(hTemplate);
  return YObjectRefOut(TemplateOfUnchecked(hTemplate)->parts[part], phValue);
}

// Releases the parts in stored order; the first failing release ends it.
YResult Clear(HYObject hTemplate) {
  Y_CHECK_ARG_NULL(hTemplate);
  Template_* p = TemplateOfUnchecked(hTemplate);
  for (HYObject& hPart : p->parts) {
    // The slot is emptied before the release, so it never holds a handle already given up. If
    // releasing the irises fails, the first three slots are NULL and palms and voices are still
    // held; a second call carries on with those.
    if (hPart != nullptr) Y_CHECK(YObjectUnref(std::exchange(hPart, nullptr)));
  }
  return Y_OK;
}

YResult Create(HYObject* phTemplate) {
  Y_CHECK_ARG_NULL(phTemplate);
  *phTemplate = nullptr;
  ycore::Ref<HYObject> made;
  // The holder owns the new template until the NULL test is past; CloneSlot and CreateFromMemory
  // build on this same function.
  Y_CHECK(YObjectCreate(YTemplateTypeOf, made.out()));
  if (made.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *phTemplate = made.release();
  return Y_OK;
}

YResult LoadParts(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize) {
  // Works in two passes: the stored form is first split into one pointer and size per part, then
  // each part found is built and attached. A pointer left NULL means that the part is not stored.
  const void* parts[kYTemplatePartCount] = {};
  YSizeType sizes[kYTemplatePartCount] = {};
  // The reader takes arrays of output addresses. Slot i of both arrays must stand for part i,
  // because the loop below uses the same index for kParts.
  const void** const partOutputs[kYTemplatePartCount] = {&parts[0], &parts[1], &parts[2], &parts[3], &parts[4]};
  YSizeType* const sizeOutputs[kYTemplatePartCount] = {&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4]};
  YUInt32 storedSize = 0;
  Y_CHECK(YTemplateReadPartsOf(pBuffer, bufferSize, nullptr, &storedSize, nullptr, partOutputs, sizeOutputs));
  // Reports the size recorded in the data, not bufferSize. It is set before the parts are read, so
  // the caller must reset it if one of them fails.
  if (pSize != nullptr) *pSize = storedSize;
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (parts[i] == nullptr) continue;
    ycore::Ref<HYObject> part;
    Y_CHECK(kParts[i].createFromMemory(parts[i], sizes[i], flags, nullptr, part.out()));
    // Attach takes its own reference and the holder drops the first at the end of each turn,
    // leaving the template as the owner. After a failure, parts already attached stay in the
    // template until it is released.
    Y_CHECK(Attach(hTemplate, i, part.get()));
  }
  return Y_OK;
}

YResult CreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                         HYObject* phTemplate) {
  // Cleared before the argument checks, so each early return leaves a size of 0.
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(phTemplate);
  *phTemplate = nullptr;
  Y_CHECK_ARG_NULL(pBuffer);
  ycore::Ref<HYObject> made;
  Y_CHECK(Create(made.out()));
  // Not wrapped in Y_CHECK because LoadParts may already have stored a size. On failure that is
  // reset, and the half-filled template goes away with its holder.
  YResult result = LoadParts(made.get(), pBuffer, bufferSize, flags, pSize);
  if (Y_FAILED(result)) {
    if (pSize != nullptr) *pSize = 0;
    return result;
  }
  *phTemplate = made.release();
  return Y_OK;
}

// ---- Object slots -----------------------------------------------------------------------

// The objects a template holds: its parts.
void HeldParts(HYObject hObject, ycore::HeldVisitor& visitor) noexcept {
  // Reports the handles without taking references and stops as soon as the visitor returns false.
  // Any further handle added to Template_ has to be visited here as well.
  for (HYObject hPart : TemplateOfUnchecked(hObject)->parts) {
    if (hPart != nullptr && !visitor.Visit(hPart)) return;
  }
}

// A template is known as a holder before it holds anything.
YResult InstanceInitSlot(HYObject) noexcept { return ycore::RegisterHolder(YTemplateTypeOf, HeldParts); }

// Clear leaves NULL in each slot it releases, so disposing a template that was cleared before
// releases nothing twice.
YResult DisposeSlot(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  return Clear(hObject);
}

YResult CloneSlot(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  // If cloning any part fails, this holder drops the copy with the parts it has so far, and the
  // caller is left with NULL.
  ycore::Ref<HYObject> copy;
  Y_CHECK(Create(copy.out()));
  Template_* pSource = TemplateOfUnchecked(hObject);
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (pSource->parts[i] == nullptr) continue;
    ycore::Ref<HYObject> part;
    // Each part is cloned through its own type, so source and copy do not share part handles. Set
    // adds the copy's reference, and the one from cloning ends with this turn of the loop.
    Y_CHECK(YObjectClone(pSource->parts[i], part.out()));
    Y_CHECK(Set(copy.get(), i, part.get()));
  }
  *phClonedObject = copy.release();
  return Y_OK;
}

// Asks each part for its size under the same flags and leaves the header and the total to
// YTemplateCalculateSize. An absent part counts as 0.
YResult GetSizeSlot(HYObject hObject, YUInt32 flags, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(pSize);
  Template_* p = TemplateOfUnchecked(hObject);
  YSizeType sizes[kYTemplatePartCount] = {};
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (p->parts[i] != nullptr) Y_CHECK(YObjectGetSize(p->parts[i], flags, &sizes[i]));
  }
  return YTemplateCalculateSize(sizes[kYTemplateFingers], sizes[kYTemplateFaces], sizes[kYTemplateIrises],
                                sizes[kYTemplatePalms], sizes[kYTemplateVoices], pSize);
}

// Every part is saved straight at its final place behind the header; the
// writer then adds the header and checks the parts where they lie.
YResult SaveToMemorySlot(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                         YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YSizeType total = 0;
  // Sizing and saving must use the same flags, or the totals compared below would not agree.
  Y_CHECK(YObjectGetSize(hObject, flags, &total));
  if (bufferSize < total) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");
  Template_* p = TemplateOfUnchecked(hObject);
  YUInt8* out = static_cast<YUInt8*>(pBuffer);
  const void* parts[kYTemplatePartCount] = {};
  YSizeType sizes[kYTemplatePartCount] = {};
  // Parts follow the header without gaps, in index order. With fingers of 100 bytes and palms of
  // 40 and nothing else, fingers start at the header size, palms 100 bytes later, and the offset
  // ends at the header size plus 140.
  YSizeType at = kYTemplateHeaderSize;
  for (YInt32 i = 0; i < kYTemplatePartCount; ++i) {
    if (p->parts[i] == nullptr) continue;
    parts[i] = out + at;
    // Each part is offered all the room left in the buffer, not just its expected size, so a part
    // that saves more than it announced is noticed only by the total below.
    Y_CHECK(YObjectSaveToMemory(p->parts[i], out + at, bufferSize - at, flags, &sizes[i]));
    at += sizes[i];
  }
  // A part that saved a different number of bytes than its GetSize reported shows up here, before
  // a header is written for it. *pSize stays unset, but the buffer has already been changed.
  if (at != total) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Actual and calculated sizes of saved YTemplate do not match", nullptr);
  }
  YSizeType written = 0;
  // The part pointers lie inside pBuffer itself, already at the offsets where the packed form
  // wants them. Changing the layout in the loop above without changing the writer would break
  // this.
  Y_CHECK(YTemplateWriteParts(parts[kYTemplateFingers], sizes[kYTemplateFingers], parts[kYTemplateFaces],
                              sizes[kYTemplateFaces], parts[kYTemplateIrises], sizes[kYTemplateIrises],
                              parts[kYTemplatePalms], sizes[kYTemplatePalms], parts[kYTemplateVoices],
                              sizes[kYTemplateVoices], pBuffer, bufferSize, &written));
  if (written != total) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Saved and packed sizes of YTemplate do not match", nullptr);
  }
  *pSize = written;
  return Y_OK;
}

// The three slots are reached through the general object calls: YObjectGetSize in
// SaveToMemorySlot, for example, comes back to GetSizeSlot. instanceSize must cover the handles
// behind the header.
constexpr YObjectTypeRecord kTemplateRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YTemplate",
    .instanceSize = sizeof(Template_),
    .isSealed = Y_TRUE,
    .instanceInit = InstanceInitSlot,
    .dispose = DisposeSlot,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = CloneSlot, .GetSize = GetSizeSlot, .SaveToMemory = SaveToMemorySlot},
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTemplate, kTemplateRecord);

// ---- Exported functions -------------------------------------------------------------------

extern "C" YResult YTemplateCreate(YUInt32 flags, HYObject* phTemplate) noexcept {
  (void)flags;
  return Create(phTemplate);
}

extern "C" YResult YTemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                             YSizeType* pSize, HYObject* phTemplate) noexcept {
  return CreateFromMemory(pBuffer, bufferSize, flags, pSize, phTemplate);
}

extern "C" YResult YTemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,
                                             HYObject* phTemplate) noexcept {
  // Both outputs are cleared before the buffer is examined, so a wrong handle leaves a size of 0
  // and a NULL template. CreateFromMemory clears them again but is not reached in that case.
  if (pSize != nullptr) *pSize = 0;
  if (phTemplate != nullptr) *phTemplate = nullptr;
  void* pBuffer = nullptr;
  YSizeType bufferSize = 0;
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  Y_CHECK(YBufferGetPtr(hBuffer, &pBuffer));
  Y_CHECK(YBufferGetSize(hBuffer, &bufferSize));
  return CreateFromMemory(pBuffer, bufferSize, flags, pSize, phTemplate);
}

extern "C" YResult YTemplateClear(HYObject hTemplate) noexcept {
  Y_CHECK_ARG_KIND(hTemplate, YTemplate);
  return Clear(hTemplate);
}

// A NULL template skips the kind test on purpose, so that the shared function reports it in its
// own order of checks. Adding faces with both the template and phValue NULL, for example, reports
// phFaces.
#define Y_TEMPLATE_PART_FUNCTIONS_(Name, part)                                                                     \
  extern "C" YResult YTemplateGet##Name##Raw(HYObject hTemplate, HYObject* phValue) noexcept {                     \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return GetRaw(hTemplate, part, phValue);                                                                       \
  }                                                                                                                \
  extern "C" YResult YTemplateGet##Name(HYObject hTemplate, HYObject* phValue) noexcept {                          \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return Get(hTemplate, part, phValue);                                                                          \
  }                                                                                                                \
  extern "C" YResult YTemplateSet##Name(HYObject hTemplate, HYObject hValue) noexcept {                            \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return Set(hTemplate, part, hValue);                                                                           \
  }                                                                                                                \
  extern "C" YResult YTemplateAdd##Name(HYObject hTemplate, YUInt32 flags, HYObject* phValue) noexcept {           \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return Add(hTemplate, part, flags, phValue);                                                                   \
  }                                                                                                                \
  extern "C" YResult YTemplateAdd##Name##FromMemory(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize, \
                                                    YUInt32 flags, YSizeType* pSize, HYObject* phValue) noexcept { \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return AddFromMemory(hTemplate, part, pBuffer, bufferSize, flags, pSize, phValue);                             \
  }                                                                                                                \
  extern "C" YResult YTemplateAdd##Name##FromBuffer(HYObject hTemplate, HYObject hBuffer, YUInt32 flags,           \
                                                    YSizeType* pSize, HYObject* phValue) noexcept {                \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return AddFromBuffer(hTemplate, part, hBuffer, flags, pSize, phValue);                                         \
  }                                                                                                                \
  extern "C" YResult YTemplateAdd##Name##Copy(HYObject hTemplate, HYObject hSrcValue, YUInt32 flags,               \
                                              HYObject* phValue) noexcept {                                        \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return AddCopy(hTemplate, part, hSrcValue, flags, phValue);                                                    \
  }                                                                                                                \
  extern "C" YResult YTemplateRemove##Name(HYObject hTemplate) noexcept {                                          \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YTemplate);                                                  \
    return Remove(hTemplate, part);                                                                                \
  }                                                                                                                \
  static_assert(true, "")

// Each of these lines defines eight exported functions, such as YTemplateGetFingersRaw and
// YTemplateAddFingersCopy. They differ only in name and in the part index that selects the slot
// and the row in kParts.
Y_TEMPLATE_PART_FUNCTIONS_(Fingers, kYTemplateFingers);
Y_TEMPLATE_PART_FUNCTIONS_(Faces, kYTemplateFaces);
Y_TEMPLATE_PART_FUNCTIONS_(Irises, kYTemplateIrises);
// Palms take the same YFTemplate type as fingers; only the index, and through it the row's
// palmRule, keeps the two parts apart.
Y_TEMPLATE_PART_FUNCTIONS_(Palms, kYTemplatePalms);
Y_TEMPLATE_PART_FUNCTIONS_(Voices, kYTemplateVoices);
#undef Y_TEMPLATE_PART_FUNCTIONS_
