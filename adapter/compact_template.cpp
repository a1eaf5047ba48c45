// The compact template's life and its finger record form: freeing (with
// the minutiae wiped: templates are biometric data), the stored version-2
// record's size, writer (version 2.6) and reader (any 2.x), the card form,
// minutiae and byte-matrix routines, and the integer CORDIC direction of a
// vector that the matcher and merge use.
#include "adapter/compact_template.h"

#include "biometrics/records/fixed_geometry.h"

#include "core/kit/byte_cursor.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

constexpr uint8_t kYfrMagic[3] = {'Y', 'F', 'R'};
// High nibble is the major version and low nibble the minor one, split the same way in
// ReadYfrBody.
constexpr uint8_t kWrittenVersion = 0x26;
constexpr uint8_t kWrittenHeaderSize = 25;
constexpr uint16_t kWrittenProductType = 512;

// Wipes before freeing, so count must be the number of entries allocated; a smaller count would
// leave minutiae behind in the heap.
void FreeMinutiae(CompactMinutia* p, size_t count) {
  if (p == nullptr) return;
  YPlatformSecureZero(p, count * sizeof(CompactMinutia));
  std::free(p);
}

// Bits 0, 1 and 2 of the format each stand for one optional byte per minutia: quality, curvature
// and G. Format 7 gives 3, so such a minutia takes 4 + 3 = 7 bytes.
int BitCount3(uint8_t format) { return (format & 1) + ((format >> 1) & 1) + ((format >> 2) & 1); }

// Type 3 is folded into 0 because ReadYfrMinutiae rejects a stored 3.
uint32_t StoredType(uint32_t type) { return type == 3 ? 0 : type; }

// Writes one minutia as the word X << 21 | Y << 10 | t << 8 | angle and the
// three extra bytes, after the writer's range checks.
int32_t WriteYfrMinutia(const CompactTemplate& t, const CompactMinutia& m, uint8_t* p) {
  // X and Y have 11 bits each in the word, so 2048 or more would spill into the neighbouring field
  // or be lost. For example X 100, Y 50, type 1, angle 64 packs to 0x0C80C940.
  if (m.X >= 2048 || m.Y >= 2048 || m.type > 3 || m.quality > 100) return kCompactOutOfRange;
  // Coordinates are in native units while width and height are in pixels, hence the conversion by
  // resolution before comparing.
  if (NativeToPixels(m.X, t.horzResolution) >= t.width) return kCompactOutOfRange;
  if (NativeToPixels(m.Y, t.vertResolution) >= t.height) return kCompactOutOfRange;
  uint32_t word = static_cast<uint32_t>(m.X) << 21 | static_cast<uint32_t>(m.Y) << 10 | StoredType(m.type) << 8 |
                  m.angle;
  ycore::StoreUInt32LE(p, word);
  p[4] = m.quality;
  p[5] = m.curvature;
  p[6] = m.G;
  return 0;
}

