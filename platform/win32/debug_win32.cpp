// Debug output and call stacks on the Windows kernel: the debugger query and
// OutputDebugString, console writes to the standard handles, stack capture
// with RtlCaptureStackBackTrace, and symbols through DbgHelp, which is loaded
// at run time; without it frames simply have no names.
#include "platform/platform.h"

#include <windows.h>

#include <atomic>
#include <cstring>

namespace {

// A null pointer means no sink is installed and text goes to the system's debug output. The setter
// stores with release and the readers load with acquire, so a thread that sees a new sink also
// sees what was written before it was installed.
std::atomic<YPlatformDebugSinkProc> gDebugSink{nullptr};

// The DbgHelp procedures the backend uses, looked up once when the symbol
// handler starts.
struct SymbolInfoRecord {  // the layout of DbgHelp's SYMBOL_INFO
  ULONG SizeOfStruct;
  ULONG TypeIndex;
  ULONG64 Reserved[2];
  ULONG Index;
  ULONG Size;
  ULONG64 ModBase;
  ULONG Flags;
  ULONG64 Value;
  ULONG64 Address;
  ULONG Register;
  ULONG Scope;
  ULONG Tag;
  ULONG NameLen;
  ULONG MaxNameLen;
  CHAR Name[1];
};
// Name begins at byte 84 and ends at 85, which the 8-byte alignment rounds up to 88. DbgHelp is
// given this size in SizeOfStruct.
static_assert(sizeof(SymbolInfoRecord) == 88, "SYMBOL_INFO layout");
// FileName is a pointer that DbgHelp sets, not a buffer, so the line lookup copies the text out
// before it returns.
struct LineRecord {  // the layout of DbgHelp's IMAGEHLP_LINE64
  DWORD SizeOfStruct;
  PVOID Key;
  DWORD LineNumber;
  PCHAR FileName;
  DWORD64 Address;
};
using SymGetOptionsProc = DWORD(WINAPI*)(void);
using SymSetOptionsProc = DWORD(WINAPI*)(DWORD);
using SymInitializeProc = BOOL(WINAPI*)(HANDLE, PCSTR, BOOL);
using SymCleanupProc = BOOL(WINAPI*)(HANDLE);
using SymSetSearchPathProc = BOOL(WINAPI*)(HANDLE, PCSTR);
using SymLoadModuleExProc = DWORD64(WINAPI*)(HANDLE, HANDLE, PCSTR, PCSTR, DWORD64, DWORD, PVOID, DWORD);
using SymUnloadModule64Proc = BOOL(WINAPI*)(HANDLE, DWORD64);
using SymFromAddrProc = BOOL(WINAPI*)(HANDLE, DWORD64, PDWORD64, SymbolInfoRecord*);
using SymGetLineFromAddr64Proc = BOOL(WINAPI*)(HANDLE, DWORD64, PDWORD, LineRecord*);
using GetModuleInformationProc = BOOL(WINAPI*)(HANDLE, HMODULE, void*, DWORD);

struct ModuleInfoRecord {  // the layout of PSAPI's MODULEINFO
  LPVOID lpBaseOfDll;
  DWORD SizeOfImage;
  LPVOID EntryPoint;
};

// Stays null until a load succeeds, and doubles as the mark that the lookups below have been done.
// Nothing here frees the library, so the pointers remain usable after a symbol cleanup.
HMODULE gDbgHelp = nullptr;
SymGetOptionsProc gSymGetOptions = nullptr;
SymSetOptionsProc gSymSetOptions = nullptr;
SymInitializeProc gSymInitialize = nullptr;
SymCleanupProc gSymCleanup = nullptr;
SymSetSearchPathProc gSymSetSearchPath = nullptr;
SymLoadModuleExProc gSymLoadModuleEx = nullptr;
SymUnloadModule64Proc gSymUnloadModule64 = nullptr;
SymFromAddrProc gSymFromAddr = nullptr;
SymGetLineFromAddr64Proc gSymGetLineFromAddr64 = nullptr;

// A name the library does not export leaves a null pointer, which Missing reports when the
// procedure is first wanted.
template <typename Proc>
void Find(Proc* pProc, const char* szName) {
  *pProc = reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(gDbgHelp, szName)));
}

