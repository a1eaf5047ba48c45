// Debug output: lines of text for a developer, sent to an attached debugger
// or else to the process's standard error.  The raw layer takes plain texts,
// allocates nothing and reports nothing; the reporting layer takes strings and
// composite formats and reports its failures.  Also the static type YDebug.
#include "core/types/types_private.h"

#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"
#include "core/text.h"
#include "platform/platform.h"

#include <cstdarg>
#include <cstring>

namespace {

// Debuggers take texts below this many UTF-16 units in one call.
constexpr YInt32 kDebuggerChunk = 16384;
// YDebugWrite compares the error of a refused console write with these two codes and ends quietly
// on either. Other codes are reported.
constexpr YUInt32 kWin32InvalidHandle = 6;
constexpr YUInt32 kWin32InvalidFunction = 1;

// Each name is held in both widths, so that neither raw form has to convert or allocate to print
// it.
struct LevelName {
  YTraceEventType level;
  const YAChar* charName;
  const YWChar* wideName;
};

// One row per single level; anything else is "OTHER" in the raw layer.
constexpr LevelName kLevelNames[] = {
    {ytetCritical, "CRITICAL", u"CRITICAL"},           // 1
    {ytetError, "ERROR", u"ERROR"},                    // 2
    {ytetWarning, "WARNING", u"WARNING"},              // 4
    {ytetInformation, "INFORMATION", u"INFORMATION"},  // 8
    {ytetVerbose, "VERBOSE", u"VERBOSE"},              // 16
};
static_assert(sizeof kLevelNames / sizeof kLevelNames[0] == 5, "five single levels");

// Matches by equality, not by bits: 4 finds "WARNING", while a combination such as 1 | 2 = 3 finds
// no row and gives nullptr. The callers differ on that: the raw line forms print "OTHER",
// YDebugLogV refuses the level. The row returned is static and must not be freed.
const LevelName* FindLevel(YTraceEventType level) {
  for (const LevelName& row : kLevelNames) {
    if (row.level == level) return &row;
  }
  return nullptr;
}

// Counts units up to the terminator, not characters, so a surrogate pair counts as two. The text
// must not be null; WriteRaw tests that first.
template <typename Char>
YSizeType TextLength(const Char* szText) {
  YSizeType length = 0;
  while (szText[length] != 0) ++length;
  return length;
}

// The raw write of either width: the debugger, or one console write of the
// whole text to standard error.
template <typename Char>
YBoolean WriteRaw(const Char* szText, void (*outputDebugString)(const Char*),
                  int (*writeConsole)(void*, const Char*, uint32_t, uint32_t*)) {
  if (szText == nullptr) return Y_FALSE;
  // An attached debugger takes the place of standard error. Its output function returns nothing,
  // so Y_TRUE here means handed over, not shown.
  if (YPlatformIsDebuggerPresent()) {
    outputDebugString(szText);
    return Y_TRUE;
  }
  void* hStdError = YPlatformGetStdHandle(Y_PLATFORM_STD_ERROR_HANDLE);
  // A missing standard error and a failed look-up both give Y_FALSE here; YDebugWrite tells the
  // two apart.
  if (hStdError == nullptr || hStdError == Y_PLATFORM_INVALID_HANDLE_VALUE) return Y_FALSE;
  YSizeType length = TextLength(szText);
  // The console call takes a 32-bit count, and a longer length would lose its upper bits in the
  // cast below.
  if (length > 0xFFFFFFFFu) return Y_FALSE;
  uint32_t written = 0;
  if (!writeConsole(hStdError, szText, static_cast<uint32_t>(length), &written)) return Y_FALSE;
  // A short write counts as a failure, although its first part has already gone out.
  return written == length ? Y_TRUE : Y_FALSE;
}

// The pieces of one line, each one raw write; the first failure ends the line.
template <typename Char>
YBoolean WriteLineRaw(const Char* szLevelName, const Char* szSeparator, const Char* szLineEnd, const Char* szSource,
                      const Char* szText, YBoolean (*write)(const Char*)) {
  // Level 4 with source "Net" and text "slow" gives "WARNING: Net: slow" and the line end in six
  // writes; without a source there are four. A failure part-way leaves the pieces already written,
  // and no lock is held across them here, so lines of different threads can mix.
  if (!write(szLevelName) || !write(szSeparator)) return Y_FALSE;
  if (szSource != nullptr && szSource[0] != 0) {
    if (!write(szSource) || !write(szSeparator)) return Y_FALSE;
  }
  if (!write(szText)) return Y_FALSE;
  return write(szLineEnd);
}

// The debugger takes a long text in pieces of at most 16,383 units, each
// copied into one buffer and terminated there.
YResult WriteToDebuggerInPieces(const YWChar* szText, YInt32 length) {
  void* pBlock = nullptr;
  // One buffer serves all the pieces. It has 16,384 units, one more than the largest piece, which
  // leaves index 16,383 for the terminator.
  Y_CHECK(YMemoryAllocateArray(sizeof(YWChar), kDebuggerChunk, &pBlock));
  YWChar* pBuffer = static_cast<YWChar*>(pBlock);
  YInt32 offset = 0;
  YResult result = Y_OK;
  while (offset < length) {
    YInt32 count = length - offset;
    // A text of 40,000 units goes out as 16,383, 16,383 and 7,234.
    if (count > kDebuggerChunk - 1) count = kDebuggerChunk - 1;
    result = YMemoryCopyArray(sizeof(YWChar), pBuffer, szText + offset, count);
    // Leaves the loop rather than the function, so that the buffer is still freed below.
    if (Y_FAILED(result)) break;
    pBuffer[count] = 0;
    YPlatformOutputDebugStringW(pBuffer);
    offset += count;
  }
  YMemoryFree(pBlock);
  return Y_FAILED(result) ? result : Y_OK;
}

}  // namespace

