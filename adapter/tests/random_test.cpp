// The generator against the standard library's MT19937 (seed 5489 and its
// 10,000th output), XOR-reseeding of a zero state, the entropy pool's
// folding positions and the alignment-dependent byte filling.
#include "adapter/adapter_private.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using namespace yadapter;

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { RandomStateClearForTesting(); }
  void TearDown() override { RandomStateClearForTesting(); }
};

TEST_F(RandomTest, NeverSeededGivesTheReferenceSequenceOfSeed5489) {
  std::mt19937 reference;  // default seed 5489
  for (int i = 0; i < 9999; ++i) ASSERT_EQ(RandomNextUInt32(), reference()) << i;
  EXPECT_EQ(RandomNextUInt32(), 4123659995u);  // the 10,000th output
  EXPECT_EQ(RandomGetSeed(), 5489u);
}

TEST_F(RandomTest, SeedingRestartsAnySequence) {
  for (uint32_t seed : {5489u, 0u, 1u, 0xDEADBEEFu}) {
    RandomNextUInt32();
    RandomSeed(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 1300; ++i) ASSERT_EQ(RandomNextUInt32(), reference()) << seed << " " << i;
    EXPECT_EQ(RandomGetSeed(), seed);
  }
}

TEST_F(RandomTest, ReseedXorOfAZeroStateIsSeeding) {
  uint32_t seeded[624], reseeded[624];
  int32_t seededIndex = 0, reseededIndex = 0;
  RandomSeed(0x12345678u);
  RandomStateSnapshotForTesting(seeded, &seededIndex);
  RandomStateClearForTesting();
  RandomReseedXor(0x12345678u);
  RandomStateSnapshotForTesting(reseeded, &reseededIndex);
  EXPECT_EQ(std::memcmp(seeded, reseeded, sizeof seeded), 0);
  EXPECT_EQ(seededIndex, 624);
  EXPECT_EQ(reseededIndex, 624);
  EXPECT_EQ(RandomGetSeed(), 0x12345678u);
}

TEST_F(RandomTest, TheEntropyPoolFoldsEveryFullPoolAtTheNextOffset) {
  RandomSeed(77);
  uint32_t before[624], after[624];
  int32_t index = 0;
  RandomStateSnapshotForTesting(before, &index);
  uint8_t pool[64];
  for (int i = 0; i < 64; ++i) pool[i] = static_cast<uint8_t>(i + 1);
  RandomAddEntropy(pool, 63);
  RandomStateSnapshotForTesting(after, &index);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0) << "63 bytes change nothing";
  for (int round = 1; round <= 40; ++round) {
    RandomStateSnapshotForTesting(before, &index);
    RandomAddEntropy(round == 1 ? pool + 63 : pool, round == 1 ? 1 : 64);
    RandomStateSnapshotForTesting(after, &index);
    int offset = round % 39;  // advanced before use: 1, 2, ..., 38, 0, 1
    for (int i = 0; i < 624; ++i) {
      bool folded = i >= offset && (i - offset) % 39 == 0 && (i - offset) / 39 < 16;
      EXPECT_EQ(before[i] != after[i], folded) << "round " << round << " word " << i;
    }
    EXPECT_EQ(index, 624);
  }
}

TEST_F(RandomTest, SystemStirringRegeneratesBeforeTheNextOutput) {
  RandomSeed(5);
  RandomNextUInt32();
  RandomSeedFromSystem();
  uint32_t words[624];
  int32_t index = 0;
  RandomStateSnapshotForTesting(words, &index);
  EXPECT_EQ(index, 624);
  RandomNextUInt32();
  RandomStateSnapshotForTesting(words, &index);
  EXPECT_EQ(index, 1);
}

TEST_F(RandomTest, FillingTakesSingleBytesUntilAlignedThenWords) {
  alignas(4) uint8_t buffer[16];
  RandomSeed(99);
  std::mt19937 reference(99);
  uint8_t* p = buffer + 1;  // 1 past a 4-byte boundary
  RandomFillBytes(p, 8);
  uint8_t expected[8];
  expected[0] = static_cast<uint8_t>(reference());
  expected[1] = static_cast<uint8_t>(reference());
  expected[2] = static_cast<uint8_t>(reference());
  uint32_t word = reference();
  std::memcpy(expected + 3, &word, 4);
  expected[7] = static_cast<uint8_t>(reference());
  EXPECT_EQ(std::memcmp(p, expected, 8), 0);
  // Length 0 draws nothing.
  RandomFillBytes(p, 0);
  EXPECT_EQ(RandomNextUInt32(), reference());
}

TEST_F(RandomTest, SecureRandomBytesComeFromTheSystem) {
  uint8_t a[32] = {}, b[32] = {};
  ASSERT_TRUE(AdapterSecureRandom(a, sizeof a));
  ASSERT_TRUE(AdapterSecureRandom(b, sizeof b));
  EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
  // They do not touch the generator.
  std::mt19937 reference;
  EXPECT_EQ(RandomNextUInt32(), reference());
}

}  // namespace