// Loads DbgHelp once; false with the last error set when it is not there.
bool LoadDbgHelp() {
  if (gDbgHelp != nullptr) return true;
  // The first try looks only in the system directory; if it fails for whatever reason, the second
  // uses the ordinary search order.
  gDbgHelp = LoadLibraryExW(L"dbghelp.dll", nullptr, 0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  if (gDbgHelp == nullptr) gDbgHelp = LoadLibraryW(L"dbghelp.dll");
  if (gDbgHelp == nullptr) return false;
  Find(&gSymGetOptions, "SymGetOptions");
  Find(&gSymSetOptions, "SymSetOptions");
  Find(&gSymInitialize, "SymInitialize");
  Find(&gSymCleanup, "SymCleanup");
  Find(&gSymSetSearchPath, "SymSetSearchPath");
  Find(&gSymLoadModuleEx, "SymLoadModuleEx");
  Find(&gSymUnloadModule64, "SymUnloadModule64");
  Find(&gSymFromAddr, "SymFromAddr");
  Find(&gSymGetLineFromAddr64, "SymGetLineFromAddr64");
  // True means only that the library is loaded. Single procedures may still be null, so each entry
  // point tests its own with Missing.
  return true;
}

// Sets the last error itself, because a null pointer found here has not come from a system call
// that just failed. A library that was never loaded and a name it lacks look the same to the
// caller.
bool Missing(const void* pProc) {
  if (pProc != nullptr) return false;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return true;
}

// The size must be at least 1, since size - 1 would wrap at 0; both callers refuse 0 first. With
// size 4, "abcdef" is stored as "abc" and a terminator.
void CopyCut(const char* text, char* buffer, uint32_t size) {
  size_t length = std::strlen(text);
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

}  // namespace

// ---- Debug output ----------------------------------------------------------------------

extern "C" int YPlatformIsDebuggerPresent(void) {
  // A sink counts as a debugger, so code that writes only when one is present reaches the sink
  // too.
  if (gDebugSink.load(std::memory_order_acquire) != nullptr) return 1;
  return IsDebuggerPresent() ? 1 : 0;
}

extern "C" void YPlatformOutputDebugStringA(const char* szText) {
  if (szText == nullptr) return;
  // One load into a local serves both the test and the call, so a sink removed by another thread
  // in between cannot turn the call into one through null.
  YPlatformDebugSinkProc sink = gDebugSink.load(std::memory_order_acquire);
  if (sink != nullptr) {
    // Narrow text travels in the first argument and wide text in the second; the sink tells them
    // apart by which one is not null.
    sink(szText, nullptr);
    return;
  }
  OutputDebugStringA(szText);
}

extern "C" void YPlatformOutputDebugStringW(const char16_t* szText) {
  if (szText == nullptr) return;
  YPlatformDebugSinkProc sink = gDebugSink.load(std::memory_order_acquire);
  if (sink != nullptr) {
    sink(nullptr, szText);
    return;
  }
  OutputDebugStringW(reinterpret_cast<const wchar_t*>(szText));
}

// Null removes the sink. A thread that has already loaded the old pointer may still call it after
// this returns, so the old sink must stay callable.
extern "C" void YPlatformSetDebugSink(YPlatformDebugSinkProc pSink) {
  gDebugSink.store(pSink, std::memory_order_release);
}

extern "C" void* YPlatformGetStdHandle(uint32_t stdHandle) { return GetStdHandle(stdHandle); }

extern "C" int YPlatformWriteConsoleA(void* hConsole, const char* text, uint32_t length, uint32_t* pWritten) {
  DWORD written = 0;
  // This fails when the handle is not a console, for example when output is redirected to a file
  // or pipe. The count still comes back as a defined value, since it starts at 0.
  BOOL ok = WriteConsoleA(hConsole, text, length, &written, nullptr);
  if (pWritten != nullptr) *pWritten = written;
  return ok ? 1 : 0;
}

// Both length and the written count are in UTF-16 units, not bytes.
extern "C" int YPlatformWriteConsoleW(void* hConsole, const char16_t* text, uint32_t length, uint32_t* pWritten) {
  DWORD written = 0;
  BOOL ok = WriteConsoleW(hConsole, text, length, &written, nullptr);
  if (pWritten != nullptr) *pWritten = written;
  return ok ? 1 : 0;
}

// ---- Stack capture -----------------------------------------------------------------------

extern "C" __attribute__((noinline)) uint32_t YPlatformCaptureStackBackTrace(uint32_t skipFrames,
                                                                              uint32_t maxFrames, void** arFrames) {
  // The walker counts this function as frame 0; it takes at most 62 frames a
  // call (older kernels refuse more), so long stacks are read in rounds.
  uint64_t skip = static_cast<uint64_t>(skipFrames) + 1;
  uint32_t stored = 0;
  // The sum is kept in 64 bits so that it cannot wrap: skipFrames of 0xFFFFFFFF gives 0x100000000,
  // the loop does not run and the result is 0 frames.
  while (stored < maxFrames && skip < 0xFFFFFFFFu) {
    uint32_t want = maxFrames - stored;
    if (want > 62) want = 62;
    // With skipFrames 0 and maxFrames 100, the first round asks for 62 frames from frame 1, and
    // the second for 38 from frame 63, stored behind the first 62.
    USHORT got = RtlCaptureStackBackTrace(static_cast<DWORD>(skip), want, arFrames + stored, nullptr);
    stored += got;
    skip += got;
    // A short round means the stack has ended.
    if (got < want) break;
  }
  // Some walkers (Wine's among them) hand back entries past the outermost real
  // frame: a NULL address, or one outside any committed memory.  The trace
  // ends before the first such entry.
  for (uint32_t i = 0; i < stored; ++i) {
    MEMORY_BASIC_INFORMATION info;
    // The order of the tests matters: info may be read only after VirtualQuery has filled it.
    // Entries from i onwards stay in the array but are not counted.
    if (arFrames[i] == nullptr || VirtualQuery(arFrames[i], &info, sizeof info) == 0 || info.State != MEM_COMMIT)
      return i;
  }
  return stored;
}

// ---- Modules ---------------------------------------------------------------------------------

extern "C" void* YPlatformGetModuleFromAddress(const void* address) {
  MEMORY_BASIC_INFORMATION info;
  if (address == nullptr || VirtualQuery(address, &info, sizeof info) == 0) {
    // VirtualQuery sets the last error for its own failures; only the null address, which never
    // reaches it, needs one here.
    if (address == nullptr) SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A loaded image is mapped with its module handle as the allocation base, so for an address
  // inside one this is the HMODULE.
  return info.AllocationBase;
}

extern "C" uint32_t YPlatformGetModuleFileNameA(void* hModule, char* szBuffer, uint32_t size) {
  return GetModuleFileNameA(static_cast<HMODULE>(hModule), szBuffer, size);
}

extern "C" int YPlatformGetModuleInformation(void* hModule, uint64_t* pBase, uint32_t* pSize) {
  if (hModule == nullptr || pBase == nullptr || pSize == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // PSAPI's procedure lives in KERNEL32 under this name since Windows 7.
  auto getInfo = reinterpret_cast<GetModuleInformationProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32GetModuleInformation")));
  if (Missing(reinterpret_cast<const void*>(getInfo))) return 0;
  ModuleInfoRecord info;
  // The outputs are written only after this succeeds, so a failure leaves the caller's values
  // alone.
  if (!getInfo(GetCurrentProcess(), static_cast<HMODULE>(hModule), &info, sizeof info)) return 0;
  *pBase = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
  *pSize = info.SizeOfImage;
  return 1;
}

// The system call takes the size first here, while the two below take the buffer first. The result
// is the length without the terminator, or the size needed with it: "C:\Temp" gives 7 in a buffer
// of 8, but 8 in a buffer of 7.
extern "C" uint32_t YPlatformGetCurrentDirectoryA(char* szBuffer, uint32_t size) {
  return GetCurrentDirectoryA(size, szBuffer);
}

extern "C" uint32_t YPlatformGetWindowsDirectoryA(char* szBuffer, uint32_t size) {
  return GetWindowsDirectoryA(szBuffer, size);
}

extern "C" uint32_t YPlatformGetSystemDirectoryA(char* szBuffer, uint32_t size) {
  return GetSystemDirectoryA(szBuffer, size);
}

// ---- Symbols -----------------------------------------------------------------------------------

extern "C" int YPlatformSymSetOptions(uint32_t addOptions) {
  // LoadDbgHelp has to come first, because it fills the pointers that the Missing tests read.
  if (!LoadDbgHelp() || Missing(reinterpret_cast<const void*>(gSymGetOptions)) ||
      Missing(reinterpret_cast<const void*>(gSymSetOptions)))
    return 0;
  // Options are only added, never cleared: 0x2 already set and 0x10 asked for make 0x12, and
  // success means DbgHelp reports exactly that mask back.
  DWORD wanted = gSymGetOptions() | addOptions;
  return gSymSetOptions(wanted) == wanted ? 1 : 0;
}

extern "C" int YPlatformSymInitialize(const char* szSearchPath) {
  if (!LoadDbgHelp() || Missing(reinterpret_cast<const void*>(gSymInitialize))) return 0;
  // TRUE has DbgHelp load symbols for the modules already in the process. The process handle names
  // the symbol session, so every later call passes the same one.
  return gSymInitialize(GetCurrentProcess(), szSearchPath, TRUE) ? 1 : 0;
}

extern "C" int YPlatformSymCleanup(void) {
  // The calls from here on do not load DbgHelp themselves. Before YPlatformSymSetOptions or
  // YPlatformSymInitialize has loaded it, they fail with ERROR_PROC_NOT_FOUND.
  if (Missing(reinterpret_cast<const void*>(gSymCleanup))) return 0;
  return gSymCleanup(GetCurrentProcess()) ? 1 : 0;
}

extern "C" int YPlatformSymSetSearchPath(const char* szSearchPath) {
  if (Missing(reinterpret_cast<const void*>(gSymSetSearchPath))) return 0;
  return gSymSetSearchPath(GetCurrentProcess(), szSearchPath) ? 1 : 0;
}

extern "C" int YPlatformSymLoadModule(const char* szFileName, const char* szModuleName, uint64_t base,
                                      uint32_t size) {
  if (Missing(reinterpret_cast<const void*>(gSymLoadModuleEx))) return 0;
  // DbgHelp returns the base address, or 0 on failure and also when the module was already loaded;
  // the last error tells the two apart.
  return gSymLoadModuleEx(GetCurrentProcess(), nullptr, szFileName, szModuleName, base, size, nullptr, 0) != 0
             ? 1
             : 0;
}

extern "C" int YPlatformSymUnloadModule(uint64_t base) {
  if (Missing(reinterpret_cast<const void*>(gSymUnloadModule64))) return 0;
  return gSymUnloadModule64(GetCurrentProcess(), base) ? 1 : 0;
}

extern "C" int YPlatformSymFromAddr(uint64_t address, char* szName, uint32_t nameSize, uint64_t* pDisplacement) {
  if (szName == nullptr || nameSize == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (Missing(reinterpret_cast<const void*>(gSymFromAddr))) return 0;
  constexpr ULONG kMaxName = 1024;
  // Room for the record and the longest name together: the name starts at byte 84, so 1024
  // characters end at 1108 of the 1112 bytes. The alignment is for the record's 64-bit fields.
  alignas(8) unsigned char storage[sizeof(SymbolInfoRecord) + kMaxName];
  std::memset(storage, 0, sizeof storage);
  auto* pSymbol = reinterpret_cast<SymbolInfoRecord*>(storage);
  // This is the size of the bare record, without the name space behind it, which MaxNameLen
  // describes.
  pSymbol->SizeOfStruct = sizeof(SymbolInfoRecord);
  pSymbol->MaxNameLen = kMaxName;
  DWORD64 displacement = 0;
  if (!gSymFromAddr(GetCurrentProcess(), address, &displacement, pSymbol)) return 0;
  // A name that does not fit is cut and the call still succeeds.
  CopyCut(pSymbol->Name, szName, nameSize);
  if (pDisplacement != nullptr) *pDisplacement = displacement;
  return 1;
}

extern "C" int YPlatformSymGetLineFromAddr(uint64_t address, char* szFile, uint32_t fileSize, uint32_t* pLine,
                                           uint32_t* pDisplacement) {
  if (szFile == nullptr || fileSize == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (Missing(reinterpret_cast<const void*>(gSymGetLineFromAddr64))) return 0;
  LineRecord line;
  std::memset(&line, 0, sizeof line);
  line.SizeOfStruct = sizeof line;
  DWORD displacement = 0;
  if (!gSymGetLineFromAddr64(GetCurrentProcess(), address, &displacement, &line)) return 0;
  // A missing file name becomes an empty string, so the line number can still be returned.
  CopyCut(line.FileName != nullptr ? line.FileName : "", szFile, fileSize);
  if (pLine != nullptr) *pLine = line.LineNumber;
  if (pDisplacement != nullptr) *pDisplacement = displacement;
  return 1;
}
