// Compact templates for the toolkit's tests and benchmarks: one owning
// copies of given minutiae sets, and one read from an .xyt file of the
// shared data set through a finger record's stored form.
#pragma once

#include "adapter/compact_template.h"
#include "biometrics/records.h"
#include "core/types.h"
#include "biometrics/records/tests/xyt_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace ycompacttest {

// A zero-filled template owning copies of the given main set (and second
// set when not empty), set qualities not set, 1024 x 1024; NULL-free for
// CompactTemplateFree.
inline yadapter::CompactTemplate* NewCompactTemplate(const std::vector<yadapter::CompactMinutia>& main,
                                                     const std::vector<yadapter::CompactMinutia>& second = {},
                                                     uint16_t productType = 0) {
  using yadapter::CompactMinutia;
  auto* t = static_cast<yadapter::CompactTemplate*>(std::calloc(1, sizeof(yadapter::CompactTemplate)));
  auto copy = [](const std::vector<CompactMinutia>& v) {
    auto* p = static_cast<CompactMinutia*>(std::calloc(v.size() + 1, sizeof(CompactMinutia)));
    std::copy(v.begin(), v.end(), p);
    return p;
  };
  t->mainMinutiae = copy(main);
  t->mainCount = static_cast<uint8_t>(main.size());
  if (!second.empty()) {
    t->secondMinutiae = copy(second);
    t->secondCount = static_cast<uint8_t>(second.size());
    t->hasSecondSet = 1;
  }
  t->mainSetQuality = 255;
  t->secondSetQuality = 255;
  t->productType = productType;
  t->width = 1024;
  t->height = 1024;
  return t;
}

// The minutiae of dir/name (a file of the shared data set, whose image size
// the fixture table knows) as a compact template; NULL when it cannot be read.
inline yadapter::CompactTemplate* CompactTemplateFromXyt(const std::string& dir, const std::string& name) {
  yxyt::XytImage image{};
  if (!ybiotest::FixtureImage(name, &image)) return nullptr;
  HYFRecord hRecord = nullptr;
  if (yxyt::CreateRecord(dir + name, image, 0, &hRecord) < 0) return nullptr;
  HYObject hBuffer = nullptr;
  YResult r = YObjectSaveToBuffer(hRecord, 0, &hBuffer);
  YObjectUnref(hRecord);
  if (r < 0) return nullptr;
  void* p = nullptr;
  YSizeType n = 0;
  YBufferGetPtr(hBuffer, &p);
  YBufferGetSize(hBuffer, &n);
  yadapter::CompactTemplate* t = nullptr;
  int32_t rc = yadapter::CompactTemplateReadYfr(static_cast<const uint8_t*>(p), n, &t);
  YObjectUnref(hBuffer);
  return rc == 0 ? t : nullptr;
}

}  // namespace ycompacttest
