// fingerprint-eval: the error rates of extraction and matching on a folder of
// fingerprint images named NNN_M.bmp (finger NNN, impression M).
//
// Every image is extracted with a default finger extractor (position
// Unknown, live-scan plain impression); the report gives each image's status,
// the counts of the three extraction statuses, the failure-to-enrol rate
// (refused images over all images), the minutia counts and a histogram of the
// record qualities.  Then every ordered pair of records, self pairs included,
// is scored with YMVerifyEx on the stored records at MatchingThreshold 0 (the
// default threshold would report every lower score as 0 and flatten the
// error curve); a pair with a refused record scores 0.  The scores go out as
// "probe gallery score" lines, the input of fvc-eer.
//
// With --xyt the records are built from the NNN_M.xyt minutia files of a
// folder instead (no extraction), so that the matcher's share of the error
// can be told from the extractor's; their minutiae are taken from an image
// of --size WxH (288x384 when not given, whatever the files are called), the
// size that sets the bottom row y counts up from.  With --threshold the
// report adds the false non-match and false match rates at that score,
// counting each unordered pair once with the better of its two scores, as
// fvc-eer does.  With --time each image is extracted kTimedRuns times more,
// each time from a fresh copy of the image as read (the extractor may write
// its binarized image back into its input), and the report gives the median
// time of those extractions per image, and their total.
//
// Usage:
//   fingerprint-eval FOLDER [--ppi N] [--param ID=VALUE]... [--threshold T] [--scores FILE] [--time]
//   fingerprint-eval --xyt FOLDER [--size WxH] [--threshold T] [--scores FILE]
// The scores go to FILE, or to the standard output when no FILE is given;
// the report goes to the standard output, or to the standard error when the
// scores take the standard output.  The exit code is 0, 1 when an image or
// file could not be processed (the run still completes), 2 for bad usage or
// when the standard output cannot be written.
#include "biometrics/extractor.h"
#include "biometrics/matcher.h"
#include "core/values.h"
#include "core/text.h"
#include "media/image.h"
#include "tools/output/standard_output.h"
#include "tools/service_host/printable.h"
#include "tools/xyt/xyt_reader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using yhost::Printable;

// The usage, on standard output when asked for (--help alone), else on
// standard error.
void Usage(std::FILE* pOut = stderr) {
  std::fprintf(pOut,
               "usage: fingerprint-eval FOLDER [--ppi N] [--param ID=VALUE]... [--threshold T] [--scores FILE] [--time]\n"
               "       fingerprint-eval --xyt FOLDER [--size WxH] [--threshold T] [--scores FILE]\n");
}

// One record of the set: its file name, finger and impression, and how it
// came out.
struct Sample {
  std::string name;
  int finger = 0;
  int impression = 0;
  std::string status;          // the extraction status, or what went wrong
  bool enrolled = false;       // a record was made
  bool error = false;          // the image or file could not be processed
  std::vector<YUInt8> stored;  // the stored record
  YUInt8 quality = 0;
  YInt32 minutiae = 0;
  double milliseconds = 0;     // the median extraction time, with --time
};

// The timed extractions per image with --time (their median is reported).
constexpr int kTimedRuns = 7;