// Reads count minutiae of the given format and size into a new array.  A
// minutia must lie inside the template's image, as the library's record
// reader and the writer above require: a template read is one that writes.
int32_t ReadYfrMinutiae(ycore::ByteCursor* pCursor, const CompactTemplate& t, uint8_t count, uint8_t format,
                        uint8_t bytesPerMinutia, CompactMinutia** ppMinutiae) {
  *ppMinutiae = nullptr;
  // Checking the whole array here is what lets the loop below ignore the results of its reads.
  if (pCursor->CheckAvailable(count, bytesPerMinutia) != Y_OK) return kCompactBadFormat;
  // At least one entry is allocated, so an empty set still gets a non-null array.
  auto* minutiae = static_cast<CompactMinutia*>(std::calloc(count > 0 ? count : 1, sizeof(CompactMinutia)));
  if (minutiae == nullptr) return kCompactInternal;
  // Bytes per minutia that this reader does not know and skips: size 9 with format 3 leaves 9 - 4
  // - 2 = 3. ReadYfrBody has already refused sizes that would make this negative.
  int extra = bytesPerMinutia - 4 - BitCount3(format);
  for (uint8_t i = 0; i < count; ++i) {
    YUInt32 word = 0;
    // These values stand when the format omits the byte: quality 0, curvature and G 255.
    YUInt8 quality = 0, curvature = 255, g = 255;
    pCursor->ReadUInt32LE(&word);
    if (format & 1) pCursor->ReadUInt8(&quality);
    if (format & 2) pCursor->ReadUInt8(&curvature);
    if (format & 4) pCursor->ReadUInt8(&g);
    pCursor->Skip(static_cast<YUInt64>(extra));
    uint32_t type = (word >> 8) & 3u;
    uint32_t x = word >> 21, y = (word >> 10) & 2047u;
    if (type == 3 || quality > 100 || NativeToPixels(x, t.horzResolution) >= t.width ||
        NativeToPixels(y, t.vertResolution) >= t.height) {
      // The output pointer is still null here, so the caller cannot free this array a second time.
      FreeMinutiae(minutiae, count);
      return kCompactBadFormat;
    }
    CompactMinutia& m = minutiae[i];
    m.X = static_cast<uint16_t>(x);
    m.Y = static_cast<uint16_t>(y);
    m.type = type;
    m.angle = static_cast<uint8_t>(word);
    m.quality = quality;
    m.curvature = curvature;
    m.G = g;
  }
  *ppMinutiae = minutiae;
  return 0;
}

// A block of count entries of at least minSize bytes: count byte (low
// nibble), size byte, the entries.
int32_t SkipCountedBlock(ycore::ByteCursor* pCursor, uint8_t minSize) {
  // Only the low nibble counts: bytes 0x23 and 4 skip 3 * 4 = 12 bytes. The size is checked even
  // when the count is zero, so an empty block must still carry a valid size.
  YUInt8 count = 0, size = 0;
  if (pCursor->ReadUInt8(&count) != Y_OK || pCursor->ReadUInt8(&size) != Y_OK || size < minSize) return -1;
  return pCursor->Skip(static_cast<YUInt64>(count & 0x0F) * size) == Y_OK ? 0 : -1;
}

