// The image stages run in the full pipeline's order, and the light pass's
// on half-size copies, over the real images: the 80 synthetic fingerprints,
// the three gray pair images and the sensor frame resampled from 385 to
// 500 ppi.  Binary images hold only 0 and 255, the majority filter's frame
// is white, thinning never changes the outermost rows and columns; the
// guards' extreme values run clean; a hash of every output is fixed, so the
// native and the Windows builds give the same results.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "biometrics/extraction/tests/skeleton_test_support.h"
#include "testing/test_data.h"
#include "tools/xyt/xyt_reader.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using yextest::Ref;
using yextest::Rows;

std::vector<std::string> ChainImagePaths() {
  std::vector<std::string> paths = yextest::SyntheticImagePaths();
  for (const std::string& path : yextest::PairImagePaths()) paths.push_back(path);
  paths.push_back(yextest::SensorFramePath());
  return paths;
}

// The image at the processing resolution: the sensor frame resampled from
// 385 to 500 ppi, the others as they are (500 ppi).
Rows Resampled(const Rows& image, int outW, int outH) {
  std::vector<YUInt8> pixels = image.Pixels();
  Rows out(outW, outH);
  Y_EXPECT_OK(YFExtractResample(0, 0, image.width(), image.height(), image.width(), pixels.data(), outW, outH,
                                    out.get()));
  return out;
}

struct Hash {
  unsigned long long value = 1469598103934665603ull;
  void Add(YUInt8 byte) { value = (value ^ byte) * 1099511628211ull; }
  void Add(const Rows& image) {
    for (YUInt8 p : image.Pixels()) Add(p);
  }
};

void ExpectBinary(const Rows& image, const char* what) {
  for (YUInt8 p : image.Pixels()) {
    if (p != 0 && p != 255) {
      ADD_FAILURE() << what << " holds " << static_cast<int>(p);
      return;
    }
  }
}

void ExpectWhiteFrame(const Rows& image, const char* what) {
  const int w = image.width(), h = image.height();
  for (int x = 0; x < w; x++) {
    ASSERT_EQ(255, image[0][x]) << what;
    ASSERT_EQ(255, image[h - 1][x]) << what;
  }
  for (int y = 0; y < h; y++) {
    ASSERT_EQ(255, image[y][0]) << what;
    ASSERT_EQ(255, image[y][w - 1]) << what;
  }
}

// Thins a copy of binary with a pass's block and checks that the outermost
// rows and columns stayed as they were.
template <typename Params>
Rows ThinChecked(const Rows& binary, const Params& p) {
  Rows skeleton = binary.Copy();
  Y_EXPECT_OK(YFExtractThin(YFExtractPlane<YUInt8>{binary.width(), binary.height(), skeleton.get()}, p));
  const int w = binary.width(), h = binary.height();
  for (int x = 0; x < w; x++) {
    EXPECT_EQ(binary[0][x], skeleton[0][x]);
    EXPECT_EQ(binary[h - 1][x], skeleton[h - 1][x]);
  }
  for (int y = 0; y < h; y++) {
    EXPECT_EQ(binary[y][0], skeleton[y][0]);
    EXPECT_EQ(binary[y][w - 1], skeleton[y][w - 1]);
  }
  ExpectBinary(skeleton, "the skeleton");
  return skeleton;
}

// What runs on the full pipeline's final binary image: binary, orientation,
// coherence, the record and the parameters.
using BinaryStage = std::function<void(const Rows&, const Rows&, const Rows&, HYFRecord, const YFExtractParams&)>;

