// Tests of error reporting: the thread's last error as a YError, chaining,
// storing and fetching, the save-suppress-restore idiom, the reporting guard,
// the suppressed-error handlers and the double record of Win32 failures.
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using ytest::Taken;
using ytest::Text;

// Empties the thread's last error on both sides of each test, because that record lives in
// per-thread state and outlasts a test body. A leftover would break a later check that there is no
// last error.
class ErrorReport : public ::testing::Test {
 protected:
  void SetUp() override { ycore::ErrorClearLast(); }
  void TearDown() override { ycore::ErrorClearLast(); }
};

// The setter hands back the code it was given, so an argument check can record its failure and
// return it in one expression. Both halves are checked: the returned code, then the stored record.
TEST_F(ErrorReport, ArgumentCheckIdiomRecordsMessageAndParameter) {
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, 0));
  ytest::ExpectLastError(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue");
}

// A report without a message of its own takes the default text of its code, while the parameter
// name stays null and gets no substitute.
TEST_F(ErrorReport, BareCodeCarriesTheDefaultMessage) {
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, YErrorSetLastCallStackA(Y_E_OUT_OF_MEMORY, nullptr, nullptr, 0, nullptr, 0));
  ytest::ExpectLastError(Y_E_OUT_OF_MEMORY, u"Out of memory", nullptr);
  EXPECT_EQ(-13, YErrorSetLastA(-13, "", nullptr, 0, nullptr, 0));
  ytest::ExpectLastError(-13, u"Argument format is invalid", nullptr);
}

// Each negative code in the table yields a text, so a caller can always show something for a
// failure; gaps share one fallback. Codes that are not negative are refused, as 0 and 12345 show
// at the end.
TEST_F(ErrorReport, DefaultMessageAsString) {
  struct Case {
    YResult code;
    const char16_t* message;
  };
  const Case cases[] = {
      {-3, u"Attemted to reference a NULL object"},  // misspelt as the system has it
      {-33, u"Unknown error occurred"},              // gap after the library's own codes
      {-98, u"Unknown error occurred"},              // gap between the families
      {-102, u"Unknown error occurred"},             // below the parameter codes
      {INT32_MIN, u"Unknown error occurred"},        // smallest value
  };
  for (const Case& c : cases) {
    HYString hValue = nullptr;
    Y_ASSERT_OK(YErrorGetDefaultMessage(c.code, &hValue));
    EXPECT_EQ(std::u16string(c.message), ytest::ShownTextW(hValue));
    // Each successful call hands out a string reference, which has to be released before the next
    // round overwrites the handle.
    YStringUnref(hValue);
  }
  // A known record is stored first, so that the last line of the test can show that the three
  // refused calls below return their codes without touching it.
  YErrorSetLastW(Y_E_TIMED_OUT, u"kept", nullptr, 0, nullptr, 0);
  HYString hValue = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessage(0, &hValue));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessage(12345, &hValue));
  // The refused calls leave the out-parameter null, so there is nothing to release on those paths.
  EXPECT_EQ(nullptr, hValue);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetDefaultMessage(-1, nullptr));
  ytest::ExpectLastError(Y_E_TIMED_OUT, u"kept", nullptr);
}

// Covers the forms that take the parameter name as a string object instead of raw text, with the
// message and the external call stack in narrow or wide characters. Whatever form goes in, the
// getters give the same kind of string back.
TEST_F(ErrorReport, EveryTextFormRecordsItsTexts) {
  // Storage for the string behind hParam. It is declared in the outermost scope of the test so
  // that it outlives each use of the handle and its release at the end.
  YStringHeader header;
  HYString hParam = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"param", -1, &header, &hParam));
  EXPECT_EQ(-1, YErrorSetLastMessageA(-1, "char text", hParam, 0, "   at A\r\n", 0));
  {
    Taken last;
    HYString hValue = nullptr;
    Y_EXPECT_OK(YErrorGetMessage(last.hError, &hValue));
    EXPECT_EQ(std::u16string(u"char text"), ytest::ShownTextW(hValue));
    YStringUnref(hValue);
    Y_EXPECT_OK(YErrorGetParamName(last.hError, &hValue));
    EXPECT_EQ(std::u16string(u"param"), ytest::ShownTextW(hValue));
    YStringUnref(hValue);
    Y_EXPECT_OK(YErrorGetExternalCallStack(last.hError, &hValue));
    // The record appends a closing line to the caller's text, so "   at A" comes back as two
    // lines. A reader can then tell where the external part ends and the entries after it begin.
    EXPECT_EQ(std::u16string(u"   at A\r\n   --- End of external call stack ---\r\n"), ytest::ShownTextW(hValue));
    YStringUnref(hValue);
  }
  EXPECT_EQ(-2, YErrorSetLastMessageW(-2, u"wide text", hParam, 3, u"", 0));
  {
    Taken last;
    HYString hValue = nullptr;
    Y_EXPECT_OK(YErrorGetExternalCallStack(last.hError, &hValue));
    // The getter succeeds and yields null when the record holds no external call stack, so callers
    // must check the string as well as the result.
    EXPECT_EQ(nullptr, hValue);
    EXPECT_EQ(3, YErrorGetExternalErrorRaw(last.hError));
  }
  // This form has a null message but a parameter name: the default text fills in for the message
  // alone, and the name is still recorded.
  EXPECT_EQ(-6, YErrorSetLastCallStackW(-6, nullptr, hParam, 0, u"   at W\r\n", 0));
  ytest::ExpectLastError(-6, u"Operation is not supported", u"param");
  YStringUnref(hParam);
}

