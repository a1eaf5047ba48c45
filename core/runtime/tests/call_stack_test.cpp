// Tests of the call stacks: capture with skip counts, the text of frames and
// its failure lines, the growing buffer, the digit formatter and the symbol
// search path, with symbols switched on and off.
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string gDebugText;  // everything the debugger received, joined

// Text arrives either narrow or wide, the wide form being used when the narrow pointer is null.
// Pieces are joined without separators, so tests compare the complete output however it was split
// up.
void Sink(const char* szText, const char16_t* szWideText) {
  gDebugText += szText != nullptr ? std::string(szText) : ytest::Narrow(szWideText);
}

// A null value removes the variable. On Windows _putenv_s does this when given an empty string;
// elsewhere unsetenv is needed, since setenv with an empty string would leave the variable
// defined.
void SetVariable(const char* szName, const char* szValue) {
#ifdef _WIN32
  _putenv_s(szName, szValue != nullptr ? szValue : "");
#else
  if (szValue == nullptr) {
    unsetenv(szName);
  } else {
    setenv(szName, szValue, 1);
  }
#endif
}

// Restarts the symbol handler with the switch set or cleared, as the core's
// start-up would, and records debug output meanwhile.
class CallStack : public ::testing::Test {
 protected:
  // The variable is changed between shutting down and starting up, so that the new start sees it.
  // The recorded text is cleared last, which keeps lines written during the restart out of a
  // test's comparison.
  void UseSymbols(bool on) {
    YCallStackUninit();
    SetVariable("Y_CALL_STACK_USE_SYMBOLS", on ? "1" : nullptr);
    YCallStackInit();
    gDebugText.clear();
  }
  void SetUp() override {
    gDebugText.clear();
    YPlatformSetDebugSink(Sink);
    ycore::ErrorClearLast();
  }
  // Whatever a test switched on is switched off again. The sink is removed last, so that output of
  // the restart still goes to the recorder.
  void TearDown() override {
    UseSymbols(false);
    ycore::CoreSetUseDebugOutput(false);
    YPlatformSetDebugSink(nullptr);
  }
};

// The capture helpers: not inlined, and each does work after its call so that
// the call stays a real call with its own frame.
YUInt64 gFirstFrame = 0;
// CaptureHere frees the frame array before it returns, so the count and the first address are kept
// in globals for the test to inspect.
YInt32 gFrameCount = 0;

// The caller owns the captured array and frees it. The first element is read only when the count
// is positive, since the array may be null otherwise, which std::free accepts. The addition in the
// return keeps the capture from becoming a tail call.
extern "C" __attribute__((noinline)) YInt32 CaptureHere(YInt32 skipFrames) {
  YInt32 count = 0;
  YUInt64* arFrames = YCallStackCapture(skipFrames, &count);
  gFirstFrame = count > 0 ? arFrames[0] : 0;
  gFrameCount = count;
  std::free(arFrames);
  return count + 1;
}

// Adds one known frame between CaptureHere and the test, so a skip count of 1 has a function to
// land in whose address the test can check.
extern "C" __attribute__((noinline)) YInt32 CallCaptureHere(YInt32 skipFrames) {
  YInt32 result = CaptureHere(skipFrames);
  return result + 1;
}

// Gives the file name without its directory, or an empty string when no module contains the
// address or its path cannot be read in full.
std::string ModuleNameOf(YUInt64 address) {
  void* hModule = YPlatformGetModuleFromAddress(reinterpret_cast<const void*>(static_cast<uintptr_t>(address)));
  if (hModule == nullptr) return "";
  char szPath[260];
  uint32_t length = YPlatformGetModuleFileNameA(hModule, szPath, sizeof szPath);
  // A length that reaches the buffer size is treated as a cut-off path and rejected.
  if (length == 0 || length >= sizeof szPath) return "";
  std::string path(szPath, length);
  size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The buffer holds 16 digits and the NUL. The value 0x10 becomes 0000000000000010.
std::string Hex16(YUInt64 value) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(value));
  return buffer;
}