// Needs a zeroed template. A failure can leave it partly filled, and the caller then releases it
// with CompactTemplateFree.
int32_t ReadYfrBody(const uint8_t* pBytes, size_t length, CompactTemplate* t) {
  if (length < 3) return kCompactTooShort;
  // The magic is tested before the full length, so a short buffer of another kind is reported as a
  // bad format and not as too short.
  if (std::memcmp(pBytes, kYfrMagic, 3) != 0) return kCompactBadFormat;
  if (length < 19) return kCompactTooShort;
  int major = pBytes[3] >> 4, minor = pBytes[3] & 0x0F;
  uint8_t headerSize = pBytes[6];
  if (major != 2 || headerSize <= 18) return kCompactBadFormat;
  if (length < headerSize) return kCompactTooShort;
  ycore::ByteCursor head(pBytes, length);
  YUInt16 recordSize = 0, w = 0, h = 0, hr = 0, vr = 0;
  head.Seek(4);
  head.ReadUInt16LE(&recordSize);
  head.Seek(7);
  head.ReadUInt16LE(&w);
  head.ReadUInt16LE(&h);
  head.ReadUInt16LE(&hr);
  head.ReadUInt16LE(&vr);
  if (w == 0 || h == 0 || hr == 0 || vr == 0) return kCompactBadFormat;
  uint8_t position = pBytes[15], b16 = pBytes[16];
  if (position > 10 || (b16 >> 4) > 9 || ((b16 & 15) > 12 && (b16 & 15) != 15)) return kCompactBadFormat;
  t->width = w;
  t->height = h;
  t->horzResolution = hr;
  t->vertResolution = vr;
  uint32_t quality = pBytes[17];
  // Before minor version 6 the byte runs to 255 and is rescaled to 0..100 with rounding: 255 gives
  // 51255 / 510 = 100, 128 gives 25855 / 510 = 50.
  if (minor < 6) quality = (quality * 200 + 255) / 510;
  t->quality = static_cast<uint8_t>(quality);
  t->productType = 0;
  uint8_t flags = 0;
  // The header grew with the minor version: bytes 19 to 21 from minor 1, 22 and 23 from minor 4,
  // 24 from minor 5. Each step checks the header size before it uses its bytes.
  if (minor >= 1) {
    if (headerSize < 22) return kCompactBadFormat;
    t->productType = ycore::LoadUInt16LE(pBytes + 19);
    flags = pBytes[21];
  }
  if (minor >= 4) {
    if (headerSize < 24 || pBytes[22] > 9 || (pBytes[23] > 12 && pBytes[23] != 15)) return kCompactBadFormat;
  }
  if (minor >= 5 && headerSize < 25) return kCompactBadFormat;
  // Smallest record without any minutiae: the header, the set's leading bytes, the ridge block's
  // three bytes, three empty counted blocks and the orientation length. Minor versions 0 and 1
  // lack the set quality byte, hence 14 and not 15. Each flag bit adds a further set's count and
  // trailing length, plus its quality byte from minor 2.
  size_t minimal = static_cast<size_t>(headerSize) + (minor <= 1 ? 14 : 15);
  for (int bit = 0; bit < 5; ++bit)
    if (flags & (1u << bit)) minimal += minor <= 1 ? 3 : 4;
  if (recordSize < minimal) return kCompactBadFormat;
  if (length < recordSize) return kCompactTooShort;
  // The cursor ends at the record's own size, so bytes after the record in a longer buffer are
  // ignored.
  ycore::ByteCursor cursor(pBytes, recordSize);
  cursor.Seek(headerSize);
  YUInt8 format = 0, setQuality = 255, count = 0, bytesPerMinutia = 0;
  if (cursor.ReadUInt8(&format) != Y_OK) return kCompactBadFormat;
  if (minor >= 2 && cursor.ReadUInt8(&setQuality) != Y_OK) return kCompactBadFormat;
  if (cursor.ReadUInt8(&count) != Y_OK || cursor.ReadUInt8(&bytesPerMinutia) != Y_OK) return kCompactBadFormat;
  if (bytesPerMinutia < 4 + BitCount3(format)) return kCompactBadFormat;
  // The subtraction cannot wrap, because recordSize was checked against minimal above.
  if (static_cast<uint64_t>(count) * bytesPerMinutia > recordSize - minimal) return kCompactBadFormat;
  t->mainSetQuality = setQuality;
  int32_t result = ReadYfrMinutiae(&cursor, *t, count, format, bytesPerMinutia, &t->mainMinutiae);
  if (result != 0) return result;
  // The count is set only after the array exists, so that CompactTemplateFree never sees a count
  // with a null array from a failed read.
  t->mainCount = count;
  YUInt8 ridgeCountType = 0;
  YUInt16 ridgeBlock = 0;
  if (cursor.ReadUInt8(&ridgeCountType) != Y_OK || cursor.ReadUInt16LE(&ridgeBlock) != Y_OK ||
      cursor.Skip(ridgeBlock) != Y_OK)
    return kCompactBadFormat;
  // Without bit 0 parsing stops after the ridge block, and whatever the record holds beyond it is
  // left unread.
  if (flags & 1u) {
    if (SkipCountedBlock(&cursor, 4) != 0 || SkipCountedBlock(&cursor, 7) != 0 || SkipCountedBlock(&cursor, 4) != 0)
      return kCompactBadFormat;
    YUInt16 orientationLength = 0;
    if (cursor.ReadUInt16LE(&orientationLength) != Y_OK) return kCompactBadFormat;
    if (orientationLength != 0) {
      const YUInt8* pBlock = nullptr;
      // The orientation block is checked but not kept: it needs two leading bytes, neither above
      // 127.
      if (orientationLength < 2 || cursor.View(orientationLength, &pBlock) != Y_OK || pBlock[0] > 127 ||
          pBlock[1] > 127)
        return kCompactBadFormat;
    }
    YUInt8 secondQuality = 255, secondCount = 0;
    if (minor >= 2 && cursor.ReadUInt8(&secondQuality) != Y_OK) return kCompactBadFormat;
    if (cursor.ReadUInt8(&secondCount) != Y_OK) return kCompactBadFormat;
    t->secondSetQuality = secondQuality;
    // The second set has no format or size byte of its own and reuses those of the main set.
    result = ReadYfrMinutiae(&cursor, *t, secondCount, format, bytesPerMinutia, &t->secondMinutiae);
    if (result != 0) return result;
    t->secondCount = secondCount;
    YUInt16 trailing = 0;
    if (cursor.ReadUInt16LE(&trailing) != Y_OK || cursor.Skip(trailing) != Y_OK) return kCompactBadFormat;
  } else {
    t->secondSetQuality = 255;
  }
  // The product type is kept only when the minutiae carry both curvature and G.
  if ((format & 2) == 0 || (format & 4) == 0) t->productType = 0;
  return 0;
}

}  // namespace

