// The generator against the standard library's MT19937 (seed 5489 and its
// 10,000th output), XOR-reseeding of a zero state and of a used one, the
// stored seed through seeding, reseeding and stirring, the entropy pool's
// folding positions and values, and the alignment-dependent byte filling.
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

// MT19937's output tempering of one state word.
uint32_t Temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

struct Snapshot {
  Snapshot() { RandomStateSnapshotForTesting(words, &index); }
  uint32_t words[624];
  int32_t index = 0;
};

TEST_F(RandomTest, ReseedXorOfAUsedStatePerturbsEveryWordInTurn) {
  RandomSeed(2024);
  for (int i = 0; i < 10; ++i) RandomNextUInt32();
  Snapshot before;
  ASSERT_EQ(before.index, 10);
  RandomReseedXor(0xA5A5A5A5u);
  Snapshot after;
  EXPECT_EQ(after.index, 624) << "the next output regenerates";
  // Each word is XORed with the seeding recurrence of the word before it as
  // already updated by this pass.
  uint32_t expected[624];
  expected[0] = before.words[0] ^ 0xA5A5A5A5u;
  for (int i = 1; i < 624; ++i) {
    expected[i] = before.words[i] ^ (1812433253u * (expected[i - 1] ^ (expected[i - 1] >> 30)) + static_cast<uint32_t>(i));
  }
  for (int i = 0; i < 624; ++i) ASSERT_EQ(after.words[i], expected[i]) << "word " << i;
  EXPECT_EQ(RandomGetSeed(), 2024u ^ 0xA5A5A5A5u);
  // A used state is perturbed, not replaced: the outputs are neither the old
  // seed's continuation nor a fresh seed's sequence.
  std::mt19937 old(2024), fresh(0xA5A5A5A5u), xored(2024u ^ 0xA5A5A5A5u);
  old.discard(10);
  uint32_t next = RandomNextUInt32();
  EXPECT_NE(next, old());
  EXPECT_NE(next, fresh());
  EXPECT_NE(next, xored());
}

TEST_F(RandomTest, TheStoredSeedFollowsSeedingReseedingAndStirring) {
  EXPECT_EQ(RandomGetSeed(), 0u) << "a fresh process";
  // Reseeding the zero state of a fresh process is seeding it: no seed 5489
  // comes in ahead of the first output.
  RandomReseedXor(77u);
  EXPECT_EQ(RandomGetSeed(), 77u);
  std::mt19937 reference(77u);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(RandomNextUInt32(), reference()) << i;
  struct Step {
    bool seed;  // RandomSeed, else RandomReseedXor
    uint32_t value;
    uint32_t stored;
  };
  const Step steps[] = {
      {true, 0x01020304u, 0x01020304u}, {false, 0x000000FFu, 0x010203FBu}, {false, 0x010203FBu, 0u},
      {false, 0u, 0u},                  {true, 9u, 9u},                    {false, 0xFFFFFFFFu, 0xFFFFFFF6u},
  };
  for (const Step& step : steps) {
    if (step.seed) {
      RandomSeed(step.value);
    } else {
      RandomReseedXor(step.value);
    }
    EXPECT_EQ(RandomGetSeed(), step.stored) << step.value;
  }
  // Stirring XOR-reseeds with the counter's low word, which reaches the seed
  // and the first state word alike.
  RandomNextUInt32();
  Snapshot before;
  uint32_t seedBefore = RandomGetSeed();
  RandomSeedFromSystem();
  Snapshot after;
  EXPECT_EQ(RandomGetSeed() ^ seedBefore, after.words[0] ^ before.words[0]);
  // Entropy and outputs leave the stored seed alone.
  uint32_t seed = RandomGetSeed();
  uint8_t pool[200] = {1, 2, 3};
  RandomAddEntropy(pool, sizeof pool);
  for (int i = 0; i < 1000; ++i) RandomNextUInt32();
  EXPECT_EQ(RandomGetSeed(), seed);
}

