// The template merge of enrollment over samples in the finger record form
// (the input: up to eight samples, each a 2-byte little-endian length and
// that many bytes, the last one what is left; samples the compact reader
// refuses are left out): a merge that keeps a main minutia gives a template
// that the compact writer writes and that both readers, the compact
// template's and the library's finger record reader, read; the compact
// reader reads it as the merge gave it.
#include "adapter/compact_template.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <vector>

namespace {

using namespace yfuzz;
using yadapter::CompactMinutia;
using yadapter::CompactTemplate;

constexpr size_t kMaxSamples = 8;

// The templates of a merge, freed at the end of its scope.
struct Templates {
  std::vector<CompactTemplate*> p;
  Templates() = default;
  Templates(const Templates&) = delete;
  Templates& operator=(const Templates&) = delete;
  ~Templates() {
    for (CompactTemplate* t : p) yadapter::CompactTemplateFree(t);
  }
};

bool SameSet(const CompactMinutia* pA, uint8_t countA, const CompactMinutia* pB, uint8_t countB) {
  return countA == countB && (countA == 0 || std::memcmp(pA, pB, countA * sizeof(CompactMinutia)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Templates samples;
  size_t at = 0;
  while (at + 2 <= size && samples.p.size() < kMaxSamples) {
    size_t length = data[at] | (data[at + 1] << 8);
    at += 2;
    if (length > size - at) length = size - at;
    CompactTemplate* pSample = nullptr;
    if (yadapter::CompactTemplateReadYfr(data + at, length, &pSample) == 0) samples.p.push_back(pSample);
    at += length;
  }
  if (samples.p.empty()) return 0;
  int32_t threshold = 0;
  Require(yadapter::TemplateMergeDefaultThreshold(&threshold) == 0, "the merge has a default threshold");
  Templates merged;
  merged.p.push_back(nullptr);
  if (yadapter::TemplateMerge(samples.p.data(), static_cast<int32_t>(samples.p.size()), &threshold,
                              &merged.p[0]) != 0)
    return 0;
  const CompactTemplate& t = *merged.p[0];
  if (t.mainCount == 0) return 0;
  size_t recordSize = 0;
  Require(yadapter::CompactTemplateGetYfrSize(&t, &recordSize) == 0, "a merged template is sized");
  std::vector<uint8_t> record(recordSize);
  Require(yadapter::CompactTemplateWriteYfr(&t, record.data(), &recordSize) == 0 && recordSize == record.size(),
          "a merged template with minutiae writes");
  CompactTemplate* pRead = nullptr;
  Require(yadapter::CompactTemplateReadYfr(record.data(), record.size(), &pRead) == 0 && pRead != nullptr,
          "the compact reader reads a merged template");
  merged.p.push_back(pRead);
  Require(pRead->width == t.width && pRead->height == t.height && pRead->horzResolution == t.horzResolution &&
              pRead->vertResolution == t.vertResolution && pRead->quality == t.quality &&
              pRead->mainSetQuality == t.mainSetQuality &&
              SameSet(pRead->mainMinutiae, pRead->mainCount, t.mainMinutiae, t.mainCount) &&
              (!t.hasSecondSet || (pRead->secondSetQuality == t.secondSetQuality &&
                                   SameSet(pRead->secondMinutiae, pRead->secondCount, t.secondMinutiae,
                                           t.secondCount))),
          "the compact reader reads a merged template as the merge gave it");
  Ref fingerRecord;
  YSizeType used = 0;
  Require(Y_SUCCEEDED(YFRecordCreateFromMemory(record.data(), record.size(), 0, &used, fingerRecord.outAs<HYFRecord>())) &&
              used == record.size(),
          "the finger record reader reads a merged template whole");
  return 0;
}
