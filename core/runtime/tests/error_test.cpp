// Tests of the error object: its type record, accessors, text and the
// call-stack entries it carries.
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "testing/shared.h"

#include <string>

namespace {

// The thread's last error after a report, taken out of the slot.
struct LastError {
  // Stays null if the fetch stores nothing, and the destructor then has no reference to give back.
  HYError hError = nullptr;
  // Since the slot is emptied here, a test can go on holding the error and still use
  // ExpectNoLastError to show that the accessors it called reported nothing new.
  LastError() { Y_EXPECT_OK(YErrorGetLast(nullptr, &hError)); }
  ~LastError() {
    if (hError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hError));
  }
  // A copy would make two destructors release the one reference.
  LastError(const LastError&) = delete;
  LastError& operator=(const LastError&) = delete;
};

// Uses the generic object conversion, so these tests cover the text routine that the error's type
// supplies. The characters are copied out before the string handle is released, which leaves the
// caller nothing to free.
std::u16string ErrorText(HYError hError) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YObjectToString(reinterpret_cast<HYObject>(hError), nullptr, &hText));
  std::u16string text = ytest::ShownTextW(hText);
  YStringUnref(hText);
  return text;
}

TEST(ErrorObject, TypeIsRegisteredUnderItsName) {
  HYType hType = nullptr;
  Y_ASSERT_OK(YErrorTypeOf(&hType));
  ASSERT_NE(nullptr, hType);
  EXPECT_EQ(std::u16string(u"YError"), std::u16string(hType->name));
  // The kind is a set of bits, so one bit is tested instead of the whole value.
  EXPECT_NE(0u, hType->kind & Y_TYPE_KIND_OBJECT);
  YObjectUnref(reinterpret_cast<HYObject>(hType));
  HYType hEntryType = nullptr;
  Y_ASSERT_OK(YCallStackEntryTypeOf(&hEntryType));
  ASSERT_NE(nullptr, hEntryType);
  EXPECT_EQ(std::u16string(u"YCallStackEntry"), std::u16string(hEntryType->name));
  // The same 32 is the value size that the CallStackEntry tests below pass to the copy, set and
  // dispose functions; a change of the entry's layout has to be followed there too.
  EXPECT_EQ(32u, hEntryType->instanceSize);
  YObjectUnref(reinterpret_cast<HYObject>(hEntryType));
  ytest::ExpectNoLastError();
}

TEST(ErrorObject, AccessorsReadTheReportedFields) {
  // The reporting function returns the code it was given, so a caller can report and return in one
  // statement. The 7 is the external error read back below.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 7, nullptr, 0));
  LastError last;
  ASSERT_NE(nullptr, last.hError);
  YResult code = 0;
  Y_EXPECT_OK(YErrorGetCode(last.hError, &code));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, code);
  YInt32 external = 0;
  Y_EXPECT_OK(YErrorGetExternalError(last.hError, &external));
  EXPECT_EQ(7, external);
  HYString hMessage = nullptr;
  Y_EXPECT_OK(YErrorGetMessage(last.hError, &hMessage));
  EXPECT_EQ(std::u16string(u"pValue is NULL"), ytest::ShownTextW(hMessage));
  YStringUnref(hMessage);
  YWChar wide[32];
  // The returned length leaves out the terminator: "pValue" gives 6 and "pValue is NULL" gives 14.
  EXPECT_EQ(6, YErrorGetParamNameW(last.hError, wide, 32));
  EXPECT_EQ(std::u16string(u"pValue"), std::u16string(wide));
  YAChar narrow[32];
  EXPECT_EQ(14, YErrorGetMessageA(last.hError, narrow, 32));
  EXPECT_EQ(std::string("pValue is NULL"), std::string(narrow));
  // A null buffer of size 0 asks for the length alone.
  EXPECT_EQ(14, YErrorGetMessageW(last.hError, nullptr, 0));
  // This output and the inner error start as a non-null dummy, so finding null afterwards proves
  // that the accessor wrote it.
  HYString hStack = reinterpret_cast<HYString>(1);
  Y_EXPECT_OK(YErrorGetExternalCallStack(last.hError, &hStack));
  EXPECT_EQ(nullptr, hStack);
  HYError hInner = reinterpret_cast<HYError>(1);
  Y_EXPECT_OK(YErrorGetInnerError(last.hError, &hInner));
  EXPECT_EQ(nullptr, hInner);
  // The Raw forms return the value itself and not a result code, so they cannot tell a failure
  // apart; the next test fixes what they give for a null error.
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetCodeRaw(last.hError));
  EXPECT_EQ(7, YErrorGetExternalErrorRaw(last.hError));
  EXPECT_EQ(nullptr, YErrorGetInnerErrorRaw(last.hError));
  ytest::ExpectNoLastError();
}

