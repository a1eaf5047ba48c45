// Scores every ordered pair of the .xyt files of a folder with the finger
// matcher at its default parameters and writes "probe gallery score" lines;
// the wall time and the pairs per second go to the error stream.  With
// --identify every probe starts one identification of the public matcher
// (MatchingThreshold 0) and scores every gallery record through it instead
// of calling the matching core directly; --sse2 keeps the similarity off its
// AVX2 form.  Every file's minutiae are taken from an image of --size WxH
// (288x384 when not given, whatever the files are called): the size sets the
// bottom row y counts up from.  Usage:
//   xyt-match <folder> [--size WxH] [--scalar] [--sse2] [--no-details] [--identify]
#include "biometrics/matching/matcher_core.h"
#include "core/values.h"
#include "tools/output/standard_output.h"
#include "tools/service_host/printable.h"
#include "tools/xyt/xyt_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Stored {
  std::string name;
  std::vector<YUInt8> bytes;
};

bool Load(const std::filesystem::path& path, const yxyt::XytImage& image, Stored* pStored) {
  std::string name = path.filename().string();
  HYFRecord hRecord = nullptr;
  if (Y_FAILED(yxyt::CreateRecord(path.string(), image, 0, &hRecord))) return false;
  YSizeType size = 0;
  bool ok = Y_SUCCEEDED(YFRecordGetSize(hRecord, 0, &size));
  pStored->bytes.resize(size);
  ok = ok && Y_SUCCEEDED(YFRecordSaveToMemory(hRecord, pStored->bytes.data(), size, 0, &size));
  YObjectUnref(hRecord);
  pStored->name = name;
  return ok;
}

using yhost::Printable;

// The usage, on standard output when asked for (--help alone), else on
// standard error.
void Usage(std::FILE* pOut = stderr) {
  std::fprintf(pOut, "usage: xyt-match <folder> [--size WxH] [--scalar] [--sse2] [--no-details] [--identify]\n");
}

// Refuses a command line with the reason and the usage on standard error.
int BadUsage(const std::string& reason) {
  std::fprintf(stderr, "xyt-match: %s\n", reason.c_str());
  Usage();
  return 2;
}

