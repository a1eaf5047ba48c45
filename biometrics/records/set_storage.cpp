// Minutiae sets in the version-2 stored form: the set header reader that
// remembers where a set's minutiae and ridge counts lie (so that decoding can
// wait), the decoder of the minutiae and the block, and the writer.
#include "biometrics/records/records_internal.h"

namespace {

using ycore::FileFormat;

// Which set of its owner a set is, or -1.
YInt32 SetIndexOf(const YFRecord_* pRecord, HYFSubRecord hSubRecord) {
  // Handles are compared by identity, slot by slot in storage order. The readers and decoders
  // below refuse a result of -1 by their range check, while YFSubRecordWriteV2 merely takes it as
  // "not the main set".
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    if (pRecord->subRecords[k] == hSubRecord) return k;
  }
  return -1;
}

// Calls f with the set's owner record and the set's index in it (-1 when
// the owner does not hold it), holding the owner for the call.
template <typename F>
YResult WithOwnerRecord(HYFSubRecord hSubRecord, F f) {
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(YFSubRecordOfUnchecked(hSubRecord), owner.out()));
  YFRecord_* pRecord = YFRecordOfUnchecked(owner.get());
  // The index goes to f unchecked, so f must refuse -1 itself before it uses it on subRecords.
  return f(pRecord, SetIndexOf(pRecord, hSubRecord));
}

// A set read from storage keeps where its minutiae and block lie and waits
// to be decoded.
void RememberStoredSet(YFSubRecord_* pSet, const YFSubRecordStoredState& stored) {
  // The state holds pointers into the stored bytes and not copies of them, so those bytes must
  // stay in place until the set has been unpacked. Clearing decoded is what marks the set's
  // minutiae list as not yet filled from this state.
  pSet->stored = stored;
  pSet->decoded = 0;
}

}  // namespace

YResult YFSubRecordReadHeaderV2(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  // The lambda may capture by reference because WithOwnerRecord runs it before it returns.
  return WithOwnerRecord(hSubRecord, [&](YFRecord_* pRecord, YInt32 k) {
    return YFSubRecordReadHeaderV2For(pRecord, k, pCursor, totalSize, pAccounted);
  });
}

