// The template merge driver: the samples of one finger, as compact
// templates, become one template, by one pass over the main sets and one
// over the second sets; and the merge's small public helpers.
#include "adapter/merge_private.h"

#include "biometrics/records/fixed_geometry.h"

#include "core/core.h"
#include "core/kit/checks.h"

#include <cstdlib>
#include <cstring>

namespace yadapter {
namespace {

// Merges several compact templates into one newly allocated template. TemplateMerge takes the
// leading samples that fit the limits, then describes them, matches all pairs and consolidates the
// outcome, once for the main sets and once for the second sets, reusing one working block. The
// minutiae arrays of the two passes are handed over to the result instead of being copied. The
// estimates at the end only compute numbers from counts; TemplateMerge does not consult them.
constexpr int32_t kDefaultThreshold = 50;
constexpr int32_t kOutputResolution = kNativePpi;

int32_t SetCount(const CompactTemplate* pTemplate, int32_t second) {
  return second ? pTemplate->secondCount : pTemplate->mainCount;
}

// The number of leading templates (of at most count) whose running main and
// second totals both stay within the merge's limit, and those totals.
int32_t UsableLeading(int32_t count, CompactTemplate* const* ppTemplates, int32_t* pMain, int32_t* pSecond) {
  // Stops at the first template that would break a limit and does not look for a smaller one
  // behind it. The totals advance only after both checks pass, so they cover exactly the n
  // templates counted.
  int32_t n = 0, main = 0, second = 0;
  const int32_t limit = count < kMergeMaxSamples ? count : kMergeMaxSamples;
  for (; n < limit; ++n) {
    const int32_t nextMain = main + ppTemplates[n]->mainCount;
    const int32_t nextSecond = second + ppTemplates[n]->secondCount;
    if (nextMain > kMergeMaxMinutiae || nextSecond > kMergeMaxMinutiae) break;
    main = nextMain;
    second = nextSecond;
  }
  *pMain = main;
  *pSecond = second;
  return n;
}

// Clears the pointer as well, so a second call cannot free the same array again.
void FreeSetResult(MergeSetResult* pResult) {
  YMemoryFree(pResult->minutiae);
  pResult->minutiae = nullptr;
}

}  // namespace

int32_t TemplateMergeDefaultThreshold(int32_t* pThreshold) {
  if (pThreshold == nullptr) return kCompactNullArgument;
  *pThreshold = kDefaultThreshold;
  return 0;
}

int32_t TemplateMergeCountUsableSamples(int32_t count, CompactTemplate* const* ppTemplates, int32_t* pN,
                                        int32_t* pLargerTotal) {
  if ((ppTemplates == nullptr && count > 0) || pN == nullptr || pLargerTotal == nullptr) return kCompactNullArgument;
  // Only the entries that UsableLeading may read are checked. A count of zero or less is no error
  // and yields n = 0 and a total of 0.
  for (int32_t i = 0; i < count && i < kMergeMaxSamples; ++i) {
    if (ppTemplates[i] == nullptr) return kCompactNullArgument;
  }
  int32_t main = 0, second = 0;
  *pN = UsableLeading(count, ppTemplates, &main, &second);
  *pLargerTotal = main > second ? main : second;
  return 0;
}

// Fills pSamples with views: the minutiae still belong to the templates and the correspondent
// lists to the caller's block. The templates have to outlive the samples, and both correspondent
// arrays need room for the chosen set's total count.
int32_t TemplateMergeDescribeSamples(int32_t count, CompactTemplate* const* ppTemplates, MergeSample* pSamples,
                                     int32_t* pUsed, int32_t second, MergeLink* pCorrespondents,
                                     uint8_t* pCorrespondentCounts) {
  if (ppTemplates == nullptr || pSamples == nullptr || pUsed == nullptr) return kCompactNullArgument;
  size_t offset = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CompactTemplate* t = ppTemplates[i];
    MergeSample& s = pSamples[i];
    std::memset(&s, 0, sizeof s);
    s.count = SetCount(t, second);
    s.minutiae = second ? t->secondMinutiae : t->mainMinutiae;
    // A set without an array counts as empty, so it takes no room in the lists and its sample is
    // marked unused below.
    if (s.minutiae == nullptr) s.count = 0;
    s.quality = t->quality;
    s.setQuality = second ? t->secondSetQuality : t->mainSetQuality;
    s.productType = t->productType;
    s.width = t->width;
    s.height = t->height;
    s.correspondentStride = count;
    // Each minutia owns count link slots. With 3 samples, the first holding 40 minutiae, the
    // second sample's lists start at link 120 and its counts at 40.
    s.correspondents = pCorrespondents + offset * static_cast<size_t>(count);
    s.correspondentCounts = pCorrespondentCounts + offset;
    offset += static_cast<size_t>(s.count);
    // Set afresh on each call, so a sample dropped during the main pass takes part again in the
    // second pass.
    pUsed[i] = s.count > 0 ? 1 : 0;
  }
  return 0;
}

