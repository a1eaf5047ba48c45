// What the BMP tests share: owned references, little-endian byte builders,
// binary readers and writers over memory, and images made from rows.
#pragma once

#include "media/image/image_private.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bmptest {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

// Appends little-endian fields.
struct Le {
  Bytes bytes;
  Le& u8(YUInt32 v) { bytes.push_back(static_cast<YUInt8>(v)); return *this; }
  Le& u16(YUInt32 v) { return u8(v).u8(v >> 8); }
  Le& u32(YUInt32 v) { return u16(v).u16(v >> 16); }
  Le& i32(YInt32 v) { return u32(static_cast<YUInt32>(v)); }
  Le& raw(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); return *this; }
  Le& zeros(size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
};

// A read-only memory stream over a copy of bytes and a little-endian binary
// reader on it.
struct MemoryReader {
  Bytes data;
  Ref stream;
  Ref reader;
  explicit MemoryReader(Bytes bytes) : data(std::move(bytes)) {
    if (data.empty()) data.reserve(1);
    Y_EXPECT_OK(YMemoryStreamCreateFromMemory(data.data(), data.size(), yfaRead, Y_FALSE,
                                                  stream.outAs<HYStream>()));
    Y_EXPECT_OK(YBinaryReaderCreate(stream.as<HYStream>(), yboLittleEndian, reader.outAs<HYBinaryReader>()));
  }
  HYBinaryReader get() const { return reader.as<HYBinaryReader>(); }
  YInt64 position() const {
    YInt64 p = 0;
    Y_EXPECT_OK(YStreamGetPosition(stream.as<HYStream>(), &p));
    return p;
  }
};

// A growable memory stream with a little-endian binary writer.
struct MemoryWriter {
  Ref stream;
  Ref writer;
  MemoryWriter() {
    Y_EXPECT_OK(YMemoryStreamCreate(stream.outAs<HYStream>()));
    Y_EXPECT_OK(YBinaryWriterCreate(stream.as<HYStream>(), yboLittleEndian, writer.outAs<HYBinaryWriter>()));
  }
  HYBinaryWriter get() const { return writer.as<HYBinaryWriter>(); }
  Bytes bytes() const {
    Y_EXPECT_OK(YBinaryWriterFlush(get()));
    YSizeType size = 0;
    void* p = nullptr;
    Y_EXPECT_OK(YMemoryStreamToArray(stream.as<HYStream>(), &size, &p));
    Bytes out(static_cast<YUInt8*>(p), static_cast<YUInt8*>(p) + size);
    YMemoryFree(p);
    return out;
  }
};

inline HYObject NewInfo(Ref* pInfo) {
  Y_EXPECT_OK(YObjectCreate(YBmpInfoTypeOf, pInfo->out()));
  return pInfo->get();
}

// An image whose rows are given top-down as bytes of its own layout.
inline void MakeImage(YPixelFormat format, YUInt32 width, YUInt32 height, const std::vector<Bytes>& rows,
                      Ref* pImage) {
  Y_ASSERT_OK(YImageCreate(format, width, height, 0, 0, pImage->out()));
  YUInt8* p = ymedia::ImagePlanePtr(pImage->get(), 0);
  for (size_t y = 0; y < rows.size(); ++y) {
    std::memcpy(p + y * ymedia::ImageStride(pImage->get()), rows[y].data(), rows[y].size());
  }
}

// The first n bytes of image row y.
inline Bytes Row(HYObject hImage, YUInt32 y, size_t n) {
  const YUInt8* p = ymedia::ImagePlanePtr(hImage, 0) + y * ymedia::ImageStride(hImage);
  return Bytes(p, p + n);
}

inline Bytes Slice(const Bytes& b, size_t offset, size_t n) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset), b.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

inline YUInt32 U32At(const Bytes& b, size_t offset) {
  return b[offset] | (YUInt32{b[offset + 1]} << 8) | (YUInt32{b[offset + 2]} << 16) | (YUInt32{b[offset + 3]} << 24);
}

}  // namespace bmptest