// Without the chain flag the first record is dropped, not linked: the inner error of the second
// one must be null.
TEST_F(ErrorReport, ANewReportReplacesThePreviousError) {
  YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"first", nullptr, 0, nullptr, 0);
  YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, 0);
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetCodeRaw(last.hError));
  EXPECT_EQ(nullptr, last.hError->innerError);
}

// With the chain flag the older record hangs below the newer one and keeps its own code and
// message.
TEST_F(ErrorReport, ChainPreviousKeepsThePreviousErrorAsInner) {
  YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"first", nullptr, 0, nullptr, 0);
  YErrorSetLastW(Y_E_IO_ERROR, u"second", nullptr, 0, nullptr, Y_ERROR_FLAG_CHAIN_PREVIOUS);
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  EXPECT_EQ(Y_E_IO_ERROR, YErrorGetCodeRaw(last.hError));
  // The inner error comes through a getter and gets a holder of its own, apart from the one for
  // the outer error.
  Taken inner(YErrorGetInnerErrorRaw(last.hError));
  ASSERT_NE(nullptr, inner.hError);
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetCodeRaw(inner.hError));
  EXPECT_EQ(std::u16string(u"first"), ytest::ShownTextW(inner.hError->message));
}

TEST_F(ErrorReport, GetLastMovesTheErrorOut) {
  YErrorSetLastW(Y_E_TIMED_OUT, nullptr, nullptr, 0, nullptr, 0);
  HYError hFirst = nullptr;
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hFirst));
  Taken first(hFirst);
  ASSERT_NE(nullptr, hFirst);
  EXPECT_EQ(Y_E_TIMED_OUT, YErrorGetCodeRaw(hFirst));
  // A count of 1 shows that the thread's slot gave its reference away: the caller now has the only
  // one and must release it.
  EXPECT_EQ(1, hFirst->header.refCount);
  // Starts from a dummy that is not null, so that the null below proves that the call writes its
  // out-parameter even when the slot is empty.
  HYError hSecond = reinterpret_cast<HYError>(1);
  Y_EXPECT_OK(YErrorGetLast(nullptr, &hSecond));
  EXPECT_EQ(nullptr, hSecond);
  EXPECT_EQ(nullptr, YErrorGetLastRaw());
  // The NULL out-parameter fails without being recorded.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetLast(nullptr, nullptr));
  ytest::ExpectNoLastError();
}

// Follows the reference count: taking the error out leaves 1 with the caller, storing it adds the
// slot's for 2, and the extra reference makes 3. Clearing the slot brings it back to 2, and the
// two releases at the end give up the rest.
TEST_F(ErrorReport, SetLastObjectWithNullClearsAndReleases) {
  YErrorSetLastW(Y_E_TIMED_OUT, nullptr, nullptr, 0, nullptr, 0);
  HYError hError = YErrorGetLastRaw();
  ASSERT_NE(nullptr, hError);
  Y_ASSERT_OK(YErrorSetLastObject(hError, 0));
  EXPECT_EQ(2, hError->header.refCount);
  YObjectRef(reinterpret_cast<HYObject>(hError));  // keep it alive to watch the release
  Y_EXPECT_OK(YErrorSetLastObject(nullptr, 0));
  EXPECT_EQ(2, hError->header.refCount);
  ytest::ExpectNoLastError();
  YObjectUnref(reinterpret_cast<HYObject>(hError));
  YObjectUnref(reinterpret_cast<HYObject>(hError));
}

// What RecordingHandler saw in its latest call, and how often it ran. It is kept in globals
// because the handler is a plain function whose one parameter already carries the result it must
// return.
YInt32 gHandlerCalls = 0;
YResult gHandlerCode = 0;
// Compared with null only, never followed: the handler takes no reference, so the object may be
// gone once the suppression has finished.
HYError gHandlerError = nullptr;
YResult gHandlerCodeOfError = 0;