// On success the caller owns *ppResult; once the arguments have passed the checks, a failure
// leaves it null. The input templates are changed too: they lose their neighbour tables, even
// those beyond the usable samples.
int32_t TemplateMerge(CompactTemplate** ppTemplates, int32_t count, const int32_t* pThreshold,
                      CompactTemplate** ppResult) {
  if (ppTemplates == nullptr) return kCompactNullArgument;
  if (count < 1) return kCompactInvalidArgument;
  if (pThreshold == nullptr || ppResult == nullptr) return kCompactNullArgument;
  *ppResult = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (ppTemplates[i] == nullptr) return kCompactNullArgument;
  }
  // The matcher's tables of the merge live in its samples only.
  for (int32_t i = 0; i < count; ++i) {
    CompactTemplate* t = ppTemplates[i];
    std::free(t->mainNeighbours);
    std::free(t->secondNeighbours);
    t->mainNeighbours = nullptr;
    t->secondNeighbours = nullptr;
    // Has to agree with the two pointers just cleared, or the flag would announce tables that are
    // gone.
    t->tablesBuilt = 0;
  }
  TemplateMatchOptions options{};
  TemplateMatchOptionsInit(&options);
  options.reserved = 0;

  int32_t n = 0, larger = 0;
  int32_t r = TemplateMergeCountUsableSamples(count, ppTemplates, &n, &larger);
  if (r != 0) return r;
  if (n == 0) return kCompactInvalidArgument;  // the first template alone exceeds the limit: cannot occur

  // One block: the samples, the pair results, the detail pairs, the used
  // flags, the correspondent lists and their counts.
  const size_t nn = static_cast<size_t>(n) * n;
  // Sized for the larger of the two totals, so the same lists serve both passes.
  const size_t links = static_cast<size_t>(larger) * n;
  // The terms follow the order in which the pointers below are carved out; a change to one needs
  // the same change in the other. The byte-sized counts come last, where alignment does not
  // matter.
  const size_t bytes = sizeof(MergeSample) * n + sizeof(PairMatchResult) * nn +
                       sizeof(TemplateMatchPairEntry) * kTemplateMatchMaxPairs + sizeof(int32_t) * n +
                       sizeof(MergeLink) * links + larger;
  void* block = nullptr;
  Y_CHECK(YMemoryAllocateZeroed(bytes, &block));
  auto* samples = static_cast<MergeSample*>(block);
  auto* results = reinterpret_cast<PairMatchResult*>(samples + n);
  auto* detailPairs = reinterpret_cast<TemplateMatchPairEntry*>(results + nn);
  auto* used = reinterpret_cast<int32_t*>(detailPairs + kTemplateMatchMaxPairs);
  auto* correspondents = reinterpret_cast<MergeLink*>(used + n);
  auto* correspondentCounts = reinterpret_cast<uint8_t*>(correspondents + links);

  // Zeroed so that the cleanup at the end is valid even when a failure keeps the second pass from
  // running.
  MergeSetResult main{}, second{};
  for (int32_t pass = 0; pass < 2 && r == 0; ++pass) {
    // The second pass divides the lists at other offsets, so links left from the main pass would
    // be read as belonging to the wrong minutiae.
    std::memset(correspondents, 0, sizeof(MergeLink) * links);
    std::memset(correspondentCounts, 0, static_cast<size_t>(larger));
    // pass doubles as the set selector: 0 takes the main minutiae, 1 the second ones.
    TemplateMergeDescribeSamples(n, ppTemplates, samples, used, pass, correspondents, correspondentCounts);
    r = TemplateMergeMatchAllPairs(n, samples, used, &options, results, detailPairs);
    if (r == 0) r = TemplateMergeConsolidate(n, samples, used, results, *pThreshold, pass == 0 ? &main : &second);
  }
  YMemoryFree(block);

  CompactTemplate* out = nullptr;
  // The template stores its counts in single bytes; 256 would become 0, so such a merge is
  // refused.
  if (r == 0 && (main.count > 255 || second.count > 255)) r = kCompactInvalidArgument;
  if (r == 0) {
    void* p = nullptr;
    r = YMemoryAllocateZeroed(sizeof(CompactTemplate), &p);
    out = static_cast<CompactTemplate*>(p);
  }
  if (r == 0) {
    out->mainMinutiae = main.minutiae;
    out->mainCount = static_cast<uint8_t>(main.count);
    out->secondMinutiae = second.minutiae;
    out->secondCount = static_cast<uint8_t>(second.count);
    // The result owns the arrays from here on; without these two lines the cleanup below would
    // free them under it.
    main.minutiae = nullptr;
    second.minutiae = nullptr;
    out->mainSetQuality = main.setQuality;
    out->secondSetQuality = second.setQuality;
    out->hasSecondSet = out->secondCount > 0 ? 1 : 0;
    out->productType = ppTemplates[0]->productType;
    out->quality = main.quality;
    // Width and height are chosen separately: 300 x 400 and 320 x 380 give 320 x 400.
    out->width = main.width > second.width ? main.width : second.width;
    out->height = main.height > second.height ? main.height : second.height;
    out->horzResolution = kOutputResolution;
    out->vertResolution = kOutputResolution;
    out->tablesBuilt = 0;
    *ppResult = out;
  }
  // Reached on success and failure alike; it releases whatever was not handed to the result.
  FreeSetResult(&main);
  FreeSetResult(&second);
  return r;
}

