// Frames for the simulated sensor from images of any resolution: area
// resampling to 385 pixels per inch and the centred 180-row (and, for the
// narrow sensor, 180-column) window, padded with the background.
#include "tools/sensor_sim/frame_source.h"

#include <cmath>
#include <cstddef>

namespace ysim {
namespace {

constexpr uint32_t kFrameRows = ysensor::kFrameHeight;
constexpr uint32_t kPaddedWidth = ysensor::kWideFrameWidth;
constexpr uint32_t kNarrowWidth = ysensor::kNarrowFrameWidth;

// The coverage of source pixels [i, i + 1) by the interval [a, b).
double Overlap(double a, double b, uint32_t i) {
  double lo = a > i ? a : static_cast<double>(i);
  double hi = b < i + 1.0 ? b : i + 1.0;
  return hi > lo ? hi - lo : 0.0;
}

// The image's size at the sensor's resolution; false (sizes 0) for a
// resolution or a size outside the bounds, before anything is allocated.
bool SensorSize(uint32_t width, uint32_t height, double ppi, uint32_t* pOutWidth, uint32_t* pOutHeight) {
  *pOutWidth = *pOutHeight = 0;
  if (!(ppi >= kMinImageResolution && ppi <= kMaxImageResolution) || width == 0 || height == 0 ||
      width > kMaxImageSide || height > kMaxImageSide)
    return false;
  double scale = kSensorResolution / ppi;
  auto outW = static_cast<uint32_t>(std::lround(width * scale));
  auto outH = static_cast<uint32_t>(std::lround(height * scale));
  *pOutWidth = outW == 0 ? 1 : outW;
  *pOutHeight = outH == 0 ? 1 : outH;
  return true;
}

// v (0 to 255) rounded to the nearest level, halves up: std::lround's
// result for these values, without its call.  The fraction v - floor(v) is
// exact.
uint8_t RoundedLevel(double v) {
  auto level = static_cast<uint32_t>(v);
  return static_cast<uint8_t>(v - level >= 0.5 ? level + 1 : level);
}

// The source pixels one axis of the resampled image covers: for each output
// index of [begin, end), the first source index, how many follow and their
// coverages.  The coverages are those of the whole output pixel's area,
// computed once per row and per column instead of once per pixel.
struct AxisSpans {
  std::vector<uint32_t> first, count, offset;
  std::vector<double> coverage;

  AxisSpans(uint32_t size, double scale, uint32_t begin, uint32_t end) {
    const size_t n = end > begin ? end - begin : 0;
    first.reserve(n);
    count.reserve(n);
    offset.reserve(n);
    coverage.reserve(n * (static_cast<size_t>(scale) + 2));
    for (uint32_t o = begin; o < end; ++o) {
      double a = o * scale, b = (o + 1) * scale;
      auto i = static_cast<uint32_t>(a);
      first.push_back(i);
      offset.push_back(static_cast<uint32_t>(coverage.size()));
      for (; i < size && i < b; ++i) coverage.push_back(Overlap(a, b, i));
      count.push_back(static_cast<uint32_t>(coverage.size() - offset.back()));
    }
  }
};

// Row r of the rows' spans of the resampled image, one pixel for each of
// the columns' spans, into pOut: each pixel the mean of the source area it
// covers.  The sums run row by row and column by column, each source pixel
// weighted by the product of its row's and its column's coverage.
void AreaMeanRow(const uint8_t* pPixels, uint32_t width, const AxisSpans& columns, const AxisSpans& rows, size_t r,
                 uint8_t* pOut) {
  const double* pRowCoverage = rows.coverage.data() + rows.offset[r];
  const uint32_t rowCount = rows.count[r];
  const uint8_t* pTop = pPixels + size_t{rows.first[r]} * width;
  const size_t n = columns.first.size();
  for (size_t c = 0; c < n; ++c) {
    const double* pColumnCoverage = columns.coverage.data() + columns.offset[c];
    const uint32_t columnCount = columns.count[c];
    const uint8_t* pCorner = pTop + columns.first[c];
    double sum = 0.0, weight = 0.0;
    for (uint32_t y = 0; y < rowCount; ++y) {
      const uint8_t* pRow = pCorner + size_t{y} * width;
      const double wy = pRowCoverage[y];
      for (uint32_t x = 0; x < columnCount; ++x) {
        double w = wy * pColumnCoverage[x];
        sum += w * pRow[x];
        weight += w;
      }
    }
    double v = weight > 0.0 ? sum / weight : 0.0;
    pOut[c] = RoundedLevel(v < 255.0 ? v : 255.0);
  }
}

}  // namespace

std::vector<uint8_t> ResampleToSensor(const uint8_t* pPixels, uint32_t width, uint32_t height, double ppi,
                                      uint32_t* pOutWidth, uint32_t* pOutHeight) {
  uint32_t outW = 0, outH = 0;
  bool inBounds = SensorSize(width, height, ppi, &outW, &outH);
  *pOutWidth = outW;
  *pOutHeight = outH;
  if (!inBounds) return {};
  if (outW == width && outH == height) return std::vector<uint8_t>(pPixels, pPixels + size_t{width} * height);
  const AxisSpans columns(width, static_cast<double>(width) / outW, 0, outW);
  const AxisSpans rows(height, static_cast<double>(height) / outH, 0, outH);
  std::vector<uint8_t> out(size_t{outW} * outH);
  for (uint32_t oy = 0; oy < outH; ++oy) AreaMeanRow(pPixels, width, columns, rows, oy, out.data() + size_t{oy} * outW);
  return out;
}

std::vector<uint8_t> FrameFromImage(const uint8_t* pPixels, uint32_t width, uint32_t height, double ppi,
                                    uint32_t frameWidth, uint8_t background) {
  uint32_t w = 0, h = 0;
  if (!SensorSize(width, height, ppi, &w, &h)) return {};
  uint32_t windowWidth = frameWidth == kNarrowWidth ? kNarrowWidth : kPaddedWidth;
  std::vector<uint8_t> frame(size_t{windowWidth} * kFrameRows, background);
  // Only the window's pixels of the resampled image are computed, each as
  // ResampleToSensor would.  Centre the image on the frame: a positive
  // offset crops, a negative one pads.
  int64_t top = (static_cast<int64_t>(h) - kFrameRows) / 2;
  int64_t left = (static_cast<int64_t>(w) - windowWidth) / 2;
  // The window's part of the resampled image: rows [rowBegin, rowEnd) and
  // columns [columnBegin, columnEnd) of it.
  auto clamp = [](int64_t v, uint32_t size) { return static_cast<uint32_t>(v < 0 ? 0 : v > size ? size : v); };
  const uint32_t rowBegin = clamp(top, h), rowEnd = clamp(top + kFrameRows, h);
  const uint32_t columnBegin = clamp(left, w), columnEnd = clamp(left + windowWidth, w);
  const AxisSpans columns(width, static_cast<double>(width) / w, columnBegin, columnEnd);
  const AxisSpans rows(height, static_cast<double>(height) / h, rowBegin, rowEnd);
  for (uint32_t oy = rowBegin; oy < rowEnd; ++oy)
    AreaMeanRow(pPixels, width, columns, rows, oy - rowBegin,
                frame.data() + static_cast<size_t>(oy - top) * windowWidth + (columnBegin - left));
  return frame;
}

}  // namespace ysim
