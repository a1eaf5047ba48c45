// The version-1 stored form of finger records: no magic and no image size,
// 11-bit offsets from a stored origin, 240 angle steps per turn, the main set
// only.  The reader widens the record to cover what it reads; the writer keeps
// what falls inside the 2048-unit window and measures exactly what it writes.
#include "biometrics/records/records_internal.h"

#include <algorithm>
#include <vector>

namespace {

// These four bits make up the first stored byte, which is why the reader refuses any value of 16
// or more.
constexpr YUInt32 kV1Curvatures = 0x1;
constexpr YUInt32 kV1SingularPoints = 0x2;
constexpr YUInt32 kV1Grid = 0x4;
constexpr YUInt32 kV1Gs = 0x8;
// Limits what the reader keeps, not what may be stored: the count field has 16 bits and the writer
// accepts up to 65535.
constexpr YInt32 kV1MaxMinutiae = 255;
constexpr YInt32 kV1MaxPointsOfAKind = 15;

using ycore::FileFormat;

// 240 steps per turn to 256 and back, rounded.
YInt32 AngleFrom240(YInt32 a) { return (a * 256 + 120) / 240; }
// Byte angle 64 becomes 60, and 255 becomes 239. The result stays below 240, so a real angle can
// never collide with 255, the stored mark for no angle.
YUInt32 AngleTo240(YInt32 b) { return static_cast<YUInt32>((b * 240 + 128) / 256); }

// Packs x offset, y offset, kind and angle into 11, 11, 2 and 8 bits from the top. Offsets 1 and
// 2, kind 1 and angle 60 give 0x20093C. Nothing is masked, so an oversized value would corrupt its
// neighbour; callers must check ranges first.
YUInt32 Word(YInt32 dx, YInt32 dy, YUInt32 kind, YUInt32 angle) {
  return static_cast<YUInt32>(dx) << 21 | static_cast<YUInt32>(dy) << 10 | kind << 8 | angle;
}

// The record grows to cover a point read.
void Cover(YFRecord_* pRecord, YInt32 x, YInt32 y) {
  // A point at x needs a width of x + 1. Callers pass at most 2047, so the result is at most 2048
  // and fits 16 bits.
  pRecord->width = static_cast<YUInt16>(std::max<YInt32>(pRecord->width, x + 1));
  pRecord->height = static_cast<YUInt16>(std::max<YInt32>(pRecord->height, y + 1));
}

// Applies to absolute coordinates, after the origin is added. A stored origin may be negative, so
// both ends need testing.
bool InRange(YInt32 v) { return v >= 0 && v <= 2047; }

}  // namespace

// Adds up the section sizes and can also return the encoded grid, so that the writer emits the
// very bytes that were measured. A caller passing ppEncodedGrid owns the block and must free it.
YResult YFRecordMeasureV1(YFMinutiaFormat minutiaFormat, YInt32 minutiaCount, YInt32 singularPointCount, YInt32 boWidth,
                          YInt32 boHeight, const YUInt8* pGrid, YSizeType* pEncodedGridSize, YUInt8** ppEncodedGrid,
                          YSizeType* pSize) noexcept {
  if (ppEncodedGrid != nullptr) *ppEncodedGrid = nullptr;
  if (pEncodedGridSize != nullptr) *pEncodedGridSize = 0;
  Y_CHECK_ARG_NULL(pSize);
  YSizeType n = minutiaCount < 0 ? 0 : static_cast<YSizeType>(minutiaCount);
  // A 7-byte head, four bytes per minutia, and one more for each of curvature and G. Ten minutiae
  // with both take 7 + 50 + 10 = 67 bytes.
  YSizeType size = 7 + n * ((minutiaFormat & yfmfHasCurvature) != 0 ? 5 : 4) + ((minutiaFormat & yfmfHasG) != 0 ? n : 0);
  // The count byte exists only when there are points: three points add 13 bytes and none add
  // nothing.
  if (singularPointCount > 0) size += 4 * static_cast<YSizeType>(singularPointCount) + 1;
  if (boWidth > 0 && boHeight > 0) {
    // The upper bound is two dimension bytes plus one byte per block. With no grid data to encode,
    // this bound is the size reported.
    YSizeType largest = static_cast<YSizeType>(boWidth) * static_cast<YSizeType>(boHeight) + 2;
    if (pGrid == nullptr) {
      size += largest;
    } else {
      YUInt8* pEncoded = nullptr;
      Y_CHECK(YMemoryAllocate(largest, reinterpret_cast<void**>(&pEncoded)));
      YUInt16 encodedSize = 0;
      YFRecordEncodeBlockOrientations(boWidth, boHeight, pGrid, pEncoded, &encodedSize);
      size += encodedSize;
      if (pEncodedGridSize != nullptr) *pEncodedGridSize = encodedSize;
      // Ownership moves to the caller when it asked for the block; otherwise the encoding served
      // only to learn its length.
      if (ppEncodedGrid != nullptr) {
        *ppEncodedGrid = pEncoded;
      } else {
        YMemoryFree(pEncoded);
      }
    }
  }
  *pSize = size;
  return Y_OK;
}

