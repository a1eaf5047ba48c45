// base64 against RFC 4648's examples, white space in the text, and the
// refusals of malformed padding and empty texts; the two length formulas as
// the bounds of what encoding and decoding write.
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace yadapter;

// Sizes the buffer by the length formula, then cuts it to the count returned, so a shorter result
// would show as a mismatch and not as trailing '?' characters.
std::string Encode(const std::string& bytes) {
  std::string out(Base64EncodedLength(bytes.size()), '?');
  size_t n = Base64Encode(out.data(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  out.resize(n);
  return out;
}

int32_t Decode(const std::string& text, std::string* pBytes) {
  // The formula gives 0 for texts under four characters; the extra byte keeps the buffer from
  // being empty even then.
  std::string out(Base64DecodedLength(text.size()) + 1, '\0');
  int32_t n = Base64Decode(reinterpret_cast<uint8_t*>(out.data()), text.data(), text.size());
  // A refusal leaves *pBytes as it was, and the negative result goes back to the test.
  if (n >= 0) pBytes->assign(out.data(), static_cast<size_t>(n));
  return n;
}

struct Rfc4648Case {
  const char* bytes;
  const char* text;
};

// RFC 4648, section 10.
const Rfc4648Case kRfc4648[] = {
    {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, Rfc4648ExamplesBothWays) {
  // Checked apart from the table, since the empty text does not decode back: Decode("") gives -1.
  EXPECT_EQ(Encode(""), "");
  for (const Rfc4648Case& c : kRfc4648) {
    EXPECT_EQ(Encode(c.bytes), c.text);
    std::string decoded;
    EXPECT_EQ(Decode(c.text, &decoded), static_cast<int32_t>(std::string(c.bytes).size()));
    EXPECT_EQ(decoded, c.bytes);
  }
}

TEST(Base64Test, EveryByteValueRoundTripsThroughTextBrokenIntoLines) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  std::string text = Encode(bytes);
  std::string lines;
  // 256 bytes encode to 344 characters, so there are five lines starting at 0, 76, 152, 228 and
  // 304. Those at 0, 152 and 304 end in CR LF, the other two in LF alone. As 76 is a multiple of
  // four, no break here splits a group.
  for (size_t i = 0; i < text.size(); i += 76) lines += text.substr(i, 76) + (i % 152 == 0 ? "\r\n" : "\n");
  lines = " \t" + lines + "\v\f";
  std::string decoded;
  ASSERT_EQ(Decode(lines, &decoded), 256);
  EXPECT_EQ(decoded, bytes);
}

struct RefusalCase {
  const char* text;
  const char* why;
};

// Each text breaks one rule that the reason names; the reason is printed when the text is not
// refused.
const RefusalCase kRefusals[] = {
    {"", "empty"},
    {" \n\t ", "blank"},
    {"Zm9", "not a multiple of four"},
    {"Zm=v", "third '=' while the fourth is not"},
    {"Z===", "'=' in the second position"},
    {"Zg==Zm9v", "'=' before the last group"},
    {"Zm9*", "outside the alphabet"},
    {"====", "padding only"},
};

TEST(Base64Test, MalformedTextsAreRefused) {
  for (const RefusalCase& c : kRefusals) {
    std::string decoded;
    EXPECT_EQ(Decode(c.text, &decoded), -1) << c.why;
  }
  // The text is well formed and the length right, so only the null pointer can cause the refusal.
  uint8_t out[4];
  EXPECT_EQ(Base64Decode(nullptr, "Zg==", 4), -1);
  EXPECT_EQ(Base64Decode(out, nullptr, 4), -1);
}

TEST(Base64Test, OneGroupEndingInTwoPadsGivesOneByte) {
  std::string decoded;
  // Q is 16, binary 010000; two of them give 01000001, which is 'A', and four bits left over. R is
  // 17 and differs only in those four bits.
  EXPECT_EQ(Decode("QQ==", &decoded), 1);
  EXPECT_EQ(decoded, "A");
  // The unused low bits of the last character are not checked.
  EXPECT_EQ(Decode("QR==", &decoded), 1);
  EXPECT_EQ(decoded, "A");
}

TEST(Base64Test, LengthFormulasBoundWhatEncodingAndDecodingWrite) {
  struct LengthCase {
    size_t n;
    size_t encoded;  // characters for n bytes
    size_t decoded;  // bytes room for a text of n characters
  };
  // Encoding rounds up to whole groups, 4 * ceil(n / 3); decoding counts whole groups only, 3 *
  // floor(n / 4). For n = 7 that is 12 and 3.
  const LengthCase cases[] = {
      {0, 0, 0}, {1, 4, 0}, {2, 4, 0}, {3, 4, 0}, {4, 8, 3}, {5, 8, 3}, {6, 8, 3}, {7, 12, 3}, {8, 12, 6}, {11, 16, 6},
      {12, 16, 9}, {57, 76, 42}, {76, 104, 57}, {1000, 1336, 750},
  };
  for (const LengthCase& c : cases) {
    EXPECT_EQ(Base64EncodedLength(c.n), c.encoded) << c.n;
    EXPECT_EQ(Base64DecodedLength(c.n), c.decoded) << c.n;
  }
  // Every length: the text is exactly the announced length (no terminating
  // zero), and decoding it writes within the announced room.
  constexpr uint8_t kSentinel = 0xC3;
  for (size_t n = 0; n <= 100; ++n) {
    std::vector<uint8_t> bytes(n);
    // The cast keeps the sum modulo 256, so the pattern varies with both length and position.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(n * 31 + i * 7);
    const size_t textLength = Base64EncodedLength(n);
    std::string text(textLength + 4, static_cast<char>(kSentinel));
    ASSERT_EQ(Base64Encode(text.data(), bytes.data(), n), textLength) << n;
    for (size_t i = textLength; i < text.size(); ++i) ASSERT_EQ(static_cast<uint8_t>(text[i]), kSentinel) << n;
    if (n == 0) continue;  // the empty text is refused (below)
    const size_t room = Base64DecodedLength(textLength);
    // Must hold before the next line, where an unsigned room - n would wrap. The difference is the
    // number of pads: n = 1 gives room 3 and a difference of 2.
    ASSERT_GE(room, n);
    EXPECT_LE(room - n, 2u) << n;
    std::vector<uint8_t> out(room + 4, kSentinel);
    ASSERT_EQ(Base64Decode(out.data(), text.data(), textLength), static_cast<int32_t>(n)) << n;
    EXPECT_EQ(std::memcmp(out.data(), bytes.data(), n), 0) << n;
    // Starts at n, not at room, so the bytes that padding stands for must stay unwritten too.
    for (size_t i = n; i < out.size(); ++i) ASSERT_EQ(out[i], kSentinel) << n << " byte " << i;
  }
  // Encoding no bytes gives a text that decoding refuses.
  uint8_t out[4];
  EXPECT_EQ(Base64Decode(out, "", 0), -1);
}

TEST(Base64Test, OnlyTheSixWhiteSpaceCharactersAreSkipped) {
  struct SpaceCase {
    const char* text;
    // Given explicitly because one text holds a NUL, where strlen would stop early.
    size_t length;
    int32_t result;
  };
  // The literals are split after \x85 and \xA0 because a hex escape would otherwise take in the 9
  // that follows.
  const SpaceCase cases[] = {
      {"Zm9v", 4, 3},       {" Zm9v", 5, 3},          {"Zm\t9v", 5, 3},      {"Z\nm9v\r", 6, 3},
      {"Zm\v9\fv", 6, 3},  {"Zm9v  \r\n\r\n", 10, 3},
      {"Zm\0" "9v", 5, -1},  // NUL is not white space
      {"Zm\x85" "9v", 5, -1}, {"Zm\xA0" "9v", 5, -1}, {"Zm_9v", 5, -1}, {"Zm-9v", 5, -1},
  };
  for (const SpaceCase& c : cases) {
    uint8_t out[8] = {};
    EXPECT_EQ(Base64Decode(out, c.text, c.length), c.result) << std::string(c.text, c.length);
    if (c.result == 3) {
      EXPECT_EQ(std::memcmp(out, "foo", 3), 0);
    }
  }
}

TEST(Base64Test, ARefusalKeepsTheGroupsDecodedBeforeIt) {
  // Nine bytes is the full room for twelve characters. The first two groups give "foobar" and the
  // third fails at '*', so byte 6 keeps its fill; a caller cannot count on an untouched buffer
  // after -1.
  uint8_t out[9];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(Base64Decode(out, "Zm9vYmFy*mFy", 12), -1);
  EXPECT_EQ(std::memcmp(out, "foobar", 6), 0);
  EXPECT_EQ(out[6], 0xEE);
}

}  // namespace
