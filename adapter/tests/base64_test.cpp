// base64 against RFC 4648's examples, white space in the text, and the
// refusals of malformed padding and empty texts.
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace yadapter;

std::string Encode(const std::string& bytes) {
  std::string out(Base64EncodedLength(bytes.size()), '?');
  size_t n = Base64Encode(out.data(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  out.resize(n);
  return out;
}

int32_t Decode(const std::string& text, std::string* pBytes) {
  std::string out(Base64DecodedLength(text.size()) + 1, '\0');
  int32_t n = Base64Decode(reinterpret_cast<uint8_t*>(out.data()), text.data(), text.size());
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
  uint8_t out[4];
  EXPECT_EQ(Base64Decode(nullptr, "Zg==", 4), -1);
  EXPECT_EQ(Base64Decode(out, nullptr, 4), -1);
}

TEST(Base64Test, OneGroupEndingInTwoPadsGivesOneByte) {
  std::string decoded;
  EXPECT_EQ(Decode("QQ==", &decoded), 1);
  EXPECT_EQ(decoded, "A");
  // The unused low bits of the last character are not checked.
  EXPECT_EQ(Decode("QR==", &decoded), 1);
  EXPECT_EQ(decoded, "A");
}

}  // namespace
