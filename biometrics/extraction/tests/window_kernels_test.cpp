// The vector forms of the window-mean, binarization and small image stages
// against their scalar definitions (the library-wide switch): random images
// of many shapes (one pixel wide or high, narrower and shorter than the
// windows), flat black and white, stripes as dense as ridges can be, and
// the real images of the shared data, at small, large and overlarge radii.
// Every form the processor runs (scalar, SSE2, AVX2) must give the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "biometrics/extraction/tests/fingerprint_images.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

namespace {

using yextest::Rows;

Rows Noise(int w, int h, unsigned seed) {
  return Rows::Generate(w, h, [&](int x, int y) {
    unsigned v = (x * 1103515245u + y * 12345u + seed * 2654435761u);
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return (v >> 15) & 0xFF;
  });
}

// A binary image (g against a as threshold) and orientations 0..127 with
// about a quarter of them flagged bad (0x80), both from the two images.
Rows BinaryOf(const Rows& g, const Rows& a) {
  return Rows::Generate(g.width(), g.height(), [&](int x, int y) { return g[y][x] < a[y][x] ? 0 : 255; });
}
Rows OrientationsOf(const Rows& a) {
  return Rows::Generate(a.width(), a.height(), [&](int x, int y) {
    const int v = a[y][x] * 7 + x;
    return (v & 0x7F) | ((v & 0x300) == 0 ? 0x80 : 0);
  });
}

enum class Form { kScalar, kSse2, kAvx2 };

// Runs f under form, restoring the switches after.
template <typename F>
auto Under(Form form, F f) {
  ycore::SetSimdDisabled(form == Form::kScalar);
  ycore::SetAvx2Disabled(form != Form::kAvx2);
  auto result = f();
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
  return result;
}

std::vector<Form> VectorForms() {
  std::vector<Form> forms = {Form::kSse2};
  if (ycore::ProcessorHasAvx2()) forms.push_back(Form::kAvx2);
  return forms;
}

const char* Name(Form form) { return form == Form::kSse2 ? "SSE2" : "AVX2"; }

// One stage on a grey image g and a second image a (G values, orientations
// or a binary image, by stage) at radius r: its output bytes, and the
// result code appended.
using Stage = std::function<std::vector<YUInt8>(const Rows& g, const Rows& a, int r)>;

struct StageCase {
  const char* name;
  Stage run;
  bool usesRadius = true;
};

std::vector<YUInt8> WithCode(YResult result, const Rows& image) {
  std::vector<YUInt8> out = image.Pixels();
  out.push_back(static_cast<YUInt8>(result));
  return out;
}

const std::vector<StageCase>& Stages() {
  static const std::vector<StageCase> stages = {
      {"BinarizeSimple",
       [](const Rows& g, const Rows&, int r) {
         Rows image = g.Copy();
         return WithCode(YFExtractBinarizeSimple(image.width(), image.height(), image.get(), r), image);
       }},
      {"Binarize, radii r/2, r - 1, r",
       [](const Rows& g, const Rows& a, int r) {
         Rows image = g.Copy();
         return WithCode(YFExtractBinarize(image.width(), image.height(), image.get(), a.get(), 130, 115, r / 2,
                                           std::max(r - 1, 0), r),
                         image);
       }},
      {"Binarize, thresholds crossed (t2 above t1)",
       [](const Rows& g, const Rows& a, int r) {
         Rows image = g.Copy();
         return WithCode(YFExtractBinarize(image.width(), image.height(), image.get(), a.get(), 100, 160, r, r / 3,
                                           r > 1000 ? r : r + 2),
                         image);
       }},
      {"BinarizeForG, one radius",
       [](const Rows& g, const Rows&, int r) {
         Rows out(g.width(), g.height(), 7);
         return WithCode(YFExtractBinarizeForG(g.width(), g.height(), g.get(), out.get(), r, r), out);
       }},
      {"BinarizeForG, two radii",
       [](const Rows& g, const Rows&, int r) {
         Rows out(g.width(), g.height(), 7);
         return WithCode(YFExtractBinarizeForG(g.width(), g.height(), g.get(), out.get(), r / 2, r), out);
       }},
      {"BoxMean",
       [](const Rows& g, const Rows&, int r) {
         Rows image = g.Copy();
         return WithCode(YFExtractBoxMean(image.width(), image.height(), image.get(), r), image);
       }},
      {"NormalizeLocalContrast, centre the second image",
       [](const Rows& g, const Rows& a, int r) {
         Rows centre = a.Copy();
         return WithCode(YFExtractNormalizeLocalContrast(g.width(), g.height(), g.get(), centre.get(), r), centre);
       }},
      {"NormalizeLocalContrast, centre a box mean",
       [](const Rows& g, const Rows&, int r) {
         Rows centre = g.Copy();
         Y_EXPECT_OK(YFExtractBoxMean(g.width(), g.height(), centre.get(), 2));
         return WithCode(YFExtractNormalizeLocalContrast(g.width(), g.height(), g.get(), centre.get(), r), centre);
       }},
      {"GImage",
       [](const Rows& g, const Rows& a, int r) {
         Rows binary = BinaryOf(g, a);
         const Rows orientation = OrientationsOf(a);
         return WithCode(YFExtractGImage(g.width(), g.height(), binary.get(), orientation.get(), r), binary);
       }},
      {"GImageLight",
       [](const Rows& g, const Rows& a, int r) {
         Rows binary = BinaryOf(g, a);
         const Rows orientation = OrientationsOf(a);
         return WithCode(YFExtractGImageLight(g.width(), g.height(), binary.get(), orientation.get(), r), binary);
       }},
      {"Mean3x3InPlace",
       [](const Rows& g, const Rows&, int) {
         Rows image = g.Copy();
         return WithCode(YFExtractMean3x3InPlace(g.width(), g.height(), image.get()), image);
       },
       false},
      {"MajorityFilter",
       [](const Rows& g, const Rows& a, int) {
         Rows binary = BinaryOf(g, a);
         return WithCode(YFExtractMajorityFilter(g.width(), g.height(), binary.get()), binary);
       },
       false},
      {"MajorityFilterLight",
       [](const Rows& g, const Rows& a, int) {
         const Rows binary = BinaryOf(g, a);
         Rows out(g.width(), g.height(), 7);
         YFExtractMajorityFilterLight(g.width(), g.height(), binary.get(), out.get());
         return out.Pixels();
       },
       false},
      {"ComputeG and ComputeGLight",
       [](const Rows& g, const Rows& a, int) {
         const Rows binary = BinaryOf(g, a), orientation = OrientationsOf(a);
         return std::vector<YUInt8>{YFExtractComputeG(g.width(), g.height(), binary.get(), orientation.get()),
                                    YFExtractComputeGLight(g.width(), g.height(), binary.get(), orientation.get())};
       },
       false},
      {"MarkBadAreas, coherence the grey image, threshold 100, a delta near (5, 7)",
       [](const Rows& g, const Rows& a, int r) {
         yextest::Ref ref;
         Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 4000, 4000, 500, 500, 0, ref.out()));
         YFDelta delta = {5, 7, -1, -1, -1};
         Y_EXPECT_OK(YListAdd(&YFRecordOfUnchecked(ref.get())->deltas, nullptr, &delta, sizeof delta));
         Rows orientation = OrientationsOf(a);
         YUInt8 quality = 77;
         // Every radius, the largest among them: the full window's size is
         // squared without overflow.
         const YResult result = YFExtractMarkBadAreas(g.width(), g.height(), orientation.get(), g.get(), ref.get(),
                                                      r, 100, 6, &quality);
         std::vector<YUInt8> out = WithCode(result, orientation);
         out.push_back(quality);
         return out;
       }},
      {"Resample, the bilinear ratios and the fixed ones, whole image and inner window",
       [](const Rows& g, const Rows&, int) {
         const std::vector<YUInt8> pixels = g.Pixels();
         const int w = g.width(), h = g.height();
         std::vector<YUInt8> out;
         for (int inner = 0; inner <= (w > 2 && h > 2 ? 1 : 0); inner++) {
           const int iw = w - 2 * inner, ih = h - 2 * inner;
           for (auto [ow, oh] : std::vector<std::pair<int, int>>{{iw * 500 / 385 + 1, ih * 500 / 385 + 1},
                                                                 {iw + 1, std::max(ih - 1, 1)},
                                                                 {3 * iw, 2 * ih},
                                                                 {iw / 3 + 1, ih / 2 + 1},
                                                                 {1, 1},
                                                                 {iw, 2 * ih + 1},
                                                                 {2 * iw, 2 * ih}}) {
             Rows image(ow, oh, 7);
             const YResult result = YFExtractResample(inner, inner, iw, ih, w, pixels.data(), ow, oh, image.get());
             const std::vector<YUInt8> part = WithCode(result, image);
             out.insert(out.end(), part.begin(), part.end());
           }
         }
         return out;
       },
       false},
      {"Mean3x3, Mean3x3InPlace, SmoothLight and the Wiener filter",
       [](const Rows& g, const Rows&, int) {
         const int w = g.width(), h = g.height();
         Rows mean(w, h, 7), inPlace = g.Copy(), smooth(w, h, 7), wiener = g.Copy(), m(w, h), d(w, h);
         std::vector<YUInt8> out = WithCode(YFExtractMean3x3(w, h, g.get(), mean.get()), mean);
         const std::vector<YUInt8> second = WithCode(YFExtractMean3x3InPlace(w, h, inPlace.get()), inPlace);
         Y_EXPECT_OK(YFExtractSmoothLight(w, h, g.get(), smooth.get()));
         const std::vector<YUInt8> fourth =
             WithCode(YFExtractWienerFilter(w, h, wiener.get(), m.get(), d.get(), wiener.get()), wiener);
         for (const std::vector<YUInt8>& part : {second, smooth.Pixels(), fourth})
           out.insert(out.end(), part.begin(), part.end());
         return out;
       },
       false},
      {"PaintMask",
       [](const Rows& g, const Rows& a, int) {
         Rows image = g.Copy();
         const Rows orientation = OrientationsOf(a);
         return WithCode(YFExtractPaintMask(g.width(), g.height(), image.get(), orientation.get()), image);
       },
       false},
  };
  return stages;
}

