// Call stacks: the return addresses of the calling thread and their text, one
// "   at module!function" line per frame, through the platform's symbol
// handler.  The error machinery relies on this unit, so it works with plain
// C-heap buffers and writes its own failures only as raw debug lines.
#include "core/types/types_private.h"

#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Pins four slots of eight bytes, 4 * 8 = 32 in all; a change to the order or size of the fields
// of YCallStackEntry stops the build here.
static_assert(sizeof(YCallStackEntry) == 32 && offsetof(YCallStackEntry, Addr) == 0 &&
                  offsetof(YCallStackEntry, Function) == 8 && offsetof(YCallStackEntry, File) == 16 &&
                  offsetof(YCallStackEntry, Line) == 24,
              "YCallStackEntry layout");

namespace {

// The most frames one capture returns; YCallStackCapture keeps an array of this many addresses on
// its own stack.
constexpr YInt32 kMaxFrames = 256;
constexpr YInt32 kFrameGrowth = 32;
constexpr YSizeType kBufferGrowth = 256;
constexpr YInt32 kMaxName = 1024;
// The size of the on-stack path buffers, NUL included. A query that reports a length of 260 or
// more is taken as not fitting, and its result is dropped.
constexpr uint32_t kPathBuffer = 260;

// Process-wide state; changed only while the core starts and stops, read
// under the symbol lock.
bool gUseSymbols = false;
YCriticalSection gSymbolLock;
bool gSymbolLockReady = false;
// Set at the end of a start-up with symbols enabled and cleared in YCallStackUninit. While it is
// false, capturing returns no frames, and adding or removing modules does nothing.
bool gHandlerStarted = false;
YAChar* gSymPath = nullptr;
YSizeType gSymPathLength = 0;
YSizeType gSymPathCapacity = 0;
YAChar gDigits[65];  // 64 binary digits and the NUL; guarded by the symbol lock

void WriteError(const YAChar* szSource, const YAChar* szText) { YDebugWriteLineRawA(ytetError, szSource, szText); }

// Holds the symbol lock for one scope, or does nothing while the critical section is not ready, so
// callers need no test of their own when symbols are disabled.
class SymbolLock {
 public:
  SymbolLock() noexcept {
    if (gSymbolLockReady) YCriticalSectionEnter(&gSymbolLock);
    // The destructor goes by this copy and not by the global flag, so leaving always matches what
    // this object did on entry.
    entered_ = gSymbolLockReady;
  }
  ~SymbolLock() {
    if (entered_) YCriticalSectionLeave(&gSymbolLock);
  }
  SymbolLock(const SymbolLock&) = delete;
  SymbolLock& operator=(const SymbolLock&) = delete;

