// The similarity kernels: the scores of built neighbourhoods (perfect
// neighbourhood, feature and distance limits, typed ridge counts), the SSE2
// and AVX2 kernels (16-bit and byte lanes, and the bounds of each) against
// the scalar one on random lanes and parameters, the switches between them,
// and the rotation windows over the per-type angle index.
#include "biometrics/matching/tests/fmatch_support.h"
#include "testing/test_data.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace ymatchtest;

// A packed minutia whose eight slots are all used, at distance 20 + 10k and
// relative angle 30k, neighbour types and ridge counts unknown.
YFMatchPackedMinutia Neighbourhood(YInt32 curvature = 100, YInt32 g = 100) {
  YFMatchPackedMinutia m{};
  m.curvature = curvature;
  m.curvatureMask = curvature != 255 ? -1 : 0;
  m.g = g;
  m.gMask = g != 255 ? -1 : 0;
  for (YInt32 k = 0; k < 8; ++k) {
    m.distances[k] = static_cast<YInt16>(20 + 10 * k);
    m.angles[k] = static_cast<YInt16>(30 * k);
    m.ridgeCounts[k] = -1;
  }
  return m;
}

YInt32 Kernel(const YFMatchCoreParams& params, const YFMatchPackedMinutia& g, const YFMatchPackedMinutia& p,
              bool sameType = false, bool known = false, YInt32 slots = 8) {
  YFMatchKernelConstants k = YFMatchMakeKernelConstants(&params, slots);
  YInt32 cell = -1;
  YFMatchComparePairs(k, g, &p, 1, sameType ? Y_TRUE : Y_FALSE, known ? Y_TRUE : Y_FALSE, &cell);
  return cell;
}

struct KernelCase {
  const char* name;
  void (*change)(YFMatchPackedMinutia* pGallery, YFMatchPackedMinutia* pProbe);
  bool sameType;
  YInt32 expected;  // -1: positive, any value
};

const KernelCase kKernelCases[] = {
    {"perfect neighbourhood", [](YFMatchPackedMinutia*, YFMatchPackedMinutia*) {}, false, 320},
    {"unknown curvature and G", [](YFMatchPackedMinutia* g, YFMatchPackedMinutia*) { g->curvature = 255; g->g = 255; },
     false, 320},
    {"curvature difference at its limit",
     [](YFMatchPackedMinutia* g, YFMatchPackedMinutia* p) { g->curvature = 10; p->curvature = 40; }, false, 0},
    {"G difference at its limit", [](YFMatchPackedMinutia* g, YFMatchPackedMinutia* p) { g->g = 10; p->g = 50; },
     false, 0},
    {"distance difference 15 still counts",
     [](YFMatchPackedMinutia* g, YFMatchPackedMinutia* p) {
       for (YInt32 k = 1; k < 8; ++k) g->distances[k] = -256;
       p->distances[0] = static_cast<YInt16>(g->distances[0] + 15);
     },
     false, -1},
    {"distance difference 16 excludes the slot",
     [](YFMatchPackedMinutia* g, YFMatchPackedMinutia* p) {
       for (YInt32 k = 1; k < 8; ++k) g->distances[k] = -256;
       p->distances[0] = static_cast<YInt16>(g->distances[0] + 16);
     },
     false, 0},
    {"empty slots add nothing",
     [](YFMatchPackedMinutia* g, YFMatchPackedMinutia*) {
       for (YInt32 k = 0; k < 8; ++k) g->distances[k] = -256;
     },
     false, 0},
    {"typed slot with ridge counts 5 and 6 is excluded",
     [](YFMatchPackedMinutia* g, YFMatchPackedMinutia* p) {
       for (YInt32 k = 1; k < 8; ++k) g->distances[k] = -256;
       for (YFMatchPackedMinutia* m : {g, p}) {
         m->neighborTypes[0] = 1;
         m->neighborTypeMasks[0] = -1;
         m->ridgeCountMasks[0] = -1;
       }
       g->ridgeCounts[0] = 5;
       p->ridgeCounts[0] = 6;
     },
     true, 0},
    {"untyped slot with ridge counts 5 and 6 is kept",
     [](YFMatchPackedMinutia* g, YFMatchPackedMinutia* p) {
       for (YInt32 k = 1; k < 8; ++k) g->distances[k] = -256;
       g->ridgeCountMasks[0] = p->ridgeCountMasks[0] = -1;
       g->ridgeCounts[0] = 5;
       p->ridgeCounts[0] = 6;
     },
     false, 40},
};

TEST(FMatchKernelTest, BuiltNeighbourhoods) {
  Params params = DefaultParams();
  for (const KernelCase& c : kKernelCases) {
    SCOPED_TRACE(c.name);
    YFMatchPackedMinutia g = Neighbourhood(), p = Neighbourhood();
    c.change(&g, &p);
    YInt32 cell = Kernel(params.core, g, p, c.sameType, c.sameType);
    if (c.expected < 0) {
      EXPECT_GT(cell, 0);
    } else {
      EXPECT_EQ(cell, c.expected);
    }
  }
}