// ---- Raw layer ----------------------------------------------------------------------------

extern "C" YBoolean YDebugWriteRawA(const YAChar* szText) noexcept {
  return WriteRaw<char>(szText, YPlatformOutputDebugStringA, YPlatformWriteConsoleA);
}

extern "C" YBoolean YDebugWriteRawW(const YWChar* szText) noexcept {
  return WriteRaw<char16_t>(szText, YPlatformOutputDebugStringW, YPlatformWriteConsoleW);
}

extern "C" YBoolean YDebugWriteLineRawA(YTraceEventType level, const YAChar* szSource,
                                        const YAChar* szText) noexcept {
  // Tested before the first piece; otherwise a null text would fail only after the level name had
  // been written.
  if (szText == nullptr) return Y_FALSE;
  const LevelName* pLevel = FindLevel(level);
  return WriteLineRaw<char>(pLevel != nullptr ? pLevel->charName : "OTHER", ": ", "\r\n", szSource, szText,
                            YDebugWriteRawA);
}

extern "C" YBoolean YDebugWriteLineRawW(YTraceEventType level, const YWChar* szSource,
                                        const YWChar* szText) noexcept {
  if (szText == nullptr) return Y_FALSE;
  const LevelName* pLevel = FindLevel(level);
  return WriteLineRaw<char16_t>(pLevel != nullptr ? pLevel->wideName : u"OTHER", u": ", u"\r\n", szSource, szText,
                                YDebugWriteRawW);
}

// ---- Reporting layer: plain writes ---------------------------------------------------------

