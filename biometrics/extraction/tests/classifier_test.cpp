// The histogram classifier: the network input of a uniform image, the class
// table with and without AnnIsoMode, a test-only weight table that proves
// the storage order and the arithmetic (the class whose band of grey levels
// holds the histogram's mass, ties to the lower class), and class 5 of the
// built-in neutral tables on every real fingerprint.
#include "biometrics/extraction/tests/fingerprint_images.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using yextest::Rows;

TEST(ClassifierTest, AUniformImagePutsItsWholeMassIntoOneBin) {
  Rows grey(30, 20, 128);
  double histogram[256] = {};
  YFExtractNormalizedHistogram(30, 20, grey.get(), histogram);
  for (int i = 0; i < 256; i++) EXPECT_EQ(i == 128 ? 1.0 : -1.0, histogram[i]) << i;
}

struct ClassRow {
  int annMode, coherence, isoCoherence, threshold, pores;
};

TEST(ClassifierTest, EachClassSetsItsParameters) {
  const ClassRow kRows[9] = {
      {1, 50, 50, -1, 0}, {2, 70, 70, 100, 0}, {3, 60, 80, 70, 0}, {4, 30, 70, 130, 0}, {5, 30, 50, 10, 1},
      {6, 60, 60, 130, 0}, {7, 60, 60, 130, 0}, {8, 50, 50, -1, 1}, {9, 30, 30, -1, 1},
  };
  for (int k = 0; k < 9; k++) {
    for (YBoolean iso : {Y_FALSE, Y_TRUE}) {
      SCOPED_TRACE(testing::Message() << "class " << k << " iso " << iso);
      YFExtractParams params{};
      params.AnnIsoMode = iso;
      params.PoreFilterThreshold = 77;
      params.UsePoreFiltering = 1;
      YFExtractApplyHistogramClass(k, &params);
      EXPECT_EQ(kRows[k].annMode, params.AnnMode);
      EXPECT_EQ(iso ? kRows[k].isoCoherence : kRows[k].coherence, params.BadAreaMinCoherence);
      EXPECT_EQ(kRows[k].threshold < 0 ? 77 : kRows[k].threshold, params.PoreFilterThreshold);
      EXPECT_EQ(kRows[k].pores, params.UsePoreFiltering);
    }
  }
}

// Hidden unit k sums the inputs of grey-level band k (bands of 28 levels,
// the ninth takes the rest); output j reads hidden unit j.
struct BandWeights {
  std::vector<double> M, b1, W1, b2, W2;
  BandWeights() : M(256, 1.0), b1(20, 0.0), W1(256 * 20, 0.0), b2(9, 0.0), W2(20 * 9, 0.0) {
    for (int i = 0; i < 256; i++) {
      int band = std::min(i / 28, 8);
      W1[i * 20 + band] = 1.0;
      b1[band] += 1.0;  // an empty bin reads -1: the band's sum counts mass only
    }
    for (int j = 0; j < 9; j++) W2[j * 9 + j] = 1.0;
  }
  YFExtractClassifierWeights Get() const { return {M.data(), b1.data(), W1.data(), b2.data(), W2.data()}; }
};

TEST(ClassifierTest, TheClassIsTheBandHoldingTheMassAndTiesGoToTheLowerClass) {
  BandWeights weights;
  for (int band = 0; band < 9; band++) {
    Rows image(16, 16, static_cast<YUInt8>(band * 28 + 5));
    image[0][0] = 255;  // a little mass in the last band
    EXPECT_EQ(band, YFExtractHistogramClass(16, 16, image.get(), weights.Get())) << band;
  }
  Rows split = Rows::Generate(16, 16, [](int x, int) { return x < 8 ? 6 * 28 : 2 * 28; });
  EXPECT_EQ(2, YFExtractHistogramClass(16, 16, split.get(), weights.Get()));
}

TEST(ClassifierTest, TheNeutralTablesPutEveryRealFingerprintIntoClassFive) {
  std::vector<std::string> paths = yextest::SyntheticImagePaths();
  for (const std::string& path : yextest::PairImagePaths()) paths.push_back(path);
  paths.push_back(yextest::SensorFramePath());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(5, YFExtractHistogramClass(image->width(), image->height(), image->get(),
                                         YFExtractBuiltInClassifierWeights()));
    YFExtractParams params{};
    params.BadAreaMinCoherence = 80;  // a Mode's value: the class overrides it
    params.UsePoreFiltering = 1;
    YFExtractAdjustParamsByHistogram(image->width(), image->height(), image->get(), &params);
    EXPECT_EQ(6, params.AnnMode);
    EXPECT_EQ(60, params.BadAreaMinCoherence);
    EXPECT_EQ(130, params.PoreFilterThreshold);
    EXPECT_EQ(0, params.UsePoreFiltering);
  }
}

}  // namespace