// Reads one set in the order quality (from minor version 2), count, minutia size (main set),
// minutiae, ridge counts type (main set), block size, block. The main set must be read before the
// others, since they take the minutia size it leaves in the record. *pAccounted must not exceed
// totalSize on entry, and it grows by the minutiae and the block but not by the small fixed
// fields.
YResult YFSubRecordReadHeaderV2For(YFRecord_* pRecord, YInt32 k, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                   YSizeType* pAccounted) noexcept {
  if (k < 0 || k >= kYFSubRecordCount) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
  bool isMain = k == kYFSubRecordMain;
  // A set stored before minor version 2 has no quality byte and keeps this 255.
  YUInt8 quality = 255;
  if (pRecord->stored.minorVersion >= 2) Y_CHECK(pCursor->ReadUInt8(&quality));
  YUInt8 count = 0;
  Y_CHECK(pCursor->ReadUInt8(&count));
  if (isMain) {
    YUInt8 bytesPerMinutia = 0;
    Y_CHECK(pCursor->ReadUInt8(&bytesPerMinutia));
    // A size above the minimum is accepted: the decoder steps by the stored size and passes over
    // the bytes it does not know.
    if (bytesPerMinutia < pRecord->stored.minBytesPerMinutia) {
      return FileFormat(u"YFRecord stored minutia size is less than expected");
    }
    pRecord->stored.bytesPerMinutia = bytesPerMinutia;
  }
  // With 40 minutiae of 7 bytes this is 280 bytes, which must fit in what the record's total size
  // still leaves before the cursor is asked for them.
  YSizeType minutiaeSize = static_cast<YSizeType>(count) * pRecord->stored.bytesPerMinutia;
  if (minutiaeSize > totalSize - *pAccounted) return FileFormat(u"Invalid stored YFRecord size: no space for minutiae");
  const YUInt8* pMinutiae = nullptr;
  Y_CHECK(pCursor->View(minutiaeSize, &pMinutiae));
  *pAccounted += minutiaeSize;
  if (isMain) {
    YUInt8 type = 0;
    Y_CHECK(pCursor->ReadUInt8(&type));
    // The byte is kept as stored even when the record ends up with yfrctNone, because
    // YFSubRecordUnpackV2For tests the stored type again to decide whether there is a table to
    // decode.
    pRecord->stored.ridgeCountsType = type;
    // A type the record cannot hold leaves it without a table.
    bool skip = pRecord->stored.skipRidgeCounts != 0 || !YFRidgeCountsTypeIsKnown(type);
    pRecord->ridgeCountsType = skip ? yfrctNone : type;
  }
  // The block is measured and passed even when ridge counts are skipped or their type is unknown;
  // otherwise the next set would be read from the middle of this block.
  YUInt16 blockSize = 0;
  Y_CHECK(pCursor->ReadUInt16LE(&blockSize));
  if (blockSize > totalSize - *pAccounted) return FileFormat(u"Invalid stored YFRecord size: no space for ridge counts");
  const YUInt8* pBlock = nullptr;
  Y_CHECK(pCursor->View(blockSize, &pBlock));
  *pAccounted += blockSize;
  // The set is changed only here, after both spans were obtained, so a failed header read leaves
  // its earlier stored state and decoded flag alone.
  RememberStoredSet(pSet, YFSubRecordStoredState{quality, count, pMinutiae, minutiaeSize, pBlock, blockSize});
  return Y_OK;
}

YResult YFSubRecordUnpackV2(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  return WithOwnerRecord(hSubRecord, YFSubRecordUnpackV2For);
}