// "NNN_M.ext": finger NNN and impression M, both decimal.
bool ParseName(const std::string& name, const std::string& extension, int* pFinger, int* pImpression) {
  if (name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    return false;
  std::string stem = name.substr(0, name.size() - extension.size());
  size_t underscore = stem.find('_');
  if (underscore == 0 || underscore == std::string::npos || underscore + 1 == stem.size()) return false;
  for (size_t i = 0; i < stem.size(); i++) {
    if (i != underscore && (stem[i] < '0' || stem[i] > '9')) return false;
  }
  if (underscore > 9 || stem.size() - underscore - 1 > 9) return false;
  *pFinger = std::atoi(stem.substr(0, underscore).c_str());
  *pImpression = std::atoi(stem.substr(underscore + 1).c_str());
  return true;
}

// YObjectUnref, which refuses NULL, for what may not have been made.
void Release(HYObject hObject) {
  if (hObject != nullptr) YObjectUnref(hObject);
}

// The message of the thread's last error, or the code's default text.
std::string LastError(YResult result) {
  char text[512] = "";
  HYError hError = nullptr;
  if (Y_SUCCEEDED(YErrorGetLast(nullptr, &hError)) && hError != nullptr) {
    if (Y_FAILED(YErrorGetMessageA(hError, text, static_cast<YInt32>(sizeof text)))) text[0] = 0;
    Release(reinterpret_cast<HYObject>(hError));
  }
  if (text[0] == 0 && Y_FAILED(YErrorGetDefaultMessageA(result, text, static_cast<YInt32>(sizeof text)))) text[0] = 0;
  return "error " + std::to_string(result) + (text[0] != 0 ? std::string(": ") + text : std::string());
}

// Saves a record into sample->stored and reads its quality and minutia count.
YResult Store(HYFRecord hRecord, Sample* pSample) {
  YSizeType size = 0;
  YResult result = YFRecordGetSize(hRecord, 0, &size);
  if (Y_FAILED(result)) return result;
  pSample->stored.resize(size);
  result = YFRecordSaveToMemory(hRecord, pSample->stored.data(), size, 0, &size);
  if (Y_SUCCEEDED(result)) result = YFRecordGetQuality(hRecord, &pSample->quality);
  if (Y_SUCCEEDED(result)) result = YFRecordGetMinutiaCount(hRecord, &pSample->minutiae);
  return result;
}

// An extractor parameter "ID=VALUE": an integer value, or a real one when it
// holds a point or an exponent.
struct Param {
  YInt32 id = 0;
  bool real = false;
  YInt64 integer = 0;
  double value = 0;
  std::string text;
};

bool ParseParam(const char* text, Param* pParam) {
  pParam->text = text;
  const char* equals = std::strchr(text, '=');
  if (equals == nullptr || equals == text || equals[1] == 0) return false;
  char* end = nullptr;
  errno = 0;
  long id = std::strtol(text, &end, 10);
  if (end != equals || errno != 0 || id <= 0 || id > 0x7FFFFFFF) return false;
  pParam->id = static_cast<YInt32>(id);
  const char* value = equals + 1;
  pParam->real = std::strpbrk(value, ".eE") != nullptr;
  errno = 0;
  if (pParam->real) {
    pParam->value = std::strtod(value, &end);
    if (!std::isfinite(pParam->value)) return false;
  } else {
    pParam->integer = std::strtoll(value, &end, 10);
  }
  return *end == 0 && errno == 0;
}

YResult SetParam(HYFExtractor hExtractor, const Param& param) {
  YInt32 code = Y_PARAMETER_CODE(param.id, 0, Y_PARAMETER_KIND_VALUE);
  if (param.real) {
    return YObjectSetParameter(hExtractor, 0, code, Y_TYPE_ID_DOUBLE, &param.value, sizeof param.value);
  }
  return YObjectSetParameter(hExtractor, 0, code, Y_TYPE_ID_INT64, &param.integer, sizeof param.integer);
}

const char* StatusName(YfeExtractionStatus status) {
  switch (status) {
    case yfeesTemplateCreated: return "TemplateCreated";
    case yfeesTooFewMinutiae: return "TooFewMinutiae";
    case yfeesQualityCheckFailed: return "QualityCheckFailed";
    case yfeesMatchingFailed: return "MatchingFailed";
    default: return "unknown status";
  }
}

// The median time of runs more extractions of the image (their records are
// released), in milliseconds.  Each run extracts a copy of hImage made
// before it, since the extractor may change the image it is given; YfeExtract
// alone is timed.
double MedianExtractionTime(HYFExtractor hExtractor, HYObject hImage, int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; run++) {
    HYObject hCopy = nullptr;
    if (Y_FAILED(YImageClone(hImage, &hCopy))) break;
    YfeExtractionStatus status = 0;
    HYFRecord hRecord = nullptr;
    auto start = std::chrono::steady_clock::now();
    YResult result = YfeExtract(hExtractor, hCopy, yfpUnknown, yfitLiveScanPlain, &status, &hRecord);
    auto end = std::chrono::steady_clock::now();
    Release(hRecord);
    Release(hCopy);
    if (Y_FAILED(result)) break;
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  size_t n = times.size();
  return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Loads one image as 8-bit gray (a palette or colour image is converted),
// with the resolution ppi when it is above 0, and extracts it; with timedRuns
// above 0 it is extracted that many times more, timed, from copies of the
// image as it was before the first extraction.
// The file is opened by its UTF-8 name (on POSIX the path's bytes, which
// must be valid UTF-8; on Windows the path's own UTF-16 made UTF-8) through
// the wide form: the char form would read the name as the library's ANSI
// code page.
void Extract(HYFExtractor hExtractor, const std::filesystem::path& path, double ppi, int timedRuns, Sample* pSample) {
  HYObject hLoaded = nullptr, hImage = nullptr, hAsRead = nullptr;
  HYFRecord hRecord = nullptr;
  YfeExtractionStatus status = 0;
  const std::u8string name = path.u8string();
  HYString hName = nullptr;
  if (Y_FAILED(YEncodingDecodeToString(yeUtf8, name.data(), name.size(), &hName))) {
    pSample->status = "the path is not valid UTF-8";
    pSample->error = true;
    return;
  }
  YResult result = YImageCreateFromFile(hName, nullptr, 0, nullptr, &hLoaded);
  YStringUnref(hName);
  YPixelFormat format = 0;
  if (Y_SUCCEEDED(result)) result = YImageGetPixelFormat(hLoaded, &format);
  if (Y_SUCCEEDED(result)) {
    if (format == ypfGrayscale8U) {
      hImage = hLoaded;
      hLoaded = nullptr;
    } else {
      result = YImageToGrayscale(hLoaded, &hImage);
    }
  }
  if (Y_SUCCEEDED(result) && ppi > 0) result = YImageSetHorzResolution(hImage, static_cast<YSingle>(ppi));
  if (Y_SUCCEEDED(result) && ppi > 0) result = YImageSetVertResolution(hImage, static_cast<YSingle>(ppi));
  if (Y_SUCCEEDED(result) && timedRuns > 0) result = YImageClone(hImage, &hAsRead);
  if (Y_SUCCEEDED(result)) result = YfeExtract(hExtractor, hImage, yfpUnknown, yfitLiveScanPlain, &status, &hRecord);
  if (Y_SUCCEEDED(result) && hRecord != nullptr) result = Store(hRecord, pSample);
  if (Y_FAILED(result)) {
    pSample->status = LastError(result);
    pSample->error = true;
  } else {
    pSample->status = StatusName(status);
    pSample->enrolled = hRecord != nullptr;
    if (timedRuns > 0) pSample->milliseconds = MedianExtractionTime(hExtractor, hAsRead, timedRuns);
  }
  Release(hRecord);
  Release(hAsRead);
  Release(hImage);
  Release(hLoaded);
}

// Builds a record from a .xyt file whose minutiae were found in the image.
void LoadXyt(const std::filesystem::path& path, const yxyt::XytImage& image, Sample* pSample) {
  HYFRecord hRecord = nullptr;
  YResult result = yxyt::CreateRecord(path.string(), image, 0, &hRecord);
  if (Y_SUCCEEDED(result)) result = Store(hRecord, pSample);
  if (Y_FAILED(result)) {
    pSample->status = result == Y_E_FILE_FORMAT ? "not a readable .xyt file" : LastError(result);
    pSample->error = true;
  } else {
    pSample->status = "read";
    pSample->enrolled = true;
  }
  Release(hRecord);
}

// The rates at a threshold, each unordered pair once with its better score:
// genuine pairs are two impressions of one finger, impostor pairs two
// different fingers (first impressions only, the FVC rule, and all).
struct Rates {
  int genuine = 0, falseNonMatches = 0;
  int firstImpostors = 0, firstFalseMatches = 0;
  int impostors = 0, falseMatches = 0;
};

Rates RatesAt(const std::vector<Sample>& samples, const std::vector<std::vector<YInt32>>& scores, double threshold) {
  Rates rates;
  for (size_t i = 0; i < samples.size(); i++) {
    for (size_t j = i + 1; j < samples.size(); j++) {
      const Sample &a = samples[i], &b = samples[j];
      if (a.finger == b.finger && a.impression == b.impression) continue;
      bool match = std::max(scores[i][j], scores[j][i]) >= threshold;
      if (a.finger == b.finger) {
        rates.genuine++;
        rates.falseNonMatches += match ? 0 : 1;
      } else {
        rates.impostors++;
        rates.falseMatches += match ? 1 : 0;
        if (a.impression == 1 && b.impression == 1) {
          rates.firstImpostors++;
          rates.firstFalseMatches += match ? 1 : 0;
        }
      }
    }
  }
  return rates;
}

double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

void Report(std::FILE* out, const std::vector<Sample>& samples, bool xyt) {
  int created = 0, tooFew = 0, qualityFailed = 0, other = 0, errors = 0;
  std::vector<YInt32> counts;
  int histogram[16] = {};
  for (const Sample& sample : samples) {
    std::fprintf(out, "%s %s", Printable(sample.name).c_str(), Printable(sample.status).c_str());
    if (sample.enrolled) std::fprintf(out, " minutiae %d quality %d", sample.minutiae, sample.quality);
    std::fprintf(out, "\n");
    if (sample.error) errors++;
    else if (sample.status == "TemplateCreated" || xyt) created++;
    else if (sample.status == "TooFewMinutiae") tooFew++;
    else if (sample.status == "QualityCheckFailed") qualityFailed++;
    else other++;
    if (sample.enrolled) {
      counts.push_back(sample.minutiae);
      histogram[sample.quality / 16]++;
    }
  }
  int refused = static_cast<int>(samples.size()) - created;
  std::fprintf(out, "images %zu: TemplateCreated %d, TooFewMinutiae %d, QualityCheckFailed %d", samples.size(),
               created, tooFew, qualityFailed);
  if (other > 0) std::fprintf(out, ", other statuses %d", other);
  if (errors > 0) std::fprintf(out, ", errors %d", errors);
  std::fprintf(out, "\nFTE %.2f %% (%d of %zu refused)\n", Percent(refused, static_cast<int>(samples.size())), refused,
               samples.size());
  if (!counts.empty()) {
    std::sort(counts.begin(), counts.end());
    long long sum = 0;
    for (YInt32 count : counts) sum += count;
    std::fprintf(out, "minutiae per record: mean %.1f, median %d, min %d, max %d\n",
                 static_cast<double>(sum) / counts.size(), counts[counts.size() / 2], counts.front(), counts.back());
  }
  std::fprintf(out, "record quality histogram (%zu records):\n", counts.size());
  for (int bin = 0; bin < 16; bin++) {
    if (histogram[bin] == 0) continue;
    std::fprintf(out, "  %3d-%3d %4d ", bin * 16, bin * 16 + 15, histogram[bin]);
    for (int k = 0; k < histogram[bin]; k++) std::fputc('#', out);
    std::fputc('\n', out);
  }
}

// What the command line asks for.
struct Options {
  std::string folder, scoresPath;
  bool xyt = false, haveThreshold = false, timed = false, haveSize = false;
  double ppi = 0, threshold = 0;
  yxyt::XytImage image = yxyt::kDefaultImage;
  std::vector<Param> params;
};

// A resolution for --ppi: digits with an optional fraction (the sets of
// 333.3 ppi need one), no sign, exponent or space, within the range the
// library takes an image's resolution in (50 to 5000 ppi).
bool ParsePpi(const char* text, double* pPpi) {
  const size_t whole = std::strspn(text, "0123456789");
  if (whole == 0) return false;
  if (text[whole] == '.') {
    const size_t fraction = std::strspn(text + whole + 1, "0123456789");
    if (fraction == 0 || text[whole + 1 + fraction] != '\0') return false;
  } else if (text[whole] != '\0') {
    return false;
  }
  // The program keeps the "C" locale, whose decimal point strtod reads.
  const double ppi = std::strtod(text, nullptr);
  if (!(ppi >= 50 && ppi <= 5000)) return false;
  *pPpi = ppi;
  return true;
}

// Reads the command line into *pOptions; false, having said why on the
// standard error, when it is bad usage.  -h and --help ask for the usage
// only as the one argument (*pHelp); anywhere else they are refused.  "--"
// ends the options: the argument after it is the folder, whatever its
// first character.  An unknown option, or an argument past the folder, is
// refused with the usage.
bool ParseArguments(int argc, char** argv, Options* pOptions, bool* pHelp) {
  Options& o = *pOptions;
  *pHelp = false;
  bool optionsEnded = false;
  auto folder = [&](const std::string& arg) {
    if (!o.folder.empty()) {
      std::fprintf(stderr, "fingerprint-eval: %s: one folder only\n", Printable(arg).c_str());
      Usage();
      return false;
    }
    o.folder = arg;
    return true;
  };
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (optionsEnded) {
      if (!folder(arg)) return false;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      if (argc == 2) {
        *pHelp = true;
        return true;
      }
      std::fprintf(stderr, "fingerprint-eval: %s is taken alone\n", arg.c_str());
      Usage();
      return false;
    }
    if (arg == "--xyt" && hasValue) {
      if (!folder(argv[++i])) return false;
      o.xyt = true;
    } else if (arg == "--ppi" && hasValue) {
      if (!ParsePpi(argv[++i], &o.ppi)) {
        std::fprintf(stderr,
                     "fingerprint-eval: --ppi needs a resolution from 50 to 5000, digits with an optional fraction,"
                     " not \"%s\"\n",
                     Printable(argv[i]).c_str());
        return false;
      }
    } else if (arg == "--param" && hasValue) {
      Param param;
      if (!ParseParam(argv[++i], &param)) {
        std::fprintf(stderr, "fingerprint-eval: --param needs ID=VALUE with a numeric ID and value, not \"%s\"\n",
                     Printable(argv[i]).c_str());
        return false;
      }
      o.params.push_back(param);
    } else if (arg == "--size" && hasValue) {
      if (!yxyt::ParseSize(argv[++i], &o.image)) {
        std::fprintf(stderr, "fingerprint-eval: --size needs WxH, two sizes from 1 to 65535, not \"%s\"\n",
                     Printable(argv[i]).c_str());
        return false;
      }
      o.haveSize = true;
    } else if (arg == "--threshold" && hasValue) {
      char* end = nullptr;
      o.threshold = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != 0 || !std::isfinite(o.threshold)) {
        std::fprintf(stderr, "fingerprint-eval: --threshold needs a number, not \"%s\"\n",
                     Printable(argv[i]).c_str());
        return false;
      }
      o.haveThreshold = true;
    } else if (arg == "--time") {
      o.timed = true;
    } else if (arg == "--scores" && hasValue) {
      o.scoresPath = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      // An unknown option, or a known one without its value.
      const bool known = arg == "--xyt" || arg == "--ppi" || arg == "--param" || arg == "--size" ||
                         arg == "--threshold" || arg == "--scores";
      std::fprintf(stderr, "fingerprint-eval: %s: %s\n", Printable(arg).c_str(),
                   known ? "needs a value" : "no such option");
      Usage();
      return false;
    } else if (!folder(arg)) {
      return false;
    }
  }
  if (o.folder.empty() || (o.xyt && (o.ppi > 0 || !o.params.empty() || o.timed)) || (!o.xyt && o.haveSize)) {
    Usage();
    return false;
  }
  return true;
}