// The parameter pointer is read as a number and returned as the handler's result: null gives 0, a
// pointer made from -1 gives -1. One handler can thus play both the succeeding and the failing
// part.
YResult RecordingHandler(YResult code, HYError hError, void* pParam) {
  ++gHandlerCalls;
  gHandlerCode = code;
  gHandlerError = hError;
  // The code is read here, during the call, since the error is not kept alive for the test to look
  // at later.
  gHandlerCodeOfError = YErrorGetCodeRaw(hError);
  return static_cast<YResult>(reinterpret_cast<std::intptr_t>(pParam));
}

YInt32 gSecondCalls = 0;
// Only counts its calls, which is enough to tell whether the chain of handlers got past the first
// one.
YResult SecondHandler(YResult, HYError, void*) {
  ++gSecondCalls;
  return Y_OK;
}

// The record is shared by several tests, so each test that reads it calls this first; otherwise
// the counts would depend on the order in which tests run.
void ResetHandlerRecord() {
  gHandlerCalls = 0;
  gHandlerCode = 0;
  gHandlerError = nullptr;
  gHandlerCodeOfError = 0;
  gSecondCalls = 0;
}

// Two handlers are registered and both must run for one suppression. The first count goes from 1
// to 2 with the second suppression and stays at 2 after the removal, which shows that removed
// handlers are no longer called.
TEST_F(ErrorReport, SuppressedHandlersSeeCodeAndError) {
  ResetHandlerRecord();
  Y_ASSERT_OK(YErrorAddSuppressedHandlerProc(RecordingHandler, nullptr));
  Y_ASSERT_OK(YErrorAddSuppressedHandlerProc(SecondHandler, nullptr));
  YErrorSetLastW(Y_E_IO_ERROR, u"dropped", nullptr, 0, nullptr, 0);
  Y_EXPECT_OK(YErrorSuppressed(Y_E_IO_ERROR));
  EXPECT_EQ(1, gHandlerCalls);
  EXPECT_EQ(1, gSecondCalls);
  EXPECT_EQ(Y_E_IO_ERROR, gHandlerCode);
  EXPECT_NE(nullptr, gHandlerError);
  EXPECT_EQ(Y_E_IO_ERROR, gHandlerCodeOfError);
  // Suppressing uses up the last error: after the handlers have seen it, the thread's slot is
  // empty.
  ytest::ExpectNoLastError();
  // Without a last error the handlers still run, with a NULL error.
  Y_EXPECT_OK(YErrorSuppressed(Y_E_TIMED_OUT));
  EXPECT_EQ(2, gHandlerCalls);
  // With no error object to read from, the code the handler gets can only be the one passed to
  // YErrorSuppressed.
  EXPECT_EQ(Y_E_TIMED_OUT, gHandlerCode);
  EXPECT_EQ(nullptr, gHandlerError);
  // Removal names the same function and parameter as the registration. A handler left behind would
  // also run for suppressions in later tests.
  Y_EXPECT_OK(YErrorRemoveSuppressedHandlerProc(RecordingHandler, nullptr));
  Y_EXPECT_OK(YErrorRemoveSuppressedHandlerProc(SecondHandler, nullptr));
  Y_EXPECT_OK(YErrorSuppressed(Y_E_TIMED_OUT));
  EXPECT_EQ(2, gHandlerCalls);
  EXPECT_EQ(2, gSecondCalls);
}

// Handlers run in the order they were added. The first returns -1 here, so the second must not be
// called at all; with the order swapped, the second would have been counted before the failure.
TEST_F(ErrorReport, NegativeHandlerResultStopsTheRest) {
  ResetHandlerRecord();
  // Also needed for the removal below, which passes the same parameter value as the registration.
  void* failing = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
  Y_ASSERT_OK(YErrorAddSuppressedHandlerProc(RecordingHandler, failing));
  Y_ASSERT_OK(YErrorAddSuppressedHandlerProc(SecondHandler, nullptr));
  YErrorSuppressed(Y_E_IO_ERROR);
  EXPECT_EQ(1, gHandlerCalls);
  EXPECT_EQ(0, gSecondCalls);
  Y_EXPECT_OK(YErrorRemoveSuppressedHandlerProc(RecordingHandler, failing));
  Y_EXPECT_OK(YErrorRemoveSuppressedHandlerProc(SecondHandler, nullptr));
}