// The images every stage runs on: shapes around the vector widths and the
// windows, flat and striped ones, each with its second image.
struct Input {
  std::string name;
  Rows grey, second;
};

std::vector<Input> SyntheticInputs() {
  std::vector<Input> inputs;
  unsigned seed = 1;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1},
                                                      {1, 40},
                                                      {40, 1},
                                                      {2, 3},
                                                      {7, 5},
                                                      {8, 3},
                                                      {9, 11},
                                                      {15, 17},
                                                      {16, 16},
                                                      {17, 33},
                                                      {18, 6},
                                                      {31, 9},
                                                      {33, 70},
                                                      {47, 13},
                                                      {64, 48},
                                                      {100, 37}}) {
    inputs.push_back(
        {"noise " + std::to_string(w) + "x" + std::to_string(h), Noise(w, h, seed), Noise(w, h, seed + 7)});
    seed++;
  }
  const int w = 67, h = 45;
  inputs.push_back({"all black", Rows(w, h, 0), Rows(w, h, 0)});
  inputs.push_back({"all white", Rows(w, h, 255), Rows(w, h, 255)});
  inputs.push_back({"stripes", Rows::Generate(w, h, [](int x, int y) { return ((x + y) / 2) % 2 == 0 ? 0 : 255; }),
                    Rows::Generate(w, h, [](int x, int) { return x * 255 / 66; })});
  return inputs;
}