extern "C" YResult YDebugWrite(HYString hText) noexcept {
  YInt32 length = 0;
  const YWChar* szText = nullptr;
  Y_CHECK(YStringGetBufferW(hText, &length, &szText));
  // An empty text succeeds before the debugger or standard error is looked at.
  if (length == 0) return Y_OK;
  if (YPlatformIsDebuggerPresent()) {
    // Up to 16,383 units go straight from the string's own buffer, with no allocation. At 16,384
    // the text is split, here into 16,383 and 1.
    if (length < kDebuggerChunk) {
      YPlatformOutputDebugStringW(szText);
      return Y_OK;
    }
    return WriteToDebuggerInPieces(szText, length);
  }
  void* hStdError = YPlatformGetStdHandle(Y_PLATFORM_STD_ERROR_HANDLE);
  // A process without a standard error has nowhere to write, which is a success in this layer and
  // Y_FALSE in the raw one.
  if (hStdError == nullptr) return Y_OK;
  // This value means that the look-up itself failed, so the platform's error is reported.
  if (hStdError == Y_PLATFORM_INVALID_HANDLE_VALUE) {
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at GetStdHandle\r\n", 0);
  }
  uint32_t written = 0;
  if (!YPlatformWriteConsoleW(hStdError, szText, static_cast<uint32_t>(length), &written)) {
    // Read at once, before another platform call can replace it, and kept for both the test and
    // the report.
    YUInt32 error = YPlatformGetLastError();
    // A standard error that is not a console refuses console writes so.
    if (error == kWin32InvalidHandle || error == kWin32InvalidFunction) return Y_OK;
    return YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at WriteConsoleW\r\n", 0);
  }
  if (written != static_cast<uint32_t>(length)) {
    return Y_REPORT(Y_E_IO_ERROR, u"Not all chars were outputed to stderr", nullptr);
  }
  return Y_OK;
}

// The text reaches YDebugWrite as a string, so it follows the same rules for empty texts, long
// texts and failures.
extern "C" YResult YDebugWriteA(const YAChar* szText) noexcept {
  return ycore::WithWrappedText(szText, [&](HYString hText) { return YDebugWrite(hText); });
}

extern "C" YResult YDebugWriteW(const YWChar* szText) noexcept {
  return ycore::WithWrappedText(szText, [&](HYString hText) { return YDebugWrite(hText); });
}

// ---- Reporting layer: formatted writes ---------------------------------------------------------

extern "C" YResult YDebugWriteFormatV(HYString hFormat, va_list args) noexcept {
  HYString hText = nullptr;
  // If formatting fails there is no text to release. After it, hText belongs to this function and
  // is released whether or not the write succeeds.
  Y_CHECK(YStringFormatArgs(&hText, hFormat, args));
  YResult result = YDebugWrite(hText);
  YStringUnref(hText);
  return result;
}

extern "C" YResult YDebugWriteFormatVA(const YAChar* szFormat, va_list args) noexcept {
  // The argument list can be walked once, so each of these forms passes it down a single path that
  // ends in one YStringFormatArgs call.
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YDebugWriteFormatV(hFormat, args); });
}

extern "C" YResult YDebugWriteFormatVW(const YWChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YDebugWriteFormatV(hFormat, args); });
}

extern "C" YResult YDebugWriteFormat(HYString hFormat, ...) noexcept {
  // The macro supplies args; its second argument is the last named parameter, after which the
  // variable arguments begin.
  Y_VARIADIC_FORM(YDebugWriteFormatV(hFormat, args), hFormat);
}

extern "C" YResult YDebugWriteFormatA(const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugWriteFormatVA(szFormat, args), szFormat);
}

extern "C" YResult YDebugWriteFormatW(const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugWriteFormatVW(szFormat, args), szFormat);
}

// ---- Reporting layer: lines ------------------------------------------------------------------