TEST(FMatchKernelTest, FourSlotsScoreTheSame) {
  Params params = DefaultParams();
  YFMatchPackedMinutia g = Neighbourhood(), p = Neighbourhood();
  for (YFMatchPackedMinutia* m : {&g, &p}) {
    for (YInt32 k = 4; k < 8; ++k) m->distances[k] = -256;
  }
  EXPECT_EQ(Kernel(params.core, g, p, false, false, 4), 320);
}

// Random lanes: every kind of slot, unknown features, typed neighbours.
YFMatchPackedMinutia RandomMinutia(std::mt19937& rng, YInt32 slots) {
  auto pick = [&](YInt32 lo, YInt32 hi) { return std::uniform_int_distribution<YInt32>(lo, hi)(rng); };
  YFMatchPackedMinutia m{};
  m.type = pick(0, 3);
  m.typeMask = m.type > 0 ? -1 : 0;
  m.curvature = pick(0, 3) == 0 ? 255 : pick(0, 254);
  m.curvatureMask = m.curvature != 255 ? -1 : 0;
  m.g = pick(0, 3) == 0 ? 255 : pick(0, 254);
  m.gMask = m.g != 255 ? -1 : 0;
  for (YInt32 k = 0; k < 8; ++k) {
    m.distances[k] = kYFMatchEmptyDistance;
    if (k >= slots || pick(0, 5) == 0) continue;
    m.distances[k] = static_cast<YInt16>(pick(0, 254));
    m.angles[k] = static_cast<YInt16>(pick(0, 255));
    YInt32 type = pick(0, 3);
    m.neighborTypes[k] = static_cast<YInt16>(type);
    m.neighborTypeMasks[k] = static_cast<YInt16>(type > 0 ? -1 : 0);
    YInt32 rc = pick(0, 2) == 0 ? 255 : pick(0, 8);
    m.ridgeCounts[k] = static_cast<YInt16>(rc == 255 ? -1 : rc);
    m.ridgeCountMasks[k] = static_cast<YInt16>(rc != 255 ? -1 : 0);
  }
  return m;
}

TEST(FMatchKernelTest, Sse2KernelEqualsScalarKernel) {
  if (!YProcessorInfoIsSse2SupportedRaw()) GTEST_SKIP() << "no SSE2";
  std::mt19937 rng(20261217);
  auto pick = [&](YInt32 lo, YInt32 hi) { return std::uniform_int_distribution<YInt32>(lo, hi)(rng); };
  YFMatchSimdConstants* pSimd = nullptr;
  Y_ASSERT_OK(YMemoryAllocateAlignedZeroed(sizeof(YFMatchSimdConstants), 16, 0, reinterpret_cast<void**>(&pSimd)));
  for (YInt32 i = 0; i < 8; ++i) pSimd->ones[i] = 1;
  pSimd->rounding[0] = 0x80000;
  Params params = DefaultParams();
  const YInt32 distLimits[] = {0, 1, 15, 254, 4094, 32766, 32767, 40000, INT32_MAX - 1};
  YInt64 cells = 0, fallbacks = 0;
  for (YInt32 round = 0; round < 400; ++round) {
    YFMatchCoreParams p = params.core;
    p.MaxNeighborDistDiff = distLimits[round % (sizeof distLimits / sizeof distLimits[0])];
    p.MaxNeighborAngleDiff = static_cast<YUInt8>(pick(0, 255));
    p.MinutiaCurvatureDiffMax = static_cast<YUInt8>(pick(1, 255));
    p.MinutiaGDiffMax = static_cast<YUInt8>(pick(1, 255));
    p.NeighborMinutiaTypeK = round % 7 == 0 ? INT32_MAX : pick(0, 5000);
    YInt32 slots = round % 2 == 0 ? 8 : 4;
    YFMatchKernelConstants k = YFMatchMakeKernelConstants(&p, slots);
    YFMatchPackedMinutia g = RandomMinutia(rng, slots);
    std::vector<YFMatchPackedMinutia> probes(16);
    for (YFMatchPackedMinutia& m : probes) {
      m = RandomMinutia(rng, slots);
      // Close neighbourhoods, so that slots are kept as well as refused.
      if (pick(0, 1) == 0) {
        for (YInt32 s = 0; s < 8; ++s) {
          if (g.distances[s] >= 0 && m.distances[s] >= 0) {
            m.distances[s] = static_cast<YInt16>(g.distances[s] + pick(-3, 3) < 0 ? 0 : g.distances[s] + pick(-3, 3));
            m.angles[s] = static_cast<YInt16>((g.angles[s] + pick(-3, 3)) & 0xFF);
          }
        }
      }
    }
    for (YBoolean same : {Y_FALSE, Y_TRUE}) {
      for (YBoolean known : {Y_FALSE, Y_TRUE}) {
        std::vector<YInt32> scalar(probes.size(), -7), simd(probes.size(), -7);
        YFMatchComparePairs(k, g, probes.data(), static_cast<YInt32>(probes.size()), same, known, scalar.data());
        bool ran = YFMatchComparePairsSse(k, pSimd, g, probes.data(), static_cast<YInt32>(probes.size()), same, known,
                                          simd.data());
        EXPECT_EQ(ran, k.dmax <= 32767);
        if (!ran) {
          ++fallbacks;
          continue;
        }
        EXPECT_EQ(simd, scalar) << "round " << round;
        cells += static_cast<YInt64>(probes.size());
      }
    }
  }
  YMemoryFreeAligned(pSimd);
  EXPECT_GT(cells, 3000);
  EXPECT_GT(fallbacks, 0);
}