 private:
  bool entered_;
};

// The colon counts as a separator too, so the file name in "C:a.dll" is "a.dll".
bool IsSeparator(YAChar c) { return c == '\\' || c == '/' || c == ':'; }

// The length of the directory part of a path (the text before its last
// separator); 0 when there is none or the separator comes first.
YSizeType DirectoryLength(const YAChar* szPath, YSizeType length) {
  // Scans back from the end and needs no terminating NUL. For "C:\bin\a.dll" with length 12, the
  // last separator is at index 6, so the result is 6 and covers "C:\bin".
  for (YSizeType i = length; i > 0; --i) {
    if (IsSeparator(szPath[i - 1])) return i - 1;
  }
  return 0;
}

// The file-name part of a path: the text after its last separator.
const YAChar* FileNamePart(const YAChar* szPath) {
  const YAChar* pName = szPath;
  for (const YAChar* p = szPath; *p != 0; ++p) {
    if (IsSeparator(*p)) pName = p + 1;
  }
  // A path that ends in a separator gives an empty string, not NULL, so callers test the first
  // character before using the name.
  return pName;
}

bool EqualIgnoringCase(const YAChar* a, const YAChar* b, YSizeType length) {
  for (YSizeType i = 0; i < length; ++i) {
    if (YACharToUpper(a[i]) != YACharToUpper(b[i])) return false;
  }
  return true;
}

// The file name of the module that contains an address, in szBuffer; NULL
// when it cannot be found.
const YAChar* ModuleFileName(const void* address, void** phModule, YAChar* szBuffer, uint32_t size) {
  void* hModule = YCallStackGetModuleFromAddressRaw(address);
  // Stored before the name is looked up, so the caller gets the module handle even when NULL is
  // returned because the name could not be read.
  if (phModule != nullptr) *phModule = hModule;
  if (hModule == nullptr) return nullptr;
  uint32_t length = YPlatformGetModuleFileNameA(hModule, szBuffer, size);
  // A length that reaches the buffer size means the name did not fit; a truncated path would name
  // the wrong file, so it counts as not found.
  if (length == 0 || length >= size) return nullptr;
  return szBuffer;
}

void AddDirectoryOfModuleFile(void* hModule) {
  YAChar szPath[kPathBuffer];
  uint32_t length = YPlatformGetModuleFileNameA(hModule, szPath, kPathBuffer);
  if (length == 0 || length >= kPathBuffer) return;
  YCallStackAddDirectoryToSymPath(szPath, length);
}

void AddDirectory(uint32_t (*query)(char*, uint32_t)) {
  YAChar szPath[kPathBuffer];
  uint32_t length = query(szPath, kPathBuffer);
  if (length == 0 || length >= kPathBuffer) return;
  YCallStackAddToSymPath(szPath, length);
}

void AddEnvironmentDirectory(const YAChar* szName) {
  YInt32 length = 0;
  const YAChar* szValue = YCoreGetEnvironmentVariableRaw(szName, &length);
  if (szValue == nullptr) return;
  YAChar szCopy[kPathBuffer];
  std::memcpy(szCopy, szValue, static_cast<YSizeType>(length) + 1);
  YCallStackAddToSymPath(szCopy, static_cast<YSizeType>(length));
}

// One piece of a frame line, appended or written.
bool Append(bool toDebugOutput, YAChar** ppBuffer, YSizeType* pLength, YSizeType* pCapacity, const YAChar* szText) {
  return YCallStackAppendOrWrite(toDebugOutput ? Y_TRUE : Y_FALSE, ppBuffer, pLength, pCapacity, szText, -1) != 0;
}

// The pieces of one frame line, in order; false when a piece failed.
bool AppendFrame(YUInt64 address, bool toDebugOutput, YAChar** ppBuffer, YSizeType* pLength,
                 YSizeType* pCapacity) {
  YAChar szName[kMaxName + 1];
  YUInt64 symbolDisplacement = 0;
  bool hasSymbol = YPlatformSymFromAddr(address, szName, sizeof szName, &symbolDisplacement) != 0;
  if (!hasSymbol && ycore::CoreUseDebugOutput()) {
    YDebugWriteLineRawA(ytetInformation, "YCallStackToString", "SymFromAddr failed");
  }
  YAChar szFile[kMaxName + 1];
  uint32_t line = 0;
  uint32_t lineDisplacement = 0;
  bool hasLine = YPlatformSymGetLineFromAddr(address, szFile, sizeof szFile, &line, &lineDisplacement) != 0;
  if (!hasLine && ycore::CoreUseDebugOutput()) {
    YDebugWriteLineRawA(ytetInformation, "YCallStackToString", "SymGetLineFromAddr64 failed");
  }
  // A module that cannot be found is no failure: the line then goes straight from "   at " to the
  // symbol.
  YAChar szModule[kPathBuffer];
  const YAChar* szModuleFile =
      ModuleFileName(reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), nullptr, szModule, kPathBuffer);
  const YAChar* szModuleName = szModuleFile != nullptr ? FileNamePart(szModuleFile) : nullptr;

