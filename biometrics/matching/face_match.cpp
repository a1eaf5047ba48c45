// Face matching: the similarity of two feature blocks is their number of
// equal bits, the best similarities over the subrecord pairs of two records
// are kept in a short descending list, the N-th best is the record
// similarity, and a quadratic transform chosen by the two subrecord counts
// turns it into the score.  The table kernel here is the definition of the
// count; the SSE2 kernel (face_match_sse2.cpp) gives the same value.
#include "biometrics/matching/matching_internal.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<YUInt8, kYMEqualBitsTableSize> MakeEqualBitsTable() {
  std::array<YUInt8, kYMEqualBitsTableSize> table{};
  for (YSizeType v = 0; v < kYMEqualBitsTableSize; ++v) {
    YUInt32 bits = 0;
    for (YSizeType x = v; x != 0; x >>= 1) bits += static_cast<YUInt32>(x & 1);
    table[v] = static_cast<YUInt8>(16 - bits);
  }
  return table;
}

constexpr double kEpsilon = 2.220446049250313e-16;
constexpr YSizeType kCommonSubrecordSize = 2268;

// One class pair of the score transform: threshold and a·s² + b·s + c.
struct Transform {
  YUInt64 threshold;
  double a;
  double b;
  double c;
};
constexpr Transform kTransforms2268[9] = {
    {9177, 6.878256e-05, -1.197829, 5199.84},    {9268, 6.618445e-05, -1.142465, 4903.445},
    {9281, 7.042593e-05, -1.225535, 5307.983},   {9268, 6.618445e-05, -1.142465, 4903.445},
    {9278, 4.701382e-05, -0.7557945, 2965.261},  {9300, 5.144451e-05, -0.8418115, 3379.421},
    {9281, 7.042593e-05, -1.225535, 5307.983},   {9300, 5.144451e-05, -0.8418115, 3379.421},
    {9321, 4.699677e-05, -0.7616379, 3016.191},
};
constexpr Transform kTransformsOther[9] = {
    {16100, 4.092723e-05, -1.276867, 9948.822},  {16226, 4.064965e-05, -1.265541, 9832.323},
    {16253, 4.049626e-05, -1.261952, 9813.043},  {16226, 4.064965e-05, -1.265541, 9832.323},
    {16245, 3.663594e-05, -1.116977, 8477.088},  {16279, 3.622565e-05, -1.105294, 8393.096},
    {16253, 4.049626e-05, -1.261952, 9813.043},  {16279, 3.622565e-05, -1.105294, 8393.096},
    {16310, 3.329618e-05, -1.011381, 7638.351},
};

// The subrecord-count class of n in 1..9.
YInt32 CountClass(YInt32 n) { return n == 1 ? 0 : n <= 5 ? 1 : 2; }

YInt32 ClampScore(YUInt64 value) { return value > INT32_MAX ? INT32_MAX : static_cast<YInt32>(value); }

YSizeType SmallerSubrecordSize(const YLMatchData* pData) {
  YSizeType probe = YLRecordOfUnchecked(pData->hProbe)->subrecordSize;
  YSizeType gallery = YLRecordOfUnchecked(pData->hGallery)->subrecordSize;
  return probe < gallery ? probe : gallery;
}

// The similarity multiplier in thousandths: below an inter-ocular distance
// of 60 (the smaller Attribute4 of the two records) similarities shrink.
YUInt64 IodMultiplier(const YLMatchData* pData, const YLMatchCoreParams* pParams) {
  if (!pParams->ModifySimilarityByIod) return 1000;
  YUInt16 probe = static_cast<YUInt16>(YLRecordOfUnchecked(pData->hProbe)->attribute4);
  YUInt16 gallery = static_cast<YUInt16>(YLRecordOfUnchecked(pData->hGallery)->attribute4);
  YInt32 iod = static_cast<YInt16>(probe < gallery ? probe : gallery);
  if (iod >= 60) return 1000;
  return static_cast<YUInt64>(970 + (iod > 30 ? iod - 30 : 0));
}

}  // namespace

