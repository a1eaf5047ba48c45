// DES against FIPS 46-3's worked example and NIST SP 800-17's known-answer
// tables, the ECB wrapper's zero padding, parity-blind key schedules and the
// argument refusals; the encipher and decipher wrappers against the ECB
// routine they stand on, Rivest's alternating chain and caller-sized
// schedules.
#include "adapter/adapter_private.h"
#include "adapter/tests/test_hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace yadapter;
using yadapter_test::FromHex;
using yadapter_test::ToHex;

// Runs DES through three entrances, the single block call, the ECB routine and the encrypt and
// decrypt wrappers, and holds each to fixed answers or to a property of the cipher. A test decodes
// hex, expands the 8-byte key into a schedule, passes that schedule to the calls and compares
// bytes or hex text. Schedules come either from the create call, which needs a matching free, or
// from a buffer owned by a small helper struct. One table of key, plaintext and ciphertext rows is
// shared by three tests, so an edit to it reaches beyond the plain known-answer check.
struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Results are compared with these strings as text, so a new row must use the upper-case hex that
// ToHex produces. The many-block test picks out the rows whose key is sixteen digits of 01 and
// expects exactly eight of them, so adding or removing such a row also changes its 64-byte total.
const KnownAnswer kKnownAnswers[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},  // FIPS 46-3 worked example
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},  // "Now is t"
    // SP 800-17 variable plaintext (key 01..01)
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
    {"0101010101010101", "2000000000000000", "2E8653104F3834EA"},
    {"0101010101010101", "1000000000000000", "4BD388FF6CD81D4F"},
    {"0101010101010101", "0800000000000000", "20B9E767B2FB1456"},
    {"0101010101010101", "0400000000000000", "55579380D77138EF"},
    {"0101010101010101", "0200000000000000", "6CC5DEFAAF04512F"},
    {"0101010101010101", "0100000000000000", "0D9F279BA5D87260"},
    // SP 800-17 variable key (plaintext 0)
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"4001010101010101", "0000000000000000", "0EEC1487DD8C26D5"},
    {"2001010101010101", "0000000000000000", "7AD16FFB79C45926"},
    {"1001010101010101", "0000000000000000", "D3746294CA6A6CF3"},
};

TEST(DesTest, KnownAnswersEncipherAndDecipher) {
  for (const KnownAnswer& c : kKnownAnswers) {
    auto key = FromHex(c.key);
    auto plain = FromHex(c.plain);
    // The schedule does not depend on direction: the same one enciphers with flag 1 and deciphers
    // with flag 0 below.
    DesKeySchedule* schedule = DesKeyScheduleCreate(key.data(), 8);
    ASSERT_NE(schedule, nullptr);
    uint8_t out[8];
    ASSERT_EQ(DesCryptBlock(schedule, plain.data(), 1, out), 0);
    EXPECT_EQ(ToHex(out, 8), c.cipher) << c.key << " " << c.plain;
    // Input and output are the same buffer here, so the routine has to take in the whole block
    // before it stores any result byte.
    ASSERT_EQ(DesCryptBlock(schedule, out, 0, out), 0);  // in place
    EXPECT_EQ(ToHex(out, 8), c.plain);
    DesKeyScheduleFree(schedule);
  }
}

TEST(DesTest, ParityBitsDoNotChangeTheSchedule) {
  auto key = FromHex("133457799BBCDFF1");
  auto flipped = key;
  // The lowest bit of each key byte is its parity bit, which DES leaves out of the key: 0x13
  // becomes 0x12, yet the schedules must match byte for byte.
  for (auto& b : flipped) b ^= 1;
  DesKeySchedule a, b;
  ASSERT_EQ(DesBuildKeySchedule(&a, key.data(), 8), 0);
  ASSERT_EQ(DesBuildKeySchedule(&b, flipped.data(), 8), 0);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(DesKeyScheduleSize(), 3072u);
}