  if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, "   at ")) return false;
  if (szModuleName != nullptr && szModuleName[0] != 0) {
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, szModuleName)) return false;
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, "!")) return false;
  }
  // Without a symbol the address stands in for the name, as 16 hexadecimal digits.
  // YCallStackFormatNumber returns a pointer into the shared gDigits, so each result has to be
  // appended before the next number is formatted.
  const YAChar* szSymbol = hasSymbol ? szName : YCallStackFormatNumber(address, Y_TRUE, 16);
  if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, szSymbol)) return false;
  YUInt64 displacement = 0;
  if (hasLine) {
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, " in ")) return false;
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, szFile)) return false;
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, ":line ")) return false;
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, YCallStackFormatNumber(line, Y_FALSE, 10))) return false;
    displacement = lineDisplacement;
  } else if (hasSymbol) {
    displacement = symbolDisplacement;
  }
  if (displacement != 0) {
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, " + 0x")) return false;
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, YCallStackFormatNumber(displacement, Y_FALSE, 16))) {
      return false;
    }
    if (!Append(toDebugOutput, ppBuffer, pLength, pCapacity, " bytes")) return false;
  }
  return Append(toDebugOutput, ppBuffer, pLength, pCapacity, "\r\n");
}

}  // namespace

// ---- Start-up and shut-down ------------------------------------------------------------------

extern "C" YResult YCallStackInit(void) noexcept {
  // Only the presence of the variable counts; its value is not looked at.
  gUseSymbols = YCoreGetEnvironmentVariableRaw("Y_CALL_STACK_USE_SYMBOLS", nullptr) != nullptr;
  if (!gUseSymbols) return Y_OK;
  // The critical section has to exist before the SymbolLock below is built, since that object
  // enters it only when the flag is set. The flag also keeps a repeated start-up from initializing
  // it twice.
  if (!gSymbolLockReady) {
    YCriticalSectionInit(&gSymbolLock);
    gSymbolLockReady = true;
  }
  SymbolLock lock;
  AddDirectory(YPlatformGetCurrentDirectoryA);
  AddDirectory(YPlatformGetWindowsDirectoryA);
  AddDirectory(YPlatformGetSystemDirectoryA);
  AddEnvironmentDirectory("_NT_SYMBOL_PATH");
  AddEnvironmentDirectory("_NT_ALTERNATE_SYMBOL_PATH");
  AddDirectoryOfModuleFile(nullptr);
  // The address of a variable of this unit finds the module this code was linked into, which may
  // be a library apart from the executable. If both lie in the same directory, the duplicate test
  // in YCallStackAddToSymPath drops the second entry.
  void* hCore = YCallStackGetModuleFromAddressRaw(reinterpret_cast<const void*>(&gUseSymbols));
  if (hCore != nullptr) AddDirectoryOfModuleFile(hCore);
  uint32_t options = Y_PLATFORM_SYMOPT_STANDARD;
  if (ycore::CoreUseDebugOutput()) options |= Y_PLATFORM_SYMOPT_DEBUG;
  if (!YPlatformSymSetOptions(options)) WriteError("YCallStackInit", "SymSetOptions failed");
  if (!YPlatformSymInitialize(gSymPath)) WriteError("YCallStackInit", "SymInitialize failed");
  gHandlerStarted = true;
  return Y_OK;
}

extern "C" YResult YCallStackUninit(void) noexcept {
  {
    // The inner block ends the lock's scope before the critical section is disposed of below;
    // otherwise the destructor would leave a critical section that no longer exists.
    SymbolLock lock;
    if (gHandlerStarted) {
      if (!YPlatformSymCleanup()) WriteError("YCallStackUninit", "SymCleanup failed");
      gHandlerStarted = false;
    }
    std::free(gSymPath);
    gSymPath = nullptr;
    gSymPathLength = 0;
    gSymPathCapacity = 0;
  }
  if (gSymbolLockReady) {
    // Cleared before disposal, so a SymbolLock built from here on does not enter the critical
    // section.
    gSymbolLockReady = false;
    YCriticalSectionDispose(&gSymbolLock);
  }
  return Y_OK;
}

