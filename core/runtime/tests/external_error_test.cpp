// Tests of the outside error families: every row of the mapping tables of
// Win32 numbers, COM results, errno values, Mac OS numbers and kernel return
// values through their workers (code, parameter name, number of records),
// the record chains, the message sources and the text forms.
#include "core/runtime/tests/test_support.h"
#include "core/text.h"
#include "testing/shared.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ytest::Taken;
using ytest::Text;

// The codes of a chain of records, outermost first, and their external errors.
struct Chain {
  // The four vectors run in parallel: index i in each describes the same record, and index 0 is
  // the outermost one.
  std::vector<YResult> codes;
  std::vector<YInt32> externalErrors;
  std::vector<bool> paramNames;
  std::vector<bool> callStacks;
};

// Walks the innerError links from the given record and copies plain values out, so the result
// stays usable after the records are gone. A null handle gives four empty vectors.
Chain ChainOf(HYError hError) {
  Chain chain;
  for (HYError h = hError; h != nullptr; h = h->innerError) {
    chain.codes.push_back(h->code);
    chain.externalErrors.push_back(h->externalError);
    chain.paramNames.push_back(h->paramName != nullptr);
    chain.callStacks.push_back(h->frameCount > 0);
  }
  return chain;
}

// Takes the thread's last error and summarises it. Taking it also empties the slot, which the
// callers rely on: an error still set would be linked under the next one and make its chain
// longer.
Chain LastChain() {
  Taken last;
  return ChainOf(last.hError);
}

// The signature shared by the handle-taking workers, so that CheckRows can drive any family
// through one function pointer.
typedef YResult (*Worker)(YInt32 number, HYString hMessage, HYString hParamName, HYString hExternalCallStack,
                          YUInt32 flags);

// Adapts the Win32 worker, which takes an unsigned number, to the signed Worker signature. The
// cast keeps the bits unchanged.
YResult Win32Worker(YInt32 number, HYString hMessage, HYString hParamName, HYString hStack, YUInt32 flags) {
  return YErrorSetLastWin32(static_cast<YUInt32>(number), hMessage, hParamName, hStack, flags);
}

// One expectation for the inclusive range first to last, where first must be the lower number,
// also for negative ones. For example, {10000, 11999, -31, false} stands for 2000 numbers that
// give code -31 and lose the parameter name.
struct Row {
  YInt32 first;
  YInt32 last;
  YResult code;
  bool keepsParamName;
};

// COM failure results have the top bit set and do not fit a signed 32-bit value, so a braced Row
// would reject them as narrowing. The explicit cast reinterprets them: 0x80004005 becomes
// -2147467259.
constexpr YInt32 Hr(YUInt32 value) { return static_cast<YInt32>(value); }

// A null value removes the variable instead of setting it to an empty text.
void SetVariable(const char* szName, const char* szValue) {
#ifdef _WIN32
  // Passing an empty string to _putenv_s deletes the variable, which makes this branch agree with
  // unsetenv below.
  _putenv_s(szName, szValue != nullptr ? szValue : "");
#else
  if (szValue == nullptr) {
    unsetenv(szName);
  } else {
    // The final 1 asks setenv to overwrite a value that is already there.
    setenv(szName, szValue, 1);
  }
#endif
}

// Runs with the symbol handler started, so that records capture call stacks.
class ExternalError : public ::testing::Test {
 protected:
  // The variable changes only while the call stack module is down, so the following init starts
  // with the new setting. Switching off removes the variable rather than writing "0", and the
  // module is left initialised either way.
  static void UseSymbols(bool on) {
    YCallStackUninit();
    SetVariable("Y_CALL_STACK_USE_SYMBOLS", on ? "1" : nullptr);
    YCallStackInit();
  }
  // Clears the last error first, because a leftover one would be chained under the first record of
  // the test and break the exact chain lengths checked below.
  void SetUp() override {
    ycore::ErrorClearLast();
    UseSymbols(true);
    Y_ASSERT_OK(YStringCreateInHeaderW(u"hFile", -1, &header_, &hParam_));
  }
  // Undoes SetUp: releases the parameter name, restarts the call stack module without the
  // variable, and drops whatever error the test left on the thread.
  void TearDown() override {
    YStringUnref(hParam_);
    UseSymbols(false);
    ycore::ErrorClearLast();
  }