// Decodes the minutiae, then the neighbor table, from the spans kept by the header reader. The
// decoded flag is set as the last step, so after a failure the lists may be partly filled but the
// set does not count as decoded.
YResult YFSubRecordUnpackV2For(YFRecord_* pRecord, YInt32 k) noexcept {
  if (k < 0 || k >= kYFSubRecordCount) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYFSubRecord hSubRecord = pRecord->subRecords[k];
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YFRecordStoredState& stored = pRecord->stored;
  // In records up to minor version 2 the inverted sets have end and bifurcation exchanged on
  // reading; other types and other sets come through as stored.
  bool exchange = stored.minorVersion <= 2 &&
                  (k == kYFSubRecordInverted || k == kYFSubRecordNotFilteredInverted || k == kYFSubRecordLightInverted);
  bool checkCoordinates = (pRecord->header.flags & YFR_NO_COORDINATE_CHECK) == 0;
  YInt32 n = pSet->stored.minutiaCount;
  pSet->quality = pSet->stored.quality;
  // The neighbor list gets one entry per minutia, so that index i means the same minutia in both
  // lists.
  Y_CHECK(YListSetCount(&pSet->minutiae, n));
  Y_CHECK(YListSetCount(&pSet->neighbors, n));
  // The element pointers are taken only after both lists have their final size.
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  // The span was taken through the cursor when the header was read; it holds
  // exactly n minutiae of bytesPerMinutia bytes, so the loop reads inside it.
  YSizeType b = stored.bytesPerMinutia;
  // The size must cover the 4-byte word and one byte for each optional field the record declares:
  // with quality and curvature but no G, at least 6. Together with the span check this keeps the
  // offsets below inside the minutia.
  if (b < 4u + stored.hasQuality + stored.hasCurvature + stored.hasG ||
      pSet->stored.minutiaeSize != static_cast<YSizeType>(n) * b) {
    return FileFormat();
  }
  // The record's layout in locals: the stores below are of byte-sized
  // fields, which the compiler would otherwise have to assume change it.
  const YSizeType qualityAt = 4;
  // Optional bytes are packed without gaps, so a missing field moves the later ones forward. With
  // quality absent and the other two present, curvature lies at 4 and G at 5.
  const YSizeType curvatureAt = qualityAt + (stored.hasQuality ? 1 : 0);
  const YSizeType gAt = curvatureAt + (stored.hasCurvature ? 1 : 0);
  const bool hasQuality = stored.hasQuality != 0, hasCurvature = stored.hasCurvature != 0, hasG = stored.hasG != 0;
  // A dropped field still occupies its byte in storage. That is why the offsets depend on the has
  // flags and the drop flags affect only the value that is kept.
  const bool dropQuality = stored.dropQuality != 0, dropCurvature = stored.dropCurvature != 0,
             dropG = stored.dropG != 0;
  const YInt32 maxX = stored.maxX, maxY = stored.maxY;
  const YUInt8* p = pSet->stored.pMinutiae;
  for (YInt32 i = 0; i < n; ++i, p += b) {
    // From the low end the word holds 8 bits of angle, 2 of type, 11 of Y and 11 of X. For example
    // 0x0C80C940 gives angle 64, type 1, Y 50 and X 100.
    YUInt32 word = ycore::LoadUInt32LE(p);
    YFMinutia m{};
    m.Angle = static_cast<YUInt8>(word & 0xFF);
    YInt32 type = static_cast<YInt32>((word >> 8) & 3);
    m.Y = static_cast<YUInt16>((word >> 10) & 0x7FF);
    m.X = static_cast<YUInt16>(word >> 21);
    // The maxima are inclusive. Without the check the coordinates are still at most 2047, because
    // their fields have 11 bits.
    if (checkCoordinates && (m.X > maxX || m.Y > maxY)) return FileFormat();
    if (type == 3) return FileFormat();
    if (exchange && type != yfmtUnknown) type = type == yfmtEnd ? yfmtBifurcation : yfmtEnd;
    m.Type = type;
    m.Quality = 0;
    if (hasQuality) {
      YUInt8 quality = p[qualityAt];
      // The range is checked before dropQuality is looked at, so a bad stored quality refuses the
      // set even when its value would be discarded.
      if (quality > 100) return FileFormat();
      m.Quality = dropQuality ? 0 : quality;
    }
    // A curvature or G that is absent or dropped becomes 255, whereas a quality becomes 0. The
    // version-3 form uses the same values for absent fields.
    m.Curvature = hasCurvature && !dropCurvature ? p[curvatureAt] : 255;
    m.G = hasG && !dropG ? p[gAt] : 255;
    arMinutiae[i] = m;
    YFNeighborEntryMakeEmpty(&arEntries[i]);
  }
  // Without a usable table the empty entries made in the loop are the final result, and the set is
  // marked as built so that it agrees with them.
  if (stored.skipRidgeCounts || !YFRidgeCountsTypeIsKnown(stored.ridgeCountsType)) {
    pSet->tableRidgeCountsType = yfrctNone;
    pSet->neighborsBuilt = 1;
  } else {
    ycore::ByteCursor block(pSet->stored.pRidgeCounts, pSet->stored.ridgeCountsSize);
    Y_CHECK(YFSubRecordDecodeRidgeCounts(hSubRecord, &block, stored.ridgeCountsType, Y_FALSE));
  }
  pSet->decoded = 1;
  return Y_OK;
}

