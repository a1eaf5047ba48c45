// Voice matching: the agreement table against its definition, the step
// similarity, the three alignments against plain grid DPs written from
// their definitions, the coarse-to-fine alignment against the full one, the
// self-similarity as the total the binary similarity reads, the cell limit
// on every alignment, the statistics with their scalar and
// four-wide sums, the record scores, phrase grouping and the voice steps of
// identification through the matcher.
#include "biometrics/matching/tests/fmatch_support.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using namespace ymatchtest;
using ytest::TakeLastMessage;
using ybiotest::Ref;

// Presence lies in bits 24 to 47 and the value bits in 0 to 23. Here all are present and the
// values are 0, ready to be combined by OR with a 24-bit value.
constexpr YUInt64 kAllPresent = 0xFFFFFFull << 24;

// A word of 24 value bits whose value bits are kept only where present.
YUInt64 Word(YUInt64 presence, YUInt64 value) { return (presence & 0xFFFFFF) << 24 | (value & presence & 0xFFFFFF); }

// Step t is the pair row0[t], row1[t], so both rows must have the same length. The length of row0
// is the one reported.
struct Sequence {
  std::vector<YUInt64> row0, row1;
  // The result points into the vectors and owns nothing. It is valid while the Sequence lives and
  // is not resized; a temporary Sequence lasts to the end of the full expression, long enough for
  // one call.
  YSMatchSteps steps() const { return {row0.data(), row1.data(), static_cast<YInt32>(row0.size())}; }
};

// A fixed seed makes the sequence repeatable. With allPresent the presence draws are skipped, so
// the same seed gives other value bits than without it.
Sequence RandomSequence(YInt32 count, YUInt32 seed, bool allPresent = false) {
  std::mt19937 random(seed);
  Sequence s;
  for (YInt32 t = 0; t < count; ++t) {
    YUInt64 p0 = allPresent ? 0xFFFFFF : random(), p1 = allPresent ? 0xFFFFFF : random();
    s.row0.push_back(Word(p0, random()));
    s.row1.push_back(Word(p1, random()));
  }
  return s;
}

// A stored voice record: its phrase, two frames of words (none: no BFB
// block), the CFB values of two components of dimension d (none: no CFB
// block) and the two stored totals the matcher reads.
struct Voice {
  YInt32 phraseId = 0;
  Sequence frames;
  YInt32 dimension = 0;
  // Both components follow each other, each with d values and then two packed triangles of d(d +
  // 1)/2. For d = 3 that is 2 x (3 + 6 + 6) = 30 floats.
  std::vector<float> values;
  YInt32 bfbValue2 = 0;
  float cfbValue4 = 1.0f;
};

// Appends the low size bytes of x, lowest first: Put(out, 28, 2) adds 1C 00. Higher bytes are
// dropped silently, so the caller picks a size that fits.
void Put(Bytes& out, YUInt64 x, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<YUInt8>(x >> (8 * i)));
}

// The blocks are built first, because the header in front of them holds the total size and the
// number of blocks. A Voice with neither statistics nor frames gives a bare 24-byte header, which
// the identification tests use as a record that cannot score.
Bytes VoiceRecord(const Voice& voice) {
  Bytes cfb, bfb;
  int blocks = 0;
  if (voice.dimension != 0) {
    cfb = {'C', 'F', 'B', 0x10};
    // 28 is the length of the fixed part: 4 + 4 + 2 + 4 + 4 + 2 + 1 + 4 + 1 + 2 bytes. Adding a
    // field here means changing both this size and the offset that follows it.
    Put(cfb, 28 + 4 * voice.values.size(), 4);
    Put(cfb, 28, 2);
    Put(cfb, 0, 4);
    Put(cfb, 0, 4);
    Put(cfb, 0, 2);
    Put(cfb, static_cast<YUInt64>(voice.dimension), 1);
    YUInt32 bits = 0;
    // The bits of the float are copied into an integer, so Put can write them in a fixed byte
    // order.
    std::memcpy(&bits, &voice.cfbValue4, 4);
    Put(cfb, bits, 4);
    Put(cfb, 2, 1);
    Put(cfb, 0, 2);
    for (float x : voice.values) {
      std::memcpy(&bits, &x, 4);
      Put(cfb, bits, 4);
    }
    ++blocks;
  }
  if (!voice.frames.row0.empty()) {
    Bytes frames;
    for (const std::vector<YUInt64>* pRow : {&voice.frames.row0, &voice.frames.row1}) {
      YInt32 count = 0;
      // The first call has no buffer and reports the length of the code in bits. The second writes
      // into a buffer rounded up to whole bytes, so 25 bits take 4.
      Y_EXPECT_OK(YSRecordEncodeFrameBits(pRow->data(), static_cast<YInt32>(pRow->size()), 24, nullptr, 0, &count));
      Bytes code(static_cast<size_t>(count + 7) / 8);
      Y_EXPECT_OK(YSRecordEncodeFrameBits(pRow->data(), static_cast<YInt32>(pRow->size()), 24, code.data(), code.size(),
                                          &count));
      // The length is stored in bits, while the code behind it fills whole bytes. A reader has to
      // round up in the same way to find the second row.
      Put(frames, static_cast<YUInt64>(count), 4);
      frames.insert(frames.end(), code.begin(), code.end());
    }
    bfb = {'B', 'F', 'B', 0x10};
    // The fixed part takes 4 + 4 + 2 + 4 + 4 + 1 + 4 + 1 = 24 bytes; the two coded rows follow it.
    Put(bfb, 24 + frames.size(), 4);
    Put(bfb, 24, 2);
    Put(bfb, 0, 4);
    Put(bfb, static_cast<YUInt32>(voice.bfbValue2), 4);
    Put(bfb, 24, 1);
    // One step count stands for both rows, and it is taken from row0.
    Put(bfb, voice.frames.row0.size(), 4);
    Put(bfb, 2, 1);
    bfb.insert(bfb.end(), frames.begin(), frames.end());
    ++blocks;
  }
  Bytes out = {'Y', 'S', 'R', 0x21};
  // The header is 4 + 4 + 1 + 4 + 2 + 4 + 1 + 1 + 3 = 24 bytes long and is counted in the total.
  Put(out, 24 + cfb.size() + bfb.size(), 4);
  Put(out, 24, 1);
  Put(out, static_cast<YUInt32>(voice.phraseId), 4);
  Put(out, 0, 2);
  Put(out, static_cast<YUInt64>(blocks), 4);
  Put(out, 50, 1);
  Put(out, 50, 1);
  Put(out, 0, 3);
  out.insert(out.end(), cfb.begin(), cfb.end());
  out.insert(out.end(), bfb.begin(), bfb.end());
  return out;
}

// Size of a packed symmetric matrix: for d = 5 it is 15. The d diagonal elements come first, then
// the off-diagonal ones, as IdentityStatistics lays them out.
YSizeType TriangleOf(YInt32 d) { return static_cast<YSizeType>(d) * static_cast<YSizeType>(d + 1) / 2; }

// Two components whose A and B are the identity: every trace is d, so the
// sphericity is 1000, and the A matrices have no off-diagonal weight.
std::vector<float> IdentityStatistics(YInt32 d) {
  std::vector<float> values;
  for (int c = 0; c < 2; ++c) {
    for (YInt32 k = 0; k < d; ++k) values.push_back(0.5f + static_cast<float>(k));
    for (int m = 0; m < 2; ++m) {
      // The first d elements of a triangle are the diagonal and get 1; the remaining ones are
      // off-diagonal and get 0.
      for (YSizeType e = 0; e < TriangleOf(d); ++e) values.push_back(e < static_cast<YSizeType>(d) ? 1.0f : 0.0f);
    }
  }
  return values;
}

std::vector<float> RandomStatistics(YInt32 d, YUInt32 seed) {
  std::mt19937 random(seed);
  // The standard fixes the numbers of the generator but not those of this distribution. Tests must
  // therefore compare results within one run and not against recorded values.
  std::uniform_real_distribution<float> value(-2.0f, 2.0f);
  std::vector<float> values(2 * (static_cast<YSizeType>(d) + 2 * TriangleOf(d)));
  for (float& x : values) x = value(random);
  return values;
}

// The pointers refer to the caller's records, which have to live until the write is done. An empty
// list is used as well, for a gallery without records.
Bytes VoiceTemplate(const std::vector<Bytes>& records) {
  std::vector<const void*> pointers;
  std::vector<YSizeType> sizes;
  for (const Bytes& r : records) {
    pointers.push_back(r.data());
    sizes.push_back(r.size());
  }
  YSizeType size = 0;
  // The size is asked for first and the buffer made to fit; the write then reports the size it
  // used.
  Y_EXPECT_OK(YSTemplateCalculateSize(static_cast<YInt32>(records.size()), sizes.data(), &size));
  Bytes bytes(size);
  Y_EXPECT_OK(YSTemplateWriteRecords(static_cast<YInt32>(records.size()), pointers.data(), sizes.data(), bytes.data(),
                                     bytes.size(), &size));
  return bytes;
}

