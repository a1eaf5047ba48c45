// The version-2 stored form of finger records: the reader, which goes
// through one bounded cursor and keeps a running count of the bytes the
// declared sections account for, and the writer, which measures first and
// checks that it wrote exactly what it measured.
#include "biometrics/records/records_internal.h"

#include <vector>

namespace {

// The writer emits the V2.5 header, whose fields end at byte 25: 4 for the tag and version, 2 for
// the total size, 1 for this header size, 8 of geometry, 4 up to G, 3 for the V2.1 fields, 2 for
// V2.4 and 1 for V2.5. A field added to the header must raise this value and the constant 40 in
// both size calculations.
constexpr YInt32 kV2HeaderSize = 25;

using ycore::FileFormat;

// Accepts 0 to 12 and 15; 13 and 14 also fit in a nibble but are refused.
bool IsPatternClass(YInt32 value) { return (value >= 0 && value <= 12) || value == 15; }

// The impression-type nibble of byte 16.
YInt32 ImpressionNibble(YInt32 impressionType) {
  // The nibble loses detail: 21, 23, 25 and 27 fold to 1, 24 and 26 to 9, and other values above 9
  // to 0. Values 0 to 9 keep their own number, so the result never reaches 10, which ReadHeaderV2
  // would refuse. The exact type is not lost, because the writer also stores it in a full byte
  // that readers of V2.4 and later take instead.
  if (impressionType >= 0 && impressionType <= 9) return impressionType;
  switch (impressionType) {
    case 21: case 23: case 25: case 27: return 1;
    case 24: case 26: return 9;
    default: return 0;
  }
}

YSizeType ExtraSetCount(YFSubRecordTypes types) {
  YSizeType count = 0;
  // Starts at 1 because the main sub-record is stored unconditionally and its fixed bytes are
  // already part of the base size.
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) count += (types & YFSubRecordTypeBit(k)) != 0 ? 1 : 0;
  return count;
}

// Reads one kind of singular point: count byte, entry size, entries.
template <typename Decode>
YResult ReadPoints(ycore::ByteCursor* pCursor, YSizeType totalSize, YSizeType* pAccounted, YInt32 minimumSize,
                   const YWChar* szSizeMessage, const YWChar* szSpaceMessage, bool skip, Decode decode) {
  YUInt8 countByte = 0, entrySize = 0;
  Y_CHECK(pCursor->ReadUInt8(&countByte));
  Y_CHECK(pCursor->ReadUInt8(&entrySize));
  // The count lives in the low four bits, so at most 15 entries can follow; the high bits are
  // ignored.
  YInt32 count = countByte & 0xF;
  // An entry may be longer than the minimum but not shorter, and this is enforced even when the
  // count is 0.
  if (entrySize < minimumSize) return FileFormat(szSizeMessage);
  YSizeType bytes = static_cast<YSizeType>(count) * entrySize;
  // The subtraction is unsigned and relies on *pAccounted never exceeding totalSize. ReadHeaderV2
  // establishes that by requiring totalSize to reach the minimum, and checking here before adding
  // keeps it true.
  if (bytes > totalSize - *pAccounted) return FileFormat(szSpaceMessage);
  *pAccounted += bytes;
  for (YInt32 i = 0; i < count; ++i) {
    ycore::ByteCursor entry;
    // Each entry gets its own sub-cursor of entrySize bytes, so a decoder that reads 4 bytes of a
    // 6-byte entry still leaves the outer cursor at the next entry. Slicing also happens when the
    // points are skipped, since the sections behind them are found by position alone.
    Y_CHECK(pCursor->Slice(entrySize, &entry));
    if (!skip) Y_CHECK(decode(&entry));
  }
  return Y_OK;
}

// Both maxima are inclusive and are set by YFRecordReadImageGeometry, so the geometry has to be
// read before any point. There is no lower check because the coordinates come from unsigned bit
// fields.
bool PointInBounds(const YFRecord_* pRecord, YInt32 x, YInt32 y) {
  if ((pRecord->header.flags & YFR_NO_COORDINATE_CHECK) != 0) return true;
  return x <= pRecord->stored.maxX && y <= pRecord->stored.maxY;
}

// Packs X into bits 21 to 31, Y into bits 10 to 20 and leaves the low 10 bits for flags or an
// angle. For example x = 1, y = 2 and low = 0x140 give 0x200940. Both coordinates must be below
// 2048, or Y would spill into X and X would lose its top bits.
YUInt32 PointWord(YInt32 x, YInt32 y, YUInt32 low) { return static_cast<YUInt32>(x) << 21 | static_cast<YUInt32>(y) << 10 | low; }

