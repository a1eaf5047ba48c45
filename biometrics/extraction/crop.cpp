// The crop window of an extraction: the content window found by trimming
// flat border rows and columns, its fitting to the largest allowed size at
// the place of strongest ridge texture (the best window of an energy grid),
// and the scaling of a window between resolutions.
#include "biometrics/extraction/preparation_private.h"

#include <algorithm>

namespace {

// Whether a run of n pixels, step bytes apart, has a variance of at most
// maxVariance: mean and variance are rounded integer means.
bool IsFlat(const YUInt8* p, YInt64 step, YInt64 n, YUInt8 maxVariance) noexcept {
  // An empty run counts as flat, so once the columns are used up the row loops of the trimming
  // also run to the end without reading a pixel.
  if (n <= 0) return true;
  YInt64 sum = 0;
  for (YInt64 i = 0; i < n; i++) sum += p[i * step];
  // Adding n / 2 rounds to nearest: the pixels 10 and 11 give mean (21 + 1) / 2 = 11, squares 1
  // and variance (1 + 1) / 2 = 1, flat for a maxVariance of 1 but not of 0.
  YInt64 mean = (sum + n / 2) / n;
  YInt64 squares = 0;
  for (YInt64 i = 0; i < n; i++) {
    YInt64 d = p[i * step] - mean;
    squares += d * d;
  }
  return (squares + n / 2) / n <= maxVariance;
}

constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kFourthRoot2 = 1.189207115002721;

// A double truncated toward zero into the 32-bit range.
YInt32 Truncate(double value) noexcept {
  // A cast of a double outside the 32-bit range is undefined, so both ends are clamped first.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return static_cast<YInt32>(-2147483647 - 1);
  return static_cast<YInt32>(value);
}

}  // namespace

void YFExtractFindCropWindow(YInt32 W, YInt32 H, YInt32 stride, const YUInt8* pixels, YUInt8 maxVariance, YInt32* pX,
                             YInt32* pY, YInt32* pW, YInt32* pH) noexcept {
  YFExtractBox window{};
  YFExtractFindCropWindow(YFExtractSourceView{0, 0, W, H, stride, pixels}, maxVariance, &window);
  *pX = window.x0;
  *pY = window.y0;
  *pW = window.Width();
  *pH = window.Height();
}

void YFExtractFindCropWindow(const YFExtractSourceView& image, YUInt8 maxVariance, YFExtractBox* pWindow) noexcept {
  const YInt32 W = image.w, H = image.h, stride = image.stride;
  const YUInt8* const pixels = image.pixels + static_cast<YInt64>(image.y) * stride + image.x;
  YInt32 left = 0, right = W - 1, top = 0, bottom = H - 1;
  auto at = [&](YInt32 x, YInt32 y) { return pixels + static_cast<YInt64>(y) * stride + x; };
  // Trimming rows shortens the columns, and a column that had texture only in a removed row may
  // now be flat, so the four sides are tried again until a whole pass moves none. An entirely flat
  // image ends with left = W and top = H, an empty window.
  for (;;) {
    YInt32 before[4] = {left, right, top, bottom};
    while (left <= right && IsFlat(at(left, top), stride, bottom - top + 1, maxVariance)) left++;
    while (right >= left && IsFlat(at(right, top), stride, bottom - top + 1, maxVariance)) right--;
    while (top <= bottom && IsFlat(at(left, top), 1, right - left + 1, maxVariance)) top++;
    while (bottom >= top && IsFlat(at(left, bottom), 1, right - left + 1, maxVariance)) bottom--;
    if (before[0] == left && before[1] == right && before[2] == top && before[3] == bottom) break;
  }
  *pWindow = {image.x + left, image.y + top, image.x + right, image.y + bottom};
}

