// The vector forms of the window-mean, binarization and small image stages
// against their scalar definitions (the library-wide switch): random images
// of many shapes (one pixel wide or high, narrower and shorter than the
// windows), flat black and white, stripes as dense as ridges can be, and
// the real images of the shared data, at small, large and overlarge radii.
// Every form the processor runs (scalar, SSE2, AVX2) must give the same bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "biometrics/extraction/tests/fingerprint_images.h"
#include "biometrics/extraction/window_sums_private.h"
#include "core/kit/simd.h"
#include "testing/shared.h"
#include "testing/test_data.h"

namespace {

using yextest::Rows;

// The grey value depends on x, y and seed alone, so each form gets the same picture on every run.
// The products are unsigned and wrap by definition, and the shift and second multiply mix the bits
// before bits 15 to 22 are taken as the pixel.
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
  // The comparison is strict, so a pixel equal to its threshold becomes 255. Two equal images
  // therefore give an all-white binary image, whatever their grey level.
  return Rows::Generate(g.width(), g.height(), [&](int x, int y) { return g[y][x] < a[y][x] ? 0 : 255; });
}
Rows OrientationsOf(const Rows& a) {
  return Rows::Generate(a.width(), a.height(), [&](int x, int y) {
    // The low seven bits are the orientation, and the flag is set when bits 8 and 9 of v are both
    // clear. With a = 10 and x = 3, v is 73 and the result 73 | 0x80 = 201; with a = 50 and x = 0,
    // v is 350 (0x15E) and the result is a plain 94.
    const int v = a[y][x] * 7 + x;
    return (v & 0x7F) | ((v & 0x300) == 0 ? 0x80 : 0);
  });
}

enum class Form { kScalar, kSse2, kAvx2 };

// Runs f under form, restoring the switches after.
template <typename F>
auto Under(Form form, F f) {
  // The scalar form turns off both switches, SSE2 turns off only AVX2, and AVX2 leaves both on.
  // The switches are library-wide, so whatever f calls takes its form from them.
  ycore::SetSimdDisabled(form == Form::kScalar);
  ycore::SetAvx2Disabled(form != Form::kAvx2);
  auto result = f();
  // Both switches go back to false, not to the values they had before, so Under must be entered
  // with both off and must not be nested. The result is taken first, so f has finished by the time
  // the switches change.
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
  return result;
}

// The forms to hold against the scalar one, which is left out because it is the reference. AVX2
// joins only where the processor has it, since running its instructions elsewhere would end the
// test with an illegal instruction.
std::vector<Form> VectorForms() {
  std::vector<Form> forms = {Form::kSse2};
  if (ycore::ProcessorHasAvx2()) forms.push_back(Form::kAvx2);
  return forms;
}

// Meant for the forms that VectorForms gives; the scalar form has no name of its own here.
const char* Name(Form form) { return form == Form::kSse2 ? "SSE2" : "AVX2"; }

// One stage on a grey image g and a second image a (G values, orientations
// or a binary image, by stage) at radius r: its output bytes, and the
// result code appended.
using Stage = std::function<std::vector<YUInt8>(const Rows& g, const Rows& a, int r)>;

struct StageCase {
  const char* name;
  Stage run;
  // False for stages that ignore r. ExpectFormsAgree then runs them once per input, at the first
  // radius of its list, instead of repeating identical work.
  bool usesRadius = true;
};

// With the code as the last byte, the forms must also agree on which radii they refuse and on what
// they leave in the image when they do.
std::vector<YUInt8> WithCode(YResult result, const Rows& image) {
  std::vector<YUInt8> out = image.Pixels();
  out.push_back(static_cast<YUInt8>(result));
  return out;
}

// The binarization with the second window's binary image at hand (made by
// the binarization for G at that radius), which must give Binarize's bytes.
std::vector<YUInt8> BinarizeWithSecondCase(const Rows& g, const Rows& a, YUInt8 t1, YUInt8 t2, int r1, int r2,
                                           int r3) {
  // Two checks meet here: the image must equal plain Binarize's under the same form, and the
  // returned bytes are then compared between forms by ExpectFormsAgree. Both inputs stay untouched
  // because the work is done on copies.
  const int w = g.width(), h = g.height();
  Rows second(w, h, 7), image = g.Copy(), expected = g.Copy();
  // Expected to succeed for negative radii too: at r = -3 the stage with crossed thresholds passes
  // r1 = -3, r2 = -1 and r3 = -1. Both radii given are r2, so the result stands for the second
  // window alone.
  Y_EXPECT_OK(YFExtractBinarizeForG(w, h, g.get(), second.get(), r2, r2));
  YFExtractParams p{};
  p.BinarizationThreshold1 = t1;
  p.BinarizationThreshold2 = t2;
  p.BinarizationWindow1 = r1;
  p.BinarizationWindow2 = r2;
  p.BinarizationWindow3 = r3;
  // The G window has to equal the second window, for only then can the image made for G replace
  // the second window's own result. The predicate on the next line must confirm this before the
  // shortcut is taken.
  p.BinarizationWindowG = r2;
  EXPECT_TRUE(YFExtractForGIsSecondWindow(p));
  const YResult result = YFExtractBinarizeWithSecond(YFExtractPlane<YUInt8>{w, h, image.get()},
                                                     YFExtractPlane<const YUInt8>{w, h, a.get()},
                                                     YFExtractPlane<const YUInt8>{w, h, second.get()}, p);
  // The reference gets the same thresholds and radii but works out the second window from its own
  // sums, starting from an untouched copy of g.
  Y_EXPECT_OK(YFExtractBinarize(w, h, expected.get(), a.get(), t1, t2, r1, r2, r3));
  EXPECT_EQ(expected.Pixels(), image.Pixels()) << "radii " << r1 << ", " << r2 << ", " << r3;
  return WithCode(result, image);
}

