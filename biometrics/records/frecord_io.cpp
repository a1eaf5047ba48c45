// Loading and saving fingerprint records: the version dispatch of the
// readers and writers, creation from and reload into stored buffers, the
// GetSize and SaveToMemory object slots, the stored version and the eleven
// stored-header queries in their memory and buffer forms.
#include "biometrics/records/records_internal.h"

namespace {

// The size test comes first, so a short buffer is never indexed. No version-1 buffer can match,
// since its first byte is a flags value below 16 and 'Y' is 89.
bool HasMagic(const YUInt8* p, YSizeType size) { return size >= 3 && p[0] == 'Y' && p[1] == 'F' && p[2] == 'R'; }

// The save invariant of a record.
bool IsSavable(const YFRecord_* pRecord) {
  // These checks run before either writing or measuring, so a size query on an unsavable record
  // fails just as the save would. The tests go from each value alone to its combination with the
  // others.
  YInt32 impression = pRecord->impressionType;
  if (!YFImpressionTypeIsFinger(impression) && !YFImpressionTypeIsPalm(impression)) return false;
  YInt32 position = pRecord->position;
  if (!YFPositionIsSingleFinger(position) && !YFPositionIsPalm(position)) return false;
  if (!YFPositionMatchesImpressionType(position, impression)) return false;
  bool palm = YFPositionIsPalm(position);
  YInt32 pattern = pRecord->patternClass;
  // A palm must have pattern class 0; a finger takes 0 to 12, or 15. Finger class 13 and palm
  // class 3 are both refused. Finger values stay within four bits, the width older version-2
  // headers give them.
  if (palm ? pattern != 0 : !((pattern >= 0 && pattern <= 12) || pattern == 15)) return false;
  if (!YFRecordIsSubRecordTypesValid(pRecord)) return false;
  // The unsigned cast turns a negative format into a large number, so one comparison rejects both
  // negatives and bits above the lowest three.
  if (static_cast<YUInt32>(pRecord->minutiaFormat) > 7u) return false;
  return YFRidgeCountsTypeIsKnown(pRecord->ridgeCountsType);
}

// The header of a stored buffer, after the stored-version checks.
struct StoredHeader {
  // Points at the first byte of the caller's buffer, magic included, so the query offsets count
  // from there. The buffer must outlive this struct.
  const YUInt8* p;
  YInt32 major;
  YInt32 minor;
};

// The only length guard of the stored-header queries: their peek expressions index p with no test
// of their own. A query that reads a later byte needs the minimum raised here or in
// YFRecordGetStoredVersion.
YResult PeekHeader(const void* pBuffer, YSizeType bufferSize, StoredHeader* pHeader) {
  YUInt8 major = 0, minor = 0;
  Y_CHECK(YFRecordGetStoredVersion(pBuffer, bufferSize, &major, &minor));
  // From minor 4 the impression type and pattern class sit in bytes 22 and 23.
  if (major == 2 && minor >= 4 && bufferSize < 24) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  pHeader->p = static_cast<const YUInt8*>(pBuffer);
  pHeader->major = major;
  pHeader->minor = minor;
  return Y_OK;
}


// The value is assigned only after the header passes, so a failed query leaves the caller's
// variable as it was.
template <typename Type, typename Peek>
YResult Query(const void* pBuffer, YSizeType bufferSize, Type* pValue, Peek peek) {
  Y_CHECK_ARG_NULL(pValue);
  StoredHeader header{};
  Y_CHECK(PeekHeader(pBuffer, bufferSize, &header));
  *pValue = static_cast<Type>(peek(header));
  return Y_OK;
}

// Resolves the buffer object to a pointer and size, then hands both to the memory form of the same
// query, so the two forms cannot answer differently.
template <typename Type>
YResult QueryBuffer(HYObject hBuffer, Type* pValue, YResult (*pQuery)(const void*, YSizeType, Type*)) {
  Y_CHECK_ARG_KIND(hBuffer, YBuffer);
  void* p = nullptr;
  YSizeType size = 0;
  Y_CHECK(YBufferGetPtr(hBuffer, &p));
  Y_CHECK(YBufferGetSize(hBuffer, &size));
  return pQuery(p, size, pValue);
}

}  // namespace