// The full pipeline's image stages on input, into the hash; then, when
// given, after on the final binary image.
void FullChain(const Rows& input, YFExtractParams p, Hash* pHash, const BinaryStage& after = nullptr) {
  const int w = input.width(), h = input.height();
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 500, 500, 0, record.out()));
  HYFRecord hRecord = record.get();
  Rows I = input.Copy(), O(w, h);
  if (p.UseAnnAdjustParams) YFExtractAdjustParamsByHistogram(w, h, I.get(), &p);
  Y_ASSERT_OK(YFExtractMean3x3InPlace(w, h, I.get()));
  Rows N = I.Copy();
  Y_ASSERT_OK(YFExtractBoxMean(w, h, N.get(), p.NormalizationSmoothingWindow));
  Y_ASSERT_OK(YFExtractNormalizeLocalContrast(w, h, I.get(), N.get(), p.NormalizationWindow));
  Y_ASSERT_OK(YFExtractMean3x3InPlace(w, h, N.get()));
  YInt32 bw = 0, bh = 0;
  YFExtractBlockGrid16(w, h, &bw, &bh);
  std::vector<YUInt8> blocks(static_cast<size_t>(bw) * bh + 1), coherences(blocks.size());
  YList* pCandidates = nullptr;
  Y_ASSERT_OK(YFExtractCreatePointList(&pCandidates));
  Y_ASSERT_OK(YFExtractBlockOrientations(w, h, N.get(), bw, bh, blocks.data(), coherences.data(),
                                             p.OrientsMinModule, p.UseOldOrients));
  YFExtractMarkIncoherentBlocks(bw, bh, blocks.data(), coherences.data(), p.BadAreaMinCoherence);
  Y_ASSERT_OK(YFExtractDetectSingularPoints(bw, bh, blocks.data(), pCandidates));
  Y_ASSERT_OK(YFExtractComputeOrientations(w, h, N.get(), O.get(), p.OrientsWindow, p.OrientsMinModule,
                                               p.UseOldOrients));
  Rows K = N.Copy();
  Y_EXPECT_OK(YFExtractGroupSingularPoints(w, h, O.get(), pCandidates, hRecord, p.SPCurvatureWindow,
                                               p.SPDirectionRadius, w - 1, h - 1));
  YFExtractFreePointList(pCandidates);
  YUInt8 quality = 0;
  Y_ASSERT_OK(YFExtractMarkBadAreas(w, h, O.get(), K.get(), hRecord, p.BadAreaWindow, p.BadAreaMinCoherence,
                                        p.BadAreaSPDistance, &quality));
  if (p.UsePoreFiltering && !p.DisablePoreFiltering) {
    Y_ASSERT_OK(
        YFExtractFilterPores(YFExtractPlane<YUInt8>{w, h, I.get()}, YFExtractPlane<const YUInt8>{w, h, O.get()}, p));
  }
  Y_ASSERT_OK(YFExtractSmoothAlongRidges(w, h, I.get(), O.get()));
  auto binarize = [&](bool first) {
    if (!p.UseGImage) return YFExtractBinarizeSimple(w, h, I.get(), p.BinarizationWindow2);
    if (first) {
      Y_CHECK(YFExtractBinarizeForG(w, h, I.get(), N.get(), p.BinarizationWindowG, p.BinarizationWindowG));
      Y_CHECK(YFExtractGImage(w, h, N.get(), O.get(), p.GImageWindow));
      Y_CHECK(YFExtractBoxMean(w, h, N.get(), p.GImageSmoothingWindow));
    }
    return YFExtractBinarize(w, h, I.get(), N.get(), p.BinarizationThreshold1, p.BinarizationThreshold2,
                             p.BinarizationWindow1, p.BinarizationWindow2, p.BinarizationWindow3);
  };
  Y_ASSERT_OK(binarize(true));
  ExpectBinary(I, "the first binary image");
  Rows B1 = I.Copy();
  const YInt32 e = p.FilteringNecessaryIterations, f = p.FilteringAdditionalIterations;
  if (p.OrientFilteringIterations + e + f != 0) {
    if (p.OrientFilteringIterations != 0) {
      Y_ASSERT_OK(YFExtractOrientFilter(w, h, I.get(), p.OrientFilteringWindow, p.OrientFilteringIterations,
                                            p.UseOldOrients));
    }
    if (e + f != 0) {
      Y_ASSERT_OK(YFExtractUpdateOrientationsAndCounts(w, h, I.get(), O.get(), N.get(), hRecord,
                                                           p.FilteringOrientsWindow, p.FilteringMaxCoherence,
                                                           p.FilteringMinCoherence, e, f, p.BadAreaSPDistance,
                                                           p.UseOldOrients));
      Y_ASSERT_OK(YFExtractSmoothByCounts(w, h, I.get(), O.get(), N.get()));
      for (YUInt8 v : N.Pixels()) ASSERT_EQ(0, v & 7);
    }
    Y_ASSERT_OK(binarize(false));
    ExpectBinary(I, "the second binary image");
  }
  Y_ASSERT_OK(YFExtractMajorityFilter(YFExtractPlane<YUInt8>{w, h, B1.get()}));
  Y_ASSERT_OK(YFExtractMajorityFilter(YFExtractPlane<YUInt8>{w, h, I.get()}));
  ExpectBinary(I, "the filtered image");
  ExpectWhiteFrame(I, "the filtered image");
  ExpectWhiteFrame(B1, "the first filtered image");
  const YUInt8 g = YFExtractComputeG(w, h, I.get(), O.get());
  if (after) after(I, O, K, hRecord, p);
  Rows skeleton = ThinChecked(I, p);
  pHash->Add(quality);
  pHash->Add(g);
  pHash->Add(O);
  pHash->Add(B1);
  pHash->Add(skeleton);
}