// The set, in name order: the folder's NNN_M.bmp images (NNN_M.xyt files
// with --xyt) as samples still to be processed; false, said on the standard
// error, when the folder cannot be read (*pUnreadable) or holds none.
bool ListSamples(const Options& options, std::vector<Sample>* pSamples, bool* pUnreadable) {
  *pUnreadable = false;
  const std::string extension = options.xyt ? ".xyt" : ".bmp";
  std::vector<Sample>& samples = *pSamples;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(options.folder, error)) {
    Sample sample;
    sample.name = entry.path().filename().string();
    if (!ParseName(sample.name, extension, &sample.finger, &sample.impression)) continue;
    samples.push_back(sample);
  }
  if (error) {
    std::fprintf(stderr, "fingerprint-eval: cannot read the folder %s: %s\n", Printable(options.folder).c_str(),
                 Printable(error.message()).c_str());
    *pUnreadable = true;
    return false;
  }
  if (samples.empty()) {
    std::fprintf(stderr, "fingerprint-eval: no NNN_M%s file in %s\n", extension.c_str(),
                 Printable(options.folder).c_str());
    return false;
  }
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
    return a.finger != b.finger ? a.finger < b.finger : a.impression != b.impression ? a.impression < b.impression
                                                                                        : a.name < b.name;
  });
  return true;
}

