// Tests of debug output: the level names and the pieces of a line in both
// layers, the debugger's piece size, the reporting layer's argument and
// format failures, and (on POSIX) what reaches a redirected standard error.
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// One OutputDebugString call as the debugger sees it.
struct Piece {
  // Set by Sink from which of its two arguments is not null, so a test can tell the char
  // functions' output from the wide functions'.
  bool wide;
  std::string text;  // char pieces as given, wide pieces narrowed
  // Empty for char pieces. The wide text is kept unconverted so that
  // LongTextsReachTheDebuggerInPieces can measure pieces in UTF-16 units.
  std::u16string wideText;
};
// Global because the sink is a plain function pointer and carries no context. Tests that loop over
// cases clear it at the start of each round, otherwise Texts would also return the earlier rounds'
// pieces.
std::vector<Piece> gPieces;

// Expects one non-null text for each call: with szText null, szWideText is read without a check.
// Both are copied into the Piece, so nothing here depends on the caller's buffer after the return.
void Sink(const char* szText, const char16_t* szWideText) {
  if (szText != nullptr) {
    gPieces.push_back({false, szText, {}});
  } else {
    gPieces.push_back({true, ytest::Narrow(szWideText), szWideText});
  }
}

// Flattens the record to narrow text, which lets char and wide calls share one expected list. The
// width is lost here, so tests that care about it check Piece::wide themselves.
std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const Piece& piece : gPieces) out.push_back(piece.text);
  return out;
}

// Every test runs with a debugger that records what it receives.
class DebugOutput : public ::testing::Test {
 protected:
  // The last error is cleared so that a closing ExpectNoLastError judges only what this test did.
  void SetUp() override {
    gPieces.clear();
    YPlatformSetDebugSink(Sink);
    ycore::ErrorClearLast();
  }
  // The sink is removed before the record is cleared, so output after the test no longer lands in
  // gPieces.
  void TearDown() override {
    YPlatformSetDebugSink(nullptr);
    gPieces.clear();
  }
};

// The level is a plain integer so that the table can also hold values that name no single level,
// such as 3 or -1. The tests cast it at the call.
struct LevelCase {
  YInt32 level;
  const char* name;
};
// The named levels are single bits, so 3 is the bits of 1 and 2 together and counts as neither.
// The raw layer still writes such a line, under the name OTHER.
const LevelCase kRawLevels[] = {
    {1, "CRITICAL"},     // Critical
    {2, "ERROR"},        // Error
    {4, "WARNING"},      // Warning
    {8, "INFORMATION"},  // Information
    {16, "VERBOSE"},     // Verbose
    {3, "OTHER"},        // no single level
    {0, "OTHER"},        // None
    {-1, "OTHER"},       // All
};

// The raw layer joins nothing: one line reaches the debugger as six calls, for example "ERROR", ":
// ", "Src", ": ", "Text" and the line end. A change that builds the line first would fail here
// even with the same final text.
TEST_F(DebugOutput, RawLineWritesEachPieceOnItsOwn) {
  for (const LevelCase& c : kRawLevels) {
    SCOPED_TRACE(c.name);
    gPieces.clear();
    EXPECT_TRUE(YDebugWriteLineRawA(static_cast<YTraceEventType>(c.level), "Src", "Text"));
    EXPECT_EQ((std::vector<std::string>{c.name, ": ", "Src", ": ", "Text", "\r\n"}), Texts());
    for (const Piece& piece : gPieces) EXPECT_FALSE(piece.wide);
    gPieces.clear();
    EXPECT_TRUE(YDebugWriteLineRawW(static_cast<YTraceEventType>(c.level), u"Src", u"Text"));
    EXPECT_EQ((std::vector<std::string>{c.name, ": ", "Src", ": ", "Text", "\r\n"}), Texts());
    for (const Piece& piece : gPieces) EXPECT_TRUE(piece.wide);
  }
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutput, RawLineWithoutSourceLeavesOutItsSeparator) {
  // Null and empty sources must act alike: each line has four pieces instead of six, because the
  // second ": " goes together with the source.
  EXPECT_TRUE(YDebugWriteLineRawA(ytetWarning, nullptr, "T"));
  EXPECT_TRUE(YDebugWriteLineRawA(ytetWarning, "", "T"));
  EXPECT_TRUE(YDebugWriteLineRawW(ytetWarning, nullptr, u"T"));
  EXPECT_TRUE(YDebugWriteLineRawW(ytetWarning, u"", u"T"));
  std::vector<std::string> line = {"WARNING", ": ", "T", "\r\n"};
  std::vector<std::string> expected;
  // Four calls of four pieces each give 16 entries, compared in order.
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), line.begin(), line.end());
  EXPECT_EQ(expected, Texts());
}