// The light pass's image stages on a half-size copy.
void LightChain(const Rows& full, const YFExtractLightParams& p, Hash* pHash) {
  const int w = full.width() / 2, h = full.height() / 2;
  Rows I = Resampled(full, w, h), O = I.Copy(), S(w, h);
  Ref record;
  Y_ASSERT_OK(YFRecordCreate(Y_FALSE, static_cast<YUInt16>(w), static_cast<YUInt16>(h), 250, 250, 0, record.out()));
  Y_ASSERT_OK(YFExtractBoxMean(w, h, O.get(), p.NormalizationSmoothingWindow));
  Y_ASSERT_OK(YFExtractNormalizeLocalContrast(w, h, I.get(), O.get(), p.NormalizationWindow));
  Y_ASSERT_OK(YFExtractSmoothLight(w, h, O.get(), S.get()));
  Y_ASSERT_OK(YFExtractComputeOrientations(w, h, S.get(), O.get(), p.OrientsWindow, p.OrientsMinModule,
                                               p.UseOldOrients));
  YUInt8 quality = 0;
  Y_ASSERT_OK(YFExtractMarkBadAreas(w, h, O.get(), S.get(), record.get(), p.BadAreaWindow, p.BadAreaMinCoherence,
                                        p.BadAreaSPDistance, &quality));
  Y_ASSERT_OK(YFExtractSmoothAlongRidgesLight(w, h, I.get(), O.get()));
  Rows G(w, h);
  auto binarize = [&]() {
    return YFExtractBinarize(w, h, I.get(), G.get(), p.BinarizationThreshold1, p.BinarizationThreshold2,
                             p.BinarizationWindow1, p.BinarizationWindow2, p.BinarizationWindow3);
  };
  Y_ASSERT_OK(YFExtractBinarizeForG(w, h, I.get(), G.get(), p.BinarizationWindowG, p.BinarizationWindowG));
  Y_ASSERT_OK(YFExtractGImageLight(w, h, G.get(), O.get(), p.GImageWindow));
  Y_ASSERT_OK(YFExtractBoxMean(w, h, G.get(), p.GImageSmoothingWindow / 2));
  Y_ASSERT_OK(binarize());
  Y_ASSERT_OK(YFExtractOrientFilterLight(w, h, I.get(), p.OrientFilteringWindow, p.OrientFilteringIterations,
                                             p.UseOldOrients));
  Y_ASSERT_OK(binarize());
  Rows Bm(w, h), Bi(w, h);
  YFExtractMajorityFilterLight(YFExtractPlane<const YUInt8>{w, h, I.get()}, YFExtractPlane<YUInt8>{w, h, Bm.get()});
  ExpectBinary(Bm, "the light filtered image");
  Y_ASSERT_OK(YFExtractInvertRows(Bm.get(), Bi.get(), w, h));
  Y_ASSERT_OK(YFExtractSmoothCorners(YFExtractPlane<YUInt8>{w, h, Bm.get()}));
  Y_ASSERT_OK(YFExtractSmoothCorners(YFExtractPlane<YUInt8>{w, h, Bi.get()}));
  const YUInt8 g = YFExtractComputeGLight(w, h, Bm.get(), O.get());
  Rows skeleton = ThinChecked(Bm, p);
  pHash->Add(quality);
  pHash->Add(g);
  pHash->Add(Bi);
  pHash->Add(skeleton);
}