const std::vector<StageCase>& Stages() {
  // Built once, on the first call. The lambdas capture nothing and copy whatever a stage
  // overwrites, because the same input images serve each form and radius in turn; a stage that
  // changed its input would spoil the later comparisons.
  static const std::vector<StageCase> stages = {
      {"BinarizeSimple",
       [](const Rows& g, const Rows&, int r) {
         Rows image = g.Copy();
         return WithCode(YFExtractBinarizeSimple(image.width(), image.height(), image.get(), r), image);
       }},
      {"Binarize, radii r/2, r - 1, r",
       [](const Rows& g, const Rows& a, int r) {
         Rows image = g.Copy();
         // The middle radius is held at 0 or above. For r = 7 the radii are 3, 6 and 7; for r = 0
         // they are all 0; for r = -3 they are -1, 0 and -3, so a negative radius is still tried
         // in the first and third windows.
         return WithCode(YFExtractBinarize(image.width(), image.height(), image.get(), a.get(), 130, 115, r / 2,
                                           std::max(r - 1, 0), r),
                         image);
       }},
      {"Binarize, thresholds crossed (t2 above t1)",
       [](const Rows& g, const Rows& a, int r) {
         Rows image = g.Copy();
         // Adding 2 to the largest radius, 2147483647, would overflow a signed int, so radii above
         // 1000 are used as they are. For r = 7 the radii are 7, 2 and 9, which puts the second
         // window below the first and the third above both.
         return WithCode(YFExtractBinarize(image.width(), image.height(), image.get(), a.get(), 100, 160, r, r / 3,
                                           r > 1000 ? r : r + 2),
                         image);
       }},
      {"BinarizeWithSecond, radii r/2, r - 1, r",
       [](const Rows& g, const Rows& a, int r) {
         return BinarizeWithSecondCase(g, a, 130, 115, r / 2, std::max(r - 1, 0), r);
       }},
      {"BinarizeWithSecond, thresholds crossed (t2 above t1)",
       [](const Rows& g, const Rows& a, int r) {
         return BinarizeWithSecondCase(g, a, 100, 160, r, r / 3, r > 1000 ? r : r + 2);
       }},
      {"BinarizeForG, one radius",
       [](const Rows& g, const Rows&, int r) {
         // The fill of 7 is neither 0 nor 255, so a pixel that one form skips and another writes
         // as black or white shows up as a difference.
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
         // The centre image is input and output at once: it goes in as the second image and comes
         // back holding the result, hence the copy.
         Rows centre = a.Copy();
         return WithCode(YFExtractNormalizeLocalContrast(g.width(), g.height(), g.get(), centre.get(), r), centre);
       }},
      {"NormalizeLocalContrast, centre a box mean",
       [](const Rows& g, const Rows&, int r) {
         Rows centre = g.Copy();
         // The mean's radius stays 2 whatever r is. It is computed under the form being tested, so
         // a difference in BoxMean would show here as well.
         Y_EXPECT_OK(YFExtractBoxMean(g.width(), g.height(), centre.get(), 2));
         return WithCode(YFExtractNormalizeLocalContrast(g.width(), g.height(), g.get(), centre.get(), r), centre);
       }},
      {"GImage",
       [](const Rows& g, const Rows& a, int r) {
         // The binary image is overwritten with the stage's output, while the orientations are
         // only read.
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
         // Each call gives one value for the whole image, so the output is two bytes: the first
         // from ComputeG, the second from ComputeGLight.
         return std::vector<YUInt8>{YFExtractComputeG(g.width(), g.height(), binary.get(), orientation.get()),
                                    YFExtractComputeGLight(g.width(), g.height(), binary.get(), orientation.get())};
       },
       false},
      {"MarkBadAreas, coherence the grey image, threshold 100, a delta near (5, 7)",
       [](const Rows& g, const Rows& a, int r) {
         yextest::Ref ref;
         // A fresh record is made for each run, so no form sees a list that an earlier run has
         // added to.
         Y_EXPECT_OK(YFRecordCreate(Y_FALSE, 4000, 4000, 500, 500, 0, ref.out()));
         YFDelta delta = {5, 7, -1, -1, -1};
         Y_EXPECT_OK(YListAdd(&YFRecordOfUnchecked(ref.get())->deltas, nullptr, &delta, sizeof delta));
         Rows orientation = OrientationsOf(a);
         // Starts at 77 so that a form which leaves the quality unset where another sets it is
         // caught. It is appended last, after the result code.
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
         // The second pass leaves a border of one pixel on each side. It needs both sides above 2
         // so that at least one pixel remains: 3x3 leaves a 1x1 window, while 2x3 is resampled
         // only as a whole.
         for (int inner = 0; inner <= (w > 2 && h > 2 ? 1 : 0); inner++) {
           const int iw = w - 2 * inner, ih = h - 2 * inner;
           // Output sizes that enlarge, shrink and double, each at least 1 on both sides even for
           // a single pixel. An inner width of 64 gives 64 * 500 / 385 + 1 = 84; an inner height
           // of 1 is kept at 1 by the max instead of falling to 0.
           for (auto [ow, oh] : std::vector<std::pair<int, int>>{{iw * 500 / 385 + 1, ih * 500 / 385 + 1},
                                                                 {iw + 1, std::max(ih - 1, 1)},
                                                                 {3 * iw, 2 * ih},
                                                                 {iw / 3 + 1, ih / 2 + 1},
                                                                 {1, 1},
                                                                 {iw, 2 * ih + 1},
                                                                 {2 * iw, 2 * ih}}) {
             Rows image(ow, oh, 7);
             // The full row width w goes along with the window width iw, because the inner window
             // is narrower than the rows it lies in.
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
         // The Wiener filter below reads and writes the same image, so wiener begins as a copy of
         // g. The images m and d are passed to it as well, but their contents are not compared.
         Rows mean(w, h, 7), inPlace = g.Copy(), smooth(w, h, 7), wiener = g.Copy(), m(w, h), d(w, h);
         std::vector<YUInt8> out = WithCode(YFExtractMean3x3(w, h, g.get(), mean.get()), mean);
         const std::vector<YUInt8> second = WithCode(YFExtractMean3x3InPlace(w, h, inPlace.get()), inPlace);
         Y_EXPECT_OK(YFExtractSmoothLight(w, h, g.get(), smooth.get()));
         const std::vector<YUInt8> fourth =
             WithCode(YFExtractWienerFilter(w, h, wiener.get(), m.get(), d.get(), wiener.get()), wiener);
         // The parts follow in a fixed order: the 3x3 mean with its code, the in-place mean with
         // its code, the smoothed image without one, and the Wiener result with its code. The
         // position of a mismatch therefore tells which filter differs.
         for (const std::vector<YUInt8>& part : {second, smooth.Pixels(), fourth})
           out.insert(out.end(), part.begin(), part.end());
         return out;
       },
       false},
      {"InvertRows, into a second image and in place",
       [](const Rows& g, const Rows&, int) {
         Rows out(g.width(), g.height(), 7), inPlace = g.Copy();
         std::vector<YUInt8> result = WithCode(YFExtractInvertRows(g.get(), out.get(), g.width(), g.height()), out);
         // The same pointer is both source and target here, so a vector form that read pixels it
         // had already inverted would be caught.
         const std::vector<YUInt8> second =
             WithCode(YFExtractInvertRows(inPlace.get(), inPlace.get(), g.width(), g.height()), inPlace);
         result.insert(result.end(), second.begin(), second.end());
         return result;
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
  // Both images must have the same size: the stages take width and height from grey and index
  // second with them.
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
    // The second image gets another seed, since with equal images BinaryOf would turn wholly white
    // and the majority filters and G stages would see no ridges.
    inputs.push_back(
        {"noise " + std::to_string(w) + "x" + std::to_string(h), Noise(w, h, seed), Noise(w, h, seed + 7)});
    seed++;
  }
  // 67 is 4 * 16 + 3 and also 2 * 32 + 3, so each row ends in three pixels that fill no whole
  // vector.
  const int w = 67, h = 45;
  // With both images 0, BinaryOf gives all 255 and every orientation is flagged bad: v is just x,
  // which stays below 256. The white pair also gives all 255 but flags nothing, as v runs from
  // 1785 to 1851 and keeps bit 9 set.
  inputs.push_back({"all black", Rows(w, h, 0), Rows(w, h, 0)});
  inputs.push_back({"all white", Rows(w, h, 255), Rows(w, h, 255)});
  // Diagonal stripes two pixels wide, so a row reads 0, 0, 255, 255 and shifts by one pixel on
  // each line. The second image is a ramp from 0 at x = 0 to 255 at x = 66, which sweeps threshold
  // and orientation across the row.
  inputs.push_back({"stripes", Rows::Generate(w, h, [](int x, int y) { return ((x + y) / 2) % 2 == 0 ? 0 : 255; }),
                    Rows::Generate(w, h, [](int x, int) { return x * 255 / 66; })});
  return inputs;
}

// A failed ASSERT returns from this function only: the remaining stages of this input are skipped,
// but the calling test goes on to its next input. The list of radii must not be empty, since its
// first entry is read.
void ExpectFormsAgree(const Input& input, const std::vector<int>& radii) {
  for (const StageCase& stage : Stages()) {
    for (int r : radii) {
      if (!stage.usesRadius && r != radii.front()) continue;
      // The scalar result is computed anew for each radius and then serves all vector forms. Any
      // expectations inside the stage are checked under each form too.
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
    // Radii 7 and 8 lie either side of the 16-bit sums: 15 * 15 * 255 = 57,375 fits, 17 * 17 * 255
    // = 73,695 does not. Radii 127 and 128 do the same for counts, 65,025 against 66,049. The
    // negative radius and the largest int test the limits, where 2r + 1 would overflow an int.
    ExpectFormsAgree(input, {-3, 0, 1, 2, 3, 5, 7, 8, 16, 40, 127, 128, 200, 2147483647});
  }
}

// Windows of more than 65,535 positions (counts past 16 bits) on rows whose
// last pixels are fewer than a vector step, one and seven past it.
TEST(WindowKernelsTest, VectorFormsMatchTheScalarOnesWhereCountsPassSixteenBits) {
  unsigned seed = 40;
  // Both images hold more than 65,535 pixels, 66,306 and 68,117, so a window that covers them
  // whole passes a 16-bit count. Their widths are 256 + 1 and 256 + 7.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{257, 258}, {263, 259}}) {
    const std::string name = "noise " + std::to_string(w) + "x" + std::to_string(h);
    // At radius 128 the full window is 257 wide and fits the narrower image only around column
    // 128; at 200 the windows near the middle cover the whole image. Radius 2 keeps an ordinary
    // small window among them.
    ExpectFormsAgree({name, Noise(w, h, seed), Noise(w, h, seed + 7)}, {2, 128, 200});
    seed++;
  }
}

TEST(WindowKernelsTest, VectorFormsMatchTheScalarOnesOnTheRealImages) {
  Y_SKIP_WITHOUT_TEST_DATA();
  std::vector<std::string> paths = {yextest::SensorFramePath()};
  const std::vector<std::string> synthetic = yextest::SyntheticImagePaths();
  // One in twenty of the synthetic images is taken, as each path costs every stage at seven radii
  // in each form.
  for (size_t i = 0; i < synthetic.size(); i += 20) paths.push_back(synthetic[i]);
  for (const std::string& path : yextest::PairImagePaths()) paths.push_back(path);
  for (const std::string& path : paths) {
    std::optional<Rows> image = yextest::LoadGrayBmp(path);
    // Stops the test before the image is dereferenced below; the paths after it are not tried.
    ASSERT_TRUE(image.has_value());
    // The second image: the grey image's own binarization, a G-like image.
    Rows second = image->Copy();
    // These two calls run outside Under, in whatever form the library picks by itself. That does
    // not matter to the comparison, since their result is a fixed input to all forms. The box mean
    // turns the 0 and 255 of the binarization into greys in between.
    Y_ASSERT_OK(YFExtractBinarizeSimple(second.width(), second.height(), second.get(), 3));
    Y_ASSERT_OK(YFExtractBoxMean(second.width(), second.height(), second.get(), 8));
    // The images are moved because neither is needed again; second was copied from image before
    // this.
    ExpectFormsAgree({path, std::move(*image), std::move(second)}, {1, 3, 5, 7, 16, 64, 128});
  }
}

// ---- The row kernels of the binarizations, the G image and the bad-area mask ------------------------

// The kernel forms this build and processor run, the scalar one first.
std::vector<YFExtractKernelForm> KernelForms() {
  // Unlike VectorForms, this also asks whether the build contains each form. The order runs from
  // lowest to highest, and later tests rely on it by taking back() as the best form available.
  std::vector<YFExtractKernelForm> forms = {YFExtractKernelForm::kScalar};
  if (kYFExtractSse2Built) forms.push_back(YFExtractKernelForm::kSse2);
  if (kYFExtractAvx2Built && ycore::ProcessorHasAvx2()) forms.push_back(YFExtractKernelForm::kAvx2);
  return forms;
}

const char* FormName(YFExtractKernelForm form) {
  switch (form) {
    case YFExtractKernelForm::kScalar:
      return "scalar";
    case YFExtractKernelForm::kSse2:
      return "SSE2";
    case YFExtractKernelForm::kAvx2:
      return "AVX2";
  }
  // Reached only for a value outside the enumeration.
  return "?";
}

// Widths around every lane edge (8, 16 and 32 pixels, the doubled grid's
// 16-position steps) and a long row.
const YInt32 kRowWidths[] = {0, 1, 2, 3, 7, 8, 9, 10, 15, 16, 17, 18, 23, 24, 25, 31, 32, 33, 34, 47, 63, 64, 65, 333};

// One row kernel through a form's table: every output byte of a row of
// width w made from the random inputs that seed gives (the same inputs for
// every form).
struct RowKernelCase {
  const char* name;
  std::function<std::vector<YUInt8>(YFExtractKernelForm form, YInt32 w, unsigned seed)> run;
};

// Gives n + 1 values in lo .. hi, both ends included. The extra element keeps data() usable at
// width 0, and where the row is overwritten in place it reveals a write past the end. The
// generator is shared by reference, so the order of the calls is part of what a seed means.
template <typename T>
std::vector<T> RandomRow(std::mt19937& random, YInt32 n, YInt64 lo, YInt64 hi) {
  std::uniform_int_distribution<YInt64> value(lo, hi);
  std::vector<T> row(static_cast<size_t>(std::max(n, 0)) + 1);
  for (T& v : row) v = static_cast<T>(value(random));
  return row;
}

// Adds the values' raw bytes, so rows of any element size compare as one byte vector. A mismatch
// at byte i lies in element i / sizeof(T) of its row.
template <typename T>
void Append(std::vector<YUInt8>* out, const std::vector<T>& values) {
  const size_t at = out->size();
  out->resize(at + values.size() * sizeof(T));
  if (!values.empty()) std::memcpy(out->data() + at, values.data(), values.size() * sizeof(T));
}

// A binarization row of n windows over sums of Sum: counts up to maxCount
// and sums within a few of (v + 1) count (where the pixel just reaches its
// mean or just misses it) or anywhere in 0 .. 255 count, over starts
// anywhere (the prefix sums wrap).
// With second (three windows), the second window's result is a random
// binary row in place of its sums.
template <typename Sum>
std::vector<YUInt8> BinarizeRowCase(YFExtractKernelForm form, YInt32 w, unsigned seed, YInt32 n, YInt64 maxCount,
                                    bool second = false) {
  // Seeded afresh on each call, and no draw depends on the form, so all forms see the same inputs.
  // All three windows are filled even when n is 1.
  std::mt19937 random(seed);
  const std::vector<YUInt8> row = RandomRow<YUInt8>(random, w, 0, 255), gRow = RandomRow<YUInt8>(random, w, 0, 255);
  std::vector<YUInt8> secondRow = RandomRow<YUInt8>(random, w, 0, 1);
  for (YUInt8& v : secondRow) v = static_cast<YUInt8>(v * 255);
  std::vector<Sum> ends[3], starts[3];
  std::vector<YUInt16> counts[3];
  std::uniform_int_distribution<YInt64> count(1, maxCount), near(-2, 2), pick(0, 3);
  for (YInt32 i = 0; i < 3; i++) {
    // Starts cover the full range of Sum, so that many of the ends wrap past it.
    starts[i] = RandomRow<Sum>(random, w, 0, sizeof(Sum) == 2 ? 0xFFFF : 0xFFFFFFFF);
    ends[i] = starts[i];
    // The spare element past the row has a count of 1 as well, so no count is ever zero.
    counts[i].assign(static_cast<size_t>(w) + 1, 1);
    for (YInt32 x = 0; x < w; x++) {
      // One count in four is the maximum. maxCount must keep 255 * maxCount within Sum: 255 gives
      // 65,025 for 16 bits and 65,535 gives 16,711,425 for 32 bits.
      const YInt64 c = pick(random) == 0 ? maxCount : count(random);
      // Three sums in four are aimed at the decision's edge. For a pixel of 100 and a count of 9
      // the centre is 101 * 9 = 909, spread over 907 to 911: at 908 the mean rounds down to 100,
      // at 909 it is 101.
      YInt64 sum = pick(random) == 0 ? std::uniform_int_distribution<YInt64>(0, 255 * c)(random)
                                     : (row[x] + 1) * c + near(random);
      // Keeps the sum to what c bytes can add up to. A pixel of 255 aims at 256 * c, which is cut
      // to 255 * c, and a pixel of 0 with a count of 1 can aim at -1, which becomes 0.
      sum = std::clamp<YInt64>(sum, 0, 255 * c);
      counts[i][x] = static_cast<YUInt16>(c);
      // The addition may wrap, and subtracting the start in the same width still gives the sum. In
      // 16 bits a start of 65,000 and a sum of 909 end at 373, and 373 - 65,000 is 909 again
      // modulo 65,536.
      ends[i][x] = static_cast<Sum>(starts[i][x] + static_cast<Sum>(sum));
    }
  }
  const YInt32 t1 = std::uniform_int_distribution<YInt32>(0, 255)(random);
  const YInt32 t2 = std::uniform_int_distribution<YInt32>(0, 255)(random);
  // One byte longer than the row and filled with 0xEE, so a form that writes past w changes the
  // last byte and fails the comparison.
  std::vector<YUInt8> out(static_cast<size_t>(w) + 1, 0xEE);
  YFExtractBinarizeRow<Sum> r{w, n, {}, {}, {}, row.data(), gRow.data(), t1, t2, out.data(), nullptr};
  for (YInt32 i = 0; i < 3; i++) {
    // With a known second row the pointers of window 1 stay null, so a kernel that read them would
    // fail at once rather than use stale sums.
    if (second && i == 1) continue;  // not read
    r.ends[i] = ends[i].data();
    r.starts[i] = starts[i].data();
    r.counts[i] = counts[i].data();
  }
  if (second) r.second = secondRow.data();
  // The form is chosen through its kernel table, not the library-wide switches, so Under plays no
  // part in the row tests.
  YFExtractBinarizeRowWith(YFExtractBinarizeKernelsFor(form), r);
  return out;
}

const std::vector<RowKernelCase>& RowKernelCases() {
  static const std::vector<RowKernelCase> cases = {
      {"binarization, one window, 16-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         return BinarizeRowCase<YUInt16>(form, w, seed, 1, 255);
       }},
      {"binarization, three windows, 16-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         return BinarizeRowCase<YUInt16>(form, w, seed, 3, 255);
       }},
      {"binarization, three windows, the second known, 16-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         return BinarizeRowCase<YUInt16>(form, w, seed, 3, 255, true);
       }},
      {"binarization, three windows, the second known, 32-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         return BinarizeRowCase<YUInt32>(form, w, seed, 3, 65535, true);
       }},
      {"binarization, one window, 32-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         return BinarizeRowCase<YUInt32>(form, w, seed, 1, 65535);
       }},
      {"binarization, three windows, 32-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         return BinarizeRowCase<YUInt32>(form, w, seed, 3, 65535);
       }},
      {"window means, 16-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         // Counts 1 .. 255 and sums up to 255 count, most of them at or next
         // to a multiple of the count (where a quotient is an integer or
         // just misses one), over starts anywhere (the prefix sums wrap).
         std::mt19937 random(seed);
         const std::vector<YUInt16> starts = RandomRow<YUInt16>(random, w, 0, 0xFFFF);
         std::vector<YUInt16> ends(starts), counts(static_cast<size_t>(w) + 1, 1);
         std::uniform_int_distribution<YInt32> count(1, 255), mean(0, 255), near(-1, 1), pick(0, 3);
         for (YInt32 x = 0; x < w; x++) {
           const YInt32 c = pick(random) == 0 ? 255 : count(random);
           // For a count of 7 and a mean of 20 the sums are 139, 140 and 141, whose quotients are
           // 19, 20 and 20. The clamp covers a mean of 0 with -1 and a mean of 255 with +1.
           const YInt32 sum = pick(random) == 0 ? std::uniform_int_distribution<YInt32>(0, 255 * c)(random)
                                                : std::clamp(mean(random) * c + near(random), 0, 255 * c);
           counts[x] = static_cast<YUInt16>(c);
           ends[x] = static_cast<YUInt16>(starts[x] + sum);
         }
         std::vector<YUInt8> out(static_cast<size_t>(w) + 1, 0xEE);
         YFExtractWindowMeansRow16With(YFExtractMeanRowKernelsFor(form), w, ends.data(), starts.data(), counts.data(),
                                       out.data());
         return out;
       }},
      {"summed windows, differences of two rows of 16-bit sums",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::mt19937 random(seed);
         // The two rows are independent, so b often exceeds a and the 16-bit difference wraps.
         const std::vector<YUInt16> a = RandomRow<YUInt16>(random, w, 0, 0xFFFF),
                                    b = RandomRow<YUInt16>(random, w, 0, 0xFFFF);
         std::vector<YUInt16> d(static_cast<size_t>(w) + 1, 0xEEEE);
         YFExtractWindowDifferences16(form, w, a.data(), b.data(), d.data());
         std::vector<YUInt8> out;
         Append(&out, d);
         return out;
       }},
      {"G image, column sums of three rows",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::mt19937 random(seed);
         const std::vector<YUInt8> a = RandomRow<YUInt8>(random, w, 0, 255), b = RandomRow<YUInt8>(random, w, 0, 255),
                                   c = RandomRow<YUInt8>(random, w, 0, 255);
         // Three bytes add up to at most 765, so 16 bits hold each sum. The element past the row
         // keeps 0xEEEE unless a form writes too far.
         std::vector<YUInt16> sums(static_cast<size_t>(w) + 1, 0xEEEE);
         YFExtractColumnSums3With(YFExtractGImageKernelsFor(form), w, a.data(), b.data(), c.data(), sums.data());
         std::vector<YUInt8> out;
         Append(&out, sums);
         return out;
       }},
      {"G image, flags of the full grid",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::mt19937 random(seed);
         // Column sums of binary rows (multiples of 255) and any others up to
         // three bytes, so that the 3x3 sums cross both ends of the mixed range.
         std::vector<YUInt16> sums = RandomRow<YUInt16>(random, w, 0, 765);
         std::uniform_int_distribution<int> pick(0, 5);
         for (YUInt16& s : sums) {
           // About half of the sums become 0, 255, 510 or 765; the remainder folds 1020 back to 0
           // and 1275 to 255. The next line makes about one in six a value from 0 to 5, so that
           // 3x3 sums near the low end occur.
           if (pick(random) < 3) s = static_cast<YUInt16>(255 * pick(random) % 1020);
           if (pick(random) == 0) s = static_cast<YUInt16>(pick(random));
         }
         // Some 3x3 sums at the range's ends exactly: 8, 9, 2286, 2287.
         const int kEnds[] = {8, 9, 2286, 2287};
         // Only odd positions are changed, so both neighbours keep the values the sum was made
         // from. With neighbours 765 and 765 and a target of 2286 the middle becomes 756; with 255
         // and 765 it would need 1266, more than three bytes can give, and is left alone.
         for (YInt32 X = 1; X + 1 < w; X += 2) {
           const int rest = kEnds[pick(random) % 4] - sums[X - 1] - sums[X + 1];
           if (rest >= 0 && rest <= 765) sums[X] = static_cast<YUInt16>(rest);
         }
         const std::vector<YUInt8> o = RandomRow<YUInt8>(random, w, 0, 255);
         std::vector<YUInt32> f(static_cast<size_t>(w) + 1, 0);
         YFExtractGFlagsRowWith(YFExtractGImageKernelsFor(form), w, sums.data(), o.data(), f.data());
         std::vector<YUInt8> out;
         Append(&out, f);
         return out;
       }},
      {"G image, flags of the doubled grid",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::mt19937 random(seed);
         std::uniform_int_distribution<int> pick(0, 3);
         // About three quarters of the bytes become 0 or 255 in equal shares and the others keep
         // any value, so the kernels are also compared on rows that are not strictly binary.
         auto binaryish = [&](YInt32 n) {
           std::vector<YUInt8> row = RandomRow<YUInt8>(random, n, 0, 255);
           for (YUInt8& v : row) {
             if (pick(random) != 0) v = pick(random) < 2 ? 0 : 255;
           }
           return row;
         };
         const std::vector<YUInt8> row = binaryish(w), neighbour = binaryish(w);
         const std::vector<YUInt8> o = RandomRow<YUInt8>(random, w, 0, 255);
         // The flags are on a grid twice as wide as the input rows: w pixels in, 2w flags out.
         const YInt32 W = 2 * w;
         std::vector<YUInt32> f(static_cast<size_t>(W) + 1, 0);
         YFExtractGDoubledFlagsRowWith(YFExtractGImageKernelsFor(form), W, row.data(), neighbour.data(), o.data(),
                                       f.data());
         std::vector<YUInt8> out;
         Append(&out, f);
         return out;
       }},
      {"G image, G values of the full and the doubled grid",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::vector<YUInt8> out;
         for (YInt32 scale : {1, 2}) {
           std::mt19937 random(seed + static_cast<unsigned>(scale));
           const YInt32 W = scale * w;
           // The rows run on past W, and there the ends equal the starts, so those differences are
           // zero.
           std::vector<YUInt32> starts = RandomRow<YUInt32>(random, W + 8, 0, 0xFFFFFFFF), ends = starts;
           std::uniform_int_distribution<YInt64> valid(0, 65535);
           std::uniform_int_distribution<int> pick(0, 4);
           for (YInt32 X = 0; X < W; X++) {
             // Each difference packs two counts, s in the low 16 bits and t, never above s, in the
             // high 16. For s = 10 and t = 4 it is 10 + 4 * 65,536 = 262,154. Both at 65,535 give
             // 2^32 - 1, which still fits. Small values, full ones and t equal to s are made
             // frequent on purpose.
             const YInt64 s = pick(random) == 0 ? pick(random) : (pick(random) == 0 ? 65535 : valid(random));
             const YInt64 t = pick(random) == 0 ? s : std::uniform_int_distribution<YInt64>(0, s)(random);
             ends[X] = static_cast<YUInt32>(starts[X] + static_cast<YUInt32>(s + (t << 16)));
           }
           const std::vector<YUInt8> o = RandomRow<YUInt8>(random, w, 0, 255);
           std::vector<YUInt8> g(static_cast<size_t>(w) + 1, 0xEE);
           const YFExtractGRow row = {w, scale, ends.data(), starts.data(), o.data(), g.data()};
           YFExtractGRowWith(YFExtractGImageKernelsFor(form), row);
           out.insert(out.end(), g.begin(), g.end());
         }
         return out;
       }},
      {"bad-area mask, coherence flags",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::mt19937 random(seed);
         const std::vector<YUInt8> c = RandomRow<YUInt8>(random, w, 0, 255);
         std::vector<YUInt8> out;
         // The thresholds include both ends of a byte and the pair 127 and 128, where a comparison
         // of signed bytes would change sign.
         for (YUInt8 t : {0, 1, 100, 127, 128, 254, 255}) {
           std::vector<YUInt8> f(static_cast<size_t>(w) + 1, 0xEE);
           YFExtractCoherenceFlagsRowWith(YFExtractBadAreaKernelsFor(form), w, c.data(), t, f.data());
           out.insert(out.end(), f.begin(), f.end());
         }
         return out;
       }},
      {"bad-area mask, a row with no singular point near",
       [](YFExtractKernelForm form, YInt32 w, unsigned seed) {
         std::mt19937 random(seed);
         std::vector<YUInt8> out;
         // Majority thresholds of small and large windows and the limit
         // 2^31 - 1, with counts at it and one either side.
         for (YInt64 half : {YInt64{0}, YInt64{12}, YInt64{4512}, YInt64{0x7FFFFFFF}}) {
           std::vector<YUInt32> starts = RandomRow<YUInt32>(random, w, 0, 0xFFFFFFFF), ends = starts;
           // half is the majority limit of a window of 2 * half + 1 positions: 12 belongs to 25
           // and 4512 to 9025. For the largest half the range is capped at 2^31 - 1.
           std::uniform_int_distribution<YInt64> any(0, std::min<YInt64>(2 * half + 1, 0x7FFFFFFF)), near(-1, 1);
           std::uniform_int_distribution<int> pick(0, 2);
           for (YInt32 x = 0; x < w; x++) {
             // About two counts in three are half - 1, half or half + 1, where the majority
             // decision flips. The clamp turns -1 into 0 when half is 0 and holds the largest half
             // at the limit.
             const YInt64 count = std::clamp<YInt64>(pick(random) == 0 ? any(random) : half + near(random), 0, 0x7FFFFFFF);
             ends[x] = static_cast<YUInt32>(starts[x] + static_cast<YUInt32>(count));
           }
           const std::vector<YUInt8> c = RandomRow<YUInt8>(random, w, 0, 255);
           std::vector<YUInt8> o = RandomRow<YUInt8>(random, w, 0, 255);
           // The totals start at 7 and 3 instead of zero, so a form that overwrites them where the
           // scalar kernel adds to them gives different bytes.
           YInt64 sum = 7, good = 3;
           YFExtractBadAreaRowWith(YFExtractBadAreaKernelsFor(form),
                                   {w, ends.data(), starts.data(), static_cast<YInt32>(half), c.data(), o.data()}, &sum,
                                   &good);
           out.insert(out.end(), o.begin(), o.end());
           Append(&out, std::vector<YInt64>{sum, good});
         }
         return out;
       }},
  };
  return cases;
}

