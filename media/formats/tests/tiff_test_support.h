// What the TIFF tests share: owned references, files read whole, the CRC-32
// of decoded samples, the packed samples of an image, reading every image of
// a file, an LZW encoder and a builder of small TIFF files in memory.
#pragma once

#include "media/formats/tiff_private.h"

#include "core/runtime/tests/test_support.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace tifftest {

using Bytes = std::vector<YUInt8>;

using ytest::Ref;

using ytest::DataPath;

inline std::string SuitePath(const std::string& relative) { return DataPath("tiff-suite/test/" + relative); }

using ytest::ReadFile;

inline YUInt32 Crc32(const Bytes& bytes) {
  YUInt32 crc = 0xFFFFFFFFu;
  for (YUInt8 b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The samples of an image: rows packed without padding, separate planes one
// after another, multi-byte samples in machine (little-endian) order.
inline Bytes Samples(HYObject hImage) {
  YPixelFormat format = 0;
  YUInt32 width = 0, height = 0;
  YSizeType stride = 0;
  Y_EXPECT_OK(YImageGetPixelFormat(hImage, &format));
  Y_EXPECT_OK(YImageGetWidth(hImage, &width));
  Y_EXPECT_OK(YImageGetHeight(hImage, &height));
  Y_EXPECT_OK(YImageGetStride(hImage, &stride));
  const YInt32 channels = YSampleFormatGetChannelCount(format);
  const YInt32 channelBits = YSampleFormatGetBitsPerChannel(format);
  YUInt64 bits = static_cast<YUInt64>(channels) * channelBits;
  YInt32 planes = 1;
  if (YSampleFormatIsIndexed(format)) {
    bits = static_cast<YUInt64>(YSampleFormatGetBitsPerIndex(format));
  } else if (YSampleFormatIsSeparated(format)) {
    bits = static_cast<YUInt64>(channelBits);
    planes = channels;
  }
  const YSizeType rowBytes = static_cast<YSizeType>((width * bits + 7) / 8);
  Bytes out;
  for (YInt32 p = 0; p < planes; ++p) {
    void* pPlane = nullptr;
    Y_EXPECT_OK(YImageGetPlanePtr(hImage, p, &pPlane));
    const YUInt8* pBytes = static_cast<const YUInt8*>(pPlane);
    for (YUInt32 y = 0; y < height; ++y) out.insert(out.end(), pBytes + y * stride, pBytes + y * stride + rowBytes);
  }
  return out;
}

// One read of a reader: its result, and the image and info on success.
struct ReadResult {
  YResult result = Y_OK;
  Ref info;
  Ref image;
};

// Reads images until the reader reports none or a read fails (at most
// limit reads).
inline std::vector<ReadResult> ReadAll(const Bytes& bytes, YUInt32 flags, bool wantImage = true, int limit = 64) {
  std::vector<ReadResult> results;
  Ref reader;
  ReadResult open;
  open.result = YImageReaderCreateFromMemory(bytes.empty() ? static_cast<const void*>("") : bytes.data(),
                                             bytes.size(), 0, reader.out());
  if (Y_FAILED(open.result)) {
    results.push_back(std::move(open));
    return results;
  }
  for (int i = 0; i < limit; ++i) {
    ReadResult r;
    r.result = YImageReaderRead(reader.get(), flags, r.info.out(), wantImage ? r.image.out() : nullptr);
    if (Y_SUCCEEDED(r.result) && r.info.get() == nullptr) break;
    const bool failed = Y_FAILED(r.result);
    results.push_back(std::move(r));
    if (failed) break;
  }
  return results;
}

inline ymedia::TiffInfo* Info(const Ref& info) { return ymedia::TiffInfoOfUnchecked(info.get()); }

// LZW codes most significant bit first, each of its own width.
struct LzwWriter {
  Bytes bytes;
  YUInt64 bits = 0;
  int used = 0;
  void Put(YUInt32 code, int width) {
    bits = (bits << width) | code;
    used += width;
    while (used >= 8) {
      bytes.push_back(static_cast<YUInt8>(bits >> (used - 8)));
      used -= 8;
    }
  }
  Bytes Finish() {
    if (used > 0) bytes.push_back(static_cast<YUInt8>(bits << (8 - used)));
    used = 0;
    return bytes;
  }
};

inline int WidthAfter(int entry) { return entry < 510 ? 9 : entry < 1022 ? 10 : entry < 2046 ? 11 : 12; }

// An LZW encoder of the standard's codes with the early change of width: each
// code written after entry e is added has the width the decoder reads after
// it adds entry e - 1 (the decoder adds each entry one code later).  When the
// table is full a Clear follows, as writers put one, and the table starts
// again.
inline Bytes LzwEncode(const Bytes& input) {
  LzwWriter writer;
  std::map<std::pair<int, int>, int> entries;
  int next = 258, width = 9, current = -1;
  writer.Put(256, 9);
  for (YUInt8 c : input) {
    if (current < 0) {
      current = c;
      continue;
    }
    const auto found = entries.find({current, c});
    if (found != entries.end()) {
      current = found->second;
      continue;
    }
    writer.Put(static_cast<YUInt32>(current), width);
    entries[{current, c}] = next;
    width = WidthAfter(next - 1);
    ++next;
    current = c;
    if (next == 4094) {
      writer.Put(256, width);
      entries.clear();
      next = 258;
      width = 9;
    }
  }
  if (current >= 0) writer.Put(static_cast<YUInt32>(current), width);
  writer.Put(257, WidthAfter(next - 1));
  return writer.Finish();
}

// A small TIFF file: a header, directories of entries and data blocks, built
// little- or big-endian.  Entries are written in the order given.
class TiffBuilder {
 public:
  explicit TiffBuilder(bool bigEndian = false) : big_(bigEndian) {
    bytes_ = big_ ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
    U32(8);
  }
  struct Entry {
    YUInt16 tag, type;
    YUInt32 count;
    Bytes value;  // the raw values in the file's order
  };
  // Values of a field type from integers.
  Bytes Values(YUInt16 type, const std::vector<YUInt64>& values) const {
    Bytes b;
    const int size = type == 3 || type == 8 ? 2 : type == 4 || type == 9 || type == 11 ? 4 : type == 5 || type == 10 || type == 12 ? 8 : 1;
    for (YUInt64 v : values) {
      if (type == 5 || type == 10) {
        Put(&b, static_cast<YUInt32>(v >> 32), 4);
        Put(&b, static_cast<YUInt32>(v), 4);
      } else {
        Put(&b, v, size);
      }
    }
    return b;
  }
  void Add(YUInt16 tag, YUInt16 type, const std::vector<YUInt64>& values) {
    entries_.push_back({tag, type, static_cast<YUInt32>(values.size()), Values(type, values)});
  }
  void AddRaw(YUInt16 tag, YUInt16 type, YUInt32 count, Bytes value) {
    entries_.push_back({tag, type, count, std::move(value)});
  }
  // Appends data and returns its offset.
  YUInt32 Data(const Bytes& data) {
    const YUInt32 offset = static_cast<YUInt32>(bytes_.size());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    if (bytes_.size() % 2 != 0) bytes_.push_back(0);
    return offset;
  }
  // Writes the directory (values longer than 4 bytes after it) and returns
  // the file; next is the next directory offset.
  Bytes Finish(YUInt32 next = 0, YUInt32 firstOffset = 0xFFFFFFFFu, bool sorted = true) {
    if (sorted) {
      std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    }
    const YUInt32 directory = static_cast<YUInt32>(bytes_.size());
    SetU32(4, firstOffset == 0xFFFFFFFFu ? directory : firstOffset);
    YUInt32 valuesAt = directory + 2 + 12 * static_cast<YUInt32>(entries_.size()) + 4;
    Bytes block, values;
    Put(&block, entries_.size(), 2);
    for (const Entry& e : entries_) {
      Put(&block, e.tag, 2);
      Put(&block, e.type, 2);
      Put(&block, e.count, 4);
      if (e.value.size() <= 4) {
        Bytes v = e.value;
        v.resize(4, 0);
        block.insert(block.end(), v.begin(), v.end());
      } else {
        Put(&block, valuesAt + values.size(), 4);
        values.insert(values.end(), e.value.begin(), e.value.end());
        if (values.size() % 2 != 0) values.push_back(0);
      }
    }
    Put(&block, next, 4);
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    bytes_.insert(bytes_.end(), values.begin(), values.end());
    return bytes_;
  }

 private:
  void Put(Bytes* b, YUInt64 v, int size) const {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (big_ ? size - 1 - i : i);
      b->push_back(static_cast<YUInt8>(v >> shift));
    }
  }
  void U32(YUInt32 v) { Put(&bytes_, v, 4); }
  void SetU32(size_t at, YUInt32 v) {
    Bytes b;
    Put(&b, v, 4);
    std::memcpy(&bytes_[at], b.data(), 4);
  }
  bool big_;
  Bytes bytes_;
  std::vector<Entry> entries_;
};

}  // namespace tifftest
