// The record-list template objects of the four modalities (YFTemplate for
// fingerprint and palm records, YSTemplate voice, YETemplate iris, YLTemplate
// face): an ordered list of record handles that the template holds one
// reference to each, editing, loading from and saving to the stored form,
// and deep cloning.  One body per operation, driven by each member's row;
// the exported functions of each member forward to it.
#include "biometrics/records/records_internal.h"

#include <string>
#include <utility>

namespace {

// The template flag bits of the family: the add functions hand out a
// reference of the caller's own; saving and loading take the first record only.
constexpr YUInt32 kAddReturnsReference = YT_ADD_RETURNS_REFERENCE;
constexpr YUInt32 kFirstRecordOnly = YT_FIRST_RECORD_ONLY;

// One layout serves the four members. header has to stay the first field, because a handle is
// turned into a Template_* by a plain cast. isPalm can become true only for the member whose row
// has hasPalm set; the create functions of the others pass Y_FALSE.
struct Template_ {
  YObject_ header;
  YBoolean isPalm;
  YList records;  // record handles, one reference each
};

// Looks at neither null nor the object's type. The exported functions test the kind of a non-null
// handle first, and each body that can receive a null handle tests for it before it reads through
// the result.
Template_* TemplateOfUnchecked(HYObject h) { return reinterpret_cast<Template_*>(h); }
// Views the list storage as an array of handles. The handles are borrowed: no reference is added,
// and valid indexes run from 0 to records.count - 1. Callers fetch the pointer again at each use
// instead of keeping it across calls.
HYObject* Handles(Template_* p) { return static_cast<HYObject*>(p->records.items); }

// What the template objects of one member differ in.
struct ObjectMember {
  // Describes the stored form of this member, and is also what the error reports use to fill in
  // their names.
  const YTemplateMember* format;
  // Type of the template object itself, which Create instantiates.
  YResult (*typeOf)(HYType* phType);
  // Type of the records in the list. It hands out a reference that the caller has to drop, as
  // Create does.
  YResult (*elementTypeOf)(HYType* phType);
  // Builds one record from its stored bytes and returns it through phRecord as a new reference,
  // which the callers catch in a Ref.
  YResult (*loadRecord)(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize, HYObject* phRecord);
  // Gates the two places where this member departs from the others: taking isPalm from the stored
  // form in LoadRecords, and refusing version 1 in GetSize.
  bool hasPalm;
};

// Reads back the type that Create gave to YListInit, so list calls need no ObjectMember. The
// handle is borrowed from the list and must not be released.
HYType ElementType(Template_* p) { return p->records.elementType; }

// Makes an empty template. The new object stays in a Ref until its list is ready, so a failure on
// the way drops it and leaves *phTemplate null.
YResult Create(const ObjectMember& m, YBoolean isPalm, HYObject* phTemplate) {
  Y_CHECK_ARG_NULL(phTemplate);
  *phTemplate = nullptr;
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(m.typeOf, made.out()));
  // Guards the writes below against a create call that reports success but yields no object.
  if (made.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Template_* p = TemplateOfUnchecked(made.get());
  p->isPalm = isPalm;
  HYType hElement = nullptr;
  Y_CHECK(m.elementTypeOf(&hElement));
  // The result is kept and not checked at once, because the reference on hElement has to be
  // dropped whether or not the list was set up. An early return here would leak it.
  YResult result = YListInit(&p->records, sizeof(HYObject), hElement);
  YObjectUnrefKeepError(ycore::TypeAsObject(hElement));
  Y_CHECK(result);
  *phTemplate = made.release();
  return Y_OK;
}

// The one way by which the list gains an element: Add, and through it loading, cloning and the add
// functions, ends here. That keeps the count within kYTemplateMaxRecordCount, which the fixed
// stack arrays in LoadRecords, GetSize and SaveToMemory rely on. A new path that grows the list
// must keep the same limit.
YResult Insert(const ObjectMember& m, HYObject hTemplate, YInt32 index, HYObject hRecord) {
  Y_CHECK_ARG_NULL(hTemplate);
  Template_* p = TemplateOfUnchecked(hTemplate);
  // Tested before the insertion, so a template that holds one record less than the maximum still
  // accepts one, and the next call is refused with the list unchanged.
  if (p->records.count >= kYTemplateMaxRecordCount) {
    return YTemplateReportNamed(*m.format, Y_E_INVALID_OPERATION, u"%T already contains %M records");
  }
  // The list takes the address and size of an element, so the handle is passed by its address. It
  // takes a reference of its own, and the caller's reference to hRecord stays the caller's. The
  // index is left for the list to judge.
  return YListInsert(&p->records, index, ElementType(p), &hRecord, sizeof hRecord);
}

// Appends by inserting at the current count. With 3 records the new one goes in at index 3, and
// *pIndex becomes 3. On failure *pIndex is not written.
YResult Add(const ObjectMember& m, HYObject hTemplate, HYObject hRecord, YInt32* pIndex) {
  Y_CHECK_ARG_NULL(hTemplate);
  // The index has to be read before the insertion, since the count has moved on afterwards. The
  // null test above protects this read.
  YInt32 index = TemplateOfUnchecked(hTemplate)->records.count;
  Y_CHECK(Insert(m, hTemplate, index, hRecord));
  if (pIndex != nullptr) *pIndex = index;
  return Y_OK;
}

// Adds a record the caller made and hands it out by the 0x10 rule; on
// failure the record is released and the out-handle is NULL.
YResult AddMade(const ObjectMember& m, HYObject hTemplate, ycore::Ref<HYObject>* pMade, YUInt32 flags, HYObject* phRecord) {
  // After this succeeds the record has two references, the list's and the one in *pMade. On
  // failure *pMade still owns its reference and the caller's Ref drops it; *phRecord stays null
  // because the callers cleared it beforehand.
  Y_CHECK(Add(m, hTemplate, pMade->get(), nullptr));
  // With the flag, the reference in *pMade passes to the caller, who must release it. Without it,
  // that reference goes away when the calling function returns, so the handle handed out is good
  // only while the record stays in the template: removing or replacing the record, or clearing the
  // list, can end its life.
  if ((flags & kAddReturnsReference) != 0) {
    *phRecord = pMade->release();
  } else {
    *phRecord = pMade->get();  // lent: the template holds the only reference
  }
  return Y_OK;
}

// Serves both the GetRecord and GetRecordRaw exports. With withReference the list copies the
// element out under its element type, which gives the caller a reference to release. Without it
// the handle is read straight from the slot and stays owned by the template.
YResult GetRecord(HYObject hTemplate, YInt32 index, HYObject* phRecord, bool withReference) {
  Y_CHECK_ARG_NULL(hTemplate);
  Template_* p = TemplateOfUnchecked(hTemplate);
  if (withReference) return YListGet(&p->records, index, ElementType(p), phRecord, sizeof *phRecord);
  Y_CHECK_ARG_NULL(phRecord);
  void* pSlot = nullptr;
  // Yields the address of the slot, not the handle, hence the extra dereference below. An index
  // outside the list fails here, before *phRecord is written.
  Y_CHECK(YListGetPtr(&p->records, index, sizeof(HYObject), ElementType(p), &pSlot));
  *phRecord = *static_cast<HYObject*>(pSlot);
  return Y_OK;
}

// Fills a newly created template from its stored form in two readings: the first for the palm flag
// and count, the second for the place and size of each record. A failure part of the way leaves
// the records added so far in the template, so the caller has to discard the whole object, as
// CreateFromMemory does.
YResult LoadRecords(const ObjectMember& m, HYObject hTemplate, const void* pBuffer, YSizeType bufferSize,
                    YUInt32 flags, YSizeType* pSize) {
  Template_* p = TemplateOfUnchecked(hTemplate);
  YInt32 count = 0;
  YBoolean isPalm = Y_FALSE;
  // A stored form that can't be read fails here, before the template is touched.
  Y_CHECK(YTemplateReadRecordsOf(*m.format, pBuffer, bufferSize, &isPalm, nullptr, nullptr, nullptr, &count, nullptr,
                                 nullptr));
  // For the other members the value read is ignored, and isPalm keeps the Y_FALSE from Create.
  if (m.hasPalm) p->isPalm = isPalm;
  // Room for the largest count, on the stack.
  const void* arpRecords[kYTemplateMaxRecordCount + 1] = {};
  YSizeType arRecordSizes[kYTemplateMaxRecordCount + 1] = {};
  YUInt32 storedSize = 0;
  // arpRecords and arRecordSizes are parallel: entry i of each describes the same record. Entries
  // from count onward keep their zero values and are not used.
  Y_CHECK(YTemplateReadRecordsOf(*m.format, pBuffer, bufferSize, nullptr, nullptr, &storedSize, nullptr, &count,
                                 arpRecords, arRecordSizes));
  // This is the size read from the stored form, not a sum over the records loaded, so it is the
  // same with and without kFirstRecordOnly. It is set before the records are loaded, which is why
  // CreateFromMemory has to reset it when a later step fails.
  if (pSize != nullptr) *pSize = storedSize;
  // With the flag, a count of 3 gives 1, while counts of 1 and 0 stay as they are, so an empty
  // template loads as empty. Without the flag, 3 stays 3.
  YInt32 load = (flags & kFirstRecordOnly) != 0 && count > 1 ? 1 : count;
  for (YInt32 i = 0; i < load; ++i) {
    ycore::Ref<HYObject> record;
    // Each record gets exactly the size found for it. The size it reports back isn't needed, hence
    // the null.
    Y_CHECK(m.loadRecord(arpRecords[i], arRecordSizes[i], flags, nullptr, record.out()));
    // Adding in stored order keeps the indexes the same as when the template was saved. The list
    // takes its own reference, and the local one ends with this pass of the loop.
    Y_CHECK(Add(m, hTemplate, record.get(), nullptr));
  }
  return Y_OK;
}

// Loads into a private object and hands it out only when the whole load has succeeded, so a caller
// doesn't get a half-filled template.
YResult CreateFromMemory(const ObjectMember& m, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                         YSizeType* pSize, HYObject* phTemplate) {
  // Cleared ahead of the argument checks, so that each failing return below reports a size of 0.
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(phTemplate);
  *phTemplate = nullptr;
  Y_CHECK_ARG_NULL(pBuffer);
  ycore::Ref<HYObject> made;
  // Y_FALSE is only a starting value; LoadRecords replaces it with the stored one where the member
  // has palm records.
  Y_CHECK(Create(m, Y_FALSE, made.out()));
  YResult result = LoadRecords(m, made.get(), pBuffer, bufferSize, flags, pSize);
  // LoadRecords may have stored the size already, for example when the second record turns out to
  // be bad, so it is set back to 0.
  if (Y_FAILED(result)) {
    if (pSize != nullptr) *pSize = 0;
    return result;
  }
  *phTemplate = made.release();
  return Y_OK;
}

// Loads the record before it looks at the template, so when the buffer is bad and hTemplate is
// null the caller gets the error about the buffer. Keep this order if callers are to see the same
// result codes.
YResult AddFromMemory(const ObjectMember& m, HYObject hTemplate, const void* pBuffer, YSizeType bufferSize,
                      YUInt32 flags, YSizeType* pSize, HYObject* phRecord) {
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  ycore::Ref<HYObject> made;
  Y_CHECK(m.loadRecord(pBuffer, bufferSize, flags, pSize, made.out()));
  // loadRecord has filled *pSize by now. It has to be cleared before the null check returns, since
  // a failed call must report 0. The loaded record is dropped by its Ref.
  if (hTemplate == nullptr) {
    if (pSize != nullptr) *pSize = 0;
    Y_CHECK_ARG_NULL(hTemplate);
  }
  YResult result = AddMade(m, hTemplate, &made, flags, phRecord);
  // Covers a record that loads well but can't be added, such as when the template is already at
  // its limit.
  if (Y_FAILED(result) && pSize != nullptr) *pSize = 0;
  return result;
}

// Puts a clone of the source into the template, so the two can be changed independently and the
// caller keeps the source with its references unchanged. A null hTemplate isn't tested here: it is
// caught in Add, after the clone is made, and the clone is then dropped.
YResult AddCopy(const ObjectMember& m, HYObject hTemplate, HYObject hSrcRecord, YUInt32 flags, HYObject* phRecord) {
  Y_CHECK_ARG_NULL(hSrcRecord);
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectClone(hSrcRecord, made.out()));
  return AddMade(m, hTemplate, &made, flags, phRecord);
}