// ---- Modules ----------------------------------------------------------------------------------

extern "C" void YCallStackAddModule(const void* address) noexcept {
  if (!gHandlerStarted) return;
  SymbolLock lock;
  void* hModule = nullptr;
  YAChar szFile[kPathBuffer];
  const YAChar* szFileName = ModuleFileName(address, &hModule, szFile, kPathBuffer);
  if (szFileName == nullptr) return;
  // The result is true only when the path has grown, so the handler gets a new search path only
  // then and not for another module from a known directory.
  if (YCallStackAddDirectoryToSymPath(szFileName, std::strlen(szFileName))) {
    if (!YPlatformSymSetSearchPath(gSymPath)) WriteError("YCallStackAddModule", "SymSetSearchPath failed");
  }
  const YAChar* szModuleName = FileNamePart(szFileName);
  if (szModuleName[0] == 0) return;
  YUInt64 base = 0;
  uint32_t size = 0;
  if (!YPlatformGetModuleInformation(hModule, &base, &size)) {
    WriteError("YCallStackAddModule", "GetModuleInformation failed");
    return;
  }
  // A zero result from the load counts as a failure only together with a non-zero last error.
  // Clearing the error first keeps a code left by an earlier call from being reported as a load
  // failure.
  YPlatformSetLastError(0);
  if (!YPlatformSymLoadModule(szFileName, szModuleName, base, size) && YPlatformGetLastError() != 0) {
    WriteError("YCallStackAddModule", "SymLoadModuleEx failed");
  }
}

extern "C" void YCallStackRemoveModule(const void* address) noexcept {
  if (!gHandlerStarted) return;
  SymbolLock lock;
  void* hModule = YCallStackGetModuleFromAddressRaw(address);
  if (hModule == nullptr) return;
  YUInt64 base = 0;
  uint32_t size = 0;
  if (!YPlatformGetModuleInformation(hModule, &base, &size)) {
    WriteError("YCallStackRemoveModule", "GetModuleInformation failed");
    return;
  }
  // Unloading goes by base address alone. The directory that YCallStackAddModule may have added
  // stays in the search path.
  if (!YPlatformSymUnloadModule(base)) WriteError("YCallStackRemoveModule", "SymUnloadModule64 failed");
}

extern "C" void* YCallStackGetModuleFromAddressRaw(const void* address) noexcept {
  void* hModule = YPlatformGetModuleFromAddress(address);
  if (hModule == nullptr) WriteError("YCallStackGetModuleFromAddressRaw", "VirtualQuery failed");
  return hModule;
}

// ---- Capture -------------------------------------------------------------------------------------

// Not inlined, so that its own frame is always the one it leaves out.
extern "C" __attribute__((noinline)) YUInt64* YCallStackCapture(YInt32 skipFrames, YInt32* pFrameCount) noexcept {
  if (pFrameCount == nullptr) {
    WriteError("YCallStackCapture", "pFrameCount in NULL");
    return nullptr;
  }
  *pFrameCount = 0;
  if (!gHandlerStarted) return nullptr;
  // A negative count is taken as 0, then one is added for this function's own frame: 2 becomes 3.
  // Y_INT32_MAX is passed on without the addition.
  uint32_t skip = skipFrames < 0 ? 0u : static_cast<uint32_t>(skipFrames);
  if (skipFrames != Y_INT32_MAX) ++skip;
  void* arAddresses[kMaxFrames];
  uint32_t count = 0;
  {
    SymbolLock lock;
    count = YPlatformCaptureStackBackTrace(skip, kMaxFrames, arAddresses);
  }
  if (count == 0) return nullptr;
  // Room in steps of 32 frames.
  YSizeType capacity = (static_cast<YSizeType>(count) + kFrameGrowth - 1) / kFrameGrowth * kFrameGrowth;
  // With 33 frames the capacity is (33 + 31) / 32 * 32 = 64 entries, with 32 it is 32. Only the
  // first count entries are filled. The array belongs to the caller, who releases it with
  // std::free.
  YUInt64* arFrames = static_cast<YUInt64*>(std::malloc(capacity * sizeof(YUInt64)));
  if (arFrames == nullptr) {
    WriteError("YCallStackCapture", "realloc failed");
    return nullptr;
  }
  for (uint32_t i = 0; i < count; ++i) arFrames[i] = reinterpret_cast<uintptr_t>(arAddresses[i]);
  *pFrameCount = static_cast<YInt32>(count);
  return arFrames;
}