// Fills an existing record from any of the three stored versions. The old contents are gone once
// the first reset runs, so a failed load leaves a reset record and not the earlier one.
YResult YFRecordReadFromMemory(HYFRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                               YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pBuffer);
  if (pSize != nullptr) *pSize = 0;
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  Y_CHECK(YFRecordReset(pRecord));
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  YResult result = Y_OK;
  // Below three bytes the magic can be neither confirmed nor ruled out, so this has to come before
  // the version-1 branch.
  if (bufferSize < 3) {
    result = Y_REPORT_CODE(Y_E_END_OF_STREAM);
  } else if (!HasMagic(p, bufferSize)) {
    result = YFRecordReadV1(hRecord, p, bufferSize, flags, pSize);
  } else if (bufferSize < 19) {
    // Tested before the version nibble is looked at: a 10-byte buffer with the magic ends here
    // even if its major version is unknown.
    result = Y_REPORT_CODE(Y_E_END_OF_STREAM);
  } else if ((p[3] >> 4) == 2) {
    // The high nibble of byte 3 is the major version and the low one the minor, so 0x25 is version
    // 2.5. The pointer skips magic and version byte, yet bufferSize still counts those four bytes;
    // the version-3 call follows the same convention.
    result = YFRecordReadV2(hRecord, p + 4, bufferSize, p[3] & 0xF, flags, pSize);
  } else if ((p[3] >> 4) == 3) {
    result = YFRecordReadV3(hRecord, p + 4, bufferSize, p[3] & 0xF, flags, pSize);
  } else {
    result = ycore::FileFormat(u"Invalid YFRecord major version");
  }
  // A reader stores fields as it parses, so a late failure can leave the record half filled. The
  // second reset removes that, and a failure of the reset itself replaces the parse error.
  if (Y_FAILED(result)) {
    if (pSize != nullptr) *pSize = 0;
    Y_CHECK(YFRecordReset(pRecord));
  }
  return result;
}

// Builds a minimal record and lets the reader fill it. The outputs are cleared before the buffer
// is examined, so a failed call leaves *phRecord null.
extern "C" YResult YFRecordCreateFromMemory(const void* pBuffer, YSizeType bufferSize, YUInt32 flags, YSizeType* pSize,
                                            HYFRecord* phRecord) noexcept {
  if (pSize != nullptr) *pSize = 0;
  Y_CHECK_ARG_NULL(phRecord);
  *phRecord = nullptr;
  Y_CHECK_ARG_NULL(pBuffer);
  ycore::Ref<HYFRecord> record;
  // The four ones are placeholders that the reader's reset and header values replace. The Ref owns
  // the record until release() passes it to the caller, so a failed read leaks nothing.
  Y_CHECK(YFRecordCreate(Y_FALSE, 1, 1, 1, 1, flags, record.out()));
  Y_CHECK(YFRecordReadFromMemory(record.get(), pBuffer, bufferSize, flags, pSize));
  *phRecord = record.release();
  return Y_OK;
}

extern "C" YResult YFRecordLoadFromMemory(HYFRecord hRecord, const void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                          YSizeType* pSize) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  Y_CHECK_ARG_NULL(pBuffer);
  // Either flag is enough to permit a reload. Testing here, ahead of the reader's reset, means a
  // refused record keeps its contents.
  if ((hRecord->flags & (YFR_RELOADABLE | YFR_PACKED_NEIGHBORS)) == 0) return Y_REPORT_CODE(Y_E_INVALID_OPERATION);
  return YFRecordReadFromMemory(hRecord, pBuffer, bufferSize, flags, pSize);
}

// Common path of measuring and saving: validates the record, updates its sub-records, then picks a
// writer by version.
YResult YFRecordWrite(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                      YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pSize);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (!IsSavable(pRecord)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  Y_CHECK(YFRecordUpdateSubRecords(hRecord));
  // The top four bits of flags name the version, so 0x30000000 asks for version 3. When they are
  // zero, a palm is written as version 3 and a finger as version 2.
  YUInt32 version = flags >= 0x10000000u ? flags >> 28 : (YFRecordIsPalm(pRecord) ? 3u : 2u);
  YResult (*const writers[])(HYFRecord, void*, YSizeType, YUInt32, YBoolean, YSizeType*) noexcept = {
      YFRecordWriteV1, YFRecordWriteV2, YFRecordWriteV3};
  // Four bits can hold up to 15, so the bound protects the table index. The size goes through a
  // local, which leaves *pSize unchanged when a writer fails.
  if (version >= 1 && version <= 3) {
    YSizeType size = 0;
    Y_CHECK(writers[version - 1](hRecord, pBuffer, bufferSize, flags, sizeOnly, &size));
    *pSize = size;
    return Y_OK;
  }
  return ycore::ReportInvalidArgument(u"flags specifies unknown version", nullptr);
}

// Runs the real writer in size-only mode without a buffer, so the answer depends on the same flags
// and filtering as a save with equal flags.
extern "C" YResult YFRecordGetSize(HYObject hRecord, YUInt32 flags, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YFRecordWrite(hRecord, nullptr, 0, flags, Y_TRUE, pSize);
}

extern "C" YResult YFRecordSaveToMemory(HYObject hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags,
                                        YSizeType* pSize) noexcept {
  Y_CHECK_ARG_KIND(hRecord, YFRecord);
  return YFRecordWrite(hRecord, pBuffer, bufferSize, flags, Y_FALSE, pSize);
}

