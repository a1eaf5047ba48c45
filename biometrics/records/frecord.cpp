// YFRecord, the feature record of one fingerprint or palm print: creation,
// reset, clone and disposal, the properties with their checks, the singular
// points and possible positions, the block-orientation grid and the
// operations on the main minutiae set that forward to the set.
#include "biometrics/records/records_internal.h"

#include <cstring>

// The dispose slot: the object system hands it an object of the type.
YResult YFRecordDisposeUnchecked(HYObject hObject) noexcept;

namespace {

// The flags word: YFR_RELOADABLE and YFR_NO_COORDINATE_CHECK may change after
// creation (the sets follow the coordinate check); the neighbour form
// YFR_PACKED_NEIGHBORS is fixed when the record is made, since every set's
// table is kept in that form.
YResult SetRecordFlags(HYObject hObject, YUInt32 flags) noexcept {
  // The exclusive-or keeps the bits in which old and new flags differ, so a change of the
  // neighbour form is refused before anything is stored. Passing the current value of that bit
  // along with other changes is accepted.
  Y_CHECK_ARG_NULL(hObject);
  if (((hObject->flags ^ flags) & YFR_PACKED_NEIGHBORS) != 0) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  hObject->flags = flags;
  YFRecord_* pRecord = YFRecordOfUnchecked(hObject);
  for (HYFSubRecord hSet : pRecord->subRecords) {
    // A set receives the flags cut down to the creation mask, while the record above keeps the
    // word as given. Empty slots are skipped, so this also works on a record whose sets have not
    // all been made.
    if (hSet != nullptr) hSet->flags = flags & kYFRecordCreationFlagsMask;
  }
  return Y_OK;
}

// The dispose slot takes the unchecked form because the object system supplies an object of this
// type; the exported YFRecordDispose tests the kind first and then runs the same code. Cloning,
// sizing and saving through the generic object calls arrive at the functions named in the slots.
constexpr YObjectTypeRecord kFRecordRecord = ycore::ObjectRecord(YBiometricsModuleOf, {
    .name = u"YFRecord",
    .instanceSize = sizeof(YFRecord_),
    .dispose = YFRecordDisposeUnchecked,
    .isCloneable = Y_TRUE,
    .isSerializable = Y_TRUE,
    .isMemorySerializable = Y_TRUE,
    .slots = {.SetFlags = SetRecordFlags, .Clone = YFRecordClone, .GetSize = YFRecordGetSize, .SaveToMemory = YFRecordSaveToMemory},
});

constexpr YInt32 kMaxPossiblePositions = 255;
// Bounds each side of the orientation grid, so a grid has at most 128 * 128 = 16384 cells and the
// product of its sides fits a YInt32 with ample room.
constexpr YInt32 kMaxBlocks = 128;

YBoolean B(bool value) { return value ? Y_TRUE : Y_FALSE; }

// A position that is neither a single finger nor a palm is refused, both as the record's position
// and as a possible position.
bool IsRecordPosition(YInt32 value) { return YFPositionIsSingleFinger(value) || YFPositionIsPalm(value); }

// The limit holds for each of the three lists on its own, not for their sum. It is chosen from the
// current position, so it has to be read at the time of insertion.
YInt32 MaxSingularPoints(const YFRecord_* pRecord) { return YFRecordIsPalm(pRecord) ? 255 : YFR_MAX_FINGER_CORE_COUNT; }

// Angles run over 0..255, 256 units to a turn. The value -1 lies outside the turn and is accepted
// as well, so code that uses a stored angle must be ready for it.
bool IsAngle(YInt32 value) { return value >= -1 && value <= 255; }

bool IsValidPoint(const YFRecord_* pRecord, const YFCore& core) {
  return YFRecordAreCoordinatesValid(pRecord, core.X, core.Y) && IsAngle(core.Angle);
}
// All three angles are tested separately; one bad angle rejects the whole delta.
bool IsValidPoint(const YFRecord_* pRecord, const YFDelta& delta) {
  return YFRecordAreCoordinatesValid(pRecord, delta.X, delta.Y) && IsAngle(delta.Angle1) && IsAngle(delta.Angle2) &&
         IsAngle(delta.Angle3);
}
// No angle is tested for a double core, just its place in the image.
bool IsValidPoint(const YFRecord_* pRecord, const YFDoubleCore& doubleCore) {
  return YFRecordAreCoordinatesValid(pRecord, doubleCore.X, doubleCore.Y);
}

// The list of singular points a member pointer names.
template <typename Element>
struct PointList;
// These specialisations let the templates below find their list from the element type alone. The
// primary template has no definition, so using them with another element type fails to compile
// instead of reaching a wrong list.
template <> struct PointList<YFCore> { static YList* Of(YFRecord_* p) { return &p->cores; } };
template <> struct PointList<YFDelta> { static YList* Of(YFRecord_* p) { return &p->deltas; } };
template <> struct PointList<YFDoubleCore> { static YList* Of(YFRecord_* p) { return &p->doubleCores; } };

// Replaces a point in place. The count does not change, so the limit on the number of points is
// not tested here; the index is left to YListSet to judge.
template <typename Element>
YResult SetPoint(HYFRecord hRecord, YInt32 index, const Element* pValue) {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL(pValue);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // The value is tested against the record as it is now: its position, size, resolution and flags.
  // Nothing is written when the test fails.
  if (!IsValidPoint(pRecord, *pValue)) return YFReportPointedValueInvalid();
  return ycore::SlotResult(YListSet(PointList<Element>::Of(pRecord), index, nullptr, pValue, sizeof(Element)));
}

template <typename Element>
YResult InsertPoint(HYFRecord hRecord, YInt32 index, const Element* pValue) {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL(pValue);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (!IsValidPoint(pRecord, *pValue)) return YFReportPointedValueInvalid();
  YList* pList = PointList<Element>::Of(pRecord);
  // The list must still be below its limit before the insertion, so the count can reach the limit
  // but not pass it. With a limit of 255, a list of 254 takes one more point and a list of 255
  // refuses.
  if (pList->count >= MaxSingularPoints(pRecord)) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  return ycore::SlotResult(YListInsert(pList, index, nullptr, pValue, sizeof(Element)));
}

// Appends by inserting at the index equal to the count. The kind is tested here although
// InsertPoint tests it again, because the count is read from the record before that call.
template <typename Element>
YResult AddPoint(HYFRecord hRecord, const Element* pValue) {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return InsertPoint(hRecord, PointList<Element>::Of(YFRecordOfUnchecked(hRecord))->count, pValue);
}

template <typename Element>
YResult GetPoints(HYFRecord hRecord, Element* arValues, YInt32 valuesLength) {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YFListCopyOut(PointList<Element>::Of(YFRecordOfUnchecked(hRecord)), arValues, valuesLength);
}

// The two conditions are separate: the position must be of a sort a record can hold, and it must
// go with the impression type already stored. Both the position setter and the possible-position
// functions depend on this test.
bool PositionFitsRecord(const YFRecord_* pRecord, YFPosition value) {
  return IsRecordPosition(value) && YFPositionMatchesImpressionType(value, pRecord->impressionType);
}

// The main set of a record, for the forwarding operations.
HYFSubRecord MainSet(HYFRecord hRecord) { return YFRecordOfUnchecked(hRecord)->subRecords[kYFSubRecordMain]; }

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YFRecord, kFRecordRecord);