// Writes one set in the order the version-2 reader expects. The caller supplies blockSize, which
// goes out before the block and must fit 16 bits, and a bytesPerMinutia of at least 4 plus the
// optional bytes. The quality byte is written unconditionally and types are not exchanged, so
// inverted sets read back unchanged only under a minor version above 2, where the reader does not
// exchange them either.
YResult YFSubRecordWriteV2(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter, YInt32 bytesPerMinutia,
                           YBoolean hasQuality, YBoolean hasCurvature, YBoolean hasG, YFRidgeCountsType ridgeCountsType,
                           YSizeType blockSize) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pRecord = YFRecordOfUnchecked(owner.get());
  bool isMain = SetIndexOf(pRecord, hSubRecord) == kYFSubRecordMain;
  YInt32 n = pSet->minutiae.count;
  // The count is stored in one byte. A table with another number of entries than minutiae could
  // not be matched to them, but with yfrctNone the entries do not matter.
  if (n > 255 || (ridgeCountsType != yfrctNone && pSet->neighbors.count != n)) {
    return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  }
  Y_CHECK(pWriter->WriteUInt8(pSet->quality));
  Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(n)));
  if (isMain) Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(bytesPerMinutia)));
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YInt32 optional = (hasQuality ? 1 : 0) + (hasCurvature ? 1 : 0) + (hasG ? 1 : 0);
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& m = arMinutiae[i];
    // The limit of 2048 comes first because a larger coordinate would spill into the neighboring
    // bits of the word. Minutiae are checked as they are written, so a refusal can leave earlier
    // ones in the writer.
    if (m.X >= 2048 || m.Y >= 2048 || !YFRecordAreCoordinatesValid(pRecord, m.X, m.Y) ||
        static_cast<YUInt32>(m.Type) > 3u || m.Quality > 100) {
      return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    }
    // The version-2 reader refuses the type value 3, and yfmtOther goes out as 0. The version-3
    // writer stores the type as it is.
    YUInt32 type = m.Type == yfmtOther ? 0u : static_cast<YUInt32>(m.Type);
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(m.X) << 21 | static_cast<YUInt32>(m.Y) << 10 | type << 8 | m.Angle));
    if (hasQuality) Y_CHECK(pWriter->WriteUInt8(m.Quality));
    if (hasCurvature) Y_CHECK(pWriter->WriteUInt8(m.Curvature));
    if (hasG) Y_CHECK(pWriter->WriteUInt8(m.G));
    // Zeros fill the minutia up to its declared size: with 8 bytes and one optional field, 3 zeros
    // follow.
    Y_CHECK(pWriter->WriteZeros(static_cast<YSizeType>(bytesPerMinutia - 4 - optional)));
  }
  if (isMain) Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(ridgeCountsType)));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt32>(blockSize)));
  return YFSubRecordEncodeRidgeCounts(hSubRecord, pWriter, ridgeCountsType, blockSize);
}

// ---- Version-3 sets ---------------------------------------------------------------------------

namespace {

// The set size takes 4 bytes, the header size 1, the quality 1, the count 2 and the block size 4.
constexpr YSizeType kV3SetHeaderSize = 12;


}  // namespace

// Computes what YFSubRecordWriteV3 will need: the header, 8 bytes a minutia and the encoded block.
// With 50 minutiae and a block of 300 bytes the set takes 12 + 400 + 300 = 712 bytes. pSizes may
// be null when only the total is wanted.
YResult YFSubRecordMeasureV3(YBoolean isPalm, YInt32 minutiaCount, YFRidgeCountsType ridgeCountsType,
                             const YFNeighborEntry* arEntries, YFSubRecordV3Sizes* pSizes, YUInt64* pResult) noexcept {
  Y_CHECK_ARG_NULL(pResult);
  YSizeType block = 0;
  if (isPalm) {
    Y_CHECK(YFSubRecordMeasurePalmRidgeCounts(minutiaCount, ridgeCountsType, arEntries, &block));
  } else {
    Y_CHECK(YFSubRecordMeasureRidgeCounts(minutiaCount, ridgeCountsType, arEntries, Y_TRUE, &block));
  }
  YUInt64 n = minutiaCount < 0 ? 0 : static_cast<YUInt64>(minutiaCount);
  // The sum is kept in 64 bits; the writer checks that it fits the 32-bit field.
  YUInt64 size = kV3SetHeaderSize + 8 * n + block;
  if (pSizes != nullptr) {
    pSizes->setSize = size;
    pSizes->blockSize = block;
  }
  *pResult = size;
  return Y_OK;
}