// Empties the list first, which gives up the references to the records, and then disposes of the
// list itself. The memory of the Template_ object is not freed here. No ObjectMember is needed, as
// the list knows its element type.
YResult Dispose(HYObject hObject) {
  Y_CHECK_ARG_NULL(hObject);
  Template_* p = TemplateOfUnchecked(hObject);
  Y_CHECK(YListClear(&p->records));
  return YListDispose(&p->records);
}

// Makes a deep copy: each record is cloned in turn, so the new template shares no record with the
// source. If one clone fails, the Ref drops the partial copy and *phClonedObject stays null.
YResult Clone(const ObjectMember& m, HYObject hObject, HYObject* phClonedObject) {
  Y_CHECK_ARG_NULL(hObject);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  Template_* pSource = TemplateOfUnchecked(hObject);
  ycore::Ref<HYObject> copy;
  Y_CHECK(Create(m, pSource->isPalm, copy.out()));
  for (YInt32 i = 0; i < pSource->records.count; ++i) {
    ycore::Ref<HYObject> record;
    Y_CHECK(YObjectClone(Handles(pSource)[i], record.out()));
    // Appending in source order preserves the indexes. The copy starts empty and the source is
    // within the limit, so the limit can't stop this.
    Y_CHECK(Add(m, copy.get(), record.get(), nullptr));
  }
  *phClonedObject = copy.release();
  return Y_OK;
}