// Every row kernel of every form the machine runs gives the scalar row
// kernel's bytes, on random rows at every lane edge and at offsets into
// the rows (the forms' unaligned loads).
TEST(WindowKernelsTest, RowKernelsOfEveryFormGiveTheScalarRows) {
  // Where only the scalar form can run, the loop below finds nothing to compare and the test
  // passes.
  const std::vector<YFExtractKernelForm> forms = KernelForms();
  for (const RowKernelCase& kernel : RowKernelCases()) {
    unsigned seed = 1;
    for (YInt32 w : kRowWidths) {
      // The seed moves on with each trial and width, giving 24 * 4 = 96 seeds, and starts again at
      // 1 for each kernel. Name, width and seed from a failure message are enough to repeat the
      // case.
      for (int trial = 0; trial < 4; trial++, seed++) {
        const std::vector<YUInt8> scalar = kernel.run(YFExtractKernelForm::kScalar, w, seed);
        for (YFExtractKernelForm form : forms) {
          if (form == YFExtractKernelForm::kScalar) continue;
          const std::vector<YUInt8> vector = kernel.run(form, w, seed);
          // Checked first, because the loop below indexes both vectors with the scalar size.
          ASSERT_EQ(scalar.size(), vector.size()) << kernel.name;
          for (size_t i = 0; i < scalar.size(); i++) {
            ASSERT_EQ(scalar[i], vector[i]) << kernel.name << ", width " << w << ", seed " << seed << ", "
                                            << FormName(form) << ": byte " << i << " of " << scalar.size();
          }
        }
      }
    }
  }
}

