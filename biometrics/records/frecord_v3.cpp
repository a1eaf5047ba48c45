// The version-3 stored form of finger and palm records: 32-bit sizes, 14-bit
// coordinates, no grid.  The reader goes through one cursor bounded by the
// stored total size and keeps a running count of the bytes the declared parts
// account for; the writer measures in 64 bits first and checks that it wrote
// exactly what it measured.
#include "biometrics/records/records_internal.h"

namespace {

// The fixed header takes 32 bytes: 4 of signature and version, 4 of total size, 2 of header size,
// then 22 of single fields and counts. The writer stores this value; the reader takes it as the
// minimum and accepts larger headers.
constexpr YUInt32 kV3HeaderSize = 32;

using ycore::FileFormat;

// Positions 11 to 19 and those above 36 are refused whatever the impression type is. A known
// position must also suit the impression type, so the caller has to settle that type first.
bool IsStoredPosition(YInt32 position, YInt32 impressionType) {
  bool known = (position >= 0 && position <= 10) || (position >= 20 && position <= 36);
  return known && YFPositionMatchesImpressionType(position, impressionType);
}

// -1 stands for "no angle"; 0 to 255 are real angles and fit the stored byte.
bool IsAngle(YInt32 a) { return a >= -1 && a <= 255; }


// Checks the coordinates of a stored singular point: the record's bound
// (unless the record skips that check) and the finger limit.
struct PointCheck {
  bool palm;
  // Cleared when the record carries YFR_NO_COORDINATE_CHECK; only the comparison with maxX and
  // maxY depends on it.
  bool checkBounds;
  // Inclusive bounds: a point with x equal to maxX passes.
  YInt32 maxX;
  YInt32 maxY;
  // There is no test for negative values because the readers pass coordinates masked to 14 bits,
  // so x and y lie in 0 to 16383.
  bool Bad(YInt32 x, YInt32 y) const {
    if (checkBounds && (x > maxX || y > maxY)) return true;
    // The finger limit holds even when checkBounds is off. A palm point may use the whole 14-bit
    // range.
    return !palm && (x >= 2048 || y >= 2048);
  }
};

// Reads count entries of entrySize bytes into the list, each through decode,
// which answers false for an entry that breaks the stored form.  The whole
// list is judged at the end.
template <typename Element, typename Decode>
YResult ReadPoints(ycore::ByteCursor* pCursor, YList* pList, YInt32 count, YSizeType entrySize, Decode decode) {
  // The list gets its final length first, so decode can write straight into its elements. A count
  // of 0 runs no decode and succeeds.
  Y_CHECK(YListSetCount(pList, count));
  Element* arPoints = static_cast<Element*>(pList->items);
  const YUInt8* p = nullptr;
  // The whole block is requested from the cursor at once, so a list that runs past the stored
  // total size fails before any entry is decoded.
  Y_CHECK(pCursor->View(static_cast<YSizeType>(count) * entrySize, &p));
  bool bad = false;
  // The |= does not short-circuit: decode runs for the remaining entries after a bad one, and the
  // list is then filled even though the call fails.
  for (YInt32 i = 0; i < count; ++i, p += entrySize) bad |= !decode(p, &arPoints[i]);
  return bad ? FileFormat() : Y_OK;
}

// Turns the caller's skip flags into the minutia format bits to remove. The reader and the writer
// both mask with the complement, so a skipped field vanishes from the format in either direction.
YFMinutiaFormat DroppedFormat(YUInt32 flags) {
  return ((flags & YFR_SKIP_QUALITIES) != 0 ? yfmfHasQuality : 0) |
         ((flags & YFR_SKIP_CURVATURES) != 0 ? yfmfHasCurvature : 0) | ((flags & YFR_SKIP_GS) != 0 ? yfmfHasG : 0);
}

}  // namespace