// The accessors run under the guard: their argument failures are returned
// and never become the thread's last error.
TEST(ErrorObject, AccessorFailuresAreNotRecorded) {
  YResult code = 0;
  YInt32 value = 0;
  HYString hValue = nullptr;
  HYError hInner = nullptr;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetCode(nullptr, &code));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetExternalError(nullptr, &value));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetMessage(nullptr, &hValue));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetInnerError(nullptr, &hInner));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetCallStackString(nullptr, &hValue));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetCallStackEntryLine(nullptr, 0, &value));
  ytest::ExpectNoLastError();
  // A real error is needed from here on, so that the null output pointer is the argument that
  // fails. LastError empties the slot again before the accessors run.
  YErrorSetLastW(Y_E_INVALID_ARGUMENT, u"x is invalid", u"x", 0, nullptr, 0);
  LastError last;
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetCode(last.hError, nullptr));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetMessage(last.hError, nullptr));
  EXPECT_EQ(Y_E_ARGUMENT_NULL, YErrorGetInnerError(last.hError, nullptr));
  // The message "x is invalid" has 12 characters and cannot fit in 4. The call is refused with a
  // code, returned through the same value that otherwise carries the length.
  YWChar tooSmall[4];
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetMessageW(last.hError, tooSmall, 4));
  EXPECT_EQ(0, YErrorGetCodeRaw(nullptr));
  EXPECT_EQ(0, YErrorGetExternalErrorRaw(nullptr));
  EXPECT_EQ(0, YErrorGetCallStackEntryCountRaw(nullptr));
  // A missing line is -1 and not 0, because 0 is what an entry without a file name reports.
  EXPECT_EQ(-1, YErrorGetCallStackEntryLineRaw(nullptr, 0));
  ytest::ExpectNoLastError();
}

TEST(ErrorObject, TextWithParameterHasTwoLines) {
  YErrorSetLastW(Y_E_ARGUMENT_NULL, u"pValue is NULL", u"pValue", 0, nullptr, Y_ERROR_FLAG_KEEP_CALL_STACK);
  LastError last;
  // The whole text is compared, which fixes the layout: the code in parentheses, the message, then
  // a CRLF and the parameter, with no line break at the end.
  EXPECT_EQ(std::u16string(u"(-11) pValue is NULL\r\nParam: pValue"), ErrorText(last.hError));
}

TEST(ErrorObject, TextEndsWithTheExternalError) {
  // With a null message the text falls back to the standard one for the code. The external error 2
  // adds the last line; the 0 in the test above adds none.
  YErrorSetLastW(Y_E_IO_ERROR, nullptr, nullptr, 2, nullptr, Y_ERROR_FLAG_KEEP_CALL_STACK);
  LastError last;
  EXPECT_EQ(std::u16string(u"(-14) IO error occurred\r\nExternal error: 2"), ErrorText(last.hError));
}