TEST_F(DebugOutput, RawWritesRefuseNullTexts) {
  EXPECT_FALSE(YDebugWriteRawA(nullptr));
  EXPECT_FALSE(YDebugWriteRawW(nullptr));
  // The level and source are valid here, yet the null text must be noticed before the level name
  // goes out. The empty record below proves that no partial line was written.
  EXPECT_FALSE(YDebugWriteLineRawA(ytetError, "S", nullptr));
  EXPECT_FALSE(YDebugWriteLineRawW(ytetError, u"S", nullptr));
  EXPECT_TRUE(gPieces.empty());
  EXPECT_TRUE(YDebugWriteRawA("as is"));
  EXPECT_TRUE(YDebugWriteRawW(u"as is"));
  EXPECT_EQ((std::vector<std::string>{"as is", "as is"}), Texts());
  // A refusal in the raw layer shows only in the returned false; it leaves no last error behind.
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutput, LogWritesTheFormattedLine) {
  for (const LevelCase& c : kRawLevels) {
    // These rows are for the raw layer only. The logging functions reject such levels, as
    // LogRefusesAnInvalidLevelBeforeWriting checks.
    if (std::string(c.name) == "OTHER") continue;
    SCOPED_TRACE(c.name);
    gPieces.clear();
    // The format is expanded before anything is sent, so "x=5" arrives as one piece and not as
    // "x=" and "5".
    Y_EXPECT_OK(YDebugLogW(static_cast<YTraceEventType>(c.level), u"Src", u"x={I}", 5));
    EXPECT_EQ((std::vector<std::string>{c.name, ": ", "Src", ": ", "x=5", "\r\n"}), Texts());
    for (const Piece& piece : gPieces) EXPECT_TRUE(piece.wide);
  }
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutput, LogFormsAgree) {
  HYString hSource = nullptr;
  HYString hFormat = nullptr;
  Y_ASSERT_OK(YStringCreateW(u"Src", -1, &hSource));
  Y_ASSERT_OK(YStringCreateW(u"{I}-{I}", -1, &hFormat));
  // The five calls differ only in how source and format are passed: as string objects, char text,
  // wide text or a mix. All must produce the same six pieces, with "{I}-{I}" and 1, 2 giving
  // "1-2".
  Y_EXPECT_OK(YDebugLog(ytetError, hSource, hFormat, 1, 2));
  Y_EXPECT_OK(YDebugLogA(ytetError, "Src", "{I}-{I}", 1, 2));
  Y_EXPECT_OK(YDebugLogW(ytetError, u"Src", u"{I}-{I}", 1, 2));
  Y_EXPECT_OK(YDebugLogFormatA(ytetError, hSource, "{I}-{I}", 1, 2));
  Y_EXPECT_OK(YDebugLogFormatW(ytetError, hSource, u"{I}-{I}", 1, 2));
  std::vector<std::string> line = {"ERROR", ": ", "Src", ": ", "1-2", "\r\n"};
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), line.begin(), line.end());
  EXPECT_EQ(expected, Texts());
  YStringUnref(hFormat);
  YStringUnref(hSource);
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutput, LogWithoutSourceLeavesOutItsSeparator) {
  HYString hEmpty = nullptr;
  Y_ASSERT_OK(YStringGetEmpty(&hEmpty));
  // One call has a null source and the other an empty string object; both must leave out the
  // source and its separator.
  Y_EXPECT_OK(YDebugLogW(ytetWarning, nullptr, u"T"));
  Y_EXPECT_OK(YDebugLogFormatW(ytetWarning, hEmpty, u"T"));
  EXPECT_EQ((std::vector<std::string>{"WARNING", ": ", "T", "\r\n", "WARNING", ": ", "T", "\r\n"}), Texts());
  YStringUnref(hEmpty);
}

TEST_F(DebugOutput, LogRefusesAnInvalidLevelBeforeWriting) {
  // 0 has no bit set, 3 has two, 32 is the bit after the highest named level, and -1 has all bits
  // set. Each must be refused with nothing written.
  for (YInt32 level : {0, 3, 32, -1}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Y_E_ARGUMENT_ENUM, YDebugLogA(static_cast<YTraceEventType>(level), "Src", "T"));
    ytest::ExpectLastError(Y_E_ARGUMENT_ENUM, u"level is an invalid enum value", u"level");
  }
  EXPECT_TRUE(gPieces.empty());
}