// The SSE2 and AVX2 lane kernels against the scalar one: random sets of
// lengths that are mostly no multiple of eight, random runs inside them (the
// cells around a run stay as they were), parameters inside and outside what
// the lanes take.
TEST(FMatchKernelTest, LaneKernelsEqualScalarKernel) {
  if (!YProcessorInfoIsSse2SupportedRaw()) GTEST_SKIP() << "no SSE2";
  std::mt19937 rng(20261218);
  auto pick = [&](YInt32 lo, YInt32 hi) { return std::uniform_int_distribution<YInt32>(lo, hi)(rng); };
  Params params = DefaultParams();
  const YInt32 distLimits[] = {0, 1, 15, 254, 4094, 4095, 32766};
  YInt64 cells = 0, avxCells = 0, refused = 0;
  for (YInt32 round = 0; round < 600; ++round) {
    YFMatchCoreParams p = params.core;
    p.MaxNeighborDistDiff = distLimits[round % (sizeof distLimits / sizeof distLimits[0])];
    p.MaxNeighborAngleDiff = static_cast<YUInt8>(round % 5 == 0 ? 255 : pick(0, 255));
    p.MinutiaCurvatureDiffMax = static_cast<YUInt8>(round % 3 == 0 ? 30 : pick(1, 255));
    p.MinutiaGDiffMax = static_cast<YUInt8>(round % 3 == 0 ? 40 : pick(1, 255));
    p.NeighborMinutiaTypeK = round % 11 == 0 ? INT32_MAX : pick(0, 5000);
    YInt32 slots = round % 2 == 0 ? 8 : 4;
    YFMatchKernelConstants k = YFMatchMakeKernelConstants(&p, slots);
    YFMatchPackedMinutia g = RandomMinutia(rng, slots);
    std::vector<YFMatchPackedMinutia> probes(static_cast<size_t>(pick(1, 45)));
    for (YFMatchPackedMinutia& m : probes) {
      m = RandomMinutia(rng, slots);
      if (pick(0, 3) == 0) m.curvature = g.curvature;
      if (pick(0, 3) == 0) m.g = g.g;
      // Close neighbourhoods, so that slots are kept as well as refused.
      if (pick(0, 2) != 0) {
        for (YInt32 s = 0; s < 8; ++s) {
          if (g.distances[s] >= 0 && m.distances[s] >= 0) {
            m.distances[s] = static_cast<YInt16>(g.distances[s] + pick(-3, 3) < 0 ? 0 : g.distances[s] + pick(-3, 3));
            m.angles[s] = static_cast<YInt16>((g.angles[s] + pick(-3, 3)) & 0xFF);
            if (pick(0, 1) == 0) m.neighborTypes[s] = g.neighborTypes[s];
            if (pick(0, 1) == 0) m.ridgeCounts[s] = static_cast<YInt16>(g.ridgeCounts[s] + pick(-1, 1));
            m.neighborTypeMasks[s] = static_cast<YInt16>(m.neighborTypes[s] > 0 ? -1 : 0);
            m.ridgeCountMasks[s] = static_cast<YInt16>(m.ridgeCounts[s] >= 0 ? -1 : 0);
          }
        }
      }
    }
    YInt32 n = static_cast<YInt32>(probes.size());
    std::vector<YFMatchProbeLanes> lanes(static_cast<size_t>((n + kYFMatchLaneCount - 1) / kYFMatchLaneCount));
    YFMatchBuildProbeLanes(probes.data(), n, lanes.data());
    YInt32 first = pick(0, n - 1), end = pick(first + 1, n);
    for (YBoolean same : {Y_FALSE, Y_TRUE}) {
      for (YBoolean known : {Y_FALSE, Y_TRUE}) {
        std::vector<YInt32> scalar(probes.size(), -7), sse(probes.size(), -7), avx(probes.size(), -7);
        YFMatchComparePairs(k, g, probes.data() + first, end - first, same, known, scalar.data() + first);
        bool ran = YFMatchComparePairsLanesSse(k, g, lanes.data(), first, end, same, known, sse.data());
        EXPECT_EQ(ran, YFMatchLanesApply(k));
        bool ranAvx = YFMatchComparePairsLanesAvx2(k, g, lanes.data(), first, end, same, known, avx.data());
        EXPECT_EQ(ranAvx, ran && YFMatchIsAvx2Supported());
        if (!ran) {
          ++refused;
          continue;
        }
        EXPECT_EQ(sse, scalar) << "round " << round << " run " << first << ".." << end;
        if (ranAvx) {
          EXPECT_EQ(avx, scalar) << "round " << round << " run " << first << ".." << end;
          avxCells += end - first;
        }
        cells += end - first;
      }
    }
    // The AVX2 form over a whole row: up to four runs with their own type
    // flags and gaps between them, in one call.
    if (ycore::UseAvx2()) {
      std::vector<YFMatchRun> runs;
      std::vector<YInt32> scalar(probes.size(), -7), avx(probes.size(), -7);
      for (YInt32 at = pick(0, 2); at < n && runs.size() < 4; at += pick(0, 3)) {
        YFMatchRun run = {at, pick(at + 1, n), static_cast<YBoolean>(pick(0, 1)), static_cast<YBoolean>(pick(0, 1))};
        YFMatchComparePairs(k, g, probes.data() + run.first, run.end - run.first, run.sameType, run.galleryTypeKnown,
                            scalar.data() + run.first);
        runs.push_back(run);
        at = run.end;
      }
      bool ran = YFMatchComparePairsLanesAvx2Runs(k, g, lanes.data(), runs.data(), static_cast<YInt32>(runs.size()),
                                                  avx.data());
      EXPECT_EQ(ran, YFMatchLanesApply(k));
      if (ran) {
        EXPECT_EQ(avx, scalar) << "round " << round << ", " << runs.size() << " runs";
      }
    }
  }
  EXPECT_GT(cells, 5000);
  EXPECT_GT(refused, 0);
  if (YFMatchIsAvx2Supported()) {
    EXPECT_EQ(avxCells, cells);
  }
}