// The arrays go first because their pointers and counts live in the structure, which is wiped
// last.
void CompactTemplateFree(CompactTemplate* pTemplate) {
  if (pTemplate == nullptr) return;
  FreeMinutiae(pTemplate->mainMinutiae, pTemplate->mainCount);
  FreeMinutiae(pTemplate->secondMinutiae, pTemplate->secondCount);
  std::free(pTemplate->mainNeighbours);
  std::free(pTemplate->secondNeighbours);
  YPlatformSecureZero(pTemplate, sizeof *pTemplate);
  std::free(pTemplate);
}

// The fixed 40 bytes are the 25-byte header, 4 bytes before the main minutiae and the 11-byte
// tail. A secondCount of -1 means no second set, while 0 means an empty one that still costs 4
// bytes. With all three extras, 30 main and 10 second minutiae take 40 + 210 + 70 + 4 = 324 bytes.
int32_t CompactTemplateComputeYfrSize(int32_t mainCount, int32_t secondCount, int32_t hasQuality,
                                      int32_t hasCurvature, int32_t hasG, int32_t* pBytesPerMinutia,
                                      size_t* pSize) {
  if (pBytesPerMinutia == nullptr || pSize == nullptr) return kCompactNullArgument;
  int32_t b = 7 - (hasQuality ? 0 : 1) - (hasCurvature ? 0 : 1) - (hasG ? 0 : 1);
  uint64_t size = 40 + static_cast<uint64_t>(mainCount < 0 ? 0 : mainCount) * b;
  if (secondCount != -1) size += static_cast<uint64_t>(secondCount < 0 ? 0 : secondCount) * b + 4;
  *pBytesPerMinutia = b;
  *pSize = static_cast<size_t>(size);
  return 0;
}

int32_t CompactTemplateGetYfrSize(const CompactTemplate* pTemplate, size_t* pSize) {
  if (pTemplate == nullptr || pSize == nullptr) return kCompactNullArgument;
  int32_t b = 0;
  return CompactTemplateComputeYfrSize(pTemplate->mainCount, pTemplate->hasSecondSet ? pTemplate->secondCount : -1,
                                       1, 1, 1, &b, pSize);
}