// Taking the error out empties the slot, so a failing clean-up can report and suppress without
// replacing or chaining onto the first error. Putting the saved object back must then restore it
// with its frames and its call stack entry, and with no trace of the clean-up error.
TEST_F(ErrorReport, SaveSuppressRestoreBringsBackTheFirstError) {
  YErrorSetLastW(Y_E_FILE_NOT_FOUND, u"first", u"szPath", 0, nullptr, 0);
  YErrorAddCallStackEntryA(reinterpret_cast<void*>(0x10), "Frame", "frame.cpp", 4);
  HYError hSaved = nullptr;
  Y_ASSERT_OK(YErrorGetLast(nullptr, &hSaved));
  ASSERT_NE(nullptr, hSaved);
  // Address and count of the frames are noted before the clean-up, so that the checks below can
  // tell an untouched buffer from one captured anew.
  YUInt64* frames = hSaved->frames;
  YInt32 frameCount = hSaved->frameCount;
  // The clean-up fails and drops its own error.
  YErrorSetLastW(Y_E_IO_ERROR, u"clean-up failed", nullptr, 0, nullptr, 0);
  YErrorSuppressed(Y_E_IO_ERROR);
  // The flag is what keeps the frames and entries; storing without it resets the entries, as
  // StoringWithoutKeepCallStackDropsTheEntries shows.
  Y_ASSERT_OK(YErrorSetLastObject(hSaved, Y_ERROR_FLAG_KEEP_CALL_STACK));
  // The slot has its own reference from the store, so the saved one can be released and the object
  // stays alive for the checks.
  YObjectUnref(reinterpret_cast<HYObject>(hSaved));
  Taken last;
  // The same object comes back, not a copy of it.
  ASSERT_EQ(hSaved, last.hError);
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorGetCodeRaw(last.hError));
  EXPECT_EQ(frames, last.hError->frames);
  EXPECT_EQ(frameCount, last.hError->frameCount);
  EXPECT_EQ(1, YErrorGetCallStackEntryCountRaw(last.hError));
  EXPECT_EQ(nullptr, last.hError->innerError);
}

TEST_F(ErrorReport, StoringWithoutKeepCallStackDropsTheEntries) {
  YErrorSetLastW(Y_E_FILE_NOT_FOUND, nullptr, nullptr, 0, nullptr, 0);
  // Has neither address nor file, so the text made from this entry is just "   at Frame" and a
  // line end, which the search below relies on.
  YErrorAddCallStackEntryA(nullptr, "Frame", nullptr, 0);
  HYError hSaved = YErrorGetLastRaw();
  ASSERT_NE(nullptr, hSaved);
  ASSERT_EQ(1, YErrorGetCallStackEntryCountRaw(hSaved));
  // With the remote flag and no keep flag, the entries are not simply lost: they are turned into
  // text first, then the list is emptied.
  Y_ASSERT_OK(YErrorSetLastObject(hSaved, Y_ERROR_FLAG_REMOTE_CALL_STACK));
  YObjectUnref(reinterpret_cast<HYObject>(hSaved));
  Taken last;
  EXPECT_EQ(0, YErrorGetCallStackEntryCountRaw(last.hError));
  // The old call stack became the remote part of the external call stack.
  HYString hStack = nullptr;
  Y_ASSERT_OK(YErrorGetExternalCallStack(last.hError, &hStack));
  std::u16string stack = ytest::ShownTextW(hStack);
  YStringUnref(hStack);
  EXPECT_EQ(0u, stack.find(u"   at Frame\r\n")) << ytest::Narrow(stack);
  EXPECT_NE(std::u16string::npos, stack.find(u"   --- End of remote call stack ---\r\n"));
}

// The error is already in the slot when it is stored again with the chain flag, so it is both the
// new error and the previous one. Linking it would make it its own inner error, and a walk down
// the chain would never end.
TEST_F(ErrorReport, StoringAnErrorOntoItselfMakesNoCycle) {
  YErrorSetLastW(Y_E_TIMED_OUT, nullptr, nullptr, 0, nullptr, 0);
  HYError hError = YErrorGetLastRaw();
  Y_ASSERT_OK(YErrorSetLastObject(hError, 0));
  Y_ASSERT_OK(YErrorSetLastObject(hError, Y_ERROR_FLAG_CHAIN_PREVIOUS | Y_ERROR_FLAG_KEEP_CALL_STACK));
  EXPECT_EQ(nullptr, hError->innerError);
  // One reference belongs to the slot and one to this test, so storing an object over itself
  // neither adds a reference nor loses one.
  EXPECT_EQ(2, hError->header.refCount);
  YObjectUnref(reinterpret_cast<HYObject>(hError));
}

// While the guard lives, setters still return their codes but record nothing, and reading gives
// null although "kept" is stored. The checks after the block show that neither the clearing nor
// the added entry inside it reached that record.
TEST_F(ErrorReport, ReportsUnderTheGuardAreNotRecorded) {
  YErrorSetLastW(Y_E_TIMED_OUT, u"kept", nullptr, 0, nullptr, 0);
  {
    ycore::ErrorGuard guard;
    EXPECT_EQ(Y_E_IO_ERROR, YErrorSetLastW(Y_E_IO_ERROR, u"inside", nullptr, 0, nullptr, 0));
    EXPECT_EQ(Y_E_IO_ERROR, YErrorSetLastCallStackA(Y_E_IO_ERROR, nullptr, nullptr, 0, nullptr, 0));
    // Mapping the number goes on under the guard: 2 still returns the file-not-found code, only
    // the recording is left out.
    EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastWin32CallStackW(2, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(nullptr, YErrorGetLastRaw());
    // Reports success but must not clear the slot, or "kept" would be missing below.
    Y_EXPECT_OK(YErrorSetLastObject(nullptr, 0));
    YErrorAddCallStackEntryA(nullptr, "Inside", nullptr, 0);
  }
  // The machinery's own failures are returned, never recorded.
  HYString hValue = nullptr;
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetDefaultMessage(0, &hValue));
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  EXPECT_EQ(Y_E_TIMED_OUT, YErrorGetCodeRaw(last.hError));
  EXPECT_EQ(std::u16string(u"kept"), ytest::ShownTextW(last.hError->message));
  EXPECT_EQ(0, YErrorGetCallStackEntryCountRaw(last.hError));
}