// -1 stands for an absent angle; 0 to 255 are real values that fill one byte.
bool IsAngle(YInt32 a) { return a >= -1 && a <= 255; }

}  // namespace

YInt32 YFRecordCoordinateBound(YUInt16 extent, YUInt16 resolution) noexcept {
  // Estimates the bound by scaling the extent from pixels to native units, in 64 bits so that the
  // product cannot overflow. The resolution must not be 0. The loop then steps down while the
  // coordinate still maps to a pixel at or beyond the extent, because the plain quotient may land
  // just outside the image; it stops at -1 if no coordinate fits.
  YInt64 c = YInt64{kNativePpi} * extent / resolution;
  while (c >= 0 && NativeToPixels(c, resolution) >= extent) --c;
  return static_cast<YInt32>(c);
}

YResult YFRecordReadImageGeometry(ycore::ByteCursor* pCursor, YFRecord_* pRecord) noexcept {
  Y_CHECK(pCursor->ReadUInt16LE(&pRecord->width));
  Y_CHECK(pCursor->ReadUInt16LE(&pRecord->height));
  Y_CHECK(pCursor->ReadUInt16LE(&pRecord->horzResolution));
  Y_CHECK(pCursor->ReadUInt16LE(&pRecord->vertResolution));
  // The zero test has to come before the bounds are computed, since both divide by a resolution.
  // The fields are already in the record by then, so a failed read leaves it partly filled.
  if (pRecord->width == 0 || pRecord->height == 0 || pRecord->horzResolution == 0 || pRecord->vertResolution == 0) {
    return FileFormat();
  }
  pRecord->stored.maxX = YFRecordCoordinateBound(pRecord->width, pRecord->horzResolution);
  pRecord->stored.maxY = YFRecordCoordinateBound(pRecord->height, pRecord->vertResolution);
  return Y_OK;
}

YResult YFRecordMeasureV2(const YFRecord_* pRecord, YInt32 bytesPerMinutia, YFRidgeCountsType ridgeCountsType,
                          YInt32 coreCount, YInt32 deltaCount, YInt32 doubleCoreCount, bool withGrid,
                          YSizeType* arBlockSizes, std::vector<YUInt8>* pGrid, YUInt16* pGridSize,
                          YUInt64* pSize) noexcept {
  // The base of 40 is the 25-byte header plus the 15 fixed bytes that ReadHeaderV2 also expects
  // after it. Two cores and one delta, for instance, bring it to 40 + 8 + 7 = 55. Summing in 64
  // bits lets the writer compare the true total with its 16-bit limit.
  YUInt64 size = 40 + 4ull * static_cast<YUInt64>(coreCount) + 7ull * static_cast<YUInt64>(deltaCount) +
                 4ull * static_cast<YUInt64>(doubleCoreCount) + static_cast<YUInt64>(pRecord->possiblePositions.count);
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    // Must select the same sub-records as the writer's loop, or the measured and written sizes
    // differ. Entries of arBlockSizes for absent sub-records are left untouched.
    if (k != kYFSubRecordMain && (pRecord->subRecordTypes & YFSubRecordTypeBit(k)) == 0) continue;
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
    // The ridge-count block size depends on the entries themselves, so it is measured for each
    // sub-record and handed back for the writer to pass on to YFSubRecordWriteV2.
    Y_CHECK(YFSubRecordMeasureRidgeCounts(pSet->minutiae.count, ridgeCountsType, YFSubRecordEntries(pSet), Y_FALSE,
                                          &arBlockSizes[k]));
    size += static_cast<YUInt64>(bytesPerMinutia) * static_cast<YUInt64>(pSet->minutiae.count) + arBlockSizes[k];
    if (k != kYFSubRecordMain) size += 4;
  }
  *pGridSize = 0;
  if (withGrid) {
    try {
      // Reserves one byte per block plus two for the dimensions. The encoder reports the length it
      // really used in *pGridSize, and that length, not the vector's size, is what counts from
      // here on. The catch is needed because an exception leaving a noexcept function would
      // terminate the program.
      pGrid->resize(static_cast<YSizeType>(pRecord->boWidth) * static_cast<YSizeType>(pRecord->boHeight) + 2);
    } catch (...) {
      return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    }
    YFRecordEncodeBlockOrientations(pRecord->boWidth, pRecord->boHeight, pRecord->blockOrientations, pGrid->data(),
                                    pGridSize);
    size += *pGridSize;
  }
  *pSize = size;
  return Y_OK;
}