  // Every number of every row through the worker: the returned and recorded
  // code, the parameter name kept or not, and one record for an unmapped
  // number, two (family first) for a mapped one.
  void CheckRows(Worker worker, YResult familyCode, const std::vector<Row>& rows, const std::vector<YInt32>& unmapped,
                 YUInt32 flags = 0) {
    for (const Row& row : rows) {
      // The counter is wider than the row bounds, so the increment past last cannot overflow even
      // for a row ending at the largest 32-bit number. The row {-60, -55} runs six times, from -60
      // up to -55.
      for (YInt64 n = row.first; n <= row.last; ++n) {
        auto number = static_cast<YInt32>(n);
        SCOPED_TRACE(number);
        // The message and external call stack are null here, so only the number, the flags and the
        // parameter name shape the result. For Win32 number 8 the expected return is -4.
        EXPECT_EQ(row.code, worker(number, nullptr, hParam_, nullptr, flags));
        // Has to run once per number, since it empties the slot. Without it the second number
        // would find the first one's two records beneath its own.
        Chain chain = LastChain();
        // A fatal assertion, because the checks below index record 1. It leaves CheckRows at once,
        // but the calling test goes on after the call.
        ASSERT_EQ(2u, chain.codes.size());
        EXPECT_EQ(row.code, chain.codes[0]);
        EXPECT_EQ(row.keepsParamName, chain.paramNames[0]);
        // The outer record holds only the runtime's own code. The outside number stays on the
        // inner family record, so Win32 number 8 gives codes {-4, Y_E_WIN32_ERROR} and external
        // errors {0, 8}.
        EXPECT_EQ(0, chain.externalErrors[0]);
        EXPECT_EQ(familyCode, chain.codes[1]);
        EXPECT_EQ(number, chain.externalErrors[1]);
        // The parameter name is expected at most on the mapped record, never on the family record
        // below it.
        EXPECT_FALSE(chain.paramNames[1]);
      }
    }
    // Numbers without a row stop at the family record, which is then the outermost: it carries the
    // number itself, drops the parameter name and holds the call stack.
    for (YInt32 number : unmapped) {
      SCOPED_TRACE(number);
      EXPECT_EQ(familyCode, worker(number, nullptr, hParam_, nullptr, flags));
      Chain chain = LastChain();
      ASSERT_EQ(1u, chain.codes.size());
      EXPECT_EQ(number, chain.externalErrors[0]);
      EXPECT_FALSE(chain.paramNames[0]);
      EXPECT_TRUE(chain.callStacks[0]);
    }
  }

  // Passed to the string creation together with hParam_, so it is a member too and lives as long
  // as the handle that TearDown releases.
  YStringHeader header_;
  HYString hParam_ = nullptr;
};

