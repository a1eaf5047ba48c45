// The size an image file states in its own header, read from the bytes as
// each format lays them out, without the library's readers:
// a success of a reader must give an image of that size.  Each returns false
// when the header is not there (the check is then skipped); a header that
// states a zero width or height is there, and its reader refuses it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace yfuzz {

inline uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }
inline uint32_t Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
inline uint32_t Be32(const uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

// BMP: the info header's width and height (a negative height is top-down).
inline bool BmpStatedSize(const uint8_t* data, size_t size, uint32_t* pWidth, uint32_t* pHeight) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t headerSize = Le32(data + 14);
  if (headerSize == 12) {
    *pWidth = Le16(data + 18);
    *pHeight = Le16(data + 20);
  } else {
    const int32_t height = static_cast<int32_t>(Le32(data + 22));
    if (height == INT32_MIN) return false;
    *pWidth = Le32(data + 18);
    *pHeight = static_cast<uint32_t>(height < 0 ? -height : height);
  }
  return true;
}

// PNG: the IHDR chunk's width and height.
inline bool PngStatedSize(const uint8_t* data, size_t size, uint32_t* pWidth, uint32_t* pHeight) {
  if (size < 24 || Be32(data + 12) != 0x49484452u) return false;  // "IHDR"
  *pWidth = Be32(data + 16);
  *pHeight = Be32(data + 20);
  return true;
}

// JPEG 2000: the first SIZ segment after an SOC, the reference grid less its
// offsets: in a bare stream, or in a JP2 file's first code stream box (other
// boxes may hold the same bytes).
inline bool Jpeg2000StatedSize(const uint8_t* data, size_t size, uint32_t* pWidth, uint32_t* pHeight) {
  static const uint8_t kSignature[] = {0, 0, 0, 0x0C, 0x6A, 0x50, 0x20, 0x20};
  size_t from = 0, to = size;
  if (size >= sizeof kSignature && std::equal(kSignature, kSignature + sizeof kSignature, data)) {
    // The top-level boxes: a length of 1 is followed by a 64-bit one, 0 runs
    // to the end.
    bool found = false;
    for (size_t at = 0; !found && at + 8 <= size;) {
      uint64_t length = Be32(data + at);
      size_t header = 8;
      if (length == 1) {
        if (at + 16 > size) return false;
        length = static_cast<uint64_t>(Be32(data + at + 8)) << 32 | Be32(data + at + 12);
        header = 16;
      } else if (length == 0) {
        length = size - at;
      }
      if (length < header || length > size - at) return false;
      if (std::equal(data + at + 4, data + at + 8, reinterpret_cast<const uint8_t*>("jp2c"))) {
        from = at + header;
        to = at + static_cast<size_t>(length);
        found = true;
      }
      at += static_cast<size_t>(length);
    }
    if (!found) return false;
  }
  for (size_t i = from; i + 26 <= to; ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0x4F && data[i + 2] == 0xFF && data[i + 3] == 0x51) {
      const uint8_t* siz = data + i + 4;
      const uint32_t xs = Be32(siz + 4), ys = Be32(siz + 8), xo = Be32(siz + 12), yo = Be32(siz + 16);
      // An offset at or past the grid's end leaves no pixel.
      *pWidth = xs > xo ? xs - xo : 0;
      *pHeight = ys > yo ? ys - yo : 0;
      return true;
    }
  }
  return false;
}