// ---- Internal operations ------------------------------------------------------------------

YResult YFRecordGetSubRecordRaw(HYFRecord hRecord, YInt32 k, HYFSubRecord* phSubRecord) noexcept {
  // Copies the stored handle without taking a reference, so it must not be released as if the
  // caller owned it. For an empty slot the output is set to null and an error is returned as well.
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(phSubRecord);
  Y_CHECK_ARG_IN_RANGE(k, k >= 0 && k < kYFSubRecordCount);
  *phSubRecord = YFRecordOfUnchecked(hRecord)->subRecords[k];
  return *phSubRecord == nullptr ? Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE) : Y_OK;
}

// Hands out the main set's own storage, not a copy. The pointer and count describe the list at
// this moment; adding minutiae can move the storage and removing them changes the count, so fetch
// both again after a change. None of the arguments is tested.
void YFRecordGetMinutiaeUnchecked(HYFRecord hRecord, const YFMinutia** parValues, YInt32* pCount) noexcept {
  const YFSubRecord_* pSet = YFSubRecordOfUnchecked(MainSet(hRecord));
  *parValues = static_cast<const YFMinutia*>(pSet->minutiae.items);
  *pCount = pSet->minutiae.count;
}

// There is no separate palm flag: the answer follows from the position. Changing the position from
// a finger to a palm would therefore also change the coordinate range, the point limits and the
// allowed pattern classes.
YBoolean YFRecordIsPalm(const YFRecord_* pRecord) noexcept { return YFPositionIsPalm(pRecord->position); }

YBoolean YFRecordAreCoordinatesValid(const YFRecord_* pRecord, YInt32 x, YInt32 y) noexcept {
  // The upper bounds are 2^14 - 1 for a palm and 2^11 - 1 for a finger, in record units of 1/500
  // inch. They and the test for negative values apply even when YFR_NO_COORDINATE_CHECK is set;
  // the flag lifts just the comparison with the image size below.
  YInt32 limit = YFRecordIsPalm(pRecord) ? 16383 : 2047;
  if (x < 0 || y < 0 || x > limit || y > limit) return Y_FALSE;
  if ((pRecord->header.flags & YFR_NO_COORDINATE_CHECK) != 0) return Y_TRUE;
  // The coordinate is converted to pixels, rounded half up, and must fall inside the image. With
  // width 500 at 250 pixels per inch, x = 998 gives (249500 + 250) / 500 = 499 and passes, while x
  // = 999 gives 250000 / 500 = 500 and fails.
  return B(NativeToPixels(x, pRecord->horzResolution) < pRecord->width &&
           NativeToPixels(y, pRecord->vertResolution) < pRecord->height);
}