// ---- Text --------------------------------------------------------------------------------------------

extern "C" YAChar* YCallStackToString(const YUInt64* arFrames, YInt32 frameCount, YBoolean toDebugOutput,
                                      YInt32* pLength) noexcept {
  bool toText = toDebugOutput == 0;
  const YAChar* szFailure = nullptr;
  // Only the text form needs pLength; YCallStackWriteToDebugOutput passes NULL for it.
  if (toText && pLength == nullptr) {
    WriteError("YCallStackToString", "pLength is NULL");
    return nullptr;
  }
  // Zero frames are valid even with a NULL array and without a started handler.
  // YCallStackCaptureToString relies on this when a capture returns nothing.
  if (arFrames == nullptr && frameCount != 0) {
    szFailure = "arFrames is NULL";
  } else if (frameCount < 0) {
    szFailure = "frameCount is less than zero";
  } else if (!gHandlerStarted && frameCount != 0) {
    szFailure = "symbols are not initialized";
  }
  if (szFailure != nullptr) {
    WriteError("YCallStackToString", szFailure);
    if (toText) *pLength = 0;
    return nullptr;
  }
  YAChar* pBuffer = nullptr;
  YSizeType length = 0;
  YSizeType capacity = 0;
  {
    // Held over all frames, because AppendFrame uses the symbol handler and the shared digit
    // buffer for each of them.
    SymbolLock lock;
    for (YInt32 i = 0; i < frameCount; ++i) {
      // A failed piece ends the loop but not the call: the text built so far is still returned,
      // and its last line may be cut short.
      if (!AppendFrame(arFrames[i], !toText, &pBuffer, &length, &capacity)) break;
    }
  }
  // Debug output has no text to hand back, so NULL is the normal result here and not a sign of
  // failure.
  if (!toText) return nullptr;
  // The length is handed back as a YInt32, so a longer text is freed and reported rather than
  // returned with a wrong length.
  if (length > static_cast<YSizeType>(Y_INT32_MAX)) {
    WriteError("YCallStackToString", "overflow");
    std::free(pBuffer);
    *pLength = 0;
    return nullptr;
  }
  *pLength = static_cast<YInt32>(length);
  return pBuffer;
}

extern "C" YAChar* YCallStackToText(const YUInt64* arFrames, YInt32 frameCount, YInt32* pLength) noexcept {
  return YCallStackToString(arFrames, frameCount, Y_FALSE, pLength);
}

extern "C" void YCallStackWriteToDebugOutput(const YUInt64* arFrames, YInt32 frameCount) noexcept {
  YCallStackToString(arFrames, frameCount, Y_TRUE, nullptr);
}