Rows LoadAtProcessingResolution(const std::string& path) {
  std::optional<Rows> image = yextest::LoadGrayBmp(path);
  if (!image) return Rows(1, 1);
  if (path == yextest::SensorFramePath()) return Resampled(*image, 332, 234);
  return std::move(*image);
}

// Both chains over the images paths[begin..end), into one hash.
unsigned long long ChainHash(size_t begin, size_t end) {
  Ref extractor;
  Y_EXPECT_OK(YfeCreate(extractor.out()));
  const YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  const std::vector<std::string> paths = ChainImagePaths();
  Hash hash;
  for (size_t i = begin; i < end && i < paths.size(); i++) {
    SCOPED_TRACE(paths[i]);
    Rows image = LoadAtProcessingResolution(paths[i]);
    EXPECT_GT(image.width(), 16);
    if (image.width() <= 16) continue;
    FullChain(image, e->Params, &hash);
    LightChain(image, e->LightParams, &hash);
  }
  std::printf("image stages hash of images %zu..%zu: %016llx\n", begin, end - 1, hash.value);
  return hash.value;
}

// The hashes are the same on every platform (recorded from the native
// build); the images are split in two halves so that each test stays short.
TEST(ImageStagesRealImagesTest, TheFirstSyntheticImagesGiveCleanBinaryImagesAndSkeletons) {
  Y_SKIP_WITHOUT_TEST_DATA();
  EXPECT_EQ(0xd3522725061ad018ull, ChainHash(0, 40));
}

TEST(ImageStagesRealImages2Test, TheOtherImagesGiveCleanBinaryImagesAndSkeletons) {
  Y_SKIP_WITHOUT_TEST_DATA();
  EXPECT_EQ(0xf230aa1794e3b718ull, ChainHash(40, 84));
}

TEST(ImageStagesChainTest, TheGuardsExtremeValuesRunClean) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  const YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  struct Guard {
    const char* name;
    void (*apply)(YFExtractParams*);
  };
  const Guard kGuards[] = {
      {"r1 = 9 with r3 = 7", [](YFExtractParams* p) { p->BinarizationWindow1 = 9; }},
      {"OrientFilteringWindow 1", [](YFExtractParams* p) { p->OrientFilteringWindow = 1; }},
      {"e = 4 with f = 7",
       [](YFExtractParams* p) {
         p->FilteringNecessaryIterations = 4;
         p->FilteringAdditionalIterations = 7;
       }},
      {"pore filtering on", [](YFExtractParams* p) { p->UsePoreFiltering = Y_TRUE; p->UseAnnAdjustParams = Y_FALSE; }},
  };
  std::vector<std::string> paths = {yextest::SyntheticImagePaths()[0], yextest::SyntheticImagePaths()[41],
                                    yextest::PairImagePaths()[0], yextest::SensorFramePath()};
  for (const Guard& guard : kGuards) {
    SCOPED_TRACE(guard.name);
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      Rows image = LoadAtProcessingResolution(path);
      YFExtractParams params = e->Params;
      guard.apply(&params);
      Hash hash;
      FullChain(image, params, &hash);
    }
  }
}

}  // namespace

// ---- The skeleton stages on the real images ---------------------------------------------------

