// Stored voice, iris and face records built byte by byte for the tests, from
// the formats' tables: the writers' own layouts and the older header forms,
// so that readers are tested against bytes the library did not write.
#pragma once

#include "biometrics/records/records_internal.h"

#include <cstring>
#include <vector>

namespace ybiotest {

class Bytes {
 public:
  std::vector<YUInt8> v;
  Bytes& U8(YUInt32 x) {
    v.push_back(static_cast<YUInt8>(x));
    return *this;
  }
  Bytes& U16(YUInt32 x) { return U8(x).U8(x >> 8); }
  Bytes& U32(YUInt32 x) { return U16(x).U16(x >> 16); }
  Bytes& F32(float x) {
    YUInt32 bits = 0;
    std::memcpy(&bits, &x, 4);
    return U32(bits);
  }
  Bytes& Text(const char* s) {
    while (*s != 0) U8(static_cast<YUInt8>(*s++));
    return *this;
  }
  Bytes& Append(const std::vector<YUInt8>& more) {
    v.insert(v.end(), more.begin(), more.end());
    return *this;
  }
  void Put32(size_t offset, YUInt32 x) {
    for (int i = 0; i < 4; ++i) v[offset + static_cast<size_t>(i)] = static_cast<YUInt8>(x >> (8 * i));
  }
};

// A voice record's features for the builder.
struct VoiceLayout {
  YInt32 phraseId = 7;
  YInt16 attribute = -3;
  YUInt8 quality1 = 40, quality2 = 60;
  YInt32 dimension = 3, componentCount = 2;  // 0: no CFB block
  YInt32 bitsPerValue = 24;
  std::vector<std::vector<YUInt64>> frames;  // empty: no BFB block, unless valuesPerFrame is set
  YInt32 valuesPerFrame = 0;                  // 0: the first frame's word count
};

inline std::vector<float> VoiceValues(const VoiceLayout& layout) {
  YInt32 t = layout.dimension * (layout.dimension + 1) / 2;
  std::vector<float> values(static_cast<size_t>((layout.dimension + 2 * t) * layout.componentCount));
  for (size_t i = 0; i < values.size(); ++i) values[i] = 0.25f * static_cast<float>(i) - 3.0f;
  return values;
}

// The bytes the writer produces: CFB first, then BFB.
inline std::vector<YUInt8> VoiceBytes(const VoiceLayout& layout) {
  Bytes cfb, bfb;
  int blocks = 0;
  if (layout.componentCount != 0 && layout.dimension != 0) {
    std::vector<float> values = VoiceValues(layout);
    cfb.Text("CFB").U8(0x10).U32(static_cast<YUInt32>(28 + 4 * values.size())).U16(28);
    cfb.U32(11).U32(12).U16(0xFFFE).U8(static_cast<YUInt32>(layout.dimension)).F32(1.5f);
    cfb.U8(static_cast<YUInt32>(layout.componentCount)).U16(0);
    for (float x : values) cfb.F32(x);
    ++blocks;
  }
  if (!layout.frames.empty() || layout.valuesPerFrame != 0) {
    Bytes frames;
    for (const std::vector<YUInt64>& words : layout.frames) {
      YInt32 bits = 0;
      YSRecordEncodeFrameBits(words.data(), static_cast<YInt32>(words.size()), layout.bitsPerValue, nullptr, 0, &bits);
      std::vector<YUInt8> code(static_cast<size_t>((bits + 7) / 8) + 1);
      YInt32 written = 0;
      YSRecordEncodeFrameBits(words.data(), static_cast<YInt32>(words.size()), layout.bitsPerValue, code.data(),
                              code.size(), &written);
      code.resize(static_cast<size_t>((bits + 7) / 8));
      frames.U32(static_cast<YUInt32>(bits)).Append(code);
    }
    bfb.Text("BFB").U8(0x10).U32(static_cast<YUInt32>(24 + frames.v.size())).U16(24);
    bfb.U32(21).U32(22).U8(static_cast<YUInt32>(layout.bitsPerValue));
    YInt32 valuesPerFrame = layout.valuesPerFrame != 0 ? layout.valuesPerFrame : static_cast<YInt32>(layout.frames[0].size());
    bfb.U32(static_cast<YUInt32>(valuesPerFrame)).U8(static_cast<YUInt32>(layout.frames.size()));
    bfb.Append(frames.v);
    ++blocks;
  }
  Bytes out;
  out.Text("YSR").U8(0x21).U32(static_cast<YUInt32>(24 + cfb.v.size() + bfb.v.size())).U8(24);
  out.U32(static_cast<YUInt32>(layout.phraseId)).U16(static_cast<YUInt16>(layout.attribute)).U32(static_cast<YUInt32>(blocks));
  out.U8(layout.quality1).U8(layout.quality2).U8(0).U8(0).U8(0);
  out.Append(cfb.v).Append(bfb.v);
  return out.v;
}

// Random words of n value bits whose value bits are present only where their
// presence bits are set, as the code keeps them.
template <typename Random>
std::vector<YUInt64> RandomFrame(Random& random, int n, int count) {
  std::vector<YUInt64> words(static_cast<size_t>(count));
  for (YUInt64& word : words) {
    YUInt64 mask = n == 0 ? 0 : (n == 32 ? 0xFFFFFFFFull : ((YUInt64{1} << n) - 1));
    YUInt64 presence = static_cast<YUInt64>(random()) & mask;
    YUInt64 value = static_cast<YUInt64>(random()) & presence;
    word = (presence << n) | value;
  }
  return words;
}

// An iris record of the given sets (width, height, fill byte by index).
struct IrisSet {
  YUInt16 width, height;
};
inline std::vector<YUInt8> IrisBytes(const std::vector<IrisSet>& sets, YUInt8 position = yepLeft) {
  Bytes body;
  for (const IrisSet& set : sets) {
    body.U16(set.width).U16(set.height);
    for (size_t i = 0; i < size_t{set.width} * set.height; ++i) {
      body.U8(set.width == 1 && i == 0 ? 1 : set.width == 1 && i == 1 ? 6 : static_cast<YUInt32>(i * 7 + set.width));
    }
  }
  Bytes out;
  out.Text("YER").U8(0x10).U16(static_cast<YUInt32>(16 + body.v.size())).U8(16).U16(64).U16(32);
  out.U8(position).U8(9).U16(0x0102).U8(static_cast<YUInt32>(sets.size())).Append(body.v);
  return out.v;
}
inline std::vector<YUInt8> IrisFullAndSmall() { return IrisBytes({{64, 32}, {16, 16}}); }
inline std::vector<YUInt8> IrisCompact() { return IrisBytes({{1, 962}}); }

// A face record of a minor version with count subrecords of size bytes (the
// stored count byte may differ: storedCount).
inline std::vector<YUInt8> FaceBytes(int minor, int count, YUInt32 size, int storedCount = -1) {
  if (storedCount < 0) storedCount = count;
  static const YUInt8 kHeaderSizes[] = {15, 16, 18, 20};
  YUInt8 headerSize = kHeaderSizes[minor > 3 ? 3 : minor];
  Bytes out;
  out.Text("YLR").U8(0x30 | static_cast<YUInt32>(minor)).U32(0).U8(headerSize);
  if (minor == 0) {
    out.U32(size).U8(static_cast<YUInt32>(storedCount)).U8(4);
  } else {
    out.U8(33).U8(static_cast<YUInt32>(storedCount)).U8(4).U32(size);
    if (minor >= 2) out.U16(0xFFF0);
    if (minor >= 3) out.U16(57);
  }
  for (int i = 0; i < count; ++i) {
    for (YUInt32 j = 0; j < size; ++j) out.U8(static_cast<YUInt32>(i * 31 + j));
  }
  out.Put32(4, static_cast<YUInt32>(out.v.size()));
  return out.v;
}

}  // namespace ybiotest
