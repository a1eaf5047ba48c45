// Fuzz-style tests of the TIFF reader: every file of the suite's images and
// refs cut at every directory and part boundary (and next to each), and
// 2,000 seeded single-bit flips of each, read through the image file until
// it ends.  Whatever a damaged file gives, each read returns a code, an image
// only on success, the chain ends, and the sanitizers find nothing.
#include "media/formats/tests/tiff_test_support.h"
#include "testing/shared.h"
#include "testing/test_data.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>

namespace {

using namespace tifftest;

const int kFlips = getenv("TIFF_FUZZ_FLIPS") ? atoi(getenv("TIFF_FUZZ_FLIPS")) : 2000;

// Keeps the decoding limit low while the test runs, so that a changed
// dimension asks for little memory.
struct LowDecodingLimit {
  YUInt64 saved = ymedia::gDecodingLimit.load();
  LowDecodingLimit() { ymedia::gDecodingLimit = YUInt64{256} << 10; }
  ~LowDecodingLimit() { ymedia::gDecodingLimit = saved; }
};

std::vector<std::string> SuiteFiles() {
  std::vector<std::string> names;
  for (const char* dir : {"images", "refs"}) {
    DIR* pDir = opendir(SuitePath(dir).c_str());
    if (pDir == nullptr) continue;
    while (dirent* pEntry = readdir(pDir)) {
      const std::string name = pEntry->d_name;
      const bool tiff = (name.size() > 4 && name.substr(name.size() - 4) == ".tif") ||
                        (name.size() > 5 && name.substr(name.size() - 5) == ".tiff");
      if (tiff) names.push_back(std::string(dir) + "/" + name);
    }
    closedir(pDir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Reads every image through the image file; the chain must end.
void ReadThrough(const Bytes& bytes) {
  Ref reader, file;
  const YResult created = YImageReaderCreateFromMemory(bytes.empty() ? static_cast<const void*>("") : bytes.data(),
                                                       bytes.size(), 0, reader.out());
  if (Y_FAILED(created) || reader.get() == nullptr) {
    ycore::ErrorClearLast();
    return;
  }
  Y_ASSERT_OK(YImageFileCreate(reader.get(), file.out()));
  int reads = 0;
  for (; reads < 1000; ++reads) {
    Ref image;
    const YResult result = YImageFileReadNext(file.get(), image.out());
    if (Y_FAILED(result)) {
      EXPECT_EQ(nullptr, image.get());
      ycore::ErrorClearLast();
      continue;  // a failed image leaves the chain as it was
    }
    if (image.get() == nullptr) break;
  }
  EXPECT_LT(reads, 1000) << "the chain does not end";
}

// The directory positions and part boundaries of a file, as read.
std::set<size_t> Boundaries(const Bytes& bytes) {
  std::set<size_t> cuts = {0, 1, 2, 4, 7, 8};
  Ref reader;
  if (Y_FAILED(YImageReaderCreateFromMemory(bytes.data(), bytes.size(), 0, reader.out()))) {
    ycore::ErrorClearLast();
    return cuts;
  }
  for (int i = 0; i < 64; ++i) {
    Ref info;
    if (Y_FAILED(YImageReaderRead(reader.get(), 0, info.out(), nullptr)) || info.get() == nullptr) break;
    const ymedia::TiffInfo* p = Info(info);
    for (YInt32 k = 0; k < p->DataPartCount; ++k) {
      cuts.insert(p->DataPartInfos[k].Offset);
      cuts.insert(static_cast<size_t>(p->DataPartInfos[k].Offset) + p->DataPartInfos[k].ByteCount);
    }
  }
  ycore::ErrorClearLast();
  const ymedia::TiffReader* pReader = reinterpret_cast<const ymedia::TiffReader*>(reader.get());
  for (YInt32 i = 0; i < pReader->VisitedCount; ++i) {
    const size_t at = static_cast<size_t>(pReader->VisitedDirectories[i]);
    cuts.insert(at);
    cuts.insert(at + 2);
    if (at + 2 <= bytes.size()) {
      const bool big = bytes[0] == 'M';
      const size_t count = at + 1 < bytes.size() ? (big ? bytes[at] << 8 | bytes[at + 1] : bytes[at + 1] << 8 | bytes[at]) : 0;
      cuts.insert(at + 2 + 12 * count);
      cuts.insert(at + 2 + 12 * count + 4);
    }
  }
  std::set<size_t> around;
  for (size_t cut : cuts) {
    for (size_t c : {cut - 1, cut, cut + 1}) {
      if (cut > 0 || c == cut) {
        if (c < bytes.size()) around.insert(c);
      }
    }
  }
  return around;
}

TEST(TiffFuzz, TruncationsAtEveryBoundary) {
  Y_SKIP_WITHOUT_TEST_DATA();
  LowDecodingLimit limit;
  const std::vector<std::string> files = SuiteFiles();
  ASSERT_GT(files.size(), 30u);
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(SuitePath(name));
    for (size_t length : Boundaries(file)) ReadThrough(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
  }
}

// One file per test, so that the flips of the suite can run in shards.
class TiffFuzzFlips : public ::testing::TestWithParam<std::string> {};

TEST_P(TiffFuzzFlips, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  LowDecodingLimit limit;
  const Bytes file = ReadFile(SuitePath(GetParam()));
  ASSERT_FALSE(file.empty());
  std::mt19937 random(20261217);
  for (int i = 0; i < kFlips; ++i) {
    Bytes damaged = file;
    const size_t bit = random() % (damaged.size() * 8);
    damaged[bit / 8] = static_cast<YUInt8>(damaged[bit / 8] ^ (1u << (bit % 8)));
    ReadThrough(damaged);
  }
}

// Without the data folder one placeholder instance skips in their stead.
INSTANTIATE_TEST_SUITE_P(Suite, TiffFuzzFlips,
                         ::testing::ValuesIn(ytest::kHaveTestData ? SuiteFiles()
                                                                  : std::vector<std::string>{"no_test_data"}),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                           return name;
                         });

}  // namespace
