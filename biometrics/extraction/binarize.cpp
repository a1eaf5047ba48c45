// The G image and binarization: a pixel turns white (255) when its grey value
// reaches the mean of a window around it, black (0) otherwise; the window's
// size follows the G image, the orientation-corrected share of mixed
// (black-and-white) 3x3 neighbourhoods around each pixel.  Window sums are
// running sums; images changed in place keep the rows still needed in a
// ring of copies.  One body over the vector window sums and the row kernels
// of the stage's form (their SSE2 forms in binarize_sse2.cpp), the 64-bit
// running sums for windows the vector ones cannot hold.  Where the
// binarization for G ran at the second window's radius on the same image,
// the three-window binarization takes that window's result from it and
// sums only the other two.  Two or three windows of 16-bit sums share one
// set of summed rows (YFExtractSummedWindows16), a subtraction a row each.
#include "biometrics/extraction/image_stages_private.h"
#include "biometrics/extraction/window_sums_private.h"

#include "core/kit/simd.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

const YUInt8 kYFExtractGCorrection[64] = {100, 100, 100, 100, 99, 99, 98, 98, 97, 96, 95, 94, 93, 92, 91, 90,
                                          89,  88,  87,  86,  85, 84, 83, 82, 81, 80, 80, 79, 79, 78, 78, 78,
                                          78,  78,  78,  78,  79, 79, 80, 80, 81, 82, 83, 84, 85, 86, 87, 88,
                                          89,  90,  91,  92,  93, 94, 95, 96, 97, 98, 98, 99, 99, 100, 100, 100};
static_assert(std::size(kYFExtractGCorrection) == 64, "one correction per orientation mod 64");

namespace {

// A window count: valid positions in the low 32 bits, mixed ones above.
constexpr YInt64 kValid = 1, kMixed = YInt64{1} << 32;

inline YUInt8 GValue(YInt64 counts, YInt32 orientation) noexcept {
  const YInt64 s = counts & 0xFFFFFFFF, t = counts >> 32;
  if (s == 0) return 0;
  return static_cast<YUInt8>(kYFExtractGCorrection[(orientation & 0x7F) % 64] * (t * 255 / s) / 100);
}

// Binarizes image in place against the (2 r_i + 1)² means, the radius of
// each pixel chosen by radiusOf(x, y) among the n given.
template <YInt32 N, typename RadiusOf>
YResult BinarizeInPlace(YInt32 w, YInt32 h, YUInt8** image, const YInt32 (&radii)[N], RadiusOf radiusOf) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  YInt64 largest = 0;
  for (YInt32 r : radii) largest = std::max<YInt64>(largest, r);
  // The copies of the rows already binarized that the windows still read.
  YFExtractReplacedRows grey;
  Y_CHECK(grey.Allocate(image, w, std::min<YInt64>(2 * largest + 1, h)));
  auto rowOf = [&](YInt32 q) { return grey.Row(q); };
  YFExtractWindowRows windows[N];
  for (YInt32 i = 0; i < N; i++) {
    Y_CHECK(windows[i].Allocate(w, h, radii[i]));
    windows[i].Begin(rowOf);
  }
  for (YInt32 y = 0; y < h; y++) {
    for (YFExtractWindowRows& window : windows) window.Compute(y);
    const YUInt8* row = grey.Keep(y);
    for (YInt32 x = 0; x < w; x++) image[y][x] = windows[radiusOf(x, y)].Reaches(x, row[x]) ? 255 : 0;
    for (YFExtractWindowRows& window : windows) window.Advance(y, rowOf);
  }
  return Y_OK;
}

// N windows with sums of their own (YFExtractWindowSums16 or 32), one a
// radius, as a set: YFExtractSummedWindows16's calls.
template <YInt32 N, typename Window>
class OwnWindows {
 public:
  using Sum = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const Window&>().Ends())>>;
  YResult Allocate(YInt32 w, YInt32 h, const YInt32 (&radii)[N]) noexcept {
    for (YInt32 i = 0; i < N; i++) Y_CHECK(windows_[i].Allocate(w, h, radii[i]));
    return Y_OK;
  }
  template <typename RowOf>
  void Begin(RowOf rowOf) noexcept {
    for (Window& window : windows_) window.Begin(rowOf);
  }
  void Compute(YInt32 y) noexcept {
    for (Window& window : windows_) window.Compute(y);
  }
  template <typename RowOf>
  void Advance(YInt32 y, RowOf rowOf) noexcept {
    for (Window& window : windows_) window.Advance(y, rowOf);
  }
  const Sum* Ends(YInt32 i) const noexcept { return windows_[i].Ends(); }
  const Sum* Starts(YInt32 i) const noexcept { return windows_[i].Starts(); }
  const YUInt16* Counts(YInt32 i) const noexcept { return windows_[i].Counts(); }

 private:
  Window windows_[N];
};

