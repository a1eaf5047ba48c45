// Minutiae sets in the version-2 stored form: the set header reader that
// remembers where a set's minutiae and ridge counts lie (so that decoding can
// wait), the decoder of the minutiae and the block, and the writer.
#include "biometrics/records/records_internal.h"

namespace {

YResult FormatError(const YWChar* szMessage = nullptr) {
  return szMessage == nullptr ? Y_REPORT_CODE(Y_E_FILE_FORMAT) : Y_REPORT(Y_E_FILE_FORMAT, szMessage, nullptr);
}

// Which set of its owner a set is, or -1.
YInt32 SetIndexOf(const YFRecord_* pRecord, HYFSubRecord hSubRecord) {
  for (YInt32 k = 0; k < kYFSubRecordCount; ++k) {
    if (pRecord->subRecords[k] == hSubRecord) return k;
  }
  return -1;
}

bool IsValidRidgeCountsType(YInt32 value) {
  return value == yfrctNone || value == yfrctFourNeighbors || value == yfrctEightNeighbors ||
         value == yfrctFourNeighborsWithIndexes || value == yfrctEightNeighborsWithIndexes || value == yfrctUnspecified;
}

class OwnerRef {
 public:
  ~OwnerRef() {
    if (h_ != nullptr) YObjectUnrefKeepError(h_);
  }
  YResult Fetch(YFSubRecord_* pSet) { return YFSubRecordGetOwnerRecord(pSet, &h_); }
  YFRecord_* get() const { return YFRecordOf(h_); }

 private:
  HYFRecord h_ = nullptr;
};

}  // namespace

YResult YFSubRecordReadHeaderV2(HYFSubRecord hSubRecord, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                YSizeType* pAccounted) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  OwnerRef owner;
  Y_CHECK(owner.Fetch(YFSubRecordOf(hSubRecord)));
  return YFSubRecordReadHeaderV2For(owner.get(), SetIndexOf(owner.get(), hSubRecord), pCursor, totalSize, pAccounted);
}

YResult YFSubRecordReadHeaderV2For(YFRecord_* pRecord, YInt32 k, ycore::ByteCursor* pCursor, YSizeType totalSize,
                                   YSizeType* pAccounted) noexcept {
  if (k < 0 || k >= kYFSubRecordCount) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFSubRecord_* pSet = YFSubRecordOf(pRecord->subRecords[k]);
  bool isMain = k == kYFSubRecordMain;
  YUInt8 quality = 255;
  if (pRecord->stored.minorVersion >= 2) Y_CHECK(pCursor->ReadUInt8(&quality));
  YUInt8 count = 0;
  Y_CHECK(pCursor->ReadUInt8(&count));
  if (isMain) {
    YUInt8 bytesPerMinutia = 0;
    Y_CHECK(pCursor->ReadUInt8(&bytesPerMinutia));
    if (bytesPerMinutia < pRecord->stored.minBytesPerMinutia) {
      return FormatError(u"YFRecord stored minutia size is less than expected");
    }
    pRecord->stored.bytesPerMinutia = bytesPerMinutia;
  }
  YSizeType minutiaeSize = static_cast<YSizeType>(count) * pRecord->stored.bytesPerMinutia;
  if (minutiaeSize > totalSize - *pAccounted) return FormatError(u"Invalid stored YFRecord size: no space for minutiae");
  const YUInt8* pMinutiae = nullptr;
  Y_CHECK(pCursor->View(minutiaeSize, &pMinutiae));
  *pAccounted += minutiaeSize;
  if (isMain) {
    YUInt8 type = 0;
    Y_CHECK(pCursor->ReadUInt8(&type));
    pRecord->stored.ridgeCountsType = type;
    // A type the record cannot hold leaves it without a table.
    bool skip = pRecord->stored.skipRidgeCounts != 0 || !IsValidRidgeCountsType(type);
    pRecord->ridgeCountsType = skip ? yfrctNone : type;
  }
  YUInt16 blockSize = 0;
  Y_CHECK(pCursor->ReadUInt16LE(&blockSize));
  if (blockSize > totalSize - *pAccounted) return FormatError(u"Invalid stored YFRecord size: no space for ridge counts");
  const YUInt8* pBlock = nullptr;
  Y_CHECK(pCursor->View(blockSize, &pBlock));
  *pAccounted += blockSize;
  pSet->stored.quality = quality;
  pSet->stored.minutiaCount = count;
  pSet->stored.pMinutiae = pMinutiae;
  pSet->stored.minutiaeSize = minutiaeSize;
  pSet->stored.pRidgeCounts = pBlock;
  pSet->stored.ridgeCountsSize = blockSize;
  pSet->decoded = 0;
  return Y_OK;
}

YResult YFSubRecordUnpackV2(HYFSubRecord hSubRecord) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  OwnerRef owner;
  Y_CHECK(owner.Fetch(YFSubRecordOf(hSubRecord)));
  return YFSubRecordUnpackV2For(owner.get(), SetIndexOf(owner.get(), hSubRecord));
}