TEST_F(ExternalError, EveryWin32Row) {
  // Codes are written as literal numbers, so a changed constant value shows up here as well as a
  // changed mapping. The parameter name is kept for the path, file and module lookups marked true.
  const std::vector<Row> rows = {
      {8, 8, -4, false},       {14, 14, -4, false},     {120, 120, -5, false},   {1, 1, -6, false},
      {50, 50, -6, false},     {534, 534, -8, false},   {6, 6, -10, false},      {87, 87, -10, false},
      {122, 122, -10, false},  {160, 161, -10, false},  {4, 4, -14, false},      {16, 17, -14, false},
      {19, 19, -14, false},    {21, 21, -14, false},    {25, 25, -14, false},    {29, 30, -14, false},
      {33, 33, -14, false},    {39, 39, -14, false},    {51, 51, -14, false},    {53, 55, -14, false},
      {67, 67, -14, false},    {80, 80, -14, false},    {82, 82, -14, false},    {88, 88, -14, false},
      {108, 110, -14, false},  {112, 112, -14, false},  {132, 132, -14, false},  {183, 183, -14, false},
      {223, 223, -14, false},  {995, 997, -14, false},  {38, 38, -15, false},    {3, 3, -19, true},
      {15, 15, -20, true},     {2, 2, -21, true},       {111, 111, -23, true},   {206, 206, -23, true},
      {5, 5, -24, false},      {32, 32, -24, false},    {65, 65, -24, false},    {193, 193, -26, true},
      {126, 126, -27, true},   {127, 127, -28, true},   {121, 121, -30, false},  {258, 258, -30, false},
      {594, 594, -30, false},  {1053, 1053, -30, false}, {1121, 1121, -30, false}, {1460, 1460, -30, false},
      {5910, 5910, -30, false}, {7012, 7012, -30, false}, {7040, 7040, -30, false}, {8014, 8014, -30, false},
      {9705, 9705, -30, false}, {13805, 13805, -30, false}, {10000, 11999, -31, false},
  };
  // 9999 and 12000 sit directly outside the range 10000 to 11999 and pin both of its ends. Zero is
  // recorded like any other unmapped number and is not treated as success.
  CheckRows(Win32Worker, Y_E_WIN32_ERROR, rows, {0, 7, 9999, 12000, 2000});
}

TEST_F(ExternalError, EveryComRow) {
  const std::vector<Row> rows = {
      {Hr(0x80004005u), Hr(0x80004005u), -1, false},  {Hr(0x80030008u), Hr(0x80030008u), -4, false},
      {Hr(0x80004001u), Hr(0x80004001u), -5, false},  {Hr(0x800300FEu), Hr(0x800300FEu), -5, false},
      {Hr(0x80004021u), Hr(0x80004021u), -6, false},  {Hr(0x80030057u), Hr(0x80030057u), -10, false},
      {Hr(0x800300FCu), Hr(0x800300FCu), -10, false}, {Hr(0x80030004u), Hr(0x80030004u), -14, false},
      {Hr(0x80030013u), Hr(0x80030013u), -14, false}, {Hr(0x80030019u), Hr(0x80030019u), -14, false},
      {Hr(0x8003001Du), Hr(0x8003001Du), -14, false}, {Hr(0x8003001Eu), Hr(0x8003001Eu), -14, false},
      {Hr(0x80030021u), Hr(0x80030021u), -14, false}, {Hr(0x80030050u), Hr(0x80030050u), -14, false},
      {Hr(0x80030070u), Hr(0x80030070u), -14, false}, {Hr(0x80030100u), Hr(0x80030100u), -14, false},
      {Hr(0x80030103u), Hr(0x80030103u), -14, false}, {Hr(0x80030003u), Hr(0x80030003u), -19, true},
      {Hr(0x80030002u), Hr(0x80030002u), -21, true},  {Hr(0x80030005u), Hr(0x80030005u), -24, false},
      {Hr(0x80030020u), Hr(0x80030020u), -24, false}, {Hr(0x8000401Eu), Hr(0x8000401Eu), -30, false},
      {Hr(0x8000402Au), Hr(0x8000402Au), -30, false}, {Hr(0x8001011Fu), Hr(0x8001011Fu), -30, false},
      {Hr(0x8004E006u), Hr(0x8004E006u), -30, false}, {Hr(0x8004E024u), Hr(0x8004E024u), -30, false},
      {Hr(0x8010000Au), Hr(0x8010000Au), -30, false},
  };
  // 0x80030001 and 0x8003001F are direct neighbours of mapped results, so a row widened by one
  // would fail here. The non-negative results 0 and 1 still produce a COM record.
  CheckRows(YErrorSetLastCom, Y_E_COM_ERROR, rows, {Hr(0x80004003u), 0, 1, Hr(0x80030001u), Hr(0x8003001Fu)});
}