namespace {

// What the header of a V2 record says beyond what it stores in the record:
// its sizes and how many possible positions follow the sub-records.
struct V2Header {
  YUInt8 headerSize = 0;
  YSizeType totalSize = 0;
  YSizeType minimum = 0;  // the bytes the fixed parts take
  YInt32 possiblePositionCount = 0;
};

// The header: geometry, position, impression, pattern class, quality and G,
// then the fields each later minor version adds, and the record's sizes.
YResult ReadHeaderV2(YFRecord_* pRecord, const YUInt8* pBuffer, YSizeType bufferLength, YInt32 minorVersion,
                     V2Header* pHeader) {
  // pBuffer points just past the 4 bytes of tag and version, while bufferLength and all stored
  // offsets count from the tag. Stepping back by 4 lets stored sizes be used as positions
  // directly. This cursor is bounded by the buffer because the record's own size is not known yet.
  ycore::ByteCursor head(pBuffer - 4, bufferLength);
  Y_CHECK(head.Seek(4));
  YUInt16 totalSize16 = 0;
  YUInt8 headerSize = 0;
  Y_CHECK(head.ReadUInt16LE(&totalSize16));
  Y_CHECK(head.ReadUInt8(&headerSize));
  // 19 bytes cover the fields that all minor versions share, ending with G at offset 18. The later
  // checks for 22, 24 and 25 extend this with each version's added fields.
  if (headerSize < 19) return FileFormat(u"YFRecord stored header size is less than minimal possible value");
  if (headerSize > bufferLength) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  Y_CHECK(YFRecordReadImageGeometry(&head, pRecord));
  YUInt8 position = 0, byte16 = 0;
  Y_CHECK(head.ReadUInt8(&position));
  Y_CHECK(head.ReadUInt8(&byte16));
  Y_CHECK(head.ReadUInt8(&pRecord->quality));
  Y_CHECK(head.ReadUInt8(&pRecord->g));
  // Byte 16 holds the impression type in its high nibble and the pattern class in its low one:
  // 0x94 is type 9 with class 4. 0xA4 fails on the type and 0x9D on the class.
  if (position > 10 || (byte16 >> 4) >= 10 || !IsPatternClass(byte16 & 0xF)) return FileFormat();
  pRecord->position = position;
  pRecord->impressionType = byte16 >> 4;
  pRecord->patternClass = byte16 & 0xF;
  YInt32 possiblePositionCount = 0;
  if (minorVersion >= 1) {
    if (headerSize < 22) return FileFormat(u"YFRecord stored header size is less than needed for V2.1");
    YUInt8 types = 0;
    Y_CHECK(head.ReadUInt16LE(&pRecord->cbeffProductType));
    Y_CHECK(head.ReadUInt8(&types));
    pRecord->subRecordTypes = types;
  }
  if (minorVersion >= 4) {
    if (headerSize < 24) return FileFormat(u"YFRecord stored header size is less than needed for V2.4");
    YUInt8 impressionType = 0, patternClass = 0;
    Y_CHECK(head.ReadUInt8(&impressionType));
    Y_CHECK(head.ReadUInt8(&patternClass));
    if (!YFImpressionTypeIsFinger(impressionType) || !IsPatternClass(patternClass)) {
      return FileFormat();
    }
    // The full bytes replace the nibble values set above, which restores types such as 24 that the
    // nibble can hold only as 9.
    pRecord->impressionType = impressionType;
    pRecord->patternClass = patternClass;
  }
  if (minorVersion >= 5) {
    if (headerSize < 25) return FileFormat(u"YFRecord stored header size is less than needed for V2.5");
    YUInt8 count = 0;
    Y_CHECK(head.ReadUInt8(&count));
    possiblePositionCount = count;
  }
  // The set bits decide how many sub-records are expected, so they are validated before being
  // counted.
  if (!YFRecordIsSubRecordTypesValid(pRecord)) return FileFormat();
  YSizeType extraSets = ExtraSetCount(pRecord->subRecordTypes);
  // From V2.2 on, the fixed part is one byte larger for the main sub-record's share and for each
  // extra one. A V2.5 record with two extra sub-records needs at least 25 + 15 + 4 * 2 = 48 bytes;
  // a V2.1 record with a 22-byte header and the same sets needs 22 + 14 + 3 * 2 = 42.
  YSizeType minimum = minorVersion >= 2 ? headerSize + 15 + 4 * extraSets : headerSize + 14 + 3 * extraSets;
  YSizeType totalSize = totalSize16;
  if (totalSize < minimum) return FileFormat(u"YFRecord stored size is less than expected");
  // A total beyond the buffer is reported as an end of stream rather than a format error. A buffer
  // longer than the record is accepted.
  if (totalSize > bufferLength) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  pHeader->headerSize = headerSize;
  pHeader->totalSize = totalSize;
  pHeader->minimum = minimum;
  pHeader->possiblePositionCount = possiblePositionCount;
  return Y_OK;
}

// The minutia format byte and what the flags drop of it.
YResult ReadMinutiaFormat(YFRecord_* pRecord, ycore::ByteCursor* pCursor, YInt32 minorVersion, YUInt32 flags) {
  YUInt8 format = 0;
  Y_CHECK(pCursor->ReadUInt8(&format));
  YFRecordStoredState& stored = pRecord->stored;
  stored.majorVersion = 2;
  stored.minorVersion = static_cast<YUInt8>(minorVersion);
  stored.hasQuality = (format & yfmfHasQuality) != 0;
  stored.hasCurvature = (format & yfmfHasCurvature) != 0;
  stored.hasG = (format & yfmfHasG) != 0;
  // Counts what the stream holds, including attributes the flags drop, because their bytes must
  // still be stepped over. With all three attributes stored and YFR_SKIP_GS given, this stays 7
  // while minutiaFormat loses yfmfHasG.
  stored.minBytesPerMinutia = static_cast<YUInt8>(4 + stored.hasQuality + stored.hasCurvature + stored.hasG);
  stored.dropQuality = (flags & YFR_SKIP_QUALITIES) != 0;
  stored.dropCurvature = (flags & YFR_SKIP_CURVATURES) != 0;
  stored.dropG = (flags & YFR_SKIP_GS) != 0;
  stored.skipRidgeCounts = (flags & YFR_SKIP_RIDGE_COUNTS) != 0;
  YFMinutiaFormat dropped = (stored.dropQuality ? yfmfHasQuality : 0) | (stored.dropCurvature ? yfmfHasCurvature : 0) |
                            (stored.dropG ? yfmfHasG : 0);
  // Bits above the low three are discarded, so they never reach the record's format.
  pRecord->minutiaFormat = format & 7 & ~dropped;
  return Y_OK;
}

// The cores, the deltas and the double cores.
YResult ReadSingularPoints(YFRecord_* pRecord, ycore::ByteCursor* pCursor, YSizeType totalSize, YSizeType* pAccounted,
                           bool skipPoints) {
  Y_CHECK(ReadPoints(pCursor, totalSize, pAccounted, 4, u"YFRecord stored core size is less than expected",
                     u"Invalid stored YFRecord size: no space for cores", skipPoints, [&](ycore::ByteCursor* pEntry) {
                       YUInt32 word = 0;
                       Y_CHECK(pEntry->ReadUInt32LE(&word));
                       // Undoes PointWord: 0x200940 gives X = 1, Y = 2 and, as bit 8 is set, angle
                       // 0x40. Bit 8 is what separates a real angle of 255 (0x1FF) from an absent
                       // one (0xFF).
                       YFCore core{static_cast<YUInt16>(word >> 21), static_cast<YUInt16>((word >> 10) & 0x7FF),
                                   (word & 0x100) != 0 ? static_cast<YInt32>(word & 0xFF) : -1};
                       if (!PointInBounds(pRecord, core.X, core.Y)) return FileFormat();
                       return YListAdd(&pRecord->cores, nullptr, &core, sizeof core);
                     }));
  Y_CHECK(ReadPoints(pCursor, totalSize, pAccounted, 7, u"YFRecord stored delta size is less than expected",
                     u"Invalid stored YFRecord size: no space for deltas", skipPoints, [&](ycore::ByteCursor* pEntry) {
                       YUInt32 word = 0;
                       YUInt8 angles[3] = {};
                       Y_CHECK(pEntry->ReadUInt32LE(&word));
                       Y_CHECK(pEntry->ReadBlock(angles, 3));
                       // The low three bits say which angles are present; a byte whose bit is
                       // clear is read but replaced by -1.
                       YFDelta delta{static_cast<YUInt16>(word >> 21), static_cast<YUInt16>((word >> 10) & 0x7FF),
                                     (word & 1) != 0 ? angles[0] : -1, (word & 2) != 0 ? angles[1] : -1,
                                     (word & 4) != 0 ? angles[2] : -1};
                       if (!PointInBounds(pRecord, delta.X, delta.Y)) return FileFormat();
                       return YListAdd(&pRecord->deltas, nullptr, &delta, sizeof delta);
                     }));
  // Double cores have no angle, so the low 10 bits of their word are ignored.
  return ReadPoints(pCursor, totalSize, pAccounted, 4, u"YFRecord stored double core size is less than expected",
                    u"Invalid stored YFRecord size: no space for double cores", skipPoints,
                    [&](ycore::ByteCursor* pEntry) {
                      YUInt32 word = 0;
                      Y_CHECK(pEntry->ReadUInt32LE(&word));
                      YFDoubleCore point{static_cast<YUInt16>(word >> 21), static_cast<YUInt16>((word >> 10) & 0x7FF)};
                      if (!PointInBounds(pRecord, point.X, point.Y)) return FileFormat();
                      return YListAdd(&pRecord->doubleCores, nullptr, &point, sizeof point);
                    });
}

// The block orientations' grid, decoded unless the flags skip it.
YResult ReadBlockOrientationsV2(HYFRecord hRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted, YUInt32 flags) {
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  YUInt16 gridSize = 0;
  Y_CHECK(pCursor->ReadUInt16LE(&gridSize));
  // A size of 0 means no grid is stored, and then no dimension bytes follow either.
  if (gridSize == 0) return Y_OK;
  // A stored grid begins with two dimension bytes. Refusing 1 here also keeps the gridSize - 2
  // below from wrapping around.
  if (gridSize == 1) return FileFormat();
  if (gridSize > totalSize - *pAccounted) return FileFormat(u"Invalid stored YFRecord size: no space for BO");
  *pAccounted += gridSize;
  YUInt8 widthByte = 0, heightByte = 0;
  Y_CHECK(pCursor->ReadUInt8(&widthByte));
  Y_CHECK(pCursor->ReadUInt8(&heightByte));
  // Dimensions are stored less one, so bytes 0 to 127 stand for 1 to 128 blocks.
  if (widthByte >= 128 || heightByte >= 128) return FileFormat();
  const YUInt8* pCodes = nullptr;
  YSizeType codeLength = static_cast<YSizeType>(gridSize) - 2;
  // Taken even when the grid is skipped, so that the cursor ends up at the first extra sub-record.
  Y_CHECK(pCursor->View(codeLength, &pCodes));
  if ((flags & YFR_SKIP_BLOCK_ORIENTATIONS) == 0) {
    // The size is set before decoding because the decoder writes into the record's
    // blockOrientations.
    Y_CHECK(YFRecordSetBoSize(hRecord, widthByte + 1, heightByte + 1));
    YUInt16 consumed = 0;
    Y_CHECK(YFRecordDecodeBlockOrientations(pCodes, codeLength, widthByte + 1, heightByte + 1,
                                            pRecord->blockOrientations, &consumed));
    // The codes must fill the section exactly; leftover bytes mean that the size and the
    // dimensions disagree.
    if (consumed != codeLength) return FileFormat();
  }
  return Y_OK;
}

// The sub-records after the main one, dropped when the flags skip them.
YResult ReadExtraSubRecordsV2(YFRecord_* pRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                              YSizeType* pAccounted, bool defer, bool skipExtra) {
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) {
    if ((pRecord->subRecordTypes & YFSubRecordTypeBit(k)) == 0) continue;
    // The headers are read even for sub-records about to be dropped, since this moves the cursor
    // and the running count past them to the possible positions.
    Y_CHECK(YFSubRecordReadHeaderV2For(pRecord, k, pCursor, totalSize, pAccounted));
    if (!defer && !skipExtra) Y_CHECK(YFSubRecordUnpackV2For(pRecord, k));
  }
  if (skipExtra) {
    // The type bits drive the loop above, so the clearing waits until it has finished. It covers
    // all extra slots, not just those the record announced.
    for (YInt32 k = 1; k < kYFSubRecordCount; ++k) Y_CHECK(YFSubRecordClear(pRecord->subRecords[k]));
    pRecord->subRecordTypes = yfsrtNone;
  }
  return Y_OK;
}