TEST_F(CallStack, WithoutSymbolsNothingIsCaptured) {
  UseSymbols(false);
  // Starting from -1 proves that the capture writes the count even when it returns no frames.
  YInt32 count = -1;
  EXPECT_EQ(nullptr, YCallStackCapture(0, &count));
  EXPECT_EQ(0, count);
  HYString hText = nullptr;
  // With symbols off the string form still succeeds and yields an empty string, not a null handle,
  // so the caller has a reference to release.
  Y_ASSERT_OK(YCallStackCaptureToString(0, &hText));
  ASSERT_NE(nullptr, hText);
  YInt32 length = -1;
  Y_EXPECT_OK(YStringGetLengthA(hText, &length));
  EXPECT_EQ(0, length);
  YStringUnref(hText);
  EXPECT_EQ("", gDebugText);
  ytest::ExpectNoLastError();
}

TEST_F(CallStack, CaptureToStringChecksItsOutParameter) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YCallStackCaptureToString(0, nullptr));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"phValue is NULL", u"phValue");
}

TEST_F(CallStack, CaptureWithoutCountWritesALine) {
  UseSymbols(true);
  // A missing count is reported only as a debug line, compared here character by character; the
  // last error stays unset.
  EXPECT_EQ(nullptr, YCallStackCapture(0, nullptr));
  EXPECT_EQ("ERROR: YCallStackCapture: pFrameCount in NULL\r\n", gDebugText);
  ytest::ExpectNoLastError();
}

TEST_F(CallStack, SkipCountsStartAtTheCaller) {
  UseSymbols(true);
  // Skip 0: the first frame lies inside the function that called the capture.
  CallCaptureHere(0);
  // The stack must hold at least CaptureHere, CallCaptureHere and this test body.
  ASSERT_GT(gFrameCount, 2);
  YUInt64 inside = gFirstFrame;
  YUInt64 start = reinterpret_cast<uintptr_t>(&CaptureHere);
  // The captured address is where execution resumes after the call, so it lies strictly beyond the
  // function's first byte. The 4096 bytes are a generous upper limit for the size of the small
  // helper.
  EXPECT_GT(inside, start);
  EXPECT_LT(inside, start + 4096);
  YInt32 fullCount = gFrameCount;
  // Skip 1: the first frame lies inside the caller's caller.
  CallCaptureHere(1);
  YUInt64 outer = reinterpret_cast<uintptr_t>(&CallCaptureHere);
  EXPECT_GT(gFirstFrame, outer);
  EXPECT_LT(gFirstFrame, outer + 4096);
  // Both captures start from the same depth, so skipping one more frame must shorten the stack by
  // exactly one.
  EXPECT_EQ(fullCount - 1, gFrameCount);
  // Negative counts as 0.
  CallCaptureHere(-5);
  EXPECT_EQ(fullCount, gFrameCount);
  EXPECT_GT(gFirstFrame, start);
  EXPECT_LT(gFirstFrame, start + 4096);
  // More frames than the stack holds.
  CallCaptureHere(100000);
  // Skipping more frames than exist gives an empty result, and the check below shows that it
  // writes no error line.
  EXPECT_EQ(0, gFrameCount);
  EXPECT_EQ("", gDebugText);
}

TEST_F(CallStack, CapturedTextHasOneLinePerFrame) {
  UseSymbols(true);
  YInt32 count = 0;
  YUInt64* arFrames = YCallStackCapture(0, &count);
  ASSERT_NE(nullptr, arFrames);
  YInt32 length = 0;
  YAChar* szText = YCallStackToText(arFrames, count, &length);
  ASSERT_NE(nullptr, szText);
  std::string text(szText, static_cast<size_t>(length));
  // The reported length leaves out the terminating NUL.
  EXPECT_EQ(std::strlen(szText), text.size());
  YInt32 lines = 0;
  // Each pass checks the six-character prefix, finds the line end and steps over its two
  // characters. The assertion on the line end also stops the loop from running on: npos + 2 would
  // wrap round to 1 and scan the same text again.
  for (size_t at = 0; at < text.size();) {
    EXPECT_EQ(0u, text.compare(at, 6, "   at "));
    size_t end = text.find("\r\n", at);
    ASSERT_NE(std::string::npos, end);
    at = end + 2;
    ++lines;
  }
  EXPECT_EQ(count, lines);
  // The same pieces go to debug output.
  gDebugText.clear();
  YCallStackWriteToDebugOutput(arFrames, count);
  EXPECT_EQ(text, gDebugText);
  std::free(szText);
  std::free(arFrames);
}