TEST_F(ExternalError, ComResultsOfTheWin32FacilityChainThroughTheWin32Family) {
  // An earlier error of the thread becomes the COM record's inner error.
  EXPECT_EQ(Y_E_IO_ERROR, YErrorSetLastW(Y_E_IO_ERROR, u"earlier", nullptr, 0, nullptr, 0));
  // The low 16 bits of 0x80070005 are Win32 number 5, which the Win32 table maps to the security
  // error. One call therefore adds three records on top of the earlier one: COM, Win32, then the
  // mapped code.
  EXPECT_EQ(Y_E_SECURITY_ERROR, YErrorSetLastCom(Hr(0x80070005u), nullptr, hParam_, nullptr, 0));
  Chain chain = LastChain();
  EXPECT_EQ((std::vector<YResult>{Y_E_SECURITY_ERROR, Y_E_WIN32_ERROR, Y_E_COM_ERROR, Y_E_IO_ERROR}), chain.codes);
  // Each family record keeps the number in its own form: 5 for Win32 and the whole result for COM.
  EXPECT_EQ((std::vector<YInt32>{0, 5, Hr(0x80070005u), 0}), chain.externalErrors);
  // Of the three records made by the call only the outermost has a call stack. The last true
  // belongs to the earlier error, which captured its own.
  EXPECT_EQ((std::vector<bool>{true, false, false, true}), chain.callStacks);

  // A Win32 number without code of its own ends the chain at -91.
  EXPECT_EQ(Y_E_WIN32_ERROR, YErrorSetLastCom(Hr(0x800707D0u), nullptr, hParam_, nullptr, 0));
  // 0x07D0 is 2000, one of the numbers EveryWin32Row lists as unmapped, so no third record is
  // added and the Win32 record becomes the one with the call stack.
  chain = LastChain();
  EXPECT_EQ((std::vector<YResult>{Y_E_WIN32_ERROR, Y_E_COM_ERROR}), chain.codes);
  EXPECT_EQ((std::vector<bool>{true, false}), chain.callStacks);

  // Without error information the message is the system's text of the
  // result; the message table of POSIX has none for COM results, so the
  // records take their default messages there.
  EXPECT_EQ(Y_E_COM_ERROR, YErrorSetLastComCallStackW(Hr(0x80004003u), nullptr, nullptr, nullptr, 0));
#if defined(_WIN32)
  ytest::ExpectLastError(Y_E_COM_ERROR, nullptr, nullptr);
#else
  ytest::ExpectLastError(Y_E_COM_ERROR, u"COM error occurred", nullptr);
#endif
}

TEST_F(ExternalError, EverySysRowByName) {
  // The rows use errno names because the numbers behind many of them differ between platforms.
  const std::vector<Row> rows = {
      {ENOMEM, ENOMEM, -4, false},        {ENOSYS, ENOSYS, -6, false},     {E2BIG, E2BIG, -10, false},
      {EINVAL, EINVAL, -10, false},       {EDOM, EDOM, -12, false},        {EILSEQ, EILSEQ, -13, false},
      {EIO, EIO, -14, false},             {ENXIO, ENXIO, -14, false},      {EBUSY, EBUSY, -14, false},
      {EEXIST, EEXIST, -14, false},       {EXDEV, EXDEV, -14, false},      {ENODEV, ENODEV, -14, false},
      {ENOTDIR, ENOTDIR, -14, false},     {EISDIR, EISDIR, -14, false},    {ENFILE, ENFILE, -14, false},
      {EMFILE, EMFILE, -14, false},       {ENOTTY, ENOTTY, -14, false},    {EFBIG, EFBIG, -14, false},
      {ENOSPC, ENOSPC, -14, false},       {ESPIPE, ESPIPE, -14, false},    {EROFS, EROFS, -14, false},
      {EMLINK, EMLINK, -14, false},       {EPIPE, EPIPE, -14, false},      {EDEADLK, EDEADLK, -14, false},
      {ENOLCK, ENOLCK, -14, false},       {ENOTEMPTY, ENOTEMPTY, -14, false}, {ERANGE, ERANGE, -17, false},
      {ENOENT, ENOENT, -21, true},        {ENAMETOOLONG, ENAMETOOLONG, -23, true}, {EPERM, EPERM, -24, false},
      {EACCES, EACCES, -24, false},
  };
  // EINTR, EAGAIN and ECHILD are real errno values that still have no code of their own, so they
  // must come back as the plain family code.
  CheckRows(YErrorSetLastSys, Y_E_SYS_ERROR, rows, {0, EINTR, EAGAIN, ECHILD, 100000});
  // The directory flag turns a missing file into a missing directory.
  CheckRows(YErrorSetLastSys, Y_E_SYS_ERROR, {{ENOENT, ENOENT, -19, true}}, {}, Y_ERROR_FLAG_DIRECTORY);
}