// TIFF: the first directory's ImageWidth and ImageLength, when it has no
// Orientation that turns the image.  A tag that the directory repeats is
// taken from its first entry, as the reader takes it.
inline bool TiffStatedSize(const uint8_t* data, size_t size, uint32_t* pWidth, uint32_t* pHeight) {
  if (size < 8) return false;
  bool little = data[0] == 'I' && data[1] == 'I';
  if (!little && !(data[0] == 'M' && data[1] == 'M')) return false;
  auto u16 = [&](size_t at) { return little ? Le16(data + at) : Be16(data + at); };
  auto u32 = [&](size_t at) { return little ? Le32(data + at) : Be32(data + at); };
  if (u16(2) != 42) return false;
  const size_t ifd = u32(4);
  if (ifd + 2 > size) return false;
  const size_t count = u16(ifd);
  if (ifd + 2 + 12 * count > size) return false;
  bool haveWidth = false, haveHeight = false, haveOrientation = false;
  for (size_t e = 0; e < count; ++e) {
    const size_t at = ifd + 2 + 12 * e;
    const uint32_t tag = u16(at), type = u16(at + 2), n = u32(at + 4);
    if ((tag == 256 && haveWidth) || (tag == 257 && haveHeight) || (tag == 274 && haveOrientation)) continue;
    if (n != 1 || (type != 3 && type != 4)) {
      if (tag == 256 || tag == 257 || tag == 274) return false;
      continue;
    }
    const uint32_t value = type == 3 ? u16(at + 8) : u32(at + 8);
    if (tag == 256) *pWidth = value, haveWidth = true;
    if (tag == 257) *pHeight = value, haveHeight = true;
    if (tag == 274 && value > 4) return false;
    if (tag == 274) haveOrientation = true;
  }
  return haveWidth && haveHeight;
}

// The marker at data[*pAt] (after the fill bytes 0xFF before it) into
// *pMarker, *pAt past it; false where no marker stands there.
inline bool NextMarker(const uint8_t* data, size_t size, size_t* pAt, uint8_t* pMarker) {
  size_t at = *pAt;
  if (at >= size || data[at] != 0xFF) return false;
  while (at < size && data[at] == 0xFF) ++at;
  if (at >= size) return false;
  *pMarker = data[at++];
  *pAt = at;
  return true;
}

// WSQ: the frame header (SOF), after the SOI and the table segments before
// it, each marker possibly preceded by fill bytes.
inline bool WsqStatedSize(const uint8_t* data, size_t size, uint32_t* pWidth, uint32_t* pHeight) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xA0) return false;
  size_t at = 2;
  for (;;) {
    uint8_t marker = 0;
    if (!NextMarker(data, size, &at, &marker)) return false;
    if (marker == 0xA2) {
      // Length, black and white calibration, height, width.
      if (at + 8 > size) return false;
      *pHeight = Be16(data + at + 4);
      *pWidth = Be16(data + at + 6);
      return true;
    }
    if (marker < 0xA4 || marker > 0xA8 || at + 2 > size) return false;  // a table: DTT, DQT, DHT, DRI, COM
    const uint32_t length = Be16(data + at);
    if (length < 2) return false;
    at += length;
  }
}

// IHead: the width and height fields of the ASCII header (8 characters each
// at 114 and 122), decimal digits ended by the first NUL.
inline bool IHeadStatedSize(const uint8_t* data, size_t size, uint32_t* pWidth, uint32_t* pHeight) {
  if (size < 296) return false;
  auto number = [&](size_t at, uint32_t* pValue) {
    uint32_t value = 0;
    size_t i = 0;
    for (; i < 8 && data[at + i] != 0; ++i) {
      if (data[at + i] < '0' || data[at + i] > '9') return false;
      value = value * 10 + static_cast<uint32_t>(data[at + i] - '0');
    }
    *pValue = value;
    return i > 0;
  };
  return number(114, pWidth) && number(122, pHeight);
}

// JPEG: the first frame header (SOF0 to SOF15) reached by walking the
// marker segments from the SOI, each marker possibly preceded by fill
// bytes; its marker in *pMarker.  False when the walk meets anything else
// first (a scan, the end, bytes that are no marker, a segment cut short).
inline bool JpegFrameHeader(const uint8_t* data, size_t size, uint8_t* pMarker, uint32_t* pWidth,
                            uint32_t* pHeight) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  for (;;) {
    uint8_t marker = 0;
    if (!NextMarker(data, size, &at, &marker)) return false;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // Length, precision, height, width.
      if (at + 7 > size) return false;
      *pMarker = marker;
      *pHeight = Be16(data + at + 3);
      *pWidth = Be16(data + at + 5);
      return true;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // TEM, RST: no length
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || at + 2 > size) return false;
    const uint32_t length = Be16(data + at);
    if (length < 2) return false;
    at += length;
  }
}

}  // namespace yfuzz
