// MD5 against RFC 1321's test suite and against digests of Python's hashlib
// over patterned messages around the padding boundaries (55, 56, 63, 64).
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace yadapter;

// Each byte gives exactly two lower-case digits, zero-padded, so 16 digest bytes become the 32
// characters in which the tables hold them; the buffer is two digits and snprintf's terminator.
std::string Hex(const uint8_t* p, size_t n) {
  std::string s;
  char buffer[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", p[i]);
    s += buffer;
  }
  return s;
}

// A chunk of 0 passes the message in one update; otherwise the last piece is cut to what is left,
// so 26 bytes in sevens go as 7, 7, 7, 5. An empty message with a chunk makes no update at all, so
// Init followed directly by Final has to give the empty digest.
std::string Md5Hex(const void* p, size_t n, size_t chunk = 0) {
  Md5Context context;
  Md5Init(&context);
  const auto* bytes = static_cast<const uint8_t*>(p);
  if (chunk == 0) {
    Md5Update(&context, bytes, n);
  } else {
    for (size_t i = 0; i < n; i += chunk) Md5Update(&context, bytes + i, n - i < chunk ? n - i : chunk);
  }
  Md5Final(&context);
  return Hex(context.digest, 16);
}

struct TextCase {
  const char* text;
  const char* digest;
};

// RFC 1321, appendix A.5.
const TextCase kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Test, Rfc1321SuiteWholeAndInPieces) {
  for (const TextCase& c : kRfc1321Suite) {
    std::string text = c.text;
    EXPECT_EQ(Md5Hex(text.data(), text.size()), c.digest) << text;
    // Seven does not divide the 64-byte block, so the 80-byte text has a piece covering bytes 63
    // to 69, which the context must split across two blocks.
    EXPECT_EQ(Md5Hex(text.data(), text.size(), 7), c.digest) << text;
  }
}

struct LengthCase {
  size_t length;
  const char* digest;
};

// hashlib.md5(bytes((i * 7 + 3) & 255 for i in range(n))).hexdigest()
const LengthCase kPatternedMessages[] = {
    {0, "d41d8cd98f00b204e9800998ecf8427e"},   {1, "8666683506aacd900bbd5a74ac4edf68"},
    {3, "c9aee4810523ef8658121b8d492c6b41"},   {55, "52c0e574e1198de5fe3f8f11440dcb1b"},
    {56, "46c9907fc908ee68b1e7b8e71286a518"},  {57, "1c805dd236c35cab25fcb1bc73802c51"},
    {63, "a62f6d59e837867693f042f5b8f5a236"},  {64, "7160b8fb5e9e4023d549c3971fbaeead"},
    {65, "70bd662e7aefbda85a0f7244167b7897"},  {119, "e84905d4214f4d1ca56c2cdcc152b143"},
    {120, "e3eb5a6c8669ea01a8c185b8abc8a5dc"}, {127, "acce2474d6cc8302120d09c818d17ef7"},
    {128, "10b2da1a82f16d99a81a7203fe9f02cb"}, {200, "4c79b81ac94bad7a875519ce6b964c66"},
    {300, "3ea74b65673e1390b90da3e462c02f9f"},
};

// Padding adds one byte and an 8-byte length: 55 + 1 + 8 fills one block exactly, while 56 needs a
// second. 119 and 120 are the same edge one block later.
TEST(Md5Test, PatternedMessagesAroundThePaddingBoundaries) {
  for (const LengthCase& c : kPatternedMessages) {
    std::vector<uint8_t> message(c.length);
    for (size_t i = 0; i < c.length; ++i) message[i] = static_cast<uint8_t>(i * 7 + 3);
    EXPECT_EQ(Md5Hex(message.data(), message.size()), c.digest) << c.length;
    EXPECT_EQ(Md5Hex(message.data(), message.size(), 13), c.digest) << c.length;
  }
}

}  // namespace