// Adds up the stored size without touching a buffer. The size query, the writer and
// YFRecordCalculateSizeV3 share it, so they agree on the layout. A minutia count below zero means
// the set is absent; arSetSizes may be null when only the total matters.
YResult YFRecordMeasureV3(const YFRecordV3Contents& contents, YFSubRecordV3Sizes* arSetSizes, YUInt64* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  // The 8ull and 4ull factors keep the sum in 64 bits. With 2 cores, 1 delta, no double core and 3
  // possible positions it gives 32 + 16 + 8 + 0 + 3 = 59 bytes before the minutiae sets.
  YUInt64 size = kV3HeaderSize + 8ull * static_cast<YUInt64>(contents.coreCount) +
                 8ull * static_cast<YUInt64>(contents.deltaCount) +
                 4ull * static_cast<YUInt64>(contents.doubleCoreCount) +
                 static_cast<YUInt64>(contents.possiblePositionCount);
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    YFSubRecordV3Sizes sizes{0, 0};
    // A count of 0 is a set that is present but empty, and it is still measured; only a negative
    // count is left out.
    if (contents.minutiaCounts[k] >= 0) {
      YUInt64 setSize = 0;
      Y_CHECK(YFSubRecordMeasureV3(contents.isPalm, contents.minutiaCounts[k], contents.ridgeCountsType,
                                   contents.neighborTables[k], &sizes, &setSize));
      size += setSize;
    }
    // Absent sets get {0, 0}. The writer hands these sizes back to YFSubRecordWriteV3, so each set
    // is written with the sizes it was measured with.
    if (arSetSizes != nullptr) arSetSizes[k] = sizes;
  }
  *pResult = size;
  return Y_OK;
}

// Predicts a size from counts alone by filling a YFRecordV3Contents and measuring it. The one
// minutiaCount is applied to each set present, and the neighbour tables stay null because no
// record exists to take them from.
YResult YFRecordCalculateSizeV3(YBoolean isPalm, YFSubRecordTypes subRecordTypes, YInt32 minutiaCount,
                                YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                YInt32 doubleCoreCount, YInt32 possiblePositionCount, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(pSize);
  YFRecordV3Contents contents{};
  contents.isPalm = isPalm;
  contents.ridgeCountsType = ridgeCountsType;
  contents.coreCount = coreCount;
  contents.deltaCount = deltaCount;
  contents.doubleCoreCount = doubleCoreCount;
  contents.possiblePositionCount = possiblePositionCount;
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    // The main set has no need of a bit in subRecordTypes: it is counted as present regardless.
    // The others are marked absent with -1 when their bit is clear.
    bool present = k == kYFSubRecordMain || (subRecordTypes & YFSubRecordTypeBit(k)) != 0;
    contents.minutiaCounts[k] = present ? minutiaCount : -1;
  }
  YUInt64 size = 0;
  Y_CHECK(YFRecordMeasureV3(contents, nullptr, &size));
  *pSize = static_cast<YSizeType>(size);
  return Y_OK;
}