// Not inlined, so that the skip count it adds for itself holds.
extern "C" __attribute__((noinline)) YResult YCallStackCaptureToString(YInt32 skipFrames,
                                                                       HYString* phValue) noexcept {
  Y_CHECK_ARG_NULL(phValue);
  // Adds one for this function's frame, and YCallStackCapture adds another for its own: 0 becomes
  // 1 here and 2 there, so the text starts at the caller. Y_INT32_MAX stays as it is, since adding
  // to it would overflow.
  YInt32 skip = skipFrames < 0 ? 1 : (skipFrames == Y_INT32_MAX ? skipFrames : skipFrames + 1);
  YInt32 frameCount = 0;
  YUInt64* arFrames = YCallStackCapture(skip, &frameCount);
  YInt32 length = 0;
  YAChar* szText = YCallStackToText(arFrames, frameCount, &length);
  std::free(arFrames);
  // NULL covers both no frames and a failed conversion; either way the caller gets the empty
  // string and the result of YStringGetEmpty, not an error for the missing stack.
  if (szText == nullptr) return YStringGetEmpty(phValue);
  HYString hValue = nullptr;
  YResult result = YStringAdoptBufferA(szText, length, ymmtStandard, &hValue);
  if (Y_FAILED(result)) {
    // The buffer is freed here only when adoption fails; after a success it belongs to the string.
    std::free(szText);
    return result;
  }
  *phValue = hValue;
  return Y_OK;
}

// ---- Buffers, digits and the search path ----------------------------------------------------------------

extern "C" YBoolean YCallStackAppendString(YAChar** ppBuffer, YSizeType* pLength, YSizeType* pCapacity,
                                           const YAChar* szText, YSSizeType textLength) noexcept {
  // A negative textLength means that szText ends in a NUL and is to be measured. szText must not
  // point into *ppBuffer, because growing the buffer may move it.
  if (ppBuffer == nullptr || pLength == nullptr || pCapacity == nullptr || szText == nullptr) return Y_FALSE;
  YSizeType length = textLength < 0 ? std::strlen(szText) : static_cast<YSizeType>(textLength);
  // The second test is needed because for length == Y_SIZE_TYPE_MAX the subtraction in the first
  // wraps round to the largest value and lets the length through.
  if (*pLength > Y_SIZE_TYPE_MAX - length - 1 || length == Y_SIZE_TYPE_MAX) {
    WriteError("YCallStackAppendString", "Length overflow.");
    return Y_FALSE;
  }
  YSizeType needed = *pLength + length + 1;
  if (*ppBuffer == nullptr || needed > *pCapacity) {
    // Grows by at least 256 bytes. The first piece, "   at " with 6 characters, gives a capacity
    // of 256; a following text of 300 needs 307, so the capacity becomes 256 + 301 = 557.
    YSizeType delta = length + 1 > kBufferGrowth ? length + 1 : kBufferGrowth;
    if (*pCapacity > Y_SIZE_TYPE_MAX - delta) {
      WriteError("YCallStackAppendString", "delta overflow");
      return Y_FALSE;
    }
    YSizeType capacity = *pCapacity + delta;
    if (capacity < needed) capacity = needed;
    void* pBlock = std::realloc(*ppBuffer, capacity);
    // After a failed realloc the old block is still valid. The caller's pointer, length and
    // capacity are untouched, so the text so far can still be used and must still be freed.
    if (pBlock == nullptr) {
      WriteError("YCallStackAppendString", "realloc failed");
      return Y_FALSE;
    }
    *ppBuffer = static_cast<YAChar*>(pBlock);
    *pCapacity = capacity;
  }
  // The NUL written after the text is counted in the capacity but not in *pLength, so the next
  // piece overwrites it.
  std::memcpy(*ppBuffer + *pLength, szText, length);
  *pLength += length;
  (*ppBuffer)[*pLength] = 0;
  return Y_TRUE;
}

extern "C" YBoolean YCallStackAppendOrWrite(YBoolean toDebugOutput, YAChar** ppBuffer, YSizeType* pLength,
                                            YSizeType* pCapacity, const YAChar* szText,
                                            YSSizeType textLength) noexcept {
  // The buffer arguments and textLength are ignored here, so szText has to end in a NUL.
  if (toDebugOutput) return YDebugWriteRawA(szText);
  return YCallStackAppendString(ppBuffer, pLength, pCapacity, szText, textLength);
}