// A multi-modal template holding the voice template only.
Bytes VoicesOnly(const Bytes& voices) {
  YSizeType size = 0;
  Y_EXPECT_OK(YTemplateCalculateSize(0, 0, 0, 0, voices.size(), &size));
  Bytes bytes(size);
  // The other four parts are passed as null with length 0, which stands for a part that is left
  // out.
  Y_EXPECT_OK(YTemplateWriteParts(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, voices.data(), voices.size(),
                                  bytes.data(), bytes.size(), &size));
  return bytes;
}

// The parameters are returned by value, so they stay usable after the matcher that supplied them
// is released. Tests can change their copy without touching a matcher.
YSMatchParams DefaultVoiceParams() {
  Ref matcher;
  Y_EXPECT_OK(YMCreate(matcher.out()));
  return YMatcherOfUnchecked(matcher)->voices;
}

// The plain grid DPs of the definitions, over whole (n + 1) x (m + 1) grids.
YInt64 Weight(const YSMatchSteps& g, YInt32 i, const YSMatchSteps& p, YInt32 j) {
  // The weight is the square of the step similarity, or 0 where that is negative. No cell can
  // therefore lower a total.
  return YSMatchClampedSimilarity(g.row0[i], g.row1[i], p.row0[j], p.row1[j]);
}

// Reference for the full alignment, with whole grids in place of reused rows. Steps may be skipped
// on either side at no cost, and a pair taken on the diagonal adds its weight. The reversed total
// runs the probe from its end, so it rewards matches in the opposite order.
void GridAlignment(const YSMatchSteps& g, const YSMatchSteps& p, YInt64* pForward, YInt64* pReversed) {
  const YInt32 n = g.count, m = p.count;
  std::vector<std::vector<YInt64>> f(n + 1, std::vector<YInt64>(m + 2, 0)), r = f;
  // F at [i + 1][j + 1]; R at [i + 1][j] with column m outside.
  for (YInt32 i = 0; i < n; ++i) {
    for (YInt32 j = 0; j < m; ++j) {
      // A cell takes the best of skipping the probe step, skipping the gallery step, and pairing
      // both. Row 0 and column 0 stay 0 and serve as the boundary.
      f[i + 1][j + 1] = std::max({f[i + 1][j], f[i][j + 1], f[i][j] + Weight(g, i, p, j)});
    }
    for (YInt32 j = m - 1; j >= 0; --j) {
      // The mirror image: the neighbour lies at j + 1, because the probe is walked downwards, and
      // column m is the boundary of zeros.
      r[i + 1][j] = std::max({r[i + 1][j + 1], r[i][j], r[i][j + 1] + Weight(g, i, p, j)});
    }
  }
  *pForward = f[n][m];
  *pReversed = r[n][0];
}

// Reference for the window alignment. A window is three consecutive steps of the gallery against
// three of the probe along one diagonal, and k is the probe step in its middle.
void GridWindows(const YSMatchSteps& g, const YSMatchSteps& p, YInt64* pForward, YInt64* pReversed) {
  const YInt32 n = g.count, m = p.count;
  auto s = [&](YInt32 i, YInt32 j) -> YInt64 {
    // The plain similarity is used here, with its sign, unlike in the full alignment. A poor
    // window lowers a path.
    return YSMatchStepSimilarity(g.row0[i], g.row1[i], p.row0[j], p.row1[j]);
  };
  *pForward = 0;
  *pReversed = 0;
  // Below three steps on either side there is no window, and both totals keep the 0 set above. The
  // two-step records of the identification tests rely on this.
  if (n < 3 || m < 3) return;
  std::vector<std::vector<YInt64>> e(n - 1, std::vector<YInt64>(m, 0)), q = e;
  for (YInt32 i = 0; i < n - 2; ++i) {
    for (YInt32 k = 1; k <= m - 2; ++k) {
      YInt64 x = s(i, k - 1) + s(i + 1, k) + s(i + 2, k + 1);
      // Each cell adds its own window to the better of its left neighbour and the cell above, so a
      // path cannot pass through a cell without taking its value. At k = 1 there is no left
      // neighbour and 0 takes its place.
      e[i + 1][k] = std::max(k > 1 ? e[i + 1][k - 1] : 0, e[i][k]) + x;
    }
    for (YInt32 k = m - 2; k >= 1; --k) {
      // The window itself is the same as in the forward pass; the order in which the path visits
      // the windows is what is reversed. The totals are then the best over all rows in the column
      // where a pass ends, m - 2 forward and 1 reversed, and at least 0.
      YInt64 x = s(i, k - 1) + s(i + 1, k) + s(i + 2, k + 1);
      q[i + 1][k] = std::max(k < m - 2 ? q[i + 1][k + 1] : 0, q[i][k]) + x;
    }
    *pForward = std::max(*pForward, e[i + 1][m - 2]);
    *pReversed = std::max(*pReversed, q[i + 1][1]);
  }
}

// The first count steps of a sequence.
YSMatchSteps Prefix(const YSMatchSteps& s, YInt32 count) { return {s.row0, s.row1, count}; }

// A scratch that frees itself.
struct Scratch {
  // The braces set the members to null and zero, the empty state from which the matcher functions
  // grow their buffers. One scratch can serve many calls, and the destructor frees what they left.
  YSMatchScratch s{};
  ~Scratch() { YSMatchFreeScratch(&s); }
};

// ---- Steps -----------------------------------------------------------------------------------

TEST(VoiceStepTest, AgreementTableIsItsDefinition) {
  for (YUInt32 v = 0; v < kYSMatchAgreementTableSize; ++v) {
    // The index holds the presence bits in its upper byte and the differing bits in its lower one.
    // For 0x0F02 four bits are present and bit 1 differs, so the entry is 3 - 1 = 2. A differing
    // bit that is not present counts for nothing.
    YUInt32 present = v >> 8, differing = v & 0xFF;
    ASSERT_EQ(YSMatchAgreementTable[v], std::popcount(present & ~differing) - std::popcount(present & differing)) << v;
  }
}

TEST(VoiceStepTest, StepSimilarityCountsJointlyPresentBits) {
  std::mt19937 random(5);
  YUInt64 x0 = Word(0xFFFFFF, random()), x1 = Word(0xFFFFFF, random());
  // Two rows of 24 agreeing bits give 48, the highest similarity of a step, and its square 2304 is
  // the highest weight.
  EXPECT_EQ(YSMatchStepSimilarity(x0, x1, x0, x1), 48);
  EXPECT_EQ(YSMatchClampedSimilarity(x0, x1, x0, x1), 2304);
  // Inverting all value bits while keeping them present gives the opposite end, -48, which the
  // clamped form turns into 0 instead of the square 2304.
  YUInt64 y0 = kAllPresent | (~x0 & 0xFFFFFF), y1 = kAllPresent | (~x1 & 0xFFFFFF);
  EXPECT_EQ(YSMatchStepSimilarity(x0, x1, y0, y1), -48);
  EXPECT_EQ(YSMatchClampedSimilarity(x0, x1, y0, y1), 0);
  // Only bits present in both count; bits above 47 are not read.
  YUInt64 a = Word(0x00000F, 0x3), b = Word(0x0000FF, 0x1) | (YUInt64{0xFFFF} << 48);
  EXPECT_EQ(YSMatchStepSimilarity(a, 0, b, 0), 2);  // bits 0, 2, 3 agree, bit 1 differs
  // Both rows now contribute 2, so the similarity is 4 and the weight 16. The sum is squared, not
  // the rows one by one, which would give 8.
  EXPECT_EQ(YSMatchClampedSimilarity(a, a, b, b), 16);
  // Every pair against the definition.
  for (int t = 0; t < 2000; ++t) {
    YUInt64 w[4];
    // Unlike the words made by Word, these have value bits without presence and set bits above 47,
    // so the masking is tested along with the count.
    for (YUInt64& word : w) word = static_cast<YUInt64>(random()) << 32 | random();
    YInt32 expected = 0;
    for (int k = 0; k < 2; ++k) {
      YUInt64 present = (w[k] >> 24) & (w[k + 2] >> 24) & 0xFFFFFF, differing = (w[k] ^ w[k + 2]) & 0xFFFFFF;
      expected += std::popcount(present & ~differing) - std::popcount(present & differing);
    }
    ASSERT_EQ(YSMatchStepSimilarity(w[0], w[1], w[2], w[3]), expected);
  }
}

// ---- Alignments ------------------------------------------------------------------------------