// Reads the header through one cursor, then the body through a second one bounded by the stored
// total: minutiae sets, cores, deltas, double cores, possible positions. Fields go into the record
// as they are read, so a failure part way leaves it partly filled.
YResult YFRecordReadV3(HYFRecord hRecord, const YUInt8* pBuffer, YSizeType bufferLength, YInt32 minorVersion,
                       YUInt32 flags, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pBuffer);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // pBuffer points just past the 4 bytes of signature and version, while bufferLength counts from
  // the start of the record. Stepping back 4 bytes makes cursor offsets equal record offsets, and
  // Seek(4) returns to the size field.
  ycore::ByteCursor head(pBuffer - 4, bufferLength);
  Y_CHECK(head.Seek(4));
  YUInt32 totalSize32 = 0;
  YUInt16 headerSize = 0;
  Y_CHECK(head.ReadUInt32LE(&totalSize32));
  Y_CHECK(head.ReadUInt16LE(&headerSize));
  // A header longer than 32 bytes is accepted; the later Seek(headerSize) passes over the part
  // this reader does not know.
  if (headerSize < kV3HeaderSize) return FileFormat(u"YFRecord stored header size is less than minimal possible value");
  if (headerSize > bufferLength) return Y_REPORT_CODE(Y_E_END_OF_STREAM);

  YUInt8 impressionType = 0, position = 0;
  Y_CHECK(head.ReadUInt8(&impressionType));
  // The impression type must be judged before the position, since the position check depends on
  // it.
  if (!YFImpressionTypeIsFinger(impressionType) && !YFImpressionTypeIsPalm(impressionType)) return FileFormat();
  Y_CHECK(head.ReadUInt8(&position));
  if (!IsStoredPosition(position, impressionType)) return FileFormat();
  pRecord->impressionType = impressionType;
  pRecord->position = position;
  Y_CHECK(YFRecordReadImageGeometry(&head, pRecord));
  YFRecordStoredState& stored = pRecord->stored;
  // Asked only after the impression type and position are in the record. The answer decides the
  // pattern class, the point count limits and the coordinate limit below.
  bool palm = YFRecordIsPalm(pRecord) != Y_FALSE;
  YUInt8 patternClass = 0, types = 0;
  Y_CHECK(head.ReadUInt8(&patternClass));
  // A palm must store class 0. A finger may store 0 to 12 or 15, so 13 and 14 are refused.
  if (palm ? patternClass != 0 : !(patternClass <= 12 || patternClass == 15)) return FileFormat();
  pRecord->patternClass = patternClass;
  Y_CHECK(head.ReadUInt8(&pRecord->quality));
  Y_CHECK(head.ReadUInt8(&pRecord->g));
  Y_CHECK(head.ReadUInt8(&types));
  pRecord->subRecordTypes = types;
  Y_CHECK(head.ReadUInt16LE(&pRecord->cbeffProductType));
  // The set bits are validated before the loop below relies on them to decide which sets follow in
  // the buffer.
  if (!YFRecordIsSubRecordTypesValid(pRecord)) return FileFormat();

  YUInt8 format = 0, ridgeCountsType = 0, cores = 0, deltas = 0, doubleCores = 0, possiblePositions = 0;
  Y_CHECK(head.ReadUInt8(&format));
  Y_CHECK(head.ReadUInt8(&ridgeCountsType));
  Y_CHECK(head.ReadUInt8(&cores));
  Y_CHECK(head.ReadUInt8(&deltas));
  Y_CHECK(head.ReadUInt8(&doubleCores));
  // Palms have no limit beyond the one-byte counts, so each list can hold up to 255 points.
  if (!palm) {
    if (cores > YFR_MAX_FINGER_CORE_COUNT) {
      return FileFormat(u"Finger YFRecord has more than YFR_MAX_FINGER_CORE_COUNT cores");
    }
    if (deltas > YFR_MAX_FINGER_DELTA_COUNT) {
      return FileFormat(u"Finger YFRecord has more than YFR_MAX_FINGER_DELTA_COUNT deltas");
    }
    if (doubleCores > YFR_MAX_FINGER_DOUBLE_CORE_COUNT) {
      return FileFormat(u"Finger YFRecord has more than YFR_MAX_FINGER_DOUBLE_CORE_COUNT double cores");
    }
  }
  Y_CHECK(head.ReadUInt8(&possiblePositions));

  // The least size the declared counts allow. With a 32-byte header, 2 cores, 1 delta, 1 double
  // core and 3 possible positions it is 32 + 16 + 8 + 4 + 3 = 63.
  YSizeType minimum = static_cast<YSizeType>(headerSize) + 8u * cores + 8u * deltas + 4u * doubleCores + possiblePositions;
  YSizeType totalSize = totalSize32;
  if (totalSize < minimum) return FileFormat(u"YFRecord stored size is less than expected");
  // A total beyond the buffer is reported as a truncated stream, unlike a total that contradicts
  // the counts, which is a format error.
  if (totalSize > bufferLength) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  // The points and positions are charged up front although they are stored last, so a set header
  // cannot claim the bytes they need.
  YSizeType accounted = minimum;
  // Bounded by the stored total rather than the buffer length, so body reads cannot run into
  // whatever follows the record in the buffer.
  ycore::ByteCursor cursor(pBuffer - 4, totalSize);
  Y_CHECK(cursor.Seek(headerSize));

  // The stored state must be complete before any set is read. It also outlives this call:
  // YFSubRecordUpdate picks the unpacker of a deferred set by majorVersion.
  stored.majorVersion = 3;
  stored.minorVersion = static_cast<YUInt8>(minorVersion);
  stored.hasQuality = (format & yfmfHasQuality) != 0;
  stored.hasCurvature = (format & yfmfHasCurvature) != 0;
  stored.hasG = (format & yfmfHasG) != 0;
  stored.bytesPerMinutia = 8;
  stored.minBytesPerMinutia = 8;
  // The skip choices are kept with the record because a deferred set is unpacked after this call,
  // when flags is no longer at hand.
  stored.dropQuality = (flags & YFR_SKIP_QUALITIES) != 0;
  stored.dropCurvature = (flags & YFR_SKIP_CURVATURES) != 0;
  stored.dropG = (flags & YFR_SKIP_GS) != 0;
  stored.skipRidgeCounts = (flags & YFR_SKIP_RIDGE_COUNTS) != 0;
  // Keeps the type as stored, even where the record itself ends up with yfrctNone below.
  stored.ridgeCountsType = ridgeCountsType;
  // Masking with 7 discards unknown format bits, then the dropped fields are removed. If all three
  // fields are stored and YFR_SKIP_QUALITIES is given, curvature and G remain.
  pRecord->minutiaFormat = format & 7 & ~DroppedFormat(flags);
  // A type the record cannot hold leaves it without a table, as in version 2.
  pRecord->ridgeCountsType =
      stored.skipRidgeCounts || !YFRidgeCountsTypeIsKnown(ridgeCountsType) ? yfrctNone : ridgeCountsType;

  bool defer = (flags & YFR_DEFER_SUB_RECORD_UNPACKING) != 0;
  bool skipExtra = (flags & YFR_SKIP_EXTRA_SUB_RECORDS) != 0;
  Y_CHECK(YFSubRecordReadHeaderV3For(pRecord, kYFSubRecordMain, &cursor, totalSize, &accounted, Y_FALSE));
  if (!defer) Y_CHECK(YFSubRecordUnpackV3For(pRecord, kYFSubRecordMain));
  // The sets lie in the buffer in index order, and the types byte alone tells which exist.
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) {
    if ((pRecord->subRecordTypes & YFSubRecordTypeBit(k)) == 0) continue;
    // The header is read even for a set that will be skipped, because the cursor has to reach the
    // next set and its bytes have to be accounted for.
    Y_CHECK(YFSubRecordReadHeaderV3For(pRecord, k, &cursor, totalSize, &accounted, skipExtra ? Y_TRUE : Y_FALSE));
    if (!defer && !skipExtra) Y_CHECK(YFSubRecordUnpackV3For(pRecord, k));
  }
  // Extra sets are cleared only after the loop has used subRecordTypes to step over them. Clearing
  // also marks them as decoded, so a later update does not try to unpack them.
  if (skipExtra) {
    for (YInt32 k = 1; k < kYFSubRecordCount; ++k) Y_CHECK(YFSubRecordClear(pRecord->subRecords[k]));
    pRecord->subRecordTypes = yfsrtNone;
  }

  YSizeType pointBytes = 8u * cores + 8u * deltas + 4u * doubleCores;
  if ((flags & YFR_SKIP_SINGULAR_POINTS) != 0) {
    // Skipped points still have to be passed over, as the possible positions follow them.
    Y_CHECK(cursor.Skip(pointBytes));
  } else {
    // The bounds come from the image geometry read earlier. Only the record's own flag turns them
    // off, not the flags argument.
    PointCheck check{palm, (pRecord->header.flags & YFR_NO_COORDINATE_CHECK) == 0, stored.maxX, stored.maxY};
    // A core takes 8 bytes: x word, y word, angle byte and three bytes that must be zero.
    Y_CHECK(ReadPoints<YFCore>(&cursor, &pRecord->cores, cores, 8, [&](const YUInt8* p, YFCore* pCore) {
      YUInt16 xWord = ycore::LoadUInt16LE(p), yWord = ycore::LoadUInt16LE(p + 2);
      // Bit 15 of the x word says whether an angle is stored. An x word of 0x8064 gives X = 100
      // with the angle in p[4]; 0x0064 gives X = 100 and angle -1.
      bool hasAngle = (xWord & 0x8000) != 0;
      *pCore = YFCore{static_cast<YUInt16>(xWord & 0x3FFF), static_cast<YUInt16>(yWord & 0x3FFF),
                      hasAngle ? static_cast<YInt32>(p[4]) : -1};
      // The unused flag bits must be clear and an absent angle must be stored as 255, so the same
      // core has one accepted encoding.
      bool bad = (xWord & 0x4000) != 0 || (yWord & 0xC000) != 0 || check.Bad(pCore->X, pCore->Y) ||
                 (!hasAngle && p[4] != 255) || (p[5] | p[6] | p[7]) != 0;
      return !bad;
    }));
    Y_CHECK(ReadPoints<YFDelta>(&cursor, &pRecord->deltas, deltas, 8, [&](const YUInt8* p, YFDelta* pDelta) {
      YUInt16 xWord = ycore::LoadUInt16LE(p), yWord = ycore::LoadUInt16LE(p + 2);
      // The three presence flags share the spare bits: angle 1 in bit 15 of x, angle 2 in bit 14
      // of x, angle 3 in bit 15 of y. An x word of 0xC064 means X = 100 with angles 1 and 2
      // present.
      bool has1 = (xWord & 0x8000) != 0, has2 = (xWord & 0x4000) != 0, has3 = (yWord & 0x8000) != 0;
      *pDelta = YFDelta{static_cast<YUInt16>(xWord & 0x3FFF), static_cast<YUInt16>(yWord & 0x3FFF),
                        has1 ? static_cast<YInt32>(p[4]) : -1, has2 ? static_cast<YInt32>(p[5]) : -1,
                        has3 ? static_cast<YInt32>(p[6]) : -1};
      // Bit 14 of the y word is the only one without a meaning here, so it must be zero, as must
      // the last byte.
      bool bad = (yWord & 0x4000) != 0 || check.Bad(pDelta->X, pDelta->Y) || (!has1 && p[4] != 255) ||
                 (!has2 && p[5] != 255) || (!has3 && p[6] != 255) || p[7] != 0;
      return !bad;
    }));
    Y_CHECK(ReadPoints<YFDoubleCore>(&cursor, &pRecord->doubleCores, doubleCores, 4,
                                     [&](const YUInt8* p, YFDoubleCore* pPoint) {
                                       YUInt16 xWord = ycore::LoadUInt16LE(p), yWord = ycore::LoadUInt16LE(p + 2);
                                       *pPoint = YFDoubleCore{static_cast<YUInt16>(xWord & 0x3FFF),
                                                              static_cast<YUInt16>(yWord & 0x3FFF)};
                                       // Double cores carry no angle, hence both top bits of both
                                       // words must be clear.
                                       bool bad = ((xWord | yWord) & 0xC000) != 0 || check.Bad(pPoint->X, pPoint->Y);
                                       return !bad;
                                     }));
  }

  for (YInt32 i = 0; i < possiblePositions; ++i) {
    YUInt8 value = 0;
    Y_CHECK(cursor.ReadUInt8(&value));
    // Possible positions obey the same rule as the main position, against the same impression
    // type.
    if (!IsStoredPosition(value, impressionType)) return FileFormat();
    YFPosition possible = value;
    Y_CHECK(YListAdd(&pRecord->possiblePositions, nullptr, &possible, sizeof possible));
  }
  // Reports the stored total, not the cursor's place, so the caller can step to what follows the
  // record.
  if (pSize != nullptr) *pSize = totalSize;
  return Y_OK;
}