extern constexpr std::array<YUInt8, kYMEqualBitsTableSize> YMEqualBitsTable = MakeEqualBitsTable();
static_assert(YMEqualBitsTable[0] == 16 && YMEqualBitsTable[0xFFFF] == 0 && YMEqualBitsTable[0x8001] == 14,
              "equal bits per word");

YUInt64 YMCountEqualBits(const void* pFeatures1, const void* pFeatures2, YSizeType size, void*) noexcept {
  const YUInt8* p1 = static_cast<const YUInt8*>(pFeatures1);
  const YUInt8* p2 = static_cast<const YUInt8*>(pFeatures2);
  // Whole 16-bit words only: an odd last byte counts neither way.
  YUInt64 equal = 0;
  for (YSizeType i = 0; i + 1 < size; i += 2) {
    YUInt32 w1 = static_cast<YUInt32>(p1[i] | p1[i + 1] << 8);
    YUInt32 w2 = static_cast<YUInt32>(p2[i] | p2[i + 1] << 8);
    equal += YMEqualBitsTable[w1 ^ w2];
  }
  return equal;
}

void YLMatchInsertTopScore(YUInt64* arValues, YInt32 capacity, YUInt64 value, YInt32* pCount) noexcept {
  YInt32 count = *pCount;
  if (capacity < 1) return;
  if (count >= capacity) {
    if (arValues[capacity - 1] >= value) return;
    count = capacity - 1;
  }
  YInt32 at = count;
  while (at > 0 && arValues[at - 1] < value) {
    arValues[at] = arValues[at - 1];
    --at;
  }
  arValues[at] = value;
  *pCount = count + 1;
}

YResult YLMatchCreateData(YLMatchData** ppData) noexcept {
  Y_CHECK_ARG_NULL(ppData);
  *ppData = nullptr;
  YLMatchData* pData = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(sizeof(YLMatchData), reinterpret_cast<void**>(&pData)));
  YResult result = YLRecordCreate(YMR_REUSABLE, &pData->hProbe);
  if (Y_SUCCEEDED(result)) result = YLRecordCreate(YMR_REUSABLE | YMR_NO_COPY, &pData->hGallery);
  // The switch that makes data creation act as on a processor without SSE2
  // chooses the table kernel here as it does for fingers.
  if (Y_SUCCEEDED(result) && !ycore::IsSimdDisabled() && YProcessorInfoIsSse2SupportedRaw()) {
    result = YMCountEqualBitsSseCreateData(&pData->pSse);
  }
  if (Y_FAILED(result)) {
    YLMatchFreeData(pData);
    return result;
  }
  pData->kernel = pData->pSse != nullptr ? YMCountEqualBitsSse : YMCountEqualBits;
  pData->pKernelData = pData->pSse;
  *ppData = pData;
  return Y_OK;
}

YResult YLMatchFreeData(YLMatchData* pData) noexcept {
  if (pData == nullptr) return Y_OK;
  if (pData->hGallery != nullptr) Y_CHECK(YObjectUnref(pData->hGallery));
  pData->hGallery = nullptr;
  if (pData->hProbe != nullptr) Y_CHECK(YObjectUnref(pData->hProbe));
  pData->hProbe = nullptr;
  YMCountEqualBitsSseFreeData(pData->pSse);
  YMemoryFree(pData);
  return Y_OK;
}

YResult YLMatchLoadRecord(YLMatchData* pData, const void* pBuffer, YSizeType bufferSize, const YLMatchCoreParams*,
                          HYMatchingDetails* phMatchingDetails) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK(YLRecordLoadFromMemory(pData->hProbe, pBuffer, bufferSize, 0, nullptr));
  if (phMatchingDetails != nullptr) Y_CHECK(YLMatchingDetailsCreate(phMatchingDetails));
  return Y_OK;
}