TEST(DesTest, EcbPadsTheLastBlockWithZeros) {
  auto key = FromHex("0123456789ABCDEF");
  DesKeySchedule* schedule = DesKeyScheduleCreate(key.data(), 8);
  uint8_t input[13];
  // The bytes run from A0 to AC, none of them zero, so the zeros expected after byte 12 can only
  // come from padding.
  for (int i = 0; i < 13; ++i) input[i] = static_cast<uint8_t>(0xA0 + i);
  uint8_t cipher[16], plain[16];
  // The return value is the padded length: 13 bytes fill one block and five bytes of a second,
  // giving 16. The output buffer must have room for the padded length, not just the input length.
  EXPECT_EQ(DesCryptEcb(schedule, input, 13, 1, cipher), 16);
  EXPECT_EQ(DesCryptEcb(schedule, cipher, 16, 0, plain), 16);
  EXPECT_EQ(std::memcmp(plain, input, 13), 0);
  // The OR is zero only if all three pad bytes are zero. Deciphering leaves the padding in place,
  // so a caller must remember the true length of 13 itself.
  EXPECT_EQ(plain[13] | plain[14] | plain[15], 0);
  // One whole block is one block.
  uint8_t eight[8];
  EXPECT_EQ(DesCryptEcb(schedule, input, 8, 1, eight), 8);
  // ECB has no chaining, so the first block enciphers the same alone as it does at the head of the
  // 13-byte message.
  EXPECT_EQ(std::memcmp(eight, cipher, 8), 0);
  int32_t outLength = 0;
  // Unlike the ECB routine, which returns the length, the wrapper returns 0 for success and
  // reports the length through its last argument.
  EXPECT_EQ(DesEncrypt(schedule, input, 13, cipher, &outLength), 0);
  EXPECT_EQ(outLength, 16);
  EXPECT_EQ(DesDecrypt(schedule, cipher, 16, plain, &outLength), 0);
  EXPECT_EQ(std::memcmp(plain, input, 13), 0);
  DesKeyScheduleFree(schedule);
}

TEST(DesTest, RefusalsWriteNothing) {
  auto key = FromHex("0123456789ABCDEF");
  EXPECT_EQ(DesKeyScheduleCreate(key.data(), 7), nullptr);
  EXPECT_EQ(DesKeyScheduleCreate(nullptr, 8), nullptr);
  EXPECT_EQ(DesKeyScheduleCreate(key.data(), 0), nullptr);
  DesKeySchedule* schedule = DesKeyScheduleCreate(key.data(), 8);
  uint8_t in[8] = {}, out[8];
  // A recognisable fill shows whether a refused call stored anything in the output.
  std::memset(out, 0x5A, sizeof out);
  EXPECT_EQ(DesCryptEcb(schedule, in, 0, 1, out), -1);
  EXPECT_EQ(DesCryptEcb(schedule, in, -8, 1, out), -1);
  EXPECT_EQ(out[0], 0x5A);
  int32_t outLength = 0;
  EXPECT_EQ(DesEncrypt(schedule, in, 0, out, &outLength), -1);
  EXPECT_EQ(DesDecrypt(nullptr, in, 8, out, &outLength), -1);
  EXPECT_EQ(DesCryptBlock(schedule, nullptr, 1, out), -1);
  EXPECT_EQ(DesBuildKeySchedule(nullptr, key.data(), 8), -1);
  int32_t bits[64];
  // Seven bytes and 63 bits each fall one short of a DES block, and both conversions refuse them.
  EXPECT_EQ(DesBytesToBits(schedule, in, 7, bits), -1);
  EXPECT_EQ(DesBitsToBytes(schedule, bits, 63, out), -1);
  EXPECT_EQ(DesXorBits(bits, bits, 0), -1);
  EXPECT_EQ(RoundUpTo8(13), 16);
  EXPECT_EQ(RoundUpTo8(16), 16);
  DesKeyScheduleFree(schedule);
  // Freeing a null schedule must be harmless.
  DesKeyScheduleFree(nullptr);
}

// A schedule built into a caller's buffer of the size the adapter halves
// allocate for one.
struct CallerSchedule {
  // The byte vector gets its full size in the initializer list, before Schedule() is used to fill
  // it. EXPECT is used because a fatal ASSERT returns from its function and cannot be used in a
  // constructor.
  explicit CallerSchedule(const uint8_t* key) : bytes(DesKeyScheduleSize()) {
    EXPECT_EQ(DesBuildKeySchedule(Schedule(), key, 8), 0);
  }
  // The pointer refers to storage owned by the vector, so it is valid only while this object lives
  // and the vector is not resized. It must not be passed to DesKeyScheduleFree.
  DesKeySchedule* Schedule() { return reinterpret_cast<DesKeySchedule*>(bytes.data()); }
  std::vector<uint8_t> bytes;
};