// ---- Estimates -----------------------------------------------------------------------

int32_t TemplateMergeCoverageEstimate(CompactTemplate* const* ppTemplates, int32_t count, int32_t n,
                                      int32_t* pPercent) {
  if (ppTemplates == nullptr || pPercent == nullptr) return kCompactNullArgument;
  if (count < 0 || n <= 0) return kCompactInvalidArgument;
  int64_t main = 0, second = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (ppTemplates[i] == nullptr) return kCompactNullArgument;
    main += ppTemplates[i]->mainCount;
    second += ppTemplates[i]->secondCount;
  }
  // The larger of two measures wins, capped at 100. With 3 of n = 10 samples, a main total of 200
  // gives 200 * 100 / 512 = 39 against 30 by count, so 39; a total of 60 gives 11, so 30.
  int64_t percent = (main > second ? main : second) * 100 / 512;
  const int64_t byCount = static_cast<int64_t>(count) * 100 / n;
  if (byCount > percent) percent = byCount;
  *pPercent = static_cast<int32_t>(percent > 100 ? 100 : percent);
  return 0;
}

namespace {

int64_t Max3(int64_t a, int64_t b, int64_t c) {
  int64_t m = a > b ? a : b;
  return m > c ? m : c;
}

}  // namespace

int32_t TemplateMergeWorkSizeEstimate(int32_t n, int32_t m, int64_t* pBytes) {
  if (pBytes == nullptr) return kCompactNullArgument;
  if (n < 0 || n > kMergeMaxSamples || m < 0 || m > kMergeMaxMinutiae) return kCompactInvalidArgument;
  const int64_t N = n, M = m;
  // For n = 2 and m = 100, c is 464 + 6891 + 3300 = 10655 and d is 19904. The candidates are
  // 10655, 20244 and 27556, so the estimate is 27556.
  const int64_t c = 2 * N * (M + 8 * N) + 6891 + 33 * M;
  const int64_t d = c - 12 * M + 10449;
  *pBytes = Max3(c, N * (29 * N + 64) + d + 96, d + 14 * M + 6252);
  return 0;
}

int32_t TemplateMergeWorkSizeForCounts(int32_t n, int32_t m, int64_t* pBytes) {
  if (pBytes == nullptr) return kCompactNullArgument;
  if (n < 0 || n > kMergeMaxSamples) return kCompactInvalidArgument;
  const int64_t N = n, M = m;
  // For n = 1 and m = 10, c is 1296, the largest candidate is 1296 + 45992 = 47288, and 24 * 13 =
  // 312 is added, giving 47600.
  const int64_t c = 16 * N * (N + 80);
  *pBytes = 24 * N * (M + 3) + Max3(c + 45992, c + 28011, N * (29 * N + 64) + c + 30876);
  return 0;
}

int32_t TemplateMergeWorkSizeForTemplates(CompactTemplate* const* ppTemplates, int32_t count, int64_t* pBytes) {
  if (pBytes == nullptr || (ppTemplates == nullptr && count > 0)) return kCompactNullArgument;
  if (count < 0 || count > kMergeMaxSamples) return kCompactInvalidArgument;
  int64_t M = 0, S = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (ppTemplates[i] == nullptr) return kCompactNullArgument;
    M += ppTemplates[i]->mainCount;
    S += ppTemplates[i]->secondCount;
  }
  // a: the samples a merge would use, those whose running totals both stay
  // within the limit.
  int32_t main = 0, second = 0;
  // The totals M and S cover all count templates, while a covers only the usable ones. The call
  // must follow the loop above, because UsableLeading reads the templates without a null check.
  const int64_t a = UsableLeading(count, ppTemplates, &main, &second);
  const int64_t c = 16 * a * (a + 80);
  *pBytes = 4 * (18 * static_cast<int64_t>(count) + 3 * M + 3 * S) +
            Max3(c + 45992, c + 28011, a * (29 * a + 64) + c + 30876);
  return 0;
}

}  // namespace yadapter