// Where the scores go: the file at scoresPath, or the standard output when
// it is empty or "-"; nullptr, said on the standard error, when the file
// cannot be opened.
std::FILE* OpenScores(const std::string& scoresPath) {
  if (scoresPath.empty() || scoresPath == "-") return stdout;
  std::FILE* scoresFile = std::fopen(scoresPath.c_str(), "w");
  if (scoresFile == nullptr) std::fprintf(stderr, "fingerprint-eval: cannot write %s\n", Printable(scoresPath).c_str());
  return scoresFile;
}

// The extractor with the --param values set and the matcher at
// MatchingThreshold 0.  Whatever was made is in *phExtractor and *phMatcher
// for the caller to release, also when it returns false: a --param the
// extractor refuses is said, and without --param so is any other failure.
bool CreateEngines(const std::vector<Param>& params, HYFExtractor* phExtractor, HYMatcher* phMatcher) {
  YResult result = YfeCreate(phExtractor);
  for (const Param& param : params) {
    if (Y_FAILED(result)) break;
    result = SetParam(*phExtractor, param);
    if (Y_FAILED(result)) std::fprintf(stderr, "fingerprint-eval: --param %s: %s\n", Printable(param.text).c_str(),
                                       Printable(LastError(result)).c_str());
  }
  YInt64 matchingThreshold = 0;
  if (Y_SUCCEEDED(result)) result = YMCreate(phMatcher);
  if (Y_SUCCEEDED(result)) {
    result = YObjectSetPropertyValueW(*phMatcher, u"MatchingThreshold", YInt64TypeOf, 0, &matchingThreshold,
                                      sizeof matchingThreshold, 1, Y_TRUE);
  }
  if (Y_FAILED(result)) {
    if (params.empty()) std::fprintf(stderr, "fingerprint-eval: %s\n", Printable(LastError(result)).c_str());
    return false;
  }
  return true;
}