// A suppressed handler runs outside the guard: what it reports becomes the
// thread's new last error, while the error it is shown stays intact.
YResult ReportingHandler(YResult, HYError hError, void*) {
  // The handler reports first and reads the error it was given afterwards. This order shows that
  // replacing the thread's last error does not disturb the one being handled.
  YErrorSetLastW(Y_E_KEY_NOT_FOUND, u"from handler", nullptr, 0, nullptr, 0);
  gHandlerCodeOfError = YErrorGetCodeRaw(hError);
  return Y_OK;
}

TEST_F(ErrorReport, HandlersReportOutsideTheGuard) {
  ResetHandlerRecord();
  Y_ASSERT_OK(YErrorAddSuppressedHandlerProc(ReportingHandler, nullptr));
  YErrorSetLastW(Y_E_IO_ERROR, nullptr, nullptr, 0, nullptr, 0);
  YErrorSuppressed(Y_E_IO_ERROR);
  Y_EXPECT_OK(YErrorRemoveSuppressedHandlerProc(ReportingHandler, nullptr));
  EXPECT_EQ(Y_E_IO_ERROR, gHandlerCodeOfError);
  // The handler's report is still there after the suppression, so the slot is emptied before the
  // handlers run and not after them.
  ytest::ExpectLastError(Y_E_KEY_NOT_FOUND, u"from handler", nullptr);
}

// Three entries are offered and one is kept. The first has no error to attach to and must not
// create one, the second has no function name, and the third is complete enough with a name.
TEST_F(ErrorReport, EntriesNeedALastErrorAndAName) {
  YErrorAddCallStackEntryA(nullptr, "Orphan", nullptr, 0);
  ytest::ExpectNoLastError();
  YErrorSetLastW(Y_E_TIMED_OUT, nullptr, nullptr, 0, nullptr, 0);
  YErrorAddCallStackEntryW(nullptr, nullptr, u"file.cpp", 1);
  YErrorAddCallStackEntryW(nullptr, "Named", u"file.cpp", 1);
  Taken last;
  ASSERT_EQ(1, YErrorGetCallStackEntryCountRaw(last.hError));
  // The list stores its entries as plain consecutive items, so its start is the first entry. The
  // count was asserted before, since an empty list would have nothing to read here.
  YCallStackEntry* pEntry = static_cast<YCallStackEntry*>(last.hError->callStackEntries.items);
  EXPECT_NE(nullptr, pEntry->Addr);  // the caller's return address stands in for 0
}

// The second call finds the slot empty and must still succeed, so tracing needs no check for a
// last error beforehand.
TEST_F(ErrorReport, TraceLastLeavesNoLastError) {
  YErrorSetLastW(Y_E_TIMED_OUT, u"traced", nullptr, 0, nullptr, 0);
  Y_EXPECT_OK(YErrorTraceLast(Y_E_TIMED_OUT));
  ytest::ExpectNoLastError();
  Y_EXPECT_OK(YErrorTraceLast(Y_E_TIMED_OUT));
}

// Each thread has its own last error, released by the thread's slot
// destructors when the thread stops.
TEST_F(ErrorReport, LastErrorIsPerThread) {
  YErrorSetLastW(Y_E_TIMED_OUT, u"main", nullptr, 0, nullptr, 0);
  YResult seen = 0;
  YResult seenAfterStop = 0;
  // Writes both results through references to locals of the test. They are read only after the
  // join, which orders the accesses without a lock.
  std::thread worker([&] {
    EXPECT_FALSE(ycore::ErrorPeekLast().hasError);
    YErrorSetLastW(Y_E_IO_ERROR, u"worker", nullptr, 0, nullptr, 0);
    // Peeking leaves the error in the slot, so there is still something for the destructors to
    // release on the next line.
    seen = ycore::ErrorPeekLast().code;
    // Called by hand, so that the emptied slot can be seen from inside the thread; once the thread
    // has ended, no code could look at it any more.
    YTlsRunDestructors();
    seenAfterStop = ycore::ErrorPeekLast().code;
  });
  worker.join();
  EXPECT_EQ(Y_E_IO_ERROR, seen);
  EXPECT_EQ(0, seenAfterStop);
  ytest::ExpectLastError(Y_E_TIMED_OUT, u"main", nullptr);
}