TEST(ErrorObject, TextShowsTheInnerErrorBeforeTheCallStack) {
  // This report must come first: it stays in the slot until the next one, with the chaining flag,
  // takes it as its inner error.
  YErrorSetLastW(Y_E_WIN32_ERROR, u"inner", nullptr, 5, u"   at Inner\r\n", Y_ERROR_FLAG_KEEP_CALL_STACK);
  YErrorSetLastW(Y_E_SECURITY_ERROR, u"outer", nullptr, 0, nullptr,
                 Y_ERROR_FLAG_KEEP_CALL_STACK | Y_ERROR_FLAG_CHAIN_PREVIOUS);
  // Entries are added to the thread's current last error, here the outer one, so this has to
  // happen before LastError empties the slot.
  YErrorAddCallStackEntryW(nullptr, "Outer", u"outer.cpp", 12);
  LastError last;
  // The inner error is written in full after the arrow: its external error 5, then its external
  // call stack closed by its own marker. The inner error marker follows, and the outer error's
  // entry comes last.
  EXPECT_EQ(std::u16string(u"(-24) outer ---> (-91) inner\r\nExternal error: 5\r\n"
                           u"   at Inner\r\n   --- End of external call stack ---\r\n\r\n"
                           u"   --- End of inner error call stack ---\r\n"
                           u"   at Outer in outer.cpp:line 12\r\n"),
            ErrorText(last.hError));
  // Even the Raw form hands out a reference to the inner error, which is released below.
  HYError hInner = YErrorGetInnerErrorRaw(last.hError);
  ASSERT_NE(nullptr, hInner);
  EXPECT_EQ(Y_E_WIN32_ERROR, YErrorGetCodeRaw(hInner));
  YObjectUnref(reinterpret_cast<HYObject>(hInner));
}

TEST(ErrorObject, EntriesAreReadBackByIndex) {
  YErrorSetLastW(Y_E_OPERATION_FAILED, nullptr, nullptr, 0, nullptr, 0);
  // The addresses are only stored and compared, so any made-up value will do.
  YErrorAddCallStackEntryA(reinterpret_cast<void*>(0x1234), "First", "first.cpp", 3);
  YErrorAddCallStackEntryA(reinterpret_cast<void*>(0x5678), "Second", nullptr, 9);
  YErrorAddCallStackEntryA(nullptr, "", "ignored.cpp", 1);  // no function name: nothing added
  LastError last;
  EXPECT_EQ(2, YErrorGetCallStackEntryCountRaw(last.hError));
  YAChar name[32];
  EXPECT_EQ(5, YErrorGetCallStackEntryFunctionA(last.hError, 0, name, 32));
  EXPECT_EQ(std::string("First"), std::string(name));
  YWChar file[32];
  EXPECT_EQ(9, YErrorGetCallStackEntryFileW(last.hError, 0, file, 32));
  EXPECT_EQ(std::u16string(u"first.cpp"), std::u16string(file));
  // A missing file name reads as length 0 and is not a failure.
  EXPECT_EQ(0, YErrorGetCallStackEntryFileW(last.hError, 1, file, 32));
  // Starts at a value that is neither 0 nor a reported line, so the 0 below must have been written
  // by the call.
  YInt32 line = -5;
  Y_EXPECT_OK(YErrorGetCallStackEntryLine(last.hError, 1, &line));
  EXPECT_EQ(0, line);  // the line goes only with a file name
  EXPECT_EQ(3, YErrorGetCallStackEntryLineRaw(last.hError, 0));
  // With two entries, index 2 is the first one past the end. The Raw form answers -1, while the
  // checked form further down returns a range error for 2 and for -1.
  EXPECT_EQ(-1, YErrorGetCallStackEntryLineRaw(last.hError, 2));
  YCallStackEntry entry;
  // The entry is filled in with strings that now belong to it, so it has to be disposed after use.
  Y_ASSERT_OK(YErrorGetCallStackEntry(last.hError, 0, &entry));
  EXPECT_EQ(reinterpret_cast<void*>(0x1234), entry.Addr);
  EXPECT_EQ(std::u16string(u"First"), ytest::ShownTextW(entry.Function));
  EXPECT_EQ(3, entry.Line);
  Y_EXPECT_OK(YCallStackEntryDispose(&entry));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YErrorGetCallStackEntryLine(last.hError, 2, &line));
  EXPECT_EQ(Y_E_ARGUMENT_OUT_OF_RANGE, YErrorGetCallStackEntryLine(last.hError, -1, &line));
  HYString hStack = nullptr;
  Y_ASSERT_OK(YErrorGetCallStackString(last.hError, &hStack));
  std::u16string stack = ytest::ShownTextW(hStack);
  YStringUnref(hStack);
  // The second line has no " in " part because that entry was added without a file name.
  EXPECT_NE(std::u16string::npos, stack.find(u"   at First in first.cpp:line 3\r\n   at Second\r\n"));
  ytest::ExpectNoLastError();
}