// Finds the v by u cell window with the largest sum in a grid of o columns and m rows. Column sums
// over u rows slide down and a running sum of v columns slides across, so the cost per row does
// not depend on the window's size. Ties keep the first window met, topmost then leftmost; a value
// of 0 means that none was found.
YResult YFExtractBestWindow(YInt32 o, YInt32 m, const YInt32* grid, YInt32 v, YInt32 u, YInt32* pX, YInt32* pY,
                            YInt32* pValue) noexcept {
  Y_CHECK_ARG_NULL(pValue);
  YInt32 best = 0, bx = 0, by = 0;
  if (o > 0 && m > 0) {
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YInt32), o, &pBlock));
    YInt32* col = static_cast<YInt32*>(pBlock);
    auto cell = [&](YInt32 c, YInt32 r) { return grid[static_cast<YInt64>(r) * o + c]; };
    for (YInt32 c = 0; c < o; c++) {
      for (YInt32 r = 0; r < u && r < m; r++) col[c] += cell(c, r);
    }
    for (YInt32 i = 0; i < m - u; i++) {
      YInt32 run = 0;
      for (YInt32 c = 0; c < o; c++) {
        // At this point run covers the columns c - v to c - 1, before col[c] enters. With v = 3 a
        // best at c = 5 is the columns 2, 3 and 4, hence the start bx - v = 2.
        if (run > best) {
          best = run;
          by = i;
          bx = c;
        }
        run += col[c];
        if (c >= v) run -= col[c - v];
      }
      // Moves the column sums down a row: with u = 4, going from row 0 to row 1 adds row 4 and
      // takes off row 0.
      if (i + 1 < m - u) {
        for (YInt32 c = 0; c < o; c++) col[c] += cell(c, i + u) - cell(c, i);
      }
    }
    YMemoryFree(col);
  }
  *pX = bx < v ? 0 : bx - v;
  *pY = by;
  *pValue = best;
  return Y_OK;
}

// pMaxW and pMaxH carry the largest allowed size in and the fitted size out.
YResult YFExtractFitCropWindow(YInt32 w, YInt32 h, YInt32 stride, const YUInt8* pixels, YInt32* pDx, YInt32* pDy,
                               YInt32* pMaxW, YInt32* pMaxH) noexcept {
  YFExtractBox fit = YFExtractBox::OfSize(0, 0, *pMaxW, *pMaxH);
  Y_CHECK(YFExtractFitCropWindow(YFExtractSourceView{0, 0, w, h, stride, pixels}, &fit));
  *pDx = fit.x0;
  *pDy = fit.y0;
  *pMaxW = fit.Width();
  *pMaxH = fit.Height();
  return Y_OK;
}