// Looks at the header alone and does not prove that the body is readable. Either output may be
// null, and neither is written on failure.
extern "C" YResult YFRecordGetStoredVersion(const void* pBuffer, YSizeType bufferSize, YUInt8* pMajor,
                                            YUInt8* pMinor) noexcept {
  Y_CHECK_ARG_NULL(pBuffer);
  if (bufferSize < 3) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  const YUInt8* p = static_cast<const YUInt8*>(pBuffer);
  YUInt8 major = 1, minor = 0;
  if (!HasMagic(p, bufferSize)) {
    // Version 1: no magic, a flags byte below 16 and at least the 7-byte head.
    if (bufferSize <= 6) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    if (p[0] >= 16) return Y_REPORT_CODE(Y_E_FILE_FORMAT);
  } else {
    if (bufferSize < 19) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    major = p[3] >> 4;
    minor = p[3] & 0xF;
    if (major == 2) {
      // Minor 1 adds the product type at bytes 19 and 20, hence the longer minimum from that minor
      // on.
      if (bufferSize < (minor >= 1 ? 22u : 19u)) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    } else if (major == 3) {
      if (bufferSize < 32) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    } else {
      return ycore::FileFormat(u"Invalid YFRecord major version");
    }
  }
  if (pMajor != nullptr) *pMajor = major;
  if (pMinor != nullptr) *pMinor = minor;
  return Y_OK;
}

namespace {

using ycore::LoadUInt16LE;
using ycore::LoadUInt32LE;

// The stored size and position of a peeked header, as the queries below give them.
YSizeType StoredSizeOf(const StoredHeader& h) {
  // Version 2 keeps the size in 16 bits and version 3 in 32, at the same offset. Version 1 stores
  // none, so 0 here means unknown, not empty.
  return h.major == 1 ? 0 : h.major == 2 ? LoadUInt16LE(h.p + 4) : LoadUInt32LE(h.p + 4);
}
YFPosition StoredPositionOf(const StoredHeader& h) { return h.major == 1 ? 0 : h.p[h.major == 2 ? 15 : 11]; }

}  // namespace

// Reads the header once for both values. Both output pointers are written without a null test, so
// callers must supply them.
YResult YFRecordPeekStoredSizeAndPosition(const void* pBuffer, YSizeType bufferSize, YSizeType* pSize,
                                          YFPosition* pPosition) noexcept {
  StoredHeader header{};
  Y_CHECK(PeekHeader(pBuffer, bufferSize, &header));
  *pSize = StoredSizeOf(header);
  *pPosition = StoredPositionOf(header);
  return Y_OK;
}

// Expands to a memory and a buffer function per query. The peek argument is an expression over a
// header named h, and the closing static_assert lets each use end in a semicolon.
#define Y_FRECORD_QUERY_(Name, Type, peek)                                                                         \
  extern "C" YResult YFRecordGet##Name##FromMemory(const void* pBuffer, YSizeType bufferSize, Type* pValue) noexcept { \
    return Query(pBuffer, bufferSize, pValue, [](const StoredHeader& h) { return peek; });                             \
  }                                                                                                                \
  extern "C" YResult YFRecordGet##Name##FromBuffer(HYObject hBuffer, Type* pValue) noexcept {                      \
    return QueryBuffer<Type>(hBuffer, pValue, YFRecordGet##Name##FromMemory);                                      \
  }                                                                                                                \
  static_assert(true, "")
// The header layouts of versions 2 and 3; a version-1 buffer stores only G
// and answers the defaults of a reset record for the rest.
Y_FRECORD_QUERY_(Size, YSizeType, StoredSizeOf(h));
// For version 1 the answer is 1 even though a loaded record usually ends up wider, because its
// reader grows the record to cover the points it finds.
Y_FRECORD_QUERY_(Width, YUInt16, h.major == 1 ? 1 : LoadUInt16LE(h.p + (h.major == 2 ? 7 : 12)));
Y_FRECORD_QUERY_(Height, YUInt16, h.major == 1 ? 1 : LoadUInt16LE(h.p + (h.major == 2 ? 9 : 14)));
Y_FRECORD_QUERY_(HorzResolution, YUInt16, h.major == 1 ? kNativePpi : LoadUInt16LE(h.p + (h.major == 2 ? 11 : 16)));
Y_FRECORD_QUERY_(VertResolution, YUInt16, h.major == 1 ? kNativePpi : LoadUInt16LE(h.p + (h.major == 2 ? 13 : 18)));
Y_FRECORD_QUERY_(Position, YFPosition, StoredPositionOf(h));
// Before minor 4 the impression type and pattern class share byte 16: 0x2F gives impression 2 and
// pattern 15.
Y_FRECORD_QUERY_(ImpressionType, YFImpressionType,
                 h.major == 1 ? 0 : h.major == 3 ? h.p[10] : (h.minor >= 4 ? h.p[22] : h.p[16] >> 4));
