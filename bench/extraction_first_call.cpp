// The wall time of a process's first YfeExtract beside its warm calls: a
// service host extracts once per process, so the first call is the one its
// users wait for.  Loads the image (at ppi when given), extracts it once,
// then runs more times from fresh copies, and prints the first call's time
// and the warm calls' median in milliseconds.  Run it as many processes,
// pinned, to compare two builds.
//   yextraction_first_call IMAGE [PPI] [WARM_RUNS]
#include "biometrics/extractor.h"
#include "media/image.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The time of one extraction of a fresh copy of hImage, in milliseconds, or
// a negative value when it fails.
double TimedExtraction(HYFExtractor hExtractor, HYObject hImage) {
  HYObject hCopy = nullptr;
  if (Y_FAILED(YImageClone(hImage, &hCopy))) return -1;
  YfeExtractionStatus status = -1;
  HYFRecord hRecord = nullptr;
  const auto start = std::chrono::steady_clock::now();
  const YResult result = YfeExtract(hExtractor, hCopy, 0, 0, &status, &hRecord);
  const auto end = std::chrono::steady_clock::now();
  if (hRecord != nullptr) YObjectUnref(hRecord);
  YObjectUnref(hCopy);
  return Y_FAILED(result) ? -1 : std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || Y_FAILED(YCoreStart())) {
    std::fprintf(stderr, "usage: yextraction_first_call IMAGE [PPI] [WARM_RUNS]\n");
    return 2;
  }
  const float ppi = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 0;
  const int warmRuns = argc > 3 ? std::atoi(argv[3]) : 9;
  HYObject hLoaded = nullptr, hImage = nullptr;
  HYFExtractor hExtractor = nullptr;
  if (Y_FAILED(YImageCreateFromFileA(argv[1], nullptr, 0, nullptr, &hLoaded)) ||
      Y_FAILED(YImageToGrayscale(hLoaded, &hImage)) ||
      (ppi > 0 && (Y_FAILED(YImageSetHorzResolution(hImage, ppi)) || Y_FAILED(YImageSetVertResolution(hImage, ppi)))) ||
      Y_FAILED(YfeCreate(&hExtractor))) {
    std::fprintf(stderr, "cannot read or extract %s\n", argv[1]);
    return 2;
  }
  YObjectUnref(hLoaded);
  const double first = TimedExtraction(hExtractor, hImage);
  std::vector<double> warm;
  for (int i = 0; i < warmRuns; i++) warm.push_back(TimedExtraction(hExtractor, hImage));
  std::sort(warm.begin(), warm.end());
  if (first < 0 || (!warm.empty() && warm.front() < 0)) {
    std::fprintf(stderr, "the extraction failed\n");
    return 1;
  }
  if (warm.empty()) {
    std::printf("first %.3f ms\n", first);
  } else {
    std::printf("first %.3f ms, warm median %.3f ms (%d runs)\n", first, warm[warm.size() / 2], warmRuns);
  }
  YObjectUnref(hExtractor);
  YObjectUnref(hImage);
  return 0;
}
