// eval (eval.h): the set's files, the passes over the loaded library
// with the templates in memory, and their figures.
#include "tools/service_host/eval.h"

#include "tools/service_host/image_input.h"
#include "tools/service_host/library_loader.h"
#include "tools/service_host/memory_storage.h"
#include "tools/service_host/pipeline.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

namespace yhost {
namespace {

using FingerSet = std::map<int, std::map<int, std::string>>;

// The fingers of dir: every F of a file F_I.bmp, I in 1..8, with its images;
// false with the reason in *pError when dir is no folder or cannot be read.
bool ListSet(const std::string& dir, FingerSet* pSet, std::string* pError) {
  FingerSet& set = *pSet;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(dir, error);
  // A path whose status cannot be read passes this check with error set; opening the directory
  // below then meets the trouble itself and its message is the one reported.
  if (!error && !std::filesystem::is_directory(status)) {
    *pError = Printable(dir) + " is not a folder";
    return false;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string file = entry.path().filename().string();
    int finger = 0, impression = 0;
    char tail[8] = {};
    // "12_3.bmp" gives finger 12, impression 3 and tail "bmp". The tail is read up to four
    // characters, so "12_3.bmp2" fails the comparison instead of passing as "bmp", and tail has
    // room for them and the terminator. "12_9.bmp" and "0_1.bmp" are passed over silently.
    // "01_3.bmp" and "1_3.bmp" are the same key, and the one listed later stays.
    if (std::sscanf(file.c_str(), "%d_%d.%4s", &finger, &impression, tail) == 3 && std::strcmp(tail, "bmp") == 0 &&
        impression >= 1 && impression <= 8 && finger > 0)
      set[finger][impression] = dir + "/" + file;
  }
  if (error) {
    *pError = Printable(dir) + ": " + error.message();
    return false;
  }
  return true;
}

// A pass's service: the library loaded, the records in memory, both halves
// attached.
struct EvalService {
  LoadedAdapter adapter;
  ImageFunctions images;
  MemoryStorage memory;
  std::unique_ptr<ServicePipeline> pipeline;