// Extracts each image (or reads each .xyt file) of the set into its sample;
// false when one could not be processed.
bool MakeRecords(const Options& options, HYFExtractor hExtractor, std::vector<Sample>* pSamples) {
  bool processed = true;
  for (Sample& sample : *pSamples) {
    std::filesystem::path path = std::filesystem::path(options.folder) / sample.name;
    if (options.xyt) LoadXyt(path, options.image, &sample);
    else Extract(hExtractor, path, options.ppi, options.timed ? kTimedRuns : 0, &sample);
    if (sample.error) processed = false;
  }
  return processed;
}

// Scores every ordered pair, self pairs included, into *pScores (0 where a
// record is missing) and writes them as "probe gallery score" lines; false
// when a pair could not be matched (said on the standard error, scored 0).
bool ScorePairs(HYMatcher hMatcher, const std::vector<Sample>& samples, std::FILE* scoresFile,
                std::vector<std::vector<YInt32>>* pScores) {
  bool matchedAll = true;
  std::vector<std::vector<YInt32>>& scores = *pScores;
  scores.assign(samples.size(), std::vector<YInt32>(samples.size(), 0));
  for (size_t i = 0; i < samples.size(); i++) {
    for (size_t j = 0; j < samples.size(); j++) {
      const Sample &probe = samples[i], &gallery = samples[j];
      if (probe.enrolled && gallery.enrolled) {
        YInt32 score = 0;
        YResult matched = YMVerifyEx(hMatcher, probe.stored.data(), probe.stored.size(), gallery.stored.data(),
                                     gallery.stored.size(), nullptr, &score);
        if (Y_FAILED(matched)) {
          std::fprintf(stderr, "fingerprint-eval: %s against %s: %s\n", Printable(probe.name).c_str(),
                       Printable(gallery.name).c_str(), Printable(LastError(matched)).c_str());
          matchedAll = false;
          score = 0;
        }
        scores[i][j] = score;
      }
      std::fprintf(scoresFile, "%s %s %d\n", probe.name.c_str(), gallery.name.c_str(), scores[i][j]);
    }
  }
  return matchedAll;
}