TEST(VoiceAlignTest, FullAndWindowAlignmentsAreTheGridDps) {
  Scratch scratch;
  // The sizes include sides below three, where no window fits, either side being the longer one,
  // and lengths that do not divide evenly. The one scratch goes through all of them, so leftovers
  // of an earlier pair would show as a wrong total.
  const YInt32 sizes[][2] = {{1, 1}, {1, 7}, {2, 2}, {3, 3}, {3, 9}, {4, 2}, {8, 5}, {17, 23}, {40, 31}};
  YUInt32 seed = 1;
  for (const auto& size : sizes) {
    Sequence g = RandomSequence(size[0], seed++), p = RandomSequence(size[1], seed++);
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    // The results start at -1, a value no total can have, so an output that was not written is
    // noticed.
    YInt64 forward = -1, reversed = -1, expectedForward = 0, expectedReversed = 0;
    Y_ASSERT_OK(YSMatchAlignFrames(g.steps(), p.steps(), &scratch.s, &forward, &reversed));
    GridAlignment(g.steps(), p.steps(), &expectedForward, &expectedReversed);
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(reversed, expectedReversed);
    Y_ASSERT_OK(YSMatchAlignFrameWindows(g.steps(), p.steps(), &scratch.s, &forward, &reversed));
    GridWindows(g.steps(), p.steps(), &expectedForward, &expectedReversed);
    EXPECT_EQ(forward, expectedForward);
    EXPECT_EQ(reversed, expectedReversed);
  }
  // Identical fully present steps: the diagonal, 2304 a step.
  Sequence same = RandomSequence(10, 99, true);
  YInt64 forward = 0, reversed = 0;
  // The total cannot be higher: ten steps allow ten pairs of at most 2304, which makes 23040. The
  // reversed total depends on the random bits and is not compared.
  Y_ASSERT_OK(YSMatchAlignFrames(same.steps(), same.steps(), &scratch.s, &forward, &reversed));
  EXPECT_EQ(forward, 10 * 2304);
}

TEST(VoiceAlignTest, CoarseToFineFollowsTheFullAlignment) {
  Scratch scratch;
  for (YInt32 step : {1, 2, 3, 5}) {
    for (YUInt32 seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(testing::Message() << "step " << step << " seed " << seed);
      // Identical sequences: the fine suffix DP leaves out the last gallery
      // and probe step (its zero boundary), and within the corridor it finds
      // the full alignment of the rest.
      Sequence s = RandomSequence(300, seed);
      YInt64 forward = -1, reversed = -1, full = 0, fullReversed = 0;
      Y_ASSERT_OK(YSMatchAlignFramesCoarseToFine(s.steps(), s.steps(), step, &scratch.s, &forward, &reversed));
      GridAlignment(Prefix(s.steps(), 299), Prefix(s.steps(), 299), &full, &fullReversed);
      EXPECT_EQ(forward, full);
      // Random sequences of other lengths: never above the full alignment.
      Sequence g = RandomSequence(120 + 7 * static_cast<YInt32>(seed), 100 + seed);
      Sequence p = RandomSequence(90 + 11 * static_cast<YInt32>(seed), 200 + seed);
      Y_ASSERT_OK(YSMatchAlignFramesCoarseToFine(g.steps(), p.steps(), step, &scratch.s, &forward, &reversed));
      GridAlignment(g.steps(), p.steps(), &full, &fullReversed);
      // A search inside a corridor sees part of the paths that the full grid sees, so it can miss
      // the best one but cannot exceed it. Equality is not promised here, hence the bounds.
      EXPECT_LE(forward, full);
      EXPECT_GT(forward, 0);
      EXPECT_GE(reversed, 0);
    }
  }
}

TEST(VoiceAlignTest, ShortSequencesRunCleanOnEveryPath) {
  // Shorter than s, than 2s and than u = 2s + s / 2 - 1 on either side;
  // under AddressSanitizer every index stays inside its array.
  Scratch scratch;
  for (YInt32 step : {1, 3, 4, 7}) {
    for (YInt32 n = 1; n <= 20; ++n) {
      for (YInt32 m : {1, 2, 3, 5, 8, 13, 21}) {
        Sequence g = RandomSequence(n, static_cast<YUInt32>(n * 31 + m)), p = RandomSequence(m, static_cast<YUInt32>(m));
        YInt64 forward = -1, reversed = -1, full = 0, fullReversed = 0;
        Y_ASSERT_OK(YSMatchAlignFramesCoarseToFine(g.steps(), p.steps(), step, &scratch.s, &forward, &reversed));
        GridAlignment(g.steps(), p.steps(), &full, &fullReversed);
        ASSERT_LE(forward, full) << n << " x " << m << " step " << step;
        ASSERT_GE(forward, 0);
        // The coarse grid has n / step by m / step cells. With step 7, 13 steps give 1 and fall
        // back to the full alignment, while 14 give 2 and take the coarse way. The fallback must
        // give both totals exactly.
        if (n / step < 2 || m / step < 2) {
          // Too small for a coarse grid: the full alignment.
          ASSERT_EQ(forward, full);
          ASSERT_EQ(reversed, fullReversed);
        }
        // This call is made for its memory accesses; its totals are compared with the reference in
        // the test of the full and window alignments.
        Y_ASSERT_OK(YSMatchAlignFrameWindows(g.steps(), p.steps(), &scratch.s, &forward, &reversed));
      }
    }
  }
  // Step 0 is invalid too, so the result shows that the null outputs are checked first. The next
  // call passes real outputs and gets the range error.
  EXPECT_EQ(YSMatchAlignFramesCoarseToFine(Sequence().steps(), Sequence().steps(), 0, &scratch.s, nullptr, nullptr),
            Y_E_ARGUMENT_NULL);
  YInt64 forward = 0, reversed = 0;
  EXPECT_EQ(YSMatchAlignFramesCoarseToFine(Sequence().steps(), Sequence().steps(), 0, &scratch.s, &forward, &reversed),
            Y_E_ARGUMENT_OUT_OF_RANGE);
}

TEST(VoiceAlignTest, PairsAboveTheCellLimitAreRefusedOnEveryPath) {
  // 2^13 + 1 steps against 2^13: one row of cells beyond 2^26.  Only the
  // counts are read before the refusal.
  Sequence big = RandomSequence(8193, 1), other = RandomSequence(8192, 2);
  Scratch scratch;
  YInt64 forward = 0, reversed = 0;
  EXPECT_EQ(YSMatchAlignFrames(big.steps(), other.steps(), &scratch.s, &forward, &reversed), Y_E_OVERFLOW);
  EXPECT_EQ(YSMatchAlignFrameWindows(big.steps(), other.steps(), &scratch.s, &forward, &reversed), Y_E_OVERFLOW);
  // Here the longer sequence is the probe. The limit applies to the product, so the order of the
  // sides makes no difference.
  EXPECT_EQ(YSMatchAlignFramesCoarseToFine(other.steps(), big.steps(), 3, &scratch.s, &forward, &reversed),
            Y_E_OVERFLOW);
  EXPECT_EQ(YSMatchAlignFramesCoarseToFine(big.steps(), Prefix(other.steps(), 8192), 1, &scratch.s, &forward,
                                           &reversed),
            Y_E_OVERFLOW);
  // Aligned with itself, the longer sequence needs 8193 x 8193 cells, which is above the limit as
  // well.
  EXPECT_EQ(YSMatchAlignFramesSelf(big.steps(), &scratch.s.binSimWrk, &scratch.s.binSimWrkLengthAllocated, &forward,
                                   &reversed),
            Y_E_OVERFLOW);
  EXPECT_EQ(scratch.s.frameSims, nullptr);  // nothing was allocated
  // The record comparison reports it as well, with every parameter choice.
  Voice a, b;
  a.frames = big;
  b.frames = other;
  Ref ra, rb;
  Bytes ba = VoiceRecord(a), bb = VoiceRecord(b);
  Y_ASSERT_OK(YSRecordCreateFromMemory(ba.data(), ba.size(), 0, nullptr, reinterpret_cast<HYSRecord*>(ra.out())));
  Y_ASSERT_OK(YSRecordCreateFromMemory(bb.data(), bb.size(), 0, nullptr, reinterpret_cast<HYSRecord*>(rb.out())));
  YSMatchParams params = DefaultVoiceParams();
  // The three settings lead to the three alignments: unique phrases to the windows, slow mode to
  // the full alignment, and neither to coarse-to-fine. Each has to pass the overflow on instead of
  // turning it into a similarity.
  for (int mode = 0; mode < 3; ++mode) {
    params.UniquePhrasesOnly = mode == 0 ? Y_TRUE : Y_FALSE;
    params.ParamsSlowMode = mode == 1 ? Y_TRUE : Y_FALSE;
    YDouble similarity = -1.0;
    EXPECT_EQ(YSMatchComputeBinarySimilarity(&params, YSRecordOfUnchecked(reinterpret_cast<HYSRecord>(ra.get())),
                                             YSRecordOfUnchecked(reinterpret_cast<HYSRecord>(rb.get())), &scratch.s,
                                             &similarity),
              Y_E_OVERFLOW)
        << mode;
  }
  // Exactly 2^26 cells pass.
  Y_EXPECT_OK(YSMatchAlignFrames(Prefix(big.steps(), 1), RandomSequence(1 << 16, 3).steps(), &scratch.s, &forward,
                                 &reversed));
}