Y_FRECORD_QUERY_(PatternClass, YFPatternClass,
                 h.major == 1 ? 0 : h.major == 3 ? h.p[20] : (h.minor >= 4 ? h.p[23] : h.p[16] & 0xF));
Y_FRECORD_QUERY_(Quality, YUInt8, h.major == 1 ? 255 : h.p[h.major == 2 ? 17 : 21]);
// G is the one value with an offset in all three versions; in version 1 it directly follows the
// flags byte.
Y_FRECORD_QUERY_(G, YUInt8, h.p[h.major == 1 ? 1 : h.major == 2 ? 18 : 22]);
Y_FRECORD_QUERY_(CbeffProductType, YUInt16,
                 h.major == 1   ? 0
                 : h.major == 3 ? LoadUInt16LE(h.p + 24)
                                : (h.minor >= 1 ? LoadUInt16LE(h.p + 19) : 0));
#undef Y_FRECORD_QUERY_

// Computes a size from counts alone, without a record. Arguments are tested in a fixed order, so a
// bad count is reported ahead of a null pSize.
extern "C" YResult YFRecordCalculateSizeEx(YInt32 version, YBoolean isPalm, YFSubRecordTypes subRecordTypes,
                                           YFMinutiaFormat minutiaFormat, YInt32 minutiaCount,
                                           YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                           YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight,
                                           YInt32 possiblePositionCount, YSizeType* pSize) noexcept {
  if (static_cast<YUInt32>(minutiaFormat) > 7u) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  // Palms may have 65535 minutiae and 255 points of each kind, fingers 255 and 15. The block
  // orientation sizes are left to the version code below.
  YInt32 maxMinutiae = isPalm ? 65535 : 255;
  YInt32 maxPoints = isPalm ? 255 : 15;
  if (minutiaCount < 0 || minutiaCount > maxMinutiae) {
    return ycore::ReportOutOfRange(u"minutiaCount is out of range", u"minutiaCount");
  }
  if (coreCount < 0 || coreCount > maxPoints) {
    return ycore::ReportOutOfRange(u"coreCount is out of range", u"coreCount");
  }
  if (deltaCount < 0 || deltaCount > maxPoints) {
    return ycore::ReportOutOfRange(u"deltaCount is out of range", u"deltaCount");
  }
  if (doubleCoreCount < 0 || doubleCoreCount > maxPoints) {
    return ycore::ReportOutOfRange(u"doubleCoreCount is out of range", u"doubleCoreCount");
  }
  if (!YFRidgeCountsTypeIsKnown(ridgeCountsType)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  if (pSize == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  if (version == 0) version = isPalm ? 3 : 2;
  switch (version) {
    case 1:
    case 2:
      // Versions 1 and 2 hold fingers only. Version 1 also takes no sub-record types, ridge counts
      // or possible positions, so those arguments have no effect on its result.
      if (isPalm) return Y_REPORT_INVALID_ARG(isPalm);
      if (version == 1) {
        return YFRecordCalculateSizeV1(minutiaFormat, minutiaCount, coreCount, deltaCount, doubleCoreCount, boWidth,
                                       boHeight, pSize);
      }
      return YFRecordCalculateSizeV2(subRecordTypes, minutiaFormat, minutiaCount, ridgeCountsType, coreCount, deltaCount,
                                     doubleCoreCount, boWidth, boHeight, possiblePositionCount, pSize);
    case 3:
      // Version 3 accepts no block orientation grid, so a nonzero dimension is an error and is not
      // silently dropped. The minutia format is validated above but plays no part in this size.
      if (boWidth != 0) return Y_REPORT_INVALID_ARG(boWidth);
      if (boHeight != 0) return Y_REPORT_INVALID_ARG(boHeight);
      return YFRecordCalculateSizeV3(isPalm, subRecordTypes, minutiaCount, ridgeCountsType, coreCount, deltaCount,
                                     doubleCoreCount, possiblePositionCount, pSize);
    default:
      return Y_REPORT_INVALID_ARG(version);
  }
}

extern "C" YResult YFRecordCalculateSize(YInt32 version, YBoolean isPalm, YFMinutiaFormat minutiaFormat,
                                         YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType, YInt32 coreCount,
                                         YInt32 deltaCount, YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight,
                                         YSizeType* pSize) noexcept {
  // The short form fixes the two inputs it does not expose: the sub-record types and a possible
  // position count of 255.
  return YFRecordCalculateSizeEx(version, isPalm, yfsrtNotFilteredAndLightWithInverted, minutiaFormat, minutiaCount,
                                 ridgeCountsType, coreCount, deltaCount, doubleCoreCount, boWidth, boHeight, 255, pSize);
}