// The byte forms of the SSE2 and AVX2 lane kernels against the scalar one:
// sets of up to the finger capacity (both sides of every 16- and 32-lane
// edge), rows of up to eight runs with their own type flags and gaps between
// them, values at the edges of a byte (distances 0, 254 and 255, angles that
// differ by 128 or wrap, ridge counts 0 and 254, types beyond a byte), limits
// on both sides of the forms' bounds; the cells outside the runs stay as they
// were.
TEST(FMatchKernelTest, ByteKernelEqualsScalarKernel) {
  if (!YProcessorInfoIsSse2SupportedRaw()) GTEST_SKIP() << "no SSE2";
  const bool avx2 = ycore::UseAvx2();
  std::mt19937 rng(20261224);
  auto pick = [&](YInt32 lo, YInt32 hi) { return std::uniform_int_distribution<YInt32>(lo, hi)(rng); };
  Params params = DefaultParams();
  // Distance limits on both sides of the bound with eight slots (30) and with
  // four (62), and beyond every lane form.
  const YInt32 distLimits[] = {0, 1, 15, 29, 30, 31, 61, 62, 63, 4095};
  const YInt32 angleLimits[] = {0, 11, 30, 31, 62, 63, 255};
  const YInt32 sizes[] = {1, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 100, 255};
  const YInt16 edgeDistances[] = {0, 1, 254, 255};
  const YInt16 edgeAngles[] = {0, 1, 127, 128, 129, 255};
  YInt64 cells = 0, refused = 0, rowsRefused = 0, scannedRows = 0, unscanned = 0, shortRows = 0;
  for (YInt32 round = 0; round < 2000; ++round) {
    YFMatchCoreParams p = params.core;
    p.MaxNeighborDistDiff = distLimits[round % (sizeof distLimits / sizeof distLimits[0])];
    p.MaxNeighborAngleDiff = static_cast<YUInt8>(angleLimits[(round / 3) % (sizeof angleLimits / sizeof angleLimits[0])]);
    p.MinutiaCurvatureDiffMax = static_cast<YUInt8>(round % 3 == 0 ? 30 : pick(1, 255));
    p.MinutiaGDiffMax = static_cast<YUInt8>(round % 3 == 0 ? 40 : pick(1, 255));
    // Type weights large enough now and then that the 32-bit scoring bound
    // fails inside the lane bounds.
    p.NeighborMinutiaTypeK = round % 11 == 0 ? INT32_MAX : round % 7 == 3 ? pick(6000, 40000) : pick(0, 5000);
    YInt32 slots = round % 2 == 0 ? 8 : 4;
    YFMatchKernelConstants k = YFMatchMakeKernelConstants(&p, slots);
    bool edges = round % 4 == 1;
    auto edgeValues = [&](YFMatchPackedMinutia* m) {
      for (YInt32 s = 0; s < 8; ++s) {
        if (m->distances[s] < 0 || pick(0, 1) == 0) continue;
        m->distances[s] = edgeDistances[pick(0, 3)];
        m->angles[s] = edgeAngles[pick(0, 5)];
        if (m->ridgeCountMasks[s] != 0) m->ridgeCounts[s] = static_cast<YInt16>(pick(0, 1) == 0 ? 0 : 254);
      }
    };
    YFMatchPackedMinutia g = RandomMinutia(rng, slots);
    if (edges) edgeValues(&g);
    // Now and then a gallery value no byte holds: the row is refused.
    bool galleryOutside = false;
    if (round % 13 == 5 && g.distances[0] >= 0) {
      switch (pick(0, 3)) {
        case 0: g.distances[0] = 256; break;
        case 1: g.angles[0] = 256; break;
        case 2: g.neighborTypes[0] = 300; break;
        default: g.ridgeCountMasks[0] = -1; g.ridgeCounts[0] = 256; break;
      }
      galleryOutside = true;
    }
    std::vector<YFMatchPackedMinutia> probes(static_cast<size_t>(sizes[round % (sizeof sizes / sizeof sizes[0])]));
    for (YFMatchPackedMinutia& m : probes) {
      m = RandomMinutia(rng, slots);
      if (pick(0, 3) == 0) m.curvature = g.curvature;
      if (pick(0, 3) == 0) m.g = g.g;
      if (pick(0, 2) != 0) {
        for (YInt32 s = 0; s < 8; ++s) {
          if (g.distances[s] >= 0 && m.distances[s] >= 0) {
            YInt32 d = g.distances[s] + pick(-3, 3);
            m.distances[s] = static_cast<YInt16>(d < 0 ? 0 : d > 255 ? 255 : d);
            m.angles[s] = static_cast<YInt16>((g.angles[s] + pick(-3, 3)) & 0xFF);
            if (pick(0, 1) == 0) m.neighborTypes[s] = g.neighborTypes[s];
            if (pick(0, 1) == 0) {
              YInt32 rc = g.ridgeCounts[s] + pick(-1, 1);
              m.ridgeCounts[s] = static_cast<YInt16>(rc > 254 ? 254 : rc);
            }
            m.neighborTypeMasks[s] = static_cast<YInt16>(m.neighborTypes[s] > 0 ? -1 : 0);
            m.ridgeCountMasks[s] = static_cast<YInt16>(m.ridgeCounts[s] >= 0 ? -1 : 0);
          }
        }
      }
      if (edges) edgeValues(&m);
      // Probe types beyond a byte, which agree with a gallery type only in
      // their low byte.
      if (round % 9 == 4 && m.distances[0] >= 0) {
        m.neighborTypes[0] = static_cast<YInt16>(0x100 + (g.neighborTypes[0] & 0xFF));
        m.neighborTypeMasks[0] = -1;
      }
    }
    YInt32 n = static_cast<YInt32>(probes.size());
    std::vector<YFMatchProbeLanes> lanes(static_cast<size_t>((n + kYFMatchLaneCount - 1) / kYFMatchLaneCount));
    YFMatchBuildProbeLanes(probes.data(), n, lanes.data());
    std::vector<YFMatchProbeBytes> bytes(static_cast<size_t>((n + kYFMatchByteLaneCount - 1) / kYFMatchByteLaneCount));
    ASSERT_TRUE(YFMatchBuildProbeBytes(probes.data(), n, bytes.data()));
    std::vector<YFMatchRun> runs;
    std::vector<YInt32> scalar(probes.size(), -7), sse(probes.size(), -7), avx(probes.size(), -7);
    for (YInt32 at = pick(0, 2); at < n && runs.size() < 8; at += pick(0, 3)) {
      YInt32 end = round % 3 == 0 ? pick(at + 1, n) : std::min(n, at + pick(1, 20));
      YFMatchRun run = {at, end, static_cast<YBoolean>(pick(0, 1)), static_cast<YBoolean>(pick(0, 1))};
      YFMatchComparePairs(k, g, probes.data() + run.first, run.end - run.first, run.sameType, run.galleryTypeKnown,
                          scalar.data() + run.first);
      runs.push_back(run);
      at = run.end;
    }
    bool ran = YFMatchComparePairsBytesSse2Runs(k, g, lanes.data(), bytes.data(), runs.data(),
                                                static_cast<YInt32>(runs.size()), sse.data());
    EXPECT_EQ(ran, YFMatchBytesApply(k) && !galleryOutside) << "round " << round;
    if (!ran) {
      ++refused;
      rowsRefused += galleryOutside && YFMatchBytesApply(k);
      continue;
    }
    EXPECT_EQ(sse, scalar) << "SSE2, round " << round << ", " << runs.size() << " runs";
    for (const YFMatchRun& run : runs) cells += run.end - run.first;
    // The forms that scan the row as they score it: the same cells, and the
    // scan's results over them from column bests that tie some cells (the
    // column arrays reach the end of the last byte step, and are left alone
    // past the row); the SSE2 form's columns are 16-bit.
    const size_t padded = (probes.size() + kYFMatchByteLaneCount - 1) / kYFMatchByteLaneCount * kYFMatchByteLaneCount;
    std::vector<YInt32> scanned(probes.size(), -7), bestScoreA(padded), bestGalleryA(padded);
    for (size_t i = 0; i < padded; ++i) {
      bestScoreA[i] = i < probes.size() && pick(0, 2) == 0 ? std::max(scalar[i], 0) : pick(0, 40);
      bestGalleryA[i] = pick(-1, 9);
    }
    std::vector<YInt32> bestScoreB = bestScoreA, bestGalleryB = bestGalleryA;
    std::vector<YInt16> shortScore(bestScoreA.begin(), bestScoreA.end()),
        shortGallery(bestGalleryA.begin(), bestGalleryA.end());
    const YInt32 row = pick(0, 300);
    std::vector<YInt32> bounds;
    for (const YFMatchRun& run : runs) bounds.insert(bounds.end(), {run.first, run.end});
    YInt64 sum = 1000;
    const YInt32 best = YFMatchScanCandidateRow(scalar.data(), bounds.data(), static_cast<YInt32>(runs.size()), row,
                                                bestScoreA.data(), bestGalleryA.data(), &sum);
    YFMatchRowScanShort shortScan = {row, shortScore.data(), shortGallery.data(), -2, 1000};
    const bool ranShort = YFMatchComparePairsBytesSse2RunsScan(k, g, lanes.data(), bytes.data(), runs.data(),
                                                               static_cast<YInt32>(runs.size()), scanned.data(),
                                                               &shortScan);
    EXPECT_EQ(ranShort, k.scoresFit32) << "round " << round;
    if (ranShort) {
      ++shortRows;
      EXPECT_EQ(scanned, scalar) << "round " << round;
      EXPECT_EQ(shortScan.best, best) << "round " << round;
      EXPECT_EQ(shortScan.sum, sum) << "round " << round;
      EXPECT_EQ(std::vector<YInt32>(shortScore.begin(), shortScore.end()), bestScoreA) << "round " << round;
      EXPECT_EQ(std::vector<YInt32>(shortGallery.begin(), shortGallery.end()), bestGalleryA) << "round " << round;
    }
    if (!avx2) continue;
    EXPECT_TRUE(YFMatchComparePairsBytesAvx2Runs(k, g, lanes.data(), bytes.data(), runs.data(),
                                                 static_cast<YInt32>(runs.size()), avx.data()));
    EXPECT_EQ(avx, scalar) << "AVX2, round " << round << ", " << runs.size() << " runs";
    std::fill(scanned.begin(), scanned.end(), -7);
    YFMatchRowScan scan = {row, bestScoreB.data(), bestGalleryB.data(), -2, 1000};
    bool ranScan = YFMatchComparePairsBytesAvx2RunsScan(k, g, lanes.data(), bytes.data(), runs.data(),
                                                        static_cast<YInt32>(runs.size()), scanned.data(), &scan);
    EXPECT_EQ(ranScan, k.scoresFit32) << "round " << round;
    if (!ranScan) {
      ++unscanned;
      continue;
    }
    ++scannedRows;
    EXPECT_EQ(scanned, scalar) << "round " << round;
    EXPECT_EQ(scan.best, best) << "round " << round;
    EXPECT_EQ(scan.sum, sum) << "round " << round;
    EXPECT_EQ(bestScoreB, bestScoreA) << "round " << round;
    EXPECT_EQ(bestGalleryB, bestGalleryA) << "round " << round;
  }
  EXPECT_GT(cells, 20000);
  EXPECT_GT(refused, 0);
  EXPECT_GT(rowsRefused, 0);
  // Both sides of the 32-bit scoring bound.
  EXPECT_GT(shortRows, 200);
  if (avx2) {
    EXPECT_GT(scannedRows, 200);
    EXPECT_GT(unscanned, 20);
  }
}