TEST_F(ExternalError, SysRecordsCarryTheRuntimesText) {
  HYString hText = nullptr;
  Y_ASSERT_OK(YErrorGetSysMessage(ENOENT, &hText));
  // The text is copied out before the handle is released on the next line, and the copy serves as
  // the reference for the rest of the test.
  std::u16string text = ytest::ShownTextW(hText);
  YStringUnref(hText);
  EXPECT_FALSE(text.empty());
  // With a null message the record takes the runtime's text for the number. The parameter name
  // survives because ENOENT is a row that keeps it.
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastSysW(ENOENT, nullptr, u"szPath", nullptr, 0));
  ytest::ExpectLastError(Y_E_FILE_NOT_FOUND, text.c_str(), u"szPath");

  // The copying forms: length query, copy with its NUL, too small a buffer.
  YInt32 length = YErrorGetSysMessageW(ENOENT, nullptr, 0);
  // The returned length leaves out the terminating NUL, so buffers below are sized length + 1.
  EXPECT_EQ(static_cast<YInt32>(text.size()), length);
  // Filled with 'x' so that a missing terminator is noticed: the string read back through c_str()
  // would then end in a stray 'x'.
  std::u16string wide(static_cast<size_t>(length) + 1, u'x');
  EXPECT_EQ(length, YErrorGetSysMessageW(ENOENT, wide.data(), length + 1));
  EXPECT_EQ(text, std::u16string(wide.c_str()));
  std::string narrow(static_cast<size_t>(length) + 1, 'x');
  // The narrow form is expected to report the same count as the wide one, which holds as long as
  // the text takes one byte per character.
  EXPECT_EQ(length, YErrorGetSysMessageA(ENOENT, narrow.data(), length + 1));
  EXPECT_EQ(ytest::Narrow(text), std::string(narrow.c_str()));
  // A capacity of 1 has room for the NUL alone, and the text is known not to be empty, so the call
  // must return a negative code.
  EXPECT_LT(YErrorGetSysMessageA(ENOENT, narrow.data(), 1), 0);
  ytest::ExpectNoLastError();  // the getters record nothing

  // A value the runtime has no text for.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetSysMessage(123456, &hText));
  // hText still holds the handle released above, so this shows that the failing getter overwrites
  // its output with null.
  EXPECT_EQ(nullptr, hText);
  ytest::ExpectNoLastError();
  // Setting an error for such a number still works: the record falls back to the family's default
  // message.
  EXPECT_EQ(Y_E_SYS_ERROR, YErrorSetLastSysCallStackA(123456, nullptr, nullptr, nullptr, 0));
  ytest::ExpectLastError(Y_E_SYS_ERROR, u"Sys error occurred", nullptr);

  // Set right before the read, since a library call in between could change errno.
  errno = EDOM;
  EXPECT_EQ(EDOM, YErrorGetLastSysError());
}

