// The JSON reader over the test_parsing files of JSONTestSuite (MIT licence,
// in the data folder), each read from disk through a file stream and a
// stream reader: the files that must be accepted give the token stream of
// Python's json module (written by json_reference.py as a CTest fixture);
// the others end or fail within a bounded number of reads; every chunk size
// agrees with the whole read; truncations and bit flips end or fail.
#include "core/io/tests/json_test_support.h"
#include "testing/test_data.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef Y_JSON_SUITE_DIR
#error "Y_JSON_SUITE_DIR names the suite's test_parsing folder"
#endif
#ifndef Y_JSON_REFERENCE_FILE
#error "Y_JSON_REFERENCE_FILE names the reference token file"
#endif

namespace {

using ytest::JsonRun;
using ytest::JsonToken;

struct SuiteFile {
  std::string name;
  std::vector<JsonToken> reference;  // y_ files only
};

std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string PathOf(const std::string& name) { return Widen(std::string(Y_JSON_SUITE_DIR) + "/" + name); }

std::u16string Units(const std::string& hex) {
  std::u16string out;
  if (hex == "=") return out;
  for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
    out.push_back(static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
  }
  return out;
}

// The files and the reference tokens; empty when the fixture did not run.
const std::vector<SuiteFile>& Files() {
  static const std::vector<SuiteFile> files = [] {
    std::vector<SuiteFile> list;
    std::ifstream in(Y_JSON_REFERENCE_FILE);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("F ", 0) == 0) {
        list.push_back({line.substr(2), {}});
      } else if (line.rfind("T ", 0) == 0 && !list.empty()) {
        std::istringstream fields(line.substr(2));
        int kind = 0;
        std::string text;
        fields >> kind >> text;
        JsonToken token{static_cast<Y_JSON_TOKEN>(kind), text != "-", {}};
        if (token.hasText) token.text = Units(text);
        list.back().reference.push_back(std::move(token));
      }
    }
    return list;
  }();
  return files;
}

#define Y_REQUIRE_SUITE()                                                                         \
  do {                                                                                            \
    Y_SKIP_WITHOUT_TEST_DATA();                                                                   \
    if (Files().empty()) GTEST_SKIP() << "no reference tokens at " Y_JSON_REFERENCE_FILE          \
                                         " (ctest runs json_reference.py first)";                 \
  } while (0)

bool Accepted(const std::string& name) { return name.rfind("y_", 0) == 0; }

// Bytes of a file of the suite, read through the library's file stream.
JsonRun ReadFile(const std::string& name, size_t limit) {
  HYObject hText = nullptr;
  Y_EXPECT_OK(YStreamReaderCreateFromFileW(PathOf(name).c_str(), &hText)) << name;
  if (hText == nullptr) return {{}, 2, {}};
  HYObject hReader = nullptr;
  Y_EXPECT_OK(YJsonReaderCreate(hText, &hReader));
  YObjectUnref(hText);
  JsonRun run = ytest::ReadJson(hReader, limit);
  YObjectUnref(hReader);
  return run;
}

