// The marker-syntax lossless JPEG decoder (process SOF3, Huffman coding):
// the system's own, since the linked libjpeg refuses the lossless process and
// the system must read the lossless files it writes.  Scope: 8-bit samples,
// 1 to 4 components whose sampling factors are all 1, predictors 1 to 7 as
// the lossless process defines them (predictors 5 and 6 halve the difference
// of two neighbours), point transforms, restart intervals that start on a
// row, interleaved and separate scans.  Huffman tables are taken by their
// identifier whatever their class: NIST's encoder writes class 1, the
// standard class 0.  No colour transform is applied.
//
// The stream is held in memory and read through the kit's cursor; the
// entropy-coded data are read byte by byte within it.
#include "media/formats/jpeg_private.h"

#include <cstring>

namespace {

using ymedia::LosslessHuffmanTable;
using ymedia::LosslessJpegHeader;

constexpr YInt32 kMaxComponents = 4;
constexpr YInt32 kMaxTables = 4;

YResult OutOfScope() { return Y_REPORT(Y_E_NOT_SUPPORTED, u"Not supported lossless JPEG configuration", nullptr); }

struct Component {
  YUInt8 id;
  YInt32 tableIndex;  // of the current scan
};

struct Frame {
  bool haveFrame = false;
  YUInt32 width = 0, height = 0;
  YInt32 componentCount = 0;
  Component components[kMaxComponents] = {};
  bool haveTable[kMaxTables] = {};
  LosslessHuffmanTable tables[kMaxTables];
  YUInt32 restartInterval = 0;
};

// The entropy-coded bits of one scan, most significant first: 0xFF 0x00 is
// a data byte 0xFF, any other byte after 0xFF a marker, where the data end.
// Past the end of the data the reader delivers 0 bits and counts them.
struct ScanBits {
  const YUInt8* data;
  YSizeType size;
  YSizeType next;       // next byte to load
  YUInt64 buffer = 0;   // left-aligned
  YInt32 count = 0;
  YUInt64 overrun = 0;  // bits delivered past the end of the data
  bool atMarker = false;

