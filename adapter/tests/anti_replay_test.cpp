// The anti-replay comparison of two finger records (counts, distances and
// the 255-unit angle period) and the stored-template scrambling that also
// covers the anti-replay record.
#include "adapter/tests/engine_fixture.h"
#include "testing/shared.h"

namespace {

using namespace yadapter;
using namespace yadapter_test;

// The caller owns the returned record and releases it with YObjectUnref, as the loop over the
// cases does.
HYFRecord RecordOf(const std::vector<Dot>& dots) {
  std::vector<uint8_t> bytes = StoredForm(dots);
  HYFRecord h = nullptr;
  Y_EXPECT_OK(YFRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, &h));
  return h;
}

// n dots on a 10-pixel grid, so that no two dots of one record are close.
std::vector<Dot> Grid(int n, int dx = 0, int dy = 0, int dAngle = 0, uint8_t angle = 0) {
  // Twenty dots to a row, so dot 20 starts the second row at (20, 30). With 10 pixels between
  // neighbours, a record shifted by 4 is still 6 away from the next dot and can't pair with the
  // wrong one.
  std::vector<Dot> dots;
  for (int k = 0; k < n; ++k)
    dots.push_back({static_cast<uint16_t>(20 + 10 * (k % 20) + dx), static_cast<uint16_t>(20 + 10 * (k / 20) + dy),
                    static_cast<uint8_t>(angle + dAngle)});
  return dots;
}

// Each limit is tested from both sides: 8 pairs against 7, 3 pixels against 4, 7 angle units
// against 8. A shift of 3 on both axes passes although its straight distance, about 4.2, exceeds
// the refused shift of 4 on one axis, so the limit is not on the straight distance.
TEST(AntiReplayTest, MinutiaeCoincideByCountDistanceAndAngle) {
  struct Case {
    const char* name;
    std::vector<Dot> a, b;
    bool coincide;
  };
  // The extra dots lie at y = 150 with angle 100, far from the grid's row at y = 20, so they add
  // to the count without forming pairs.
  std::vector<Dot> tenPlusTen = Grid(10);
  for (int k = 0; k < 10; ++k) tenPlusTen.push_back({static_cast<uint16_t>(20 + 10 * k), 150, 100});
  std::vector<Dot> eightOfTwenty = Grid(8);
  for (int k = 0; k < 12; ++k) eightOfTwenty.push_back({static_cast<uint16_t>(20 + 10 * k), 150, 100});
  std::vector<Dot> sevenOfTwenty = Grid(7);
  for (int k = 0; k < 13; ++k) sevenOfTwenty.push_back({static_cast<uint16_t>(20 + 10 * k), 150, 100});
  // With a period of 255, angles 0 and 248 differ by 7 and coincide; a period of 256 would make it
  // 8 and fail that case.
  const Case cases[] = {
      {"eight identical", Grid(8), Grid(8), true},
      {"seven identical", Grid(7), Grid(7), false},
      {"10 against 20, 8 pairs", Grid(10), eightOfTwenty, true},
      {"10 against 20, 7 pairs", Grid(10), sevenOfTwenty, false},
      {"10 against 10 of 20", Grid(10), tenPlusTen, true},
      {"3 px and 7 units apart", Grid(8), Grid(8, 3, 3, 7), true},
      {"4 px apart", Grid(8), Grid(8, 4, 0), false},
      {"8 units apart", Grid(8), Grid(8, 0, 0, 8), false},
      {"angles 0 and 250 differ by 5", Grid(8, 0, 0, 0, 0), Grid(8, 0, 0, 0, 250), true},
      {"angles 0 and 255 differ by 0", Grid(8, 0, 0, 0, 0), Grid(8, 0, 0, 0, 255), true},
      {"angles 0 and 248 differ by 7", Grid(8, 0, 0, 0, 0), Grid(8, 0, 0, 0, 248), true},
      {"angles 0 and 247 differ by 8", Grid(8, 0, 0, 0, 0), Grid(8, 0, 0, 0, 247), false},
  };
  for (const Case& c : cases) {
    HYFRecord a = RecordOf(c.a), b = RecordOf(c.b);
    EXPECT_EQ(AntiReplayMinutiaeCoincide(a, b), c.coincide) << c.name;
    YObjectUnref(a);
    YObjectUnref(b);
  }
  // Missing records count as not coinciding.
  EXPECT_FALSE(AntiReplayMinutiaeCoincide(nullptr, nullptr));
}

TEST(TemplateScrambleTest, IsItsOwnInverseAndDependsOnTheGuid) {
  // Drops any settings already loaded, so that the next call reads the environment again.
  AdapterSettingsResetForTesting();
  // The lengths surround the 4-byte key, and 257 goes past the point where the position index
  // exceeds one byte.
  for (size_t n : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{257}, size_t{4096}}) {
    std::vector<uint8_t> original(n);
    for (size_t i = 0; i < n; ++i) original[i] = static_cast<uint8_t>(i * 7 + 1);
    std::vector<uint8_t> bytes = original;
    StoredTemplateScramble(bytes.data(), n, AdapterVendorFormat);
    // Shorter buffers are not compared, since a key byte of zero may leave a single byte
    // unchanged.
    if (n >= 4) {
      EXPECT_NE(bytes, original) << n;
    }
    std::vector<uint8_t> other = original;
    YServiceGuid guid = AdapterVendorFormat;
    // Data2 enters the upper half of the mixed value, so this flips bit 0 of the third key byte
    // and changes bytes 2, 6, 10 and so on.
    guid.Data2 ^= 1;
    StoredTemplateScramble(other.data(), n, guid);
    if (n >= 4) {
      EXPECT_NE(bytes, other) << n;
    }
    StoredTemplateScramble(bytes.data(), n, AdapterVendorFormat);
    EXPECT_EQ(bytes, original) << n;
  }
  // The key comes from the setting: another setting scrambles otherwise.
  std::vector<uint8_t> a(16, 0), b(16, 0);
  // Scrambling zeros yields the key stream itself, so a and b compare the two keys directly.
  StoredTemplateScramble(a.data(), a.size(), AdapterVendorFormat);
  SetVariable("Y_ADAPTER_TEMPLATE_KEY", "0102030405060708090A0B");
  AdapterSettingsResetForTesting();
  StoredTemplateScramble(b.data(), b.size(), AdapterVendorFormat);
  SetVariable("Y_ADAPTER_TEMPLATE_KEY", nullptr);
  AdapterSettingsResetForTesting();
  EXPECT_NE(a, b);
}

// Without a template key (a setting that cannot be loaded) nothing is
// scrambled with a zero key: the call fails and leaves the bytes.
TEST(TemplateScrambleTest, FailsAndLeavesTheBytesWithoutAKey) {
  const std::vector<uint8_t> original = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<uint8_t> bytes = original;
  SetVariable("Y_ADAPTER_TEMPLATE_KEY", "not a key");
  // Needed after the variable changes: a key loaded earlier would otherwise stay in use and the
  // call would succeed.
  AdapterSettingsResetForTesting();
  EXPECT_FALSE(StoredTemplateScramble(bytes.data(), bytes.size(), AdapterVendorFormat));
  EXPECT_EQ(bytes, original);
  SetVariable("Y_ADAPTER_TEMPLATE_KEY", nullptr);
  AdapterSettingsResetForTesting();
  EXPECT_TRUE(StoredTemplateScramble(bytes.data(), bytes.size(), AdapterVendorFormat));
  EXPECT_NE(bytes, original);
}

}  // namespace