// Gives the size for planned counts. With a grid it is an upper bound, because no orientation data
// is available to compress, and a later save may come out smaller.
YResult YFRecordCalculateSizeV1(YFMinutiaFormat minutiaFormat, YInt32 minutiaCount, YInt32 coreCount, YInt32 deltaCount,
                                YInt32 doubleCoreCount, YInt32 boWidth, YInt32 boHeight, YSizeType* pSize) noexcept {
  if (static_cast<YUInt32>(minutiaFormat) >= 8u) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  // Only upper limits are tested here. Negative counts are taken as zero below and in the
  // measuring function.
  if (minutiaCount >= 256 || coreCount > kV1MaxPointsOfAKind || deltaCount > kV1MaxPointsOfAKind ||
      doubleCoreCount > kV1MaxPointsOfAKind || boWidth > 128 || boHeight > 128) {
    return Y_REPORT_CODE(Y_E_ARGUMENT_OUT_OF_RANGE);
  }
  if (pSize == nullptr) return Y_REPORT_CODE(Y_E_ARGUMENT_NULL);
  YInt32 points = std::max(coreCount, 0) + std::max(deltaCount, 0) + std::max(doubleCoreCount, 0);
  return YFRecordMeasureV1(minutiaFormat, minutiaCount, points, boWidth, boHeight, nullptr, nullptr, nullptr, pSize);
}

