// ybio-host: the biometric service's part for one simulated sensor, run
// from the command line.  It loads the adapter library as the service
// does, keeps the enrolled templates and the names of the enrolled people
// in one template database, and enrolls, verifies and identifies images;
// eval (eval.h) runs a whole fingerprint set through the same library
// with its templates in memory.  The commands and their usage are the table
// kCommands (ybio-host --help prints it).
//
// Images may be of any format the library reads.  Exit codes: 0 success
// or match; 1 no match, unknown or refused; 2 error.
#include "adapter/sensor_frame.h"
#include "tools/output/standard_output.h"
#include "tools/service_host/data_folder.h"
#include "tools/service_host/database_file.h"
#include "tools/service_host/eval.h"
#include "tools/service_host/image_input.h"
#include "tools/service_host/library_loader.h"
#include "tools/service_host/pipeline.h"
#include "tools/service_host/printable.h"
#include "tools/service_host/template_database.h"

#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

using yhost::ServicePipeline;

using yhost::Printable;

constexpr int kOk = 0, kRefused = 1, kError = 2;

struct Options {
  std::string library = Y_HOST_DEFAULT_LIBRARY;
  std::string db;  // empty: the default database
  int finger = 2;
  bool fingerGiven = false;
  uint32_t width = ysensor::kWideFrameWidth;
  bool widthGiven = false;
  double ppi = 0;  // 0: the file's
  bool help = false;
  // delete --row TABLE:N: a row list calls damaged, by its reference.
  bool rowGiven = false;
  yhost::TemplateDatabase::Table rowTable = yhost::TemplateDatabase::Table::kRecords;
  int64_t row = 0;
  std::vector<std::string> args;  // the command and its arguments
};

// The commands: each one's line of the usage and its procedure, in the
// usage's order; those over the database take --db or the default one
// (OpenDatabase).
int CommandEnroll(const Options& o);
int CommandVerify(const Options& o);
int CommandIdentify(const Options& o);
int CommandList(const Options& o);
int CommandDelete(const Options& o);
int CommandEval(const Options& o);

struct Command {
  const char* name;
  const char* synopsis;
  const char* summary;
  bool answersOnOutput;  // standard output is the answer: lost, it fails the command
  int (*run)(const Options&);
};

constexpr Command kCommands[] = {
    {"enroll", "enroll NAME IMAGE...", "enroll NAME's finger from the images (2 or more)", false, CommandEnroll},
    {"verify", "verify NAME IMAGE", "does the image show NAME's finger?", false, CommandVerify},
    {"identify", "identify IMAGE", "whose finger is it?", true, CommandIdentify},
    {"list", "list", "the enrolled names and fingers", true, CommandList},
    {"delete", "delete NAME", "remove NAME's finger (--finger N) or all of NAME's", false, CommandDelete},
    {"delete", "delete --row TABLE:N", "remove a row list calls damaged (names:N, records:N)", false, CommandDelete},
    {"eval", "eval DIR", "the accuracy over a set of F_I.bmp images", true, CommandEval},
};