TEST_F(DebugOutput, LogWritesNothingWhenTheFormatFails) {
  // The first {I} is valid and could already give "1 ", but the stray brace after it fails the
  // whole call. Formatting therefore has to finish before the level name is written.
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDebugLogW(ytetError, u"Src", u"{I} {I{", 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Unexpected left brace found in format string", nullptr);
  EXPECT_TRUE(gPieces.empty());
  EXPECT_EQ(Y_E_ARGUMENT_FORMAT, YDebugWriteFormatA("{I} {I{", 1));
  ytest::ExpectLastError(Y_E_ARGUMENT_FORMAT, u"Unexpected left brace found in format string", nullptr);
  EXPECT_TRUE(gPieces.empty());
}

TEST_F(DebugOutput, WriteOfNothingWritesNothing) {
  HYString hEmpty = nullptr;
  Y_ASSERT_OK(YStringGetEmpty(&hEmpty));
  // Null and empty texts succeed here, unlike in the raw layer, where a null text returns false.
  // The sink must not even receive an empty piece.
  Y_EXPECT_OK(YDebugWrite(nullptr));
  Y_EXPECT_OK(YDebugWrite(hEmpty));
  Y_EXPECT_OK(YDebugWriteA(nullptr));
  Y_EXPECT_OK(YDebugWriteW(u""));
  Y_EXPECT_OK(YDebugWriteFormatW(u""));
  EXPECT_TRUE(gPieces.empty());
  YStringUnref(hEmpty);
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutput, WriteFormsAgree) {
  HYString hFormat = nullptr;
  // Created from char text, so the string object form is also compared with the char and wide
  // format forms below.
  Y_ASSERT_OK(YStringCreateA("n={I}", -1, &hFormat));
  Y_EXPECT_OK(YDebugWriteA("text"));
  Y_EXPECT_OK(YDebugWriteW(u"text"));
  Y_EXPECT_OK(YDebugWriteFormat(hFormat, 7));
  Y_EXPECT_OK(YDebugWriteFormatA("n={I}", 7));
  Y_EXPECT_OK(YDebugWriteFormatW(u"n={I}", 7));
  EXPECT_EQ((std::vector<std::string>{"text", "text", "n=7", "n=7", "n=7"}), Texts());
  YStringUnref(hFormat);
  ytest::ExpectNoLastError();
}

// The lengths count UTF-16 units, and pieces lists the expected size of each debugger call in
// order.
struct PieceCase {
  YInt32 length;
  std::vector<size_t> pieces;
};

TEST_F(DebugOutput, LongTextsReachTheDebuggerInPieces) {
  // One call carries at most 16383 units. A text of 16384 gives 16383 + 1, and 32766 = 2 * 16383
  // must end without an empty third piece.
  const PieceCase kCases[] = {
      {16383, {16383}},         // below the limit: one call
      {16384, {16383, 1}},      // one unit over
      {32766, {16383, 16383}},  // exactly two pieces
  };
  for (const PieceCase& c : kCases) {
    SCOPED_TRACE(c.length);
    gPieces.clear();
    std::u16string text;
    // The alphabet does not divide the piece size evenly: 16383 % 26 is 3, so the second piece
    // starts with 'd' and not 'a'. Swapped, lost or repeated units therefore change the joined
    // text.
    for (YInt32 i = 0; i < c.length; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
    Y_EXPECT_OK(YDebugWriteW(text.c_str()));
    std::vector<size_t> sizes;
    std::u16string joined;
    for (const Piece& piece : gPieces) {
      sizes.push_back(piece.wideText.size());
      joined += piece.wideText;
    }
    EXPECT_EQ(c.pieces, sizes);
    // Compared as a bool, so a failure does not print two texts of thousands of units.
    EXPECT_TRUE(joined == text);
  }
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutput, PieceBufferAllocationFailureIsReturned) {
  // The shortest text that has to be split, and so the shortest that needs the piece buffer.
  std::u16string text(16384, u'x');
  {
    // The inner block ends the forced failure before the checks below, which may allocate
    // themselves.
    ytest::FailAllocation fail(1);
    EXPECT_EQ(Y_E_OUT_OF_MEMORY, YDebugWriteW(text.c_str()));
  }
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, nullptr, nullptr);
  // The buffer must be obtained before the first piece goes out, so a failure leaves no
  // half-written text.
  EXPECT_TRUE(gPieces.empty());
}

TEST_F(DebugOutput, TheStaticTypeIsRegisteredOnFirstUse) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YDebugDefineType(nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phType is NULL", u"phType");
  HYType hType = nullptr;
  Y_ASSERT_OK(YDebugTypeOf(&hType));
  ASSERT_NE(nullptr, hType);
  EXPECT_EQ(u"YDebug", ytest::Text(hType->name));
  HYType hAgain = nullptr;
  Y_ASSERT_OK(YDebugTypeOf(&hAgain));
  // Both calls return the same type object, but each hands out its own reference, hence the two
  // releases below.
  EXPECT_EQ(hType, hAgain);
  YObjectUnref(ycore::TypeAsObject(hAgain));
  YObjectUnref(ycore::TypeAsObject(hType));
  EXPECT_TRUE(gPieces.empty());
}

#ifndef _WIN32

// Standard error redirected to a temporary file while it lives.
class RedirectedStdError {
 public:
  // The order matters: buffered text is flushed to the old target first, and descriptor 2 is
  // duplicated before dup2 replaces it, or the original could not be restored. Without a temporary
  // file, descriptor 2 stays as it was and ok() returns false.
  RedirectedStdError() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = dup(2);
    if (file_ != nullptr) dup2(fileno(file_), 2);
  }
  // Puts the original target back on descriptor 2 before closing the spare copy and the temporary
  // file.
  ~RedirectedStdError() {
    dup2(saved_, 2);
    close(saved_);
    if (file_ != nullptr) std::fclose(file_);
  }
  // A copy would restore and close the same descriptors a second time.
  RedirectedStdError(const RedirectedStdError&) = delete;
  RedirectedStdError& operator=(const RedirectedStdError&) = delete;
  bool ok() const { return file_ != nullptr && saved_ >= 0; }
  // Descriptor 2 shares its file position with file_, so after the writes the position is at the
  // end. Without the rewind the read would find nothing.
  std::string Contents() {
    std::string out;
    std::rewind(file_);
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) out.append(buffer, n);
    return out;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

class DebugOutputStdError : public ::testing::Test {
 protected:
  // With no sink and no debugger, output falls through to standard error. An attached debugger
  // would take it instead, so the tests are skipped then.
  void SetUp() override {
    YPlatformSetDebugSink(nullptr);
    if (YPlatformIsDebuggerPresent()) GTEST_SKIP() << "a debugger is attached";
    ycore::ErrorClearLast();
  }
};

TEST_F(DebugOutputStdError, LinesGoToStandardErrorAsUtf8) {
  RedirectedStdError redirect;
  ASSERT_TRUE(redirect.ok());
  EXPECT_TRUE(YDebugWriteLineRawA(ytetError, "YCoreGetEnvironmentVariableRaw", "GetEnvironmentVariable failed"));
  EXPECT_TRUE(YDebugWriteLineRawW(ytetVerbose, nullptr, u"caf\u00e9"));
  Y_EXPECT_OK(YDebugLogW(ytetInformation, u"Src", u"{I}", 42));
  // Raw char text is converted from Windows-1252: 0x80 becomes E2 82 AC and 0xE9 becomes C3 A9. No
  // line end is added, so the next write follows directly.
  EXPECT_TRUE(YDebugWriteRawA("\x80\xE9"));  // Windows-1252: euro sign, e acute
  // A surrogate pair in UTF-16, which must come out as one four-byte sequence and not as two
  // separate halves.
  Y_EXPECT_OK(YDebugWriteW(u"\U0001F600"));
  EXPECT_EQ(
      "ERROR: YCoreGetEnvironmentVariableRaw: GetEnvironmentVariable failed\r\n"
      "VERBOSE: caf\xC3\xA9\r\n"
      "INFORMATION: Src: 42\r\n"
      "\xE2\x82\xAC\xC3\xA9"
      "\xF0\x9F\x98\x80",
      redirect.Contents());
  ytest::ExpectNoLastError();
}

TEST_F(DebugOutputStdError, MissingStandardErrorIsNoFailure) {
  std::fflush(stderr);
  int saved = dup(2);
  ASSERT_GE(saved, 0);
  close(2);
  // Results are only stored while descriptor 2 is closed and are checked after it is restored, so
  // that a failure message can still be seen.
  YBoolean rawResult = YDebugWriteRawA("lost");
  YResult result = YDebugWriteW(u"lost");
  YResult logResult = YDebugLogW(ytetError, u"Src", u"lost");
  dup2(saved, 2);
  close(saved);
  // The raw layer reports the lost write, while the reporting layer returns success for the same
  // condition and sets no last error.
  EXPECT_FALSE(rawResult);
  Y_EXPECT_OK(result);
  Y_EXPECT_OK(logResult);
  ytest::ExpectNoLastError();
}

#endif

}  // namespace