extern "C" YResult YDebugLogV(YTraceEventType level, HYString hSource, HYString hFormat, va_list args) noexcept {
  const LevelName* pLevel = FindLevel(level);
  // Refused before anything is formatted or written, unlike the raw line forms, which print such a
  // level as "OTHER".
  if (pLevel == nullptr) return Y_REPORT_INVALID_ENUM(level);
  HYString hText = nullptr;
  // Formatted before the first write, so that a bad format or argument leaves no half line in the
  // output.
  Y_CHECK(YStringFormatArgs(&hText, hFormat, args));
  YResult result = YDebugWriteW(pLevel->wideName);
  // From here each piece is written only if the ones before it succeeded. The function does not
  // return early, because hText must be released at the end.
  if (Y_SUCCEEDED(result)) result = YDebugWriteW(u": ");
  // Without a source its separator is left out too, giving "ERROR: text" rather than "ERROR: :
  // text".
  if (Y_SUCCEEDED(result) && !YStringIsNullOrEmpty(hSource)) {
    result = YDebugWrite(hSource);
    if (Y_SUCCEEDED(result)) result = YDebugWriteW(u": ");
  }
  if (Y_SUCCEEDED(result)) result = YDebugWrite(hText);
  if (Y_SUCCEEDED(result)) result = YDebugWriteW(u"\r\n");
  YStringUnref(hText);
  // A success code other than Y_OK from a write is turned into Y_OK; failures pass unchanged.
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YDebugLogVA(YTraceEventType level, const YAChar* szSource, const YAChar* szFormat,
                               va_list args) noexcept {
  return ycore::WithWrappedText(szSource, szFormat, [&](HYString hSource, HYString hFormat) {
    return YDebugLogV(level, hSource, hFormat, args);
  });
}

extern "C" YResult YDebugLogVW(YTraceEventType level, const YWChar* szSource, const YWChar* szFormat,
                               va_list args) noexcept {
  return ycore::WithWrappedText(szSource, szFormat, [&](HYString hSource, HYString hFormat) {
    return YDebugLogV(level, hSource, hFormat, args);
  });
}

// For a source that is already a string beside a plain format: the format alone is wrapped and
// hSource passes through as it is.
extern "C" YResult YDebugLogFormatVA(YTraceEventType level, HYString hSource, const YAChar* szFormat,
                                     va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YDebugLogV(level, hSource, hFormat, args); });
}

extern "C" YResult YDebugLogFormatVW(YTraceEventType level, HYString hSource, const YWChar* szFormat,
                                     va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) { return YDebugLogV(level, hSource, hFormat, args); });
}

extern "C" YResult YDebugLog(YTraceEventType level, HYString hSource, HYString hFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugLogV(level, hSource, hFormat, args), hFormat);
}

extern "C" YResult YDebugLogA(YTraceEventType level, const YAChar* szSource, const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugLogVA(level, szSource, szFormat, args), szFormat);
}

extern "C" YResult YDebugLogW(YTraceEventType level, const YWChar* szSource, const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugLogVW(level, szSource, szFormat, args), szFormat);
}

extern "C" YResult YDebugLogFormatA(YTraceEventType level, HYString hSource, const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugLogFormatVA(level, hSource, szFormat, args), szFormat);
}

extern "C" YResult YDebugLogFormatW(YTraceEventType level, HYString hSource, const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YDebugLogFormatVW(level, hSource, szFormat, args), szFormat);
}

// ---- The static type YDebug ------------------------------------------------------------------

namespace {

HYType gDebugType = nullptr;

// A static type has no instances, so the record gives no instance size and no dispose function.
// The record has static storage, so its address stays valid after YDebugDefineType returns.
constexpr YObjectTypeRecord kDebugRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YDebug",
    .isStatic = Y_TRUE,
});

}  // namespace

// Written out rather than made by Y_DEFINE_TYPE_FUNCTIONS: the argument is
// named phType here, and its NULL check reports that name.
extern "C" YResult YDebugDefineType(HYType* phType) noexcept {
  Y_CHECK_ARG_NULL(phType);
  return ycore::TypeDefineFrom(&kDebugRecord, sizeof kDebugRecord, phType);
}

extern "C" YResult YDebugTypeOf(HYType* phType) noexcept {
  return ycore::TypeOfVariable(YDebugDefineType, &gDebugType, phType);
}