TEST_F(CallStack, CaptureToStringStartsAtTheCaller) {
  UseSymbols(true);
  YInt32 count = 0;
  YUInt64* arFrames = YCallStackCapture(0, &count);
  ASSERT_NE(nullptr, arFrames);
  HYString hText = nullptr;
  Y_ASSERT_OK(YCallStackCaptureToString(0, &hText));
  const YAChar* szText = nullptr;
  YInt32 length = 0;
  Y_ASSERT_OK(YStringGetBufferA(hText, &length, &szText));
  // Copied because the buffer belongs to the string, which is released below.
  std::string text(szText, static_cast<size_t>(length));
  // Both stacks start in this test body and have the same depth.
  YInt32 lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(count, lines);
  std::string firstLine = text.substr(0, text.find("\r\n"));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Only the module name is compared, since the two captures were called from different places in
  // this function and their addresses differ.
  EXPECT_EQ(0u, firstLine.rfind("   at " + ModuleNameOf(arFrames[0]) + "!", 0)) << firstLine;
  YStringUnref(hText);
  std::free(arFrames);
}

TEST_F(CallStack, FrameLinesAreFormattedExactly) {
  UseSymbols(true);
  // An address in this program: module name, then the symbol or 16 digits.
  YUInt64 inProgram = reinterpret_cast<uintptr_t>(&CaptureHere) + 1;
  // An address in a shared library: the symbol with its displacement, when found.
  YUInt64 inLibrary = reinterpret_cast<uintptr_t>(&std::free) + 4;
  for (YUInt64 address : {inProgram, inLibrary}) {
    SCOPED_TRACE(Hex16(address));
    char szName[1025];
    YUInt64 displacement = 0;
    // The same lookup the platform offers decides which form is expected. A symbol found at
    // displacement 4 gives its name followed by + 0x4 bytes, one at displacement 0 gives the bare
    // name, and without a symbol the 16 digits stand in.
    bool hasSymbol = YPlatformSymFromAddr(address, szName, sizeof szName, &displacement) != 0;
    std::string expected = "   at " + ModuleNameOf(address) + "!";
    if (hasSymbol) {
      expected += szName;
      if (displacement != 0) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, " + 0x%llX bytes", static_cast<unsigned long long>(displacement));
        expected += buffer;
      }
    } else {
      expected += Hex16(address);
    }
    expected += "\r\n";
    char szFile[1025];
    uint32_t line = 0;
    uint32_t lineDisplacement = 0;
    // Line information makes the expected text built above inapplicable. The skip leaves the whole
    // test, not just this address.
    if (YPlatformSymGetLineFromAddr(address, szFile, sizeof szFile, &line, &lineDisplacement)) {
      GTEST_SKIP() << "line information present: the symbol-only form cannot be checked";
    }
    YInt32 length = 0;
    YAChar* szText = YCallStackToText(&address, 1, &length);
    ASSERT_NE(nullptr, szText);
    EXPECT_EQ(expected, std::string(szText, static_cast<size_t>(length)));
    std::free(szText);
  }
  EXPECT_EQ("", gDebugText);
}

TEST_F(CallStack, AnAddressOutsideEveryModuleGivesDigitsOnly) {
  UseSymbols(true);
  // An address this low belongs to no module, so the line has neither a module name nor an
  // exclamation mark. The failed module lookup is logged even though the debug output switch is
  // off.
  YUInt64 address = 0x10;
  YInt32 length = 0;
  YAChar* szText = YCallStackToText(&address, 1, &length);
  ASSERT_NE(nullptr, szText);
  EXPECT_EQ("   at 0000000000000010\r\n", std::string(szText, static_cast<size_t>(length)));
  std::free(szText);
  EXPECT_EQ("ERROR: YCallStackGetModuleFromAddressRaw: VirtualQuery failed\r\n", gDebugText);
}

