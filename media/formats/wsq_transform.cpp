// The WSQ wavelet transforms: normalisation of the pixels, the forward
// (analysis) transform of the writer, the inverse (synthesis) transform of
// the reader and the conversion back to pixels.
//
// Lines are extended symmetrically about their end samples (x[-i] = x[i],
// x[n-1+i] = x[n-1-i]), reflecting again as often as needed, so a filter
// longer than the line never reads outside it.  Both directions interleave
// the two halves of a line: sample m of the interleaved line is low-pass
// output m / 2 when m is even and high-pass output (m - 1) / 2 when m is odd.
// Analysis filters every sample with the filter of its parity; synthesis
// filters the extended interleaved line with the two phases of the combined
// synthesis filters, which is the exact inverse of the analysis for
// symmetric odd-length filters.  Filters of even length (possible only in a
// file's own table) are applied centred at (length - 1) / 2 with the same
// extension.
#include "media/formats/wsq_private.h"

#include <cmath>
#include <cstring>

namespace ymedia {

std::atomic<bool> gWsqForceGeneralFilter{false};

// WSQ's fixed analysis filters: low pass 9 taps, high pass
// 7 taps, both symmetric about their centre.
const WsqTransformTable kWsqAnalysisFilters = [] {
  WsqTransformTable table{};
  constexpr YDouble kLow[5] = {0.852698679009, 0.377402855613, -0.110624404418, -0.023849465020, 0.037828455507};
  constexpr YDouble kHigh[4] = {0.788485616406, -0.418092273222, -0.040689417609, 0.064538882629};
  table.LowPassLength = 9;
  table.HighPassLength = 7;
  for (YInt32 i = 0; i < 5; ++i) table.LowPass[4 + i] = table.LowPass[4 - i] = kLow[i];
  for (YInt32 i = 0; i < 4; ++i) table.HighPass[3 + i] = table.HighPass[3 - i] = kHigh[i];
  for (YInt32 i = 0; i < 7; ++i) table.NegatedHighPass[i] = -table.HighPass[i];
  return table;
}();

namespace {

// The index of the symmetric extension inside a line of n samples.
inline YInt64 Reflect(YInt64 i, YInt64 n) {
  if (n == 1) return 0;
  const YInt64 period = 2 * (n - 1);
  i %= period;
  if (i < 0) i += period;
  return i < n ? i : period - i;
}

// A filter as its non-zero taps in ascending offset order (offset t reads
// place m + t for output m), and the largest |offset|.  Every form of the
// filtering adds the same products in this order, starting from 0.
struct Phase {
  YDouble dense[2 * kWsqMaxFilterLength + 1];  // by offset + kWsqMaxFilterLength, while building
  YInt32 offsets[2 * kWsqMaxFilterLength + 1];
  YDouble taps[2 * kWsqMaxFilterLength + 1];
  YInt32 count;
  YInt32 reach;
};

// Work space of one transform call: the extended line and the output line.
struct LineSpace {
  ycore::Block extended;  // reach + n + reach samples
  ycore::Block output;    // n samples
  YInt32 reach = 0;
  YResult Allocate(YInt32 maxLength, YInt32 maxReach) {
    reach = maxReach;
    Y_CHECK(YMemoryAllocate(
        sizeof(YDouble) * (static_cast<YSizeType>(maxLength) + 2 * static_cast<YSizeType>(maxReach)), extended.out()));
    return YMemoryAllocate(sizeof(YDouble) * static_cast<YSizeType>(maxLength), output.out());
  }
  YDouble* Extended() const { return extended.as<YDouble>() + reach; }  // the line's first sample
  YDouble* Output() const { return output.as<YDouble>(); }
};

// Copies a line (n samples, step apart) into the extended buffer, with
// reach reflected samples at either end.
void ExtendLine(const YDouble* pLine, YInt64 step, YInt32 n, LineSpace* pSpace) {
  YDouble* e = pSpace->Extended();
  for (YInt32 i = 0; i < n; ++i) e[i] = pLine[i * step];
  for (YInt32 i = 1; i <= pSpace->reach; ++i) {
    e[-i] = e[Reflect(-i, n)];
    e[n - 1 + i] = e[Reflect(n - 1 + i, n)];
  }
}

// out[m] = the sum over the taps of phase m & 1 of tap * e[m + offset].
void FilterLineGeneral(const YDouble* e, YInt32 n, const Phase* arPhases, YDouble* out) {
  for (YInt32 m = 0; m < n; ++m) {
    const Phase& phase = arPhases[m & 1];
    const YDouble* x = e + m;
    YDouble sum = 0;
    for (YInt32 j = 0; j < phase.count; ++j) sum += phase.taps[j] * x[phase.offsets[j]];
    out[m] = sum;
  }
}

// The same for two phases of K0 and K1 consecutive taps (the 9/7 filters in
// either direction), with the tap counts known to the compiler: the same
// products added in the same order.
template <YInt32 K0, YInt32 K1>
void FilterLineFixed(const YDouble* e, YInt32 n, const Phase* arPhases, YDouble* out) {
  const YDouble* t0 = arPhases[0].taps;
  const YDouble* t1 = arPhases[1].taps;
  const YInt32 o0 = arPhases[0].offsets[0], o1 = arPhases[1].offsets[0];
  YInt32 m = 0;
  for (; m + 1 < n; m += 2) {
    const YDouble* x0 = e + m + o0;
    const YDouble* x1 = e + m + 1 + o1;
    YDouble s0 = 0, s1 = 0;
    for (YInt32 j = 0; j < K0; ++j) s0 += t0[j] * x0[j];
    for (YInt32 j = 0; j < K1; ++j) s1 += t1[j] * x1[j];
    out[m] = s0;
    out[m + 1] = s1;
  }
  if (m < n) {
    const YDouble* x0 = e + m + o0;
    YDouble s0 = 0;
    for (YInt32 j = 0; j < K0; ++j) s0 += t0[j] * x0[j];
    out[m] = s0;
  }
}

bool Consecutive(const Phase& phase, YInt32 count) {
  if (phase.count != count) return false;
  for (YInt32 j = 1; j < count; ++j) {
    if (phase.offsets[j] != phase.offsets[0] + j) return false;
  }
  return true;
}

void YWsqFilterLines(const YDouble* e, YInt32 n, const Phase* arPhases, YDouble* out) {
  if (!gWsqForceGeneralFilter.load(std::memory_order_relaxed)) {
    if (Consecutive(arPhases[0], 9) && Consecutive(arPhases[1], 7)) return FilterLineFixed<9, 7>(e, n, arPhases, out);
    if (Consecutive(arPhases[0], 7) && Consecutive(arPhases[1], 9)) return FilterLineFixed<7, 9>(e, n, arPhases, out);
  }
  FilterLineGeneral(e, n, arPhases, out);
}

void ClearPhase(Phase* pPhase) {
  std::memset(pPhase->dense, 0, sizeof pPhase->dense);
  pPhase->count = 0;
  pPhase->reach = 0;
}

// The non-zero taps of the dense form, in offset order.
void FinishPhase(Phase* pPhase) {
  pPhase->count = 0;
  pPhase->reach = 0;
  for (YInt32 t = -kWsqMaxFilterLength; t <= kWsqMaxFilterLength; ++t) {
    const YDouble tap = pPhase->dense[kWsqMaxFilterLength + t];
    if (tap == 0) continue;
    pPhase->offsets[pPhase->count] = t;
    pPhase->taps[pPhase->count] = tap;
    ++pPhase->count;
    const YInt32 reach = t < 0 ? -t : t;
    if (reach > pPhase->reach) pPhase->reach = reach;
  }
}

// Places a whole filter of the given length, centred, into a phase at taps
// with the given parity relative to the output (parity -1: every tap).
void AddToPhase(const YDouble* arTaps, YInt32 length, YInt32 parity, Phase* pPhase) {
  const YInt32 centre = (length - 1) / 2;
  for (YInt32 k = 0; k < length; ++k) {
    const YInt32 t = k - centre;
    if (parity >= 0 && ((t % 2 + 2) % 2) != parity) continue;
    pPhase->dense[kWsqMaxFilterLength + t] = arTaps[k];
  }
}

// Analysis: even samples take the low pass, odd samples the high pass.
void AnalysisPhases(const WsqTransformTable* pFilters, Phase* arPhases) {
  ClearPhase(&arPhases[0]);
  ClearPhase(&arPhases[1]);
  AddToPhase(pFilters->LowPass, pFilters->LowPassLength, -1, &arPhases[0]);
  AddToPhase(pFilters->HighPass, pFilters->HighPassLength, -1, &arPhases[1]);
  FinishPhase(&arPhases[0]);
  FinishPhase(&arPhases[1]);
}

// Synthesis: output m takes low-pass samples (even places) through the low
// synthesis filter and high-pass samples (odd places) through the high one.
void SynthesisPhases(const WsqTransformTable* pFilters, Phase* arPhases) {
  for (YInt32 parity = 0; parity < 2; ++parity) {
    Phase& phase = arPhases[parity];
    ClearPhase(&phase);
    // Tap t reads interleaved place m + t: low when m + t is even.
    AddToPhase(pFilters->LowPass, pFilters->LowPassLength, parity, &phase);
    AddToPhase(pFilters->HighPass, pFilters->HighPassLength, 1 - parity, &phase);
    FinishPhase(&phase);
  }
}

YInt32 MaxReach(const Phase* arPhases) { return arPhases[0].reach > arPhases[1].reach ? arPhases[0].reach : arPhases[1].reach; }

YResult CheckTransformArguments(const YRect* arWTree, const WsqTransformTable* pFilters) {
  Y_CHECK_ARG_NULL(arWTree);
  Y_CHECK_ARG_NULL(pFilters);
  return Y_OK;
}

}  // namespace

namespace {

void ScatterAnalysis(const YDouble* out, YInt32 n, YBoolean highFirst, YDouble* pDst, YInt64 step) {
  const YInt32 lowCount = (n + 1) / 2, highCount = n / 2;
  const YInt32 lowStart = highFirst ? highCount : 0;
  const YInt32 highStart = highFirst ? 0 : lowCount;
  for (YInt32 j = 0; j < lowCount; ++j) pDst[(lowStart + j) * step] = out[2 * j];
  for (YInt32 j = 0; j < highCount; ++j) pDst[(highStart + j) * step] = out[2 * j + 1];
}

// The place of interleaved sample i in a line that holds its halves in
// order (low then high, or high first).
inline YInt32 HalfPlace(YInt64 i, YInt32 lowStart, YInt32 highStart) {
  return static_cast<YInt32>(i % 2 == 0 ? lowStart + i / 2 : highStart + (i - 1) / 2);
}

// Analyses lineCount lines of lineLength samples (lineDistance apart, their
// samples sampleDistance apart) from pSrc into the same places of pDst (pSrc
// may be pDst): the low outputs then the high ones, or the high ones first.
void YWsqAnalyzeLines(const YDouble* pSrc, YInt32 lineCount, YInt32 lineLength, YInt64 lineDistance,
                      YInt64 sampleDistance, YBoolean highFirst, const Phase* arPhases, LineSpace* pSpace,
                      YDouble* pDst) {
  for (YInt32 line = 0; line < lineCount; ++line) {
    ExtendLine(pSrc + line * lineDistance, sampleDistance, lineLength, pSpace);
    YWsqFilterLines(pSpace->Extended(), lineLength, arPhases, pSpace->Output());
    ScatterAnalysis(pSpace->Output(), lineLength, highFirst, pDst + line * lineDistance, sampleDistance);
  }
}

// The inverse of YWsqAnalyzeLines: interleaves each line's halves, extends
// and filters it.
void YWsqSynthesizeLines(const YDouble* pSrc, YInt32 lineCount, YInt32 lineLength, YInt64 lineDistance,
                         YInt64 sampleDistance, YBoolean highFirst, const Phase* arPhases, LineSpace* pSpace,
                         YDouble* pDst) {
  const YInt32 lowCount = (lineLength + 1) / 2, highCount = lineLength / 2;
  const YInt32 lowStart = highFirst ? highCount : 0;
  const YInt32 highStart = highFirst ? 0 : lowCount;
  YDouble* e = pSpace->Extended();
  for (YInt32 line = 0; line < lineCount; ++line) {
    const YDouble* pLine = pSrc + line * lineDistance;
    YDouble* pOut = pDst + line * lineDistance;
    for (YInt32 j = 0; j < lowCount; ++j) e[2 * j] = pLine[(lowStart + j) * sampleDistance];
    for (YInt32 j = 0; j < highCount; ++j) e[2 * j + 1] = pLine[(highStart + j) * sampleDistance];
    for (YInt32 i = 1; i <= pSpace->reach; ++i) {
      e[-i] = e[Reflect(-i, lineLength)];
      e[lineLength - 1 + i] = e[Reflect(lineLength - 1 + i, lineLength)];
    }
    const YDouble* pFiltered = pSpace->Output();
    YWsqFilterLines(e, lineLength, arPhases, pSpace->Output());
    for (YInt32 m = 0; m < lineLength; ++m) pOut[m * sampleDistance] = pFiltered[m];
  }
}

// Columns are filtered a strip of kStrip of them at a time, a whole row of
// the strip per output sample: the strip is copied out of the image, then
// each output row is the sum over the taps of tap x source row, the products
// added in the same order as along a line.
constexpr YInt32 kStrip = 32;

void ColumnPass(YDouble* pRect, YInt64 width, YInt32 columns, YInt32 n, YBoolean highFirst, const Phase* arPhases,
                YDouble* pStrip, bool synthesis) {
  const YInt32 lowStart = highFirst ? n / 2 : 0;
  const YInt32 highStart = highFirst ? 0 : (n + 1) / 2;
  for (YInt32 x0 = 0; x0 < columns; x0 += kStrip) {
    const YInt32 sw = columns - x0 < kStrip ? columns - x0 : kStrip;
    for (YInt32 row = 0; row < n; ++row) {
      std::memcpy(pStrip + static_cast<YSizeType>(row) * kStrip, pRect + row * width + x0,
                  sizeof(YDouble) * static_cast<YSizeType>(sw));
    }
    for (YInt32 m = 0; m < n; ++m) {
      const Phase& phase = arPhases[m & 1];
      const YInt64 place = synthesis ? m : HalfPlace(m, lowStart, highStart);
      YDouble* out = pRect + place * width + x0;
      for (YInt32 x = 0; x < sw; ++x) out[x] = 0;
      for (YInt32 j = 0; j < phase.count; ++j) {
        const YDouble tap = phase.taps[j];
        const YInt64 i = Reflect(m + phase.offsets[j], n);
        const YInt64 source = synthesis ? HalfPlace(i, lowStart, highStart) : i;
        const YDouble* in = pStrip + source * kStrip;
        for (YInt32 x = 0; x < sw; ++x) out[x] += tap * in[x];
      }
    }
  }
}

// Runs one direction over the tree, in place: analysis nodes 0-20, rows
// then columns; synthesis nodes 20-0, columns then rows.
YResult RunTransform(YInt32 width, YInt32 height, const YRect* arWTree, const WsqTransformTable* pFilters,
                     YDouble* arFloatImage, bool synthesis) {
  Phase phases[2];
  if (synthesis) {
    SynthesisPhases(pFilters, phases);
  } else {
    if (pFilters->LowPassLength % 2 == 0) {
      return ycore::ReportInvalidArgument(u"Even encoding filters not supported", nullptr);
    }
    AnalysisPhases(pFilters, phases);
  }
  if (width <= 0 || height <= 0) return Y_OK;
  YDouble* pStrip = nullptr;
  Y_CHECK(YMemoryAllocate(sizeof(YDouble) * static_cast<YSizeType>(height) * kStrip, reinterpret_cast<void**>(&pStrip)));
  LineSpace space;
  YResult result = space.Allocate(width, MaxReach(phases));
  if (Y_SUCCEEDED(result)) {
    for (YInt32 step = 0; step < kWsqWaveletNodes; ++step) {
      const YInt32 node = synthesis ? kWsqWaveletNodes - 1 - step : step;
      const YRect& r = arWTree[node];
      if (r.Width <= 0 || r.Height <= 0) continue;
      YDouble* pRect = arFloatImage + static_cast<YInt64>(r.Y) * width + r.X;
      const YBoolean rowFlag = kWsqNodeFlags[node].row != 0, columnFlag = kWsqNodeFlags[node].column != 0;
      if (!synthesis) {
        YWsqAnalyzeLines(pRect, r.Height, r.Width, width, 1, rowFlag, phases, &space, pRect);
        ColumnPass(pRect, width, r.Width, r.Height, columnFlag, phases, pStrip, false);
      } else {
        ColumnPass(pRect, width, r.Width, r.Height, columnFlag, phases, pStrip, true);
        YWsqSynthesizeLines(pRect, r.Height, r.Width, width, 1, rowFlag, phases, &space, pRect);
      }
    }
  }
  YMemoryFree(pStrip);
  return result;
}

}  // namespace

YResult YWsqNormalize(const YUInt8* arGrayImage, YInt32 width, YInt32 height, YSizeType stride, YDouble* arFloatImage,
                      YDouble* pMShift, YDouble* pRScale) noexcept {
  Y_CHECK_ARG_NULL(arGrayImage);
  Y_CHECK_ARG_NULL(arFloatImage);
  Y_CHECK_ARG_NULL(pMShift);
  Y_CHECK_ARG_NULL(pRScale);
  YUInt64 sum = 0;
  YInt32 low = 255, high = 0;
  for (YInt32 y = 0; y < height; ++y) {
    const YUInt8* row = arGrayImage + static_cast<YSizeType>(y) * stride;
    for (YInt32 x = 0; x < width; ++x) {
      sum += row[x];
      if (row[x] < low) low = row[x];
      if (row[x] > high) high = row[x];
    }
  }
  const YDouble count = static_cast<YDouble>(width) * static_cast<YDouble>(height);
  const YDouble mShift = count > 0 ? static_cast<YDouble>(sum) / count : 0;
  const YDouble up = high - mShift, down = mShift - low;
  YDouble rScale = (up > down ? up : down) / 128.0;
  // A flat image has no deviation: every float is 0 with a scale of 1.
  if (!(rScale > 0)) rScale = 1.0;
  for (YInt32 y = 0; y < height; ++y) {
    const YUInt8* row = arGrayImage + static_cast<YSizeType>(y) * stride;
    YDouble* out = arFloatImage + static_cast<YSizeType>(y) * static_cast<YSizeType>(width);
    for (YInt32 x = 0; x < width; ++x) out[x] = (row[x] - mShift) / rScale;
  }
  *pMShift = mShift;
  *pRScale = rScale;
  return Y_OK;
}

YResult YWsqForwardTransform(YInt32 width, YInt32 height, const YRect* arWTree, const WsqTransformTable* pFilters,
                             YDouble* arFloatImage) noexcept {
  Y_CHECK(CheckTransformArguments(arWTree, pFilters));
  Y_CHECK_ARG_NULL(arFloatImage);
  return RunTransform(width, height, arWTree, pFilters, arFloatImage, false);
}

YResult YWsqInverseTransform(YInt32 width, YInt32 height, const YRect* arWTree, const WsqTransformTable* pFilters,
                             YDouble* arFloatImage) noexcept {
  Y_CHECK(CheckTransformArguments(arWTree, pFilters));
  Y_CHECK_ARG_NULL(arFloatImage);
  return RunTransform(width, height, arWTree, pFilters, arFloatImage, true);
}

YUInt64 YWsqInverseTransformWorkSize(YInt32 width, YInt32 height) noexcept {
  // RunTransform's strip of kStrip columns of the height, and LineSpace's
  // output line and extended line (a filter reaches at most
  // kWsqMaxFilterLength places to either side).
  const YUInt64 w = width > 0 ? static_cast<YUInt64>(width) : 0, h = height > 0 ? static_cast<YUInt64>(height) : 0;
  return sizeof(YDouble) * (h * kStrip + 2 * w + 2 * static_cast<YUInt64>(kWsqMaxFilterLength));
}

// pixel = x * RScale + MShift + 0.5, clamped to 0-255 in double (NaN gives
// 0), then truncated.
YResult YWsqFloatToPixels(const YDouble* arFloatImage, YInt32 width, YInt32 height, YDouble mShift, YDouble rScale,
                          YUInt8* arPixels, YSizeType stride) noexcept {
  Y_CHECK_ARG_NULL(arFloatImage);
  Y_CHECK_ARG_NULL(arPixels);
  for (YInt32 y = 0; y < height; ++y) {
    const YDouble* in = arFloatImage + static_cast<YSizeType>(y) * static_cast<YSizeType>(width);
    YUInt8* row = arPixels + static_cast<YSizeType>(y) * stride;
    for (YInt32 x = 0; x < width; ++x) {
      YDouble v = in[x] * rScale + mShift + 0.5;
      v = v >= 0 ? (v <= 255 ? v : 255) : 0;
      row[x] = static_cast<YUInt8>(v);
    }
  }
  return Y_OK;
}

}  // namespace ymedia