std::string gDebugText;  // everything debug output received, joined

// Takes the narrow text if there is one and converts the wide text otherwise, so one of the two
// must not be null.
void Sink(const char* szText, const char16_t* szWideText) {
  gDebugText += szText != nullptr ? std::string(szText) : ytest::Narrow(szWideText);
}

// YErrorTrace always writes its line: the error's text with its code, or the
// bare code with its default message when there is no error object.
TEST_F(ErrorReport, TraceWritesOneDebugLine) {
  gDebugText.clear();
  // The sink stays in place until it is set back to null, which happens before the expectations so
  // that they do not write into the text under test.
  YPlatformSetDebugSink(Sink);
  // The thread's number differs from run to run, so the expected prefix is built here instead of
  // being part of the literals.
  std::string tid = "[TID: " + std::to_string(YPlatformGetCurrentThreadId()) + "] ";
  Y_EXPECT_OK(YErrorTrace(Y_E_OUT_OF_MEMORY, nullptr));
  std::string bare = gDebugText;
  gDebugText.clear();
  YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, Y_ERROR_FLAG_KEEP_CALL_STACK);
  {
    Taken last;
    Y_EXPECT_OK(YErrorTrace(Y_E_ARGUMENT_NULL, last.hError));
  }
  std::string withObject = gDebugText;
  YPlatformSetDebugSink(nullptr);
  EXPECT_NE(std::string::npos, bare.find("YError")) << bare;
  // With no error object the line is put together from the code alone: -4 gives its default
  // message, an empty parameter and external error 0.
  EXPECT_NE(std::string::npos, bare.find(tid + "(-4) Out of memory. Param: . External error: 0")) << bare;
  EXPECT_NE(std::string::npos, withObject.find(tid + "(-11) pValue is NULL\r\nParam: pValue")) << withObject;
}

// ---- Win32 failures ----------------------------------------------------------------------

TEST_F(ErrorReport, Win32FileNotFoundIsRecordedTwice) {
  YStringHeader header;
  HYString hParam = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"szFileName", -1, &header, &hParam));
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastWin32(2, nullptr, hParam, nullptr, 0));
  YStringUnref(hParam);
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorGetCodeRaw(last.hError));
  EXPECT_EQ(std::u16string(u"szFileName"), ytest::ShownTextW(last.hError->paramName));
  EXPECT_EQ(0, YErrorGetExternalErrorRaw(last.hError));
  HYString hMessage = nullptr;
  // The wording belongs to the system, so it is fetched at run time and compared, not written out
  // here.
  Y_ASSERT_OK(YErrorGetWin32Message(2, &hMessage));
  std::u16string systemText = ytest::ShownTextW(hMessage);
  YStringUnref(hMessage);
  EXPECT_FALSE(systemText.empty());
  EXPECT_EQ(systemText, ytest::ShownTextW(last.hError->message));
  Taken inner(YErrorGetInnerErrorRaw(last.hError));
  ASSERT_NE(nullptr, inner.hError);
  EXPECT_EQ(Y_E_WIN32_ERROR, YErrorGetCodeRaw(inner.hError));
  EXPECT_EQ(2, YErrorGetExternalErrorRaw(inner.hError));
  EXPECT_EQ(systemText, ytest::ShownTextW(inner.hError->message));
  EXPECT_EQ(nullptr, inner.hError->paramName);
  EXPECT_EQ(0, inner.hError->frameCount);
  EXPECT_EQ(nullptr, inner.hError->innerError);
}

TEST_F(ErrorReport, Win32MappingDecidesCodeAndParameterName) {
  YStringHeader header;
  HYString hParam = nullptr;
  Y_ASSERT_OK(YStringCreateInHeaderW(u"hFile", -1, &header, &hParam));
  // One row for each number: the code it maps to, whether the parameter name survives, and whether
  // an inner record exists. The name is kept in the two not-found rows only. There is a single
  // record when the result is the Win32 code itself, as a second one would add nothing.
  struct Case {
    YUInt32 win32Error;
    YResult code;
    bool keepsParamName;
    bool twoRecords;
  };
  const Case cases[] = {
      {2, Y_E_FILE_NOT_FOUND, true, true},          // file not found
      {3, Y_E_DIRECTORY_NOT_FOUND, true, true},     // path not found
      {87, Y_E_INVALID_ARGUMENT, false, true},      // invalid parameter
      {5, Y_E_SECURITY_ERROR, false, true},         // access denied
      {10054, Y_E_SOCKET_ERROR, false, true},       // connection reset
      {10060, Y_E_SOCKET_ERROR, false, true},       // connection timed out
      {0, Y_E_WIN32_ERROR, false, false},           // no error number
      {2000, Y_E_WIN32_ERROR, false, false},        // unmapped number
  };
  for (const Case& c : cases) {
    // Adds the number to each failure message in this round, so that the failing row can be told
    // from the others.
    SCOPED_TRACE(c.win32Error);
    EXPECT_EQ(c.code, YErrorSetLastWin32(c.win32Error, nullptr, hParam, nullptr, 0));
    Taken last;
    ASSERT_NE(nullptr, last.hError);
    EXPECT_EQ(c.code, YErrorGetCodeRaw(last.hError));
    EXPECT_EQ(c.keepsParamName, last.hError->paramName != nullptr);
    EXPECT_EQ(c.twoRecords, last.hError->innerError != nullptr);
    // With no inner record to hold it, the number sits on the record itself: 2000 must come back
    // as external error 2000.
    if (!c.twoRecords) {
      EXPECT_EQ(static_cast<YInt32>(c.win32Error), YErrorGetExternalErrorRaw(last.hError));
    }
  }
  YStringUnref(hParam);
}