  void Fill() {
    while (count <= 56) {
      YUInt64 byte = 0;
      if (!atMarker && next < size) {
        byte = data[next];
        if (byte == 0xFF) {
          if (next + 1 < size && data[next + 1] == 0x00) {
            next += 2;
          } else {
            atMarker = true;  // next stays on the marker
            byte = 0;
            overrun += 8;
          }
        } else {
          ++next;
        }
      } else {
        overrun += 8;
      }
      buffer |= byte << (56 - count);
      count += 8;
    }
  }
  YUInt32 Peek16() {
    if (count < 16) Fill();
    return static_cast<YUInt32>(buffer >> 48);
  }
  YUInt32 Take(YInt32 n) {
    if (n == 0) return 0;
    if (count < n) Fill();
    const YUInt32 value = static_cast<YUInt32>(buffer >> (64 - n));
    buffer <<= n;
    count -= n;
    return value;
  }
  bool InsideData() const { return overrun <= static_cast<YUInt64>(count); }
  // Drops the buffered bits and moves to the next marker: at the end of a
  // scan or of a restart interval only the fill bits of the last byte are
  // left, and any bytes before the marker are skipped.
  void ToMarker() {
    buffer = 0;
    count = 0;
    overrun = 0;
    atMarker = false;
    while (next < size && !(data[next] == 0xFF && next + 1 < size && data[next + 1] != 0x00)) ++next;
  }
};

YResult DecodeSymbol(ScanBits* pBits, const LosslessHuffmanTable& table, YInt32* pSymbol) {
  const YUInt32 window = pBits->Peek16();
  const YUInt16 entry = table.lookup[window >> 8];
  if (entry != 0) {
    pBits->Take(entry >> 8);
    *pSymbol = entry & 0xFF;
    return Y_OK;
  }
  for (YInt32 length = 9; length <= table.maxLength; ++length) {
    const YInt32 code = static_cast<YInt32>(window >> (16 - length));
    if (code <= table.maxCode[length]) {
      pBits->Take(length);
      *pSymbol = table.values[table.valPtr[length] + code - table.minCode[length]];
      return Y_OK;
    }
  }
  return ycore::FileFormat();
}

// The prediction of a sample from its neighbours (the lossless process's
// predictors, the first row and column and restart rules applied by the caller).
YInt32 Predict(YInt32 predictor, YInt32 ra, YInt32 rb, YInt32 rc) {
  switch (predictor) {
    case 1: return ra;
    case 2: return rb;
    case 3: return rc;
    case 4: return ra + rb - rc;
    case 5: return ra + ((rb - rc) >> 1);
    case 6: return rb + ((ra - rc) >> 1);
    default: return (ra + rb) >> 1;
  }
}

// Moves past the restart marker that must stand at the position (fill bytes
// before it allowed).
YResult SkipRestartMarker(ScanBits* pBits, YInt32 expected) {
  pBits->ToMarker();
  YSizeType p = pBits->next;
  while (p < pBits->size && pBits->data[p] == 0xFF && p + 1 < pBits->size && pBits->data[p + 1] == 0xFF) ++p;
  if (p + 1 >= pBits->size) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  if (pBits->data[p] != 0xFF || pBits->data[p + 1] != 0xD0 + expected) return ycore::FileFormat();
  pBits->next = p + 2;
  return Y_OK;
}

struct ScanPlan {
  YInt32 count;
  YInt32 components[kMaxComponents];  // frame component indices
  YInt32 predictor;
  YInt32 pointTransform;
};

// Decodes one scan's entropy-coded data from *pPosition, leaving it after
// the data (on the marker that follows them).
YResult DecodeScan(const Frame& frame, const ScanPlan& plan, const YUInt8* pData, YSizeType size,
                   YSizeType* pPosition, YUInt8* pPixels, YSizeType rowStride) {
  const YUInt32 width = frame.width, height = frame.height;
  const YInt32 step = frame.componentCount;
  const YInt32 mask = 0xFF >> plan.pointTransform;
  const YInt32 initial = 1 << (8 - plan.pointTransform - 1);
  const YUInt32 interval = frame.restartInterval;
  if (interval != 0 && interval % width != 0) return OutOfScope();
  const YUInt32 rowsPerInterval = interval / (width == 0 ? 1 : width);
  ScanBits bits{pData, size, *pPosition};
  YUInt32 rowsSinceRestart = 0;
  YInt32 nextRestart = 0;
  for (YUInt32 y = 0; y < height; ++y) {
    if (rowsPerInterval != 0 && y != 0 && y % rowsPerInterval == 0) {
      Y_CHECK(SkipRestartMarker(&bits, nextRestart));
      nextRestart = (nextRestart + 1) & 7;
      rowsSinceRestart = 0;
    }
    YUInt8* pRow = pPixels + static_cast<YSizeType>(y) * rowStride;
    const YUInt8* pAbove = y > 0 ? pRow - rowStride : pRow;
    for (YUInt32 x = 0; x < width; ++x) {
      for (YInt32 i = 0; i < plan.count; ++i) {
        const YInt32 c = plan.components[i];
        const YSizeType at = static_cast<YSizeType>(x) * step + c;
        YInt32 prediction;
        if (rowsSinceRestart == 0) {
          prediction = x == 0 ? initial : pRow[at - step];
        } else if (x == 0) {
          prediction = pAbove[at];
        } else {
          prediction = Predict(plan.predictor, pRow[at - step], pAbove[at], pAbove[at - step]);
        }
        YInt32 category = 0;
        Y_CHECK(DecodeSymbol(&bits, frame.tables[frame.components[c].tableIndex], &category));
        if (category > 16) return ycore::FileFormat();
        const YInt32 difference = ymedia::ExtendDifference(bits.Take(category < 16 ? category : 0), category);
        pRow[at] = static_cast<YUInt8>((prediction + difference) & mask);
      }
    }
    if (!bits.InsideData()) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
    ++rowsSinceRestart;
  }
  bits.ToMarker();
  *pPosition = bits.next;
  if (plan.pointTransform != 0) {
    for (YUInt32 y = 0; y < height; ++y) {
      YUInt8* pRow = pPixels + static_cast<YSizeType>(y) * rowStride;
      for (YUInt32 x = 0; x < width; ++x) {
        for (YInt32 i = 0; i < plan.count; ++i) {
          YUInt8& sample = pRow[static_cast<YSizeType>(x) * step + plan.components[i]];
          sample = static_cast<YUInt8>(sample << plan.pointTransform);
        }
      }
    }
  }
  return Y_OK;
}

YResult ReadFrame(ycore::ByteCursor* pSegment, Frame* pFrame) {
  YUInt8 precision = 0, count = 0;
  YUInt16 height = 0, width = 0;
  Y_CHECK(pSegment->ReadUInt8(&precision));
  Y_CHECK(pSegment->ReadUInt16BE(&height));
  Y_CHECK(pSegment->ReadUInt16BE(&width));
  Y_CHECK(pSegment->ReadUInt8(&count));
  // A height of 0 would be given later by a DNL segment.
  if (precision != 8 || count < 1 || count > kMaxComponents || height == 0) return OutOfScope();
  if (width == 0) return ycore::FileFormat();
  for (YInt32 c = 0; c < count; ++c) {
    YUInt8 bytes[3] = {};
    Y_CHECK(pSegment->ReadBlock(bytes, sizeof bytes));
    if (bytes[1] != 0x11) return OutOfScope();
    pFrame->components[c] = {bytes[0], -1};
  }
  pFrame->width = width;
  pFrame->height = height;
  pFrame->componentCount = count;
  pFrame->haveFrame = true;
  return Y_OK;
}

YResult ReadTables(ycore::ByteCursor* pSegment, Frame* pFrame) {
  while (!pSegment->AtEnd()) {
    YUInt8 tableByte = 0;
    YUInt8 bits[16];
    Y_CHECK(pSegment->ReadUInt8(&tableByte));
    Y_CHECK(pSegment->ReadBlock(bits, sizeof bits));
    YInt32 count = 0;
    for (YUInt8 n : bits) count += n;
    const YInt32 index = tableByte & 0x0F;
    if (count > 256 || index >= kMaxTables) return ycore::FileFormat();
    const YUInt8* pValues = nullptr;
    Y_CHECK(pSegment->View(static_cast<YSizeType>(count), &pValues));
    Y_CHECK(ymedia::BuildLosslessHuffmanTable(bits, 16, pValues, count, 16, &pFrame->tables[index]));
    pFrame->haveTable[index] = true;
  }
  return Y_OK;
}

YResult ReadScanHeader(ycore::ByteCursor* pSegment, Frame* pFrame, ScanPlan* pPlan) {
  if (!pFrame->haveFrame) return ycore::FileFormat();
  YUInt8 count = 0;
  Y_CHECK(pSegment->ReadUInt8(&count));
  if (count < 1 || count > pFrame->componentCount) return ycore::FileFormat();
  pPlan->count = count;
  for (YInt32 i = 0; i < count; ++i) {
    YUInt8 bytes[2] = {};
    Y_CHECK(pSegment->ReadBlock(bytes, sizeof bytes));
    YInt32 found = -1;
    for (YInt32 c = 0; c < pFrame->componentCount; ++c) {
      if (pFrame->components[c].id == bytes[0]) found = c;
    }
    const YInt32 table = bytes[1] >> 4;
    if (found < 0 || table >= kMaxTables || !pFrame->haveTable[table]) return ycore::FileFormat();
    pFrame->components[found].tableIndex = table;
    pPlan->components[i] = found;
  }
  YUInt8 tail[3] = {};
  Y_CHECK(pSegment->ReadBlock(tail, sizeof tail));
  pPlan->predictor = tail[0];
  pPlan->pointTransform = tail[2] & 0x0F;
  if (pPlan->predictor < 1 || pPlan->predictor > 7) return ycore::FileFormat();
  if (pPlan->pointTransform >= 8) return OutOfScope();
  return Y_OK;
}

void ReadJfif(ycore::ByteCursor segment, LosslessJpegHeader* pHeader) {
  YUInt8 id[5] = {}, version[2] = {}, unit = 0;
  YUInt16 x = 0, y = 0;
  if (Y_FAILED(segment.ReadBlock(id, sizeof id)) || std::memcmp(id, "JFIF", 5) != 0 ||
      Y_FAILED(segment.ReadBlock(version, sizeof version)) || Y_FAILED(segment.ReadUInt8(&unit)) ||
      Y_FAILED(segment.ReadUInt16BE(&x)) || Y_FAILED(segment.ReadUInt16BE(&y))) {
    ycore::ErrorClearLast();
    return;
  }
  pHeader->hasJfif = true;
  pHeader->densityUnit = unit;
  pHeader->xDensity = x;
  pHeader->yDensity = y;
}

}  // namespace