TEST_F(CallStack, CoreDebugOutputSwitchAddsLookupFailureLines) {
  UseSymbols(true);
  YUInt64 address = 0x10;
  YInt32 length = 0;
  // The switch is on for this one conversion only. It adds the two INFORMATION lines, and the
  // expected text also fixes the order of the lookups: symbol, source line, module.
  ycore::CoreSetUseDebugOutput(true);
  YAChar* szText = YCallStackToText(&address, 1, &length);
  ycore::CoreSetUseDebugOutput(false);
  std::free(szText);
  EXPECT_EQ(
      "INFORMATION: YCallStackToString: SymFromAddr failed\r\n"
      "INFORMATION: YCallStackToString: SymGetLineFromAddr64 failed\r\n"
      "ERROR: YCallStackGetModuleFromAddressRaw: VirtualQuery failed\r\n",
      gDebugText);
}

TEST_F(CallStack, TextChecksItsArguments) {
  UseSymbols(true);
  YUInt64 address = 0x10;
  YInt32 length = -1;
  // Zero frames give null and length 0 without a debug line, whereas the negative count in the
  // table below is reported as an error.
  EXPECT_EQ(nullptr, YCallStackToString(&address, 0, Y_FALSE, &length));
  EXPECT_EQ(0, length);
  EXPECT_EQ("", gDebugText);

  struct Case {
    const YUInt64* arFrames;
    YInt32 frameCount;
    bool useSymbols;
    const char* line;
  };
  const Case kCases[] = {
      {nullptr, 1, true, "ERROR: YCallStackToString: arFrames is NULL\r\n"},              // no frames
      {&address, -1, true, "ERROR: YCallStackToString: frameCount is less than zero\r\n"},  // negative
      {&address, 1, false, "ERROR: YCallStackToString: symbols are not initialized\r\n"},   // switched off
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // Restarting also clears the recorded text, so each case is compared with its own line alone.
    UseSymbols(c.useSymbols);
    // Reset for each case to show that every refusal sets the length to 0.
    length = -1;
    EXPECT_EQ(nullptr, YCallStackToText(c.arFrames, c.frameCount, &length));
    EXPECT_EQ(0, length);
    EXPECT_EQ(c.line, gDebugText);
  }
  gDebugText.clear();
  // The last case left symbols switched off, yet the message is about pLength, so that argument is
  // checked before the state of the symbols.
  EXPECT_EQ(nullptr, YCallStackToString(&address, 1, Y_FALSE, nullptr));
  EXPECT_EQ("ERROR: YCallStackToString: pLength is NULL\r\n", gDebugText);
  ytest::ExpectNoLastError();
}

TEST_F(CallStack, AppendGrowsTheBuffer) {
  YAChar* pBuffer = nullptr;
  YSizeType length = 0;
  YSizeType capacity = 0;
  // A count of -1 takes the whole NUL-terminated text. Four bytes would do for "abc" and its NUL,
  // but the first allocation is 256.
  EXPECT_TRUE(YCallStackAppendString(&pBuffer, &length, &capacity, "abc", -1));
  EXPECT_EQ(3u, length);
  EXPECT_EQ(256u, capacity);
  // An explicit count takes only that many characters, here "de", and the buffer stays
  // NUL-terminated.
  EXPECT_TRUE(YCallStackAppendString(&pBuffer, &length, &capacity, "defgh", 2));
  EXPECT_EQ("abcde", std::string(pBuffer));
  std::string longText(300, 'x');
  // The new length is 5 + 300 = 305, which with the NUL does not fit in 256. The buffer grows by
  // the 301 bytes of the new text and its NUL, to 557.
  EXPECT_TRUE(YCallStackAppendString(&pBuffer, &length, &capacity, longText.c_str(), -1));
  EXPECT_EQ(305u, length);
  EXPECT_EQ(256u + 301u, capacity);
  EXPECT_EQ("abcde" + longText, std::string(pBuffer));
  std::free(pBuffer);

  // A directory of 300 chars fits in a new buffer with its NUL.
  pBuffer = nullptr;
  length = 0;
  capacity = 0;
  EXPECT_TRUE(YCallStackAppendString(&pBuffer, &length, &capacity, longText.c_str(), 300));
  EXPECT_EQ(301u, capacity);
  std::free(pBuffer);
  EXPECT_EQ("", gDebugText);
}

