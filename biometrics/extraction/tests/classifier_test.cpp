// The histogram classifier: the network input of a uniform image, the class
// table with and without AnnIsoMode, a test-only weight table that proves
// the storage order and the arithmetic (the class whose band of grey levels
// holds the histogram's mass, ties to the lower class), class 5 of the
// built-in neutral tables on every real fingerprint, and the network input
// against the input the classifier itself feeds its network.
#include "biometrics/extraction/tests/fingerprint_images.h"
#include "testing/test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using yextest::Rows;

TEST(ClassifierTest, AUniformImagePutsItsWholeMassIntoOneBin) {
  Rows grey(30, 20, 128);
  double histogram[256] = {};
  YFExtractNormalizedHistogram(30, 20, grey.get(), histogram);
  for (int i = 0; i < 256; i++) EXPECT_EQ(i == 128 ? 1.0 : -1.0, histogram[i]) << i;
}

TEST(ClassifierTest, EachGreyLevelScalesByItsOwnBinDivisor) {
  // The first divisors of the built-in table, and an image split between two
  // levels, whose bins are 1 / sqrt(2) after normalising.
  const double kDivisors[] = {1.0, 0.945176029776741, 0.248709815129877, 0.176684297542371, 0.146057611178182};
  for (int level = 0; level < 5; level++) {
    Rows uniform(9, 7, static_cast<YUInt8>(level));
    double histogram[256] = {};
    YFExtractNormalizedHistogram(9, 7, uniform.get(), histogram);
    EXPECT_DOUBLE_EQ(2.0 / kDivisors[level] - 1.0, histogram[level]) << level;
    EXPECT_EQ(kDivisors[level], YFExtractBuiltInClassifierWeights().M[level]) << level;
  }
  Rows split = Rows::Generate(10, 6, [](int x, int) { return x < 5 ? 10 : 200; });
  double histogram[256] = {};
  YFExtractNormalizedHistogram(10, 6, split.get(), histogram);
  const double* M = YFExtractBuiltInClassifierWeights().M;
  for (int i = 0; i < 256; i++) {
    const double bin = i == 10 || i == 200 ? 1.0 / std::sqrt(2.0) : 0.0;
    EXPECT_DOUBLE_EQ(2.0 * bin / M[i] - 1.0, histogram[i]) << i;
  }
}

// The class of a network input by the network's arithmetic: a tanh hidden
// layer in its 2 / (1 + e^-2a) - 1 form, outputs mapped to 0..1, the first
// strictly largest output.
YInt32 ClassOfInput(const double* input, const YFExtractClassifierWeights& weights) {
  double hidden[kYFExtractHiddenCount];
  for (int k = 0; k < kYFExtractHiddenCount; k++) {
    double a = weights.b1[k];
    for (int i = 0; i < 256; i++) a += input[i] * weights.W1[i * kYFExtractHiddenCount + k];
    hidden[k] = 2.0 / (1.0 + std::exp(-2.0 * a)) - 1.0;
  }
  double best = 0.0;
  YInt32 bestClass = 0;
  for (int j = 0; j < kYFExtractClassCount; j++) {
    double c = weights.b2[j];
    for (int k = 0; k < kYFExtractHiddenCount; k++) c += hidden[k] * weights.W2[k * kYFExtractClassCount + j];
    const double o = (2.0 / (1.0 + std::exp(-2.0 * c)) - 1.0 + 1.0) * 0.5;
    if (o > best) {
      best = o;
      bestClass = j;
    }
  }
  return bestClass;
}

TEST(ClassifierTest, TheNormalizedHistogramIsTheInputTheClassifierFeedsItsNetwork) {
  Y_SKIP_WITHOUT_TEST_DATA();
  // The built-in tables, and band weights over the built-in divisors whose
  // class follows the grey-level band that holds the image's mass.
  struct DividedBandWeights {
    std::vector<double> b1 = std::vector<double>(20, 0.0), W1 = std::vector<double>(256 * 20, 0.0),
                        b2 = std::vector<double>(9, 0.0), W2 = std::vector<double>(20 * 9, 0.0);
    DividedBandWeights() {
      for (int i = 0; i < 256; i++) {
        const int band = std::min(i / 28, 8);
        W1[i * 20 + band] = 0.05;
        b1[band] += 0.05;
      }
      for (int j = 0; j < 9; j++) W2[j * 9 + j] = 1.0;
    }
    YFExtractClassifierWeights Get() const {
      return {YFExtractBuiltInClassifierWeights().M, b1.data(), W1.data(), b2.data(), W2.data()};
    }
  } bands;
  std::vector<Rows> images;
  std::vector<std::string> paths = {yextest::SyntheticImagePaths()[0], yextest::SyntheticImagePaths()[57],
                                    yextest::SensorFramePath()};
  for (const std::string& path : yextest::PairImagePaths()) paths.push_back(path);
  for (const std::string& path : paths) {
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value()) << path;
    images.push_back(std::move(*image));
  }
  // Random images, most pixels in one band of 40 levels.
  YUInt32 seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int n = 0; n < 24; n++) {
    const YInt32 base = static_cast<YInt32>(next() % 216);
    const YInt32 w = 20 + static_cast<YInt32>(next() % 60), h = 10 + static_cast<YInt32>(next() % 50);
    images.push_back(Rows::Generate(w, h, [&](int, int) {
      return next() % 8 == 0 ? next() % 256 : static_cast<YUInt32>(base) + next() % 40;
    }));
  }
  std::set<YInt32> bandClasses;
  for (const Rows& image : images) {
    SCOPED_TRACE(testing::Message() << image.width() << " x " << image.height());
    double input[256] = {};
    YFExtractNormalizedHistogram(image.width(), image.height(), image.get(), input);
    for (const YFExtractClassifierWeights& weights : {YFExtractBuiltInClassifierWeights(), bands.Get()}) {
      EXPECT_EQ(ClassOfInput(input, weights), YFExtractHistogramClass(image.width(), image.height(), image.get(),
                                                                     weights));
    }
    bandClasses.insert(ClassOfInput(input, bands.Get()));
  }
  EXPECT_GE(bandClasses.size(), 5u) << "the band weights tell the images apart";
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

// Every pixel is counted, wherever it lies in its row: on images of one
// and of three rows of every odd width up to 41, the other pixels split
// evenly between two bands, the one pixel left over, at each position,
// decides the class.
TEST(ClassifierTest, OnePixelAnywhereInTheRowsDecidesBetweenTwoEqualBands) {
  BandWeights weights;
  const int kLow = 2, kHigh = 6;
  for (int h : {1, 3}) {
    for (int w = 1; w <= 41; w += 2) {
      for (int at = 0; at < w * h; at++) {
        for (int band : {kLow, kHigh}) {
          SCOPED_TRACE(testing::Message() << w << "x" << h << " pixel " << at << " band " << band);
          int other = 0;
          Rows image = Rows::Generate(w, h, [&](int x, int y) {
            if (y * w + x == at) return band * 28;
            return (other++ % 2 == 0 ? kLow : kHigh) * 28;
          });
          EXPECT_EQ(band, YFExtractHistogramClass(w, h, image.get(), weights.Get()));
        }
      }
    }
  }
}

TEST(ClassifierTest, TheNeutralTablesPutEveryRealFingerprintIntoClassFive) {
  Y_SKIP_WITHOUT_TEST_DATA();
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