namespace ymedia {

YResult DecodeLosslessJpeg(const YUInt8* pData, YSizeType size, LosslessJpegHeader* pHeader, YUInt8* pPixels,
                           YSizeType rowStride) noexcept {
  *pHeader = {0, 0, 0, false, 0, 1, 1};
  ycore::ByteCursor cursor(pData, size);
  YUInt8 soi[2] = {};
  Y_CHECK(cursor.ReadBlock(soi, sizeof soi));
  if (soi[0] != 0xFF || soi[1] != 0xD8) return ycore::FileFormat();
  Frame frame;
  bool decodedAny = false;
  for (;;) {
    // The next marker, after any fill bytes.
    // A stream that ends after its last scan lacks only its EOI.
    if (decodedAny && cursor.AtEnd()) break;
    YUInt8 byte = 0;
    Y_CHECK(cursor.ReadUInt8(&byte));
    if (byte != 0xFF) return ycore::FileFormat();
    do {
      Y_CHECK(cursor.ReadUInt8(&byte));
    } while (byte == 0xFF);
    const YUInt8 marker = byte;
    if (marker == 0xD9) break;                                  // EOI
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no segment
    YUInt16 length = 0;
    Y_CHECK(cursor.ReadUInt16BE(&length));
    if (length < 2) return ycore::FileFormat();
    ycore::ByteCursor segment;
    Y_CHECK(cursor.Slice(length - 2u, &segment));
    if (marker == 0xC3) {
      if (frame.haveFrame) return ycore::FileFormat();
      Y_CHECK(ReadFrame(&segment, &frame));
      pHeader->width = frame.width;
      pHeader->height = frame.height;
      pHeader->componentCount = frame.componentCount;
      if (pPixels == nullptr) return Y_OK;
    } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8) {
      return OutOfScope();  // another process, or arithmetic coding
    } else if (marker == 0xC4) {
      Y_CHECK(ReadTables(&segment, &frame));
    } else if (marker == 0xDD) {
      YUInt16 interval = 0;
      Y_CHECK(segment.ReadUInt16BE(&interval));
      frame.restartInterval = interval;
    } else if (marker == 0xE0 && !frame.haveFrame && !pHeader->hasJfif) {
      ReadJfif(segment, pHeader);
    } else if (marker == 0xDA) {
      ScanPlan plan = {};
      Y_CHECK(ReadScanHeader(&segment, &frame, &plan));
      YSizeType position = cursor.Position();
      Y_CHECK(DecodeScan(frame, plan, pData, size, &position, pPixels, rowStride));
      Y_CHECK(cursor.Seek(position));
      decodedAny = true;
    }
  }
  if (!frame.haveFrame) return ycore::FileFormat();
  if (!decodedAny) return Y_REPORT_CODE(Y_E_END_OF_STREAM);
  return Y_OK;
}