// The possible positions, one byte each.
YResult ReadPossiblePositions(YFRecord_* pRecord, ycore::ByteCursor* pCursor, YSizeType totalSize, YSizeType accounted,
                              YInt32 count) {
  // This section's length comes from the header and is not part of the minimum, so it is checked
  // against what the other sections left over. Being the last section, it need not update the
  // count.
  if (static_cast<YSizeType>(count) > totalSize - accounted) {
    return FileFormat(u"Invalid stored YFRecord size: no space for possible positions");
  }
  for (YInt32 i = 0; i < count; ++i) {
    YUInt8 value = 0;
    Y_CHECK(pCursor->ReadUInt8(&value));
    if (value > 10) return FileFormat();
    // The byte is widened to the list's element type first, because YListAdd is given an address
    // and the size of that type.
    YFPosition possible = value;
    Y_CHECK(YListAdd(&pRecord->possiblePositions, nullptr, &possible, sizeof possible));
  }
  return Y_OK;
}

}  // namespace

// The caller must already have consumed the tag and version, and passes the minor version in.
// Fields go straight into the record, so after a failure its contents are incomplete. The sections
// can be reached only in stored order, as nothing but the header carries an offset.
YResult YFRecordReadV2(HYFRecord hRecord, const YUInt8* pBuffer, YSizeType bufferLength, YInt32 minorVersion,
                       YUInt32 flags, YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pBuffer);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  V2Header header;
  Y_CHECK(ReadHeaderV2(pRecord, pBuffer, bufferLength, minorVersion, &header));
  // The minimum already covers the fixed bytes of the later sections, so they add just their
  // variable parts. Starting from 0 would let declared sizes claim space that those fixed bytes
  // need.
  YSizeType accounted = header.minimum;
  // Everything after the header is read through a cursor bounded by the total size.
  ycore::ByteCursor cursor(pBuffer - 4, header.totalSize);
  // Seeking to the stored header size skips header bytes beyond the known fields: a V2.5 header of
  // 30 bytes has its last 5 passed over.
  Y_CHECK(cursor.Seek(header.headerSize));
  Y_CHECK(ReadMinutiaFormat(pRecord, &cursor, minorVersion, flags));
  const bool defer = (flags & YFR_DEFER_SUB_RECORD_UNPACKING) != 0;
  Y_CHECK(YFSubRecordReadHeaderV2For(pRecord, kYFSubRecordMain, &cursor, header.totalSize, &accounted));
  if (!defer) Y_CHECK(YFSubRecordUnpackV2For(pRecord, kYFSubRecordMain));
  Y_CHECK(ReadSingularPoints(pRecord, &cursor, header.totalSize, &accounted, (flags & YFR_SKIP_SINGULAR_POINTS) != 0));
  Y_CHECK(ReadBlockOrientationsV2(hRecord, &cursor, header.totalSize, &accounted, flags));
  Y_CHECK(ReadExtraSubRecordsV2(pRecord, &cursor, header.totalSize, &accounted, defer,
                                (flags & YFR_SKIP_EXTRA_SUB_RECORDS) != 0));
  Y_CHECK(ReadPossiblePositions(pRecord, &cursor, header.totalSize, accounted, header.possiblePositionCount));
  // Reports the declared size, which tells the caller where the next data starts even if some
  // bytes before it were left unread.
  if (pSize != nullptr) *pSize = header.totalSize;
  return Y_OK;
}