// Brings a record back to an empty state but keeps whether it is a finger or a palm. The sets and
// lists must already exist, since they are emptied here and not made. A failure part way returns
// at once, leaving the fields written so far changed.
YResult YFRecordReset(YFRecord_* pRecord) noexcept {
  Y_CHECK_ARG_NULL(pRecord);
  pRecord->width = 1;
  pRecord->height = 1;
  pRecord->horzResolution = 1;
  pRecord->vertResolution = 1;
  // The old position is reduced to the unknown position of its own family. This must come before
  // the impression type is chosen further down, which reads the new position so that the two
  // agree.
  pRecord->position = YFPositionIsPalm(pRecord->position) ? yfpUnknownPalm : yfpUnknown;
  pRecord->patternClass = yfpcUnknown;
  pRecord->quality = 255;
  pRecord->g = 255;
  pRecord->cbeffProductType = 0;
  pRecord->subRecordTypes = yfsrtNone;
  pRecord->ridgeCountsType = yfrctNone;
  pRecord->minutiaFormat = yfmfNone;
  pRecord->impressionType = YFPositionIsPalm(pRecord->position) ? yfitLiveScanPalm : yfitLiveScanPlain;
  for (HYFSubRecord hSet : pRecord->subRecords) {
    Y_CHECK_ARG_NULL_AS(hSet, hSubRecord);
    // The ridge-count type was set to yfrctNone above, and each set is cleared with that new
    // value, not with the one the record had before the reset.
    Y_CHECK(YFSubRecordClearWith(YFSubRecordOfUnchecked(hSet), pRecord->ridgeCountsType));
  }
  Y_CHECK(YListClear(&pRecord->cores));
  Y_CHECK(YListClear(&pRecord->deltas));
  Y_CHECK(YListClear(&pRecord->doubleCores));
  // Zero sides make the grid empty, but the buffer and its capacity stay, so a later grid that
  // fits needs no allocation.
  pRecord->boWidth = 0;
  pRecord->boHeight = 0;
  Y_CHECK(YListClear(&pRecord->possiblePositions));
  return Y_OK;
}

// The high byte of the product type selects which combinations of additional sets are allowed:
// 0x0102 >> 8 is 1, the family with the widest choice. The comparisons are for equality, so a
// combination that is not listed fails even if its single bits occur in listed ones.
YBoolean YFRecordIsSubRecordTypesValid(const YFRecord_* pRecord) noexcept {
  YFSubRecordTypes types = pRecord->subRecordTypes;
  YUInt32 family = pRecord->cbeffProductType >> 8;
  if (family == 1) {
    return B(types == yfsrtNone || types == yfsrtInverted || types == yfsrtNotFilteredWithInverted ||
             types == yfsrtNotFilteredAndLightWithInverted);
  }
  if (family == 2) return B(types == yfsrtNone || types == yfsrtInverted);
  return B(types == yfsrtNone);
}

YResult YFRecordClearAbsentSubRecords(YFRecord_* pRecord) noexcept {
  // Starting at 1 leaves the set in slot 0 untouched whatever the types say. Every other set whose
  // bit is missing is emptied but stays in its slot, so the handles remain usable.
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) {
    if ((pRecord->subRecordTypes & YFSubRecordTypeBit(k)) == 0) Y_CHECK(YFSubRecordClear(pRecord->subRecords[k]));
  }
  return Y_OK;
}

// ---- Creation and lifetime ---------------------------------------------------------------

extern "C" YResult YFRecordCreate(YBoolean isPalm, YUInt16 width, YUInt16 height, YUInt16 horzResolution,
                                  YUInt16 vertResolution, YUInt32 flags, HYFRecord* phRecord) noexcept {
  // The output is nulled before any other test, so a caller that ignores the result does not keep
  // an old handle. It is filled at the very end, when every step has succeeded.
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  // A zero size or resolution is refused: with a width of 0, for example, no pixel coordinate
  // could be less than the width and every point would fail the image check.
  if (width == 0 || height == 0 || horzResolution == 0 || vertResolution == 0) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  ycore::Ref<HYObject> made;
  Y_CHECK(YObjectCreate(YFRecordTypeOf, made.out()));
  if (made.get() == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFRecord_* pRecord = YFRecordOfUnchecked(made.get());
  // Written straight into the header because SetRecordFlags refuses to switch
  // YFR_PACKED_NEIGHBORS. Bits outside the creation mask are dropped, and the flags are in place
  // before the sets are made for this record.
  pRecord->header.flags = flags & kYFRecordCreationFlagsMask;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) Y_CHECK(YFSubRecordCreate(made.get(), &pRecord->subRecords[k]));
  Y_CHECK(YListInit(&pRecord->cores, sizeof(YFCore), nullptr));
  Y_CHECK(YListInit(&pRecord->deltas, sizeof(YFDelta), nullptr));
  Y_CHECK(YListInit(&pRecord->doubleCores, sizeof(YFDoubleCore), nullptr));
  Y_CHECK(YListInit(&pRecord->possiblePositions, sizeof(YFPosition), nullptr));
  // This has to precede the reset, which looks at the position to decide between the palm and
  // finger defaults, including the impression type.
  if (isPalm) pRecord->position = yfpUnknownPalm;
  Y_CHECK(YFRecordReset(pRecord));
  // The real size and resolution are stored after the reset, since the reset sets all four to 1.
  pRecord->width = width;
  pRecord->height = height;
  pRecord->horzResolution = horzResolution;
  pRecord->vertResolution = vertResolution;
  *phRecord = made.release();
  return Y_OK;
}