// The system has no text for this number, so the message look-up fails and leaves its string null.
// Reporting the number must not fail with it: the record falls back to the default text of the
// Win32 code.
TEST_F(ErrorReport, UnknownWin32NumberTakesTheDefaultMessage) {
  EXPECT_EQ(Y_E_WIN32_ERROR, YErrorSetLastWin32CallStackW(0x7FFF0000u, nullptr, nullptr, nullptr, 0));
  HYString hValue = nullptr;
  EXPECT_LT(YErrorGetWin32Message(0x7FFF0000u, &hValue), 0);
  EXPECT_EQ(nullptr, hValue);
  ytest::ExpectLastError(Y_E_WIN32_ERROR, u"Win32 error occurred", nullptr);
}

// Number 6 is mapped, so there are two records. The caller's external stack belongs to the inner
// one, next to the Win32 code, and the outer one has none.
TEST_F(ErrorReport, Win32ExternalCallStackGoesToTheFamilyRecord) {
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorSetLastWin32CallStackW(6, nullptr, nullptr, u"   at CloseHandle\r\n", 0));
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  EXPECT_EQ(nullptr, last.hError->externalCallStack);
  // Read straight from the field without taking a reference, so it is valid only as long as the
  // outer error is held.
  HYError hInner = last.hError->innerError;
  ASSERT_NE(nullptr, hInner);
  HYString hStack = nullptr;
  Y_ASSERT_OK(YErrorGetCallStackString(hInner, &hStack));
  std::u16string stack = ytest::ShownTextW(hStack);
  YStringUnref(hStack);
  EXPECT_EQ(0u, stack.find(u"   at CloseHandle\r\n   --- End of external call stack ---")) << ytest::Narrow(stack);
}

// Goes through the narrow and wide forms. A message given by the caller replaces the system text,
// and narrow input comes back wide. Number 2000 has no mapping and keeps the Win32 code, while 8
// becomes out of memory.
TEST_F(ErrorReport, Win32TextFormsWrapTheirTexts) {
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastWin32A(2, "own message", "szName", "   at CreateFileA\r\n", 0));
  ytest::ExpectLastError(Y_E_FILE_NOT_FOUND, u"own message", u"szName");
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastWin32W(2, u"own message", u"szName", nullptr, 0));
  ytest::ExpectLastError(Y_E_FILE_NOT_FOUND, u"own message", u"szName");
  EXPECT_EQ(Y_E_WIN32_ERROR, YErrorSetLastWin32MessageA(2000, "own", nullptr, nullptr, 0));
  ytest::ExpectLastError(Y_E_WIN32_ERROR, u"own", nullptr);
  EXPECT_EQ(Y_E_WIN32_ERROR, YErrorSetLastWin32MessageW(2000, u"own", nullptr, nullptr, 0));
  ytest::ExpectLastError(Y_E_WIN32_ERROR, u"own", nullptr);
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, YErrorSetLastWin32CallStackA(8, nullptr, nullptr, "   at HeapAlloc\r\n", 0));
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  EXPECT_EQ(Y_E_OUT_OF_MEMORY, YErrorGetCodeRaw(last.hError));
}

// ---- Call stacks -------------------------------------------------------------------------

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

// Restarts the symbol handler with the switch set, as the core's start-up
// would, and switches it off again afterwards.
class ErrorCallStack : public ErrorReport {
 protected:
  // The order matters: the handler is shut down first, then the variable changes, then the start
  // reads the new value. Changing it while the handler runs would not restart it with the new
  // setting.
  static void UseSymbols(bool on) {
    YCallStackUninit();
    SetVariable("Y_CALL_STACK_USE_SYMBOLS", on ? "1" : nullptr);
    YCallStackInit();
  }
  void SetUp() override {
    ErrorReport::SetUp();
    UseSymbols(true);
  }
  // Undoes the set-up in reverse, so that tests of the plain fixture run with the switch off
  // again.
  void TearDown() override {
    UseSymbols(false);
    ErrorReport::TearDown();
  }
};

