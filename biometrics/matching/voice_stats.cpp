// Voice statistics: the probe's prepared copy of its CFB values, the naive
// similarity (the summed differences of the weighted A matrices) and the
// arithmetic-harmonic sphericity of the A and B matrices of two records.
// The sums are single precision in one fixed order, written here in scalar
// form (the definition); voice_stats_sse2.cpp holds the four-wide SSE2 form
// that gives the same bits.  Gallery values are read at any alignment.
#include "biometrics/matching/voice_stats_values.h"

#include <cmath>
#include <cstring>

#include "core/kit/simd.h"

namespace {

bool UseSse() noexcept { return ycore::UseSse2() && YProcessorInfoIsSse2SupportedRaw(); }

// The statistics both similarities need: equal non-zero triangles and
// dimensions, two components each, and the values to hold them.
YResult CheckStatistics(const YSRecord_* pProbe, const YSRecord_* pGal, bool prepared) noexcept {
  const YSRecord_* records[2] = {pProbe, pGal};
  if (pProbe->triangleSize == 0 || pProbe->triangleSize != pGal->triangleSize ||
      pProbe->dimension != pGal->dimension) {
    return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  }
  for (const YSRecord_* p : records) {
    YSizeType needed = 2 * (static_cast<YSizeType>(p->dimension) + 2 * TriangleOf(p->dimension));
    if (p->componentCount < 2 || p->dimension < 1 || p->values == nullptr ||
        static_cast<YSizeType>(p->valuesCapacity) < needed) {
      return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
    }
  }
  if (prepared && (!pProbe->prepared || pProbe->preparedValues == nullptr ||
                   pProbe->preparedCapacity < pProbe->valuesCapacity)) {
    return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  }
  return Y_OK;
}

// The values of matrix m (0: A, 1: B) of component c.
const void* MatrixOf(const void* pValues, YInt32 d, YInt32 c, YInt32 m) noexcept {
  YSizeType t = TriangleOf(d);
  YSizeType offset = static_cast<YSizeType>(c) * (static_cast<YSizeType>(d) + 2 * t) + static_cast<YSizeType>(d) +
                     static_cast<YSizeType>(m) * t;
  return static_cast<const YUInt8*>(pValues) + offset * sizeof(YSingle);
}

}  // namespace

YSingle YSMatchNaiveSum(const YSingle* pProbe, const void* pGallery, YInt32 dimension) noexcept {
  YSizeType count = 2 * (TriangleOf(dimension) - static_cast<YSizeType>(dimension));
  YSizeType run = count / 4;
  YSingle lanes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (YSizeType r = 0; r < 4 && run > 0; ++r) {
    OffDiagonal e(dimension, r * run);
    for (YSizeType t = 0; t < run; ++t, e.Advance()) lanes[r] += NaiveTerm(pProbe, pGallery, e);
  }
  return NaiveTail(pProbe, pGallery, dimension, 4 * run, count, Lanes(lanes));
}

YSingle YSMatchTrace(const void* pX, const void* pY, YInt32 dimension) noexcept {
  YSizeType d = static_cast<YSizeType>(dimension);
  YSizeType run = (TriangleOf(dimension) - d) / 4;
  YSingle lanes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (YSizeType r = 0; r < 4; ++r) {
    for (YSizeType t = 0; t < run; ++t) lanes[r] += At(pX, d + r * run + t) * At(pY, d + r * run + t);
  }
  return Diagonal(pX, pY, dimension) + 2.0f * Lanes(lanes);
}