// GetSize and SaveToMemory both take their count from here. They have to agree, or the size
// comparison at the end of a save fails. With the first-record flag, 5 records give 1 and an empty
// template gives 0.
YInt32 SavedCount(Template_* p, YUInt32 flags) {
  return (flags & kFirstRecordOnly) != 0 && p->records.count > 1 ? 1 : p->records.count;
}

// Asks each record that would be saved for its size under the same flags, then lets the member's
// format work out the total. SaveToMemory depends on that total being the header plus the record
// sizes: two records of 100 and 60 bytes need kYTemplateHeaderSize + 160.
YResult GetSize(const ObjectMember& m, HYObject hObject, YUInt32 flags, YSizeType* pSize) {
  Y_CHECK_ARG_NULL(hObject);
  // Records of version 1 have no magic and can't stand in a template.
  if (m.hasPalm && (flags >> 28) == 1) {
    // The version sits in the top four bits of flags. 0x10000000 shifted right by 28 gives 1 and
    // is refused; 0x20000000 gives 2 and passes, as does 0. The test comes before the check of
    // pSize, so this error wins when both are wrong.
    return ycore::ReportInvalidArgument(u"flags specify V1 for YFRecord", nullptr);
  }
  Y_CHECK_ARG_NULL(pSize);
  Template_* p = TemplateOfUnchecked(hObject);
  YInt32 n = SavedCount(p, flags);
  YSizeType sizes[kYTemplateMaxRecordCount + 1] = {};
  // The array can't overflow, because Insert keeps the count at or below the maximum. The first
  // record that fails ends the calculation, and *pSize is left unwritten.
  for (YInt32 i = 0; i < n; ++i) Y_CHECK(YObjectGetSize(Handles(p)[i], flags, &sizes[i]));
  return YTemplateCalculateSizeOf(*m.format, n, sizes, pSize);
}