// The windows of several radii from shared summed rows.
template <YInt32 N>
class SummedWindows : public YFExtractSummedWindows16 {
 public:
  using Sum = YUInt16;
  YResult Allocate(YInt32 w, YInt32 h, const YInt32 (&radii)[N]) noexcept {
    return YFExtractSummedWindows16::Allocate(w, h, N, radii);
  }
};

// Row y's window sums (after Compute(y)) into the row that the row kernels
// read: window i of the N summed in the row's slot slots[i].
template <YInt32 N, typename Windows, typename Sum>
void SetWindows(const Windows& windows, const YInt32 (&slots)[N], YFExtractBinarizeRow<Sum>* r) noexcept {
  for (YInt32 i = 0; i < N; i++) {
    r->ends[slots[i]] = windows.Ends(i);
    r->starts[slots[i]] = windows.Starts(i);
    r->counts[slots[i]] = windows.Counts(i);
  }
}

// What an in-place binarization over the vector windows takes besides its
// windows: the image, the G image choosing among n (1 or 3) windows by the
// thresholds t1 and t2 (gImage NULL for one window), and the second
// window's binary rows where they are known (NULL: summed here).
struct InPlaceBinarization {
  YFExtractPlane<YUInt8> image;
  YUInt8* const* gImage;
  YInt32 t1, t2, n;
  YUInt8* const* second;
};

// BinarizeInPlace over the vector windows (16- or 32-bit sums), for radii
// whose every window holds at most 65,535 positions, the G image choosing
// as there, the N windows summed here in the slots given (with b.second,
// N = 2: the first and the third summed).
template <YInt32 N, typename Windows>
YResult BinarizeInPlaceOverWindowSums(const InPlaceBinarization& b, const YInt32 (&radii)[N],
                                      const YInt32 (&slots)[N]) noexcept {
  using Sum = typename Windows::Sum;
  const YInt32 w = b.image.w, h = b.image.h;
  YUInt8** const image = b.image.rows;
  YUInt8* const* const gImage = b.gImage;
  YUInt8* const* const second = b.second;
  const YFExtractBinarizeKernels kernels = YFExtractBinarizeKernelsFor(YFExtractChooseKernelForm());
  YInt64 largest = 0;
  for (YInt32 r : radii) largest = std::max<YInt64>(largest, r);
  // The grey rows already binarized that the windows still read.
  YFExtractRing<YUInt8> grey;
  Y_CHECK(grey.Allocate(w, std::min<YInt64>(2 * largest + 1, h)));
  YInt32 kept = -1;  // rows 0..kept are in the ring
  auto rowOf = [&](YInt32 q) -> const YUInt8* { return q <= kept ? grey.Row(q) : image[q]; };
  Windows windows;
  Y_CHECK(windows.Allocate(w, h, radii));
  windows.Begin(rowOf);
  YFExtractBinarizeRow<Sum> r{w, b.n, {}, {}, {}, nullptr, nullptr, b.t1, b.t2, nullptr, nullptr};
  for (YInt32 y = 0; y < h; y++) {
    windows.Compute(y);
    SetWindows(windows, slots, &r);
    YUInt8* row = grey.Row(y);
    std::memcpy(row, image[y], static_cast<YSizeType>(w));
    kept = y;
    r.row = row;
    r.gRow = gImage != nullptr ? gImage[y] : nullptr;
    r.second = second != nullptr ? second[y] : nullptr;
    r.out = image[y];
    YFExtractBinarizeRowWith(kernels, r);
    windows.Advance(y, rowOf);
  }
  return Y_OK;
}

