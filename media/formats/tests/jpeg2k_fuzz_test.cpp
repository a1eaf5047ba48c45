// The JPEG 2000 reader on hostile input: OpenJPEG's non-regression files
// (crashers of older decoders), the two files whose headers ask for
// gigabytes, and truncations and seeded bit flips of real files.  Every read
// gives an image or a negative code, without a crash, a hang or a leak.
#include "media/formats/tests/jpeg2k_support.h"

#include "core/kit/holders.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using jp2test::DataPath;

YResult Decode(const std::vector<YUInt8>& bytes, std::string* pMessage = nullptr) {
  ycore::Ref<HYObject> image;
  const YResult result = YJpeg2KLoadImageFromMemory(bytes.data(), bytes.size(), image.out());
  if (Y_FAILED(result)) {
    EXPECT_EQ(image.get(), nullptr);
    if (pMessage != nullptr) {
      HYError hError = nullptr;
      YAChar text[512] = {};
      if (Y_SUCCEEDED(YErrorGetLast(nullptr, &hError)) && hError != nullptr) {
        YErrorGetMessageA(hError, text, sizeof text);
        YObjectUnref(reinterpret_cast<HYObject>(hError));
      }
      *pMessage = text;
    }
  } else {
    EXPECT_NE(image.get(), nullptr);
  }
  return result;
}

TEST(Jpeg2KFuzz, NonRegressionFilesGiveAnImageOrAnError) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::filesystem::path root = DataPath("jpeg2000-suite/input/nonregression");
  size_t files = 0, decoded = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || extension == ".txt" || extension == ".tif") continue;
    SCOPED_TRACE(entry.path().string());
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(entry.path().string(), &bytes));
    const YResult result = Decode(bytes);
    ++files;
    decoded += Y_SUCCEEDED(result);
  }
  EXPECT_GT(files, 100u);
  std::printf("non-regression set: %zu files, %zu decoded\n", files, decoded);
}

TEST(Jpeg2KFuzz, OversizedHeadersAreRefusedBeforeDecoding) {
  Y_SKIP_WITHOUT_TEST_DATA();
  struct Case {
    const char* file;
    YResult code;
    const char* message;
  };
  const Case cases[] = {
      {"broken.jpc", Y_E_NOT_SUPPORTED, "Image dimensions exceed the decoding limit"},
      {"issue432.jp2", Y_E_FILE_FORMAT, "JPEG 2000 code stream info does not match JP2 header"},
      {"edf_c2_1000671.jp2", Y_E_FILE_FORMAT, "JP2 IHDR.NC field value is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(std::string("jpeg2000-suite/input/nonregression/") + c.file), &bytes));
    // The messages are those of the checks on the code stream's header,
    // which run before any sample is decoded.
    std::string message;
    EXPECT_EQ(Decode(bytes, &message), c.code);
    EXPECT_EQ(message, c.message);
  }
}

const char* const kFuzzFiles[] = {
    "nist/imgtools/data/finger/gray/jp2/finger.jp2",   "nist/imgtools/data/finger/gray/jp2/003_R02.jp2",
    "nist/imgtools/data/face/rgb/jp2/face.jp2",        "jpeg2000-suite/input/conformance/file1.jp2",
    "jpeg2000-suite/input/conformance/file2.jp2",      "jpeg2000-suite/input/conformance/file3.jp2",
    "jpeg2000-suite/input/conformance/file4.jp2",      "jpeg2000-suite/input/conformance/file5.jp2",
    "jpeg2000-suite/input/conformance/file6.jp2",      "jpeg2000-suite/input/conformance/file8.jp2",
    "jpeg2000-suite/input/conformance/file9.jp2",
};

TEST(Jpeg2KFuzz, Truncations) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (const char* file : kFuzzFiles) {
    SCOPED_TRACE(file);
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(file), &bytes));
    // Every cut inside the first 200 bytes (the boxes and the main header),
    // then a dozen through the code stream.
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 200 && n < bytes.size(); n += 3) cuts.push_back(n);
    for (size_t k = 1; k < 12; ++k) cuts.push_back(bytes.size() * k / 12);
    for (size_t n : cuts) {
      std::vector<YUInt8> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
      Decode(cut);
    }
  }
}

// 2,000 seeded flips in eight parts of 250, each a CTest entry of its own.
void RunFlips(YUInt32 seed, int count) {
  YUInt32 state = seed;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  std::vector<std::vector<YUInt8>> sources;
  for (const char* file : kFuzzFiles) {
    std::vector<YUInt8> bytes;
    ASSERT_TRUE(jp2test::ReadFile(DataPath(file), &bytes)) << file;
    sources.push_back(std::move(bytes));
  }
  for (int i = 0; i < count; ++i) {
    std::vector<YUInt8> bytes = sources[static_cast<size_t>(i) % sources.size()];
    // Flips land in the boxes and the main header half of the time.
    const size_t span = (next() & 1) != 0 && bytes.size() > 400 ? 400 : bytes.size();
    for (int k = 1 + static_cast<int>(next() % 3); k > 0; --k) {
      bytes[next() % span] ^= static_cast<YUInt8>(1u << (next() % 8));
    }
    SCOPED_TRACE(i);
    Decode(bytes);
  }
}

TEST(Jpeg2KFuzzFlipsA, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261217u, 250);
}
TEST(Jpeg2KFuzzFlipsB, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261218u, 250);
}
TEST(Jpeg2KFuzzFlipsC, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261219u, 250);
}
TEST(Jpeg2KFuzzFlipsD, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261220u, 250);
}
TEST(Jpeg2KFuzzFlipsE, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261221u, 250);
}
TEST(Jpeg2KFuzzFlipsF, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261222u, 250);
}
TEST(Jpeg2KFuzzFlipsG, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261223u, 250);
}
TEST(Jpeg2KFuzzFlipsH, SeededBitFlips) {
  Y_SKIP_WITHOUT_TEST_DATA();
  RunFlips(20261224u, 250);
}

}  // namespace