// Works out the total, saves the records behind the space left for the header, and has the format
// complete the template last. *pSize is written only on success, but pBuffer may already hold some
// record bytes when a later step fails.
YResult SaveToMemory(const ObjectMember& m, HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                     YSizeType* pSize) {
  Y_CHECK_ARG_NULL(hObject);
  // A null pBuffer is let through only together with a bufferSize of 0. Such a call then ends at
  // the size check below, because the total takes in the header.
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YSizeType total = 0;
  // Goes through the general object call with the same flags, so the refusal of version 1 in
  // GetSize applies to saving too.
  Y_CHECK(YObjectGetSize(hObject, flags, &total));
  // Tested before the first write, so a buffer that is too small is left as it was.
  if (bufferSize < total) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");
  Template_* p = TemplateOfUnchecked(hObject);
  YInt32 n = SavedCount(p, flags);
  const void* arpRecords[kYTemplateMaxRecordCount + 1] = {};
  YSizeType arRecordSizes[kYTemplateMaxRecordCount + 1] = {};
  YUInt8* out = static_cast<YUInt8*>(pBuffer);
  // Every record is written straight at its final place.
  YSizeType at = kYTemplateHeaderSize;
  // Keeps at on the first free byte. For records of 100 and 60 bytes, the first starts at
  // kYTemplateHeaderSize, the second 100 bytes further on, and at ends at kYTemplateHeaderSize +
  // 160, which should equal total.
  for (YInt32 i = 0; i < n; ++i) {
    arpRecords[i] = out + at;
    // Passes the space that remains, not the whole bufferSize. The size the record reports as
    // written is what moves at forward, so the records lie back to back.
    Y_CHECK(YObjectSaveToMemory(Handles(p)[i], out + at, bufferSize - at, flags, &arRecordSizes[i]));
    at += arRecordSizes[i];
  }
  // Catches a record whose reported size differs from what it wrote. Without this, *pSize would
  // give a length that doesn't match the contents.
  if (at != total) {
    return YTemplateReportNamed(*m.format, Y_E_OPERATION_FAILED,
                                u"Actual and calculated sizes of saved %T do not match");
  }
  YSizeType written = 0;
  // The record pointers lead into pBuffer itself, at the places where the records belong. Whatever
  // this call does with them has to cope with source and destination being the same memory.
  Y_CHECK(YTemplateWriteRecordsOf(*m.format, p->isPalm, n, arpRecords, arRecordSizes, pBuffer, bufferSize, &written));
  *pSize = total;
  return Y_OK;
}

// ---- The four members ---------------------------------------------------------------------