// The buffer must hold the size given by CompactTemplateGetYfrSize; *pSize is output only and is
// not read as a capacity. On an error from a minutia the buffer is already partly written and
// *pSize is unchanged.
int32_t CompactTemplateWriteYfr(const CompactTemplate* pTemplate, uint8_t* pBuffer, size_t* pSize) {
  if (pTemplate == nullptr || pBuffer == nullptr || pSize == nullptr) return kCompactNullArgument;
  const CompactTemplate& t = *pTemplate;
  size_t size = 0;
  CompactTemplateGetYfrSize(pTemplate, &size);
  // The record stores its size in 16 bits.
  if (size > 0xFFFF) return kCompactOutOfRange;
  uint8_t* p = pBuffer;
  std::memcpy(p, kYfrMagic, 3);
  p[3] = kWrittenVersion;
  ycore::StoreUInt16LE(p + 4, static_cast<uint16_t>(size));
  p[6] = kWrittenHeaderSize;
  ycore::StoreUInt16LE(p + 7, t.width);
  ycore::StoreUInt16LE(p + 9, t.height);
  ycore::StoreUInt16LE(p + 11, t.horzResolution);
  ycore::StoreUInt16LE(p + 13, t.vertResolution);
  p[15] = 0;
  p[16] = 0;
  p[17] = t.quality;
  p[18] = 255;
  ycore::StoreUInt16LE(p + 19, kWrittenProductType);
  // Bit 0 makes the reader go on to the counted blocks and the second set.
  p[21] = t.hasSecondSet ? 1 : 0;
  p[22] = 0;
  p[23] = 0;
  p[24] = 0;
  p[25] = 7;
  p[26] = t.mainSetQuality;
  p[27] = t.mainCount;
  p[28] = 7;
  size_t at = 29;
  for (uint8_t i = 0; i < t.mainCount; ++i, at += 7) {
    int32_t result = WriteYfrMinutia(t, t.mainMinutiae[i], p + at);
    if (result != 0) return result;
  }
  // Ridge count type and a zero ridge length, three empty counted blocks with the entry sizes 4, 7
  // and 4 that SkipCountedBlock demands, then a zero orientation length.
  const uint8_t tail[11] = {0, 0, 0, 0, 4, 0, 7, 0, 4, 0, 0};
  std::memcpy(p + at, tail, sizeof tail);
  at += sizeof tail;
  if (t.hasSecondSet) {
    p[at++] = t.secondSetQuality;
    p[at++] = t.secondCount;
    for (uint8_t i = 0; i < t.secondCount; ++i, at += 7) {
      int32_t result = WriteYfrMinutia(t, t.secondMinutiae[i], p + at);
      if (result != 0) return result;
    }
    // The zero trailing length that closes the second set.
    p[at++] = 0;
    p[at++] = 0;
  }
  // Guards against the layout here and the sum in CompactTemplateComputeYfrSize drifting apart;
  // change both together.
  if (at != size) return kCompactInternal;
  *pSize = size;
  return 0;
}

// On success the caller owns the template and releases it with CompactTemplateFree; on failure
// *ppTemplate is not touched.
int32_t CompactTemplateReadYfr(const uint8_t* pBytes, size_t length, CompactTemplate** ppTemplate) {
  if (pBytes == nullptr || ppTemplate == nullptr) return kCompactNullArgument;
  auto* t = static_cast<CompactTemplate*>(std::calloc(1, sizeof(CompactTemplate)));
  if (t == nullptr) return kCompactInternal;
  int32_t result = ReadYfrBody(pBytes, length, t);
  if (result != 0) {
    CompactTemplateFree(t);
    return result;
  }
  *ppTemplate = t;
  return 0;
}

// Compacts in place and keeps the order. The right and lower edges are exclusive, and the 64-bit
// sums keep x0 + w from overflowing.
int32_t MinutiaeClipToRect(CompactMinutia* pMinutiae, int32_t x0, int32_t y0, int32_t w, int32_t h,
                           int32_t* pCount) {
  if (pMinutiae == nullptr || pCount == nullptr) return kCompactNullArgument;
  int32_t kept = 0;
  for (int32_t i = 0; i < *pCount; ++i) {
    const CompactMinutia& m = pMinutiae[i];
    if (m.X >= x0 && m.X < int64_t{x0} + w && m.Y >= y0 && m.Y < int64_t{y0} + h) pMinutiae[kept++] = m;
  }
  *pCount = kept;
  return 0;
}

// Mean rounded to nearest with halves going up, in integers: X values 10 and 11 give (2 + 42) / 4
// = 11.
int32_t MinutiaeComputeCentre(const CompactMinutia* pMinutiae, int32_t count, int32_t* pX, int32_t* pY) {
  if (pMinutiae == nullptr || pX == nullptr || pY == nullptr) return kCompactNullArgument;
  if (count < 1) return kCompactInvalidArgument;
  int64_t sx = 0, sy = 0;
  for (int32_t i = 0; i < count; ++i) {
    sx += pMinutiae[i].X;
    sy += pMinutiae[i].Y;
  }
  *pX = static_cast<int32_t>((count + 2 * sx) / (2 * int64_t{count}));
  *pY = static_cast<int32_t>((count + 2 * sy) / (2 * int64_t{count}));
  return 0;
}