YResult YFSubRecordReadHeaderV3(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted, YBoolean skip) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  return WithOwnerRecord(hSubRecord, [&](YFRecord_* pRecord, YInt32 k) {
    return YFSubRecordReadHeaderV3For(pRecord, k, pCursor, totalSize, pAccounted, skip);
  });
}

// Checks a set's declared sizes against each other and against the space left, then remembers its
// spans. Unlike version 2, a set declares its whole size, so *pAccounted grows by header,
// minutiae, block and trailing bytes together.
YResult YFSubRecordReadHeaderV3For(YFRecord_* pRecord, YInt32 k, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                   YSizeType* pAccounted, YBoolean skip) noexcept {
  if (k < 0 || k >= kYFSubRecordCount) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(pRecord->subRecords[k]);
  YSizeType left = totalSize - *pAccounted;
  if (left < kV3SetHeaderSize) return FileFormat(u"Invalid stored YFRecord size: no space for YFSubRecord header");
  YUInt32 setSize = 0, blockSize = 0;
  YUInt8 headerSize = 0, quality = 0;
  YUInt16 count = 0;
  // The fields are read through a copy of the cursor, so that pCursor still stands at the set's
  // first byte when the slice is taken.
  ycore::ByteCursor head = *pCursor;
  Y_CHECK(head.ReadUInt32LE(&setSize));
  Y_CHECK(head.ReadUInt8(&headerSize));
  Y_CHECK(head.ReadUInt8(&quality));
  Y_CHECK(head.ReadUInt16LE(&count));
  Y_CHECK(head.ReadUInt32LE(&blockSize));
  // A longer header is accepted: with a header size of 16 the minutiae are looked for at offset
  // 16, past the 4 extra bytes.
  if (headerSize < kV3SetHeaderSize) {
    return FileFormat(u"YFSubRecord stored header size is less than minimal possible value");
  }
  // The order of these checks matters. This one keeps setSize - headerSize from going below zero,
  // and the minutiae check does the same for body - minutiaeSize.
  if (setSize < headerSize) return FileFormat(u"YFSubRecord stored size is less than expected");
  if (setSize > left) return FileFormat(u"Invalid stored YFRecord size: no space for YFSubRecord");
  // The count field has 16 bits, and palm sets may use them in full.
  if (!YFRecordIsPalm(pRecord) && count >= 256) {
    return FileFormat(u"Finger YFSubRecord has more than YFR_MAX_FINGER_MINUTIA_COUNT minutiae");
  }
  YSizeType body = setSize - headerSize;
  YSizeType minutiaeSize = 8 * static_cast<YSizeType>(count);
  if (minutiaeSize > body) return FileFormat(u"Invalid stored YFSubRecord size: no space for minutiae");
  if (blockSize > body - minutiaeSize) return FileFormat(u"Invalid stored YFSubRecord size: no space for ridge counts");
  // The whole set as one bounded span: the minutiae start at the header size
  // and the block follows them; bytes after the block are passed over.
  ycore::ByteCursor set;
  Y_CHECK(pCursor->Slice(setSize, &set));
  *pAccounted += setSize;
  // A skipped set has passed the same size checks and is stepped over, but its earlier stored
  // state and decoded flag stay as they were.
  if (skip) return Y_OK;
  const YUInt8* pMinutiae = nullptr;
  const YUInt8* pBlock = nullptr;
  Y_CHECK(set.Seek(headerSize));
  Y_CHECK(set.View(minutiaeSize, &pMinutiae));
  Y_CHECK(set.View(blockSize, &pBlock));
  RememberStoredSet(pSet, YFSubRecordStoredState{quality, count, pMinutiae, minutiaeSize, pBlock, blockSize});
  return Y_OK;
}