// Over 16-bit sums where every window holds at most 255 positions (shared
// summed rows for two windows or more), else 32-bit ones.
template <YInt32 N>
YResult BinarizeInPlaceOverWindowSums(const InPlaceBinarization& b, const YInt32 (&radii)[N],
                                      const YInt32 (&slots)[N]) noexcept {
  bool fits16 = true;
  for (YInt32 r : radii) fits16 = fits16 && YFExtractBinarizeFits16(b.image.w, b.image.h, r);
  if (fits16 && N > 1) return BinarizeInPlaceOverWindowSums<N, SummedWindows<N>>(b, radii, slots);
  if (fits16) return BinarizeInPlaceOverWindowSums<N, OwnWindows<N, YFExtractWindowSums16>>(b, radii, slots);
  return BinarizeInPlaceOverWindowSums<N, OwnWindows<N, YFExtractWindowSums32>>(b, radii, slots);
}

// One window's binarization into another image over the vector windows:
// the image itself is left unchanged, so the window reads its rows.
template <typename Window>
YResult BinarizeToOverWindowSums(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 r) noexcept {
  using Sum = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const Window&>().Ends())>>;
  const YFExtractBinarizeKernels kernels = YFExtractBinarizeKernelsFor(YFExtractChooseKernelForm());
  auto rowOf = [&](YInt32 q) -> const YUInt8* { return image[q]; };
  Window window;
  Y_CHECK(window.Allocate(w, h, r));
  window.Begin(rowOf);
  YFExtractBinarizeRow<Sum> row{w, 1, {window.Ends()}, {window.Starts()}, {window.Counts()}, nullptr, nullptr, 0, 0,
                                nullptr, nullptr};
  for (YInt32 y = 0; y < h; y++) {
    window.Compute(y);
    row.row = image[y];
    row.out = destination[y];
    YFExtractBinarizeRowWith(kernels, row);
    window.Advance(y, rowOf);
  }
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractBinarizeSimple(const YFExtractPlane<YUInt8>& imagePlane, const Params& p) noexcept {
  const YInt32 w = imagePlane.w, h = imagePlane.h;
  YUInt8** const image = imagePlane.rows;
  const YInt32 r = p.BinarizationWindow2;
  const YInt32 radii[1] = {r};
  if (w > 0 && h > 0 && YFExtractBinarizeFitsSse2(w, h, r)) {
    return BinarizeInPlaceOverWindowSums(InPlaceBinarization{imagePlane, nullptr, 0, 0, 1, nullptr}, radii, {0});
  }
  return BinarizeInPlace(w, h, image, radii, [](YInt32, YInt32) { return 0; });
}

namespace {

// YFExtractBinarize, with second the image's binarization against the
// second window where it is known (NULL: summed here as the others).
template <typename Params>
YResult Binarize(const YFExtractPlane<YUInt8>& imagePlane, const YFExtractPlane<const YUInt8>& gPlane,
                 YUInt8* const* second, const Params& p) noexcept {
  const YInt32 w = imagePlane.w, h = imagePlane.h;
  YUInt8** const image = imagePlane.rows;
  YUInt8* const* const gImage = gPlane.rows;
  const YUInt8 t1 = p.BinarizationThreshold1, t2 = p.BinarizationThreshold2;
  const YInt32 r1 = p.BinarizationWindow1, r2 = p.BinarizationWindow2, r3 = p.BinarizationWindow3;
  // The ring holds the largest of the windows summed, so r1 or r2 above r3
  // is read from rows it holds.  With t2 above t1 the values t1..t2-1 take
  // the last rule, r3.
  const YInt32 radii[3] = {r1, r2, r3};
  const bool fits13 = YFExtractBinarizeFitsSse2(w, h, r1) && YFExtractBinarizeFitsSse2(w, h, r3);
  if (w > 0 && h > 0 && fits13 && second != nullptr) {
    const YInt32 summed[2] = {r1, r3};
    return BinarizeInPlaceOverWindowSums(InPlaceBinarization{imagePlane, gImage, t1, t2, 3, second}, summed, {0, 2});
  }
  if (w > 0 && h > 0 && fits13 && YFExtractBinarizeFitsSse2(w, h, r2)) {
    return BinarizeInPlaceOverWindowSums(InPlaceBinarization{imagePlane, gImage, t1, t2, 3, nullptr}, radii,
                                         {0, 1, 2});
  }
  // Windows past the vector sums: all three summed in 64 bits (the second
  // window's binary rows give the same bytes).
  return BinarizeInPlace(w, h, image, radii,
                         [&](YInt32 x, YInt32 y) { return YFExtractBinarizeWindowOf(gImage[y][x], t1, t2); });
}

}  // namespace