// Undoes the creation and copes with one that stopped early, since slots without a set are passed
// over. The sets are detached from the record first, then the record's own lists and grid buffer
// are released.
YResult YFRecordDisposeUnchecked(HYObject hObject) noexcept {
  Y_CHECK_ARG_NULL(hObject);
  YFRecord_* pRecord = YFRecordOfUnchecked(hObject);
  for (HYFSubRecord& hSet : pRecord->subRecords) {
    if (hSet == nullptr) continue;
    Y_CHECK(YFSubRecordDetach(hSet));
    // An emptied slot is skipped if the loop runs again, so a set is not detached twice, for
    // example after a later step has failed.
    hSet = nullptr;
  }
  Y_CHECK(YListDispose(&pRecord->cores));
  Y_CHECK(YListDispose(&pRecord->deltas));
  Y_CHECK(YListDispose(&pRecord->doubleCores));
  YMemoryFree(pRecord->blockOrientations);
  pRecord->blockOrientations = nullptr;
  // The capacity must go to zero together with the pointer; otherwise YFRecordSetBoSize would
  // believe the old room still exists and write through a null pointer.
  pRecord->boCapacity = 0;
  return YListDispose(&pRecord->possiblePositions);
}

extern "C" YResult YFRecordDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFRecord);
  return YFRecordDisposeUnchecked(hObject);
}

// Builds a second record through YFRecordCreate and fills it from the source. Until the last step
// the clone is held by a local reference and the output stays null, so a failure in between hands
// nothing out.
extern "C" YResult YFRecordClone(HYObject hObject, HYObject* phClonedObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YFRecord);
  Y_CHECK_ARG_NULL(phClonedObject);
  *phClonedObject = nullptr;
  // The source's sets are updated before anything is copied, so the call is not a plain read of
  // the source, and an error here ends it before a clone exists.
  Y_CHECK(YFRecordUpdateSubRecords(hObject));
  YFRecord_* pSource = YFRecordOfUnchecked(hObject);
  ycore::Ref<HYFRecord> clone;
  Y_CHECK(YFRecordCreate(Y_FALSE, pSource->width, pSource->height, pSource->horzResolution, pSource->vertResolution,
                         pSource->header.flags, clone.out()));
  YFRecord_* pClone = YFRecordOfUnchecked(clone.get());
  // The fields are copied directly instead of through the setters. The setters test position and
  // impression type against each other one at a time, so a palm position could be refused while
  // the clone still has the finger type it was created with. The pair is already consistent in the
  // source.
  pClone->position = pSource->position;
  pClone->impressionType = pSource->impressionType;
  pClone->patternClass = pSource->patternClass;
  pClone->quality = pSource->quality;
  pClone->g = pSource->g;
  pClone->cbeffProductType = pSource->cbeffProductType;
  pClone->subRecordTypes = pSource->subRecordTypes;
  pClone->ridgeCountsType = pSource->ridgeCountsType;
  pClone->minutiaFormat = pSource->minutiaFormat;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    // Each set goes into the slot of the same index, which creation has already filled, so
    // existing sets are overwritten and no handle is shared between the two records.
    Y_CHECK(YFSubRecordCopy(pClone->subRecords[k], pSource->subRecords[k]));
  }
  Y_CHECK(YListAddList(&pClone->cores, &pSource->cores));
  Y_CHECK(YListAddList(&pClone->deltas, &pSource->deltas));
  Y_CHECK(YListAddList(&pClone->doubleCores, &pSource->doubleCores));
  Y_CHECK(YListAddList(&pClone->possiblePositions, &pSource->possiblePositions));
  // Sizes the clone's grid and copies the cells in one call, giving the clone a buffer of its own.
  // For an empty grid the length is 0, which is the case in which a null source pointer is
  // allowed.
  Y_CHECK(YFRecordSetBlockOrientations(clone.get(), pSource->boWidth, pSource->boHeight, pSource->blockOrientations,
                                       pSource->boWidth * pSource->boHeight));
  *phClonedObject = clone.release();
  return Y_OK;
}

extern "C" YResult YFRecordUpdateSubRecords(HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  // The loop stops at the first set that fails; sets before it have then been updated and those
  // after it have not.
  for (HYFSubRecord hSet : YFRecordOfUnchecked(hRecord)->subRecords) Y_CHECK(YFSubRecordUpdate(hSet));
  return Y_OK;
}

// ---- Properties ----------------------------------------------------------------------------

#define Y_FRECORD_GETTER_(Name, Type, field)                                       \
  extern "C" YResult YFRecordGet##Name(HYFRecord hRecord, Type* pValue) noexcept { \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                           \
    Y_CHECK_ARG_NULL(pValue);                                                      \
    *pValue = YFRecordOfUnchecked(hRecord)->field;                                 \
    return Y_OK;                                                                   \
  }                                                                                \
  static_assert(true, "")