const Command* FindCommand(const std::string& name) {
  for (const Command& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// The usage, on standard output when asked for (--help), else on standard error.
void Usage(FILE* pOut = stderr) {
  std::fprintf(pOut, "usage: ybio-host [OPTIONS] COMMAND\n");
  for (const Command& command : kCommands) std::fprintf(pOut, "  %-23s%s\n", command.synopsis, command.summary);
  std::fprintf(pOut,
               "options:\n"
               "  --db FILE        the template database (default: templates.db in\n"
               "                   $XDG_DATA_HOME/ybio or ~/.local/share/ybio; on Windows\n"
               "                   %%LOCALAPPDATA%%\\ybio; the names are kept in it)\n"
               "  --finger N       the finger's sub-factor, 0 to 254 (default 2)\n"
               "  --width 256|180  the sensor's frame width (default 256)\n"
               "  --ppi N          the images' resolution, a whole number from 100 to 2000,\n"
               "                   over the file's\n"
               "                   (a file without one is taken as 500 ppi)\n"
               "  --library FILE   the adapter library to load\n"
               "  --row TABLE:N    delete's damaged row: names:N (\"row N of the names\")\n"
               "                   or records:N (a record's \"row N\")\n"
               "  -h, --help       this text (taken alone)\n"
               "  --               ends the options: every argument after it is the\n"
               "                   command's, whatever its first character\n"
               "NAME: 1 to 64 letters, digits, '.', '_' or '-'.  IMAGE: BMP, PNG, TIFF, JPEG,\n"
               "lossless JPEG, JPEG 2000, WSQ or NIST IHead, at most 4096 x 4096 pixels.\n"
               "Exit codes: 0 success or match; 1 no match, unknown or refused; 2 error.\n");
}

// A whole number from low to high, in digits alone: strtol alone would take
// a sign or leading spaces.
bool ParseNumber(const char* text, long low, long high, long* pValue) {
  if (*text == '\0' || std::strspn(text, "0123456789") != std::strlen(text)) return false;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  *pValue = v;
  return true;
}

// A row number: 1 to 2^63 - 1 in digits alone.
bool ParseRow(const std::string& text, int64_t* pRow) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  uint64_t v = 0;
  for (char c : text) v = v * 10 + static_cast<uint64_t>(c - '0');
  if (v == 0 || v > static_cast<uint64_t>(INT64_MAX)) return false;
  *pRow = static_cast<int64_t>(v);
  return true;
}

// The options and the command; false with the reason (naming the option
// and the value) in *pError, and *pUsage set when the usage is to follow
// it.  Options are taken anywhere until "--", after which every argument
// is the command's, whatever its first character.  -h and --help ask for
// the usage only as the one argument: anywhere else they are refused, so
// that an image or a name so called never answers with the exit code of a
// match.
bool ParseOptions(int argc, char** argv, Options* pOptions, std::string* pError, bool* pUsage) {
  *pUsage = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (optionsEnded) {
      pOptions->args.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    const char* text = nullptr;
    auto value = [&]() {
      if (i + 1 >= argc) {
        *pError = a + " needs a value";
        return false;
      }
      text = argv[++i];
      return true;
    };
    auto wrong = [&](const char* expected) {
      *pError = a + " " + Printable(text) + ": " + expected;
      return false;
    };
    long n = 0;
    if (a == "-h" || a == "--help") {
      if (argc != 2) {
        *pError = a + " is taken alone, with no command (an argument so named follows --)";
        *pUsage = true;
        return false;
      }
      pOptions->help = true;
    } else if (a == "--library") {
      // The default needs no option: an empty value is a mistake (an unset
      // variable in a script), as it is for --db.
      if (!value()) return false;
      if (*text == '\0') {
        *pError = "--library needs a file name";
        return false;
      }
      pOptions->library = text;
    } else if (a == "--db") {
      if (!value()) return false;
      if (*text == '\0') return wrong("the database needs a file name");
      pOptions->db = text;
    } else if (a == "--finger") {
      // Sub-factors 1..10 name the fingers; 0xFF is the service's "any".
      if (!value()) return false;
      if (!ParseNumber(text, 0, 254, &n)) return wrong("the finger is a number from 0 to 254");
      pOptions->finger = static_cast<int>(n);
      pOptions->fingerGiven = true;
    } else if (a == "--width") {
      if (!value()) return false;
      constexpr long kNarrow = ysensor::kNarrowFrameWidth, kWide = ysensor::kWideFrameWidth;
      if (!ParseNumber(text, kNarrow, kWide, &n) || (n != kNarrow && n != kWide)) return wrong("the width is 256 or 180");
      pOptions->width = static_cast<uint32_t>(n);
      pOptions->widthGiven = true;
    } else if (a == "--ppi") {
      if (!value()) return false;
      if (!ParseNumber(text, 100, 2000, &n)) return wrong("the resolution is a whole number from 100 to 2000");
      pOptions->ppi = static_cast<double>(n);
    } else if (a == "--row") {
      // The table is named, so that a name's row and a record's, numbered
      // apart, are never taken for each other.
      if (!value()) return false;
      const std::string t = text;
      const size_t colon = t.find(':');
      const std::string table = t.substr(0, colon == std::string::npos ? 0 : colon);
      const std::string number = colon == std::string::npos ? std::string() : t.substr(colon + 1);
      int64_t row = 0;
      if ((table != "names" && table != "records") || !ParseRow(number, &row))
        return wrong("the row is names:N or records:N, as list names it");
      pOptions->rowGiven = true;
      pOptions->rowTable =
          table == "names" ? yhost::TemplateDatabase::Table::kNames : yhost::TemplateDatabase::Table::kRecords;
      pOptions->row = row;
    } else if (a.size() > 1 && a[0] == '-') {
      // Anywhere before "--": an argument that begins with '-' follows it.
      *pError = Printable(a) + ": no such option";
      return false;
    } else {
      pOptions->args.push_back(a);
    }
  }
  if (pOptions->args.empty() && !pOptions->help) {
    *pError = "no command";
    return false;
  }
  return true;
}

// ---- Names ----------------------------------------------------------------------------

// The one check every command gives a NAME argument: false, with the rule
// on standard error, for a name outside it.
bool CheckName(const std::string& name) {
  if (yhost::ValidName(name)) return true;
  std::fprintf(stderr, "\"%s\": not a name: NAME is 1 to 64 letters, digits, '.', '_' or '-'\n",
               Printable(name).c_str());
  return false;
}

// A new identity: a random (version 4) GUID from the system's random source.
bool NewIdentity(WINBIO_IDENTITY* pIdentity) {
  WINBIO_IDENTITY identity{};
  identity.Type = WINBIO_ID_TYPE_GUID;
  if (YPlatformGetRandomBytes(identity.Value, 16) != 1) return false;
  identity.Value[7] = static_cast<uint8_t>((identity.Value[7] & 0x0F) | 0x40);  // Data3's high byte (little-endian)
  identity.Value[8] = static_cast<uint8_t>((identity.Value[8] & 0x3F) | 0x80);
  *pIdentity = identity;
  return true;
}

// ---- The commands ---------------------------------------------------------------------

// What the engine's and the sensor's refusals mean, in words: one row per
// code and reject detail (kAnyDetail: every detail), for an enrollment or
// for a verification or identification.
constexpr uint32_t kAnyDetail = 0xFFFFFFFFu;
struct RejectionWords {
  YHResult result;
  uint32_t reject;
  const char* enrolling;
  const char* otherwise;
};
const RejectionWords kRejections[] = {
    {WINBIO_E_BAD_CAPTURE, WINBIO_FP_POOR_QUALITY, "poor quality, or not the finger of the samples before it",
     "poor quality, or the same sample as the last accepted one"},
    {WINBIO_E_BAD_CAPTURE, kAnyDetail, "the sensor refused the capture", "the sensor refused the capture"},
    {WINBIO_E_CANCELED, kAnyDetail, "the capture was cancelled", "the capture was cancelled"},
    {WINBIO_E_DEVICE_FAILURE, kAnyDetail, "the sensor failed", "the sensor failed"},
    {WINBIO_E_NO_CAPTURE_DATA, kAnyDetail, "the sensor gave no image", "the sensor gave no image"},
    {WINBIO_E_DATABASE_FULL, kAnyDetail, "the database is full", "the database is full"},
};

// "WORDS (CODE, reject detail N)", or "CODE, reject detail N" for a code
// the table does not name.
std::string Explained(YHResult result, uint32_t reject, bool enrolling) {
  std::string code = yhost::ResultName(result) + ", reject detail " + std::to_string(reject);
  for (const RejectionWords& w : kRejections)
    if (w.result == result && (w.reject == reject || w.reject == kAnyDetail))
      return std::string(enrolling ? w.enrolling : w.otherwise) + " (" + code + ")";
  return code;
}

std::string Rejection(YHResult result, uint32_t reject, bool enrolling = false) {
  return "rejected: " + Explained(result, reject, enrolling);
}

// The template database of a command: --db's, else the default one, whose
// folders are made only now.  Every command loads and checks the library
// first: nothing is made for a library the host refuses.
bool OpenDatabase(const Options& o, yhost::TemplateDatabase* pDatabase, std::string* pError) {
  std::string path = o.db;
  if (path.empty() && !yhost::DefaultDatabase(&path, pError)) return false;
  return pDatabase->Open(path, pError);
}

// A command's service: the library loaded (it reads the images too), the
// template database opened, both halves attached.
struct HostService {
  yhost::LoadedAdapter adapter;
  yhost::ImageFunctions images;
  yhost::TemplateDatabase database;
  std::unique_ptr<ServicePipeline> pipeline;

  // The library loaded and its image functions found.
  bool Load(const Options& o) {
    std::string error;
    if (!yhost::LoadAdapter(o.library, &adapter, &error) || !yhost::ResolveImageFunctions(adapter, &images, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    return true;
  }
  // The database opened and both halves attached, after Load.
  bool Open(const Options& o, uint32_t width) {
    std::string error;
    if (!OpenDatabase(o, &database, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    pipeline = std::make_unique<ServicePipeline>(adapter, &database);
    if (!pipeline->Attach(width, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    return true;
  }
  ~HostService() {
    pipeline.reset();
    yhost::UnloadAdapter(&adapter);
  }
};

// The frames of the images and the service of a command over the database;
// false (with the reason on standard error) when either is missing.  The
// library that reads the images is loaded first.
bool Prepare(const Options& o, const std::vector<std::string>& images, std::vector<std::vector<uint8_t>>* pFrames,
             HostService* pService) {
  yhost::FrameRequest request;
  request.frameWidth = o.width;
  request.ppi = o.ppi;
  return pService->Load(o) && yhost::FramesFromFiles(pService->images, images, request, pFrames) &&
         pService->Open(o, o.width);
}

// A command's reads and changes of the database are one operation: begun
// before the engine's first call of the storage, ended after its last
// answer, so that the anti-replay record's replacement (the engine deletes
// the old record and adds the new one, two calls of the storage) is one
// change, and the check against the old record and the replacement see no
// other host's change in between.  The host holds the database for writing
// from the operation's first read (which comes after the engine's
// extraction) to its end; the others wait for it, and give up only when
// no host has changed the database for 30 s.  The end fails (the reason on
// standard error) when any read or write of the database failed meanwhile,
// whatever the engine answered: a verification whose anti-replay record was
// not stored is never a match.
bool BeginOperation(yhost::TemplateDatabase* pDatabase) {
  std::string error;
  if (pDatabase->BeginOperation(&error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}
bool EndOperation(yhost::TemplateDatabase* pDatabase, bool keep) {
  std::string error;
  if (pDatabase->EndOperation(keep, &error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

// For list and identify the answer is what standard output shows: when it
// cannot be written, the command fails.  An identification that answered
// has stored its sample as the anti-replay record all the same, which the
// failure then says.
const char* const kSampleStored = "; the sample is already stored as the anti-replay record";
const char* lostAnswerNote = "";

// A verification or identification that ended in neither verdict: a
// rejected sample is refused, anything else is an error.
int Failure(YHResult result, uint32_t reject) {
  if (result == WINBIO_E_BAD_CAPTURE) {
    std::printf("%s\n", Rejection(result, reject).c_str());
    return kRefused;
  }
  std::fprintf(stderr, "error: %s\n", Explained(result, reject, false).c_str());
  return kError;
}

// verify and delete refuse a name whose records list would call damaged
// (a record every reader calls damaged, or no record of its identity at
// all), naming each on standard error, before anything is read or changed
// for it.
bool NameUndamaged(yhost::TemplateDatabase* pDatabase, const std::string& name) {
  std::vector<std::string> lines;
  std::string error;
  if (!pDatabase->NameDamage(name, &lines, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
  return lines.empty();
}

int CommandEnroll(const Options& o) {
  if (o.args.size() < 3) {
    std::fprintf(stderr, "enroll NAME IMAGE...: a name and one or more images\n");
    return kError;
  }
  if (!CheckName(o.args[1])) return kError;
  const std::string& name = o.args[1];
  std::vector<std::string> images(o.args.begin() + 2, o.args.end());
  std::string error;
  std::vector<std::vector<uint8_t>> frames;
  HostService service;
  if (!Prepare(o, images, &frames, &service)) return kError;
  yhost::TemplateDatabase& db = service.database;
  // The samples need no database; once they are complete, the duplicate
  // check, the name (when it is new) and the commit are one operation, kept
  // only when the enrollment was committed: a new name and its first record
  // are stored together or not at all.  A name keeps one record per finger:
  // a finger already enrolled under the name is refused in the same
  // operation, before anything is stored.
  // A name that list calls damaged (its row, or a row of its records) is
  // refused, naming each, rather than given a record beside them.
  bool begun = false, taken = false;
  std::vector<std::string> nameDamage;
  auto beforeStore = [&](WINBIO_IDENTITY* pIdentity) {
    if (!(begun = BeginOperation(&db))) return false;
    bool known = false;
    if (!db.FindName(name, pIdentity, &known, &error)) return false;
    if (known) {  // another finger of a known name
      if (!db.NameDamage(name, &nameDamage, &error) || !nameDamage.empty()) return false;
      if (!db.HasRecord(*pIdentity, static_cast<uint8_t>(o.finger), &taken, &error)) return false;
      return !taken;
    }
    if (!NewIdentity(pIdentity)) {
      std::fprintf(stderr, "no random bytes from the system for a new identity\n");
      return false;
    }
    return db.AddName(name, *pIdentity, &error);
  };
  WINBIO_IDENTITY unnamed{};
  yhost::EnrollResult e =
      yhost::Enroll(service.pipeline.get(), frames, unnamed, static_cast<uint8_t>(o.finger), beforeStore);
  // A duplicate without a name is a damaged record (list leaves it out):
  // the enrollment fails naming it.
  std::string other, damaged;
  if (e.end == yhost::EnrollResult::Duplicate && db.NameOf(e.duplicateOf, &other, &error) && other.empty())
    db.UnnamedMatch(e.duplicateOf, e.duplicateSubFactor, &damaged, &error);
  bool stored = !begun || EndOperation(&db, e.end == yhost::EnrollResult::Enrolled);
  for (size_t i = 0; i < e.steps.size(); ++i) {
    const yhost::Outcome& s = e.steps[i];
    std::string verdict = s.result == Y_HR_S_OK            ? "accepted"
                          : s.result == WINBIO_I_MORE_DATA ? "more samples needed"
                                                           : Rejection(s.result, s.reject, true);
    std::printf("%s: %s\n", Printable(images[i]).c_str(), verdict.c_str());
  }
  if (!stored) return kError;
  if (!nameDamage.empty()) {
    for (const std::string& line : nameDamage) std::fprintf(stderr, "%s\n", line.c_str());
    return kError;
  }
  if (!damaged.empty()) {
    std::fprintf(stderr, "%s\n", damaged.c_str());
    return kError;
  }
  if (taken) {
    std::printf("%s finger %d is already enrolled: delete it first\n", name.c_str(), o.finger);
    return kRefused;
  }
  switch (e.end) {
    case yhost::EnrollResult::Enrolled:
      std::printf("enrolled %s, finger %d\n", name.c_str(), o.finger);
      return kOk;
    case yhost::EnrollResult::Duplicate:
      std::printf("already enrolled as %s\n", Printable(other).c_str());
      return kRefused;
    case yhost::EnrollResult::Incomplete:
      std::printf("not enrolled: more samples needed\n");
      return kRefused;
    case yhost::EnrollResult::Refused:
      std::printf("not enrolled: %s\n", Explained(e.result, 0, true).c_str());
      return kRefused;
    case yhost::EnrollResult::Unmerged:
      std::printf("not enrolled: the samples merge into no template that can be stored\n");
      return kRefused;
    case yhost::EnrollResult::Failed:
      break;
  }
  std::fprintf(stderr, "error: %s\n", yhost::ResultName(e.result).c_str());
  return kError;
}

int CommandVerify(const Options& o) {
  if (o.args.size() != 3) {
    std::fprintf(stderr, "verify NAME IMAGE: a name and one image\n");
    return kError;
  }
  if (!CheckName(o.args[1])) return kError;
  std::vector<std::vector<uint8_t>> frames;
  HostService service;
  if (!Prepare(o, {o.args[2]}, &frames, &service)) return kError;
  yhost::TemplateDatabase& db = service.database;
  const std::string& name = o.args[1];
  // A first read of the name on its own: an unknown or damaged name needs
  // no extraction.
  WINBIO_IDENTITY identity{};
  bool known = false;
  std::string error;
  if (!db.FindName(name, &identity, &known, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kError;
  }
  if (!known) {
    std::printf("no match: %s is not enrolled\n", name.c_str());
    return kRefused;
  }
  if (!NameUndamaged(&db, name)) return kError;
  // The answer is for one state of the database: the name is read again
  // inside the operation, after the capture's replay check (its first
  // read, so that the extraction holds no other host up) and before the
  // engine reads the name's records.  A name another host deleted or
  // damaged meanwhile verifies nothing, and the operation is rolled back.
  bool gone = false, damaged = false;
  auto beforeVerify = [&](WINBIO_IDENTITY* pIdentity) {
    bool found = false;
    if (!db.FindName(name, pIdentity, &found, &error)) return false;
    gone = !found;
    damaged = found && !NameUndamaged(&db, name);
    return found && !damaged;
  };
  if (!BeginOperation(&db)) return kError;
  ServicePipeline::Verdict v =
      yhost::VerifyFrame(service.pipeline.get(), frames[0], identity, static_cast<uint8_t>(o.finger), beforeVerify);
  if (!EndOperation(&db, !gone && !damaged) || damaged) return kError;
  if (gone) {
    std::printf("no match: %s is not enrolled\n", name.c_str());
    return kRefused;
  }
  if (v.result == Y_HR_S_OK && v.match) {
    std::printf("match\n");
    return kOk;
  }
  if (v.result == WINBIO_E_NO_MATCH || v.result == Y_HR_S_OK) {
    std::printf("no match\n");
    return kRefused;
  }
  return Failure(v.result, v.reject);
}

int CommandIdentify(const Options& o) {
  if (o.args.size() != 2) {
    std::fprintf(stderr, "identify IMAGE: one image\n");
    return kError;
  }
  std::vector<std::vector<uint8_t>> frames;
  HostService service;
  if (!Prepare(o, {o.args[1]}, &frames, &service)) return kError;
  yhost::TemplateDatabase& db = service.database;
  if (!BeginOperation(&db)) return kError;
  ServicePipeline::Found f = yhost::IdentifyFrame(service.pipeline.get(), frames[0]);
  std::string name, error, damaged;
  // A record without a name is damaged (list leaves it out): it is no
  // answer, and the identification fails naming it.
  if (f.result == Y_HR_S_OK && db.NameOf(f.identity, &name, &error) && name.empty())
    db.UnnamedMatch(f.identity, f.subFactor, &damaged, &error);
  if (!EndOperation(&db, true)) return kError;
  // The engine took the sample before it matched: it is stored all the same.
  if (!damaged.empty()) {
    std::fprintf(stderr, "%s%s\n", damaged.c_str(), kSampleStored);
    return kError;
  }
  if (f.result == Y_HR_S_OK) {
    lostAnswerNote = kSampleStored;
    std::printf("%s, finger %u\n", Printable(name).c_str(), f.subFactor);
    return kOk;
  }
  // An empty database answers "invalid operation": nobody is known.
  if (f.result == WINBIO_E_UNKNOWN_ID || f.result == WINBIO_E_INVALID_OPERATION) {
    lostAnswerNote = kSampleStored;
    std::printf("unknown\n");
    return kRefused;
  }
  return Failure(f.result, f.reject);
}

// ---- list and delete ---------------------------------------------------------------------

int CommandList(const Options& o) {
  if (o.args.size() != 1) {
    Usage();
    return kError;
  }
  // The library is checked as for every other command, though list reads
  // the database alone.
  HostService service;
  if (!service.Load(o)) return kError;
  yhost::TemplateDatabase db;
  std::string error;
  std::vector<yhost::TemplateDatabase::Enrolled> enrolled;
  std::vector<std::string> skipped;
  if (!OpenDatabase(o, &db, &error) || !db.List(&enrolled, &error, &skipped)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kError;
  }
  // The good records are listed; a damaged one is named and fails the list.
  for (const auto& e : enrolled) std::printf("%s finger %u\n", Printable(e.name).c_str(), e.subFactor);
  for (const std::string& line : skipped) std::fprintf(stderr, "%s\n", line.c_str());
  return skipped.empty() ? kOk : kError;
}

// delete --row TABLE:N: one row that list calls damaged, by the reference
// list gives it, in one operation that checks it is still damaged.
int DeleteRow(const Options& o, yhost::TemplateDatabase* pDatabase) {
  std::string error, line;
  bool deleted = false;
  if (!BeginOperation(pDatabase)) return kError;
  pDatabase->RemoveRow(o.rowTable, o.row, &deleted, &line, &error);
  if (!EndOperation(pDatabase, deleted)) return kError;
  std::printf("%s\n", line.c_str());
  return deleted ? kOk : kRefused;
}

int CommandDelete(const Options& o) {
  if (o.rowGiven ? o.args.size() != 1 || o.fingerGiven : o.args.size() != 2) {
    std::fprintf(stderr, o.rowGiven ? "delete --row TABLE:N: the row alone, with no name or finger\n"
                                    : "delete NAME [--finger N]: one name\n");
    return kError;
  }
  if (!o.rowGiven && !CheckName(o.args[1])) return kError;
  HostService service;  // the library checked, as for list
  if (!service.Load(o)) return kError;
  yhost::TemplateDatabase db;
  std::string error;
  if (!OpenDatabase(o, &db, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kError;
  }
  if (o.rowGiven) return DeleteRow(o, &db);
  const std::string& name = o.args[1];
  std::vector<uint8_t> fingers;
  const uint8_t which = o.fingerGiven ? static_cast<uint8_t>(o.finger) : WINBIO_SUBTYPE_ANY;
  // The check and the removal are one operation: a damaged name or record
  // changes nothing.
  if (!BeginOperation(&db)) return kError;
  if (!NameUndamaged(&db, name)) {
    db.EndOperation(false, &error);  // the failure, if any, is said
    return kError;
  }
  db.Remove(name, which, &fingers, &error);
  if (!EndOperation(&db, true)) return kError;
  for (uint8_t finger : fingers) std::printf("deleted %s finger %u\n", name.c_str(), finger);
  if (!fingers.empty()) return kOk;
  if (o.fingerGiven)
    std::printf("no record of %s, finger %d\n", name.c_str(), o.finger);
  else
    std::printf("no record of %s\n", name.c_str());
  return kRefused;
}

// ---- eval -----------------------------------------------------------------------------

int CommandEval(const Options& o) {
  if (o.args.size() != 2) {
    std::fprintf(stderr, "eval DIR: one folder\n");
    return kError;
  }
  yhost::EvalSettings settings;
  settings.library = o.library;
  settings.subFactor = static_cast<uint8_t>(o.finger);
  settings.widths = o.widthGiven ? std::vector<uint32_t>{o.width}
                                 : std::vector<uint32_t>{ysensor::kWideFrameWidth, ysensor::kNarrowFrameWidth};
  settings.ppi = o.ppi;
  return yhost::RunEval(o.args[1], settings) ? kOk : kError;
}

int Run(int argc, char** argv) {
  yhost::FailWritesPastTheFileSizeLimit();
  // A closed pipe makes a write fail (EPIPE), which takes the way of every
  // other output failure.
  ytools::WritesToAClosedPipeFail();
  Options options;
  std::string error;
  bool usage = false;
  if (!ParseOptions(argc, argv, &options, &error, &usage)) {
    if (usage) {
      std::fprintf(stderr, "ybio-host: %s\n", error.c_str());
      Usage();
    } else {
      std::fprintf(stderr, "ybio-host: %s (ybio-host --help tells more)\n", error.c_str());
    }
    return kError;
  }
  std::string lost;
  if (options.help) {
    Usage(stdout);
    if (ytools::StandardOutputDelivered(&lost)) return kOk;
    std::fprintf(stderr, "standard output: %s\n", lost.c_str());
    return kError;
  }
  const Command* pCommand = FindCommand(options.args[0]);
  if (pCommand == nullptr) {
    std::fprintf(stderr, "ybio-host: %s: no such command (ybio-host --help tells more)\n",
                 Printable(options.args[0]).c_str());
    return kError;
  }
  if (options.rowGiven && pCommand->run != CommandDelete) {
    std::fprintf(stderr, "ybio-host: --row is delete's alone (ybio-host --help tells more)\n");
    return kError;
  }
  int code = pCommand->run(options);
  // Every command says when its output was lost; for list, identify and
  // eval that is a failure, for the others the exit code is the answer.
  if (!ytools::StandardOutputDelivered(&lost)) {
    std::fprintf(stderr, "standard output: %s%s\n", lost.c_str(), lostAnswerNote);
    if (pCommand->answersOnOutput) code = kError;
  }
  return code;
}

}  // namespace

// No exception leaves the host: the last handler says what went wrong and
// gives the error exit code.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "ybio-host: %s\n", Printable(e.what()).c_str());
  } catch (...) {
    std::fflush(stdout);
    std::fprintf(stderr, "ybio-host: an unexpected failure\n");
  }
  return kError;
}
