// Fuzz-style tests of the BMP reader: every file of the bmp-suite's good set
// cut at every length of its first 256 bytes and at 64 lengths over the
// rest, and 1,000 seeded single-byte changes of each.  Whatever a damaged
// file gives, the reader returns a code, an image only on success, and
// nothing the sanitizers object to.
#include "media/image/tests/bmp_test_support.h"

#include "core/runtime/tests/test_support.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#ifndef Y_MEDIA_TEST_DATA_DIR
#define Y_MEDIA_TEST_DATA_DIR ""
#endif

namespace {

using bmptest::Bytes;
using bmptest::Ref;

constexpr const char* kGoodFiles[] = {
    "pal1.bmp", "pal1bg.bmp", "pal1wb.bmp", "pal4.bmp", "pal4gs.bmp", "pal4rle.bmp", "pal8-0.bmp",
    "pal8.bmp", "pal8gs.bmp", "pal8nonsquare.bmp", "pal8os2.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8v4.bmp",
    "pal8v5.bmp", "pal8w124.bmp", "pal8w125.bmp", "pal8w126.bmp", "rgb16-565.bmp", "rgb16-565pal.bmp",
    "rgb16.bmp", "rgb16bfdef.bmp", "rgb24.bmp", "rgb24pal.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb32bfdef.bmp",
};
static_assert(std::size(kGoodFiles) == 27, "the 27 good files");

using ytest::ReadFile;

// Keeps the decoding limit low while the test runs, so that a changed
// dimension asks for little memory.
struct LowDecodingLimit {
  YUInt64 saved = ymedia::gDecodingLimit.load();
  LowDecodingLimit() { ymedia::gDecodingLimit = YUInt64{16} << 20; }
  ~LowDecodingLimit() { ymedia::gDecodingLimit = saved; }
};

void Decode(const Bytes& bytes) {
  Ref image;
  const YResult result = YBmpLoadImageFromMemory(bytes.empty() ? static_cast<const void*>("") : bytes.data(), bytes.size(), image.out());
  if (Y_FAILED(result)) {
    EXPECT_EQ(nullptr, image.get());
  } else {
    EXPECT_NE(nullptr, image.get());
  }
  ycore::ErrorClearLast();
}

TEST(BmpFuzz, TruncationsOfTheGoodFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  LowDecodingLimit limit;
  for (const char* name : kGoodFiles) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(std::string(Y_MEDIA_TEST_DATA_DIR) + "/bmp-suite/g/" + name);
    ASSERT_GT(file.size(), 256u);
    for (size_t length = 0; length < 256; ++length) Decode(Bytes(file.begin(), file.begin() + length));
    const size_t rest = file.size() - 256;
    for (size_t k = 0; k < 64; ++k) {
      const size_t length = 256 + rest * k / 64;
      Decode(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
    }
  }
}

TEST(BmpFuzz, SingleByteChangesOfTheGoodFiles) {
  Y_SKIP_WITHOUT_TEST_DATA();
  LowDecodingLimit limit;
  std::mt19937 random(20261217);
  for (const char* name : kGoodFiles) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(std::string(Y_MEDIA_TEST_DATA_DIR) + "/bmp-suite/g/" + name);
    ASSERT_FALSE(file.empty());
    Bytes changed = file;
    for (int k = 0; k < 1000; ++k) {
      // Most changes go to the headers and the colour table, where they matter most.
      const size_t span = k % 2 == 0 ? std::min<size_t>(file.size(), 1078) : file.size();
      const size_t at = random() % span;
      const YUInt8 old = changed[at];
      changed[at] = static_cast<YUInt8>(old ^ (1u + random() % 255));
      Decode(changed);
      changed[at] = old;
    }
  }
}

}  // namespace