// Each of these lines defines an exported getter that writes the output after both tests have
// passed; on an error the caller's variable keeps its old value.
Y_FRECORD_GETTER_(Width, YUInt16, width);
Y_FRECORD_GETTER_(Height, YUInt16, height);
Y_FRECORD_GETTER_(HorzResolution, YUInt16, horzResolution);
Y_FRECORD_GETTER_(VertResolution, YUInt16, vertResolution);
Y_FRECORD_GETTER_(Position, YFPosition, position);
Y_FRECORD_GETTER_(ImpressionType, YFImpressionType, impressionType);
Y_FRECORD_GETTER_(PatternClass, YFPatternClass, patternClass);
Y_FRECORD_GETTER_(Quality, YUInt8, quality);
Y_FRECORD_GETTER_(G, YUInt8, g);
Y_FRECORD_GETTER_(CbeffProductType, YUInt16, cbeffProductType);
Y_FRECORD_GETTER_(RidgeCountsType, YFRidgeCountsType, ridgeCountsType);
Y_FRECORD_GETTER_(MinutiaFormat, YFMinutiaFormat, minutiaFormat);
// The grid sides count blocks, not pixels, and lie in 0..128 as YFRecordSetBoSize enforces.
Y_FRECORD_GETTER_(BoWidth, YInt32, boWidth);
Y_FRECORD_GETTER_(BoHeight, YInt32, boHeight);
#undef Y_FRECORD_GETTER_

// The new position must go with the impression type already stored. To reach a position of the
// other family, change the impression type first; that call moves the position to a matching
// unknown one.
extern "C" YResult YFRecordSetPosition(HYFRecord hRecord, YFPosition value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (!PositionFitsRecord(pRecord, value)) return Y_REPORT_INVALID_ENUM(value);
  pRecord->position = value;
  return Y_OK;
}

// Works on a local copy of the position and writes both fields after the last test, so a refused
// type leaves the record as it was.
extern "C" YResult YFRecordSetImpressionType(HYFRecord hRecord, YFImpressionType value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (value == pRecord->impressionType) return Y_OK;
  if (!YFImpressionTypeIsFinger(value) && !YFImpressionTypeIsPalm(value)) return Y_REPORT_INVALID_ENUM(value);
  YFPosition position = pRecord->position;
  if (!YFPositionMatchesImpressionType(position, value)) {
    const YFSubRecord_* pMain = YFSubRecordOfUnchecked(pRecord->subRecords[kYFSubRecordMain]);
    // A type that does not go with the position would move the record to another position, and
    // with it to other coordinate and count limits. This is allowed just while the record has no
    // possible positions, singular points or main minutiae that were accepted under the old
    // limits.
    if (pRecord->possiblePositions.count != 0 || pRecord->cores.count != 0 || pRecord->deltas.count != 0 ||
        pRecord->doubleCores.count != 0 || pMain->minutiae.count != 0) {
      return Y_REPORT_INVALID_ENUM(value);
    }
    // Types 10 to 15 take the unknown palm position and the rest the unknown finger position: type
    // 12 on an empty finger record turns it into a palm record. The match is then tested again, as
    // the type may fit neither.
    position = value >= 10 && value <= 15 ? yfpUnknownPalm : yfpUnknown;
    if (!YFPositionMatchesImpressionType(position, value)) return Y_REPORT_INVALID_ENUM(value);
  }
  const YFPosition* arPositions = static_cast<const YFPosition*>(pRecord->possiblePositions.items);
  // Every stored possible position must also go with the new type, the same rule that governs
  // inserting them. When the position had to be replaced above, the list is known to be empty and
  // the loop does nothing.
  for (YInt32 i = 0; i < pRecord->possiblePositions.count; ++i) {
    if (!YFPositionMatchesImpressionType(arPositions[i], value)) return Y_REPORT_INVALID_ENUM(value);
  }
  pRecord->position = position;
  pRecord->impressionType = value;
  return Y_OK;
}

extern "C" YResult YFRecordSetPatternClass(HYFRecord hRecord, YFPatternClass value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // A palm takes class 0 alone, while a finger takes 0 to 12 or yfpcAmputation. The test uses the
  // position the record has now, so set the position or impression type before the class.
  bool valid = YFRecordIsPalm(pRecord) ? value == 0 : (value >= 0 && value <= 12) || value == yfpcAmputation;
  if (!valid) return Y_REPORT_INVALID_ENUM(value);
  pRecord->patternClass = value;
  return Y_OK;
}

extern "C" YResult YFRecordSetQuality(HYFRecord hRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  // The whole byte range is accepted, including the 255 that a reset stores.
  YFRecordOfUnchecked(hRecord)->quality = value;
  return Y_OK;
}

extern "C" YResult YFRecordSetG(HYFRecord hRecord, YUInt8 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecordOfUnchecked(hRecord)->g = value;
  return Y_OK;
}

extern "C" YResult YFRecordSetCbeffProductType(HYFRecord hRecord, YUInt16 value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // The new value is stored before the test because the test reads it from the record.
  pRecord->cbeffProductType = value;
  if (YFRecordIsSubRecordTypesValid(pRecord)) return Y_OK;
  // The additional sets no longer fit the new family, so their types are dropped and the sets
  // emptied. For example, a record of type 0x0100 with yfsrtNotFilteredWithInverted that changes
  // to 0x0200 loses them, since family 2 allows just yfsrtNone and yfsrtInverted. The change
  // cannot be undone by restoring the product type.
  pRecord->subRecordTypes = yfsrtNone;
  return YFRecordClearAbsentSubRecords(pRecord);
}