YResult YFSubRecordUnpackV3(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  return WithOwnerRecord(hSubRecord, YFSubRecordUnpackV3For);
}

// Version-3 counterpart of YFSubRecordUnpackV2For, for fingers and palms. Each minutia takes 8
// bytes, with places for the optional fields whether or not the record has them.
YResult YFSubRecordUnpackV3For(YFRecord_* pRecord, YInt32 k) noexcept {
  if (k < 0 || k >= kYFSubRecordCount) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYFSubRecord hSubRecord = pRecord->subRecords[k];
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  const YFRecordStoredState& stored = pRecord->stored;
  bool palm = YFRecordIsPalm(pRecord) != Y_FALSE;
  bool checkCoordinates = (pRecord->header.flags & YFR_NO_COORDINATE_CHECK) == 0;
  YInt32 n = pSet->stored.minutiaCount;
  if (pSet->stored.minutiaeSize != 8 * static_cast<YSizeType>(n)) return FileFormat();
  pSet->quality = pSet->stored.quality;
  Y_CHECK(YListSetCount(&pSet->minutiae, n));
  Y_CHECK(YListSetCount(&pSet->neighbors, n));
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  // One pass decodes and gathers every violation; the set is judged once at
  // the end.
  YInt32 limit = palm ? 16383 : 2047;
  // The smaller of the record's maximum and the format's limit applies; without the coordinate
  // check the format's limit remains. A finger record with maxX 499 allows X up to 499, and up to
  // 2047 when the check is off.
  YInt32 maxX = checkCoordinates ? (stored.maxX < limit ? stored.maxX : limit) : limit;
  YInt32 maxY = checkCoordinates ? (stored.maxY < limit ? stored.maxY : limit) : limit;
  bool bad = false;
  const YUInt8* p = pSet->stored.pMinutiae;
  for (YInt32 i = 0; i < n; ++i, p += 8) {
    // X takes the low 14 bits of its word and the type the upper two: 0x4064 is type 1 at X 100.
    YUInt16 xWord = ycore::LoadUInt16LE(p), yWord = ycore::LoadUInt16LE(p + 2);
    YFMinutia m{};
    m.X = static_cast<YUInt16>(xWord & 0x3FFF);
    m.Type = static_cast<YFMinutiaType>(xWord >> 14);
    m.Y = static_cast<YUInt16>(yWord & 0x3FFF);
    m.Angle = p[4];
    m.Quality = p[5];
    m.Curvature = p[6];
    m.G = p[7];
    // The upper two bits of the Y word carry nothing and must be zero.
    bad |= (yWord & 0xC000) != 0;
    bad |= m.X > maxX || m.Y > maxY;
    bad |= m.Quality > 100;
    // A field the record declares absent must hold its neutral value, 0 for quality and 255 for
    // curvature and G, exactly what the writer puts there.
    bad |= !stored.hasQuality && m.Quality != 0;
    bad |= !stored.hasCurvature && m.Curvature != 255;
    bad |= !stored.hasG && m.G != 255;
    // Values are dropped after the checks, so the stored bytes are what is judged.
    if (stored.dropQuality) m.Quality = 0;
    if (stored.dropCurvature) m.Curvature = 255;
    if (stored.dropG) m.G = 255;
    arMinutiae[i] = m;
    YFNeighborEntryMakeEmpty(&arEntries[i]);
  }
  // The lists already hold the decoded values here, but decoded is not set and the ridge counts
  // are not touched.
  if (bad) return FileFormat();
  if (stored.skipRidgeCounts || !YFRidgeCountsTypeIsKnown(stored.ridgeCountsType)) {
    pSet->tableRidgeCountsType = yfrctNone;
    pSet->neighborsBuilt = 1;
  } else {
    ycore::ByteCursor block(pSet->stored.pRidgeCounts, pSet->stored.ridgeCountsSize);
    if (palm) {
      Y_CHECK(YFSubRecordDecodePalmRidgeCounts(hSubRecord, &block, stored.ridgeCountsType));
    } else {
      Y_CHECK(YFSubRecordDecodeRidgeCounts(hSubRecord, &block, stored.ridgeCountsType, Y_TRUE));
    }
  }
  pSet->decoded = 1;
  return Y_OK;
}