// The byte form's bounds: the largest distance and angle limits whose sums
// over every slot fit a byte, and one past each.
TEST(FMatchKernelTest, ByteFormBounds) {
  Params params = DefaultParams();
  struct Case {
    YInt32 slots, distance, angle;
    bool bytes;
  };
  const Case cases[] = {{8, 15, 11, true},  {8, 30, 30, true},  {8, 31, 30, false}, {8, 30, 31, false},
                        {4, 62, 62, true},  {4, 63, 62, false}, {4, 62, 63, false}, {8, 4094, 11, false},
                        {8, 0, 0, true},    {4, 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slots << " slots, " << c.distance << ", " << c.angle);
    YFMatchCoreParams p = params.core;
    p.MaxNeighborDistDiff = c.distance;
    p.MaxNeighborAngleDiff = static_cast<YUInt8>(c.angle);
    YFMatchKernelConstants k = YFMatchMakeKernelConstants(&p, c.slots);
    EXPECT_EQ(k.bytesFit, c.bytes);
    EXPECT_EQ(YFMatchBytesApply(k), c.bytes);
    EXPECT_TRUE(YFMatchLanesApply(k) || c.distance > 4094);
  }
  // A probe whose used slot holds a value no byte keeps is not taken.
  YFMatchPackedMinutia m = Neighbourhood();
  std::vector<YFMatchProbeBytes> bytes(1);
  EXPECT_TRUE(YFMatchBuildProbeBytes(&m, 1, bytes.data()));
  m.distances[3] = 256;
  EXPECT_FALSE(YFMatchBuildProbeBytes(&m, 1, bytes.data()));
  m.distances[3] = kYFMatchEmptyDistance;  // an empty slot is not read
  m.angles[3] = 300;
  EXPECT_TRUE(YFMatchBuildProbeBytes(&m, 1, bytes.data()));
}