// The reporting helpers: not inlined, and each does work after its call so
// that the call stays a real call with its own frame.
volatile YInt32 gSink = 0;

extern "C" __attribute__((noinline)) YResult ReportWideHere() {
  YResult result = YErrorSetLastW(Y_E_TIMED_OUT, u"here", nullptr, 0, nullptr, 0);
  // The write to a volatile cannot be dropped or moved ahead of the call, so the call is not the
  // last act of the function. As a tail call it would leave no frame of this function, and the
  // first captured frame would belong to the caller.
  gSink = gSink + 1;
  return result;
}

extern "C" __attribute__((noinline)) YResult ReportWin32Here() {
  YResult result = YErrorSetLastWin32CallStackW(2, nullptr, nullptr, u"   at CreateFileW\r\n", 0);
  gSink = gSink + 1;
  return result;
}

// Returns a marker text on failure instead of asserting, since it also serves to build the message
// of a failing expectation.
std::u16string ErrorStackText(HYError hError) {
  HYString hStack = nullptr;
  if (Y_FAILED(YErrorGetCallStackString(hError, &hStack))) return u"<failed>";
  std::u16string stack = ytest::ShownTextW(hStack);
  YStringUnref(hStack);
  return stack;
}

// A captured frame is a return address, which lies behind a call and so never equals the
// function's start. The upper bound stands in for the function's size, which is not known here: a
// start of 0x1000 accepts 0x1001 to 0x10FF.
bool InFunction(YUInt64 address, const void* pFunction) {
  auto start = static_cast<YUInt64>(reinterpret_cast<uintptr_t>(pFunction));
  return address > start && address < start + 256;
}

// Frames of the reporting machinery itself must not show up: the first one has to lie in
// ReportWideHere. The address is checked, not the name, so this part does not depend on symbols
// being found.
TEST_F(ErrorCallStack, CapturedStackBeginsWithTheReportingFunction) {
  EXPECT_EQ(Y_E_TIMED_OUT, ReportWideHere());
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  ASSERT_GT(last.hError->frameCount, 0);
  EXPECT_TRUE(InFunction(last.hError->frames[0], reinterpret_cast<const void*>(&ReportWideHere)))
      << ytest::Narrow(ErrorStackText(last.hError));
  HYString hStack = nullptr;
  Y_ASSERT_OK(YErrorGetCallStackString(last.hError, &hStack));
  std::u16string stack = ytest::ShownTextW(hStack);
  YStringUnref(hStack);
  EXPECT_EQ(0u, stack.find(u"   at ")) << ytest::Narrow(stack);
  // The text of the error holds the call stack after its message.
  HYString hText = nullptr;
  Y_ASSERT_OK(YObjectToString(reinterpret_cast<HYObject>(last.hError), nullptr, &hText));
  // The expected text is put together from the code in brackets, the message, a line end and the
  // very stack string fetched above.
  EXPECT_EQ(std::u16string(u"(-30) here\r\n") + stack, ytest::ShownTextW(hText));
  YStringUnref(hText);
}

// Only the outer record, which callers see first, captures frames. The inner one has none, so the
// same stack is not stored twice.
TEST_F(ErrorCallStack, MappedWin32RecordCarriesTheCallStack) {
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, ReportWin32Here());
  Taken last;
  ASSERT_NE(nullptr, last.hError);
  ASSERT_GT(last.hError->frameCount, 0);
  EXPECT_TRUE(InFunction(last.hError->frames[0], reinterpret_cast<const void*>(&ReportWin32Here)));
  ASSERT_NE(nullptr, last.hError->innerError);
  EXPECT_EQ(0, last.hError->innerError->frameCount);
}

TEST_F(ErrorCallStack, KeepCallStackRestoresTheSavedFrames) {
  ReportWideHere();
  HYError hSaved = YErrorGetLastRaw();
  ASSERT_NE(nullptr, hSaved);
  // Copied by value, because the saved object comes back with its own buffer; comparing that
  // buffer with itself would hide an overwrite.
  std::vector<YUInt64> frames(hSaved->frames, hSaved->frames + hSaved->frameCount);
  YErrorSetLastW(Y_E_IO_ERROR, nullptr, nullptr, 0, nullptr, 0);
  YErrorSuppressed(Y_E_IO_ERROR);
  // Called from the test body, so a stack captured anew here would not begin in ReportWideHere and
  // the comparison below would fail.
  YErrorSetLastObject(hSaved, Y_ERROR_FLAG_KEEP_CALL_STACK);
  YObjectUnref(reinterpret_cast<HYObject>(hSaved));
  Taken last;
  ASSERT_EQ(hSaved, last.hError);
  EXPECT_EQ(frames, std::vector<YUInt64>(last.hError->frames, last.hError->frames + last.hError->frameCount));
}

}  // namespace