TEST(DesTest, EncryptAndDecryptAreTheEcbRoutineWithItsPaddedLength) {
  auto key = FromHex("0123456789ABCDEF");
  DesKeySchedule* schedule = DesKeyScheduleCreate(key.data(), 8);
  ASSERT_NE(schedule, nullptr);
  std::vector<uint8_t> input(41);
  // None of these 41 values is zero, so padding with neighbouring input bytes instead of zeros
  // would show up in the pad check below.
  for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>(37 * i + 11);
  // The lengths sit on and around block edges, from a single byte to 41, whose padded length of 48
  // fills the output buffers completely.
  for (int32_t length : {1, 2, 7, 8, 9, 13, 15, 16, 17, 24, 31, 40, 41}) {
    // Integer division drops the remainder: 9 gives 16 / 8 * 8 = 16, while 8 gives 15 / 8 * 8 = 8,
    // so whole blocks gain no padding.
    const int32_t padded = (length + 7) / 8 * 8;
    std::vector<uint8_t> viaEcb(48, 0xEE), viaEncrypt(48, 0xEE), plain(48, 0xEE);
    ASSERT_EQ(DesCryptEcb(schedule, input.data(), length, 1, viaEcb.data()), padded) << length;
    // No padded length can be -7, so the later check proves that the wrapper stored one. It is
    // reset before deciphering for the same reason.
    int32_t outLength = -7;
    ASSERT_EQ(DesEncrypt(schedule, input.data(), length, viaEncrypt.data(), &outLength), 0) << length;
    EXPECT_EQ(outLength, padded) << length;
    EXPECT_EQ(viaEncrypt, viaEcb) << length << ": the same blocks, nothing past the padded length";
    outLength = -7;
    ASSERT_EQ(DesDecrypt(schedule, viaEncrypt.data(), padded, plain.data(), &outLength), 0) << length;
    EXPECT_EQ(outLength, padded) << length;
    EXPECT_EQ(std::memcmp(plain.data(), input.data(), static_cast<size_t>(length)), 0) << length;
    for (int32_t i = length; i < padded; ++i) EXPECT_EQ(plain[i], 0) << length << " pad byte " << i;
    for (size_t i = static_cast<size_t>(padded); i < plain.size(); ++i) ASSERT_EQ(plain[i], 0xEE) << length;
  }
  DesKeyScheduleFree(schedule);
}

TEST(DesTest, EncryptOverManyBlocksGivesEachBlocksKnownAnswer) {
  // The variable-plaintext answers of key 01..01 as one eight-block message.
  auto key = FromHex("0101010101010101");
  std::vector<uint8_t> plain, cipher;
  for (const KnownAnswer& c : kKnownAnswers) {
    if (std::strcmp(c.key, "0101010101010101") != 0) continue;
    auto p = FromHex(c.plain), q = FromHex(c.cipher);
    plain.insert(plain.end(), p.begin(), p.end());
    cipher.insert(cipher.end(), q.begin(), q.end());
  }
  // Eight rows of 8 bytes each; this stops the test if the table no longer supplies exactly that
  // many.
  ASSERT_EQ(plain.size(), 64u);
  CallerSchedule schedule(key.data());
  std::vector<uint8_t> out(plain.size());
  int32_t outLength = 0;
  ASSERT_EQ(DesEncrypt(schedule.Schedule(), plain.data(), 64, out.data(), &outLength), 0);
  EXPECT_EQ(outLength, 64);
  EXPECT_EQ(ToHex(out.data(), out.size()), ToHex(cipher.data(), cipher.size()));
  ASSERT_EQ(DesDecrypt(schedule.Schedule(), out.data(), 64, out.data(), &outLength), 0);  // in place
  EXPECT_EQ(ToHex(out.data(), out.size()), ToHex(plain.data(), plain.size()));
}

