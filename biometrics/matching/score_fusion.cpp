// The score helpers the identification's dispatcher and the modalities share:
// the fusion of several modality scores into one and the adjustment of a best
// score for the number of comparisons it was the best of.  Both work on
// scores in decibels (ten times the decimal logarithm of a likelihood).
#include "biometrics/matching/matching_internal.h"

#include <cmath>

namespace {

// Rounds half away from zero into 0..INT32_MAX (NaN gives 0).
YInt32 RoundScore(double value) {
  double rounded = std::round(value);
  if (!(rounded > 0.0)) return 0;
  if (rounded >= 2147483647.0) return INT32_MAX;
  return static_cast<YInt32>(rounded);
}

constexpr double kLn10Over10 = 0.23025850929940458;
constexpr double kTenOverLn10 = 4.3429448190325175;

}  // namespace

extern "C" YInt32 YMFuseScores(YInt32 modalityCount, YInt32 scoreSum) noexcept {
  if (modalityCount < 2) return scoreSum;
  double x = static_cast<double>(scoreSum) * kLn10Over10;
  double term = 1.0;
  double c = 1.0;
  for (YInt32 i = 1; i < modalityCount; ++i) {
    term = term * x / static_cast<double>(i);
    c += term;
  }
  return RoundScore(static_cast<double>(scoreSum) - std::log(c) * kTenOverLn10);
}

extern "C" YInt32 YMAdjustScoreByCount(YInt32 count, YInt32 score) noexcept {
  if (count < 2) return score;
  return RoundScore(static_cast<double>(score) - std::log(static_cast<double>(count)) * kTenOverLn10);
}