YResult ReadStreamToMemory(HYStream hStream, const YUInt8* pPrefix, YSizeType prefixSize, YUInt64 limit,
                           YUInt8** ppData, YSizeType* pSize) noexcept {
  *ppData = nullptr;
  *pSize = 0;
  YSizeType capacity = prefixSize + 65536;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocate(capacity, &pBlock));
  YUInt8* pData = static_cast<YUInt8*>(pBlock);
  if (prefixSize != 0) std::memcpy(pData, pPrefix, prefixSize);
  YSizeType used = prefixSize;
  for (;;) {
    if (used == capacity) {
      if (capacity >= limit) {
        YMemoryFree(pData);
        return Y_REPORT(Y_E_NOT_SUPPORTED, u"Image dimensions exceed the decoding limit", nullptr);
      }
      const YSizeType grown = capacity * 2 > limit ? static_cast<YSizeType>(limit) : capacity * 2;
      void* pGrown = pData;
      YResult result = YMemoryReallocate(&pGrown, grown);
      if (Y_FAILED(result)) {
        YMemoryFree(pData);
        return result;
      }
      pData = static_cast<YUInt8*>(pGrown);
      capacity = grown;
    }
    YSizeType read = 0;
    YResult result = YStreamRead(hStream, pData + used, capacity - used, &read);
    if (Y_FAILED(result)) {
      YMemoryFree(pData);
      return result;
    }
    if (read == 0) break;
    used += read;
  }
  *ppData = pData;
  *pSize = used;
  return Y_OK;
}

}  // namespace ymedia