TEST(ErrorObject, EntryWithoutNameShowsItsAddress) {
  YErrorSetLastW(Y_E_OPERATION_FAILED, nullptr, nullptr, 0, nullptr, Y_ERROR_FLAG_KEEP_CALL_STACK);
  YErrorAddCallStackEntryA(reinterpret_cast<void*>(0x10), "Named", nullptr, 0);
  LastError last;
  // Entries appended directly with an empty name show the address.
  YCallStackEntry entry;
  Y_ASSERT_OK(YCallStackEntryInitW(reinterpret_cast<void*>(0xABC), u"", nullptr, 0, &entry));
  // YErrorAddCallStackEntryA drops an entry without a name, so the only way to get one into the
  // error is to put it on the list directly.
  Y_ASSERT_OK(YListAdd(&last.hError->callStackEntries, nullptr, &entry, sizeof entry));
  std::u16string text = ErrorText(last.hError);
  // The exact form of the address is left open: a further line must follow "Named", and the digits
  // ABC must appear in upper case. The full text is printed on failure.
  EXPECT_NE(std::u16string::npos, text.find(u"   at Named\r\n   at ")) << ytest::Narrow(text);
  EXPECT_NE(std::u16string::npos, text.find(u"ABC")) << ytest::Narrow(text);
}

TEST(CallStackEntry, SetOntoItselfKeepsTheStrings) {
  YCallStackEntry entry;
  Y_ASSERT_OK(YCallStackEntryInitA(nullptr, "Function", "file.cpp", 5, &entry));
  // A plain copy of the handle that adds no reference, so the counts compared below are the
  // entry's own.
  HYString hFunction = entry.Function;
  YInt32 count = hFunction->refCount;
  // A set that released the destination before taking over the source would drop the strings it is
  // about to copy. The same handle with an unchanged count shows that this does not happen.
  Y_EXPECT_OK(YCallStackEntrySet(&entry, &entry));
  EXPECT_EQ(hFunction, entry.Function);
  EXPECT_EQ(count, entry.Function->refCount);
  EXPECT_EQ(5, entry.Line);
  YCallStackEntry copy;
  Y_EXPECT_OK(YCallStackEntryCopyValue(&entry, 32, &copy, 32));
  // The copy shares the string and adds one reference to it.
  EXPECT_EQ(count + 1, entry.Function->refCount);
  Y_EXPECT_OK(YCallStackEntryDisposeValue(&copy, 32));
  Y_EXPECT_OK(YCallStackEntryDispose(&entry));
  ytest::ExpectNoLastError();
}

TEST(CallStackEntry, ChecksItsArguments) {
  // Static, so that the lambdas below can use it without capturing; only lambdas that capture
  // nothing convert to the plain function pointers in the table.
  static YCallStackEntry entry{};
  struct Case {
    YResult (*call)();
    YResult code;
    const char16_t* message;
    const char16_t* param;
  };
  // Where 32 is accepted as a value size, 16, 31 and 0 are refused, and the parameter name tells
  // whether the source or the destination size was wrong.
  const Case cases[] = {
      {[] { return YCallStackEntryInit(nullptr, nullptr, nullptr, 0, nullptr); }, -11, u"pValue is NULL", u"pValue"},  // Init
      {[] { return YCallStackEntryCopy(nullptr, &entry); }, -11, u"pSrcValue is NULL", u"pSrcValue"},                  // Copy
      {[] { return YCallStackEntrySet(&entry, nullptr); }, -11, u"pDstValue is NULL", u"pDstValue"},                   // Set
      {[] { return YCallStackEntryDispose(nullptr); }, -11, u"pValue is NULL", u"pValue"},                             // Dispose
      {[] { return YCallStackEntryDisposeValue(&entry, 16); }, -10, u"valueSize is invalid", u"valueSize"},            // DisposeValue
      {[] { return YCallStackEntryCopyValue(&entry, 31, &entry, 32); }, -10, u"srcValueSize is invalid", u"srcValueSize"},  // CopyValue
      {[] { return YCallStackEntrySetValue(&entry, 32, &entry, 0); }, -10, u"dstValueSize is invalid", u"dstValueSize"},    // SetValue
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.code, c.call());
    // Checked before the next row runs, so that a report cannot be credited to the wrong call.
    ytest::ExpectLastError(c.code, c.message, c.param);
  }
}

}  // namespace