TEST(DesTest, AlternatingChainOfSixteenReachesItsPublishedValue) {
  // Rivest's test: X(i+1) = E(X(i), X(i)) for even i and D(X(i), X(i)) for
  // odd i, each block its own key, from 9474B8E8C73BCA7D; X(16) is known.
  auto x = FromHex("9474B8E8C73BCA7D");
  for (int i = 0; i < 16; ++i) {
    // The schedule is rebuilt on every pass because the current value is the key as well as the
    // text. An error in one step therefore carries into all later ones.
    CallerSchedule schedule(x.data());
    int32_t outLength = 0;
    std::vector<uint8_t> next(8);
    if (i % 2 == 0) {
      ASSERT_EQ(DesEncrypt(schedule.Schedule(), x.data(), 8, next.data(), &outLength), 0) << i;
    } else {
      ASSERT_EQ(DesDecrypt(schedule.Schedule(), x.data(), 8, next.data(), &outLength), 0) << i;
    }
    ASSERT_EQ(outLength, 8) << i;
    x = next;
  }
  EXPECT_EQ(ToHex(x.data(), 8), "1B1A2DDB4C642438");
}

// Inverting every bit of key and text inverts every bit of the DES result. In each round the
// inverted half and inverted subkey cancel in the XOR, so the S-boxes see unchanged input.
TEST(DesTest, ComplementedKeyAndTextGiveTheComplementedCipher) {
  const char* const kKeys[] = {"0123456789ABCDEF", "133457799BBCDFF1", "0E329232EA6D0D73", "FEDCBA9876543210"};
  auto text = FromHex("1122334455667788FEDCBA9876543210");
  for (const char* hex : kKeys) {
    auto key = FromHex(hex), notKey = key, notText = text;
    for (auto& b : notKey) b = static_cast<uint8_t>(~b);
    for (auto& b : notText) b = static_cast<uint8_t>(~b);
    CallerSchedule a(key.data()), b(notKey.data());
    uint8_t c1[16], c2[16];
    int32_t n1 = 0, n2 = 0;
    ASSERT_EQ(DesEncrypt(a.Schedule(), text.data(), 16, c1, &n1), 0);
    ASSERT_EQ(DesEncrypt(b.Schedule(), notText.data(), 16, c2, &n2), 0);
    // The cast is needed because ~ promotes to int: for 0x85 it gives a negative number, and only
    // its low byte, 0x7A, can equal a cipher byte.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c2[i], static_cast<uint8_t>(~c1[i])) << hex << " byte " << i;
  }
}

TEST(DesTest, WeakKeysEncipherTwiceToTheInput) {
  // Each weak key's sixteen subkeys are equal, so enciphering is its own
  // inverse under it.
  const char* const kWeakKeys[] = {"0101010101010101", "FEFEFEFEFEFEFEFE", "E0E0E0E0F1F1F1F1", "1F1F1F1F0E0E0E0E"};
  auto text = FromHex("0123456789ABCDEF0011223344556677");
  for (const char* hex : kWeakKeys) {
    auto key = FromHex(hex);
    CallerSchedule schedule(key.data());
    uint8_t once[16], twice[16];
    int32_t n = 0;
    ASSERT_EQ(DesEncrypt(schedule.Schedule(), text.data(), 16, once, &n), 0);
    // A routine that merely copied its input would also pass the round trip, so the first pass has
    // to change the text.
    EXPECT_NE(std::memcmp(once, text.data(), 16), 0) << hex;
    ASSERT_EQ(DesEncrypt(schedule.Schedule(), once, 16, twice, &n), 0);
    EXPECT_EQ(ToHex(twice, 16), ToHex(text.data(), 16)) << hex;
  }
}