TEST_F(ExternalError, EveryMacOSRow) {
  // This table mixes negative and positive numbers, and its ranges run upward from the more
  // negative end: {-24, -17} covers eight numbers.
  const std::vector<Row> rows = {
      {-620, -620, -4, false},   {-108, -108, -4, false},   {25, 25, -4, false},       {-4, -4, -5, false},
      {12, 12, -5, false},       {-2053, -2053, -6, false}, {-1858, -1858, -6, false}, {-1426, -1426, -6, false},
      {-930, -930, -6, false},   {-2702, -2702, -8, false}, {6, 6, -8, false},         {-2111, -2111, -10, false},
      {-50, -50, -10, false},    {-37, -37, -10, false},    {-190, -190, -12, false},  {-92, -92, -12, false},
      {-1429, -1429, -14, false}, {-1425, -1425, -14, false}, {-1407, -1407, -14, false}, {-1310, -1309, -14, false},
      {-1306, -1306, -14, false}, {-1303, -1302, -14, false}, {-189, -189, -14, false}, {-124, -123, -14, false},
      {-65, -65, -14, false},    {-60, -55, -14, false},    {-53, -52, -14, false},    {-48, -44, -14, false},
      {-42, -42, -14, false},    {-40, -40, -14, false},    {-38, -38, -14, false},    {-36, -36, -14, false},
      {-34, -33, -14, false},    {-28, -27, -14, false},    {-24, -17, -14, false},    {14, 14, -14, false},
      {-39, -39, -15, false},    {-120, -120, -19, true},   {-64, -64, -20, true},     {-35, -35, -20, true},
      {-2021, -2021, -21, true}, {-43, -43, -21, true},     {-2110, -2110, -23, true}, {-1410, -1410, -23, true},
      {-29276, -29276, -24, false}, {-61, -61, -24, false}, {-54, -54, -24, false},    {-49, -49, -24, false},
      {7, 7, -24, false},        {-30393, -30393, -30, false}, {-29296, -29296, -30, false},
      {-13001, -13001, -30, false}, {-6971, -6971, -30, false}, {-3259, -3259, -30, false},
      {-2415, -2415, -30, false},
  };
  // These probe the edges: -41 lies in the gap between -42 and -40, and -16 follows the range
  // ending at -17. 99999 is one below the start of the errno numbers, 101000 is past them, and
  // -32050 and -31999 enclose the C++ exception kinds tested below.
  CheckRows(YErrorSetLastMacOS, Y_E_MACOS_ERROR, rows, {-1, 0, -41, -16, 99999, 101000, -32050, -31999});
}

TEST_F(ExternalError, MacOSErrnoAndExceptionRanges) {
  // errno numbers continue through the C runtime family.
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastMacOS(100000 + ENOENT, nullptr, hParam_, nullptr, 0));
  // With ENOENT equal to 2, the call gets 100002. The base of 100000 is taken off for the C
  // runtime record, giving external errors {0, 2, 100002} from the outside in.
  Chain chain = LastChain();
  EXPECT_EQ((std::vector<YResult>{Y_E_FILE_NOT_FOUND, Y_E_SYS_ERROR, Y_E_MACOS_ERROR}), chain.codes);
  EXPECT_EQ((std::vector<YInt32>{0, ENOENT, 100000 + ENOENT}), chain.externalErrors);
  // The name reaches the outermost record through two steps of mapping, because the final ENOENT
  // row keeps it.
  EXPECT_EQ((std::vector<bool>{true, false, false}), chain.paramNames);
  EXPECT_EQ((std::vector<bool>{true, false, false}), chain.callStacks);

  // C++ exception kinds: -95, -96 and the mapped code; the last record
  // carries the call stack.
  struct Case {
    YInt32 err;
    YResult code;
  } cases[] = {
      {-32001, -4},  {-32002, -18}, {-32006, -10}, {-32007, -10}, {-32009, -12},
      {-32011, -8},  {-32012, -17}, {-32013, -17}, {-32014, -14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(c.code, YErrorSetLastMacOS(c.err, nullptr, hParam_, nullptr, 0));
    chain = LastChain();
    EXPECT_EQ((std::vector<YResult>{c.code, Y_E_CPP_ERROR, Y_E_MACOS_ERROR}), chain.codes);
    // The C++ record in the middle has no number of its own and shows 0; only the Mac OS record
    // keeps the original value.
    EXPECT_EQ((std::vector<YInt32>{0, 0, c.err}), chain.externalErrors);
    EXPECT_EQ((std::vector<bool>{true, false, false}), chain.callStacks);
  }
  // Both ends of the exception range, -32049 and -32000, and three kinds beside mapped ones. They
  // are recognised as C++ errors but get no further code, so the chain stops at two records.
  for (YInt32 err : {-32049, -32000, -32003, -32010, -32015}) {
    SCOPED_TRACE(err);
    EXPECT_EQ(Y_E_CPP_ERROR, YErrorSetLastMacOS(err, nullptr, nullptr, nullptr, 0));
    chain = LastChain();
    EXPECT_EQ((std::vector<YResult>{Y_E_CPP_ERROR, Y_E_MACOS_ERROR}), chain.codes);
    EXPECT_EQ((std::vector<bool>{true, false}), chain.callStacks);
  }
}