template <typename Params>
YResult YFExtractBinarize(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& gImage,
                          const Params& p) noexcept {
  return Binarize(image, gImage, nullptr, p);
}

template <typename Params>
YResult YFExtractBinarizeWithSecond(const YFExtractPlane<YUInt8>& image, const YFExtractPlane<const YUInt8>& gImage,
                                    const YFExtractPlane<const YUInt8>& second, const Params& p) noexcept {
  return Binarize(image, gImage, second.rows, p);
}

namespace {

// The binarization for G with the local means of windows rb and rc.
YResult BinarizeForG(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 rb, YInt32 rc) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  // Both means come from the unchanged image and each destination pixel is
  // written once, so any pair of radii works.
  auto rowOf = [&](YInt32 q) -> const YUInt8* { return image[q]; };
  if (std::max(rb, 0) == std::max(rc, 0)) {
    // One window: the two means are the same, and so is their average.
    if (YFExtractBinarizeFits16(w, h, rb)) return BinarizeToOverWindowSums<YFExtractWindowSums16>(w, h, image, destination, rb);
    if (YFExtractBinarizeFitsSse2(w, h, rb)) {
      return BinarizeToOverWindowSums<YFExtractWindowSums32>(w, h, image, destination, rb);
    }
    YFExtractWindowRows window;
    Y_CHECK(window.Allocate(w, h, rb));
    window.Begin(rowOf);
    for (YInt32 y = 0; y < h; y++) {
      window.Compute(y);
      for (YInt32 x = 0; x < w; x++) destination[y][x] = window.Reaches(x, image[y][x]) ? 255 : 0;
      window.Advance(y, rowOf);
    }
    return Y_OK;
  }
  YFExtractWindowRows b, c;
  Y_CHECK(b.Allocate(w, h, rb));
  Y_CHECK(c.Allocate(w, h, rc));
  b.Begin(rowOf);
  c.Begin(rowOf);
  for (YInt32 y = 0; y < h; y++) {
    b.Compute(y);
    c.Compute(y);
    for (YInt32 x = 0; x < w; x++) destination[y][x] = image[y][x] >= (c.Mean(x) + b.Mean(x)) / 2 ? 255 : 0;
    b.Advance(y, rowOf);
    c.Advance(y, rowOf);
  }
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractBinarizeForG(const YFExtractPlane<const YUInt8>& image, const YFExtractPlane<YUInt8>& destination,
                              const Params& p) noexcept {
  return BinarizeForG(image.w, image.h, image.rows, destination.rows, p.BinarizationWindowG, p.BinarizationWindowG);
}

namespace {

// The G image on a grid of scale x scale positions per pixel: position (X,
// Y) belongs to pixel (X / scale, Y / scale) and is usable inside the
// grid's frame and off bad pixels; a pixel's G is counted over the window
// around its first position.  The flag rows enter the window as it moves;
// the last pixel row replaced by G values is kept as it was, the only
// replaced row a later flag row reads.
template <YInt32 scale, typename MixedAt>
YResult GImageOnGrid(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r,
                     MixedAt mixedAt) noexcept {
  if (w <= 0 || h <= 0) return Y_OK;
  const YInt32 W = scale * w, H = scale * h;
  YFExtractWindowRows window;
  Y_CHECK(window.Allocate(W, H, r));
  YFExtractRing<YInt64> flags;
  Y_CHECK(flags.Allocate(W, std::min<YInt64>(2 * static_cast<YInt64>(std::max(r, 0)) + 1, H)));
  YFExtractBlock<YUInt8> replaced;
  Y_CHECK(replaced.Allocate(w));
  YInt32 replacedRow = -1, made = -1;
  auto binaryRow = [&](YInt32 q) -> const YUInt8* { return q == replacedRow ? replaced.get() : binary[q]; };
  auto flagsOf = [&](YInt32 Q) -> const YInt64* {
    while (made < Q) {
      made++;
      YInt64* f = flags.Row(made);
      std::fill(f, f + W, 0);
      if (made < 1 || made > H - 2) continue;
      const YUInt8* o = orientation[made / scale];
      for (YInt32 X = 1; X < W - 1; X++) {
        if ((o[X / scale] & 0x80) != 0) continue;
        f[X] = kValid + (YFExtractIsMixed(mixedAt(binaryRow, X, made)) ? kMixed : 0);
      }
    }
    return flags.Row(Q);
  };
  window.Begin(flagsOf);
  for (YInt32 Y = 0; Y < H; Y++) {
    window.Compute(Y);
    if (Y % scale == 0) {
      const YInt32 y = Y / scale;
      std::memcpy(replaced.get(), binary[y], static_cast<YSizeType>(w));
      replacedRow = y;
      for (YInt32 x = 0; x < w; x++) binary[y][x] = GValue(window.Sum(scale * x), orientation[y][x]);
    }
    window.Advance(Y, flagsOf);
  }
  return Y_OK;
}

// GImageOnGrid over the 32-bit window sums with the valid and mixed counts
// packed in their low and high 16 bits, for windows of at most 65,535
// positions: each grid row's flags and each pixel row's G values through
// the row kernels.  The flag ring has a row more than the window, as the
// rows are made as they enter.
template <YInt32 scale>
YResult GImageOverWindowSums(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept {
  const YFExtractGImageKernels kernels = YFExtractGImageKernelsFor(YFExtractChooseKernelForm());
  const YInt32 W = scale * w, H = scale * h;
  YFExtractWindowSums32 window;
  Y_CHECK(window.Allocate(W, H, r));
  YFExtractRing<YUInt32> flags;
  Y_CHECK(flags.Allocate(W, std::min<YInt64>(2 * static_cast<YInt64>(std::max(r, 0)) + 2, H)));
  YFExtractBlock<YUInt8> replaced;
  Y_CHECK(replaced.Allocate(w));
  // The column sums of the full grid's three rows.
  YFExtractBlock<YUInt16> sums;
  if constexpr (scale == 1) Y_CHECK(sums.Allocate(W));
  YInt32 replacedRow = -1, made = -1;
  auto binaryRow = [&](YInt32 q) -> const YUInt8* { return q == replacedRow ? replaced.get() : binary[q]; };
  auto flagsOf = [&](YInt32 Q) -> const YUInt32* {
    while (made < Q) {
      made++;
      YUInt32* f = flags.Row(made);
      std::fill(f, f + W, 0u);
      if (made < 1 || made > H - 2) continue;
      const YUInt8* o = orientation[made / scale];
      if constexpr (scale == 1) {
        YFExtractColumnSums3With(kernels, W, binaryRow(made - 1), binaryRow(made), binaryRow(made + 1), sums.get());
        YFExtractGFlagsRowWith(kernels, W, sums.get(), o, f);
      } else {
        // Doubled row Y reads pixel row Y / 2 and its row neighbour (below
        // for odd Y, above for even).
        const YInt32 y = made / 2;
        YFExtractGDoubledFlagsRowWith(kernels, W, binaryRow(y), binaryRow((made & 1) != 0 ? y + 1 : y - 1), o, f);
      }
    }
    return flags.Row(Q);
  };
  window.Begin(flagsOf);
  for (YInt32 Y = 0; Y < H; Y++) {
    if (Y % scale == 0) {
      window.Compute(Y);
      const YInt32 y = Y / scale;
      std::memcpy(replaced.get(), binary[y], static_cast<YSizeType>(w));
      replacedRow = y;
      YFExtractGRowWith(kernels, {w, scale, window.Ends(), window.Starts(), orientation[y], binary[y]});
    }
    // The prefix sums made with the columns for the rows that read them.
    window.Advance(Y, flagsOf, (Y + 1) % scale == 0);
  }
  return Y_OK;
}

}  // namespace

template <typename Params>
YResult YFExtractGImage(const YFExtractPlane<YUInt8>& binaryPlane, const YFExtractPlane<const YUInt8>& orientationPlane,
                        const Params& p) noexcept {
  const YInt32 w = binaryPlane.w, h = binaryPlane.h;
  YUInt8** const binary = binaryPlane.rows;
  YUInt8* const* const orientation = orientationPlane.rows;
  const YInt32 r = p.GImageWindow;
  if constexpr (std::is_same_v<Params, YFExtractLightParams>) {
    if (w > 0 && h > 0 && YFExtractWindowSums32::MaxCount(2 * w, 2 * h, r) <= 65535) {
      return GImageOverWindowSums<2>(w, h, binary, orientation, r);
    }
    // Doubled row Y reads pixel row Y / 2 and its row neighbour (below for
    // odd Y, above for even).
    return GImageOnGrid<2>(w, h, binary, orientation, r, [](auto rowOf, YInt32 X, YInt32 Y) {
      const YInt32 y = Y / 2;
      return YFExtractDoubledSum(rowOf(y), rowOf((Y & 1) != 0 ? y + 1 : y - 1), X);
    });
  } else {
    if (w > 0 && h > 0 && YFExtractWindowSums32::MaxCount(w, h, r) <= 65535) {
      return GImageOverWindowSums<1>(w, h, binary, orientation, r);
    }
    return GImageOnGrid<1>(w, h, binary, orientation, r, [](auto rowOf, YInt32 x, YInt32 y) {
      return YFExtractSum3x3(rowOf(y - 1), rowOf(y), rowOf(y + 1), x);
    });
  }
}

template YResult YFExtractBinarizeSimple(const YFExtractPlane<YUInt8>&, const YFExtractParams&) noexcept;
template YResult YFExtractBinarize(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                   const YFExtractParams&) noexcept;
template YResult YFExtractBinarizeForG(const YFExtractPlane<const YUInt8>&, const YFExtractPlane<YUInt8>&,
                                       const YFExtractParams&) noexcept;
template YResult YFExtractBinarizeWithSecond(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                             const YFExtractPlane<const YUInt8>&, const YFExtractParams&) noexcept;
template YResult YFExtractGImage(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                 const YFExtractParams&) noexcept;
template YResult YFExtractBinarizeSimple(const YFExtractPlane<YUInt8>&, const YFExtractLightParams&) noexcept;
template YResult YFExtractBinarize(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                   const YFExtractLightParams&) noexcept;
template YResult YFExtractBinarizeForG(const YFExtractPlane<const YUInt8>&, const YFExtractPlane<YUInt8>&,
                                       const YFExtractLightParams&) noexcept;
template YResult YFExtractBinarizeWithSecond(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                             const YFExtractPlane<const YUInt8>&, const YFExtractLightParams&) noexcept;
template YResult YFExtractGImage(const YFExtractPlane<YUInt8>&, const YFExtractPlane<const YUInt8>&,
                                 const YFExtractLightParams&) noexcept;

// The entry points that take the images and the parameters one by one: each
// stage reads only these fields of the block.
YResult YFExtractBinarizeSimple(YInt32 w, YInt32 h, YUInt8** image, YInt32 r) noexcept {
  YFExtractParams p{};
  p.BinarizationWindow2 = r;
  return YFExtractBinarizeSimple(YFExtractPlane<YUInt8>{w, h, image}, p);
}

YResult YFExtractBinarize(YInt32 w, YInt32 h, YUInt8** image, YUInt8* const* gImage, YUInt8 t1, YUInt8 t2, YInt32 r1,
                          YInt32 r2, YInt32 r3) noexcept {
  YFExtractParams p{};
  p.BinarizationThreshold1 = t1;
  p.BinarizationThreshold2 = t2;
  p.BinarizationWindow1 = r1;
  p.BinarizationWindow2 = r2;
  p.BinarizationWindow3 = r3;
  return YFExtractBinarize(YFExtractPlane<YUInt8>{w, h, image}, YFExtractPlane<const YUInt8>{w, h, gImage}, p);
}

// The two radii may differ here; the pipelines give both the block's
// BinarizationWindowG.
YResult YFExtractBinarizeForG(YInt32 w, YInt32 h, YUInt8* const* image, YUInt8** destination, YInt32 rb,
                              YInt32 rc) noexcept {
  return BinarizeForG(w, h, image, destination, rb, rc);
}

YResult YFExtractGImage(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept {
  YFExtractParams p{};
  p.GImageWindow = r;
  return YFExtractGImage(YFExtractPlane<YUInt8>{w, h, binary}, YFExtractPlane<const YUInt8>{w, h, orientation}, p);
}

YResult YFExtractGImageLight(YInt32 w, YInt32 h, YUInt8** binary, YUInt8* const* orientation, YInt32 r) noexcept {
  YFExtractLightParams p{};
  p.GImageWindow = r;
  return YFExtractGImage(YFExtractPlane<YUInt8>{w, h, binary}, YFExtractPlane<const YUInt8>{w, h, orientation}, p);
}