int Run(int argc, char** argv) {
  // -h and --help ask for the usage only as the one argument; anywhere
  // else they are refused.  "--" ends the options: the argument after it
  // is the folder, whatever its first character.  An unknown option, or an
  // argument past the folder, is refused.
  bool scalar = false, details = true, identify = false, sse2 = false, optionsEnded = false;
  yxyt::XytImage image = yxyt::kDefaultImage;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (folder != nullptr) return BadUsage(Printable(arg) + ": one folder only");
      folder = argv[i];
    } else if (arg == "-h" || arg == "--help") {
      if (argc != 2) return BadUsage(arg + " is taken alone");
      Usage(stdout);
      return 0;
    } else if (arg == "--scalar") {
      scalar = true;
    } else if (arg == "--sse2") {
      sse2 = true;
    } else if (arg == "--no-details") {
      details = false;
    } else if (arg == "--identify") {
      identify = true;
    } else if (arg == "--size") {
      if (i + 1 == argc || !yxyt::ParseSize(argv[i + 1], &image))
        return BadUsage("--size needs WxH, two sizes from 1 to 65535");
      ++i;
    } else {
      return BadUsage(Printable(arg) + ": no such option");
    }
  }
  if (folder == nullptr) {
    Usage();
    return 2;
  }
  if (sse2) YFMatchSetAvx2Disabled(Y_TRUE);
  if (Y_FAILED(YCoreStart())) return 2;
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".xyt") paths.push_back(entry.path());
  }
  if (error) {
    std::fprintf(stderr, "xyt-match: cannot read the folder %s: %s\n", Printable(folder).c_str(),
                 Printable(error.message()).c_str());
    return 2;
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Stored> records;
  for (const auto& path : paths) {
    Stored stored;
    if (!Load(path, image, &stored)) {
      std::fprintf(stderr, "cannot read %s\n", Printable(path.string()).c_str());
      return 1;
    }
    records.push_back(std::move(stored));
  }
  HYObject hMatcher = nullptr;
  if (Y_FAILED(YMCreate(&hMatcher))) return 1;
  YFMatchCoreParams params = YMatcherOfUnchecked(hMatcher)->fingers.Params;
  YUInt8 rotation = YMatcherOfUnchecked(hMatcher)->fingers.MaximalRotation;
  if (scalar) params.UseAsm = Y_FALSE;
  auto start = std::chrono::steady_clock::now();
  long long pairs = 0;
  if (identify) {
    YInt64 threshold = 0;
    YBoolean useAsm = scalar ? Y_FALSE : Y_TRUE;
    if (Y_FAILED(YObjectSetPropertyValueW(hMatcher, u"MatchingThreshold", YInt64TypeOf, 0, &threshold,
                                          sizeof threshold, 1, Y_TRUE)) ||
        Y_FAILED(YMSetFingersParamsUseAsm(hMatcher, useAsm))) {
      std::fprintf(stderr, "cannot set the matcher up\n");
      return 1;
    }
    for (const Stored& probe : records) {
      HYMatchingDetails hDetails = nullptr;
      if (Y_FAILED(YMIdentifyStartEx(hMatcher, probe.bytes.data(), probe.bytes.size(), details ? &hDetails : nullptr))) {
        std::fprintf(stderr, "cannot start with %s\n", Printable(probe.name).c_str());
        return 1;
      }
      for (const Stored& gallery : records) {
        YInt32 score = -1;
        if (Y_FAILED(YMIdentifyNextEx(hMatcher, gallery.bytes.data(), gallery.bytes.size(), hDetails, &score))) {
          std::fprintf(stderr, "cannot match %s %s\n", Printable(probe.name).c_str(), Printable(gallery.name).c_str());
          return 1;
        }
        std::printf("%s %s %d\n", Printable(probe.name).c_str(), Printable(gallery.name).c_str(), score);
        ++pairs;
      }
      if (Y_FAILED(YMIdentifyEnd(hMatcher))) return 1;
      if (hDetails != nullptr) YObjectUnref(hDetails);
    }
  }
  // One matcher data for every probe, as the matcher keeps its data from one
  // identification to the next.
  YFMatchData* pData = nullptr;
  if (!identify && Y_FAILED(YFMatchCreateData(Y_FALSE, &params, &pData))) {
    std::fprintf(stderr, "cannot set the matcher up\n");
    return 1;
  }
  for (const Stored& probe : records) {
    if (identify) break;
    if (Y_FAILED(YFMatchPrepareProbe(pData, Y_FALSE, probe.bytes.data(), probe.bytes.size(), &params, nullptr))) {
      std::fprintf(stderr, "cannot prepare %s\n", Printable(probe.name).c_str());
      YFMatchFreeData(pData);
      return 1;
    }
    for (const Stored& gallery : records) {
      YInt32 score = -1;
      if (Y_FAILED(YFMatchRecords(pData, Y_FALSE, gallery.bytes.data(), gallery.bytes.size(), &params, rotation,
                                  details ? Y_TRUE : Y_FALSE)) ||
          Y_FAILED(YMatchingDetailsBaseGetScore(pData->hDetails, &score))) {
        std::fprintf(stderr, "cannot match %s %s\n", Printable(probe.name).c_str(), Printable(gallery.name).c_str());
        YFMatchFreeData(pData);
        return 1;
      }
      std::printf("%s %s %d\n", Printable(probe.name).c_str(), Printable(gallery.name).c_str(), score);
      ++pairs;
    }
  }
  YFMatchFreeData(pData);
  YObjectUnref(hMatcher);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%lld pairs in %.3f s: %.0f pairs/s\n", pairs, seconds, seconds > 0 ? pairs / seconds : 0.0);
  YCoreStop(Y_FALSE);
  return 0;
}

}  // namespace

// The scores are the answer: when they cannot be written, the run fails
// (exit 2, "standard output: REASON").
int main(int argc, char** argv) {
  ytools::WritesToAClosedPipeFail();
  return ytools::CheckedExit(Run(argc, argv));
}