YResult LoadFRecord(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize, HYObject* phRecord) {
  // The four loaders share the signature of loadRecord and pass their arguments through unchanged,
  // so size reporting and failure behaviour are those of the record function called.
  return YFRecordCreateFromMemory(pBuffer, bufferSize, flags, pSize, phRecord);
}
YResult LoadSRecord(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize, HYObject* phRecord) {
  return YSRecordCreateFromMemory(pBuffer, bufferSize, flags, pSize, phRecord);
}
YResult LoadERecord(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize, HYObject* phRecord) {
  return YERecordCreateFromMemory(pBuffer, bufferSize, flags, pSize, phRecord);
}
YResult LoadLRecord(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize, HYObject* phRecord) {
  return YLRecordCreateFromMemory(pBuffer, bufferSize, flags, pSize, phRecord);
}

// Declared ahead of their definitions to break a circle: the slot functions below need the rows,
// the type records need the slot functions, and the rows name the type functions made from those
// records. The extern is required, as a const object without an initializer wouldn't compile
// otherwise.
extern const ObjectMember kF;
extern const ObjectMember kS;
extern const ObjectMember kE;
extern const ObjectMember kL;

// A type's slots have no parameter for the ObjectMember, so each member gets its own small
// functions with the row built in. P is pasted in front of the name: YF gives YFClone_, YFGetSize_
// and YFSaveToMemory_. The closing static_assert lets each use end in a semicolon.
#define Y_TEMPLATE_SLOTS_(P, member)                                                                               \
  YResult P##Clone_(HYObject hObject, HYObject* phClonedObject) noexcept {                                         \
    return Clone(member, hObject, phClonedObject);                                                                 \
  }                                                                                                                \
  YResult P##GetSize_(HYObject hObject, YUInt32 flags, YSizeType* pSize) noexcept {                                \
    return GetSize(member, hObject, flags, pSize);                                                                 \
  }                                                                                                                \
  YResult P##SaveToMemory_(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,                   \
                           YSizeType* pSize) noexcept {                                                            \
    return SaveToMemory(member, hObject, pBuffer, bufferSize, flags, pSize);                                       \
  }                                                                                                                \
  static_assert(true, "")
Y_TEMPLATE_SLOTS_(YF, kF);
Y_TEMPLATE_SLOTS_(YS, kS);
Y_TEMPLATE_SLOTS_(YE, kE);
Y_TEMPLATE_SLOTS_(YL, kL);
#undef Y_TEMPLATE_SLOTS_

// One function is enough for the four types, since disposal doesn't depend on the member.
YResult DisposeSlot(HYObject hObject) noexcept { return Dispose(hObject); }

// instanceSize has to cover the whole of Template_, because Create writes isPalm and the list
// straight into the object it gets. The four records differ in name and slots, and the voice one
// in isCloneable. The designated initializers must follow the order in which the fields are
// declared.
constexpr YObjectTypeRecord kFRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YFTemplate",
    .instanceSize = sizeof(Template_),
    .dispose = DisposeSlot,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YFClone_, .GetSize = YFGetSize_, .SaveToMemory = YFSaveToMemory_},
});
// The voice template is not marked cloneable; its Clone slot works all the same.
constexpr YObjectTypeRecord kSRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YSTemplate",
    .instanceSize = sizeof(Template_),
    .dispose = DisposeSlot,
    .isCloneable = Y_FALSE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YSClone_, .GetSize = YSGetSize_, .SaveToMemory = YSSaveToMemory_},
});
constexpr YObjectTypeRecord kERecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YETemplate",
    .instanceSize = sizeof(Template_),
    .dispose = DisposeSlot,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YEClone_, .GetSize = YEGetSize_, .SaveToMemory = YESaveToMemory_},
});
constexpr YObjectTypeRecord kLRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YLTemplate",
    .instanceSize = sizeof(Template_),
    .dispose = DisposeSlot,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.Clone = YLClone_, .GetSize = YLGetSize_, .SaveToMemory = YLSaveToMemory_},
});

}  // namespace

// Placed between the two unnamed namespaces so that the functions defined here have external
// linkage. The type function of each template is what its row below points to.
Y_DEFINE_TYPE_FUNCTIONS(YFTemplate, kFRecord);
Y_DEFINE_TYPE_FUNCTIONS(YSTemplate, kSRecord);
Y_DEFINE_TYPE_FUNCTIONS(YETemplate, kERecord);
Y_DEFINE_TYPE_FUNCTIONS(YLTemplate, kLRecord);