TEST_F(CallStack, AppendRefusesOverflowsAndLeavesTheBuffer) {
  YAChar marker = 0;
  YAChar* pBuffer = &marker;  // never touched: both checks come first
  // Two more characters take the length past the largest size value, so the length check fails
  // first.
  YSizeType length = Y_SIZE_TYPE_MAX - 1;
  YSizeType capacity = Y_SIZE_TYPE_MAX;
  EXPECT_FALSE(YCallStackAppendString(&pBuffer, &length, &capacity, "ab", -1));
  EXPECT_EQ("ERROR: YCallStackAppendString: Length overflow.\r\n", gDebugText);
  gDebugText.clear();
  // Here the length itself fits: 15 characters bring it to the maximum minus 5. That exceeds the
  // capacity, though, and enlarging the capacity by the usual 256 would overflow, which triggers
  // the second check.
  length = Y_SIZE_TYPE_MAX - 20;
  capacity = Y_SIZE_TYPE_MAX - 10;
  EXPECT_FALSE(YCallStackAppendString(&pBuffer, &length, &capacity, "0123456789abcde", -1));
  EXPECT_EQ("ERROR: YCallStackAppendString: delta overflow\r\n", gDebugText);
  // A refused append must leave pointer, length and capacity as they were, so the caller can still
  // use and free its buffer.
  EXPECT_EQ(&marker, pBuffer);
  EXPECT_EQ(Y_SIZE_TYPE_MAX - 20, length);
  EXPECT_EQ(Y_SIZE_TYPE_MAX - 10, capacity);
  // Missing arguments are refused without a crash.
  EXPECT_FALSE(YCallStackAppendString(&pBuffer, &length, &capacity, nullptr, -1));
  EXPECT_FALSE(YCallStackAppendString(nullptr, &length, &capacity, "a", -1));
  EXPECT_EQ(&marker, pBuffer);
}

TEST_F(CallStack, AppendOrWriteChoosesItsTarget) {
  YAChar* pBuffer = nullptr;
  YSizeType length = 0;
  YSizeType capacity = 0;
  // With Y_TRUE the text goes straight to debug output and no buffer is allocated; with Y_FALSE it
  // is appended and the caller must free the buffer.
  EXPECT_TRUE(YCallStackAppendOrWrite(Y_TRUE, &pBuffer, &length, &capacity, "out", -1));
  EXPECT_EQ(nullptr, pBuffer);
  EXPECT_EQ("out", gDebugText);
  EXPECT_TRUE(YCallStackAppendOrWrite(Y_FALSE, &pBuffer, &length, &capacity, "in", -1));
  EXPECT_EQ("in", std::string(pBuffer));
  std::free(pBuffer);
}

TEST_F(CallStack, NumbersAreFormattedInTheirBase) {
  struct Case {
    YUInt64 value;
    YBoolean pad16;
    YInt32 base;
    const char* expected;
  };
  // The second field pads to 16 digits. The longest result is UINT64_MAX in base 2 with 64 digits,
  // and digits above 9 continue with capital letters, so 35 in base 36 is Z.
  const Case kCases[] = {
      {0x1F, Y_TRUE, 16, "000000000000001F"},                // padded address
      {UINT64_MAX, Y_TRUE, 16, "FFFFFFFFFFFFFFFF"},          // widest address
      {0, Y_FALSE, 10, "0"},                                  // at least one digit
      {255, Y_FALSE, 16, "FF"},                               // upper-case, no zeros
      {1234567890123ULL, Y_FALSE, 10, "1234567890123"},       // decimal
      {5, Y_FALSE, 2, "101"},                                 // binary
      {35, Y_FALSE, 36, "Z"},                                 // largest base
      {UINT64_MAX, Y_FALSE, 2, "1111111111111111111111111111111111111111111111111111111111111111"},  // 64 digits
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    // Wrapping the expected text in std::string makes the comparison look at characters and not at
    // pointers.
    EXPECT_EQ(std::string(c.expected), YCallStackFormatNumber(c.value, c.pad16, c.base));
  }
}

