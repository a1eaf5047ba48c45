// The JPEG 2000 tests' helpers: data paths, decoded samples, CRC-32 and the
// PNM and PGX reference readers.
#include "media/formats/tests/jpeg2k_support.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace jp2test {

// Reads whole files into memory and turns decoded images and reference files into plain 64-bit
// samples, so that tests can compare them value by value whatever the pixel format. SamplesOf
// walks an image pixel by pixel into a Samples, which Rgb8Crc can then reduce to a checksum.
// ReadPnm and ReadPgx fill a Reference from a file in the same row order. They and the path-taking
// Load go through ReadFile and stop early when it returns false.
bool ReadFile(const std::string& path, std::vector<YUInt8>* pBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  pBytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The handle is cleared before the file is read, so a file that cannot be opened gives -21 and a
// null image, not a stale handle.
YResult Load(const std::string& path, HYObject* phImage) {
  std::vector<YUInt8> bytes;
  *phImage = nullptr;
  if (!ReadFile(path, &bytes)) return -21;
  return YJpeg2KLoadImageFromMemory(bytes.data(), bytes.size(), phImage);
}

namespace {

// Widens one sample stored in the host's byte order. The cast to the signed type of the same width
// comes first because it extends the sign: the 16 bits 0xFFFB give -5 when signed and 65531 when
// not. The memcpy allows a p that is not aligned.
YInt64 Load(const YUInt8* p, YInt32 bits, bool isSigned) {
  if (bits == 8) return isSigned ? YInt64{static_cast<YInt8>(*p)} : YInt64{*p};
  if (bits == 16) {
    YUInt16 v;
    std::memcpy(&v, p, 2);
    return isSigned ? YInt64{static_cast<YInt16>(v)} : YInt64{v};
  }
  YUInt32 v;
  std::memcpy(&v, p, 4);
  return isSigned ? YInt64{static_cast<YInt32>(v)} : YInt64{v};
}

}  // namespace

Samples SamplesOf(HYObject hImage) {
  Samples s;
  const YPixelFormat f = ymedia::ImageFormatOf(hImage);
  s.width = ymedia::ImageWidth(hImage);
  s.height = ymedia::ImageHeight(hImage);
  s.channels = ymedia::ChannelCount(f);
  s.bits = ymedia::BitsPerChannel(f);
  s.isSigned = ymedia::ChannelFormat(f) == ycfSignedInteger;
  s.values.resize(static_cast<size_t>(s.width) * s.height * s.channels);
  const YSizeType stride = ymedia::ImageStride(hImage);
  const YInt32 size = s.bits / 8;
  for (YUInt32 y = 0; y < s.height; ++y) {
    for (YUInt32 x = 0; x < s.width; ++x) {
      for (YInt32 c = 0; c < s.channels; ++c) {
        const YUInt8* p = nullptr;
        if (ymedia::IsIndexed(f)) {
          // An indexed pixel is one byte that picks a palette entry, so the samples are the
          // entry's colours, not the index.
          const YUInt8 index = ymedia::ImagePlanePtr(hImage, 0)[y * stride + x];
          p = ymedia::ImagePalettePtr(hImage) + index * ymedia::PaletteEntrySize(f) + c * size;
        } else if (ymedia::IsSeparated(f)) {
          // Each channel has its own plane here, so x steps by one sample and not by a whole
          // pixel.
          p = ymedia::ImagePlanePtr(hImage, c) + y * stride + x * size;
        } else {
          p = ymedia::ImagePlanePtr(hImage, 0) + y * stride + x * ymedia::PixelSize(f) + c * size;
        }
        s.values[(static_cast<size_t>(y) * s.width + x) * s.channels + c] = Load(p, s.bits, s.isSigned);
      }
    }
  }
  return s;
}

YUInt32 Rgb8Crc(const Samples& s) {
  YUInt32 table[256];
  for (YUInt32 i = 0; i < 256; ++i) {
    YUInt32 c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  YUInt32 crc = 0xFFFFFFFFu;
  for (YUInt32 y = 0; y < s.height; ++y) {
    for (YUInt32 x = 0; x < s.width; ++x) {
      for (YInt32 c = 0; c < 3; ++c) {
        // With one or two channels, channel 0 is used three times; a fourth channel is left out of
        // the sum.
        YInt64 v = s.at(x, y, s.channels >= 3 ? c : 0);
        // Moves the signed range up to start at zero before the shift: 8-bit -128 becomes 0 and
        // 127 becomes 255.
        if (s.isSigned) v += YInt64{1} << (s.bits - 1);
        const YUInt8 byte = static_cast<YUInt8>(v >> (s.bits - 8));
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
      }
    }
  }
  return crc ^ 0xFFFFFFFFu;
}

bool ReadPnm(const std::string& path, Reference* pRef) {
  std::vector<YUInt8> bytes;
  if (!ReadFile(path, &bytes)) return false;
  size_t pos = 0;
  // Skips white space and # comments, then takes bytes up to the next white space and leaves pos
  // on it.
  auto token = [&]() {
    std::string t;
    while (pos < bytes.size()) {
      if (bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else if (isspace(bytes[pos])) {
        ++pos;
      } else {
        break;
      }
    }
    while (pos < bytes.size() && !isspace(bytes[pos])) t += static_cast<char>(bytes[pos++]);
    return t;
  };
  const std::string magic = token();
  pRef->channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
  if (pRef->channels == 0) return false;
  pRef->width = static_cast<YUInt32>(std::stoul(token()));
  pRef->height = static_cast<YUInt32>(std::stoul(token()));
  const YUInt32 maximum = static_cast<YUInt32>(std::stoul(token()));
  // Exactly one white-space byte parts the maximum from the samples; skipping more could swallow
  // samples that look like white space.
  ++pos;
  // Grows to the fewest bits that can hold the maximum: 255 gives 8 and 1023 gives 10.
  pRef->depth = 0;
  while ((1u << pRef->depth) - 1 < maximum) ++pRef->depth;
  const size_t count = static_cast<size_t>(pRef->width) * pRef->height * pRef->channels;
  const size_t size = maximum > 255 ? 2 : 1;
  if (bytes.size() < pos + count * size) return false;
  pRef->values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    pRef->values[i] = size == 1 ? bytes[pos + i] : (bytes[pos + 2 * i] << 8) | bytes[pos + 2 * i + 1];
  }
  return true;
}

bool ReadPgx(const std::string& path, Reference* pRef) {
  std::vector<YUInt8> bytes;
  if (!ReadFile(path, &bytes)) return false;
  size_t end = 0;
  while (end < bytes.size() && bytes[end] != '\n') ++end;
  std::string header(bytes.begin(), bytes.begin() + static_cast<long>(end));
  char endian[3] = {};
  char sign = '+';
  int depth = 0;
  unsigned width = 0, height = 0;
  // "PG ML +8 64 64", "PG ML -4 64 64" or "PG ML 12 64 64".
  size_t at = header.find_first_of("+-0123456789", 5);
  if (header.size() < 6 || at == std::string::npos) return false;
  std::memcpy(endian, header.c_str() + 3, 2);
  // Taking the sign off here lets %d read a positive depth: "-4 64 64" gives '-' and 4.
  if (header[at] == '+' || header[at] == '-') sign = header[at++];
  if (std::sscanf(header.c_str() + at, "%d %u %u", &depth, &width, &height) != 3) return false;
  pRef->isSigned = sign == '-';
  pRef->depth = depth;
  pRef->width = width;
  pRef->height = height;
  pRef->channels = 1;
  const size_t size = depth <= 8 ? 1 : depth <= 16 ? 2 : 4;
  const size_t count = static_cast<size_t>(width) * height;
  size_t pos = end + 1;
  if (bytes.size() < pos + count * size) return false;
  const bool big = endian[0] == 'M';
  pRef->values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    YUInt64 v = 0;
    for (size_t k = 0; k < size; ++k) {
      // Picks the bytes from most to least significant in either byte order, so the shift below
      // serves both.
      const YUInt8 b = bytes[pos + i * size + (big ? k : size - 1 - k)];
      v = (v << 8) | b;
    }
    YInt64 s = static_cast<YInt64>(v);
    // The sign is that of the stored bytes, not of the depth: a 4-bit sample stored as 0xFC is 252
    // - 256 = -4.
    if (pRef->isSigned && size * 8 > 0 && (v >> (size * 8 - 1)) != 0) s -= YInt64{1} << (size * 8);
    pRef->values[i] = s;
  }
  return true;
}

}  // namespace jp2test