std::string Bytes(const std::string& name) {
  std::ifstream in(std::string(Y_JSON_SUITE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bound on reads: no input can give more tokens than a few per unit.
size_t LimitOf(size_t bytes) { return 4 * bytes + 16; }

TEST(JsonSuite, AcceptedFilesGivePythonsTokens) {
  Y_REQUIRE_SUITE();
  int files = 0;
  int unicodeEscapes = 0;
  for (const SuiteFile& file : Files()) {
    if (!Accepted(file.name)) continue;
    SCOPED_TRACE(file.name);
    ++files;
    JsonRun run = ReadFile(file.name, LimitOf(Bytes(file.name).size()));
    if (run.code == -6) {
      // Agrees up to the string with the escape, which is a string or a name.
      ++unicodeEscapes;
      EXPECT_EQ("Unicode escaped chars are not supported yet", ytest::Narrow(run.message));
      ASSERT_LT(run.tokens.size(), file.reference.size());
      EXPECT_EQ(std::vector<JsonToken>(file.reference.begin(), file.reference.begin() + run.tokens.size()),
                run.tokens);
      Y_JSON_TOKEN failing = file.reference[run.tokens.size()].kind;
      EXPECT_TRUE(failing == yjtString || failing == yjtPropertyName);
      EXPECT_NE(std::string::npos, Bytes(file.name).find("\\u"));
      continue;
    }
    EXPECT_EQ(0, run.code) << ytest::Narrow(run.message);
    EXPECT_EQ(file.reference, run.tokens);
  }
  EXPECT_EQ(95, files);
  EXPECT_EQ(25, unicodeEscapes);
}

// The n_ files that the lenient grammar reads to the end without an error.
const std::set<std::string>& LenientlyAccepted() {
  static const std::set<std::string> names = {
#include "core/io/tests/json_lenient_files.inc"
#include "testing/shared.h"
  };
  return names;
}

TEST(JsonSuite, OtherFilesEndOrFail) {
  Y_REQUIRE_SUITE();
  std::set<std::string> accepted;
  for (const SuiteFile& file : Files()) {
    if (Accepted(file.name)) continue;
    SCOPED_TRACE(file.name);
    JsonRun run = ReadFile(file.name, LimitOf(Bytes(file.name).size()));
    EXPECT_LE(run.code, 0) << "no end within the read limit";
    if (run.code == 0 && file.name.rfind("n_", 0) == 0) accepted.insert(file.name);
  }
  for (const std::string& name : accepted) {
    EXPECT_TRUE(LenientlyAccepted().count(name) != 0) << "now read without an error: \"" << name << "\",";
  }
  for (const std::string& name : LenientlyAccepted()) {
    EXPECT_TRUE(accepted.count(name) != 0) << "no longer read without an error: " << name;
  }
}

// The decoded text of a file, as the stream reader gives it; false when it
// does not decode.
bool DecodedText(const std::string& name, std::u16string* pText) {
  HYObject hText = nullptr;
  if (Y_FAILED(YStreamReaderCreateFromFileW(PathOf(name).c_str(), &hText))) return false;
  HYString hRest = nullptr;
  YResult result = YTextReaderReadToEnd(hText, &hRest);
  YObjectUnref(hText);
  ycore::ErrorClearLast();
  if (Y_FAILED(result)) return false;
  *pText = ytest::TakeTextOrNullW(hRest);
  return true;
}

TEST(JsonSuite, ChunkedReadsAgreeWithWholeReads) {
  Y_REQUIRE_SUITE();
  int compared = 0;
  for (const SuiteFile& file : Files()) {
    std::u16string text;
    if (!DecodedText(file.name, &text)) continue;
    ++compared;
    size_t limit = LimitOf(Bytes(file.name).size());
    JsonRun whole = ReadFile(file.name, limit);
    for (YInt32 chunk : {1, 2, 3, 1023, 1024, 1025}) {
      SCOPED_TRACE(file.name + " in chunks of " + std::to_string(chunk));
      JsonRun run = ytest::ReadJsonChunked(text, chunk, limit);
      EXPECT_EQ(whole.code, run.code);
      EXPECT_EQ(ytest::Narrow(whole.message), ytest::Narrow(run.message));
      EXPECT_EQ(whole.tokens, run.tokens);
    }
  }
  EXPECT_LT(290, compared);
}

// A read of bytes held in memory, through a stream reader as a file is read.
JsonRun ReadBytes(std::string bytes, size_t limit) {
  HYStream hStream = nullptr;
  Y_EXPECT_OK(YMemoryStreamCreateFromMemory(bytes.data(), bytes.size(), yfaRead, Y_FALSE, &hStream));
  HYObject hText = nullptr;
  Y_EXPECT_OK(YStreamReaderCreate(hStream, &hText));
  YObjectUnref(ycore::StreamAsObject(hStream));
  HYObject hReader = nullptr;
  Y_EXPECT_OK(YJsonReaderCreate(hText, &hReader));
  YObjectUnref(hText);
  JsonRun run = ytest::ReadJson(hReader, limit);
  YObjectUnref(hReader);
  return run;
}

TEST(JsonSuiteFuzz, TruncationsAndBitFlipsEndOrFail) {
  Y_REQUIRE_SUITE();
  size_t runs = 0;
  for (const SuiteFile& file : Files()) {
    if (!Accepted(file.name)) continue;
    SCOPED_TRACE(file.name);
    const std::string bytes = Bytes(file.name);
    size_t limit = LimitOf(bytes.size());
    for (size_t length = 0; length < bytes.size(); ++length) {
      JsonRun run = ReadBytes(bytes.substr(0, length), limit);
      ASSERT_LE(run.code, 0) << "truncated to " << length;
      ++runs;
    }
    for (size_t bit = 0; bit < 8 * bytes.size(); ++bit) {
      std::string flipped = bytes;
      flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
      JsonRun run = ReadBytes(flipped, limit);
      ASSERT_LE(run.code, 0) << "bit " << bit;
      ++runs;
    }
  }
  EXPECT_LT(10000u, runs);
}

}  // namespace