TEST_F(RandomTest, TheEntropyPoolXorsItsWordsAndKeepsAPartialPoolAcrossCalls) {
  uint8_t bytes[64 * 3 + 5 + 59];
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  // Reference: the folds one byte at a time. Split runs must give the same
  // state, and each fold XORs the pool's sixteen native words in place.
  // Seeding leaves the pool and its offset as they are, so each run starts
  // from a fresh process.
  RandomSeed(31);
  for (uint8_t b : bytes) RandomAddEntropy(&b, 1);
  Snapshot byteWise;
  const size_t kSplits[][3] = {{sizeof bytes, 0, 0}, {10, 54, sizeof bytes - 64}, {63, 1, sizeof bytes - 64},
                               {64 * 3 + 5, 59, 0}, {1, 200, sizeof bytes - 201}};
  for (const auto& split : kSplits) {
    RandomStateClearForTesting();
    RandomSeed(31);
    Snapshot seeded;
    const uint8_t* p = bytes;
    for (size_t part : split) {
      RandomAddEntropy(p, part);
      p += part;
    }
    ASSERT_EQ(p, bytes + sizeof bytes);
    Snapshot folded;
    EXPECT_EQ(std::memcmp(folded.words, byteWise.words, sizeof folded.words), 0) << split[0] << "+" << split[1];
    EXPECT_EQ(folded.index, 624);
    // Four full pools, at positions 1, 2, 3 and 4.
    uint32_t expected[624];
    std::memcpy(expected, seeded.words, sizeof expected);
    for (int fold = 0; fold < 4; ++fold) {
      for (int k = 0; k < 16; ++k) {
        uint32_t word;
        std::memcpy(&word, bytes + 64 * fold + 4 * k, 4);
        expected[fold + 1 + 39 * k] ^= word;
      }
    }
    EXPECT_EQ(std::memcmp(folded.words, expected, sizeof expected), 0) << split[0] << "+" << split[1];
  }
}

TEST_F(RandomTest, FoldedEntropyReachesTheWordsNotYetHandedOut) {
  RandomSeed(8);
  std::mt19937 reference(8);
  EXPECT_EQ(RandomNextUInt32(), reference());
  Snapshot before;
  ASSERT_EQ(before.index, 1);
  EXPECT_EQ(Temper(before.words[1]), std::mt19937(reference)());
  uint8_t pool[64];
  for (int i = 0; i < 64; ++i) pool[i] = static_cast<uint8_t>(0x40 + i);
  RandomAddEntropy(pool, sizeof pool);  // folds into words 1, 40, 79, ...
  Snapshot after;
  EXPECT_EQ(after.index, 1) << "the position is kept";
  EXPECT_NE(after.words[1], before.words[1]);
  EXPECT_EQ(RandomNextUInt32(), Temper(after.words[1]));
  EXPECT_EQ(RandomNextUInt32(), Temper(before.words[2])) << "word 2 is not folded";
}

struct SecretCompareCase {
  size_t differsAt;  // SIZE_MAX: the same bytes
  size_t n;
  bool equal;
};

// The comparison of secret bytes answers as memcmp would, wherever the
// first difference lies, and only over the n bytes given.
TEST(SecretBytesEqualTest, AnswersAsAByteComparisonWouldWhereverTheBytesDiffer) {
  const SecretCompareCase cases[] = {{SIZE_MAX, 8, true}, {0, 8, false}, {7, 8, false}, {3, 8, false},
                                     {7, 7, true},        {0, 0, true}};
  for (const SecretCompareCase& c : cases) {
    uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8];
    std::memcpy(b, a, sizeof b);
    if (c.differsAt != SIZE_MAX) b[c.differsAt] ^= 0x80;
    EXPECT_EQ(SecretBytesEqual(a, b, c.n), c.equal) << c.differsAt << " of " << c.n;
    EXPECT_EQ(SecretBytesEqual(a, b, c.n), std::memcmp(a, b, c.n) == 0);
  }
}

}  // namespace