TEST_F(ExternalError, EveryKernelRowWithoutParameterName) {
  const std::vector<Row> rows = {
      {3, 3, -14, false}, {4, 4, -10, false}, {5, 5, -1, false}, {49, 49, -30, false},
  };
  // 2, 6, 48 and 50 border the mapped numbers 3 to 5 and 49. Zero is again recorded as an error.
  CheckRows(YErrorSetLastExternal, Y_E_EXTERNAL_ERROR, rows, {0, 1, 2, 6, 48, 50});
}

TEST_F(ExternalError, FamiliesWithoutMessageSourceTakeDefaultOrGivenMessages) {
  HYString hText = nullptr;
  // These two families have no text to look up, so the getters fail even for numbers that have a
  // mapped code, and they leave the last error alone.
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetMacOSMessage(-43, &hText));
  EXPECT_EQ(Y_E_INVALID_ARGUMENT, YErrorGetExternalMessage(5, &hText));
  ytest::ExpectNoLastError();
  EXPECT_EQ(Y_E_MACOS_ERROR, YErrorSetLastMacOSW(-1, nullptr, nullptr, nullptr, 0));
  ytest::ExpectLastError(Y_E_MACOS_ERROR, u"MacOS error occurred", nullptr);
  // The caller's message and the kept name are both found on the outermost record, here the mapped
  // one.
  EXPECT_EQ(Y_E_FILE_NOT_FOUND, YErrorSetLastMacOSA(-43, "own text", "szName", nullptr, 0));
  ytest::ExpectLastError(Y_E_FILE_NOT_FOUND, u"own text", u"szName");
  // The name is passed but expected to be absent, since the row for 49 does not keep it.
  EXPECT_EQ(Y_E_TIMED_OUT, YErrorSetLastExternalW(49, u"waited", u"hPort", nullptr, 0));
  ytest::ExpectLastError(Y_E_TIMED_OUT, u"waited", nullptr);
  // An unmapped number has only the family record, so the given message appears there directly.
  EXPECT_EQ(Y_E_EXTERNAL_ERROR, YErrorSetLastExternalMessageA(0, "kern", nullptr, nullptr, 0));
  ytest::ExpectLastError(Y_E_EXTERNAL_ERROR, u"kern", nullptr);
}

