// The before-and-after check of speed work on the extractor and the matcher:
// every image given is extracted with a default finger extractor in each
// kernel form (scalar, SSE2, AVX2), and every pair of the records is
// verified; it prints each record's stored bytes as a hash, the digest of
// the scores of each form, and fails when the forms disagree.  Two runs of
// it, before and after a change, are compared with diff.
//   yextraction_forms [--ppi P] IMAGE...
// --ppi sets every image's resolution before the extraction (the resampling
// paths); without it an image keeps its file's own.
#include "biometrics/matcher.h"
#include "biometrics/extractor.h"
#include "core/kit/simd.h"
#include "media/image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<YUInt8>;

// FNV-1a, 64 bits, continued from h.
YUInt64 Hash(const void* data, size_t size, YUInt64 h = 14695981039346656037ull) {
  const YUInt8* p = static_cast<const YUInt8*>(data);
  for (size_t i = 0; i < size; i++) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// The image as 8-bit gray at ppi (0: its own), or NULL.
HYObject LoadGray(const char* path, float ppi) {
  HYObject hLoaded = nullptr, hGray = nullptr;
  if (Y_FAILED(YImageCreateFromFileA(path, nullptr, 0, nullptr, &hLoaded))) return nullptr;
  YResult result = YImageToGrayscale(hLoaded, &hGray);
  YObjectUnref(hLoaded);
  if (Y_SUCCEEDED(result) && ppi > 0) result = YImageSetHorzResolution(hGray, ppi);
  if (Y_SUCCEEDED(result) && ppi > 0) result = YImageSetVertResolution(hGray, ppi);
  if (Y_FAILED(result)) {
    if (hGray != nullptr) YObjectUnref(hGray);
    return nullptr;
  }
  return hGray;
}

// The stored record of one extraction (empty when none was made), its status
// in *pStatus.
Bytes Extract(HYFExtractor hExtractor, const char* path, float ppi, YInt32* pStatus) {
  Bytes stored;
  *pStatus = -1;
  HYObject hImage = LoadGray(path, ppi);
  if (hImage == nullptr) return stored;
  YfeExtractionStatus status = -1;
  HYFRecord hRecord = nullptr;
  if (Y_SUCCEEDED(YfeExtract(hExtractor, hImage, 0, 0, &status, &hRecord)) && hRecord != nullptr) {
    YSizeType size = 0, written = 0;
    if (Y_SUCCEEDED(YObjectGetSize(hRecord, 0, &size))) {
      stored.resize(size);
      if (Y_FAILED(YObjectSaveToMemory(hRecord, stored.data(), size, 0, &written))) stored.clear();
    }
  }
  if (hRecord != nullptr) YObjectUnref(hRecord);
  YObjectUnref(hImage);
  *pStatus = static_cast<YInt32>(status);
  return stored;
}

}  // namespace

int main(int argc, char** argv) {
  float ppi = 0;
  std::vector<const char*> paths;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--ppi") == 0 && i + 1 < argc) {
      ppi = static_cast<float>(std::atof(argv[++i]));
    } else {
      paths.push_back(argv[i]);
    }
  }
  if (paths.empty() || Y_FAILED(YCoreStart())) {
    std::fprintf(stderr, "usage: yextraction_forms [--ppi P] IMAGE...\n");
    return 2;
  }
  static const char* const kForms[] = {"scalar", "sse2", "avx2"};
  std::vector<std::vector<Bytes>> records(3);
  std::vector<YUInt64> scoreDigests(3);
  for (int form = 0; form < 3; form++) {
    ycore::SetSimdDisabled(form == 0);
    ycore::SetAvx2Disabled(form == 1);
    HYFExtractor hExtractor = nullptr;
    HYMatcher hMatcher = nullptr;
    if (Y_FAILED(YfeCreate(&hExtractor)) || Y_FAILED(YMCreate(&hMatcher))) return 2;
    for (const char* path : paths) {
      YInt32 status = -1;
      records[form].push_back(Extract(hExtractor, path, ppi, &status));
      if (form == 0) {
        const Bytes& r = records[form].back();
        std::printf("%s status %d bytes %zu hash %016llx\n", path, status, r.size(),
                    static_cast<unsigned long long>(Hash(r.data(), r.size())));
      }
    }
    YUInt64 digest = Hash(nullptr, 0);
    for (const Bytes& probe : records[form]) {
      for (const Bytes& gallery : records[form]) {
        YInt32 score = -1;
        if (!probe.empty() && !gallery.empty()) {
          HYMatchingDetails hDetails = nullptr;
          if (Y_FAILED(YMVerifyEx(hMatcher, probe.data(), probe.size(), gallery.data(), gallery.size(), &hDetails,
                                  &score))) {
            score = -2;
          }
          if (hDetails != nullptr) YObjectUnref(hDetails);
        }
        digest = Hash(&score, sizeof score, digest);
      }
    }
    scoreDigests[form] = digest;
    std::printf("%s scores %016llx\n", kForms[form], static_cast<unsigned long long>(digest));
    YObjectUnref(hMatcher);
    YObjectUnref(hExtractor);
  }
  ycore::SetSimdDisabled(false);
  ycore::SetAvx2Disabled(false);
  int differences = 0;
  for (int form = 1; form < 3; form++) {
    for (size_t i = 0; i < paths.size(); i++) {
      if (records[form][i] != records[0][i]) {
        std::printf("DIFFERENT %s: %s record of %s\n", kForms[form], kForms[0], paths[i]);
        differences++;
      }
    }
    if (scoreDigests[form] != scoreDigests[0]) {
      std::printf("DIFFERENT %s scores\n", kForms[form]);
      differences++;
    }
  }
  std::printf("%zu images, %d differences between the forms\n", paths.size(), differences);
  return differences == 0 ? 0 : 1;
}