namespace {

// Values follow the field order of ObjectMember: format, template type, record type, loader,
// hasPalm. The record type and the loader of a row must belong together, since what the loader
// returns is inserted into a list of that type. The rows hold nothing but addresses and a flag, so
// they are set before any code runs.
const ObjectMember kF = {&kYFTemplateMember, YFTemplateTypeOf, YFRecordTypeOf, LoadFRecord, true};
const ObjectMember kS = {&kYSTemplateMember, YSTemplateTypeOf, YSRecordTypeOf, LoadSRecord, false};
const ObjectMember kE = {&kYETemplateMember, YETemplateTypeOf, YERecordTypeOf, LoadERecord, false};
const ObjectMember kL = {&kYLTemplateMember, YLTemplateTypeOf, YLRecordTypeOf, LoadLRecord, false};

}  // namespace

// ---- Exported functions -----------------------------------------------------------------------

#define Y_TEMPLATE_OBJECT_FUNCTIONS_(P, member)                                                                     \
  extern "C" YResult P##TemplateCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags,          \
                                                 YSizeType* pSize, HYObject* phTemplate) noexcept {                 \
    return CreateFromMemory(member, pBuffer, bufferSize, flags, pSize, phTemplate);                                 \
  }                                                                                                                 \
  extern "C" YResult P##TemplateCreateFromBuffer(HYObject hBuffer, YUInt32 flags, YSizeType* pSize,                 \
                                                 HYObject* phTemplate) noexcept {                                   \
    if (pSize != nullptr) *pSize = 0;                                                                               \
    if (phTemplate != nullptr) *phTemplate = nullptr;                                                               \
    return WithBufferMemory(hBuffer, [&](void* p, YSizeType size) {                                                 \
      return CreateFromMemory(member, p, size, flags, pSize, phTemplate);                                           \
    });                                                                                                             \
  }                                                                                                                 \
  extern "C" YResult P##TemplateGetRecordCount(HYObject hTemplate, YInt32* pValue) noexcept {                       \
    Y_CHECK_ARG_KIND(hTemplate, P##Template);                                                                       \
    return YListGetCount(&TemplateOfUnchecked(hTemplate)->records, pValue);                                         \
  }                                                                                                                 \
  extern "C" YResult P##TemplateGetRecord(HYObject hTemplate, YInt32 index, HYObject* phRecord) noexcept {          \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    return GetRecord(hTemplate, index, phRecord, true);                                                             \
  }                                                                                                                 \
  extern "C" YResult P##TemplateGetRecordRaw(HYObject hTemplate, YInt32 index, HYObject* phRecord) noexcept {       \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    return GetRecord(hTemplate, index, phRecord, false);                                                            \
  }                                                                                                                 \
  extern "C" YResult P##TemplateGetRecordCapacity(HYObject hTemplate, YInt32* pValue) noexcept {                    \
    Y_CHECK_ARG_KIND(hTemplate, P##Template);                                                                       \
    return YListGetCapacity(&TemplateOfUnchecked(hTemplate)->records, pValue);                                      \
  }                                                                                                                 \
  extern "C" YResult P##TemplateSetRecordCapacity(HYObject hTemplate, YInt32 value) noexcept {                      \
    Y_CHECK_ARG_KIND(hTemplate, P##Template);                                                                       \
    return YListSetCapacity(&TemplateOfUnchecked(hTemplate)->records, value);                                       \
  }                                                                                                                 \
  extern "C" YResult P##TemplateInsertRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) noexcept {         \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    if (hRecord != nullptr) Y_CHECK_KIND(hRecord, P##Record);                                                       \
    return Insert(member, hTemplate, index, hRecord);                                                               \
  }                                                                                                                 \
  extern "C" YResult P##TemplateAddRecord(HYObject hTemplate, HYObject hRecord, YInt32* pIndex) noexcept {          \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    if (hRecord != nullptr) Y_CHECK_KIND(hRecord, P##Record);                                                       \
    return Add(member, hTemplate, hRecord, pIndex);                                                                 \
  }                                                                                                                 \
  extern "C" YResult P##TemplateSetRecord(HYObject hTemplate, YInt32 index, HYObject hRecord) noexcept {            \
    Y_CHECK_ARG_KIND(hTemplate, P##Template);                                                                       \
    if (hRecord != nullptr) Y_CHECK_KIND(hRecord, P##Record);                                                       \
    Template_* p = TemplateOfUnchecked(hTemplate);                                                                  \
    return YListSet(&p->records, index, ElementType(p), &hRecord, sizeof hRecord);                                  \
  }                                                                                                                 \
  extern "C" YResult P##TemplateRemoveRecordAt(HYObject hTemplate, YInt32 index) noexcept {                         \
    Y_CHECK_ARG_KIND(hTemplate, P##Template);                                                                       \
    return YListRemoveAt(&TemplateOfUnchecked(hTemplate)->records, index);                                          \
  }                                                                                                                 \
  extern "C" YResult P##TemplateClear(HYObject hTemplate) noexcept {                                                \
    Y_CHECK_ARG_KIND(hTemplate, P##Template);                                                                       \
    return YListClear(&TemplateOfUnchecked(hTemplate)->records);                                                    \
  }                                                                                                                 \
  extern "C" YResult P##TemplateClearRecords(HYObject pTemplate) noexcept {                                         \
    Y_CHECK_ARG_KIND(pTemplate, P##Template);                                                                       \
    return YListClear(&TemplateOfUnchecked(pTemplate)->records);                                                    \
  }                                                                                                                 \
  extern "C" YResult P##TemplateAddRecordFromMemory(HYObject hTemplate, const void* pBuffer, YSizeType bufferSize,  \
                                                    YUInt32 flags, YSizeType* pSize, HYObject* phRecord) noexcept { \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    return AddFromMemory(member, hTemplate, pBuffer, bufferSize, flags, pSize, phRecord);                           \
  }                                                                                                                 \
  extern "C" YResult P##TemplateAddRecordFromBuffer(HYObject hTemplate, HYObject hBuffer, YUInt32 flags,            \
                                                    YSizeType* pSize, HYObject* phRecord) noexcept {                \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    if (pSize != nullptr) *pSize = 0;                                                                               \
    if (phRecord != nullptr) *phRecord = nullptr;                                                                   \
    return WithBufferMemory(hBuffer, [&](void* p, YSizeType size) {                                                 \
      return AddFromMemory(member, hTemplate, p, size, flags, pSize, phRecord);                                     \
    });                                                                                                             \
  }                                                                                                                 \
  extern "C" YResult P##TemplateAddRecordCopy(HYObject hTemplate, HYObject hSrcRecord, YUInt32 flags,               \
                                              HYObject* phRecord) noexcept {                                        \
    if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, P##Template);                                                 \
    if (hSrcRecord != nullptr) Y_CHECK_KIND(hSrcRecord, P##Record);                                                 \
    return AddCopy(member, hTemplate, hSrcRecord, flags, phRecord);                                                 \
  }                                                                                                                 \
  extern "C" YResult P##TemplateDispose(HYObject hObject) noexcept {                                                \
    if (hObject != nullptr) Y_CHECK_KIND(hObject, P##Template);                                                     \
    return Dispose(hObject);                                                                                        \
  }                                                                                                                 \
  extern "C" YResult P##TemplateClone(HYObject hObject, HYObject* phClonedObject) noexcept {                        \
    if (hObject != nullptr) Y_CHECK_KIND(hObject, P##Template);                                                     \
    return Clone(member, hObject, phClonedObject);                                                                  \
  }                                                                                                                 \
  extern "C" YResult P##TemplateGetSize(HYObject hObject, YUInt32 flags, YSizeType* pSize) noexcept {               \
    if (hObject != nullptr) Y_CHECK_KIND(hObject, P##Template);                                                     \
    return GetSize(member, hObject, flags, pSize);                                                                  \
  }                                                                                                                 \
  extern "C" YResult P##TemplateSaveToMemory(HYObject hObject, void* pBuffer, YSizeType bufferSize, YUInt32 flags,  \
                                             YSizeType* pSize) noexcept {                                           \
    if (hObject != nullptr) Y_CHECK_KIND(hObject, P##Template);                                                     \
    return SaveToMemory(member, hObject, pBuffer, bufferSize, flags, pSize);                                        \
  }                                                                                                                 \
  static_assert(true, "")

// Each exported function tests the kind of a non-null handle before the unchecked cast; the
// layouts are alike, but the element types are not. Where the test is skipped for null, the shared
// body reports the null itself, at its own point in the order of checks.
Y_TEMPLATE_OBJECT_FUNCTIONS_(YF, kF);
// The FromBuffer functions clear their outputs before they ask for the buffer's memory. The shared
// body would clear them too, but it doesn't run if the buffer can't be accessed, and the caller
// would then be left with old values.
Y_TEMPLATE_OBJECT_FUNCTIONS_(YS, kS);
// The SetRecord functions go to the list without the limit test of Insert, because replacing an
// element leaves the count as it is. Clear and ClearRecords do the same thing under two names.
Y_TEMPLATE_OBJECT_FUNCTIONS_(YE, kE);
Y_TEMPLATE_OBJECT_FUNCTIONS_(YL, kL);
#undef Y_TEMPLATE_OBJECT_FUNCTIONS_

// The choice between fingerprint and palm is made here or by the stored form on loading. No
// function here changes it once the template has been handed out. flags has no effect.
extern "C" YResult YFTemplateCreate(YBoolean isPalm, YUInt32 flags, HYObject* phTemplate) noexcept {
  (void)flags;
  return Create(kF, isPalm, phTemplate);
}
// Takes no isPalm, as the voice, iris and face rows have no palm records; the value stays Y_FALSE
// for the life of the template.
extern "C" YResult YSTemplateCreate(YUInt32 flags, HYObject* phTemplate) noexcept {
  (void)flags;
  return Create(kS, Y_FALSE, phTemplate);
}
extern "C" YResult YETemplateCreate(YUInt32 flags, HYObject* phTemplate) noexcept {
  (void)flags;
  return Create(kE, Y_FALSE, phTemplate);
}
extern "C" YResult YLTemplateCreate(YUInt32 flags, HYObject* phTemplate) noexcept {
  (void)flags;
  return Create(kL, Y_FALSE, phTemplate);
}

// Exists for this member alone, being the one for which the field can be true.
extern "C" YResult YFTemplateIsPalm(HYObject hTemplate, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hTemplate, YFTemplate);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = TemplateOfUnchecked(hTemplate)->isPalm;
  return Y_OK;
}