extern "C" const YAChar* YCallStackFormatNumber(YUInt64 value, YBoolean pad16, YInt32 base) noexcept {
  if (base < 2 || base > 36) base = 10;
  // Digits are written backwards from the end of gDigits, and the result points at the first one.
  // It holds only until the next call, and callers hold the symbol lock while they use it. Base 2
  // is the longest case, with 64 digits and the NUL.
  YAChar* pEnd = gDigits + sizeof gDigits - 1;
  *pEnd = 0;
  YAChar* p = pEnd;
  // The body runs at least once, so that 0 gives "0" and not an empty string.
  do {
    YInt32 digit = static_cast<YInt32>(value % static_cast<YUInt64>(base));
    *--p = static_cast<YAChar>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    value /= static_cast<YUInt64>(base);
  } while (value != 0);
  // Pads to 16 characters with leading zeros: 0x1F in base 16 becomes "000000000000001F". Longer
  // results are left as they are.
  if (pad16) {
    while (pEnd - p < 16) *--p = '0';
  }
  return p;
}

// Y_FALSE means that the path did not grow, be it for a duplicate, an empty argument or a failure.
// The symbol lock is expected to be held, as YCallStackInit and YCallStackAddModule do.
extern "C" YBoolean YCallStackAddToSymPath(const YAChar* szDirectory, YSizeType length) noexcept {
  if (szDirectory == nullptr || length == 0) return Y_FALSE;
  // Compare with each element as a whole, ignoring case.
  YSizeType start = 0;
  while (start <= gSymPathLength && gSymPath != nullptr) {
    YSizeType end = start;
    while (end < gSymPathLength && gSymPath[end] != ';') ++end;
    if (end - start == length && EqualIgnoringCase(gSymPath + start, szDirectory, length)) return Y_FALSE;
    // Steps over the ';'. After the last element, start is one past gSymPathLength, which ends the
    // loop.
    start = end + 1;
  }
  // The 2 leaves room for a joining ';' and the NUL.
  if (gSymPathLength > Y_SIZE_TYPE_MAX - 2 - length) {
    WriteError("YCallStackAddToSymPath", "overflow");
    return Y_FALSE;
  }
  // Keeps the signed cast below from turning negative where sizes have 32 bits.
  // YCallStackAppendString would then measure the text itself and, for a directory cut from a
  // longer path, take in the file name too.
  if (length >= 0x80000000u) {
    WriteError("YCallStackAddToSymPath", "overflow");
    return Y_FALSE;
  }
  // No second ';' is added after one that is already there, for instance when an earlier call
  // appended the separator but then failed on the directory.
  if (gSymPathLength > 0 && gSymPath[gSymPathLength - 1] != ';') {
    if (!YCallStackAppendString(&gSymPath, &gSymPathLength, &gSymPathCapacity, ";", 1)) return Y_FALSE;
  }
  return YCallStackAppendString(&gSymPath, &gSymPathLength, &gSymPathCapacity, szDirectory,
                                static_cast<YSSizeType>(length));
}

extern "C" YBoolean YCallStackAddDirectoryToSymPath(const YAChar* szPath, YSizeType length) noexcept {
  if (szPath == nullptr) return Y_FALSE;
  YSizeType directoryLength = DirectoryLength(szPath, length);
  // A bare file name has no directory part, so nothing is added for it.
  if (directoryLength == 0) return Y_FALSE;
  return YCallStackAddToSymPath(szPath, directoryLength);
}

namespace ycore {
// Never NULL. The pointer refers to the live buffer, so adding a directory or clearing the path
// may make it invalid.
const YAChar* CallStackSymPath() noexcept { return gSymPath != nullptr ? gSymPath : ""; }
// Resets pointer, length and capacity together, since YCallStackAppendString relies on all three
// agreeing. It takes no lock itself.
void CallStackClearSymPath() noexcept {
  std::free(gSymPath);
  gSymPath = nullptr;
  gSymPathLength = 0;
  gSymPathCapacity = 0;
}
}  // namespace ycore