// The SSE2 and AVX2 packings of a gallery minutia against the scalar one:
// every slot empty or used, ridge counts known and unknown (255, 0, 254),
// neighbour types of every kind, four and eight slots, and the sets' real
// entries; the fields compared are those the lane kernels read.
TEST(FMatchKernelTest, PackingFormsGiveTheScalarFields) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const bool avx2 = ycore::UseAvx2();
  auto expectSame = [avx2](const YFMinutia& m, const YFNeighborEntry& entry, const YFMinutia* arMinutiae,
                           YInt32 slots) {
    YFMatchPackedMinutia scalar{}, sse{}, avx{};
    YFMatchPackForLanes(m, entry, arMinutiae, slots, &scalar);
    ASSERT_TRUE(YFMatchPackForLanesSse2Kernel(m, entry, arMinutiae, slots, &sse));
    if (avx2) YFMatchPackForLanesAvx2Kernel(m, entry, arMinutiae, slots, &avx);
    for (const YFMatchPackedMinutia* pForm : {&sse, &avx}) {
      if (pForm == &avx && !avx2) continue;
      SCOPED_TRACE(pForm == &sse ? "SSE2" : "AVX2");
      const YFMatchPackedMinutia& form = *pForm;
      EXPECT_EQ(scalar.curvature, form.curvature);
      EXPECT_EQ(scalar.g, form.g);
      for (YInt32 s = 0; s < slots; ++s) {
        EXPECT_EQ(scalar.distances[s], form.distances[s]) << "slot " << s;
        if (scalar.distances[s] < 0) continue;
        EXPECT_EQ(scalar.angles[s], form.angles[s]) << "slot " << s;
        EXPECT_EQ(scalar.neighborTypes[s], form.neighborTypes[s]) << "slot " << s;
        EXPECT_EQ(scalar.ridgeCounts[s], form.ridgeCounts[s]) << "slot " << s;
        EXPECT_EQ(scalar.ridgeCountMasks[s], form.ridgeCountMasks[s]) << "slot " << s;
      }
    }
  };
  std::mt19937 rng(20261224);
  auto pick = [&](YInt32 lo, YInt32 hi) { return std::uniform_int_distribution<YInt32>(lo, hi)(rng); };
  std::vector<YFMinutia> minutiae(300);
  for (YFMinutia& m : minutiae) {
    m = ybiotest::Minutia(pick(0, 500), pick(0, 500), pick(0, 255));
    m.Type = static_cast<YFMinutiaType>(pick(0, 3));
    m.Curvature = static_cast<YUInt8>(pick(0, 255));
    m.G = static_cast<YUInt8>(pick(0, 255));
  }
  minutiae[299].Type = static_cast<YFMinutiaType>(0x12345);  // only its low 16 bits are kept
  const YUInt8 ridgeCounts[] = {0, 1, 254, 255};
  for (YInt32 round = 0; round < 400; ++round) {
    YFNeighborEntry entry;
    YFNeighborEntryMakeEmpty(&entry);
    for (YInt32 s = 0; s < 16; ++s) {
      if (round % 7 == 0 || pick(0, 3) == 0) continue;  // some entries all empty
      YInt32 j = round % 5 == 0 ? 299 : pick(0, 299);
      entry.slots[s].Index = YFNeighborPack(j, pick(0, 254), pick(0, 255));
      entry.slots[s].RidgeCount = ridgeCounts[pick(0, 3)];
    }
    expectSame(minutiae[static_cast<size_t>(round % 300)], entry, minutiae.data(), round % 2 == 0 ? 8 : 4);
  }
  // The sets' records, as the matcher loads them.
  for (YInt32 f = 1; f <= 10; ++f) {
    ybiotest::Ref record;
    std::vector<YFMinutia> set;
    ASSERT_TRUE(yxyt::ReadMinutiae(SyntheticXyt(f, 1), 384, &set));
    Y_ASSERT_OK(YFRecordCreate(Y_FALSE, 288, 384, 500, 500, YFR_PACKED_NEIGHBORS, record.out()));
    Y_ASSERT_OK(YFRecordSetRidgeCountsType(record, yfrctEightNeighborsWithIndexes));
    for (const YFMinutia& m : set) Y_ASSERT_OK(YFRecordAddMinutia(record, &m));
    Y_ASSERT_OK(YFRecordUpdateSubRecords(record));
    YFSubRecord_* pSet = YFSubRecordOfUnchecked(YFRecordOfUnchecked(record)->subRecords[0]);
    for (YInt32 i = 0; i < pSet->minutiae.count; ++i) {
      expectSame(YFSubRecordMinutiae(pSet)[i], YFSubRecordEntries(pSet)[i], YFSubRecordMinutiae(pSet), 8);
    }
  }
}