TEST(VoiceAlignTest, SelfSimilarityLeavesTheDiagonalBandOut) {
  Sequence same = RandomSequence(4, 7, true);
  Voice voice;
  voice.frames = same;
  Bytes bytes = VoiceRecord(voice);
  Ref record;
  Y_ASSERT_OK(
      YSRecordCreateFromMemory(bytes.data(), bytes.size(), 0, nullptr, reinterpret_cast<HYSRecord*>(record.out())));
  const YSRecord_* pRecord = YSRecordOfUnchecked(reinterpret_cast<HYSRecord>(record.get()));
  // Null with length 0 is the empty state of the work rows. The calls below allocate them, grow
  // them and hand them back through these two variables, and the test frees them once at its end.
  YInt64* pRows = nullptr;
  YInt32 length = 0;
  YInt32 self = -1, reversed = -1;
  // Four steps: every cell lies within 3 steps of the diagonal.
  Y_ASSERT_OK(YSMatchComputeBinarySelfSimilarity(pRecord, 12345, &pRows, &length, &self, &reversed));
  EXPECT_EQ(self, 0);
  EXPECT_EQ(reversed, 0);
  // Against the grid DPs with the band's weights 0, the first forward and
  // the last reversed cell of every row held at 0.
  for (YInt32 n : {1, 2, 5, 9, 30}) {
    Sequence s = RandomSequence(n, static_cast<YUInt32>(n), n == 30);
    const YSMatchSteps steps = s.steps();
    std::vector<std::vector<YInt64>> f(n + 1, std::vector<YInt64>(n + 2, 0)), r = f;
    for (YInt32 i = 0; i < n; ++i) {
      // The band covers distances up to 3: for step 5, step 2 still weighs 0 and step 1 is the
      // first to count. Without it, a sequence compared with itself would simply score its main
      // diagonal.
      auto w = [&](YInt32 j) { return i - j <= 3 && j - i <= 3 ? 0 : Weight(steps, i, steps, j); };
      for (YInt32 j = 1; j < n; ++j) f[i + 1][j + 1] = std::max({f[i + 1][j], f[i][j + 1], f[i][j] + w(j)});
      for (YInt32 j = n - 2; j >= 0; --j) r[i + 1][j] = std::max({r[i + 1][j + 1], r[i][j], r[i][j + 1] + w(j)});
    }
    YInt64 forward = -1, back = -1;
    // This form returns 64-bit totals for bare steps, while the record form above returns 32-bit
    // ones.
    Y_ASSERT_OK(YSMatchAlignFramesSelf(steps, &pRows, &length, &forward, &back));
    EXPECT_EQ(forward, f[n][n]) << n;
    EXPECT_EQ(back, r[n][0]) << n;
  }
  // One argument at a time is null, and the message names it.
  EXPECT_EQ(YSMatchComputeBinarySelfSimilarity(nullptr, 0, &pRows, &length, &self, &reversed), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pRecord is NULL");
  EXPECT_EQ(YSMatchComputeBinarySelfSimilarity(pRecord, 0, &pRows, &length, nullptr, &reversed), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pBinSelfSim is NULL");
  EXPECT_EQ(YSMatchComputeBinarySelfSimilarity(pRecord, 0, nullptr, &length, &self, &reversed), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "ppBinSimWrk is NULL");
  EXPECT_EQ(YSMatchComputeBinarySelfSimilarity(pRecord, 0, &pRows, nullptr, &self, &reversed), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pBinSimWrkLengthAllocated is NULL");
  YMemoryFree(pRows);
}

TEST(VoiceAlignTest, BinarySimilarityOfEachAlignment) {
  Voice a, b;
  // Different lengths and different stored totals make an exchange of gallery and probe visible in
  // the result.
  a.frames = RandomSequence(41, 8);
  b.frames = RandomSequence(37, 9);
  a.bfbValue2 = 50000;
  b.bfbValue2 = 70000;
  Bytes ba = VoiceRecord(a), bb = VoiceRecord(b);
  Ref ra, rb;
  Y_ASSERT_OK(YSRecordCreateFromMemory(ba.data(), ba.size(), 0, nullptr, reinterpret_cast<HYSRecord*>(ra.out())));
  Y_ASSERT_OK(YSRecordCreateFromMemory(bb.data(), bb.size(), 0, nullptr, reinterpret_cast<HYSRecord*>(rb.out())));
  const YSRecord_* pGallery = YSRecordOfUnchecked(reinterpret_cast<HYSRecord>(ra.get()));
  const YSRecord_* pProbe = YSRecordOfUnchecked(reinterpret_cast<HYSRecord>(rb.get()));
  YSMatchParams params = DefaultVoiceParams();
  Scratch scratch;
  YDouble similarity = -1.0;
  // Windows (the default): fwd / N + 2 - rev / N, N = 48 (41 + 37 - 4).
  YInt64 forward = 0, reversed = 0;
  GridWindows(a.frames.steps(), b.frames.steps(), &forward, &reversed);
  Y_ASSERT_OK(YSMatchComputeBinarySimilarity(&params, pGallery, pProbe, &scratch.s, &similarity));
  // 48 is the highest step similarity and 74 the number of steps on both sides less 4. The
  // comparison is exact, so the expected value has to be computed in the same order of operations
  // as the function uses.
  YDouble n = 48.0 * 74;
  EXPECT_EQ(similarity, static_cast<YDouble>(forward) / n + 2.0 - static_cast<YDouble>(reversed) / n);
  // Full alignment: the reversed total weighted, the stored self-similarities
  // per 96 points a step.
  params.UniquePhrasesOnly = Y_FALSE;
  params.ParamsSlowMode = Y_TRUE;
  GridAlignment(a.frames.steps(), b.frames.steps(), &forward, &reversed);
  Y_ASSERT_OK(YSMatchComputeBinarySimilarity(&params, pGallery, pProbe, &scratch.s, &similarity));
  // The full alignment counts all steps of both sides, 41 + 37 = 78, without the 4 taken off for
  // windows.
  n = 48.0 * 78;
  // The reversed total weighs -0.5 and the mean of the two self terms -1. The terms are 70000 /
  // 3552 = 19.71 for the probe and 50000 / 3936 = 12.70 for the gallery, so about 16.2 is taken
  // off. The order of the additions matters for the exact comparison.
  auto expected = [&](YInt64 f, YInt64 r) {
    return static_cast<YDouble>(r) / n * -0.5 +
           (static_cast<YDouble>(f) / n + (70000.0 / (96.0 * 37) + 50000.0 / (96.0 * 41)) * 0.5 * -1.0) + 2.0;
  };
  EXPECT_EQ(similarity, expected(forward, reversed));
  // Coarse-to-fine with the step of the parameters.
  params.ParamsSlowMode = Y_FALSE;
  params.ParamsInitFramesSimilStep = 4;
  // The grid gives just an upper bound for this path, so the expected totals come from the
  // alignment function itself. What is tested is that step 4 is passed on and that the formula is
  // the same.
  Y_ASSERT_OK(YSMatchAlignFramesCoarseToFine(a.frames.steps(), b.frames.steps(), 4, &scratch.s, &forward, &reversed));
  Y_ASSERT_OK(YSMatchComputeBinarySimilarity(&params, pGallery, pProbe, &scratch.s, &similarity));
  EXPECT_EQ(similarity, expected(forward, reversed));
  // A record without features: 0.
  Voice none;
  none.dimension = 2;
  none.values = IdentityStatistics(2);
  Bytes bn = VoiceRecord(none);
  Ref rn;
  Y_ASSERT_OK(YSRecordCreateFromMemory(bn.data(), bn.size(), 0, nullptr, reinterpret_cast<HYSRecord*>(rn.out())));
  Y_ASSERT_OK(YSMatchComputeBinarySimilarity(&params, YSRecordOfUnchecked(reinterpret_cast<HYSRecord>(rn.get())), pProbe,
                                             &scratch.s, &similarity));
  // This is a plain 0, without the constant 2 that a comparison with empty totals would give.
  EXPECT_EQ(similarity, 0.0);
  EXPECT_EQ(YSMatchComputeBinarySimilarity(nullptr, pGallery, pProbe, &scratch.s, &similarity), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pParams is NULL");
  EXPECT_EQ(YSMatchComputeBinarySimilarity(&params, pGallery, nullptr, &scratch.s, &similarity), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pProbeRecord is NULL");
}

// A loaded record and its prepared copy, as identification makes them.
class VoiceRecordRef {
 public:
  // A gallery record is created with YMR_NO_COPY and stays unprepared. A probe is normalised, in
  // place, when it has statistics. Passing the wrong flag therefore changes which comparisons
  // accept the record.
  explicit VoiceRecordRef(const Voice& voice, bool probe = true) : bytes_(VoiceRecord(voice)) {
    Y_EXPECT_OK(YSRecordCreate(probe ? YMR_REUSABLE : YMR_REUSABLE | YMR_NO_COPY, &h_));
    Y_EXPECT_OK(YSRecordLoadFromMemory(h_, bytes_.data(), bytes_.size(), 0, nullptr));
    if (probe && voice.dimension != 0) {
      Y_EXPECT_OK(YSMatchNormalizeSimilarityMatrix(YSRecordOfUnchecked(h_)));
    }
  }
  // The handle is released here, before the members are destroyed, so the bytes that the record
  // was loaded from outlive the record.
  ~VoiceRecordRef() { YObjectUnref(h_); }
  // A copy would hold the same handle without a reference of its own, and both destructors would
  // release it.
  VoiceRecordRef(const VoiceRecordRef&) = delete;
  VoiceRecordRef& operator=(const VoiceRecordRef&) = delete;
  YSRecord_* get() const { return YSRecordOfUnchecked(h_); }

 private:
  Bytes bytes_;
  HYSRecord h_ = nullptr;
};

// The self-similarity is the total the binary similarity reads from a
// record's BfbValue2: a record pair that carries its own self-similarities
// scores as the full alignment and those totals per 96 points a step give.
// Of a sequence of one repeated step whose bits are all present, every cell
// beyond the band weighs 48 squared and the forward total is one diagonal
// 4 steps off the main one.  A record without a binary sequence has 0 for
// both; the integer argument changes nothing, the reversed total may be left
// out, and the scratch rows grown once serve later records.
TEST(VoiceAlignTest, SelfSimilarityIsTheTotalTheBinarySimilarityReads) {
  Scratch scratch;
  YInt32 selves[2] = {};
  Voice voices[2];
  voices[0].frames = RandomSequence(41, 8);
  voices[1].frames = RandomSequence(37, 9);
  for (int v = 0; v < 2; ++v) {
    VoiceRecordRef record(voices[v], false);
    YInt32 reversed = -1;
    Y_ASSERT_OK(YSMatchComputeBinarySelfSimilarity(record.get(), 0, &scratch.s.binSimWrk,
                                                   &scratch.s.binSimWrkLengthAllocated, &selves[v], &reversed));
    EXPECT_GT(selves[v], 0);
    YInt64 forward = -1, back = -1;
    // The record's steps went through the frame coder and back, while these come straight from the
    // vectors. Equal totals mean that the coding lost nothing the alignment reads.
    Y_ASSERT_OK(YSMatchAlignFramesSelf(voices[v].frames.steps(), &scratch.s.binSimWrk,
                                       &scratch.s.binSimWrkLengthAllocated, &forward, &back));
    EXPECT_EQ(selves[v], forward);
    EXPECT_EQ(reversed, back);
    // The total goes into the Voice and not into the loaded record. The records built after the
    // loop carry it as their stored value.
    voices[v].bfbValue2 = selves[v];
  }
  VoiceRecordRef gallery(voices[0], false), probe(voices[1], false);
  YSMatchParams params = DefaultVoiceParams();
  params.UniquePhrasesOnly = Y_FALSE;
  params.ParamsSlowMode = Y_TRUE;
  YDouble similarity = -1.0;
  Y_ASSERT_OK(YSMatchComputeBinarySimilarity(&params, gallery.get(), probe.get(), &scratch.s, &similarity));
  YInt64 forward = 0, reversed = 0;
  GridAlignment(voices[0].frames.steps(), voices[1].frames.steps(), &forward, &reversed);
  const YDouble n = 48.0 * (41 + 37);
  // The probe's term comes first, as the function adds them. Each total is divided by 96 points
  // for each step of its own record, 37 for the probe and 41 for the gallery.
  const YDouble selfTerm = static_cast<YDouble>(selves[1]) / (96.0 * 37) + static_cast<YDouble>(selves[0]) / (96.0 * 41);
  EXPECT_EQ(similarity, static_cast<YDouble>(reversed) / n * params.ParamsRevSimWeight +
                            (static_cast<YDouble>(forward) / n + selfTerm * 0.5 * params.ParamsSelfSimWeight) + 2.0);

  const YUInt64 x0 = Word(0xFFFFFF, 0x5A5A5A), x1 = Word(0xFFFFFF, 0x123456);
  for (YInt32 count : {4, 5, 8, 30}) {
    Voice same;
    same.frames.row0.assign(static_cast<size_t>(count), x0);
    same.frames.row1.assign(static_cast<size_t>(count), x1);
    VoiceRecordRef record(same, false);
    YInt32 self = -1;
    Y_ASSERT_OK(YSMatchComputeBinarySelfSimilarity(record.get(), 0, &scratch.s.binSimWrk,
                                                   &scratch.s.binSimWrkLengthAllocated, &self, nullptr));
    // The diagonal 4 off the main one has count - 4 cells: none for 4 steps, one or 2304 for 5,
    // and 26 or 59904 for 30.
    EXPECT_EQ(self, 2304 * (count - 4)) << count;
  }

  // The scratch of the largest record serves a smaller one as it is.
  const YInt64* pRows = scratch.s.binSimWrk;
  const YInt32 length = scratch.s.binSimWrkLengthAllocated;
  VoiceRecordRef small(voices[1], false);
  YInt32 first = -1, second = -1, firstReversed = -1, secondReversed = -1;
  Y_ASSERT_OK(YSMatchComputeBinarySelfSimilarity(small.get(), 12345, &scratch.s.binSimWrk,
                                                 &scratch.s.binSimWrkLengthAllocated, &first, &firstReversed));
  Y_ASSERT_OK(YSMatchComputeBinarySelfSimilarity(small.get(), -1, &scratch.s.binSimWrk,
                                                 &scratch.s.binSimWrkLengthAllocated, &second, &secondReversed));
  EXPECT_EQ(pRows, scratch.s.binSimWrk);
  EXPECT_EQ(length, scratch.s.binSimWrkLengthAllocated);
  // The first total was computed from a record whose stored value was 0, this one from a record
  // that carries the total. They agree, so the stored value does not feed back into the
  // computation.
  EXPECT_EQ(selves[1], first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstReversed, secondReversed);

  // Statistics only: no binary sequence.
  Voice statistics;
  statistics.dimension = 2;
  statistics.values = IdentityStatistics(2);
  VoiceRecordRef bare(statistics, false);
  YInt32 self = -1, back = -1;
  Y_ASSERT_OK(YSMatchComputeBinarySelfSimilarity(bare.get(), 0, &scratch.s.binSimWrk,
                                                 &scratch.s.binSimWrkLengthAllocated, &self, &back));
  EXPECT_EQ(self, 0);
  EXPECT_EQ(back, 0);
}

// ---- Statistics ------------------------------------------------------------------------------

TEST(VoiceStatsTest, ScalarAndFourWideSumsGiveTheSameBits) {
  // Dimensions whose off-diagonal counts leave every remainder modulo 4.
  for (YInt32 d = 1; d <= 40; ++d) {
    std::vector<float> probe = RandomStatistics(d, static_cast<YUInt32>(d));
    // The gallery one float off its natural alignment.
    std::vector<float> buffer(probe.size() + 1);
    std::vector<float> gallery = RandomStatistics(d, static_cast<YUInt32>(1000 + d));
    // The copy starts at byte 1 of the buffer, so the sums have to read gallery floats that are
    // not aligned to four bytes.
    Bytes shifted(gallery.size() * 4 + 1);
    std::memcpy(shifted.data() + 1, gallery.data(), gallery.size() * 4);
    float naive = YSMatchNaiveSum(probe.data(), shifted.data() + 1, d);
    float naiveSse = YSMatchNaiveSumSse(probe.data(), shifted.data() + 1, d);
    // The bits are compared rather than the values, so a zero of the other sign would count as a
    // difference. Both forms must add in the same order to pass.
    ASSERT_EQ(std::bit_cast<YUInt32>(naive), std::bit_cast<YUInt32>(naiveSse)) << d;
    ASSERT_EQ(std::bit_cast<YUInt32>(naive), std::bit_cast<YUInt32>(YSMatchNaiveSum(probe.data(), gallery.data(), d)));
    // The trace starts d floats into the component, behind its first d values. For the shifted
    // copy that is 1 + 4d bytes.
    float trace = YSMatchTrace(probe.data() + d, shifted.data() + 1 + 4 * d, d);
    float traceSse = YSMatchTraceSse(probe.data() + d, shifted.data() + 1 + 4 * d, d);
    ASSERT_EQ(std::bit_cast<YUInt32>(trace), std::bit_cast<YUInt32>(traceSse)) << d;
  }
}

TEST(VoiceStatsTest, NoSimdSwitchGivesTheSameSimilarities) {
  Voice p, g;
  p.dimension = g.dimension = 13;
  p.values = RandomStatistics(13, 1);
  g.values = RandomStatistics(13, 2);
  p.cfbValue4 = g.cfbValue4 = 100.0f;
  VoiceRecordRef probe(p), gallery(g, false);
  YDouble naive[2] = {}, ahs[2] = {};
  for (int disabled = 0; disabled < 2; ++disabled) {
    // The switch is a global setting, not one of the records or of a matcher. It is set back after
    // the loop, so that later tests run with it off.
    YFMatchSetSimdDisabled(disabled != 0 ? Y_TRUE : Y_FALSE);
    Y_EXPECT_OK(YSMatchComputeStatSimilarity(probe.get(), gallery.get(), &naive[disabled], &ahs[disabled]));
  }
  YFMatchSetSimdDisabled(Y_FALSE);
  EXPECT_EQ(naive[0], naive[1]);
  EXPECT_EQ(ahs[0], ahs[1]);
  // 1000 is the result when all differences vanish. Excluding it shows that the two runs agreed on
  // a real sum and not on a trivial one.
  EXPECT_NE(naive[0], 1000.0);
}

TEST(VoiceStatsTest, SumsFollowTheirFixedOrder) {
  // d = 4: six off-diagonal elements per matrix; the trace's runs take
  // elements 0 and 1 (one each) and leave the last two out.
  const YInt32 d = 4;
  std::vector<float> x(TriangleOf(d)), y(TriangleOf(d));
  // The ten elements are 1 to 10: four on the diagonal and six off it. Four lanes of 6 / 4 = 1
  // element use 5 to 8, which leaves 9 and 10 outside the sum.
  for (YSizeType e = 0; e < x.size(); ++e) {
    x[e] = static_cast<float>(e + 1);
    y[e] = 0.5f;
  }
  // Diagonal 0.5 x (1 + 2 + 3 + 4) = 5; runs of one: 0.5 x (5 + 6 + 7 + 8) = 13.
  EXPECT_EQ(YSMatchTrace(x.data(), y.data(), d), 5.0f + 2.0f * 13.0f);
  // d = 3: 2 x 3 naive terms, runs of one and two terms after them.  With
  // v = 1 and a zero probe every term is |A_g|.
  const YInt32 d3 = 3;
  std::vector<float> gallery(2 * (d3 + 2 * TriangleOf(d3)), 0.0f), probe(gallery.size(), 0.0f);
  float terms[6] = {1.0f, -2.0f, 4.0f, 8.0f, -16.0f, 1e8f};
  for (int c = 0; c < 2; ++c) {
    YSizeType base = static_cast<YSizeType>(c) * (d3 + 2 * TriangleOf(d3));
    for (YInt32 k = 0; k < d3; ++k) gallery[base + static_cast<YSizeType>(k)] = 1.0f;
    // The offset skips the d leading values and the d diagonal elements of the first triangle, so
    // the terms land on its off-diagonal part, three for each component.
    for (int e = 0; e < 3; ++e) gallery[base + 2 * d3 + static_cast<YSizeType>(e)] = terms[3 * c + e];
  }
  // Lanes 1, 2, 4, 8, then the tail 16 and 1e8 in index order.
  float expected = ((1.0f + 2.0f) + (4.0f + 8.0f));
  expected = (expected + 16.0f) + 1e8f;
  EXPECT_EQ(YSMatchNaiveSum(probe.data(), gallery.data(), d3), expected);
  EXPECT_EQ(YSMatchNaiveSumSse(probe.data(), gallery.data(), d3), expected);
}

TEST(VoiceStatsTest, SimilaritiesOfKnownStatistics) {
  Voice identity;
  identity.dimension = 5;
  identity.values = IdentityStatistics(5);
  VoiceRecordRef probe(identity), gallery(identity, false);
  YDouble naive = -1.0, ahs = -1.0;
  Y_ASSERT_OK(YSMatchComputeStatSimilarity(probe.get(), gallery.get(), &naive, &ahs));
  EXPECT_EQ(naive, 1000.0);
  EXPECT_EQ(ahs, 1000.0);
  // Random statistics against themselves: the weighted differences vanish
  // exactly.
  Voice random;
  random.dimension = 7;
  random.values = RandomStatistics(7, 3);
  random.cfbValue4 = 4.0f;
  VoiceRecordRef randomProbe(random), randomGallery(random, false);
  Y_ASSERT_OK(YSMatchComputeNaiveSimilarity(randomProbe.get(), randomGallery.get(), &naive));
  EXPECT_EQ(naive, 1000.0);
  // Halved B matrices: every trace halves, G = F / 4 < 0.999 F.
  Voice halved = identity;
  for (int c = 0; c < 2; ++c) {
    // Start of the second triangle of component c: 35 floats for each component before it, then 5
    // values and the first triangle of 15. That is 20 for component 0 and 55 for component 1.
    YSizeType base = static_cast<YSizeType>(c) * (5 + 2 * TriangleOf(5)) + 5 + TriangleOf(5);
    for (YSizeType e = 0; e < TriangleOf(5); ++e) halved.values[base + e] *= 0.5f;
  }
  VoiceRecordRef halvedGallery(halved, false);
  Y_ASSERT_OK(YSMatchComputeAhsSimilarity(probe.get(), halvedGallery.get(), &ahs));
  EXPECT_EQ(ahs, 0.0);
  // Doubled: G = 4F, 1000 x F / G.
  Voice doubled = identity;
  for (float& v : doubled.values) v *= 2.0f;
  VoiceRecordRef doubledGallery(doubled, false);
  Y_ASSERT_OK(YSMatchComputeAhsSimilarity(probe.get(), doubledGallery.get(), &ahs));
  // All values double, so the quotient is 1000 / 4 = 250. Compared with the halved case, the
  // similarity falls off gradually on this side, while on the other it drops to 0 at once.
  EXPECT_EQ(ahs, 1000.0 / 4.0);
  // A normalising total of 0: no naive similarity.
  Voice zero = identity;
  zero.cfbValue4 = 0.0f;
  VoiceRecordRef zeroProbe(zero), zeroGallery(zero, false);
  Y_ASSERT_OK(YSMatchComputeNaiveSimilarity(zeroProbe.get(), zeroGallery.get(), &naive));
  EXPECT_EQ(naive, 0.0);
  // Preconditions: -6 for another dimension or an unprepared probe.
  Voice other = identity;
  other.dimension = 4;
  other.values = IdentityStatistics(4);
  VoiceRecordRef otherGallery(other, false);
  EXPECT_EQ(YSMatchComputeStatSimilarity(probe.get(), otherGallery.get(), &naive, &ahs), Y_E_NOT_SUPPORTED);
  // The gallery record was not normalised, so it is refused as a probe, even against itself. The
  // sphericity comparison in the next call does not need the preparation.
  EXPECT_EQ(YSMatchComputeNaiveSimilarity(gallery.get(), gallery.get(), &naive), Y_E_NOT_SUPPORTED);
  Y_EXPECT_OK(YSMatchComputeAhsSimilarity(gallery.get(), gallery.get(), &ahs));
  EXPECT_EQ(YSMatchComputeStatSimilarity(nullptr, gallery.get(), &naive, &ahs), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pProbe is NULL");
  EXPECT_EQ(YSMatchComputeStatSimilarity(probe.get(), gallery.get(), &naive, nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pAhsSim is NULL");
  EXPECT_EQ(YSMatchNormalizeSimilarityMatrix(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pProbe is NULL");
}

// ---- Record scores ---------------------------------------------------------------------------

TEST(VoiceScoreTest, NormalisationThresholdsAndFormulas) {
  struct Case {
    YBoolean unique;
    bool hasBinary, hasStats;
    YDouble raw, expected;
  };
  // The flags pick one of several quadratics, each with its own threshold, at or below which the
  // result is 0. For raw 50 without unique phrases it is (1.3012 - 2.3290) x 50 + 53, about 1.61.
  // The last row shows that a result can be negative, so callers must handle that.
  const Case cases[] = {
      {Y_TRUE, true, true, 35.0, 0.0},
      {Y_TRUE, true, true, 35.33432283546421, 0.0},
      {Y_TRUE, true, true, 40.0, (40.0 * 0.01522491099527576 - 1.075923840496565) * 40.0 + 18.6},
      {Y_FALSE, true, true, 44.0, 0.0},
      {Y_FALSE, true, true, 50.0, (50.0 * 0.02602384540381625 - 2.329005953368556) * 50.0 + 53},
      {Y_TRUE, true, false, 2031.3, 0.0},
      {Y_TRUE, true, false, 2100.0, (2100.0 * 0.005915 - 24.03) * 2100.0 + 24410},
      {Y_FALSE, true, false, 1649.5, 0.0},
      {Y_FALSE, true, false, 1700.0, (1700.0 * 0.0001555 - 0.513) * 1700.0 + 425.6},
      {Y_TRUE, false, true, 0.0, -76.50114969625628},
  };
  for (const Case& c : cases) {
    // Exact equality is asked for, so the constants and the order of the operations are both part
    // of what is fixed here.
    EXPECT_EQ(YSMatchNormalizeRecordScore(c.unique, c.hasBinary, c.hasStats, c.raw), c.expected) << c.raw;
  }
  // Binary 2000 (the similarity of two-step records) and perfect
  // statistics, as combined.
  EXPECT_NEAR(YSMatchCombineScores(Y_TRUE, true, true, 2000.0, 1000.0, 1000.0),
              (161.2911644171105 - 23.92824225049165 + 183.143740623706 - 19.36257002496628 +
               (1230.906781277487 - 1207.867323013505) * 10) /
                  12.0,
              1e-9);
  // Without statistics the binary score comes back unchanged, and the 7 and 8 passed for the
  // missing statistics have no influence.
  EXPECT_EQ(YSMatchCombineScores(Y_FALSE, true, false, 1234.5, 7.0, 8.0), 1234.5);
  EXPECT_NEAR(YSMatchCombineScores(Y_FALSE, false, true, 0.0, 1000.0, 1000.0), 427.5525682881656 + 147.4190714174042,
              1e-9);
}

// ---- Phrases ---------------------------------------------------------------------------------

TEST(VoicePhraseTest, GalleryRecordsGroupByPhrase) {
  YSMatchData* pData = nullptr;
  Y_ASSERT_OK(YSMatchCreateData(&pData));
  Voice v;
  v.frames = RandomSequence(6, 1);
  std::vector<Bytes> records;
  for (YInt32 id : {7, 0, 7, 0, 9}) {
    v.phraseId = id;
    records.push_back(VoiceRecord(v));
  }
  for (int pass = 0; pass < 2; ++pass) {
    // Setting the count to 0 empties the list without freeing its entries. The second pass must
    // fill the same entries again, with nothing of the first left in the record counts, and the
    // capacity stays 4.
    pData->galleryPhraseCount = 0;
    for (YInt32 i = 0; i < 5; ++i) {
      Y_ASSERT_OK(YSMatchAddRecord(pData, records[i].data(), records[i].size(), i, Y_FALSE));
    }
    // 7 (records 0 and 2), 0 (1), 0 (3), 9 (4); the second pass reuses them.
    ASSERT_EQ(pData->galleryPhraseCount, 4);
    EXPECT_EQ(pData->galleryPhraseCapacity, 4);
    // A non-zero phrase collects its records in one entry, in the order of first appearance.
    // Phrase 0 does not group: each such record gets its own entry, because 0 does not say that
    // two records share a phrase.
    const YInt32 ids[] = {7, 0, 0, 9}, counts[] = {2, 1, 1, 1};
    for (YInt32 k = 0; k < 4; ++k) {
      EXPECT_EQ(pData->galleryPhrases[k]->phraseId, ids[k]);
      EXPECT_EQ(pData->galleryPhrases[k]->recordCount, counts[k]);
    }
    // The entries keep the index passed with the record, its place in the input, so phrase 7 holds
    // 0 and 2. Results can then name the original record.
    EXPECT_EQ(pData->galleryPhrases[0]->recordIndexes[1], 2);
    EXPECT_EQ(pData->galleryPhrases[3]->recordIndexes[0], 4);
  }
  // Probe records each open an entry, whatever their phrase.
  const void* pointers[] = {records[0].data(), records[2].data()};
  const YSizeType sizes[] = {records[0].size(), records[2].size()};
  // Both records have phrase 7 and would share one entry in the gallery. Setting the probe also
  // resets the gallery count, so the probe has to be set before gallery records are added.
  Y_ASSERT_OK(YSMatchSetProbeRecords(pData, pointers, sizes, 2));
  EXPECT_EQ(pData->probeEntryCount, 2);
  EXPECT_EQ(pData->galleryPhraseCount, 0);
  EXPECT_EQ(pData->probeEntries[1]->recordIndexes[0], 1);
  EXPECT_EQ(YSMatchAddRecord(nullptr, records[0].data(), records[0].size(), 0, Y_TRUE), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "ppData is NULL");
  Bytes broken = records[0];
  // Damage to the first byte of the record's opening mark is enough for a format error.
  broken[0] = 'X';
  EXPECT_EQ(YSMatchAddRecord(pData, broken.data(), broken.size(), 0, Y_FALSE), Y_E_FILE_FORMAT);
  Y_EXPECT_OK(YSMatchFreeData(pData));
  Y_EXPECT_OK(YSMatchFreeData(nullptr));
  YSMatchPhrase* pPhrase = nullptr;
  Y_ASSERT_OK(YSMatchCreatePhrase(&pPhrase));
  // The lowest double lets any finite score above it replace the start value, a negative one
  // included. The two index fields start at a value that is no valid index.
  EXPECT_EQ(pPhrase->bestScore, -1.7976931348623157e308);
  EXPECT_EQ(pPhrase->bestIndex, INT32_MIN);
  EXPECT_EQ(pPhrase->bestRecord, INT32_MIN);
  Y_EXPECT_OK(YSMatchFreePhrase(pPhrase));
  EXPECT_EQ(YSMatchCreatePhrase(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "ppPhrase is NULL");
  EXPECT_EQ(YSMatchResetPhrase(nullptr), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pPhrase is NULL");
}

// ---- Identification --------------------------------------------------------------------------

class VoiceIdentifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Y_ASSERT_OK(YMCreate(matcher_.out()));
    // A threshold of 0 lets the tests compare the scores themselves, small ones included.
    YMatcherOfUnchecked(matcher_)->MatchingThreshold = 0;
  }
  // The voice score of a verification, with details when asked.
  YInt32 Verify(const std::vector<Bytes>& probe, const std::vector<Bytes>& gallery, Ref* pDetails = nullptr) {
    Bytes p = VoicesOnly(VoiceTemplate(probe)), g = VoicesOnly(VoiceTemplate(gallery));
    YInt32 score = -1;
    Y_EXPECT_OK(YMVerifyEx(matcher_, p.data(), p.size(), g.data(), g.size(),
                           pDetails != nullptr ? pDetails->out() : nullptr, &score));
    return score;
  }
  // A reference into the matcher: a change made through it holds for the later Verify calls of the
  // same test. The next test starts with a new matcher.
  YSMatchParams& params() { return YMatcherOfUnchecked(matcher_)->voices; }
  Ref matcher_;
};

// The seed changes the bits but not the expected score: two steps are too short for a window, and
// the statistics are the same identity for all. Tests can therefore use several such records and
// expect equal results.
Voice Full(YInt32 phraseId, YUInt32 seed) {
  Voice v;
  v.phraseId = phraseId;
  v.frames = RandomSequence(2, seed, true);
  v.dimension = 3;
  v.values = IdentityStatistics(3);
  return v;
}

TEST_F(VoiceIdentifyTest, RecordScoresByKindOfComparison) {
  // Two-step records: the window alignment has no window, so the binary
  // similarity is 2, b = 2000.
  const YDouble both = YSMatchNormalizeRecordScore(
      Y_TRUE, true, true, YSMatchCombineScores(Y_TRUE, true, true, 2000.0, 1000.0, 1000.0));
  const YDouble statsOnly = YSMatchNormalizeRecordScore(
      Y_TRUE, false, true, YSMatchCombineScores(Y_TRUE, false, true, 0.0, 1000.0, 1000.0));
  // Makes sure that the comparison with both blocks gives a real score, so the following checks do
  // not merely compare 0 with 0.
  ASSERT_GT(both, 0.0);
  EXPECT_EQ(Verify({VoiceRecord(Full(7, 1))}, {VoiceRecord(Full(7, 2))}), static_cast<YInt32>(std::round(both)));
  // Other non-zero phrases: statistics only; phrase 0 matches every phrase.
  EXPECT_EQ(Verify({VoiceRecord(Full(7, 1))}, {VoiceRecord(Full(8, 2))}), static_cast<YInt32>(std::round(statsOnly)));
  EXPECT_EQ(Verify({VoiceRecord(Full(0, 1))}, {VoiceRecord(Full(8, 2))}), static_cast<YInt32>(std::round(both)));
  // Binary only, not normalised: 2000.
  Voice binary = Full(7, 1);
  // Dimension 0 leaves the statistics block out of the record, so the binary similarity alone
  // decides.
  binary.dimension = 0;
  params().ParamsNormalizeScore = Y_FALSE;
  // With no window both totals are 0, the similarity is the constant 2, and the score is 1000
  // times that.
  EXPECT_EQ(Verify({VoiceRecord(binary)}, {VoiceRecord(binary)}), 2000);
  // Without unique phrases the coarse-to-fine path runs (its fallback here),
  // scaled by the stored self-similarities: 2 + (fwd - rev / 2) / N - the
  // self terms (2304 x 2 over 96 x 2 each, weight -1 x 0.5).
  params().UniquePhrasesOnly = Y_FALSE;
  binary.bfbValue2 = 2304 * 2;
  Sequence same = RandomSequence(2, 5, true);
  binary.frames = same;
  // Identical two-step records: forward 2 x 2304; reversed (probe read
  // backwards) max of the two anti-diagonal cells, all bits different or not.
  YInt64 forward = 0, reversed = 0;
  Scratch scratch;
  // Two steps are fewer than the coarse grid needs, so the matcher falls back to this full
  // alignment and the totals computed here are the ones it uses.
  Y_ASSERT_OK(YSMatchAlignFrames(same.steps(), same.steps(), &scratch.s, &forward, &reversed));
  YDouble n = 48.0 * 4;
  // The forward part is 4608 / 192 = 24 and cancels the self terms, whose mean is also 24. What is
  // left is 2 less half of the reversed total over 192.
  YDouble expected = (static_cast<YDouble>(reversed) / n * -0.5 +
                      (static_cast<YDouble>(forward) / n + (24.0 + 24.0) * 0.5 * -1.0) + 2.0);
  // A negative similarity counts as 0 before it is scaled by 1000 and rounded.
  EXPECT_EQ(Verify({VoiceRecord(binary)}, {VoiceRecord(binary)}),
            static_cast<YInt32>(std::round(std::max(expected, 0.0) * 1000.0)));
}

TEST_F(VoiceIdentifyTest, EntriesWithoutScoresLeaveTheMean) {
  Voice empty;
  empty.phraseId = 7;
  Ref details;
  const YDouble both = YSMatchNormalizeRecordScore(
      Y_TRUE, true, true, YSMatchCombineScores(Y_TRUE, true, true, 2000.0, 1000.0, 1000.0));
  // The second probe record has neither block: it scores nothing and does
  // not count in the mean.
  YInt32 score = Verify({VoiceRecord(Full(7, 1)), VoiceRecord(empty)},
                        {VoiceRecord(empty), VoiceRecord(Full(7, 3)), VoiceRecord(Full(0, 4))}, &details);
  EXPECT_EQ(score, static_cast<YInt32>(std::round(both)));
  YInt32 count = 0;
  Y_ASSERT_OK(YMatchingDetailsGetVoiceCount(details, &count));
  // There is one item for each probe record, also for the one that scored nothing. Its score is 0
  // and its matched index 0, so the index alone does not tell a match from none.
  ASSERT_EQ(count, 2);
  YInt32 voicesScore = -1;
  Y_ASSERT_OK(YMatchingDetailsGetVoicesScore(details, &voicesScore));
  EXPECT_EQ(voicesScore, score);
  HYMatchingDetails hItem = nullptr;
  Y_ASSERT_OK(YMatchingDetailsGetVoiceRaw(details, 0, &hItem));
  EXPECT_EQ(YMatchingDetailsBaseOfUnchecked(hItem)->score, score);
  EXPECT_EQ(YMatchingDetailsBaseOfUnchecked(hItem)->rawScore, score);
  EXPECT_EQ(YMatchingDetailsBaseOfUnchecked(hItem)->biometricType, ybtVoice);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(hItem)->matchedIndex, 1);  // the first of the equal best
  Y_ASSERT_OK(YMatchingDetailsGetVoiceRaw(details, 1, &hItem));
  EXPECT_EQ(YMatchingDetailsBaseOfUnchecked(hItem)->score, 0);
  EXPECT_EQ(YXMatchingDetailsOfUnchecked(hItem)->matchedIndex, 0);
  YBiometricType type = ybtNone;
  Y_ASSERT_OK(YMatchingDetailsBaseGetBiometricType(details, &type));
  EXPECT_EQ(type, ybtVoice);
  // The stored form of the details holds no voices.
  YSizeType size = 0;
  // The size is asked for first, the buffer allocated, and the number of bytes written then used
  // for reading back.
  Y_ASSERT_OK(YObjectGetSize(details, 0, &size));
  Bytes stored(size);
  Y_ASSERT_OK(YObjectSaveToMemory(details, stored.data(), stored.size(), 0, &size));
  Ref read;
  Y_ASSERT_OK(YMatchingDetailsCreateFromMemory(stored.data(), size, 0, nullptr,
                                               reinterpret_cast<HYMatchingDetails*>(read.out())));
  Y_ASSERT_OK(YMatchingDetailsGetVoiceCount(read, &count));
  EXPECT_EQ(count, 0);
  // No record score at all: 0.
  EXPECT_EQ(Verify({VoiceRecord(empty)}, {VoiceRecord(Full(7, 3))}), 0);
  EXPECT_EQ(Verify({VoiceRecord(Full(7, 1))}, {VoiceRecord(empty)}), 0);
  EXPECT_EQ(Verify({VoiceRecord(Full(7, 1))}, {}), 0);
}

TEST_F(VoiceIdentifyTest, StepsOfIdentification) {
  Bytes probe = VoiceTemplate({VoiceRecord(Full(7, 1))});
  YMatcher_* p = YMatcherOfUnchecked(matcher_);
  // A count other than 0 means that an identification is already running, so a start is refused
  // until the count is back at 0.
  YUInt32 count = 1;
  EXPECT_EQ(YSMatchIdentifyStart(probe.data(), probe.size(), &p->voices, &count, &p->voiceProbe.matchData, nullptr),
            Y_E_INVALID_OPERATION);
  count = 0;
  const struct {
    const void* pTemplate;
    const YSMatchParams* pParams;
    YUInt32* pCount;
    YList* pList;
    const char* message;
  } nulls[] = {
      {nullptr, &p->voices, &count, &p->voiceProbe.matchData, "pTemplate is NULL"},
      {probe.data(), nullptr, &count, &p->voiceProbe.matchData, "pParams is NULL"},
      {probe.data(), &p->voices, nullptr, &p->voiceProbe.matchData, "pCount is NULL"},
      {probe.data(), &p->voices, &count, nullptr, "pDataList is NULL"},
  };
  for (const auto& c : nulls) {
    EXPECT_EQ(YSMatchIdentifyStart(c.pTemplate, probe.size(), c.pParams, c.pCount, c.pList, nullptr),
              Y_E_ARGUMENT_NULL);
    EXPECT_EQ(TakeLastMessage(), c.message);
  }
  YInt32 score = -1;
  // The opposite case: with a count of 0 there is no probe to compare with, and the next step is
  // refused.
  EXPECT_EQ(YSMatchIdentifyNext(&p->voices, 0, &p->voiceProbe.matchData, probe.data(), probe.size(), nullptr, &score),
            Y_E_INVALID_OPERATION);
  Y_ASSERT_OK(YSMatchIdentifyStart(probe.data(), probe.size(), &p->voices, &count, &p->voiceProbe.matchData, nullptr));
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(p->voiceProbe.matchData.count, 1);
  Y_ASSERT_OK(YSMatchIdentifyNext(&p->voices, count, &p->voiceProbe.matchData, probe.data(), probe.size(), nullptr,
                                  &score));
  EXPECT_GT(score, 0);
  Y_EXPECT_OK(YSMatchIdentifyEnd(&count, &p->voiceProbe.matchData));
  EXPECT_EQ(count, 0u);
  // The end frees the scratch rows but leaves the data object in the list, where the next
  // identification finds it again.
  EXPECT_EQ(static_cast<YSMatchData**>(p->voiceProbe.matchData.items)[0]->scratch.binSimWrk, nullptr);
  EXPECT_EQ(YSMatchIdentifyEnd(nullptr, &p->voiceProbe.matchData), Y_E_ARGUMENT_NULL);
  EXPECT_EQ(TakeLastMessage(), "pCount is NULL");
  // The matcher keeps one voice data across identifications; a failing
  // probe leaves no probe behind and the next start works.
  Bytes bad = probe;
  // One byte inside the record is inverted. The test asks for some error from the start, not for a
  // particular one.
  bad[bad.size() - 30] ^= 0xFF;
  Bytes multi = VoicesOnly(probe), multiBad = VoicesOnly(bad);
  EXPECT_NE(YMIdentifyStartEx(matcher_, multiBad.data(), multiBad.size(), nullptr), Y_OK);
  // A count left over from the failed start would make the following start look like a second one
  // and be refused.
  EXPECT_EQ(p->voiceProbe.recordCount, 0u);
  Y_ASSERT_OK(YMIdentifyStartEx(matcher_, multi.data(), multi.size(), nullptr));
  EXPECT_EQ(p->voiceProbe.recordCount, 1u);
  Y_EXPECT_OK(YMIdentifyNextEx(matcher_, multi.data(), multi.size(), nullptr, &score));
  Y_EXPECT_OK(YMIdentifyEnd(matcher_));
  // After several starts the list still holds one object, so the data is reused and not added
  // anew.
  EXPECT_EQ(p->voiceProbe.matchData.count, 1);
}

TEST(VoiceParamsTest, InitFramesSimilStepStartsAtOne) {
  Ref matcher;
  Y_ASSERT_OK(YMCreate(matcher.out()));
  YInt32 value = 0;
  // The refused 0 must leave the field at its initial 3. A step of 0 would reach the
  // coarse-to-fine alignment, which divides the lengths by it and rejects it with the same error.
  EXPECT_EQ(YObjectSetParameter(matcher, 0, 35848, Y_TYPE_ID_INT32, &value, sizeof value), Y_E_ARGUMENT_OUT_OF_RANGE);
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->voices.ParamsInitFramesSimilStep, 3);
  value = 1;
  Y_EXPECT_OK(YObjectSetParameter(matcher, 0, 35848, Y_TYPE_ID_INT32, &value, sizeof value));
  EXPECT_EQ(YMatcherOfUnchecked(matcher)->voices.ParamsInitFramesSimilStep, 1);
}

}  // namespace