YResult YFSubRecordUnpackV2For(YFRecord_* pRecord, YInt32 k) noexcept {
  if (k < 0 || k >= kYFSubRecordCount) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYFSubRecord hSubRecord = pRecord->subRecords[k];
  YFSubRecord_* pSet = YFSubRecordOf(hSubRecord);
  const YFRecordStoredState& stored = pRecord->stored;
  bool exchange = stored.minorVersion <= 2 &&
                  (k == kYFSubRecordInverted || k == kYFSubRecordNotFilteredInverted || k == kYFSubRecordLightInverted);
  bool checkCoordinates = (pRecord->header.flags & YFR_NO_COORDINATE_CHECK) == 0;
  YInt32 n = pSet->stored.minutiaCount;
  pSet->quality = pSet->stored.quality;
  Y_CHECK(YListSetCount(&pSet->minutiae, n));
  Y_CHECK(YListSetCount(&pSet->neighbors, n));
  YFMinutia* arMinutiae = YFSubRecordMinutiae(pSet);
  YFNeighborEntry* arEntries = YFSubRecordEntries(pSet);
  // The span was taken through the cursor when the header was read; it holds
  // exactly n minutiae of bytesPerMinutia bytes, so the loop reads inside it.
  YSizeType b = stored.bytesPerMinutia;
  if (b < 4u + stored.hasQuality + stored.hasCurvature + stored.hasG ||
      pSet->stored.minutiaeSize != static_cast<YSizeType>(n) * b) {
    return FormatError();
  }
  const YUInt8* p = pSet->stored.pMinutiae;
  for (YInt32 i = 0; i < n; ++i, p += b) {
    YUInt32 word = static_cast<YUInt32>(p[0]) | static_cast<YUInt32>(p[1]) << 8 | static_cast<YUInt32>(p[2]) << 16 |
                   static_cast<YUInt32>(p[3]) << 24;
    YFMinutia m{};
    m.Angle = static_cast<YUInt8>(word & 0xFF);
    YInt32 type = static_cast<YInt32>((word >> 8) & 3);
    m.Y = static_cast<YUInt16>((word >> 10) & 0x7FF);
    m.X = static_cast<YUInt16>(word >> 21);
    if (checkCoordinates && (m.X > stored.maxX || m.Y > stored.maxY)) return FormatError();
    if (type == 3) return FormatError();
    if (exchange && type != yfmtUnknown) type = type == yfmtEnd ? yfmtBifurcation : yfmtEnd;
    m.Type = type;
    YSizeType at = 4;
    m.Quality = 0;
    if (stored.hasQuality) {
      YUInt8 quality = p[at++];
      if (quality > 100) return FormatError();
      m.Quality = stored.dropQuality ? 0 : quality;
    }
    m.Curvature = 255;
    if (stored.hasCurvature) {
      YUInt8 curvature = p[at++];
      m.Curvature = stored.dropCurvature ? 255 : curvature;
    }
    m.G = 255;
    if (stored.hasG) {
      YUInt8 g = p[at++];
      m.G = stored.dropG ? 255 : g;
    }
    arMinutiae[i] = m;
    YFNeighborEntryMakeEmpty(&arEntries[i]);
  }
  if (stored.skipRidgeCounts || !IsValidRidgeCountsType(stored.ridgeCountsType)) {
    pSet->tableRidgeCountsType = yfrctNone;
    pSet->neighborsBuilt = 1;
  } else {
    ycore::ByteCursor block(pSet->stored.pRidgeCounts, pSet->stored.ridgeCountsSize);
    Y_CHECK(YFSubRecordDecodeRidgeCounts(hSubRecord, &block, stored.ridgeCountsType, Y_FALSE));
  }
  pSet->decoded = 1;
  return Y_OK;
}

YResult YFSubRecordWriteV2(HYFSubRecord hSubRecord, YFByteWriter* pWriter, YInt32 bytesPerMinutia, YBoolean hasQuality,
                           YBoolean hasCurvature, YBoolean hasG, YFRidgeCountsType ridgeCountsType,
                           YSizeType blockSize) noexcept {
  Y_CHECK_ARG_NULL(hSubRecord);
  YFSubRecord_* pSet = YFSubRecordOf(hSubRecord);
  OwnerRef owner;
  Y_CHECK(owner.Fetch(pSet));
  YFRecord_* pRecord = owner.get();
  bool isMain = SetIndexOf(pRecord, hSubRecord) == kYFSubRecordMain;
  YInt32 n = pSet->minutiae.count;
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
    if (m.X >= 2048 || m.Y >= 2048 || !YFRecordAreCoordinatesValid(pRecord, m.X, m.Y) ||
        static_cast<YUInt32>(m.Type) > 3u || m.Quality > 100) {
      return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    }
    YUInt32 type = m.Type == yfmtOther ? 0u : static_cast<YUInt32>(m.Type);
    Y_CHECK(pWriter->WriteUInt32LE(static_cast<YUInt32>(m.X) << 21 | static_cast<YUInt32>(m.Y) << 10 | type << 8 | m.Angle));
    if (hasQuality) Y_CHECK(pWriter->WriteUInt8(m.Quality));
    if (hasCurvature) Y_CHECK(pWriter->WriteUInt8(m.Curvature));
    if (hasG) Y_CHECK(pWriter->WriteUInt8(m.G));
    Y_CHECK(pWriter->WriteZeros(static_cast<YSizeType>(bytesPerMinutia - 4 - optional)));
  }
  if (isMain) Y_CHECK(pWriter->WriteUInt8(static_cast<YUInt32>(ridgeCountsType)));
  Y_CHECK(pWriter->WriteUInt16LE(static_cast<YUInt32>(blockSize)));
  return YFSubRecordEncodeRidgeCounts(hSubRecord, pWriter, ridgeCountsType, blockSize);
}
