// Debug output and call stacks of the POSIX backend: the debugger query
// (the process's tracer), standard-error writes as UTF-8, stack capture by the
// unwinder, and symbol names from the dynamic symbol tables through dladdr.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/module_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <string>

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#include <unwind.h>

namespace {

// ---- Debugger and standard error ------------------------------------------------------

std::atomic<int> gDebuggerPresent{-1};  // -1: not read yet
std::atomic<YPlatformDebugSinkProc> gDebugSink{nullptr};

// TracerPid of /proc/self/status: non-zero while a debugger traces the process.
int ReadTracer() {
  int fd;
  do {
    fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return 0;
  char buffer[4096];
  size_t used = 0;
  for (;;) {
    if (used == sizeof buffer - 1) break;
    ssize_t n = read(fd, buffer + used, sizeof buffer - 1 - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    used += static_cast<size_t>(n);
  }
  close(fd);
  buffer[used] = 0;
  const char* p = std::strstr(buffer, "TracerPid:");
  if (p == nullptr) return 0;
  p += 10;
  while (*p == ' ' || *p == '\t') ++p;
  return (*p >= '1' && *p <= '9') ? 1 : 0;
}

// The standard streams as handle records, so that descriptor 0 never reads as NULL.
struct StdStream {
  yplatform::HandleHeader header;
  int fd;
};
constexpr yplatform::HandleKind kStdStreamKind = yplatform::HandleKind::StdStream;
StdStream gStdInput = {yplatform::StaticHeader(kStdStreamKind), 0};
StdStream gStdOutput = {yplatform::StaticHeader(kStdStreamKind), 1};
StdStream gStdError = {yplatform::StaticHeader(kStdStreamKind), 2};

// Writes all bytes to a descriptor, looping over partial writes; false with
// the last error set on failure.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      yplatform::SetLastErrorFromErrno(errno);
      return false;
    }
    if (n == 0) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_GEN_FAILURE);
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Windows-1252 bytes 0x80 to 0x9F; the five undefined bytes map to themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC,  // 0x80
    0x0081,  // 0x81
    0x201A,  // 0x82
    0x0192,  // 0x83
    0x201E,  // 0x84
    0x2026,  // 0x85
    0x2020,  // 0x86
    0x2021,  // 0x87
    0x02C6,  // 0x88
    0x2030,  // 0x89
    0x0160,  // 0x8A
    0x2039,  // 0x8B
    0x0152,  // 0x8C
    0x008D,  // 0x8D
    0x017D,  // 0x8E
    0x008F,  // 0x8F
    0x0090,  // 0x90
    0x2018,  // 0x91
    0x2019,  // 0x92
    0x201C,  // 0x93
    0x201D,  // 0x94
    0x2022,  // 0x95
    0x2013,  // 0x96
    0x2014,  // 0x97
    0x02DC,  // 0x98
    0x2122,  // 0x99
    0x0161,  // 0x9A
    0x203A,  // 0x9B
    0x0153,  // 0x9C
    0x009D,  // 0x9D
    0x017E,  // 0x9E
    0x0178,  // 0x9F
};
static_assert(sizeof kCp1252High / sizeof kCp1252High[0] == 32, "one row per byte 0x80-0x9F");

// Appends the UTF-8 form of a code point; returns the bytes used.
size_t PutUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// Converts in stack-sized chunks and writes each; nothing is allocated.
constexpr size_t kChunk = 1024;

bool WriteAnsi(int fd, const char* text, size_t length) {
  char buffer[kChunk * 3];
  size_t used = 0;
  for (size_t i = 0; i < length; ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t c = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : b;
    used += PutUtf8(c, buffer + used);
    if (used > sizeof buffer - 4) {
      if (!WriteAll(fd, buffer, used)) return false;
      used = 0;
    }
  }
  return WriteAll(fd, buffer, used);
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
bool WriteWide(int fd, const char16_t* text, size_t length) {
  char buffer[kChunk * 4];
  size_t used = 0;
  for (size_t i = 0; i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    used += PutUtf8(c, buffer + used);
    if (used > sizeof buffer - 4) {
      if (!WriteAll(fd, buffer, used)) return false;
      used = 0;
    }
  }
  return WriteAll(fd, buffer, used);
}

size_t WideLength(const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

int StreamFd(void* hConsole) {
  if (hConsole == nullptr || hConsole == Y_PLATFORM_INVALID_HANDLE_VALUE) return -1;
  const StdStream* stream = static_cast<const StdStream*>(hConsole);
  if (stream != &gStdOutput && stream != &gStdError) return -1;
  return stream->fd;
}

// ---- Module information through the program headers ---------------------------------

struct ModuleQuery {
  uintptr_t base;
  uint64_t size;
  bool found;
};

int FindModuleSize(struct dl_phdr_info* info, size_t, void* data) {
  ModuleQuery* query = static_cast<ModuleQuery*>(data);
  uintptr_t lowest = UINTPTR_MAX;
  uintptr_t highest = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    uintptr_t start = info->dlpi_addr + header.p_vaddr;
    uintptr_t end = start + header.p_memsz;
    if (start < lowest) lowest = start;
    if (end > highest) highest = end;
  }
  if (lowest == UINTPTR_MAX || query->base < lowest || query->base >= highest) return 0;
  query->size = highest - query->base;
  query->found = true;
  return 1;
}

void CopyCut(const char* text, char* buffer, uint32_t size) {
  size_t length = std::strlen(text);
  if (length >= size) length = size - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}

}  // namespace