namespace {

// The skeleton stages of the main set on the final binary image: thinning,
// gap bridging, eye elimination, storing, the filter (when filter) and the
// ridge counts, each checked for what it must leave; the minutiae and their
// neighbour entries go into the hash.
void MinutiaStages(const Rows& binary, const Rows& O, const Rows& K, HYFRecord hRecord, const YFExtractParams& p,
                   YInt32 maxCount, bool filter, Hash* pHash, std::vector<YFMinutia>* pFound) {
  const YInt32 w = binary.width(), h = binary.height();
  Y_ASSERT_OK(YFRecordSetRidgeCountsType(hRecord, yfrctEightNeighbors));
  Y_ASSERT_OK(YFRecordSetMinutiaFormat(hRecord, yfmfHasQuality | yfmfHasCurvature));
  HYFSubRecord hSet = nullptr;
  Y_ASSERT_OK(YFRecordGetSubRecordRaw(hRecord, kYFSubRecordMain, &hSet));
  Rows skeleton = ThinChecked(binary, p), X(w, h);
  Y_ASSERT_OK(yextest::RepairSkeleton(skeleton, O, p));
  ExpectBinary(skeleton, "the repaired skeleton");
  Y_ASSERT_OK(YFExtractStoreMinutiae(w, h, skeleton.get(), O.get(), K.get(), nullptr, hSet, Y_FALSE,
                                         p.LineTraceLength, p.EndMinLength, p.BranchMinLength, p.TraceCorrectLength,
                                         p.UseOldDirCompute, p.UseBranchHeuristics, p.MinutiaQualityWindow,
                                         p.MinutiaCurvatureWindow));
  const yextest::SetView set(hSet);
  yextest::ExpectStoredMinutiaeValid(skeleton, O, set.Minutiae(), "stored");
  if (filter) {
    Y_ASSERT_OK(YFExtractFilterMinutiae(w, h, O.get(), hSet, p.BadMinutiaeDistance, p.BadMinutiaeCount,
                                            p.BadMinutiaeEndsDistance, p.BadMinutiaeBifurcationsDistance,
                                            p.BadMinutiaeDirDiff, p.BadMinutiaeEdgeDistance, w - 1, h - 1, maxCount,
                                            p.BadMinutiaeQualitySorting));
    const std::vector<YFMinutia> kept = set.Minutiae();
    EXPECT_LE(static_cast<YInt32>(kept.size()), maxCount);
    const YInt32 e = p.BadMinutiaeEdgeDistance;
    for (const YFMinutia& m : kept) {
      ASSERT_TRUE(m.X - e >= 0 && m.X + e < w && m.Y - e >= 0 && m.Y + e < h) << m.X << "," << m.Y;
      for (YInt32 y = m.Y - e; y <= m.Y + e; y++) {
        for (YInt32 x = m.X - e; x <= m.X + e; x++) ASSERT_EQ(0, O[y][x] & 0x80) << m.X << "," << m.Y;
      }
    }
  }
  Rows before = skeleton.Copy();
  Y_ASSERT_OK(YFExtractComputeRidgeCounts(w, h, skeleton.get(), O.get(), X.get(), hRecord, hSet, Y_FALSE,
                                              p.RidgeCountsPwa, p.RidgeCountsWindow, p.RidgeCountsEdge));
  EXPECT_EQ(before.Pixels(), skeleton.Pixels()) << "ridge counting changed the skeleton";
  yextest::ExpectNeighborsValid(set, "ridge counts");
  for (const YFMinutia& m : set.Minutiae()) {
    for (YUInt8 byte : {static_cast<YUInt8>(m.X), static_cast<YUInt8>(m.X >> 8), static_cast<YUInt8>(m.Y),
                        static_cast<YUInt8>(m.Y >> 8), static_cast<YUInt8>(m.Type), m.Angle, m.Quality, m.Curvature,
                        m.G}) {
      pHash->Add(byte);
    }
  }
  for (const YFNeighborEntry& entry : set.Entries()) {
    for (const YFMinutiaNeighbor& slot : entry.slots) {
      pHash->Add(static_cast<YUInt8>(slot.Index));
      pHash->Add(static_cast<YUInt8>(slot.Index >> 8));
      pHash->Add(slot.RidgeCount);
    }
  }
  if (pFound != nullptr) *pFound = set.Minutiae();
}

// The share of a's minutiae within 8 pixels of one of b's.
double ShareNear(const std::vector<YFMinutia>& a, const std::vector<YFMinutia>& b) {
  if (a.empty()) return 0;
  size_t near = 0;
  for (const YFMinutia& m : a) {
    for (const YFMinutia& n : b) {
      YInt32 dx = m.X - n.X, dy = m.Y - n.Y;
      if (dx * dx + dy * dy <= 64) {
        near++;
        break;
      }
    }
  }
  return static_cast<double>(near) / static_cast<double>(a.size());
}

TEST(MinutiaStagesRealImagesTest, RealImagesGiveValidMinutiaeAndRidgeCounts) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  const YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  Hash hash;
  double oursNear = 0, peerNear = 0;
  int compared = 0;
  for (const std::string& path : ChainImagePaths()) {
    SCOPED_TRACE(path);
    Rows image = LoadAtProcessingResolution(path);
    ASSERT_GT(image.width(), 16);
    std::vector<YFMinutia> found;
    Hash imageHash;
    FullChain(image, e->Params, &imageHash,
              [&](const Rows& binary, const Rows& O, const Rows& K, HYFRecord hRecord, const YFExtractParams& p) {
                MinutiaStages(binary, O, K, hRecord, p, e->MaxMinutiaCount, true, &hash, &found);
              });
    // Agreement with the peer's minutiae of the synthetic images (a figure,
    // not a gate: both extractors err).
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = path.substr(slash + 1, path.size() - slash - 5);
    const std::string peer = yextest::DataDir() + "/fingerprints/synthetic-10x8-peer/" + name + ".xyt";
    std::vector<YFMinutia> theirs;
    if (path.find("synthetic-10x8/") != std::string::npos && yxyt::ReadMinutiae(peer, 384, &theirs)) {
      double ours = ShareNear(found, theirs), back = ShareNear(theirs, found);
      std::printf("peer %s: %zu ours, %zu peer's, %.0f%% of ours near, %.0f%% of peer's near\n", name.c_str(),
                  found.size(), theirs.size(), 100 * ours, 100 * back);
      oursNear += ours;
      peerNear += back;
      compared++;
    }
  }
  if (compared > 0) {
    std::printf("peer agreement over %d images: %.1f%% of ours, %.1f%% of peer's within 8 px\n", compared,
                100 * oursNear / compared, 100 * peerNear / compared);
  }
  std::printf("minutia stages hash %016llx\n", hash.value);
  EXPECT_EQ(0x076fc74eff99d3bdull, hash.value);
}