// The AVX2 form is compiled into every x86-64 build, the Windows one too, and
// the modules' switches are the kit's one switch under their own names.
TEST(FMatchKernelTest, Avx2FormIsBuiltAndTheSwitchesAreTheKits) {
#if defined(__x86_64__) || defined(_M_X64)
  EXPECT_TRUE(kYFMatchAvx2Compiled);
  EXPECT_EQ(YFMatchIsAvx2Supported(), ycore::ProcessorHasAvx2());
#endif
  for (bool on : {true, false}) {
    YFMatchSetSimdDisabled(on ? Y_TRUE : Y_FALSE);
    EXPECT_EQ(ycore::IsSimdDisabled(), on);
    EXPECT_EQ(YFNeighborIsSimdDisabled() != 0, on);
    YFNeighborSetSimdDisabled(on ? Y_TRUE : Y_FALSE);
    EXPECT_EQ(YFMatchIsSimdDisabled() != 0, on);
    YFMatchSetAvx2Disabled(on ? Y_TRUE : Y_FALSE);
    EXPECT_EQ(ycore::IsAvx2Disabled(), on);
    EXPECT_EQ(ycore::UseAvx2(), !on && ycore::ProcessorHasAvx2());
  }
}

TEST(FMatchKernelTest, WindowsVisitRunsInOrder) {
  YFMatchSubRecordData probe{};
  // Type 0: positions 0..3 with angles 10, 100, 200, 250; other types empty.
  const YInt32 angles[] = {10, 100, 200, 250};
  YFMatchMinutiaeData& run = probe.types[0];
  run.first = 0;
  run.end = 4;
  for (YInt32 a = 0, i = 0; a < 256; ++a) {
    while (i < 4 && angles[i] < a) ++i;
    run.angleStart[a] = i;
  }
  for (YInt32 t = 1; t < 4; ++t) probe.types[t] = {4, 4, {}};
  struct Case {
    YInt32 angle;
    YUInt8 rotation;
    std::vector<YInt32> visited;
  };
  const Case cases[] = {
      {100, 128, {0, 1, 2, 3}},  // the whole circle
      {100, 5, {1}},             // one run
      {5, 12, {0, 3}},           // wraps: low run before the high run
      {5, 10, {0}},              // 250 lies 11 units away
      {180, 30, {2}},
      {30, 5, {}},               // an empty window
      {0, 127, {0, 1, 2, 3}},    // lo 129, hi 128 meet: one run over the whole block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    std::vector<YInt32> visited;
    YFMatchVisitRuns(&probe, 0, c.angle, c.rotation, Y_FALSE, [&](YInt32 first, YInt32 end, bool, bool) {
      for (YInt32 p = first; p < end; ++p) visited.push_back(p);
    });
    EXPECT_EQ(visited, c.visited);
  }
}

TEST(FMatchKernelTest, TypeBlocksFollowTheSameTypeRule) {
  YFMatchSubRecordData probe{};
  for (YInt32 t = 0; t < 4; ++t) {
    probe.types[t].first = t;
    probe.types[t].end = t + 1;
    for (YInt32 a = 0; a < 256; ++a) probe.types[t].angleStart[a] = a == 0 ? t : t + 1;
  }
  struct Case {
    YInt32 type;
    YBoolean sameTypeOnly;
    std::vector<YInt32> blocks;
    std::vector<bool> same;
  };
  const Case cases[] = {
      {2, Y_TRUE, {0, 2}, {false, true}},
      {0, Y_TRUE, {0, 1, 2, 3}, {false, false, false, false}},
      {1, Y_FALSE, {0, 1, 2, 3}, {false, true, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<YInt32> blocks;
    std::vector<bool> same;
    YFMatchVisitRuns(&probe, c.type, 0, 128, c.sameTypeOnly, [&](YInt32 first, YInt32, bool s, bool) {
      blocks.push_back(first);
      same.push_back(s);
    });
    EXPECT_EQ(blocks, c.blocks);
    EXPECT_EQ(same, c.same);
  }
}

}  // namespace