int yplatform::StdStreamDescriptor(const void* hHandle) {
  if (hHandle == &gStdInput) return gStdInput.fd;
  return StreamFd(const_cast<void*>(hHandle));
}

// ---- Debug output ----------------------------------------------------------------------

extern "C" int YPlatformIsDebuggerPresent(void) {
  if (gDebugSink.load(std::memory_order_acquire) != nullptr) return 1;
  int present = gDebuggerPresent.load(std::memory_order_relaxed);
  if (present < 0) {
    present = ReadTracer();
    gDebuggerPresent.store(present, std::memory_order_relaxed);
  }
  return present;
}

extern "C" void YPlatformOutputDebugStringA(const char* szText) {
  if (szText == nullptr) return;
  YPlatformDebugSinkProc sink = gDebugSink.load(std::memory_order_acquire);
  if (sink != nullptr) {
    sink(szText, nullptr);
    return;
  }
  WriteAnsi(2, szText, std::strlen(szText));
}

extern "C" void YPlatformOutputDebugStringW(const char16_t* szText) {
  if (szText == nullptr) return;
  YPlatformDebugSinkProc sink = gDebugSink.load(std::memory_order_acquire);
  if (sink != nullptr) {
    sink(nullptr, szText);
    return;
  }
  WriteWide(2, szText, WideLength(szText));
}

extern "C" void YPlatformSetDebugSink(YPlatformDebugSinkProc pSink) {
  gDebugSink.store(pSink, std::memory_order_release);
}

extern "C" void* YPlatformGetStdHandle(uint32_t stdHandle) {
  StdStream* stream = nullptr;
  if (stdHandle == Y_PLATFORM_STD_INPUT_HANDLE) stream = &gStdInput;
  if (stdHandle == Y_PLATFORM_STD_OUTPUT_HANDLE) stream = &gStdOutput;
  if (stdHandle == Y_PLATFORM_STD_ERROR_HANDLE) stream = &gStdError;
  if (stream == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return Y_PLATFORM_INVALID_HANDLE_VALUE;
  }
  // A closed descriptor means the process has no such stream.
  if (fcntl(stream->fd, F_GETFD) < 0) return nullptr;
  return stream;
}