// Parses in stored order: head, minutiae, singular points, grid, G values. Minutiae collect in a
// local list and reach the sub-record only at the end, while points and grid go straight into the
// record; the calling dispatcher resets it on failure.
YResult YFRecordReadV1(HYFRecord hRecord, const YUInt8* pBuffer, YSizeType bufferLength, YUInt32 flags,
                       YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  Y_CHECK_ARG_NULL(pBuffer);
  if (bufferLength <= 6) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  // The smallest size, from which each kept point and the grid widen the record.
  pRecord->width = 1;
  pRecord->height = 1;
  pRecord->horzResolution = kNativePpi;
  pRecord->vertResolution = kNativePpi;
  ycore::ByteCursor cursor(pBuffer, bufferLength);
  YUInt8 stored = 0;
  Y_CHECK(cursor.ReadUInt8(&stored));
  if (stored >= 16) return FileFormat();
  bool skipCurvatures = (flags & YFR_SKIP_CURVATURES) != 0;
  bool skipGs = (flags & YFR_SKIP_GS) != 0;
  // The record advertises a value only if the buffer has it and the caller did not skip it.
  pRecord->minutiaFormat = ((stored & kV1Curvatures) != 0 && !skipCurvatures ? yfmfHasCurvature : 0) |
                           ((stored & kV1Gs) != 0 && !skipGs ? yfmfHasG : 0);
  YUInt8 originBytes[3] = {};
  YUInt16 count = 0;
  Y_CHECK(cursor.ReadUInt8(&pRecord->g));
  Y_CHECK(cursor.ReadBlock(originBytes, 3));
  Y_CHECK(cursor.ReadUInt16LE(&count));
  // The origin is a 24-bit little-endian number with x in the upper 12 bits and y in the lower,
  // each biased by 2048. Bytes 32 48 86 in hex form 0x864832, which is x 100 and y 50.
  YUInt32 origin = originBytes[0] | static_cast<YUInt32>(originBytes[1]) << 8 | static_cast<YUInt32>(originBytes[2]) << 16;
  YInt32 originX = static_cast<YInt32>((origin >> 12) & 0xFFF) - 2048;
  YInt32 originY = static_cast<YInt32>(origin & 0xFFF) - 2048;
  // Follows the stored flag and not the skip flag: skipped curvature bytes still occupy the buffer
  // and must be stepped over.
  YSizeType entrySize = (stored & kV1Curvatures) != 0 ? 5 : 4;
  const YUInt8* p = nullptr;
  Y_CHECK(cursor.View(count * entrySize, &p));
  HYFSubRecord hMain = pRecord->subRecords[kYFSubRecordMain];
  if (hMain == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YFSubRecord_* pMain = YFSubRecordOfUnchecked(hMain);

  // Which kept minutia every stored one became (-1: dropped), for the G
  // section; made only now that the buffer is known to hold the minutiae.
  std::vector<YInt32> keptIndex;
  std::vector<YFMinutia> kept;
  // The function is noexcept, so an allocation exception that escaped would end the process; it
  // becomes an error code instead.
  try {
    keptIndex.assign(count, -1);
    kept.reserve(std::min<YSizeType>(count, kV1MaxMinutiae));
  } catch (...) {
    return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  }
  for (YSizeType i = 0; i < count; ++i, p += entrySize) {
    YUInt32 word = ycore::LoadUInt32LE(p);
    YInt32 angle = static_cast<YInt32>(word & 0xFF);
    YInt32 type = static_cast<YInt32>((word >> 8) & 3);
    // A malformed entry fails the whole load, and this test comes before the range test so that
    // entries about to be dropped are checked too.
    if (type == 3 || angle >= 240) return FileFormat();
    YInt32 x = originX + static_cast<YInt32>(word >> 21);
    YInt32 y = originY + static_cast<YInt32>((word >> 10) & 0x7FF);
    // Points outside 0 to 2047 and those beyond the first 255 kept are dropped without an error.
    // Their keptIndex stays -1.
    if (!InRange(x) || !InRange(y) || kept.size() >= static_cast<YSizeType>(kV1MaxMinutiae)) continue;
    YFMinutia m{};
    m.X = static_cast<YUInt16>(x);
    m.Y = static_cast<YUInt16>(y);
    m.Type = type;
    m.Angle = static_cast<YUInt8>(AngleFrom240(angle));
    m.Quality = 0;
    // 255 means no curvature, and the writer relies on that value to decide whether the section is
    // needed.
    m.Curvature = entrySize == 5 && !skipCurvatures ? p[4] : 255;
    m.G = 255;
    // Must precede push_back, as the current size is the index the new element will get.
    keptIndex[i] = static_cast<YInt32>(kept.size());
    kept.push_back(m);
    Cover(pRecord, x, y);
  }

  if ((stored & kV1SingularPoints) != 0) {
    YUInt8 pointCount = 0;
    Y_CHECK(cursor.ReadUInt8(&pointCount));
    const YUInt8* q = nullptr;
    // Moves the cursor past all the points at once, so skipping or dropping some of them cannot
    // misalign the sections that follow.
    Y_CHECK(cursor.View(4u * pointCount, &q));
    bool skipPoints = (flags & YFR_SKIP_SINGULAR_POINTS) != 0;
    for (YInt32 i = 0; i < pointCount; ++i, q += 4) {
      YUInt32 word = ycore::LoadUInt32LE(q);
      YInt32 angle = static_cast<YInt32>(word & 0xFF);
      // 255 is accepted here, unlike for minutiae, since a point may have no angle. The check also
      // applies when the points are being skipped.
      if (angle >= 240 && angle != 255) return FileFormat();
      if (skipPoints) continue;
      YUInt32 kind = (word >> 8) & 3;
      YInt32 x = originX + static_cast<YInt32>(word >> 21);
      YInt32 y = originY + static_cast<YInt32>((word >> 10) & 0x7FF);
      // Kind 0 names no point type and is passed over, not treated as an error.
      if (kind == 0 || !InRange(x) || !InRange(y)) continue;
      Cover(pRecord, x, y);
      // Kinds 1, 2 and 3 are cores, double cores and deltas. Points past the fifteenth of a kind
      // are not added.
      if (kind == 1 && pRecord->cores.count < kV1MaxPointsOfAKind) {
        YFCore core{static_cast<YUInt16>(x), static_cast<YUInt16>(y), angle == 255 ? -1 : AngleFrom240(angle)};
        Y_CHECK(YListAdd(&pRecord->cores, nullptr, &core, sizeof core));
      } else if (kind == 2 && pRecord->doubleCores.count < kV1MaxPointsOfAKind) {
        YFDoubleCore point{static_cast<YUInt16>(x), static_cast<YUInt16>(y)};
        Y_CHECK(YListAdd(&pRecord->doubleCores, nullptr, &point, sizeof point));
      } else if (kind == 3 && pRecord->deltas.count < kV1MaxPointsOfAKind) {
        // The stored angle of a delta is not used; the three remaining fields get -1, the value a
        // core also has when its angle is absent.
        YFDelta delta{static_cast<YUInt16>(x), static_cast<YUInt16>(y), -1, -1, -1};
        Y_CHECK(YListAdd(&pRecord->deltas, nullptr, &delta, sizeof delta));
      }
    }
  }

  if ((stored & kV1Grid) != 0) {
    YUInt8 widthByte = 0, heightByte = 0;
    Y_CHECK(cursor.ReadUInt8(&widthByte));
    Y_CHECK(cursor.ReadUInt8(&heightByte));
    // Dimensions are stored minus one, so bytes 0 to 127 stand for 1 to 128 blocks.
    if (widthByte >= 128 || heightByte >= 128) return FileFormat();
    YInt32 boWidth = widthByte + 1, boHeight = heightByte + 1;
    const YUInt8* pCodes = nullptr;
    // The grid carries no length of its own. The rest of the buffer is offered to the decoder, and
    // the start is remembered so the cursor can be placed after the codes really used.
    YSizeType codesAt = cursor.Position(), codeLength = cursor.Remaining();
    Y_CHECK(cursor.View(codeLength, &pCodes));
    YUInt16 consumed = 0;
    if ((flags & YFR_SKIP_BLOCK_ORIENTATIONS) != 0) {
      Y_CHECK(YFRecordSetBoSize(hRecord, 0, 0));
      // A skipped grid is still decoded, with no destination, because its length is needed to find
      // the G values behind it.
      Y_CHECK(YFRecordDecodeBlockOrientations(pCodes, codeLength, boWidth, boHeight, nullptr, &consumed));
    } else {
      // Blocks are 16 units wide, so the last covered coordinate is 16 times the count minus one:
      // 128 blocks reach 2047.
      Cover(pRecord, 16 * boWidth - 1, 16 * boHeight - 1);
      // The grid must be sized before decoding, as blockOrientations is then read as the
      // destination.
      Y_CHECK(YFRecordSetBoSize(hRecord, boWidth, boHeight));
      Y_CHECK(YFRecordDecodeBlockOrientations(pCodes, codeLength, boWidth, boHeight, pRecord->blockOrientations,
                                              &consumed));
    }
    // The codes may run to the end of the buffer; those consumed are used.
    Y_CHECK(cursor.Seek(codesAt + consumed));
  }

  if ((stored & kV1Gs) != 0 && !skipGs) {
    const YUInt8* pGs = nullptr;
    // One byte per stored minutia, dropped ones included, so the section is count bytes long and
    // keptIndex maps each to its place in the kept list.
    Y_CHECK(cursor.View(count, &pGs));
    for (YSizeType i = 0; i < count; ++i) {
      if (keptIndex[i] >= 0) kept[static_cast<YSizeType>(keptIndex[i])].G = pGs[i];
    }
  }

  YInt32 n = static_cast<YInt32>(kept.size());
  // Minutiae and neighbor entries run in parallel and must have equal counts. The entry pointer is
  // fetched after both resizes, since a resize may move the storage.
  Y_CHECK(YListSetCount(&pMain->minutiae, n));
  Y_CHECK(YListSetCount(&pMain->neighbors, n));
  YFNeighborEntry* arEntries = YFSubRecordEntries(pMain);
  for (YInt32 i = 0; i < n; ++i) {
    YFSubRecordMinutiae(pMain)[i] = kept[static_cast<YSizeType>(i)];
    YFNeighborEntryMakeEmpty(&arEntries[i]);
  }
  // Every neighbor entry was just emptied, so the neighbors are marked as not built, while the
  // minutiae are marked as decoded.
  pMain->neighborsBuilt = 0;
  pMain->decoded = 1;
  // Reports where parsing stopped, which may be before the end of the buffer; trailing bytes are
  // not an error.
  if (pSize != nullptr) *pSize = cursor.Position();
  return Y_OK;
}

// Works in two passes: the first chooses the origin and selects what fits, the second writes
// exactly that selection. A size query stops between them.
YResult YFRecordWriteV1(HYFRecord hRecord, void* pBuffer, YSizeType bufferSize, YUInt32 flags, YBoolean sizeOnly,
                        YSizeType* pSize) noexcept {
  Y_CHECK_ARG_NULL(hRecord);
  if (!sizeOnly) Y_CHECK_ARG_NULL_UNLESS_EMPTY(pBuffer, bufferSize);
  Y_CHECK_ARG_NULL(pSize);
  YFRecord_* pRecord = YFRecordOfUnchecked(hRecord);
  if (YFRecordIsPalm(pRecord)) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Can not save palmprint YFRecord in V1 format", nullptr);
  }
  HYFSubRecord hMain = pRecord->subRecords[kYFSubRecordMain];
  if (hMain == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  Y_CHECK(YFRecordUpdateSubRecords(hRecord));
  YFSubRecord_* pMain = YFSubRecordOfUnchecked(hMain);
  // Keeps the values the record declares minus those the caller skips. Whether they are really
  // written also depends on the data, below.
  YFMinutiaFormat format = pRecord->minutiaFormat & 7 &
                           ~(((flags & YFR_SKIP_CURVATURES) != 0 ? yfmfHasCurvature : 0) |
                             ((flags & YFR_SKIP_GS) != 0 ? yfmfHasG : 0));
  bool points = (flags & YFR_SKIP_SINGULAR_POINTS) == 0;
  // The grid is written only on request, whereas curvatures, Gs and points are written unless
  // skipped.
  bool grid = (flags & YFR_SAVE_BLOCK_ORIENTATIONS) != 0 && pRecord->boWidth > 0 && pRecord->boHeight > 0;
  const YFMinutia* arMinutiae = YFSubRecordMinutiae(pMain);
  const YFCore* arCores = static_cast<const YFCore*>(pRecord->cores.items);
  const YFDelta* arDeltas = static_cast<const YFDelta*>(pRecord->deltas.items);
  const YFDoubleCore* arDoubleCores = static_cast<const YFDoubleCore*>(pRecord->doubleCores.items);

  // The origin: the smallest coordinates over what may be written, capped.
  YInt32 originX = -1, originY = -1;
  // -1 means no coordinate seen yet, which works because real coordinates are never negative. Both
  // axes are minimised separately, so the origin need not be an actual point.
  auto take = [&](YInt32 x, YInt32 y) {
    originX = originX < 0 ? x : std::min(originX, x);
    originY = originY < 0 ? y : std::min(originY, y);
  };
  for (YInt32 i = 0; i < pMain->minutiae.count; ++i) take(arMinutiae[i].X, arMinutiae[i].Y);
  if (points) {
    for (YInt32 i = 0; i < pRecord->cores.count; ++i) take(arCores[i].X, arCores[i].Y);
    for (YInt32 i = 0; i < pRecord->deltas.count; ++i) take(arDeltas[i].X, arDeltas[i].Y);
    for (YInt32 i = 0; i < pRecord->doubleCores.count; ++i) take(arDoubleCores[i].X, arDoubleCores[i].Y);
  }
  // Turns the untouched -1 of an empty record into 0. The cap keeps the biased value at 4095 or
  // less, which is what 12 bits can hold.
  originX = std::min(std::max(originX, 0), 2047);
  originY = std::min(std::max(originY, 0), 2047);
  // Captures the origin by reference, so it is valid only after the clamping above. With origin
  // 100, x = 2147 has offset 2047 and fits, while 2148 is left out.
  auto inside = [&](YInt32 x, YInt32 y) { return x - originX < 2048 && y - originY < 2048 && x >= originX && y >= originY; };

  // What will be written: the minutiae in the window, whether any carries a
  // curvature or a G, and the singular points in the window.
  std::vector<const YFMinutia*> written;
  // Only minutiae that will be written count here. If all of them have 255, the section is
  // omitted, and the reader fills in 255 again.
  bool anyCurvature = false, anyG = false;
  try {
    written.reserve(static_cast<YSizeType>(pMain->minutiae.count));
  } catch (...) {
    return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  }
  for (YInt32 i = 0; i < pMain->minutiae.count; ++i) {
    const YFMinutia& m = arMinutiae[i];
    if (!inside(m.X, m.Y)) continue;
    written.push_back(&m);
    anyCurvature |= m.Curvature != 255;
    anyG |= m.G != 255;
  }
  // The minutia count is stored in 16 bits, and the singular point count, tested below, in 8 bits
  // for all kinds together.
  if (written.size() > 65535) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
  bool curvatures = (format & yfmfHasCurvature) != 0 && anyCurvature;
  bool gs = (format & yfmfHasG) != 0 && anyG;
  YInt32 pointCount = 0;
  if (points) {
    for (YInt32 i = 0; i < pRecord->cores.count; ++i) pointCount += inside(arCores[i].X, arCores[i].Y) ? 1 : 0;
    for (YInt32 i = 0; i < pRecord->deltas.count; ++i) pointCount += inside(arDeltas[i].X, arDeltas[i].Y) ? 1 : 0;
    for (YInt32 i = 0; i < pRecord->doubleCores.count; ++i) {
      pointCount += inside(arDoubleCores[i].X, arDoubleCores[i].Y) ? 1 : 0;
    }
  }
  if (pointCount > 255) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);

  YFMinutiaFormat writtenFormat = (curvatures ? yfmfHasCurvature : 0) | (gs ? yfmfHasG : 0);
  YSizeType size = 0, encodedSize = 0;
  YUInt8* pEncoded = nullptr;
  // Measured from the selection, not from the record's own counts. With no grid the dimensions are
  // passed as 0, so no encoding is made and encodedSize stays 0.
  Y_CHECK(YFRecordMeasureV1(writtenFormat, static_cast<YInt32>(written.size()), pointCount,
                            grid ? pRecord->boWidth : 0, grid ? pRecord->boHeight : 0,
                            grid ? pRecord->blockOrientations : nullptr, &encodedSize, &pEncoded, &size));
  // Takes the encoded block over at once, so each return below frees it.
  ycore::Block freer(pEncoded);
  if (sizeOnly) {
    *pSize = size;
    return Y_OK;
  }
  // Tested before the first byte goes out, so a buffer that is too small is left untouched.
  if (bufferSize < size) return ycore::ReportInvalidArgument(u"bufferSize is insufficient", u"bufferSize");

  ycore::ByteWriter writer(pBuffer, bufferSize);
  // The flags describe the sections that follow and not what the caller asked for; the reader
  // finds each section by them alone.
  YUInt32 stored = (curvatures ? kV1Curvatures : 0) | (pointCount > 0 ? kV1SingularPoints : 0) |
                   (encodedSize > 0 ? kV1Grid : 0) | (gs ? kV1Gs : 0);
  Y_CHECK(writer.WriteUInt8(stored));
  Y_CHECK(writer.WriteUInt8(pRecord->g));
  YUInt32 origin = static_cast<YUInt32>(originX + 2048) << 12 | static_cast<YUInt32>(originY + 2048);
  // The low byte followed by the upper 16 bits in little-endian order makes the 24-bit origin: x
  // 100 and y 50 are written as 32 48 86 in hex.
  Y_CHECK(writer.WriteUInt8(origin & 0xFF));
  Y_CHECK(writer.WriteUInt16LE(origin >> 8));
  Y_CHECK(writer.WriteUInt16LE(static_cast<YUInt32>(written.size())));
  for (const YFMinutia* m : written) {
    // yfmtOther is stored as 0. A type above 3 would spill out of its two bits into the y offset,
    // so it stops the save.
    YUInt32 type = m->Type == yfmtOther ? 0u : static_cast<YUInt32>(m->Type);
    if (type > 3u) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
    Y_CHECK(writer.WriteUInt32LE(Word(m->X - originX, m->Y - originY, type, AngleTo240(m->Angle))));
    // The curvature directly follows its own word, while G values are gathered in a section at the
    // very end.
    if (curvatures) Y_CHECK(writer.WriteUInt8(m->Curvature));
  }
  if (pointCount > 0) {
    Y_CHECK(writer.WriteUInt8(static_cast<YUInt32>(pointCount)));
    // The three loops must apply the same window test as the counting above, or the count byte
    // would disagree with the entries.
    for (YInt32 i = 0; i < pRecord->cores.count; ++i) {
      const YFCore& core = arCores[i];
      if (!inside(core.X, core.Y)) continue;
      if (core.Angle < -1 || core.Angle > 255) return Y_REPORT_CODE(Y_E_INVALID_ARGUMENT);
      // An absent angle, -1, becomes 255; a real one is scaled, for example 128 to 120.
      YUInt32 angle = core.Angle == -1 ? 255u : AngleTo240(core.Angle);
      Y_CHECK(writer.WriteUInt32LE(Word(core.X - originX, core.Y - originY, 1, angle)));
    }
    for (YInt32 i = 0; i < pRecord->deltas.count; ++i) {
      const YFDelta& delta = arDeltas[i];
      // Deltas and double cores are written with 255 in the angle byte, so any delta angles in the
      // record are not saved.
      if (inside(delta.X, delta.Y)) Y_CHECK(writer.WriteUInt32LE(Word(delta.X - originX, delta.Y - originY, 3, 255)));
    }
    for (YInt32 i = 0; i < pRecord->doubleCores.count; ++i) {
      const YFDoubleCore& point = arDoubleCores[i];
      if (inside(point.X, point.Y)) Y_CHECK(writer.WriteUInt32LE(Word(point.X - originX, point.Y - originY, 2, 255)));
    }
  }
  // The encoded block already starts with its two dimension bytes, so none are written separately.
  if (encodedSize > 0) Y_CHECK(writer.WriteBlock(pEncoded, encodedSize));
  if (gs) {
    // Same order as the minutia words, because the reader matches the two by index.
    for (const YFMinutia* m : written) Y_CHECK(writer.WriteUInt8(m->G));
  }
  // Guards the agreement between measuring and writing: a section changed in only one of the two
  // places fails here, before a size is reported.
  if (writer.Written() != size) return Y_REPORT_CODE(Y_E_OPERATION_FAILED);
  *pSize = size;
  return Y_OK;
}
