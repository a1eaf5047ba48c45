// Fuzz-style tests of the WSQ reader and the NIST_COM parser: NIST's files
// cut at every segment boundary and at 64 further lengths, 2,000 seeded bit
// flips per file, and random comment lines.  Whatever a damaged stream
// gives, the reader returns a code, an image only on success, and nothing the
// sanitizers object to; the decoding limit is kept low meanwhile.
#include "media/formats/tests/wsq_test_support.h"
#include "testing/shared.h"

#include <random>

namespace {

using namespace wsqtest;

constexpr const char* kFiles[] = {
    "nist/imgtools/data/finger/gray/wsq/finger.wsq",
    "nist/imgtools/execs/sd_rfmt/sd14_nist.wsq",
    "nist/imgtools/execs/wrwsqcom/finger_nist.wsq",
    "nist/imgtools/execs/cwsq/finger_nist.wsq",
};

// About a million pixels: the decoder counts some 11 bytes a pixel against
// the limit (the coefficients, the float image and the image).
struct LowLimit {
  YUInt64 saved = ymedia::gDecodingLimit.load();
  LowLimit() { ymedia::gDecodingLimit = YUInt64{12} << 20; }
  ~LowLimit() { ymedia::gDecodingLimit = saved; }
};

void Check(const Bytes& data) {
  Ref info, image;
  const YResult result = Decode(data, 0, &info, &image);
  if (Y_SUCCEEDED(result)) {
    EXPECT_NE(nullptr, image.get());
  } else {
    EXPECT_EQ(nullptr, image.get());
  }
  ycore::ErrorClearLast();
}

// The offsets where segments start (block data skipped).
std::vector<size_t> Boundaries(const Bytes& file) {
  std::vector<size_t> out;
  for (size_t i = 0; i + 1 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] >= 0xA0 && file[i + 1] <= 0xB7) out.push_back(i);
  }
  return out;
}

TEST(WsqFuzzCuts, Truncations) {
  WSQ_REQUIRE_DATA();
  LowLimit limit;
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(DataPath(name));
    std::vector<size_t> cuts = Boundaries(file);
    for (size_t b : Boundaries(file)) {
      cuts.push_back(b + 1);
      cuts.push_back(b + 3);
    }
    for (size_t i = 0; i < 64; ++i) cuts.push_back(file.size() * i / 64);
    for (size_t cut : cuts) {
      if (cut < file.size()) Check(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
    }
  }
}

// The number of bit-flip runs per file: 2,000, or WSQ_FUZZ_FLIPS.
int FlipCount() {
  const char* text = std::getenv("WSQ_FUZZ_FLIPS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 2000;
}

// Runs first to last - 1 of a file's seeded runs (the seed is the run's).
void BitFlips(const char* name, int first, int last) {
  LowLimit limit;
  {
    const Bytes file = ReadFile(DataPath(name));

    // Most flips go into the headers, where the decisions are.
    const size_t headerEnd = std::min<size_t>(file.size(), 1200);
    for (int i = first; i < last; ++i) {
      std::mt19937 random(2026u + static_cast<unsigned>(i));
      Bytes damaged = file;
      const int flips = 1 + static_cast<int>(random() % 3);
      for (int k = 0; k < flips; ++k) {
        const size_t at = (i % 4 == 0) ? random() % file.size() : random() % headerEnd;
        damaged[at] = static_cast<YUInt8>(damaged[at] ^ (1u << (random() % 8)));
      }
      Check(damaged);
    }
  }
}

// Suites of a part of a file's runs each (four parts, eight for the larger
// sd14 file), so that each runs as a CTest entry of its own.
#define WSQ_FUZZ_PART(Suite, file, part, parts)                                           \
  TEST(Suite##part, BitFlips) {                                                           \
    WSQ_REQUIRE_DATA();                                                                   \
    BitFlips(kFiles[file], FlipCount() * (part - 1) / parts, FlipCount() * part / parts); \
  }
#define WSQ_FUZZ_FILE(Suite, file)  \
  WSQ_FUZZ_PART(Suite, file, 1, 4)  \
  WSQ_FUZZ_PART(Suite, file, 2, 4)  \
  WSQ_FUZZ_PART(Suite, file, 3, 4)  \
  WSQ_FUZZ_PART(Suite, file, 4, 4)
WSQ_FUZZ_FILE(WsqFuzzFinger, 0)
WSQ_FUZZ_FILE(WsqFuzzComments, 2)
WSQ_FUZZ_FILE(WsqFuzzEncoded, 3)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 1, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 2, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 3, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 4, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 5, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 6, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 7, 8)
WSQ_FUZZ_PART(WsqFuzzSd14, 1, 8, 8)
#undef WSQ_FUZZ_PART
#undef WSQ_FUZZ_FILE

TEST(WsqFuzzCuts, CommentLines) {
  std::mt19937 random(7);
  const std::vector<std::string> pieces = {"NIST_COM", " ", "\t", "\r", "\n", "\r\n", std::string(1, '\0'), "2147483647",
                                           "99999999999", "-1", "3", "PPI", "500", "\x80", "\xff", "A", "0"};
  for (int i = 0; i < 3000; ++i) {
    std::string text = i % 2 == 0 ? "NIST_COM " : "";
    const int count = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    Ref block;
    const YResult result = YNistComCreateFromMemory(text.data(), text.size(), 0, nullptr, block.out());
    if (Y_SUCCEEDED(result)) {
      YInt32 n = 0;
      Y_EXPECT_OK(YNistComGetCount(block.get(), &n));
      EXPECT_GE(n, 1);
      SaveComment(block.get());
    } else {
      EXPECT_EQ(nullptr, block.get());
    }
    ycore::ErrorClearLast();
  }
}

}  // namespace