extern "C" int YPlatformWriteConsoleA(void* hConsole, const char* text, uint32_t length, uint32_t* pWritten) {
  if (pWritten != nullptr) *pWritten = 0;
  int fd = StreamFd(hConsole);
  if (fd < 0 || (text == nullptr && length != 0)) {
    YPlatformSetLastError(fd < 0 ? Y_PLATFORM_ERROR_INVALID_HANDLE : Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!WriteAnsi(fd, text, length)) return 0;
  if (pWritten != nullptr) *pWritten = length;
  return 1;
}

extern "C" int YPlatformWriteConsoleW(void* hConsole, const char16_t* text, uint32_t length, uint32_t* pWritten) {
  if (pWritten != nullptr) *pWritten = 0;
  int fd = StreamFd(hConsole);
  if (fd < 0 || (text == nullptr && length != 0)) {
    YPlatformSetLastError(fd < 0 ? Y_PLATFORM_ERROR_INVALID_HANDLE : Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!WriteWide(fd, text, length)) return 0;
  if (pWritten != nullptr) *pWritten = length;
  return 1;
}

// ---- Stack capture -----------------------------------------------------------------------

namespace {

struct UnwindState {
  uint64_t toSkip;   // frames still to leave out, this function's own included
  uint32_t maxFrames;
  uint32_t stored;
  void** arFrames;
};

_Unwind_Reason_Code CollectFrame(struct _Unwind_Context* context, void* data) {
  UnwindState* state = static_cast<UnwindState*>(data);
  uintptr_t ip = _Unwind_GetIP(context);
  if (ip == 0) return _URC_END_OF_STACK;
  if (state->toSkip > 0) {
    --state->toSkip;
    return _URC_NO_REASON;
  }
  if (state->stored >= state->maxFrames) return _URC_END_OF_STACK;
  state->arFrames[state->stored++] = reinterpret_cast<void*>(ip);
  return _URC_NO_REASON;
}

}  // namespace

// The unwinder reports this function as the first frame; it is not inlined,
// so that this frame is always there to leave out besides skipFrames.  The
// unwinder is called directly rather than through backtrace(), which
// sanitizers wrap in a frame of their own.
extern "C" __attribute__((noinline)) uint32_t YPlatformCaptureStackBackTrace(uint32_t skipFrames,
                                                                              uint32_t maxFrames, void** arFrames) {
  if (arFrames == nullptr || maxFrames == 0) return 0;
  UnwindState state = {static_cast<uint64_t>(skipFrames) + 1, maxFrames, 0, arFrames};
  _Unwind_Backtrace(CollectFrame, &state);
  return state.stored;
}

// ---- Modules ---------------------------------------------------------------------------------

extern "C" void* YPlatformGetModuleFromAddress(const void* address) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return info.dli_fbase;
}

extern "C" uint32_t YPlatformGetModuleFileNameA(void* hModule, char* szBuffer, uint32_t size) {
  if (szBuffer == nullptr || size == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The main program is recognised by its base (dladdr names it by argv[0]).
  std::string path;
  if (!yplatform::ModuleFileName(hModule, &path)) return 0;
  const char* name = path.c_str();
  size_t length = std::strlen(name);
  if (length >= size) {
    std::memcpy(szBuffer, name, size - 1);
    szBuffer[size - 1] = 0;
    YPlatformSetLastError(122u);  // ERROR_INSUFFICIENT_BUFFER
    return size;
  }
  std::memcpy(szBuffer, name, length + 1);
  return static_cast<uint32_t>(length);
}

extern "C" int YPlatformGetModuleInformation(void* hModule, uint64_t* pBase, uint32_t* pSize) {
  if (hModule == nullptr || pBase == nullptr || pSize == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  ModuleQuery query = {reinterpret_cast<uintptr_t>(hModule), 0, false};
  dl_iterate_phdr(FindModuleSize, &query);
  if (!query.found) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return 0;
  }
  *pBase = query.base;
  *pSize = query.size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(query.size);
  return 1;
}

extern "C" uint32_t YPlatformGetCurrentDirectoryA(char* szBuffer, uint32_t size) {
  char path[4096];
  if (getcwd(path, sizeof path) == nullptr) {
    yplatform::SetLastErrorFromErrno(errno);
    return 0;
  }
  size_t length = std::strlen(path);
  if (szBuffer == nullptr || length >= size) return static_cast<uint32_t>(length + 1);
  std::memcpy(szBuffer, path, length + 1);
  return static_cast<uint32_t>(length);
}

extern "C" uint32_t YPlatformGetWindowsDirectoryA(char*, uint32_t) {
  YPlatformSetLastError(Y_PLATFORM_ERROR_PATH_NOT_FOUND);
  return 0;
}

extern "C" uint32_t YPlatformGetSystemDirectoryA(char*, uint32_t) {
  YPlatformSetLastError(Y_PLATFORM_ERROR_PATH_NOT_FOUND);
  return 0;
}

// ---- Symbols -----------------------------------------------------------------------------------

// dladdr reads the loaded modules' own symbol tables: nothing to start, load
// or search, so these succeed without doing anything.
extern "C" int YPlatformSymSetOptions(uint32_t) { return 1; }
extern "C" int YPlatformSymInitialize(const char*) { return 1; }
extern "C" int YPlatformSymCleanup(void) { return 1; }
extern "C" int YPlatformSymSetSearchPath(const char*) { return 1; }
extern "C" int YPlatformSymLoadModule(const char*, const char*, uint64_t, uint32_t) { return 1; }
extern "C" int YPlatformSymUnloadModule(uint64_t) { return 1; }

extern "C" int YPlatformSymFromAddr(uint64_t address, char* szName, uint32_t nameSize, uint64_t* pDisplacement) {
  if (szName == nullptr || nameSize == 0 || address == 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A return address may lie just past the end of its function: look up the
  // byte before it, measure from the address itself.
  Dl_info info;
  const void* probe = reinterpret_cast<const void*>(static_cast<uintptr_t>(address - 1));
  if (dladdr(probe, &info) == 0 || info.dli_sname == nullptr || info.dli_saddr == nullptr) {
    YPlatformSetLastError(126u);  // ERROR_MOD_NOT_FOUND: no symbol for the address
    return 0;
  }
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  CopyCut(status == 0 && demangled != nullptr ? demangled : info.dli_sname, szName, nameSize);
  std::free(demangled);
  if (pDisplacement != nullptr) *pDisplacement = address - reinterpret_cast<uintptr_t>(info.dli_saddr);
  return 1;
}

extern "C" int YPlatformSymGetLineFromAddr(uint64_t, char* szFile, uint32_t fileSize, uint32_t* pLine,
                                           uint32_t* pDisplacement) {
  // The dynamic symbol tables carry no line information.
  if (szFile != nullptr && fileSize > 0) szFile[0] = 0;
  if (pLine != nullptr) *pLine = 0;
  if (pDisplacement != nullptr) *pDisplacement = 0;
  YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
  return 0;
}
