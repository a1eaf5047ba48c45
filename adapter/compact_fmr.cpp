// The compact template in the ISO/IEC 19794-2:2005 finger minutiae record
// ("FMR", version " 20"): the writer of the main set and the reader of the
// first finger view.  Multi-byte fields are big-endian.  The reader reads
// the 30 + 6n bytes of the header, minutiae and extended-data length; the
// extended data after them is neither read nor checked.
#include "adapter/compact_template.h"

#include "core/kit/byte_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

constexpr size_t kFmrHead = 28;
constexpr uint32_t kMaxPixelsPerCentimetre = 25801;
static_assert((kMaxPixelsPerCentimetre * 254 + 50) / 100 == 0xFFFF, "the largest resolution in 16-bit ppi");

// The position in 500-ppi units the reader gives the last pixel of a line
// of n pixels at ppi (0 when the line is empty).
uint32_t LastUnit(uint32_t n, uint32_t ppi) {
  return n == 0 || ppi == 0 ? 0 : static_cast<uint32_t>((static_cast<uint64_t>(n - 1) * 1000 + ppi) / (2u * ppi));
}

uint32_t PixelsPerCentimetre(uint32_t ppi) { return ppi == 250 ? 98 : (ppi * 100 + 127) / 254; }

// The resolutions the reader takes: more than 97 pixels per centimetre, at
// most the largest the template's 16-bit pixels per inch hold.
bool ResolutionReads(uint32_t pixelsPerCentimetre) {
  return pixelsPerCentimetre > 97 && pixelsPerCentimetre <= kMaxPixelsPerCentimetre;
}

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

int32_t ReadFmrBody(const uint8_t* pBytes, size_t length, CompactTemplate* t) {
  if (length < 24) return kCompactTooShort;
  if (std::memcmp(pBytes, "FMR\0", 4) != 0) return kCompactBadFormat;
  if (!(IsDigit(pBytes[4]) || pBytes[4] == ' ') || !IsDigit(pBytes[5]) || !IsDigit(pBytes[6]) || pBytes[7] != 0)
    return kCompactBadFormat;
  if (!((pBytes[4] == ' ' || pBytes[4] == '0') && pBytes[5] == '2' && pBytes[6] == '0'))
    return kCompactUnsupportedVersion;
  ycore::ByteCursor cursor(pBytes, length);
  YUInt32 recordLength = 0;
  YUInt16 w = 0, h = 0, hr = 0, vr = 0;
  cursor.Seek(8);
  cursor.ReadUInt32BE(&recordLength);
  if (recordLength > length) return kCompactTooShort;
  if (((pBytes[12] >> 4) & 0x7E) != 0) return kCompactBadFormat;
  cursor.Seek(14);
  cursor.ReadUInt16BE(&w);
  cursor.ReadUInt16BE(&h);
  cursor.ReadUInt16BE(&hr);
  cursor.ReadUInt16BE(&vr);
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  // The template keeps pixels per inch in 16 bits: 25,801 pixels per
  // centimetre (65,535 ppi) is the most it holds, and the most the writer
  // writes.
  if (!ResolutionReads(hr) || !ResolutionReads(vr)) return kCompactBadFormat;
  auto ppi = [](uint32_t r) { return static_cast<uint16_t>(r == 98 ? 250 : (r * 254 + 50) / 100); };
  t->width = w;
  t->height = h;
  t->horzResolution = ppi(hr);
  t->vertResolution = ppi(vr);
  if (pBytes[22] > 176) return kCompactInternal;
  if (pBytes[23] != 0) return kCompactBadFormat;
  if (length < 30) return kCompactTooShort;
  uint8_t position = pBytes[24], view = pBytes[25] >> 4, impression = pBytes[25] & 0x0F, quality = pBytes[26];
  if (position > 10 || view != 0 || !(impression <= 3 || impression == 8)) return kCompactBadFormat;
  if (quality > 100) return kCompactBadFormat;
  uint8_t n = pBytes[27];
  if (length < 30 + 6 * static_cast<size_t>(n)) return kCompactTooShort;
  auto* minutiae = static_cast<CompactMinutia*>(std::calloc(n > 0 ? n : 1, sizeof(CompactMinutia)));
  if (minutiae == nullptr) return kCompactInternal;
  t->mainMinutiae = minutiae;
  cursor.Seek(kFmrHead);
  for (uint8_t i = 0; i < n; ++i) {
    YUInt16 xWord = 0, yWord = 0;
    YUInt8 angle = 0, q = 0;
    cursor.ReadUInt16BE(&xWord);
    cursor.ReadUInt16BE(&yWord);
    cursor.ReadUInt8(&angle);
    cursor.ReadUInt8(&q);
    uint32_t px = xWord & 0x3FFFu, py = yWord & 0x3FFFu, bits = xWord >> 14;
    if (px >= w || py >= h || q > 100) return kCompactOutOfRange;
    CompactMinutia& m = minutiae[i];
    m.X = static_cast<uint16_t>((px * 1000 + t->horzResolution) / (2u * t->horzResolution));
    m.Y = static_cast<uint16_t>((py * 1000 + t->vertResolution) / (2u * t->vertResolution));
    m.type = bits == 1 ? 1 : bits == 2 ? 2 : 0;
    m.angle = static_cast<uint8_t>(256 - angle);
    m.quality = q;
    m.curvature = 255;
    m.G = 255;
    t->mainCount = static_cast<uint8_t>(i + 1);
  }
  t->mainCount = n;
  t->mainSetQuality = 255;
  t->secondSetQuality = 255;
  t->productType = 0;
  t->quality = quality;
  return 0;
}

}  // namespace