// An empty set yields 0, 0 and no error.
int32_t MinutiaeMinCoordinates(const CompactMinutia* pMinutiae, int32_t count, int32_t* pX, int32_t* pY) {
  if (pMinutiae == nullptr || pX == nullptr || pY == nullptr) return kCompactNullArgument;
  int32_t minX = 0, minY = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i == 0 || pMinutiae[i].X < minX) minX = pMinutiae[i].X;
    if (i == 0 || pMinutiae[i].Y < minY) minY = pMinutiae[i].Y;
  }
  *pX = minX;
  *pY = minY;
  return 0;
}

// Ascending by key1, key2, then index. The index breaks ties, so the result does not depend on how
// qsort treats equal elements.
int ScoreEntryCompare(const void* pA, const void* pB) {
  const auto* a = static_cast<const ScoreEntry*>(pA);
  const auto* b = static_cast<const ScoreEntry*>(pB);
  if (a->key1 != b->key1) return a->key1 < b->key1 ? -1 : 1;
  if (a->key2 != b->key2) return a->key2 < b->key2 ? -1 : 1;
  if (a->index != b->index) return a->index < b->index ? -1 : 1;
  return 0;
}

int ScoreEntryCompareAlt(const void* pA, const void* pB) { return ScoreEntryCompare(pA, pB); }

// Removes the minutiae farthest from the centre until n remain, with the survivors in their
// original order. *pDropped becomes 1 only if some were removed.
int32_t MinutiaeKeepNearestCentre(CompactMinutia* pMinutiae, int32_t n, int32_t* pCount, int32_t* pDropped) {
  if (pMinutiae == nullptr || pCount == nullptr || pDropped == nullptr) return kCompactNullArgument;
  *pDropped = 0;
  int32_t count = *pCount;
  if (count <= n) return 0;
  if (n < 0) return kCompactInvalidArgument;
  int32_t cx = 0, cy = 0;
  // Cannot fail here: the pointers are valid and count exceeds n, which is at least 0.
  MinutiaeComputeCentre(pMinutiae, count, &cx, &cy);
  auto* entries = static_cast<ScoreEntry*>(std::malloc(sizeof(ScoreEntry) * static_cast<size_t>(count)));
  auto* dropped = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(count), 1));
  if (entries == nullptr || dropped == nullptr) {
    std::free(entries);
    std::free(dropped);
    return kCompactInternal;
  }
  for (int32_t i = 0; i < count; ++i) {
    int64_t dx = pMinutiae[i].X - cx, dy = pMinutiae[i].Y - cy;
    // The score falls as the squared distance grows, so the farthest sort first: an offset of (3,
    // 4) scores 0x7FFFFFFF - 25. At equal distance the lower index sorts first and is dropped
    // first.
    entries[i] = {i, 0, static_cast<int32_t>(0x7FFFFFFF - dx * dx - dy * dy)};
  }
  std::qsort(entries, static_cast<size_t>(count), sizeof(ScoreEntry), ScoreEntryCompare);
  for (int32_t k = 0; k < count - n; ++k) dropped[entries[k].index] = 1;
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i)
    if (!dropped[i]) pMinutiae[kept++] = pMinutiae[i];
  std::free(entries);
  std::free(dropped);
  *pCount = n;
  *pDropped = 1;
  return 0;
}

int32_t CompactTemplateCardSizeForCount(int32_t n, size_t* pSize) {
  if (pSize == nullptr) return kCompactNullArgument;
  if (n < 0) return kCompactInvalidArgument;
  *pSize = 3 * static_cast<size_t>(n);
  return 0;
}

