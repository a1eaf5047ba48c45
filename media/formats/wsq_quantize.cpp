// WSQ quantisation: subband variances, the bin widths that approach a bit
// rate, the quantiser of the writer and the dequantiser of the reader.
#include "media/formats/wsq_private.h"

#include <cmath>

namespace ymedia {

namespace {

// Turns a wavelet-transformed image into 16-bit bin numbers and back. YWsqQuantize gets subband
// variances from YWsqSubbandVariances, derives bin widths from them, scales the widths towards the
// bit rate and packs the quantized values subband after subband. A width of 0 marks a subband with
// no values in the packed array. YWsqDequantize walks the tree in the same order and relies on
// that rule, since no positions are stored.
constexpr YDouble kEpsilon = 2.220446049250313e-16;  // 2^-52

// Weight A of subbands 52-59 (subbands 0-51 weigh 1).
constexpr YDouble kHighWeights[8] = {
    1.32,  // 52
    1.08,  // 53
    1.42,  // 54
    1.08,  // 55
    1.32,  // 56
    1.42,  // 57
    1.08,  // 58
    1.08,  // 59
};

// Takes subbands up to 59 only: 60 would index past the eight weights.
YDouble Weight(YInt32 subband) { return subband >= 52 ? kHighWeights[subband - 52] : 1.0; }

// Exponent m of a subband.
YDouble Exponent(YInt32 subband) {
  // The value is the subband's nominal share of the image's coefficients: four of 1/1024, 47 of
  // 1/256 and, counting 51-63, thirteen of 1/16 add up to 1.
  if (subband < 4) return 1.0 / 1024.0;   // 0-3
  if (subband < 51) return 1.0 / 256.0;   // 4-50
  return 1.0 / 16.0;                      // 51-59
}

YInt64 Area(const YRect& r) { return static_cast<YInt64>(r.Width) * r.Height; }

// A quantized value clamped to 16 bits in double, NaN giving 0.
YInt16 ToCoefficient(YDouble value) {
  // Only NaN differs from itself. It would fail both range tests below and reach the cast, which
  // is undefined for it.
  if (!(value == value)) return 0;
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<YInt16>(value);
}

}  // namespace

YResult YWsqSubbandVariances(const YDouble* arFloatImage, YInt32 width, const YRect* arQTree, YInt32 subbandCount,
                             YBoolean centralWindow, YDouble* arVar) noexcept {
  Y_CHECK_ARG_NULL(arFloatImage);
  Y_CHECK_ARG_NULL(arQTree);
  Y_CHECK_ARG_NULL(arVar);
  for (YInt32 k = 0; k < subbandCount; ++k) {
    YRect r = arQTree[k];
    if (centralWindow) {
      // Integer arithmetic: a 64 x 64 subband at (0, 0) becomes the 48 x 28 window at (8, 18). A
      // very small subband can shrink to an empty window, whose variance is then 0.
      r = {r.X + r.Width / 8, r.Y + 9 * r.Height / 32, 3 * r.Width / 4, 7 * r.Height / 16};
    }
    YDouble sum = 0, squares = 0;
    for (YInt32 y = 0; y < r.Height; ++y) {
      // Rows are a whole image width apart, because the subbands lie in place inside one image.
      const YDouble* row = arFloatImage + static_cast<YSizeType>(r.Y + y) * static_cast<YSizeType>(width) + r.X;
      for (YInt32 x = 0; x < r.Width; ++x) {
        sum += row[x];
        squares += row[x] * row[x];
      }
    }
    const YDouble n = static_cast<YDouble>(Area(r));
    // Fewer than two values have no spread.
    arVar[k] = n > 1 ? (squares - sum * sum / n) / (n - 1) : 0;
  }
  return Y_OK;
}

YResult YWsqQuantize(const YDouble* arFloatImage, YInt32 width, YInt32 height, YDouble bitRate, const YRect* arQTree,
                     const YRect* arWTree, YInt16* arQuantizedImage, WsqQuantizationResult* pQData) noexcept {
  Y_CHECK_ARG_NULL(arFloatImage);
  Y_CHECK_ARG_NULL(arQTree);
  Y_CHECK_ARG_NULL(arWTree);
  Y_CHECK_ARG_NULL(arQuantizedImage);
  Y_CHECK_ARG_NULL(pQData);
  (void)height;
  // 1. Variances: over the central windows when subbands 0-3 vary enough.
  YDouble var[kWsqSubbands] = {};
  // This first pass only decides the window: its four variances feed lowSum and are then
  // overwritten by the second call.
  Y_CHECK(YWsqSubbandVariances(arFloatImage, width, arQTree, 4, Y_TRUE, var));
  const YDouble lowSum = var[0] + var[1] + var[2] + var[3];
  Y_CHECK(YWsqSubbandVariances(arFloatImage, width, arQTree, kWsqCodedSubbands, lowSum > 20000 ? Y_TRUE : Y_FALSE,
                               var));
  // 2. Initial widths.
  YDouble q[kWsqSubbands] = {};
  for (YInt32 k = 0; k < 4; ++k) q[k] = 1;
  for (YInt32 k = 4; k < kWsqCodedSubbands; ++k) {
    // The 1.01 limit keeps the logarithm above 0. More variance gives narrower bins: 100 at weight
    // 1 gives 10 / 4.605 = 2.17.
    q[k] = var[k] >= 1.01 - kEpsilon ? 10.0 / (Weight(k) * std::log(var[k])) : 0;
  }
  // 3. The retained set.
  bool retained[kWsqSubbands] = {};
  YDouble sigma[kWsqSubbands] = {};
  for (YInt32 k = 0; k < kWsqCodedSubbands; ++k) {
    retained[k] = q[k] != 0;
    sigma[k] = std::sqrt(var[k]);
  }
  // 4. The scale F, dropping subbands whose width would exceed 5 sigma.
  YDouble f = 1;
  // Dropping a subband changes both the sum and the product, so F is derived again until a pass
  // drops none. Each further pass needs a removal, so the loop ends.
  for (;;) {
    YDouble s = 0, product = 1;
    for (YInt32 k = 0; k < kWsqCodedSubbands; ++k) {
      if (!retained[k]) continue;
      const YDouble m = Exponent(k);
      s += m;
      product *= std::pow(sigma[k] / q[k], m);
    }
    if (s == 0) break;
    // Every retained sigma 0 (a flat image): no scale to derive.
    f = product == 0 ? 1.0 : std::pow(2.0, bitRate / s - 1.0) / 2.5 / std::pow(product, 1.0 / s);
    bool removed = false;
    for (YInt32 k = 0; k < kWsqCodedSubbands; ++k) {
      if (retained[k] && q[k] / f >= 5 * sigma[k] - kEpsilon) {
        retained[k] = false;
        removed = true;
      }
    }
    if (!removed) break;
  }
  // 5.
  if (!(1.0 / f >= kEpsilon)) f = 1;
  // 6. Bin widths.
  for (YInt32 k = 0; k < kWsqSubbands; ++k) {
    // The test is on q, not on retained: a subband dropped from the derivation of F is still
    // coded, with its width scaled by the final F.
    pQData->QBin[k] = k < kWsqCodedSubbands && q[k] != 0 ? q[k] / f : 0;
    pQData->ZBin[k] = 1.2 * pQData->QBin[k];
  }
  // 7. Quantize the coded subbands in order.
  YSizeType n = 0;
  for (YInt32 k = 0; k < kWsqCodedSubbands; ++k) {
    const YDouble qbin = pQData->QBin[k];
    const YRect& r = arQTree[k];
    if (qbin == 0 || r.Height <= 0) continue;
    const YDouble z = pQData->ZBin[k] / 2;
    for (YInt32 y = 0; y < r.Height; ++y) {
      const YDouble* row = arFloatImage + static_cast<YSizeType>(r.Y + y) * static_cast<YSizeType>(width) + r.X;
      for (YInt32 x = 0; x < r.Width; ++x) {
        const YDouble v = row[x];
        YInt16 c = 0;
        // The zero bin is wider than the others. With qbin 10 and ZBin 12, z is 6: 5 gives 0, 20
        // gives 2.4, truncated to 2, and -20 gives -2.
        if (v >= -z - kEpsilon && v <= z + kEpsilon) {
          c = 0;
        } else if (v > 0) {
          c = ToCoefficient((v - z) / qbin + 1);
        } else {
          c = ToCoefficient((v + z) / qbin - 1);
        }
        arQuantizedImage[n++] = c;
      }
    }
  }
  // 8. Block sizes.
  YInt64 sizes[3] = {Area(arWTree[5]), Area(arWTree[1]) - Area(arWTree[5]), Area(arWTree[2]) + Area(arWTree[3])};
  // The blocks hold subbands 0-18, 19-51 and 52-59. Their sizes start as whole tree areas, so
  // subbands that wrote nothing are taken off.
  for (YInt32 k = 0; k < kWsqCodedSubbands; ++k) {
    if (pQData->QBin[k] != 0) continue;
    sizes[k <= 18 ? 0 : k <= 51 ? 1 : 2] -= Area(arQTree[k]);
  }
  // The sizes from the tree must agree with the values really written, or the blocks would be cut
  // at the wrong places.
  if (sizes[0] < 0 || sizes[1] < 0 || sizes[2] < 0 ||
      static_cast<YSizeType>(sizes[0] + sizes[1] + sizes[2]) != n) {
    return Y_REPORT(Y_E_OPERATION_FAILED, u"Problem with quantization block sizes", nullptr);
  }
  for (YInt32 b = 0; b < 3; ++b) pQData->arSizes[b] = static_cast<YSizeType>(sizes[b]);
  pQData->Count = n;
  return Y_OK;
}

YResult YWsqDequantize(const YInt16* arQuantizedImage, YSizeType coefficientCount, const WsqQuantizationTable* pQTable,
                       const YRect* arQTree, YInt32 width, YDouble* arFloatImage) noexcept {
  Y_CHECK_ARG_NULL(arQuantizedImage);
  Y_CHECK_ARG_NULL(pQTable);
  Y_CHECK_ARG_NULL(arQTree);
  Y_CHECK_ARG_NULL(arFloatImage);
  const YDouble c = pQTable->BinCenter;
  YSizeType n = 0;
  // Covers all 64 subbands, not just the coded ones, so that the uncoded ones are set to zero too.
  for (YInt32 k = 0; k < kWsqSubbands; ++k) {
    const YDouble qbin = pQTable->QBin[k];
    const YDouble half = pQTable->ZBin[k] / 2;
    const YRect& r = arQTree[k];
    for (YInt32 y = 0; y < r.Height; ++y) {
      YDouble* row = arFloatImage + static_cast<YSizeType>(r.Y + y) * static_cast<YSizeType>(width) + r.X;
      if (qbin == 0) {
        // Not coded: zero.
        for (YInt32 x = 0; x < r.Width; ++x) row[x] = 0;
        continue;
      }
      for (YInt32 x = 0; x < r.Width; ++x) {
        // Values past the end of the input count as 0.
        const YInt32 value = n < coefficientCount ? arQuantizedImage[n++] : 0;
        // BinCenter places the result inside its bin: with centre 0.44, width 10 and ZBin 12,
        // value 2 gives 1.56 x 10 + 6 = 21.6, within the 16 to 26 that quantize to 2.
        row[x] = value > 0 ? (value - c) * qbin + half : value < 0 ? (value + c) * qbin - half : 0;
      }
    }
  }
  return Y_OK;
}

}  // namespace ymedia