// Writes a set whose sizes come from YFSubRecordMeasureV3 for the same minutiae, type and entries.
// Both sizes precede the data they describe, so they must be known beforehand.
YResult YFSubRecordWriteV3(HYFSubRecord hSubRecord, ycore::ByteWriter* pWriter, YBoolean hasQuality,
                           YBoolean hasCurvature, YBoolean hasG, YFRidgeCountsType ridgeCountsType,
                           const YFSubRecordV3Sizes& sizes) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOfUnchecked(hSubRecord);
  ycore::Ref<HYFRecord> owner;
  Y_CHECK(YFSubRecordGetOwnerRecord(pSet, owner.out()));
  YFRecord_* pRecord = YFRecordOfUnchecked(owner.get());
  bool palm = YFRecordIsPalm(pRecord) != Y_FALSE;
  YInt32 n = pSet->minutiae.count;
  // These are the largest counts the version-3 reader accepts for each kind of record.
  if (n > (palm ? 65535 : 255)) return Y_REPORT_INVALID_ARG(hSubRecord);
  if (ridgeCountsType != yfrctNone && pSet->neighbors.count != n) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  if (sizes.setSize > 0xFFFFFFFFu || sizes.blockSize > 0xFFFFFFFFu) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  YSizeType start = pWriter->Written();
  Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(sizes.setSize)));
  Y_CHECK(pWriter->WriteUInt8(kV3SetHeaderSize));
  Y_CHECK(pWriter->WriteUInt8(pSet->quality));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt32>(n)));
  Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(sizes.blockSize)));
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  // This limit is exclusive, one above the largest coordinate the reader allows.
  YInt32 limit = palm ? 16384 : 2048;
  for (YInt32 i = 0; i < n; ++i) {
    const YFMinutia& m = arMinutiae[i];
    if (m.X >= limit || m.Y >= limit || !YFRecordAreCoordinatesValid(pRecord, m.X, m.Y) ||
        static_cast<YUInt32>(m.Type) > 3u || m.Quality > 100) {
      return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    }
    // The type goes into the upper two bits of the second byte. X 300 (0x12C) with type 2 gives
    // 0x2C and 0x81, which the reader joins to 0x812C and splits again into 2 and 300.
    YUInt8 bytes[8] = {static_cast<YUInt8>(m.X),
                       static_cast<YUInt8>((m.X >> 8) | (static_cast<YUInt32>(m.Type) << 6)),
                       static_cast<YUInt8>(m.Y),
                       static_cast<YUInt8>(m.Y >> 8),
                       m.Angle,
                       hasQuality ? m.Quality : static_cast<YUInt8>(0),
                       hasCurvature ? m.Curvature : static_cast<YUInt8>(255),
                       hasG ? m.G : static_cast<YUInt8>(255)};
    Y_CHECK(pWriter->WriteBlock(bytes, sizeof bytes));
  }
  if (palm) {
    Y_CHECK(YFSubRecordEncodePalmRidgeCounts(hSubRecord, pWriter, ridgeCountsType, sizes.blockSize));
  } else {
    Y_CHECK(YFSubRecordEncodeRidgeCounts(hSubRecord, pWriter, ridgeCountsType, sizes.blockSize));
  }
  // A set longer or shorter than declared would make the reader look for the next one at the wrong
  // place.
  if (pWriter->Written() - start != sizes.setSize) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  return Y_OK;
}
