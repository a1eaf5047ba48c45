// What the fuzz-style tests of these formats share: a low decoding limit
// while they run, a decode that checks only the contract (a code, an image
// only on success), the files' frames cut down to their first rows (so that
// each damaged copy decodes fast while the data behind stay in the file),
// and the damage each file gets: cuts at every length of its first 512
// bytes and at 64 lengths over the rest, and 2,000 seeded single-bit flips.
#pragma once

#include "media/formats/tests/jpeg_test_support.h"

#include "media/formats/formats_private.h"

#include <cstdio>
#include <functional>
#include <random>

namespace jtest {

constexpr int kBitFlips = 2000;

// Keeps the decoding limit low while the test runs, so that a changed
// dimension asks for little memory.
struct LowDecodingLimit {
  YUInt64 saved = ymedia::gDecodingLimit.load();
  LowDecodingLimit() { ymedia::gDecodingLimit = YUInt64{16} << 20; }
  ~LowDecodingLimit() { ymedia::gDecodingLimit = saved; }
};

// Reads the bytes with the format (NULL: detected); an image comes only
// with success.
inline void FuzzDecode(const Bytes& bytes, HYObject hFormat, YUInt32 flags = 0) {
  Ref image;
  const YResult result = LoadFromMemory(bytes, hFormat, flags, nullptr, image.out());
  if (Y_FAILED(result)) {
    EXPECT_EQ(nullptr, image.get());
  } else {
    EXPECT_NE(nullptr, image.get());
  }
  ycore::ErrorClearLast();
}

constexpr YUInt32 kFuzzRows = 16;

// An IHead file whose Height field says kFuzzRows.
inline Bytes ShortIHead(Bytes file) {
  if (file.size() >= 130) {
    char rows[8] = {};
    std::snprintf(rows, sizeof rows, "%u", static_cast<unsigned>(kFuzzRows));
    std::memcpy(file.data() + 122, rows, sizeof rows);
  }
  return file;
}

// A JPEG file whose first frame header says at most kFuzzRows lines.
inline Bytes ShortJpeg(Bytes file) {
  for (YSizeType i = 2; i + 8 < file.size();) {
    if (file[i] != 0xFF) break;
    const YUInt8 marker = file[i + 1];
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if ((file[i + 5] << 8 | file[i + 6]) > static_cast<int>(kFuzzRows)) {
        file[i + 5] = 0;
        file[i + 6] = static_cast<YUInt8>(kFuzzRows);
      }
      break;
    }
    i += 2 + (static_cast<YSizeType>(file[i + 2]) << 8 | file[i + 3]);
  }
  return file;
}

inline void FuzzFile(const Bytes& file, const std::function<void(const Bytes&)>& decode) {
  const YSizeType head = file.size() < 512 ? file.size() : 512;
  for (YSizeType length = 0; length < head; ++length) decode(Bytes(file.begin(), file.begin() + static_cast<long>(length)));
  for (int i = 1; i <= 64 && file.size() > head; ++i) {
    const YSizeType length = head + (file.size() - head) * static_cast<YSizeType>(i) / 65;
    decode(Bytes(file.begin(), file.begin() + static_cast<long>(length)));
  }
  std::mt19937 random(20261217u);
  for (int i = 0; i < kBitFlips && !file.empty(); ++i) {
    Bytes damaged = file;
    const YSizeType at = random() % file.size();
    damaged[at] = static_cast<YUInt8>(damaged[at] ^ (1u << (random() % 8)));
    decode(damaged);
  }
}

}  // namespace jtest