// An upper bound, since CompactTemplateWriteCard may clip, thin out or merge minutiae.
int32_t CompactTemplateGetCardSize(const CompactTemplate* pTemplate, size_t* pSize) {
  if (pTemplate == nullptr || pSize == nullptr) return kCompactNullArgument;
  return CompactTemplateCardSizeForCount(pTemplate->mainCount, pSize);
}

// Clips to the card's span, thins to 83 minutiae, then packs each into three bytes: x, y, and type
// with angle. It works on a copy because the clipping and thinning rearrange their array.
int32_t CompactTemplateWriteCard(const CompactTemplate* pTemplate, uint8_t* pBuffer, size_t* pSize) {
  constexpr int32_t kCardSpan = 503, kCardMax = 83;
  if (pTemplate == nullptr || pBuffer == nullptr || pSize == nullptr) return kCompactNullArgument;
  int32_t count = pTemplate->mainCount;
  *pSize = 0;
  if (count == 0) return 0;
  auto* kept = static_cast<CompactMinutia*>(std::malloc(sizeof(CompactMinutia) * static_cast<size_t>(count)));
  if (kept == nullptr) return kCompactInternal;
  std::memcpy(kept, pTemplate->mainMinutiae, sizeof(CompactMinutia) * static_cast<size_t>(count));
  int32_t minX = 0, minY = 0, dropped = 0;
  MinutiaeMinCoordinates(kept, count, &minX, &minY);
  // The span keeps scaled offsets in a byte: the largest offset, 502, gives 255516 / 1000 = 255,
  // whereas 503 would give 256.
  MinutiaeClipToRect(kept, minX, minY, kCardSpan, kCardSpan, &count);
  if (count > kCardMax) {
    MinutiaeKeepNearestCentre(kept, kCardMax, &count, &dropped);
    // Thinning may have removed the minutiae that set the minimum, so the origin is taken again
    // from those left.
    MinutiaeMinCoordinates(kept, count, &minX, &minY);
  }
  size_t written = 0;
  for (int32_t i = 0; i < count && written < static_cast<size_t>(kCardMax); ++i) {
    const CompactMinutia& m = kept[i];
    uint8_t x = static_cast<uint8_t>(((m.X - minX) * 508 + 500) / 1000);
    uint8_t y = static_cast<uint8_t>(((m.Y - minY) * 508 + 500) / 1000);
    // Reduces 256 steps per turn to 64 and reverses the sense: 64 becomes 64 - 16 = 48. Angle 1
    // gives 64, which the mask below wraps to 0.
    int32_t a6 = m.angle != 0 ? 64 - ((m.angle * 64 + 128) >> 8) : 0;
    uint32_t type = m.type == 0 ? 3 : m.type;
    uint8_t last = static_cast<uint8_t>((a6 & 63) | (type << 6));
    bool repeated = false;
    // Scaling can make distinct minutiae coincide, as offsets 1 and 2 both become 1. The first
    // with a given position and angle wins, whatever the types.
    for (size_t k = 0; k < written && !repeated; ++k) {
      const uint8_t* q = pBuffer + 3 * k;
      repeated = q[0] == x && q[1] == y && (q[2] & 63) == (last & 63);
    }
    if (repeated) continue;
    uint8_t* q = pBuffer + 3 * written;
    q[0] = x;
    q[1] = y;
    q[2] = last;
    ++written;
  }
  // Uses the template's count, because the local count may have shrunk while the copy still holds
  // the original extent.
  YPlatformSecureZero(kept, sizeof(CompactMinutia) * static_cast<size_t>(pTemplate->mainCount));
  std::free(kept);
  *pSize = 3 * written;
  return 0;
}

// One zeroed block holds all rows and the table points into it, so the data can be reached by row
// or as a whole from table[0].
int32_t ByteMatrixCreate(int32_t columns, int32_t rows, uint8_t*** pppMatrix) {
  if (pppMatrix == nullptr) return kCompactNullArgument;
  *pppMatrix = nullptr;
  if (columns < 0 || rows < 0) return kCompactInvalidArgument;
  auto** table = static_cast<uint8_t**>(std::calloc(rows > 0 ? static_cast<size_t>(rows) : 1, sizeof(uint8_t*)));
  size_t bytes = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  auto* block = static_cast<uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1));
  if (table == nullptr || block == nullptr) {
    std::free(table);
    std::free(block);
    return kCompactInternal;
  }
  for (int32_t i = 0; i < rows; ++i) table[i] = block + static_cast<size_t>(i) * static_cast<size_t>(columns);
  // ByteMatrixFree finds the block through table[0], so it must be set even without rows.
  if (rows == 0) table[0] = block;
  *pppMatrix = table;
  return 0;
}

