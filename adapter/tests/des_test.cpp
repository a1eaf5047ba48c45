// DES against FIPS 46-3's worked example and NIST SP 800-17's known-answer
// tables, the ECB wrapper's zero padding, parity-blind key schedules and the
// argument refusals.
#include "adapter/adapter_private.h"
#include "adapter/tests/test_hex.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace yadapter;
using yadapter_test::FromHex;
using yadapter_test::ToHex;

struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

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
    DesKeySchedule* schedule = DesKeyScheduleCreate(key.data(), 8);
    ASSERT_NE(schedule, nullptr);
    uint8_t out[8];
    ASSERT_EQ(DesCryptBlock(schedule, plain.data(), 1, out), 0);
    EXPECT_EQ(ToHex(out, 8), c.cipher) << c.key << " " << c.plain;
    ASSERT_EQ(DesCryptBlock(schedule, out, 0, out), 0);  // in place
    EXPECT_EQ(ToHex(out, 8), c.plain);
    DesKeyScheduleFree(schedule);
  }
}

TEST(DesTest, ParityBitsDoNotChangeTheSchedule) {
  auto key = FromHex("133457799BBCDFF1");
  auto flipped = key;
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
  for (int i = 0; i < 13; ++i) input[i] = static_cast<uint8_t>(0xA0 + i);
  uint8_t cipher[16], plain[16];
  EXPECT_EQ(DesCryptEcb(schedule, input, 13, 1, cipher), 16);
  EXPECT_EQ(DesCryptEcb(schedule, cipher, 16, 0, plain), 16);
  EXPECT_EQ(std::memcmp(plain, input, 13), 0);
  EXPECT_EQ(plain[13] | plain[14] | plain[15], 0);
  // One whole block is one block.
  uint8_t eight[8];
  EXPECT_EQ(DesCryptEcb(schedule, input, 8, 1, eight), 8);
  EXPECT_EQ(std::memcmp(eight, cipher, 8), 0);
  int32_t outLength = 0;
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
  EXPECT_EQ(DesBytesToBits(schedule, in, 7, bits), -1);
  EXPECT_EQ(DesBitsToBytes(schedule, bits, 63, out), -1);
  EXPECT_EQ(DesXorBits(bits, bits, 0), -1);
  EXPECT_EQ(RoundUpTo8(13), 16);
  EXPECT_EQ(RoundUpTo8(16), 16);
  DesKeyScheduleFree(schedule);
  DesKeyScheduleFree(nullptr);
}

}  // namespace