TEST(DesTest, ACallerSizedScheduleEqualsACreatedOne) {
  EXPECT_EQ(DesKeyScheduleSize(), sizeof(DesKeySchedule));
  // Sixteen subkeys of 48 elements, one int32 per key bit, come to 3072 bytes.
  EXPECT_EQ(DesKeyScheduleSize(), 16u * 48u * sizeof(int32_t));
  for (const KnownAnswer& c : kKnownAnswers) {
    auto key = FromHex(c.key);
    DesKeySchedule* created = DesKeyScheduleCreate(key.data(), 8);
    ASSERT_NE(created, nullptr);
    CallerSchedule built(key.data());
    EXPECT_EQ(std::memcmp(built.bytes.data(), created, DesKeyScheduleSize()), 0) << c.key;
    // Every element of every subkey is one bit.
    for (size_t i = 0; i < DesKeyScheduleSize() / sizeof(int32_t); ++i) {
      int32_t bit;
      // Copying the element out reads it as an int32 without casting the byte buffer to another
      // type.
      std::memcpy(&bit, built.bytes.data() + i * sizeof bit, sizeof bit);
      ASSERT_TRUE(bit == 0 || bit == 1) << c.key << " element " << i;
    }
    // Only the first 8 key bytes count.
    auto longer = key;
    // The key grows to 11 bytes and is still accepted, whereas 7 bytes are refused in an earlier
    // test: the length is a minimum, not an exact size.
    longer.insert(longer.end(), {0xAA, 0x55, 0x12});
    DesKeySchedule* fromLonger = DesKeyScheduleCreate(longer.data(), static_cast<int32_t>(longer.size()));
    ASSERT_NE(fromLonger, nullptr);
    EXPECT_EQ(std::memcmp(fromLonger, created, DesKeyScheduleSize()), 0) << c.key;
    DesKeyScheduleFree(fromLonger);
    DesKeyScheduleFree(created);
  }
}

TEST(DesTest, EncryptAndDecryptRefuseEveryMissingArgumentAndWriteNothing) {
  auto key = FromHex("0123456789ABCDEF");
  CallerSchedule schedule(key.data());
  // Only 16 bytes exist although some rows claim up to INT32_MAX, so a refusal has to come before
  // the input is read.
  uint8_t in[16] = {1, 2, 3};
  struct Case {
    const DesKeySchedule* schedule;
    const uint8_t* input;
    int32_t length;
    // Flags stand in for the two output pointers because the buffers are created afresh for each
    // call; false means null is passed.
    bool output;
    bool outLength;
    const char* why;
  };
  const Case cases[] = {
      {nullptr, in, 16, true, true, "no schedule"},
      {schedule.Schedule(), nullptr, 16, true, true, "no input"},
      {schedule.Schedule(), in, 16, false, true, "no output"},
      {schedule.Schedule(), in, 16, true, false, "no out length"},
      {schedule.Schedule(), in, 0, true, true, "zero length"},
      {schedule.Schedule(), in, -3, true, true, "negative length"},
      // A length whose padded length an int32 cannot hold.
      {schedule.Schedule(), in, 0x7FFFFFF9, true, true, "padded length past 2^31 - 1"},
      {schedule.Schedule(), in, INT32_MAX, true, true, "the largest length"},
  };
  using Crypt = int32_t (*)(const DesKeySchedule*, const uint8_t*, int32_t, uint8_t*, int32_t*);
  for (Crypt crypt : {static_cast<Crypt>(DesEncrypt), static_cast<Crypt>(DesDecrypt)}) {
    for (const Case& c : cases) {
      // Fresh buffers for each case keep a stray write in one from being blamed on another.
      uint8_t out[16];
      std::memset(out, 0x5A, sizeof out);
      int32_t outLength = 1234;
      EXPECT_EQ(crypt(c.schedule, c.input, c.length, c.output ? out : nullptr, c.outLength ? &outLength : nullptr), -1)
          << c.why;
      EXPECT_EQ(outLength, 1234) << c.why;
      for (uint8_t b : out) ASSERT_EQ(b, 0x5A) << c.why;
    }
  }
  // The ECB routine beneath them refuses the unpaddable lengths too.
  uint8_t out[16];
  std::memset(out, 0x5A, sizeof out);
  // 0x7FFFFFF9 is the smallest length that cannot be padded: adding 7 gives 2^31, one past the
  // int32 maximum. 0x7FFFFFF8 is already a multiple of 8 and would still fit.
  for (int32_t length : {0x7FFFFFF9, 0x7FFFFFFC, INT32_MAX}) {
    EXPECT_EQ(DesCryptEcb(schedule.Schedule(), in, length, 1, out), -1) << length;
    EXPECT_EQ(DesCryptEcb(schedule.Schedule(), in, length, 0, out), -1) << length;
  }
  for (uint8_t b : out) ASSERT_EQ(b, 0x5A);
}

}  // namespace