// Copies row by row into a destination that must already have these dimensions.
int32_t ByteMatrixCopy(uint8_t** ppDestination, uint8_t* const* ppSource, int32_t columns, int32_t rows) {
  if (ppDestination == nullptr || ppSource == nullptr) return kCompactNullArgument;
  for (int32_t i = 0; i < rows; ++i) std::memcpy(ppDestination[i], ppSource[i], static_cast<size_t>(columns));
  return 0;
}

int32_t ByteMatrixInvert(uint8_t** ppRows, int32_t columns, int32_t rowCount) {
  if (ppRows == nullptr) return kCompactNullArgument;
  for (int32_t i = 0; i < rowCount; ++i)
    for (int32_t j = 0; j < columns; ++j) ppRows[i][j] = static_cast<uint8_t>(~ppRows[i][j]);
  return 0;
}

// Expects a matrix from ByteMatrixCreate with its original dimensions, since they alone tell how
// much to wipe. The first row pointer must still be the start of the block.
void ByteMatrixFree(uint8_t** ppMatrix, int32_t columns, int32_t rows) {
  if (ppMatrix == nullptr) return;
  if (ppMatrix[0] != nullptr && columns > 0 && rows > 0)
    YPlatformSecureZero(ppMatrix[0], static_cast<size_t>(columns) * static_cast<size_t>(rows));
  std::free(ppMatrix[0]);
  std::free(ppMatrix);
}

// Returns the direction in 256 steps per turn. The vector is folded into the first eighth of a
// turn, with o counting the eighths removed, and then rotated onto the x axis while z sums the
// angle.
int32_t CordicAtan2Angle(int32_t dx, int32_t dy) {
  static constexpr int32_t kT[12] = {0, 9672, 5110, 2594, 1302, 652, 326, 163, 81, 41, 20, 10};
  // Settles the horizontal cases exactly; the zero vector gives 0.
  if (dy == 0) return dx < 0 ? 128 : 0;
  int64_t x = dx, y = dy;
  int32_t o = 0;
  if (y < 0) {
    x = -x;
    y = -y;
    o += 4;
  }
  if (x <= 0) {
    int64_t nx = y, ny = -x;
    x = nx;
    y = ny;
    o += 2;
  }
  // Turns back by an eighth. The vector also grows by the square root of two, which does not alter
  // its direction. From here on 0 <= y < x.
  if (x <= y) {
    int64_t nx = x + y, ny = y - x;
    x = nx;
    y = ny;
    o += 1;
  }
  // Small vectors are enlarged because the shifts below would otherwise lose them: 3 >> 2 is
  // already 0.
  if (x < 65536) {
    x *= 4096;
    y *= 4096;
  }
  int64_t z = 0;
  // Step i turns by the arctangent of 2^-i towards y = 0. kT holds those angles in units where an
  // eighth of a turn is 16384, so kT[1] = 9672 is about 26.57 degrees.
  for (int i = 1; i <= 11; ++i) {
    int64_t nx, ny;
    if (y >= 0) {
      nx = x + (y >> i);
      ny = y - (x >> i);
      z += kT[i];
    } else {
      nx = x - (y >> i);
      ny = y + (x >> i);
      z -= kT[i];
    }
    x = nx;
    y = ny;
  }
  // Brings both parts to 4096 per eighth of a turn, then to 32. For (1, 1), o is 1 and z ends at
  // 3, so the result is 4096 >> 7 = 32.
  return static_cast<int32_t>(((static_cast<int64_t>(o) << 12) + (z >> 2)) >> 7);
}

}  // namespace yadapter