extern "C" YResult YFRecordSetRidgeCountsType(HYFRecord hRecord, YFRidgeCountsType value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  if (!YFRidgeCountsTypeIsKnown(value)) return Y_REPORT_INVALID_ENUM(value);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  pRecord->ridgeCountsType = value;
  // With packed neighbours storing the type is the whole operation. Otherwise every set is updated
  // after the new type is in place, and this happens even when the value is the same as before.
  if ((pRecord->header.flags & YFR_PACKED_NEIGHBORS) != 0) return Y_OK;
  return YFRecordUpdateSubRecords(hRecord);
}

extern "C" YResult YFRecordSetMinutiaFormat(HYFRecord hRecord, YFMinutiaFormat value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  // The format is a combination of three bits, so 0 to 7 are accepted. The cast turns a negative
  // value into a large one, which the single comparison refuses too.
  if (static_cast<YUInt32>(value) > 7u) return Y_REPORT_INVALID_ENUM(value);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  YFMinutiaFormat old = pRecord->minutiaFormat;
  if (value == old) return Y_OK;
  pRecord->minutiaFormat = value;
  // Keeps the bits that were on and are now off. Going from 7 to 5 gives 7 & ~5 = 2, so just the
  // fields of that bit are reset in every set; going from 1 to 3 gives 0 and no minutia is
  // touched.
  YFMinutiaFormat cleared = old & ~value;
  if (cleared == 0) return Y_OK;
  for (HYFSubRecord hSet : pRecord->subRecords) Y_CHECK(YFSubRecordResetMinutiaFields(hSet, cleared));
  return Y_OK;
}

// ---- Block-orientation grid -----------------------------------------------------------------

extern "C" YResult YFRecordSetBoSize(HYFRecord hRecord, YInt32 boWidth, YInt32 boHeight) noexcept {
  // Changes the shape of the grid and keeps the stored bytes where they are: cells are not moved
  // to new rows when the width changes. A caller that needs a different shape with meaningful
  // contents should fill the grid afterwards.
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NOT_NEGATIVE(boWidth);
  Y_CHECK_ARG_IN_RANGE(boWidth, boWidth <= kMaxBlocks);
  Y_CHECK_ARG_NOT_NEGATIVE(boHeight);
  Y_CHECK_ARG_IN_RANGE(boHeight, boHeight <= kMaxBlocks);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  YSizeType oldSize = static_cast<YSizeType>(pRecord->boWidth) * static_cast<YSizeType>(pRecord->boHeight);
  YSizeType size = static_cast<YSizeType>(boWidth) * static_cast<YSizeType>(boHeight);
  // The buffer grows but never shrinks here, and its capacity is tracked apart from the current
  // size. Going from 4 by 4 to 2 by 2 keeps room for 16 cells; a following 3 by 3 reuses it, and
  // the 5 cells from index 4 to 8 are set to 255.
  if (pRecord->boCapacity < size) {
    void* pBlock = pRecord->blockOrientations;
    // The reallocation works on a local pointer, so the record's pointer and capacity are replaced
    // after it has succeeded.
    Y_CHECK(YMemoryReallocateArray(1, &pBlock, static_cast<YInt32>(size)));
    pRecord->blockOrientations = static_cast<YUInt8*>(pBlock);
    pRecord->boCapacity = size;
  }
  // Cells the grid gains read as undefined blocks, never as old or
  // uninitialised bytes.
  if (size > oldSize) std::memset(pRecord->blockOrientations + oldSize, 255, size - oldSize);
  pRecord->boWidth = boWidth;
  pRecord->boHeight = boHeight;
  return Y_OK;
}

extern "C" YResult YFRecordGetBlockOrientationsPtr(HYFRecord hRecord, YUInt8** parValue) noexcept {
  // The pointer leads into the record's own buffer, so writes through it change the record. It
  // goes stale when YFRecordSetBoSize has to enlarge the buffer or the record is disposed of, and
  // its length is boWidth * boHeight.
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL(parValue);
  *parValue = YFRecordOfUnchecked(hRecord)->blockOrientations;
  return Y_OK;
}

extern "C" YResult YFRecordSetBlockOrientations(HYFRecord hRecord, YInt32 boWidth, YInt32 boHeight,
                                                const YUInt8* arValue, YInt32 valueLength) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arValue, valueLength);
  // Resizing comes first because it also checks that both sides lie in 0..128, which keeps the
  // product below from overflowing, and it provides the room the copy needs.
  Y_CHECK(YFRecordSetBoSize(hRecord, boWidth, boHeight));
  YInt32 size = boWidth * boHeight;
  // An empty grid returns before the copy, since the source may be null then.
  if (size == 0) return Y_OK;
  if (valueLength < size) {
    return ycore::ReportInvalidArgument(u"valueLength is less than boWidth times boHeight", nullptr);
  }
  std::memcpy(YFRecordOfUnchecked(hRecord)->blockOrientations, arValue, static_cast<YSizeType>(size));
  return Y_OK;
}