// A table's row for a form is its own, else the next lower form's: tables
// of a scalar row alone, of scalar and SSE2 rows, of scalar and AVX2 rows
// and of all three, asked for each form, and the chooser's row under the
// switches (AVX2 turned off forces the AVX2 form down to SSE2).
TEST(WindowKernelsTest, AFormWithoutARowTakesTheNextLowerFormsRow) {
  using F = YFExtractKernelForm;
  // A stand-alone kernel type whose mark tells which row was picked. The marks equal the forms'
  // numeric values, which the comparison with highest further down depends on.
  struct Marks {
    int mark;
  };
  constexpr YFExtractKernelRow<Marks> scalarOnly[] = {{F::kScalar, {0}}};
  constexpr YFExtractKernelRow<Marks> upToSse2[] = {{F::kScalar, {0}}, {F::kSse2, {1}}};
  constexpr YFExtractKernelRow<Marks> skipsSse2[] = {{F::kScalar, {0}}, {F::kAvx2, {2}}};
  constexpr YFExtractKernelRow<Marks> all[] = {{F::kScalar, {0}}, {F::kSse2, {1}}, {F::kAvx2, {2}}};
  // A lookup goes only downwards: SSE2 asked of the table that skips it gives the scalar mark 0,
  // not AVX2's 2, while AVX2 asked of the table ending at SSE2 gives 1.
  const struct {
    F form;
    int scalarOnly, upToSse2, skipsSse2, all;
  } cases[] = {{F::kScalar, 0, 0, 0, 0}, {F::kSse2, 0, 1, 0, 1}, {F::kAvx2, 0, 1, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(FormName(c.form));
    EXPECT_EQ(c.scalarOnly, YFExtractKernelsOfForm(scalarOnly, c.form).mark);
    EXPECT_EQ(c.upToSse2, YFExtractKernelsOfForm(upToSse2, c.form).mark);
    EXPECT_EQ(c.skipsSse2, YFExtractKernelsOfForm(skipsSse2, c.form).mark);
    EXPECT_EQ(c.all, YFExtractKernelsOfForm(all, c.form).mark);
  }
  const int highest = static_cast<int>(KernelForms().back());
  // This table has no AVX2 row, so on a machine whose highest form is 2 the expected mark is 1.
  EXPECT_EQ(std::min(highest, 1), YFExtractChooseKernelForm(upToSse2).mark);
  EXPECT_EQ(highest, YFExtractChooseKernelForm(all).mark);
  // The switches are set directly here, so each must be turned back before the next is tried and
  // before the test ends. The checks are EXPECT, not ASSERT, so a failure still reaches the lines
  // that reset them.
  ycore::SetAvx2Disabled(true);
  EXPECT_EQ(std::min(highest, 1), YFExtractChooseKernelForm(all).mark);
  EXPECT_EQ(kYFExtractSse2Built ? 1 : 0, YFExtractChooseKernelForm(upToSse2).mark);
  ycore::SetAvx2Disabled(false);
  ycore::SetSimdDisabled(true);
  EXPECT_EQ(0, YFExtractChooseKernelForm(all).mark);
  ycore::SetSimdDisabled(false);
}

// The chooser fills each table with its form's kernels alone: none for the
// scalar form, SSE2's for SSE2, both sets for AVX2.
TEST(WindowKernelsTest, TheTablesHoldTheKernelsOfTheirFormAlone) {
  for (YFExtractKernelForm form : KernelForms()) {
    SCOPED_TRACE(FormName(form));
    // The sse2 flag is true for the AVX2 form as well, because its tables carry both sets of
    // kernels.
    const bool sse2 = form != YFExtractKernelForm::kScalar, avx2 = form == YFExtractKernelForm::kAvx2;
    const YFExtractBinarizeKernels b = YFExtractBinarizeKernelsFor(form);
    const YFExtractGImageKernels g = YFExtractGImageKernelsFor(form);
    const YFExtractBadAreaKernels m = YFExtractBadAreaKernelsFor(form);
    for (bool set : {b.row16 != nullptr, b.row32 != nullptr, g.columnSums != nullptr, g.flags != nullptr,
                     g.doubledFlags != nullptr, g.gRow != nullptr, m.flags != nullptr, m.row != nullptr}) {
      EXPECT_EQ(sse2, set);
    }
    // The wide members must be null for the SSE2 form, or a table asked for SSE2 would run AVX2
    // code. Of the mean-row table only the AVX2 member is checked.
    for (bool set : {b.wide16 != nullptr, b.wide32 != nullptr, g.columnSumsWide != nullptr, g.flagsWide != nullptr,
                     g.doubledFlagsWide != nullptr,
                     g.gRowWide != nullptr,
                     m.rowWide != nullptr, YFExtractMeanRowKernelsFor(form).means16Avx2 != nullptr}) {
      EXPECT_EQ(avx2, set);
    }
  }
  // What the switches choose.
  ycore::SetSimdDisabled(true);
  EXPECT_EQ(YFExtractKernelForm::kScalar, YFExtractChooseKernelForm());
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(true);
  EXPECT_EQ(kYFExtractSse2Built ? YFExtractKernelForm::kSse2 : YFExtractKernelForm::kScalar,
            YFExtractChooseKernelForm());
  ycore::SetAvx2Disabled(false);
  // With both switches off again the chooser must return to the highest form that the build and
  // processor share.
  EXPECT_EQ(KernelForms().back(), YFExtractChooseKernelForm());
}

}  // namespace