YResult YFRecordWriteV2(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                        YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  if (!sizeOnly) Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (YFRecordIsPalm(pRecord)) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Can not save palmprint YFRecord in V2 format", nullptr);
  }
  YFMinutiaFormat dropped = ((flags & YFR_SKIP_QUALITIES) != 0 ? yfmfHasQuality : 0) |
                            ((flags & YFR_SKIP_CURVATURES) != 0 ? yfmfHasCurvature : 0) |
                            ((flags & YFR_SKIP_GS) != 0 ? yfmfHasG : 0);
  // The size and the written sub-records both derive from this reduced format, so dropped
  // attributes take no space in the output.
  YFMinutiaFormat format = pRecord->minutiaFormat & ~dropped & 7;
  YBoolean hasQuality = (format & yfmfHasQuality) != 0, hasCurvature = (format & yfmfHasCurvature) != 0,
           hasG = (format & yfmfHasG) != 0;
  YInt32 bytesPerMinutia = 4 + hasQuality + hasCurvature + hasG;
  YFRidgeCountsType type = (flags & YFR_SKIP_RIDGE_COUNTS) != 0 ? yfrctNone : pRecord->ridgeCountsType;
  bool skipPoints = (flags & YFR_SKIP_SINGULAR_POINTS) != 0;
  YInt32 cores = skipPoints ? 0 : pRecord->cores.count;
  YInt32 deltas = skipPoints ? 0 : pRecord->deltas.count;
  YInt32 doubleCores = skipPoints ? 0 : pRecord->doubleCores.count;
  // Unlike the other sections, which are written unless skipped, the grid is written on request,
  // and then only if the record has one.
  bool saveGrid = (flags & YFR_SAVE_BLOCK_ORIENTATIONS) != 0 && pRecord->boWidth > 0 && pRecord->boHeight > 0;
  YInt32 possiblePositions = pRecord->possiblePositions.count;
  // The header gives this count a single byte.
  if (possiblePositions > 255) {
    return ycore::ReportOutOfRange(u"possiblePositionCount is out of range", u"possiblePositionCount");
  }
  // Zeroed because the measuring step fills in entries for present sub-records only.
  YSizeType blockSizes[kYFSubRecordCount] = {};
  std::vector<YUInt8> grid;
  YUInt16 gridSize = 0;
  YUInt64 size = 0;
  Y_CHECK(YFRecordMeasureV2(pRecord, bytesPerMinutia, type, cores, deltas, doubleCores, saveGrid, blockSizes, &grid,
                            &gridSize, &size));
  // The size field is 16 bits: a record that does not fit is refused whole.
  if (size > 65535) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  // A size query returns before the point counts, coordinates and angles are checked, so its
  // success does not promise that the write will succeed.
  if (sizeOnly) {
    *pSize = static_cast<YSizeType>(size);
    return Y_OK;
  }
  if (bufferSize < size) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");

  ycore::ByteWriter writer(pBuffer, bufferSize);
  Y_CHECK(writer.WriteBlock("YFR", 3));
  // The high nibble is major version 2 and the low one minor version 5, which commits the writer
  // to all the header fields up to the possible position count.
  Y_CHECK(writer.WriteUInt8(0x25));
  Y_CHECK(writer.WriteUInt16LE(static_cast<YUInt32>(size)));
  Y_CHECK(writer.WriteUInt8(kV2HeaderSize));
  Y_CHECK(writer.WriteUInt16LE(pRecord->width));
  Y_CHECK(writer.WriteUInt16LE(pRecord->height));
  Y_CHECK(writer.WriteUInt16LE(pRecord->horzResolution));
  Y_CHECK(writer.WriteUInt16LE(pRecord->vertResolution));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->position)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(ImpressionNibble(pRecord->impressionType) << 4 | (pRecord->patternClass & 0xF))));
  Y_CHECK(writer.WriteUInt8(pRecord->quality));
  Y_CHECK(writer.WriteUInt8(pRecord->g));
  Y_CHECK(writer.WriteUInt16LE(pRecord->cbeffProductType));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->subRecordTypes)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->impressionType)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pRecord->patternClass)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(possiblePositions)));
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(format)));
  Y_CHECK(YFSubRecordWriteV2(pRecord->subRecords[kYFSubRecordMain], &writer, bytesPerMinutia, hasQuality, hasCurvature,
                             hasG, type, blockSizes[kYFSubRecordMain]));
  // The limit of 2048 comes from the 11 bits PointWord gives each coordinate; the record's own
  // validity check applies on top of it.
  auto checkPoint = [&](YInt32 x, YInt32 y) {
    return x < 2048 && y < 2048 && YFRecordAreCoordinatesValid(pRecord, x, y);
  };
  // The reader masks each count with 0xF, so 16 points would be read back as none. By now the
  // header and main sub-record are in the buffer, so a failure from here on leaves partial output
  // and *pSize unset.
  if (cores > 15 || deltas > 15 || doubleCores > 15) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(cores)));
  Y_CHECK(writer.WriteUInt8(4));
  for (YInt32 i = 0; i < cores; ++i) {
    const YFCore& core = static_cast<const YFCore*>(pRecord->cores.items)[i];
    if (!checkPoint(core.X, core.Y) || !IsAngle(core.Angle)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    YUInt32 low = core.Angle == -1 ? 0xFFu : (0x100u | static_cast<YUInt32>(core.Angle));
    Y_CHECK(writer.WriteUInt32LE(PointWord(core.X, core.Y, low)));
  }
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(deltas)));
  Y_CHECK(writer.WriteUInt8(7));
  for (YInt32 i = 0; i < deltas; ++i) {
    const YFDelta& delta = static_cast<const YFDelta*>(pRecord->deltas.items)[i];
    const YInt32 angles[3] = {delta.Angle1, delta.Angle2, delta.Angle3};
    // Angles 10, -1 and 30 set bits 0 and 2, giving 5, and are stored as the bytes 10, 255 and 30.
    // The bit, not the byte, marks an angle as absent, since 255 is also a valid value.
    YUInt32 present = 0;
    for (YInt32 a = 0; a < 3; ++a) {
      if (!IsAngle(angles[a])) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
      if (angles[a] != -1) present |= 1u << a;
    }
    if (!checkPoint(delta.X, delta.Y)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    Y_CHECK(writer.WriteUInt32LE(PointWord(delta.X, delta.Y, present)));
    for (YInt32 a = 0; a < 3; ++a) Y_CHECK(writer.WriteUInt8(angles[a] == -1 ? 0xFFu : static_cast<YUInt32>(angles[a])));
  }
  Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(doubleCores)));
  Y_CHECK(writer.WriteUInt8(4));
  for (YInt32 i = 0; i < doubleCores; ++i) {
    const YFDoubleCore& point = static_cast<const YFDoubleCore*>(pRecord->doubleCores.items)[i];
    if (!checkPoint(point.X, point.Y)) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    Y_CHECK(writer.WriteUInt32LE(PointWord(point.X, point.Y, 0)));
  }
  // Written even when there is no grid, because the reader expects the size field and takes 0 as
  // absence.
  Y_CHECK(writer.WriteUInt16LE(gridSize));
  if (gridSize != 0) Y_CHECK(writer.WriteBlock(grid.data(), gridSize));
  for (YInt32 k = 1; k < kYFSubRecordCount; ++k) {
    if ((pRecord->subRecordTypes & YFSubRecordTypeBit(k)) == 0) continue;
    Y_CHECK(YFSubRecordWriteV2(pRecord->subRecords[k], &writer, bytesPerMinutia, hasQuality, hasCurvature, hasG, type,
                               blockSizes[k]));
  }
  for (YInt32 i = 0; i < possiblePositions; ++i) {
    Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(static_cast<const YFPosition*>(pRecord->possiblePositions.items)[i])));
  }
  // Catches any disagreement between YFRecordMeasureV2 and the writes above, which would make the
  // size field already stored in the buffer wrong. A layout change has to be made in both places.
  if (writer.Written() != size) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  *pSize = static_cast<YSizeType>(size);
  return Y_OK;
}