// Measures first, then writes in the order the reader expects. Points are validated while being
// written, so a refusal can leave the buffer partly filled; pSize is set only on success.
YResult YFRecordWriteV3(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                        YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  // A null buffer is acceptable when only the size is asked for, or when its stated size is zero.
  if (!sizeOnly) Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  bool palm = YFRecordIsPalm(pRecord) != Y_FALSE;
  YFMinutiaFormat format = pRecord->minutiaFormat & ~DroppedFormat(flags) & 7;
  YBoolean hasQuality = (format & yfmfHasQuality) != 0, hasCurvature = (format & yfmfHasCurvature) != 0,
           hasG = (format & yfmfHasG) != 0;
  // Type and format are narrowed by flags here, in local copies; the record keeps its own values.
  YFRidgeCountsType type = (flags & YFR_SKIP_RIDGE_COUNTS) != 0 ? yfrctNone : pRecord->ridgeCountsType;
  bool skipPoints = (flags & YFR_SKIP_SINGULAR_POINTS) != 0;
  YFRecordV3Contents contents{};
  contents.isPalm = palm ? Y_TRUE : Y_FALSE;
  contents.ridgeCountsType = type;
  // Skipped points count as zero from here on, which keeps the measured size, the count bytes and
  // the write loops in step.
  contents.coreCount = skipPoints ? 0 : pRecord->cores.count;
  contents.deltaCount = skipPoints ? 0 : pRecord->deltas.count;
  contents.doubleCoreCount = skipPoints ? 0 : pRecord->doubleCores.count;
  contents.possiblePositionCount = pRecord->possiblePositions.count;
  // The count is one byte: a list that could not be written whole is refused.
  if (contents.possiblePositionCount > 255) {
    return ycore::ReportOutOfRange(u"possiblePositionCount is out of range", u"possiblePositionCount");
  }
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    bool present = k == kYFSubRecordMain || (pRecord->subRecordTypes & YFSubRecordTypeBit(k)) != 0;
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
    contents.minutiaCounts[k] = present ? pSet->minutiae.count : -1;
    // The neighbour table is passed on only when it has one entry per minutia; otherwise the
    // measuring gets null instead of a table it could not index by minutia.
    contents.neighborTables[k] = pSet->neighbors.count == pSet->minutiae.count ? YFSubRecordEntries(pSet) : nullptr;
  }
  YFSubRecordV3Sizes setSizes[kYFSubRecordCount] = {};
  YUInt64 size = 0;
  Y_CHECK(YFRecordMeasureV3(contents, setSizes, &size));
  // Sizes are 32-bit fields: a record that does not fit is refused whole.
  if (size > 0xFFFFFFFFu) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  if (sizeOnly) {
    *pSize = static_cast<YSizeType>(size);
    return Y_OK;
  }
  // Checked before the first byte is written, so a buffer that is too small is left untouched.
  if (bufferSize < size) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");

  ycore::ByteWriter writer(pBuffer, bufferSize);
  // These three bytes and the next one are the 4 that the reader steps back over from pBuffer.
  Y_CHECK(writer.WriteBlock("YFR", 3));
  Y_CHECK(writer.WriteUInt8(0x30));
  Y_CHECK(writer.WriteUInt32LE(static_cast<YUInt32>(size)));
  Y_CHECK(writer.WriteUInt16LE(kV3HeaderSize));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->impressionType)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->position)));
  Y_CHECK(writer.WriteUInt16LE(pRecord->width));
  Y_CHECK(writer.WriteUInt16LE(pRecord->height));
  Y_CHECK(writer.WriteUInt16LE(pRecord->horzResolution));
  Y_CHECK(writer.WriteUInt16LE(pRecord->vertResolution));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->patternClass)));
  Y_CHECK(writer.WriteUInt8(pRecord->quality));
  Y_CHECK(writer.WriteUInt8(pRecord->g));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->subRecordTypes)));
  Y_CHECK(writer.WriteUInt16LE(pRecord->cbeffProductType));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(format)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(type)));
  // Palm counts are limited by their single byte, finger counts to 15.
  YInt32 maxPoints = palm ? 255 : 15;
  if (contents.coreCount > maxPoints || contents.deltaCount > maxPoints || contents.doubleCoreCount > maxPoints) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(contents.coreCount)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(contents.deltaCount)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(contents.doubleCoreCount)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(contents.possiblePositionCount)));

  // Same presence test as the measuring: a count below zero writes nothing, and an empty set is
  // still written.
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    if (contents.minutiaCounts[k] < 0) continue;
    Y_CHECK(YFSubRecordWriteV3(pRecord->subRecords[k], &writer, hasQuality, hasCurvature, hasG, type, setSizes[k]));
  }

  // 16384 is the first value that needs more than 14 bits. Staying below it keeps coordinates
  // clear of bits 14 and 15, where the flags are merged in.
  YInt32 limit = palm ? 16384 : 2048;
  auto checkPoint = [&](YInt32 x, YInt32 y) {
    return x < limit && y < limit && YFRecordAreCoordinatesValid(pRecord, x, y);
  };
  // An absent angle is stored as 255, which is also a real angle; only the flag bit in the
  // coordinate word tells them apart.
  auto angleByte = [](YInt32 angle) { return angle == -1 ? 0xFFu : static_cast<YUInt32>(angle); };
  for (YInt32 i = 0; i < contents.coreCount; ++i) {
    const YFCore& core = static_cast<const YFCore*>(pRecord->cores.items)[i];
    if (!checkPoint(core.X, core.Y) || !IsAngle(core.Angle)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    // X = 100 with angle 0 becomes the word 0x8064 and an angle byte of 0; with angle -1 it
    // becomes 0x0064 and 255.
    Y_CHECK(writer.WriteUInt16LE(core.X | (core.Angle != -1 ? 0x8000u : 0u)));
    Y_CHECK(writer.WriteUInt16LE(core.Y));
    Y_CHECK(writer.WriteUInt8(angleByte(core.Angle)));
    Y_CHECK(writer.WriteZeros(3));
  }
  for (YInt32 i = 0; i < contents.deltaCount; ++i) {
    const YFDelta& delta = static_cast<const YFDelta*>(pRecord->deltas.items)[i];
    if (!checkPoint(delta.X, delta.Y) || !IsAngle(delta.Angle1) || !IsAngle(delta.Angle2) || !IsAngle(delta.Angle3)) {
      return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    }
    // For X = 100 and angles 10, -1 and 5 the x word is 0x8064, the y word gains 0x8000, and the
    // bytes after them are 10, 255, 5 and 0.
    Y_CHECK(writer.WriteUInt16LE(delta.X | (delta.Angle2 != -1 ? 0x4000u : 0u) | (delta.Angle1 != -1 ? 0x8000u : 0u)));
    Y_CHECK(writer.WriteUInt16LE(delta.Y | (delta.Angle3 != -1 ? 0x8000u : 0u)));
    Y_CHECK(writer.WriteUInt8(angleByte(delta.Angle1)));
    Y_CHECK(writer.WriteUInt8(angleByte(delta.Angle2)));
    Y_CHECK(writer.WriteUInt8(angleByte(delta.Angle3)));
    Y_CHECK(writer.WriteZeros(1));
  }
  for (YInt32 i = 0; i < contents.doubleCoreCount; ++i) {
    const YFDoubleCore& point = static_cast<const YFDoubleCore*>(pRecord->doubleCores.items)[i];
    if (!checkPoint(point.X, point.Y)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    Y_CHECK(writer.WriteUInt16LE(point.X));
    Y_CHECK(writer.WriteUInt16LE(point.Y));
  }
  for (YInt32 i = 0; i < contents.possiblePositionCount; ++i) {
    Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(static_cast<const YFPosition*>(pRecord->possiblePositions.items)[i])));
  }
  // Guards against measuring and writing drifting apart: the size field is already in the buffer,
  // so a different number of bytes would make the record contradict itself.
  if (writer.Written() != size) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  *pSize = static_cast<YSizeType>(size);
  return Y_OK;
}