extern "C" YResult YFRecordFillBlockOrientations(HYFRecord hRecord, const YUInt8* arValue, YInt32 valueLength) noexcept {
  // Replaces the contents of the grid at its present size, unlike YFRecordSetBlockOrientations,
  // which sets the size too. An array longer than the grid is accepted and its extra bytes are
  // ignored.
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL_UNLESS_EMPTY(arValue, valueLength);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  YInt32 size = pRecord->boWidth * pRecord->boHeight;
  if (valueLength < size) return ycore::ReportInvalidArgument(u"valueLength is insufficient", u"valueLength");
  if (size != 0) std::memcpy(pRecord->blockOrientations, arValue, static_cast<YSizeType>(size));
  return Y_OK;
}

// ---- Singular points ------------------------------------------------------------------------

#define Y_FRECORD_POINT_FUNCTIONS_(Name, Names, Element, list)                                                        \
  extern "C" YResult YFRecordGet##Name##Count(HYFRecord hRecord, YInt32* pValue) noexcept {                           \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                                                              \
    return YListGetCount(&YFRecordOfUnchecked(hRecord)->list, pValue);                                                \
  }                                                                                                                   \
  extern "C" YResult YFRecordGet##Name(HYFRecord hRecord, YInt32 index, Element* pValue) noexcept {                   \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                                                              \
    return ycore::SlotResult(YListGet(&YFRecordOfUnchecked(hRecord)->list, index, nullptr, pValue, sizeof(Element))); \
  }                                                                                                                   \
  extern "C" YResult YFRecordSet##Name(HYFRecord hRecord, YInt32 index, const Element* pValue) noexcept {             \
    return SetPoint(hRecord, index, pValue);                                                                          \
  }                                                                                                                   \
  extern "C" YResult YFRecordGet##Names(HYFRecord hRecord, Element* arValues, YInt32 valuesLength) noexcept {         \
    return GetPoints(hRecord, arValues, valuesLength);                                                                \
  }                                                                                                                   \
  extern "C" YResult YFRecordGet##Name##Capacity(HYFRecord hRecord, YInt32* pValue) noexcept {                        \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                                                              \
    return YListGetCapacity(&YFRecordOfUnchecked(hRecord)->list, pValue);                                             \
  }                                                                                                                   \
  extern "C" YResult YFRecordSet##Name##Capacity(HYFRecord hRecord, YInt32 value) noexcept {                          \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                                                              \
    return YListSetCapacity(&YFRecordOfUnchecked(hRecord)->list, value);                                              \
  }                                                                                                                   \
  extern "C" YResult YFRecordInsert##Name(HYFRecord hRecord, YInt32 index, const Element* pValue) noexcept {          \
    return InsertPoint(hRecord, index, pValue);                                                                       \
  }                                                                                                                   \
  extern "C" YResult YFRecordAdd##Name(HYFRecord hRecord, const Element* pValue) noexcept {                           \
    return AddPoint(hRecord, pValue);                                                                                 \
  }                                                                                                                   \
  extern "C" YResult YFRecordRemove##Name##At(HYFRecord hRecord, YInt32 index) noexcept {                             \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                                                              \
    return YListRemoveAt(&YFRecordOfUnchecked(hRecord)->list, index);                                                 \
  }                                                                                                                   \
  extern "C" YResult YFRecordClear##Names(HYFRecord hRecord) noexcept {                                               \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                                                                              \
    return YListClear(&YFRecordOfUnchecked(hRecord)->list);                                                           \
  }                                                                                                                   \
  static_assert(true, "")
// Each of these lines defines the full group of exported functions for one kind of point. Setting
// the capacity goes directly to the list; the limit on the number of points is enforced at
// insertion. Reading, removing and clearing do not test the coordinates again.
Y_FRECORD_POINT_FUNCTIONS_(Core, Cores, YFCore, cores);
Y_FRECORD_POINT_FUNCTIONS_(Delta, Deltas, YFDelta, deltas);
Y_FRECORD_POINT_FUNCTIONS_(DoubleCore, DoubleCores, YFDoubleCore, doubleCores);
#undef Y_FRECORD_POINT_FUNCTIONS_

// ---- Possible positions ----------------------------------------------------------------------

extern "C" YResult YFRecordGetPossiblePositionCount(HYFRecord hRecord, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YListGetCount(&YFRecordOfUnchecked(hRecord)->possiblePositions, pValue);
}

extern "C" YResult YFRecordGetPossiblePosition(HYFRecord hRecord, YInt32 index, YFPosition* pValue) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return ycore::SlotResult(YListGet(&YFRecordOfUnchecked(hRecord)->possiblePositions, index, nullptr, pValue, sizeof(YFPosition)));
}

extern "C" YResult YFRecordSetPossiblePosition(HYFRecord hRecord, YInt32 index, YFPosition value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // A replacement must pass the same test as an insertion; otherwise a position that contradicts
  // the impression type could enter the list and block later changes of that type.
  if (!PositionFitsRecord(pRecord, value)) return Y_REPORT_INVALID_ENUM(value);
  return ycore::SlotResult(YListSet(&pRecord->possiblePositions, index, nullptr, &value, sizeof value));
}