  // The order matters: the image functions and the pipeline both come from the loaded adapter. On
  // false the reason is already on standard error and the caller only drops the service.
  bool Open(const std::string& library, uint32_t width) {
    // Query results point into the storage's own memory until the next call.
    memory.handOutCache = true;
    std::string error;
    if (!LoadAdapter(library, &adapter, &error) || !ResolveImageFunctions(adapter, &images, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    pipeline = std::make_unique<ServicePipeline>(adapter, &memory);
    if (!pipeline->Attach(width, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    return true;
  }
  ~EvalService() {
    // Members are destroyed after this body, so without the reset the pipeline would go after its
    // library was unloaded. After a failed Open it may still be null, which reset accepts.
    pipeline.reset();
    UnloadAdapter(&adapter);
  }
};

// The counts of one pass. A replay stays in probes but is not in fta. falseIdentifications also
// takes probes of fingers that were not enrolled, so it is no share of identifications.
struct Figures {
  int fingers = 0, fte = 0;
  int probes = 0, fta = 0, replays = 0;
  int genuine = 0, falseNonMatches = 0, impostor = 0, falseMatches = 0;
  int identifications = 0, rank1 = 0, falseIdentifications = 0;
};

double Percent(int a, int b) { return b == 0 ? 0.0 : 100.0 * a / b; }

// Every finger is enrolled before the first probe, so each probe meets the full set of templates.
// A failed enrolment is only counted; a service that does not open or an image that cannot be read
// ends the pass.
bool EvalPass(const EvalSettings& settings, const FingerSet& set, uint32_t width, int enrollLast, Figures* pF) {
  EvalService service;
  if (!service.Open(settings.library, width)) return false;
  FrameRequest request;
  request.frameWidth = width;
  request.ppi = settings.ppi;
  std::map<int, WINBIO_IDENTITY> enrolled;
  const uint8_t subFactor = settings.subFactor;
  for (const auto& [finger, images] : set) {
    ++pF->fingers;
    std::vector<std::string> paths;
    for (int i = 1; i <= enrollLast; ++i)
      if (images.count(i)) paths.push_back(images.at(i));
    std::vector<std::vector<uint8_t>> frames;
    if (!FramesFromFiles(service.images, paths, request, &frames)) return false;
    WINBIO_IDENTITY identity = GuidIdentity(static_cast<uint32_t>(finger));
    EnrollResult e = Enroll(service.pipeline.get(), frames, identity, subFactor);
    if (e.end == EnrollResult::Enrolled)
      enrolled[finger] = identity;
    else
      ++pF->fte;
  }
  for (const auto& [finger, images] : set) {
    // One line per finger as it goes, on standard error: the figures come
    // at the end of the pass.
    Figures before = *pF;
    for (const auto& [impression, path] : images) {
      // Impressions from 4 up are the probes in both passes of a width, so their figures compare
      // like with like; when enrollLast is 2, impression 3 is not used at all.
      if (impression < 4) continue;
      std::vector<std::vector<uint8_t>> frames;
      if (!FramesFromFiles(service.images, {path}, request, &frames)) return false;
      ++pF->probes;
      ServicePipeline* p = service.pipeline.get();
      // The context is cleared once per probe, before its capture; all the verifications and the
      // identification below then work on that one capture.
      p->ClearContext();
      Outcome c = p->Capture(frames[0], WINBIO_PURPOSE_VERIFY);
      if (c.result == WINBIO_E_BAD_CAPTURE) {
        ++pF->replays;  // the only refusal of an accepted sample
        continue;
      }
      if (c.result != Y_HR_S_OK) {
        ++pF->fta;
        continue;
      }
      bool acquired = true;
      // With 10 fingers enrolled, a probe of one of them adds 1 genuine and 9 impostor
      // comparisons; a probe of a finger that failed to enrol adds 10 impostor ones.
      for (const auto& [other, identity] : enrolled) {
        ServicePipeline::Verdict v = p->Verify(identity, subFactor);
        // Here the same code counts as a failure to acquire, not as a replay, and the probe is not
        // identified.
        if (v.result == WINBIO_E_BAD_CAPTURE) {
          acquired = false;
          break;
        }
        if (other == finger) {
          ++pF->genuine;
          if (!v.match) ++pF->falseNonMatches;
        } else {
          ++pF->impostor;
          if (v.match) ++pF->falseMatches;
        }
      }
      if (!acquired) {
        ++pF->fta;
        continue;
      }
      ServicePipeline::Found f = p->Identify();
      bool known = enrolled.count(finger) != 0;
      if (known) ++pF->identifications;
      if (f.result == Y_HR_S_OK) {
        // known is tested first, so the subscript never adds an entry for a finger that is not
        // enrolled.
        if (known && IdentitiesEqual(f.identity, enrolled[finger]))
          ++pF->rank1;
        else
          ++pF->falseIdentifications;
      }
    }
    // The figures run over the whole pass, so the finger's own are the differences: 5 genuine and
    // 1 false non-match more than before print as 4/5 matched.
    int genuine = pF->genuine - before.genuine;
    int matched = genuine - (pF->falseNonMatches - before.falseNonMatches);
    std::fprintf(stderr, "width %u, impressions 1-%d, finger %d: %s, %d probes, %d/%d matched, %d false matches, %d "
                 "identified\n", width, enrollLast, finger, enrolled.count(finger) ? "enrolled" : "not enrolled",
                 pF->probes - before.probes, matched, genuine, pF->falseMatches - before.falseMatches,
                 pF->rank1 - before.rank1);
    std::fflush(stderr);
  }
  return true;
}

}  // namespace

bool RunEval(const std::string& dir, const EvalSettings& settings) {
  FingerSet set;
  std::string error;
  if (!ListSet(dir, &set, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (set.empty()) {
    std::fprintf(stderr, "%s: no F_I.bmp images\n", Printable(dir).c_str());
    return false;
  }
  auto start = std::chrono::steady_clock::now();
  for (uint32_t width : settings.widths) {
    // Each pass starts with fresh figures and its own service, so no template carries over from
    // one to the next.
    for (int last : {3, 2}) {
      Figures f;
      if (!EvalPass(settings, set, width, last, &f)) return false;
      std::printf("width %u, enrolled from impressions 1-%d:\n", width, last);
      std::printf("  FTE %d/%d fingers (%.1f %%)\n", f.fte, f.fingers, Percent(f.fte, f.fingers));
      std::printf("  FTA %d/%d impressions (%.1f %%), replays refused %d distinct impressions\n", f.fta, f.probes,
                  Percent(f.fta, f.probes), f.replays);
      std::printf("  FNMR %.1f %% (%d/%d), FMR %.2f %% (%d/%d) at a score of 1 (matcher threshold 48)\n",
                  Percent(f.falseNonMatches, f.genuine), f.falseNonMatches, f.genuine,
                  Percent(f.falseMatches, f.impostor), f.falseMatches, f.impostor);
      std::printf("  rank-1 identification %.1f %% (%d/%d), false identifications %d\n",
                  Percent(f.rank1, f.identifications), f.rank1, f.identifications, f.falseIdentifications);
      // Flushed per pass, so that finished figures are out even when a later pass fails.
      std::fflush(stdout);
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("eval time %.1f s\n", seconds);
  return true;
}

}  // namespace yhost