int32_t CompactTemplateFmrSizeForCount(int32_t n, size_t* pSize) {
  if (pSize == nullptr) return kCompactNullArgument;
  if (n < 0) return kCompactInvalidArgument;
  *pSize = 30 + 6 * static_cast<size_t>(n);
  return 0;
}

int32_t CompactTemplateGetFmrSize(const CompactTemplate* pTemplate, size_t* pSize) {
  if (pTemplate == nullptr || pSize == nullptr) return kCompactNullArgument;
  return CompactTemplateFmrSizeForCount(pTemplate->mainCount, pSize);
}

int32_t CompactTemplateWriteFmr(const CompactTemplate* pTemplate, uint8_t* pBuffer, size_t* pSize) {
  if (pTemplate == nullptr || pBuffer == nullptr || pSize == nullptr) return kCompactNullArgument;
  const CompactTemplate& t = *pTemplate;
  // A record written is one that reads: 247 ppi or less would be written as
  // 97 pixels per centimetre or less.
  if (!ResolutionReads(PixelsPerCentimetre(t.horzResolution)) ||
      !ResolutionReads(PixelsPerCentimetre(t.vertResolution)))
    return kCompactOutOfRange;
  size_t total = 30 + 6 * static_cast<size_t>(t.mainCount);
  uint8_t* p = pBuffer;
  std::memcpy(p, "FMR\0 20\0", 8);
  ycore::StoreUInt32BE(p + 8, static_cast<uint32_t>(total));
  p[12] = 0;
  p[13] = 0;
  ycore::StoreUInt16BE(p + 14, t.width);
  ycore::StoreUInt16BE(p + 16, t.height);
  ycore::StoreUInt16BE(p + 18, static_cast<uint16_t>(PixelsPerCentimetre(t.horzResolution)));
  ycore::StoreUInt16BE(p + 20, static_cast<uint16_t>(PixelsPerCentimetre(t.vertResolution)));
  p[22] = 1;
  p[23] = 0;
  p[24] = 0;
  p[25] = 0;
  p[26] = t.quality < 100 ? t.quality : 100;
  p[27] = t.mainCount;
  size_t at = kFmrHead;
  for (uint8_t i = 0; i < t.mainCount; ++i, at += 6) {
    const CompactMinutia& m = t.mainMinutiae[i];
    uint64_t px = (static_cast<uint64_t>(t.horzResolution) * m.X * 2 + 500) / 1000;
    uint64_t py = (static_cast<uint64_t>(t.vertResolution) * m.Y * 2 + 500) / 1000;
    // A position the reader can give (no further than its last pixel, inside
    // the image and the record's 14 bits, read back) is written inside:
    // above 500 ppi the reader's rounding to 500-ppi units can take a last
    // column or row's position to one that rounds back past it, and that
    // pixel is the last one.
    const uint32_t columns = std::min<uint32_t>(t.width, 0x4000), rows = std::min<uint32_t>(t.height, 0x4000);
    if (m.X <= LastUnit(columns, t.horzResolution) && px >= columns) px = columns - 1u;
    if (m.Y <= LastUnit(rows, t.vertResolution) && py >= rows) py = rows - 1u;
    // The record holds 14 bits of each pixel coordinate.
    if (px >= t.width || py >= t.height || px > 0x3FFF || py > 0x3FFF || m.quality > 100 || m.type > 3)
      return kCompactOutOfRange;
    uint32_t type = m.type == 3 ? 0 : m.type;
    p[at] = static_cast<uint8_t>(type << 6 | (px >> 8 & 0x3F));
    p[at + 1] = static_cast<uint8_t>(px);
    p[at + 2] = static_cast<uint8_t>(py >> 8 & 0x3F);
    p[at + 3] = static_cast<uint8_t>(py);
    p[at + 4] = static_cast<uint8_t>(256 - m.angle);
    p[at + 5] = m.quality;
  }
  p[at++] = 0;
  p[at++] = 0;
  if (at != total) return kCompactInternal;
  *pSize = total;
  return 0;
}

int32_t CompactTemplateReadFmr(const uint8_t* pBytes, size_t length, CompactTemplate** ppTemplate) {
  if (pBytes == nullptr || ppTemplate == nullptr) return kCompactNullArgument;
  auto* t = static_cast<CompactTemplate*>(std::calloc(1, sizeof(CompactTemplate)));
  if (t == nullptr) return kCompactInternal;
  int32_t result = ReadFmrBody(pBytes, length, t);
  if (result != 0) {
    CompactTemplateFree(t);
    return result;
  }
  *ppTemplate = t;
  return 0;
}

}  // namespace yadapter