// The search path outlives a single test, so it is emptied before and after each one. The clearing
// is nested inside the base fixture: after its set-up, before its tear-down.
class SymbolPath : public CallStack {
 protected:
  void SetUp() override {
    CallStack::SetUp();
    ycore::CallStackClearSymPath();
  }
  void TearDown() override {
    ycore::CallStackClearSymPath();
    CallStack::TearDown();
  }
};

TEST_F(SymbolPath, DirectoriesAreAddedOnceIgnoringCase) {
  EXPECT_FALSE(YCallStackAddToSymPath("", 0));
  EXPECT_TRUE(YCallStackAddToSymPath("C:\\Symbols", 10));
  EXPECT_EQ(std::string("C:\\Symbols"), ycore::CallStackSymPath());
  // The spelling added first is kept; a variant that differs only in case is refused and leaves
  // the path unchanged.
  EXPECT_FALSE(YCallStackAddToSymPath("C:\\SYMBOLS", 10));
  EXPECT_TRUE(YCallStackAddToSymPath("C:\\Sym", 6));  // a prefix is another element
  EXPECT_TRUE(YCallStackAddToSymPath("/opt/lib", 8));
  // Comparison is per element, not just with the start of the path: this matches the second entry.
  EXPECT_FALSE(YCallStackAddToSymPath("c:\\sym", 6));
  EXPECT_EQ(std::string("C:\\Symbols;C:\\Sym;/opt/lib"), ycore::CallStackSymPath());
  EXPECT_EQ("", gDebugText);
}

TEST_F(SymbolPath, ALongDirectoryFitsAnEmptyPath) {
  // At 300 characters this is longer than the 256-byte first allocation, so the buffer must be
  // sized by the text. As the first element it gets no semicolon.
  std::string directory(300, 'd');
  EXPECT_TRUE(YCallStackAddToSymPath(directory.c_str(), directory.size()));
  EXPECT_EQ(directory, ycore::CallStackSymPath());
}

TEST_F(SymbolPath, TheDirectoryOfAPathIsAdded) {
  struct Case {
    const char* path;
    bool added;
  };
  // The directory is what precedes the last backslash, slash or colon, so D:file.dll gives D. When
  // nothing precedes the separator, or there is none, nothing is added.
  const Case kCases[] = {
      {"C:\\dir\\file.dll", true},  // backslash
      {"/usr/lib/libx.so", true},   // slash
      {"D:file.dll", true},         // drive colon
      {"file.dll", false},          // no separator
      {"/file", false},             // separator first
      {"", false},                  // empty
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.added, YCallStackAddDirectoryToSymPath(c.path, std::strlen(c.path)) != 0);
  }
  EXPECT_EQ(std::string("C:\\dir;/usr/lib;D"), ycore::CallStackSymPath());
}

TEST_F(SymbolPath, StartUpFillsThePathFromTheEnvironment) {
  // The variable must be set before the restart, because the path is filled during start-up. It
  // can be removed straight afterwards, as the check reads the path the core has built.
  SetVariable("_NT_SYMBOL_PATH", "/symbols/one");
  UseSymbols(true);
  SetVariable("_NT_SYMBOL_PATH", nullptr);
  std::string path = ycore::CallStackSymPath();
  // Looks for the directory anywhere in the path, since start-up may add other elements beside it.
  EXPECT_NE(std::string::npos, path.find("/symbols/one")) << path;
}

}  // namespace