// With --time: each processed image's median extraction time, and their total.
void ReportTimes(std::FILE* out, const std::vector<Sample>& samples) {
  std::fprintf(out, "extraction times (median of %d runs each):\n", kTimedRuns);
  double total = 0;
  for (const Sample& sample : samples) {
    if (sample.error) continue;
    std::fprintf(out, "  %s %.3f ms\n", sample.name.c_str(), sample.milliseconds);
    total += sample.milliseconds;
  }
  std::fprintf(out, "  total %.3f ms\n", total);
}

// With --threshold: the false non-match and false match rates at it.
void ReportRates(std::FILE* out, const std::vector<Sample>& samples, const std::vector<std::vector<YInt32>>& scores,
                 double threshold) {
  Rates rates = RatesAt(samples, scores, threshold);
  std::fprintf(out, "at threshold %g (each pair once, better score of both orders):\n", threshold);
  std::fprintf(out, "  FNMR %.2f %% (%d of %d genuine pairs)\n", Percent(rates.falseNonMatches, rates.genuine),
               rates.falseNonMatches, rates.genuine);
  std::fprintf(out, "  FMR %.2f %% (%d of %d impostor pairs, first impressions)\n",
               Percent(rates.firstFalseMatches, rates.firstImpostors), rates.firstFalseMatches, rates.firstImpostors);
  std::fprintf(out, "  FMR %.2f %% (%d of %d impostor pairs, all impressions)\n",
               Percent(rates.falseMatches, rates.impostors), rates.falseMatches, rates.impostors);
}