extern "C" YResult YFRecordGetPossiblePositions(HYFRecord hRecord, YFPosition* arValues, YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YFListCopyOut(&YFRecordOfUnchecked(hRecord)->possiblePositions, arValues, valuesLength);
}

extern "C" YResult YFRecordInsertPossiblePosition(HYFRecord hRecord, YInt32 index, YFPosition value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (!PositionFitsRecord(pRecord, value)) return Y_REPORT_INVALID_ENUM(value);
  // The limit is the same for fingers and palms, unlike that of the singular points.
  if (pRecord->possiblePositions.count >= kMaxPossiblePositions) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  return ycore::SlotResult(YListInsert(&pRecord->possiblePositions, index, nullptr, &value, sizeof value));
}

extern "C" YResult YFRecordAddPossiblePosition(HYFRecord hRecord, YFPosition value) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  // The index equal to the count makes the insertion an append. The value and the limit are tested
  // in the insert function.
  return YFRecordInsertPossiblePosition(hRecord, YFRecordOfUnchecked(hRecord)->possiblePositions.count, value);
}

extern "C" YResult YFRecordRemovePossiblePositionAt(HYFRecord hRecord, YInt32 index) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YListRemoveAt(&YFRecordOfUnchecked(hRecord)->possiblePositions, index);
}

extern "C" YResult YFRecordClearPossiblePositions(HYFRecord hRecord) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YListClear(&YFRecordOfUnchecked(hRecord)->possiblePositions);
}

// ---- The main set -----------------------------------------------------------------------------

// A record's function on its main set: the set's public function, or (with
// Unchecked as the fourth argument) its inner form that does not check again
// the kind of the set the record holds.
#define Y_FRECORD_FORWARD_(Name, Params, Args, ...)             \
  extern "C" YResult YFRecord##Name Params noexcept {           \
    Y_CHECK_ARG_KIND(hRecord, YFRecord);                        \
    return YFSubRecord##Name##__VA_ARGS__ Args;                 \
  }                                                             \
  static_assert(true, "")
// The main set is looked up inside the return statement, after the kind test, so a handle of
// another kind is refused before its memory is read as a record. The minutiae rules themselves are
// applied by the set's functions.
Y_FRECORD_FORWARD_(GetMinutiaCount, (HYFRecord hRecord, YInt32* pValue), (MainSet(hRecord), pValue));
// The trailing argument is pasted onto the function name, giving YFSubRecordGetMinutiaUnchecked,
// which saves a second kind test each time a minutia is read.
Y_FRECORD_FORWARD_(GetMinutia, (HYFRecord hRecord, YInt32 index, YFMinutia* pValue),
                   (MainSet(hRecord), index, pValue), Unchecked);
Y_FRECORD_FORWARD_(SetMinutia, (HYFRecord hRecord, YInt32 index, const YFMinutia* pValue),
                   (MainSet(hRecord), index, pValue));
Y_FRECORD_FORWARD_(GetMinutiae, (HYFRecord hRecord, YFMinutia* arValues, YInt32 valuesLength),
                   (MainSet(hRecord), arValues, valuesLength));
Y_FRECORD_FORWARD_(GetMinutiaCapacity, (HYFRecord hRecord, YInt32* pValue), (MainSet(hRecord), pValue));
Y_FRECORD_FORWARD_(SetMinutiaCapacity, (HYFRecord hRecord, YInt32 value), (MainSet(hRecord), value));
Y_FRECORD_FORWARD_(AddMinutia, (HYFRecord hRecord, const YFMinutia* pValue), (MainSet(hRecord), pValue));
Y_FRECORD_FORWARD_(InsertMinutia, (HYFRecord hRecord, YInt32 index, const YFMinutia* pValue),
                   (MainSet(hRecord), index, pValue));
Y_FRECORD_FORWARD_(RemoveMinutiaAt, (HYFRecord hRecord, YInt32 index), (MainSet(hRecord), index));
Y_FRECORD_FORWARD_(ClearMinutiae, (HYFRecord hRecord), (MainSet(hRecord)));
// The neighbour functions take two indices: the minutia first, then the place among that minutia's
// neighbours.
Y_FRECORD_FORWARD_(GetMinutiaNeighborCount, (HYFRecord hRecord, YInt32 minutiaIndex, YInt32* pValue),
                   (MainSet(hRecord), minutiaIndex, pValue));
Y_FRECORD_FORWARD_(GetMinutiaNeighbor, (HYFRecord hRecord, YInt32 minutiaIndex, YInt32 index, YFMinutiaNeighbor* pValue),
                   (MainSet(hRecord), minutiaIndex, index, pValue));
Y_FRECORD_FORWARD_(SetMinutiaNeighbor,
                   (HYFRecord hRecord, YInt32 minutiaIndex, YInt32 index, const YFMinutiaNeighbor* pValue),
                   (MainSet(hRecord), minutiaIndex, index, pValue));
Y_FRECORD_FORWARD_(GetMinutiaNeighbors,
                   (HYFRecord hRecord, YInt32 minutiaIndex, YFMinutiaNeighbor* arValues, YInt32 valuesLength),
                   (MainSet(hRecord), minutiaIndex, arValues, valuesLength));
#undef Y_FRECORD_FORWARD_
