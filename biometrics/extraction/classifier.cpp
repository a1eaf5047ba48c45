// The histogram classifier of the full pipeline: the grey-level histogram,
// normalised to unit length and scaled into -1..1, feeds a network of 20
// hidden and 9 output units whose largest output picks the class; the class
// sets four parameters of the running extraction.  Double arithmetic on
// constant tables; nothing is allocated.
#include "biometrics/extraction/preparation_private.h"

#include <cmath>

namespace {

#include "biometrics/extraction/classifier_weights.inc"

constexpr YFExtractClassifierWeights kBuiltIn = {kClassifierM, kClassifierB1, kClassifierW1, kClassifierB2,
                                                 kClassifierW2};

// The hyperbolic tangent in the network's own form.
double Squash(double a) { return 2.0 / (1.0 + std::exp(-2.0 * a)) - 1.0; }

}  // namespace

const YFExtractClassifierWeights& YFExtractBuiltInClassifierWeights() noexcept { return kBuiltIn; }

namespace {

// The grey-level counts of the image into counts (zeros on entry), counted
// as integers: every count below 2^53 is exact in a double, so they are the
// sums of adding 1.0 a pixel at a time.  Four tables take the pixels in
// turn, so that runs of one grey level do not wait on one counter; sixteen
// pixels a turn.
void AddCounts(YInt32 width, YInt32 height, YUInt8* const* image, double* counts) noexcept {
  YUInt64 n[4][256] = {};
  for (YInt32 y = 0; y < height; y++) {
    const YUInt8* const p = image[y];
    YInt32 x = 0;
    for (; x <= width - 16; x += 16) {
      for (YInt32 i = 0; i < 16; i += 4) {
        n[0][p[x + i]]++;
        n[1][p[x + i + 1]]++;
        n[2][p[x + i + 2]]++;
        n[3][p[x + i + 3]]++;
      }
    }
    for (; x < width; x++) n[0][p[x]]++;
  }
  for (YInt32 i = 0; i < 256; i++) counts[i] += static_cast<double>(n[0][i] + n[1][i] + n[2][i] + n[3][i]);
}

}  // namespace

void YFExtractNormalizedHistogram(YInt32 width, YInt32 height, YUInt8* const* image, double* histogram) noexcept {
  for (YInt32 y = 0; y < height; y++) {
    for (YInt32 x = 0; x < width; x++) histogram[image[y][x]] += 1.0;
  }
  double squares = 0.0;
  for (YInt32 i = 0; i < 256; i++) squares += histogram[i] * histogram[i];
  double s = std::sqrt(squares);
  for (YInt32 i = 0; i < 256; i++) histogram[i] /= s;
  const double* M = kBuiltIn.M;
  for (YInt32 i = 0; i < 256; i++) histogram[i] = 2.0 * histogram[i] / M[i] - 1.0;
}

YInt32 YFExtractHistogramClass(YInt32 width, YInt32 height, YUInt8* const* image,
                               const YFExtractClassifierWeights& weights) noexcept {
  double counts[256] = {};
  AddCounts(width, height, image, counts);
  double squares = 0.0;
  for (double c : counts) squares += c * c;
  const double s = std::sqrt(squares);
  double input[256];
  for (YInt32 i = 0; i < 256; i++) input[i] = 2.0 * (counts[i] / s) / weights.M[i] - 1.0;
  // Every hidden unit's sum runs over the inputs in order; the units are
  // summed side by side, a row of the weights at a time.
  double sums[kYFExtractHiddenCount];
  for (YInt32 k = 0; k < kYFExtractHiddenCount; k++) sums[k] = weights.b1[k];
  for (YInt32 i = 0; i < 256; i++) {
    const double* row = weights.W1 + i * kYFExtractHiddenCount;
    for (YInt32 k = 0; k < kYFExtractHiddenCount; k++) sums[k] += input[i] * row[k];
  }
  double hidden[kYFExtractHiddenCount];
  for (YInt32 k = 0; k < kYFExtractHiddenCount; k++) hidden[k] = Squash(sums[k]);
  double best = 0.0;
  YInt32 bestClass = 0;
  for (YInt32 j = 0; j < kYFExtractClassCount; j++) {
    double c = weights.b2[j];
    for (YInt32 k = 0; k < kYFExtractHiddenCount; k++) c += hidden[k] * weights.W2[k * kYFExtractClassCount + j];
    double o = (Squash(c) + 1.0) * 0.5;
    if (o > best) {
      best = o;
      bestClass = j;
    }
  }
  return bestClass;
}

void YFExtractApplyHistogramClass(YInt32 classIndex, YFExtractParams* pParams) noexcept {
  // Per class: AnnMode, coherence with and without AnnIsoMode, pore filter
  // threshold (-1: kept), pore filtering.
  struct Row {
    YInt32 annMode, isoCoherence, coherence, poreFilterThreshold, usePoreFiltering;
  };
  static constexpr Row kRows[kYFExtractClassCount] = {
      {1, 50, 50, -1, 0},   // class 0
      {2, 70, 70, 100, 0},  // class 1
      {3, 80, 60, 70, 0},   // class 2
      {4, 70, 30, 130, 0},  // class 3
      {5, 50, 30, 10, 1},   // class 4
      {6, 60, 60, 130, 0},  // class 5
      {7, 60, 60, 130, 0},  // class 6
      {8, 50, 50, -1, 1},   // class 7
      {9, 30, 30, -1, 1},   // class 8
  };
  if (classIndex < 0 || classIndex >= kYFExtractClassCount) return;
  const Row& row = kRows[classIndex];
  pParams->UsePoreFiltering = 0;
  pParams->AnnMode = static_cast<YUInt8>(row.annMode);
  pParams->BadAreaMinCoherence = static_cast<YUInt8>(pParams->AnnIsoMode ? row.isoCoherence : row.coherence);
  if (row.poreFilterThreshold >= 0) pParams->PoreFilterThreshold = static_cast<YUInt8>(row.poreFilterThreshold);
  pParams->UsePoreFiltering = row.usePoreFiltering;
}

void YFExtractAdjustParamsByHistogram(YInt32 width, YInt32 height, YUInt8* const* image,
                                      YFExtractParams* pParams) noexcept {
  YFExtractApplyHistogramClass(YFExtractHistogramClass(width, height, image, kBuiltIn), pParams);
}