extern "C" YResult YFTemplateAddNewRecord(HYObject hTemplate, YUInt16 width, YUInt16 height, YUInt16 horzResolution,
                                          YUInt16 vertResolution, YUInt32 flags, HYObject* phRecord) noexcept {
  // Unlike the other three AddNewRecord functions, this one rejects a null template before it
  // makes a record, because it needs isPalm from the template to make the right kind.
  Y_CHECK_ARG_KIND(hTemplate, YFTemplate);
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  ycore::Ref<HYObject> made;
  // The new record takes its palm setting from the template, so a caller can't choose one that
  // disagrees with it. The sizes and resolutions go on unchecked, for YFRecordCreate to judge.
  Y_CHECK(YFRecordCreate(TemplateOfUnchecked(hTemplate)->isPalm, width, height, horzResolution, vertResolution, flags,
                         made.out()));
  // If the template is full, the record just made is dropped on return and *phRecord stays null.
  return AddMade(kF, hTemplate, &made, flags, phRecord);
}

namespace {

// The other members make the record before they look at the template.
template <typename Make>
YResult AddNew(const ObjectMember& m, HYObject hTemplate, YUInt32 flags, HYObject* phRecord, Make make) {
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  ycore::Ref<HYObject> made;
  // make receives the address of an empty Ref, so the new record has an owner from the start and
  // is released on each failing return below. An error from make is reported even when hTemplate
  // is null as well.
  Y_CHECK(make(made.out()));
  Y_CHECK_ARG_NULL(hTemplate);
  return AddMade(m, hTemplate, &made, flags, phRecord);
}

}  // namespace