YResult YSMatchNormalizeSimilarityMatrix(YSRecord_* pProbe) noexcept {
  Y_CHECK_ARG_NULL(pProbe);
  if (pProbe->triangleSize == 0 || pProbe->componentCount < 2) return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  const YInt32 d = pProbe->dimension;
  const YSizeType needed = 2 * (static_cast<YSizeType>(d) + 2 * TriangleOf(d));
  if (d < 1 || pProbe->values == nullptr || static_cast<YSizeType>(pProbe->valuesCapacity) < needed) {
    return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
  }
  if (pProbe->preparedCapacity < pProbe->valuesCapacity) {
    YMemoryFreeAligned(pProbe->preparedValues);
    pProbe->preparedValues = nullptr;
    pProbe->preparedCapacity = 0;
    void* pBlock = nullptr;
    Y_CHECK(YMemoryAllocateAligned(static_cast<YSizeType>(pProbe->valuesCapacity) * sizeof(YSingle), 16, 0, &pBlock));
    pProbe->preparedValues = static_cast<YSingle*>(pBlock);
    pProbe->preparedCapacity = pProbe->valuesCapacity;
  }
  YSingle* p = pProbe->preparedValues;
  std::memcpy(p, pProbe->values, static_cast<YSizeType>(pProbe->valuesCapacity) * sizeof(YSingle));
  YSizeType count = 2 * (TriangleOf(d) - static_cast<YSizeType>(d));
  if (count > 0) {
    OffDiagonal e(d, 0);
    for (YSizeType t = 0; t < count; ++t, e.Advance()) {
      p[e.element] = p[e.element] * (p[e.mean] * p[e.mean + static_cast<YSizeType>(e.i)]);
    }
  }
  pProbe->prepared = Y_TRUE;
  return Y_OK;
}

YResult YSMatchComputeNaiveSimilarity(const YSRecord_* pProbe, const YSRecord_* pGal, YDouble* pNaiveSim) noexcept {
  Y_CHECK_ARG_NULL(pProbe);
  Y_CHECK_ARG_NULL(pGal);
  Y_CHECK_ARG_NULL(pNaiveSim);
  Y_CHECK(CheckStatistics(pProbe, pGal, true));
  YSingle sum = UseSse() ? YSMatchNaiveSumSse(pProbe->preparedValues, pGal->values, pGal->dimension)
                         : YSMatchNaiveSum(pProbe->preparedValues, pGal->values, pGal->dimension);
  YSingle total = pProbe->cfbValue4 + pGal->cfbValue4;
  *pNaiveSim = total > 0.0f ? (1.0 - static_cast<YDouble>(sum) / static_cast<YDouble>(total)) * 1000.0 : 0.0;
  return Y_OK;
}

YResult YSMatchComputeAhsSimilarity(const YSRecord_* pProbe, const YSRecord_* pGal, YDouble* pAhsSim) noexcept {
  Y_CHECK_ARG_NULL(pProbe);
  Y_CHECK_ARG_NULL(pGal);
  Y_CHECK_ARG_NULL(pAhsSim);
  Y_CHECK(CheckStatistics(pProbe, pGal, false));
  const YInt32 d = pGal->dimension;
  YSingle (*trace)(const void*, const void*, YInt32) noexcept = UseSse() ? YSMatchTraceSse : YSMatchTrace;
  auto tr = [&](const YSRecord_* pA, const YSRecord_* pB, YInt32 c) {
    return static_cast<YDouble>(trace(MatrixOf(pA->values, d, c, 0), MatrixOf(pB->values, d, c, 1), d));
  };
  // The traces are single precision; their products are exact in double.
  const YDouble g = tr(pProbe, pGal, 1) * tr(pGal, pProbe, 1) + tr(pProbe, pGal, 0) * tr(pGal, pProbe, 0);
  const YDouble f = 2.0 * static_cast<YDouble>(d) * static_cast<YDouble>(d);
  // Not at least 0.999 F (NaN included): no similarity.
  *pAhsSim = g >= 0.999 * f ? std::min(1.0, f / g) * 1000.0 : 0.0;
  return Y_OK;
}

YResult YSMatchComputeStatSimilarity(const YSRecord_* pProbe, const YSRecord_* pGal, YDouble* pNaiveSim,
                                     YDouble* pAhsSim) noexcept {
  Y_CHECK_ARG_NULL(pProbe);
  Y_CHECK_ARG_NULL(pGal);
  Y_CHECK_ARG_NULL(pNaiveSim);
  Y_CHECK_ARG_NULL(pAhsSim);
  Y_CHECK(YSMatchComputeNaiveSimilarity(pProbe, pGal, pNaiveSim));
  return YSMatchComputeAhsSimilarity(pProbe, pGal, pAhsSim);
}