TEST(MinutiaStagesRealImagesTest, TheGuardsExtremeValuesRunClean) {
  Y_SKIP_WITHOUT_TEST_DATA();
  Ref extractor;
  Y_ASSERT_OK(YfeCreate(extractor.out()));
  const YFExtractor_* e = YFExtractorOfUnchecked(extractor.get());
  struct Guard {
    const char* name;
    bool filter;
    void (*apply)(YFExtractParams*);
  };
  const Guard kGuards[] = {
      {"EyesEliminationTraceLength 60", true, [](YFExtractParams* p) { p->EyesEliminationTraceLength = 60; }},
      {"RidgeCountsPwa 0 with the filter off", false, [](YFExtractParams* p) { p->RidgeCountsPwa = Y_FALSE; }},
      {"LineTraceLength 5000 with TraceCorrectLength",
       true,
       [](YFExtractParams* p) {
         p->LineTraceLength = 5000;
         p->TraceCorrectLength = Y_TRUE;
       }},
  };
  std::vector<std::string> paths = {yextest::SyntheticImagePaths()[0], yextest::PairImagePaths()[0],
                                    yextest::SensorFramePath()};
  for (const Guard& guard : kGuards) {
    SCOPED_TRACE(guard.name);
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      Rows image = LoadAtProcessingResolution(path);
      YFExtractParams params = e->Params;
      guard.apply(&params);
      Hash hash;
      FullChain(image, params, &hash,
                [&](const Rows& binary, const Rows& O, const Rows& K, HYFRecord hRecord, const YFExtractParams& p) {
                  MinutiaStages(binary, O, K, hRecord, p, e->MaxMinutiaCount, guard.filter, &hash, nullptr);
                });
    }
  }
}

}  // namespace