extern "C" YResult YSTemplateAddNewRecord(HYObject hTemplate, YUInt32 flags, HYObject* phRecord) noexcept {
  // A handle of the wrong kind is refused before a record is made, while a null handle goes on and
  // is reported by AddNew after the record has been made.
  if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YSTemplate);
  // The same flags serve twice: YSRecordCreate gets them for the new record, and AddMade reads
  // kAddReturnsReference from them. The lambda captures by reference, which is fine because AddNew
  // calls it before returning and doesn't keep it.
  return AddNew(kS, hTemplate, flags, phRecord, [&](HYObject* ph) { return YSRecordCreate(flags, ph); });
}
extern "C" YResult YETemplateAddNewRecord(HYObject hTemplate, YInt16 width, YInt16 height, YUInt32 flags,
                                          HYObject* phRecord) noexcept {
  if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YETemplate);
  // width and height are signed here, unlike those of the fingerprint function. They are passed on
  // as they come, so a zero or negative value is for YERecordCreate to deal with.
  return AddNew(kE, hTemplate, flags, phRecord, [&](HYObject* ph) { return YERecordCreate(width, height, flags, ph); });
}
extern "C" YResult YLTemplateAddNewRecord(HYObject hTemplate, YUInt32 flags, HYObject* phRecord) noexcept {
  if (hTemplate != nullptr) Y_CHECK_KIND(hTemplate, YLTemplate);
  // Same path as the voice function: the face record is made first, then the null test, then
  // AddMade, which decides whether the handle is lent or owned.
  return AddNew(kL, hTemplate, flags, phRecord, [&](HYObject* ph) { return YLRecordCreate(flags, ph); });
}