// Closes a scores file of its own; false, said on the standard error, when
// its last writes fail.
bool CloseScores(std::FILE* scoresFile, const std::string& scoresPath) {
  if (scoresFile == stdout || std::fclose(scoresFile) == 0) return true;
  std::fprintf(stderr, "fingerprint-eval: cannot write %s\n", Printable(scoresPath).c_str());
  return false;
}

// The run, step by step: a step that leaves nothing to evaluate ends it
// (exit 2 for bad usage or a folder that cannot be read, 1 otherwise); an
// image, file or pair that fails makes the exit code 1 while the run goes
// on.
int Run(int argc, char** argv) {
  Options options;
  bool help = false;
  if (!ParseArguments(argc, argv, &options, &help)) return 2;
  if (help) {
    Usage(stdout);
    return 0;
  }
  std::vector<Sample> samples;
  bool unreadable = false;
  if (!ListSamples(options, &samples, &unreadable)) return unreadable ? 2 : 1;
  std::FILE* scoresFile = OpenScores(options.scoresPath);
  if (scoresFile == nullptr) return 1;
  std::FILE* out = scoresFile == stdout ? stderr : stdout;
  if (Y_FAILED(YCoreStart())) {
    std::fprintf(stderr, "fingerprint-eval: the library does not start\n");
    return 1;
  }
  HYFExtractor hExtractor = nullptr;
  HYMatcher hMatcher = nullptr;
  int exitCode = CreateEngines(options.params, &hExtractor, &hMatcher) ? 0 : 1;
  if (exitCode == 0) {
    if (!MakeRecords(options, hExtractor, &samples)) exitCode = 1;
    std::vector<std::vector<YInt32>> scores;
    if (!ScorePairs(hMatcher, samples, scoresFile, &scores)) exitCode = 1;
    Report(out, samples, options.xyt);
    if (options.timed) ReportTimes(out, samples);
    if (options.haveThreshold) ReportRates(out, samples, scores, options.threshold);
  }
  if (!CloseScores(scoresFile, options.scoresPath)) exitCode = 1;
  Release(hMatcher);
  Release(hExtractor);
  YCoreStop(Y_FALSE);
  return exitCode;
}

}  // namespace

// A write to a closed pipe fails instead of ending the run; output that
// cannot be delivered fails it (exit 2, "standard output: REASON").
int main(int argc, char** argv) {
  ytools::WritesToAClosedPipeFail();
  return ytools::CheckedExit(Run(argc, argv));
}