YResult YLMatchTransformScore(const YLMatchData* pData, const YLMatchCoreParams* pParams, YUInt64 similarity,
                              YInt32 probeCount, YInt32 galleryCount, YInt32* pScore) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  Y_CHECK_ARG_NULL(pScore);
  if (!pParams->NormalizationUse || probeCount < 1 || probeCount > 9 || galleryCount < 1 || galleryCount > 9) {
    *pScore = ClampScore(similarity);
    return Y_OK;
  }
  const Transform* arTable = SmallerSubrecordSize(pData) == kCommonSubrecordSize ? kTransforms2268 : kTransformsOther;
  const Transform& t = arTable[3 * CountClass(probeCount) + CountClass(galleryCount)];
  if (similarity < t.threshold) {
    *pScore = 0;
    return Y_OK;
  }
  double s = static_cast<double>(similarity);
  double x = (t.a * s + t.b) * s + t.c;
  if (!(x >= kEpsilon)) {
    *pScore = 0;
  } else {
    double rounded = std::trunc(x + 0.5);
    *pScore = rounded >= 2147483647.0 ? INT32_MAX : static_cast<YInt32>(rounded);
  }
  return Y_OK;
}

YResult YLMatchRecords(YLMatchData* pData, const void* pBuffer, YSizeType bufferSize,
                       const YLMatchCoreParams* pParams) noexcept {
  Y_CHECK_ARG_NULL(pData);
  Y_CHECK_ARG_NULL(pParams);
  pData->similarity = 0;
  pData->score = 0;
  Y_CHECK(YLRecordLoadFromMemory(pData->hGallery, pBuffer, bufferSize, 0, nullptr));
  const YLRecord_* pProbe = YLRecordOfUnchecked(pData->hProbe);
  const YLRecord_* pGallery = YLRecordOfUnchecked(pData->hGallery);
  YInt32 nP = YLRecordSubrecordCount(pProbe);
  if (pParams->LimitProbeSubrecordCountTo < nP) nP = pParams->LimitProbeSubrecordCountTo;
  YInt32 nG = YLRecordSubrecordCount(pGallery);
  if (pParams->LimitGallerySubrecordCountTo < nG) nG = pParams->LimitGallerySubrecordCountTo;
  YInt32 n = pParams->MaximumsCount;
  if (n < 1) n = nP == 1 || nG == 1 ? 1 : 4;
  // The parameter's range ends at the list's capacity; a larger value set
  // behind its back keeps the capacity.
  if (n > kYLMatchMaxMaximums) n = kYLMatchMaxMaximums;
  YSizeType size = SmallerSubrecordSize(pData);
  if (size == 0) return Y_OK;
  // The least similarity worth going on for, in 64 bits like the counts.
  YUInt64 g = static_cast<YUInt64>(static_cast<double>(size) * 8.0 * pParams->speedFraction + 0.5);
  // A single pair at the common speed always counts through the table.
  YLMatchKernel kernel = pData->kernel;
  if (nP == 1 && nG == 1 && std::fabs(pParams->speedFraction - 0.5) < kEpsilon) kernel = YMCountEqualBits;
  YUInt64 m = IodMultiplier(pData, pParams);
  YUInt64 top[kYLMatchMaxMaximums];
  YInt32 count = 0;
  bool stop = false;
  for (YInt32 p = 0; p < nP && !stop; ++p) {
    const void* pProbeBlock = YLRecordSubrecord(pProbe, p);
    for (YInt32 q = 0; q < nG; ++q) {
      YUInt64 v = kernel(pProbeBlock, YLRecordSubrecord(pGallery, q), size, pData->pKernelData);
      YUInt64 w = (v * m + 500) / 1000;
      YLMatchInsertTopScore(top, n, w, &count);
      // Only a first pair below g can end the walk.
      if (top[0] < g) {
        stop = true;
        break;
      }
    }
  }
  YUInt64 similarity = count == 0 ? 0 : top[(count < n ? count : n) - 1];
  pData->similarity = ClampScore(similarity);
  return YLMatchTransformScore(pData, pParams, similarity, nP, nG, &pData->score);
}