TEST_F(ExternalError, TextFormsPutTheExternalCallStackOnTheFamilyRecord) {
  using Form = YResult (*)();
  // The numbers used here all have a mapped code, so each form builds two records and the test can
  // tell the mapped record from the family record that should hold the external stack.
  const Form forms[] = {
      [] { return YErrorSetLastComCallStackA(Hr(0x80004005u), nullptr, nullptr, "   at CoCreateInstance\r\n", 0); },
      [] { return YErrorSetLastComMessageW(Hr(0x80004005u), nullptr, nullptr, u"   at CoCreateInstance\r\n", 0); },
      [] { return YErrorSetLastSysCallStackW(EINVAL, nullptr, nullptr, u"   at open\r\n", 0); },
      [] { return YErrorSetLastSysMessageA(EINVAL, nullptr, nullptr, "   at open\r\n", 0); },
      [] { return YErrorSetLastMacOSCallStackA(-50, nullptr, nullptr, "   at FSOpen\r\n", 0); },
      [] { return YErrorSetLastExternalA(4, nullptr, nullptr, "   at mach_msg\r\n", 0); },
  };
  for (Form form : forms) {
    EXPECT_LT(form(), 0);
    // Declared inside the loop so that each form's error is taken before the next one runs; hInner
    // is reached through it and is used only within this scope.
    Taken last;
    ASSERT_NE(nullptr, last.hError);
    // The external stack must not appear on the mapped record, only on the one below.
    EXPECT_EQ(nullptr, last.hError->externalCallStack);
    HYError hInner = last.hError->innerError;
    ASSERT_NE(nullptr, hInner);
    HYString hStack = nullptr;
    Y_ASSERT_OK(YErrorGetCallStackString(hInner, &hStack));
    std::u16string stack = ytest::ShownTextW(hStack);
    YStringUnref(hStack);
    // Position 0 means that the outside frames open the text, before the marker line that closes
    // them.
    EXPECT_EQ(0u, stack.find(u"   at ")) << ytest::Narrow(stack);
    EXPECT_NE(std::u16string::npos, stack.find(u"   --- End of external call stack ---")) << ytest::Narrow(stack);
  }
}

// The reporting helpers: not inlined, and each does work after its call so
// that the call stays a real call with its own frame.
volatile YInt32 gSink = 0;

// Maps directly through the C runtime table, so the error has two records: the mapped one and the
// family one.
extern "C" __attribute__((noinline)) YResult ReportSysHere() {
  YResult result = YErrorSetLastSysW(ENOENT, nullptr, u"szPath", nullptr, 0);
  gSink = gSink + 1;
  return result;
}

// 0x80070002 carries Win32 number 2, so the report passes through the COM and Win32 families and
// ends with three records.
extern "C" __attribute__((noinline)) YResult ReportComHere() {
  YResult result = YErrorSetLastComCallStackW(Hr(0x80070002u), nullptr, nullptr, nullptr, 0);
  gSink = gSink + 1;
  return result;
}

// -32001 takes the route through the C++ error record, again three records deep but by another
// path.
extern "C" __attribute__((noinline)) YResult ReportMacOSHere() {
  YResult result = YErrorSetLastMacOS(-32001, nullptr, nullptr, nullptr, 0);
  gSink = gSink + 1;
  return result;
}

// 49 is a mapped kernel number, which gives a two-record chain through the narrow text form.
extern "C" __attribute__((noinline)) YResult ReportKernelHere() {
  YResult result = YErrorSetLastExternalA(49, nullptr, nullptr, nullptr, 0);
  gSink = gSink + 1;
  return result;
}

TEST_F(ExternalError, TheCapturedCallStackBeginsWithTheCaller) {
  using Report = YResult (*)();
  // The four helpers reach the capture through different families and mapping depths, and in each
  // case the first frame must be the helper itself, not a function of the runtime.
  const Report reports[] = {ReportSysHere, ReportComHere, ReportMacOSHere, ReportKernelHere};
  for (Report report : reports) {
    EXPECT_LT(report(), 0);
    Taken last;
    ASSERT_NE(nullptr, last.hError);
    // Stops the test before frames[0] is read from a record without frames.
    ASSERT_GT(last.hError->frameCount, 0);
    auto start = static_cast<YUInt64>(reinterpret_cast<uintptr_t>(report));
    // The frame is the return address behind the call, so it lies strictly after the helper's
    // entry point.
    EXPECT_GT(last.hError->frames[0], start);
    // 256 bytes is enough for these very small helpers. A helper that grows could place its return
    // address beyond the limit and fail although the capture is right.
    EXPECT_LT(last.hError->frames[0], start + 256);
  }
}

}  // namespace