void ExpectFormsAgree(const Input& input, const std::vector<int>& radii) {
  for (const StageCase& stage : Stages()) {
    for (int r : radii) {
      if (!stage.usesRadius && r != radii.front()) continue;
      const std::vector<YUInt8> scalar = Under(Form::kScalar, [&] { return stage.run(input.grey, input.second, r); });
      for (Form form : VectorForms()) {
        const std::vector<YUInt8> vector = Under(form, [&] { return stage.run(input.grey, input.second, r); });
        ASSERT_EQ(scalar, vector) << stage.name << " on " << input.name << ", radius " << r << ", " << Name(form);
      }
    }
  }
}

TEST(WindowKernelsTest, VectorFormsMatchTheScalarOnesOnEveryShapeAndRadius) {
  for (const Input& input : SyntheticInputs()) {
    ExpectFormsAgree(input, {-3, 0, 1, 2, 3, 5, 7, 8, 16, 40, 127, 128, 200, 2147483647});
  }
}

// Windows of more than 65,535 positions (counts past 16 bits) on rows whose
// last pixels are fewer than a vector step, one and seven past it.
TEST(WindowKernelsTest, VectorFormsMatchTheScalarOnesWhereCountsPassSixteenBits) {
  unsigned seed = 40;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{257, 258}, {263, 259}}) {
    const std::string name = "noise " + std::to_string(w) + "x" + std::to_string(h);
    ExpectFormsAgree({name, Noise(w, h, seed), Noise(w, h, seed + 7)}, {2, 128, 200});
    seed++;
  }
}

TEST(WindowKernelsTest, VectorFormsMatchTheScalarOnesOnTheRealImages) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::string> paths = {yextest::SensorFramePath()};
  const std::vector<std::string> synthetic = yextest::SyntheticImagePaths();
  for (size_t i = 0; i < synthetic.size(); i += 20) paths.push_back(synthetic[i]);
  for (const std::string& path : yextest::PairImagePaths()) paths.push_back(path);
  for (const std::string& path : paths) {
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    ASSERT_TRUE(image.has_value());
    // The second image: the grey image's own binarization, a G-like image.
    Rows second = image->Copy();
    Y_ASSERT_OK(YFExtractBinarizeSimple(second.width(), second.height(), second.get(), 3));
    Y_ASSERT_OK(YFExtractBoxMean(second.width(), second.height(), second.get(), 8));
    ExpectFormsAgree({path, std::move(*image), std::move(second)}, {1, 3, 5, 7, 16, 64, 128});
  }
}

}  // namespace