// Estimates a size from counts alone, without a record. It assumes the same minutia count for each
// sub-record and does not apply the writer's 65535 limit.
YResult YFRecordCalculateSizeV2(YFSubRecordTypes subRecordTypes, YFMinutiaFormat minutiaFormat, YInt32 minutiaCount,
                                YFRidgeCountsType ridgeCountsType, YInt32 coreCount, YInt32 deltaCount,
                                YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight, YInt32 possiblePositionCount,
                                YSizeType* pSize) noexcept {
  // 128 is the largest dimension a stored byte below 128 can express.
  if (boWidth > 128 || boHeight > 128) return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
  Y_CHECK_ARG_NULL(pSize);
  YUInt64 b = 4 + ((minutiaFormat & yfmfHasQuality) != 0) + ((minutiaFormat & yfmfHasCurvature) != 0) +
              ((minutiaFormat & yfmfHasG) != 0);
  YSizeType block = 0;
  Y_CHECK(YFSubRecordMeasureRidgeCounts(minutiaCount, ridgeCountsType, nullptr, Y_FALSE, &block));
  // A negative minutia count contributes no minutia bytes. Thirty minutiae with quality alone take
  // 30 * 5 = 150 bytes plus the ridge-count block.
  YUInt64 perSet = b * static_cast<YUInt64>(minutiaCount < 0 ? 0 : minutiaCount) + block;
  // Uses the full buffer size that YFRecordMeasureV2 reserves, 122 bytes for a 10 by 12 grid,
  // whereas the writer counts the encoded length. The result can therefore exceed the size of the
  // written record.
  YUInt64 grid = boWidth > 0 && boHeight > 0 ? static_cast<YUInt64>(boWidth) * static_cast<YUInt64>(boHeight) + 2 : 0;
  YUInt64 size = 40 + perSet + 4ull * static_cast<YUInt64>(coreCount) + 7ull * static_cast<YUInt64>(deltaCount) +
                 4ull * static_cast<YUInt64>(doubleCoreCount) + grid + static_cast<YUInt64>(possiblePositionCount);
  // Each extra sub-record repeats the per-set bytes and adds 4 fixed ones, matching the measuring
  // loop.
  size += static_cast<YUInt64>(ExtraSetCount(subRecordTypes)) * (4 + perSet);
  *pSize = static_cast<YSizeType>(size);
  return Y_OK;
}