// Only the size of *pFit is read, as the allowed size; the result replaces it in image
// coordinates.
YResult YFExtractFitCropWindow(const YFExtractSourceView& window, YFExtractBox* pFit) noexcept {
  const YInt32 w = window.w, h = window.h, stride = window.stride;
  // The window's origin (the image's first pixel for an empty window).
  const YUInt8* const pixels =
      w > 0 && h > 0 ? window.pixels + static_cast<YInt64>(window.y) * stride + window.x : window.pixels;
  const YInt32 maxW = pFit->Width(), maxH = pFit->Height();
  // The allowed area, not each side, is what is kept: a side the content cannot fill gives its
  // share to the other. With 500 x 500 allowed, content of 400 x 1000 gets 400 x 625.
  const double A = static_cast<double>(maxW) * static_cast<double>(maxH);
  YInt32 fitW = maxW, fitH = maxH;
  if (w < fitW) {
    fitW = w;
    double q = w == 0 ? static_cast<double>(maxH) : A / w;
    fitH = Truncate(std::min(q, 2147483647.0) + 0.5);
  }
  // Compared with the height already raised above. Content of 400 x 600 first gets 625 rows, is
  // cut to 600, and its width is min(400, 416.7) = 400.
  if (h < fitH) {
    fitH = h;
    double q = h == 0 ? static_cast<double>(maxW) : A / h;
    fitW = Truncate(std::min(static_cast<double>(w), q) + 0.5);
  }
  YInt32 dx = (w - fitW) / 2, dy = (h - fitH) / 2;
  // The texture search needs a grid of at least one cell; smaller windows
  // keep the centred position.
  bool search = (static_cast<YInt64>(fitW) + 20 < w || static_cast<YInt64>(fitH) + 20 < h) && w >= 10 && h >= 14;
  if (search) {
    const YInt32 o = (w - 10) / 2, m = (h - 14) / 3;
    const YInt64 cells = static_cast<YInt64>(o) * m;
    if (cells > 0x7fffffff) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateZeroedArray(sizeof(YInt32), static_cast<YInt32>(cells), &pBlock));
    YInt32* grid = static_cast<YInt32*>(pBlock);
    auto P = [&](YInt32 x, YInt32 y) -> YInt32 { return pixels[static_cast<YInt64>(y) * stride + x]; };
    auto cell = [&](YInt32 c, YInt32 r) -> YInt32& { return grid[static_cast<YInt64>(r) * o + c]; };
    auto absolute = [](YInt32 v) { return v < 0 ? -v : v; };
    // Each step compares the corners of a block 4 pixels wide and 6 high: the diagonals go to the
    // cell itself, the top edge to the cell above and the left edge to the cell on the left.
    // Starting at r = 1 and c = 1 keeps those neighbours inside the grid.
    for (YInt32 y = 7; y < h - 13; y += 3) {
      YInt32 r = (y - 7) / 3 + 1;
      for (YInt32 c = 1; c < o; c++) {
        YInt32 x0 = 2 * c + 3;
        cell(c, r) += absolute(P(x0, y) - P(x0 + 4, y + 6)) + absolute(P(x0 + 4, y) - P(x0, y + 6));
        cell(c, r - 1) += absolute(P(x0 + 4, y) - P(x0, y));
        cell(c - 1, r) += absolute(P(x0, y) - P(x0, y + 6));
      }
    }
    // A cell is 2 pixels wide and 3 high. The first shape is about twice as wide for its height as
    // the fitted one; each attempt then narrows and heightens it at nearly constant area, the
    // third being close to the fitted shape. For 500 x 500, (v, u) goes (354, 118), (298, 140),
    // (251, 166).
    YInt32 u = Truncate(static_cast<double>((fitH + 1) / 3) / kSqrt2 + 0.5);
    YInt32 v = Truncate(static_cast<double>((fitW + 1) / 2) * kSqrt2 + 0.5);
    YInt32 best = 0, bx = 0, by = 0;
    YResult result = Y_OK;
    for (int attempt = 0; attempt < 5; attempt++) {
      // A shape too large for the grid is passed over, as a later one may still fit.
      if (v <= o && u <= m) {
        YInt32 cx = 0, cy = 0, sum = 0;
        result = YFExtractBestWindow(o, m, grid, v, u, &cx, &cy, &sum);
        // Leaves the loop instead of returning, so that the grid is freed first.
        if (Y_FAILED(result)) break;
        if (sum > best) {
          best = sum;
          fitW = static_cast<YInt32>(std::min<YInt64>(2 * static_cast<YInt64>(v), w));
          fitH = static_cast<YInt32>(std::min<YInt64>(3 * static_cast<YInt64>(u), h));
          bx = cx;
          by = cy;
        }
      }
      u = Truncate(u * kFourthRoot2 + 0.5);
      v = Truncate(v / kFourthRoot2 + 0.5);
    }
    YMemoryFree(grid);
    if (Y_FAILED(result)) return result;
    if (best > 0) {
      // The centre of the block sampled for cell (bx, by): its corners start at 2 * bx + 3 and 3 *
      // by + 4, plus half of 4 and of 6.
      dx = 2 * bx + 5;
      dy = 3 * by + 7;
    }
  }
  *pFit = YFExtractBox::OfSize(window.x + dx, window.y + dy, fitW, fitH);
  return Y_OK;
}

// Origin and size are rounded separately, so the far edge may differ by one from the scaled edge:
// at half resolution x = 1, w = 1 gives 1 and 1, an end of 2, while 2 itself scales to 1.
void YFExtractScaleRect(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q, YInt32* pX,
                        YInt32* pY, YInt32* pW, YInt32* pH) noexcept {
  // The rounded value of v * to / from, in 64 bits; a resolution of 0 keeps v.
  auto scale = [](YInt32 v, YInt32 to, YInt32 from) -> YInt32 {
    if (from <= 0) return v;
    return static_cast<YInt32>((2 * static_cast<YInt64>(v) * to + from) / (2 * static_cast<YInt64>(from)));
  };
  *pX = scale(x, P, rx);
  *pY = scale(y, Q, ry);
  *pW = scale(w, P, rx);
  *pH = scale(h, Q, ry);
}

void YFExtractScaleRectCopy(YInt32 x, YInt32 y, YInt32 w, YInt32 h, YInt32 rx, YInt32 ry, YInt32 P, YInt32 Q,
                            YInt32* pX, YInt32* pY, YInt32* pW, YInt32* pH) noexcept {
  YFExtractScaleRect(x, y, w, h, rx, ry, P, Q, pX, pY, pW, pH);
}
