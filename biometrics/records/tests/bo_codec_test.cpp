// Tests of the block-orientation codec: the documented encodings byte for
// byte, round trips of random grids, and refusal of truncated or malformed
// code streams.
#include "biometrics/records/records_internal.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns grids into code bytes and back and compares both directions. Encode gives the encoder room
// for two dimension bytes plus one byte per block, then trims the buffer to the size reported. The
// decoder takes the dimensions as arguments and expects the stream without those two bytes, so
// callers skip them. It also reports how many code bytes it used, which for a complete stream must
// be all of them.
std::vector<YUInt8> Encode(YInt32 width, YInt32 height, const std::vector<YUInt8>& grid) {
  std::vector<YUInt8> out(static_cast<size_t>(width * height + 2));
  YUInt16 size = 0;
  YFRecordEncodeBlockOrientations(width, height, grid.data(), out.data(), &size);
  out.resize(size);
  return out;
}

// A grid of one row with the codes it must produce; the name only labels failures.
struct Example {
  const char* name;
  YInt32 width;
  std::vector<YUInt8> row;
  std::vector<YUInt8> codes;  // after the two dimension bytes
};

// Values wrap at 120, so 110, 114, 118, 2, 6 is a steady turn by 4: 118 + 4 = 122 becomes 2. It
// therefore takes the same form as the slow turn by 2.
TEST(BoCodecTest, DocumentedEncodings) {
  const Example examples[] = {
      {"all undefined", 4, {255, 255, 255, 255}, {0xE0}},
      {"128 equal values", 128, std::vector<YUInt8>(128, 40), {40, 0x9F, 0x9F, 0x9F, 0x9E}},
      {"slow turn", 5, {10, 12, 14, 16, 18}, {10, 0xA1, 0xAA, 0xAA}},
      {"wrap inside a delta pair", 5, {110, 114, 118, 2, 6}, {110, 0xA1, 0xCC, 0xCC}},
      {"one undefined between defined", 3, {30, 255, 31}, {30, 0x7E, 31}},
      {"two undefined between defined", 4, {30, 255, 255, 31}, {30, 0xC1, 31}},
  };
  for (const Example& e : examples) {
    std::vector<YUInt8> expected(e.codes.size() + 2);
    // A dimension is stored less one, so width 128 is written as 127. The height of 1 becomes 0,
    // which expected[1] already holds.
    expected[0] = static_cast<YUInt8>(e.width - 1);
    for (size_t i = 0; i < e.codes.size(); ++i) expected[i + 2] = e.codes[i];
    EXPECT_EQ(expected, Encode(e.width, 1, e.row)) << e.name;
    std::vector<YUInt8> decoded(e.row.size());
    YUInt16 consumed = 0;
    Y_ASSERT_OK(YFRecordDecodeBlockOrientations(e.codes.data(), e.codes.size(), e.width, 1, decoded.data(), &consumed))
        << e.name;
    EXPECT_EQ(e.row, decoded) << e.name;
    EXPECT_EQ(e.codes.size(), consumed) << e.name;
  }
}

TEST(BoCodecTest, ValuesAbove119ReadBackAs127) {
  // 200 is neither a value below 120 nor the undefined mark 255. Its block changes to 127, while
  // the neighbour 5 must come back intact.
  std::vector<YUInt8> codes = Encode(2, 1, {200, 5});
  std::vector<YUInt8> decoded(2);
  Y_ASSERT_OK(YFRecordDecodeBlockOrientations(codes.data() + 2, codes.size() - 2, 2, 1, decoded.data(), nullptr));
  EXPECT_EQ((std::vector<YUInt8>{127, 5}), decoded);
}

TEST(BoCodecTest, RandomGridsSurviveARoundTrip) {
  unsigned state = 12345;
  // A fixed seed and a simple generator give the same grids on each run, so a reported trial
  // number can be reproduced.
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  for (int trial = 0; trial < 300; ++trial) {
    YInt32 width = 1 + static_cast<YInt32>(next() % 128), height = 1 + static_cast<YInt32>(next() % 40);
    std::vector<YUInt8> grid(static_cast<size_t>(width * height));
    YInt32 value = static_cast<YInt32>(next() % 120);
    for (YUInt8& cell : grid) {
      unsigned pick = next() % 16;
      if (pick < 3) {
        cell = 255;
      } else {
        // Out of 16 picks, 3 leave the block undefined, 9 step by -2 to 2 and 4 jump by -20 to 19.
        // Adding 120 before the remainder keeps the sum from going negative: 0 with a step of -20
        // gives 100.
        value = (value + 120 + static_cast<YInt32>(next() % (pick < 12 ? 5 : 40)) - (pick < 12 ? 2 : 20)) % 120;
        cell = static_cast<YUInt8>(value);
      }
    }
    // In every seventh trial all blocks after the first third become undefined, which adds long
    // undefined stretches.
    if (trial % 7 == 0) std::fill(grid.begin() + static_cast<long>(grid.size() / 3), grid.end(), 255);
    std::vector<YUInt8> codes = Encode(width, height, grid);
    // This is the bound by which Encode sizes its buffer: the codes take at most one byte per
    // block.
    ASSERT_LE(codes.size(), grid.size() + 2);
    std::vector<YUInt8> decoded(grid.size());
    YUInt16 consumed = 0;
    Y_ASSERT_OK(YFRecordDecodeBlockOrientations(codes.data() + 2, codes.size() - 2, width, height, decoded.data(),
                                                    &consumed));
    EXPECT_EQ(grid, decoded) << trial;
    EXPECT_EQ(codes.size() - 2, consumed) << trial;
  }
}

TEST(BoCodecTest, MalformedStreams) {
  YUInt8 grid[8] = {};
  const YUInt8 truncated[] = {10};  // the second row never comes
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordDecodeBlockOrientations(truncated, 1, 1, 2, grid, nullptr));
  const YUInt8 shortPairs[] = {10, 0xA1, 0xAA};
  // The same lead byte is followed by two bytes in the documented examples; here only one is left,
  // so the stream ends too soon.
  EXPECT_EQ(Y_E_END_OF_STREAM, YFRecordDecodeBlockOrientations(shortPairs, 3, 8, 1, grid, nullptr));
  // Codes that would reach past the end of their row, also when only walked.
  const YUInt8 longRepeat[] = {10, 0x85};
  // The second row matters: an overrun of the first could still land inside the eight blocks of
  // grid, so the end of the row has to be checked and not just the end of the buffer.
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordDecodeBlockOrientations(longRepeat, 2, 4, 2, grid, nullptr));
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordDecodeBlockOrientations(longRepeat, 2, 4, 2, nullptr, nullptr));
  const YUInt8 longSkip[] = {0xC5};
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordDecodeBlockOrientations(longSkip, 1, 4, 2, grid, nullptr));
  const YUInt8 longPairs[] = {0xA1, 0x88, 0x88};
  EXPECT_EQ(Y_E_FILE_FORMAT, YFRecordDecodeBlockOrientations(longPairs, 3, 3, 2, grid, nullptr));
}

}  // namespace
