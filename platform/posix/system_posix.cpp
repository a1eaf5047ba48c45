// The thread's last error, system libraries, sleeping and thread ids, the
// local and global heaps (the C heap here), and COM error information, which
// does not exist here.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/module_posix.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// An integer is trivially destructible: no per-thread clean-up is needed.
thread_local uint32_t tLastError = 0;

struct Library {
  yplatform::HandleHeader header;
  bool isSystem;
};

Library gSystemLibrary = {yplatform::StaticHeader(yplatform::HandleKind::Library), true};

bool IsSystemLibraryName(const char16_t* sz) {
  static const char16_t kName[] = u"KERNEL32.DLL";
  size_t i = 0;
  for (; kName[i] != 0; ++i) {
    char16_t c = sz[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != kName[i]) return false;
  }
  return sz[i] == 0;
}

// ---- "Ws2_32.dll" ----
// The socket library's stand-in: it exports the wide name resolver, which
// the socket type looks up by name as on Windows.
Library gSocketLibrary = {yplatform::StaticHeader(yplatform::HandleKind::Library), true};

bool IsSocketLibraryName(const char16_t* sz) {
  static const char16_t kName[] = u"WS2_32.DLL";
  size_t i = 0;
  for (; kName[i] != 0; ++i) {
    char16_t c = sz[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != kName[i]) return false;
  }
  return sz[i] == 0;
}

bool IsSystemRecord(const Library* pLibrary) { return pLibrary == &gSystemLibrary || pLibrary == &gSocketLibrary; }

void* SocketLibraryProc(const char* szName) {
  if (std::strcmp(szName, "GetAddrInfoW") == 0) return reinterpret_cast<void*>(&yplatform::GetAddrInfoW);
  YPlatformSetLastError(Y_PLATFORM_ERROR_PROC_NOT_FOUND);
  return nullptr;
}
// ---- end of "Ws2_32.dll" ----

}  // namespace

namespace yplatform {
void SetLastErrorFromErrno(int errnum) { tLastError = YPlatformErrorFromErrno(errnum, 0); }
}  // namespace yplatform

extern "C" uint32_t YPlatformGetLastError(void) { return tLastError; }
extern "C" void YPlatformSetLastError(uint32_t error) { tLastError = error; }

extern "C" void* YPlatformLoadLibraryW(const char16_t* szName) {
  if (szName == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (IsSystemLibraryName(szName)) return &gSystemLibrary;
  if (IsSocketLibraryName(szName)) return &gSocketLibrary;
  // Any other library is a file for the dynamic loader.
  return yplatform::LoadModule(szName);
}

extern "C" void* YPlatformGetProcAddress(void* hLibrary, const char* szName) {
  auto* lib = static_cast<Library*>(hLibrary);
  if (lib == nullptr || szName == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The system libraries are static records known by their addresses; any
  // other value is looked up as a module's base, never read through.
  if (!IsSystemRecord(lib)) return yplatform::ModuleGetProcAddress(hLibrary, szName);
  if (lib == &gSocketLibrary) return SocketLibraryProc(szName);
  // Of the Windows procedures the library asks for by name, the system
  // library of POSIX hosts has GetProcessId and the module look-ups below
  // (the slim reader-writer lock is not among them).
  if (std::strcmp(szName, "GetProcessId") == 0) return reinterpret_cast<void*>(&yplatform::ProcessIdOf);
  // The module look-ups of the dynamic-library objects, answered by the
  // module backend's stand-ins (flags 0, 2 and 4 of Windows).
  if (std::strcmp(szName, "GetModuleHandleExA") == 0) return reinterpret_cast<void*>(&yplatform::GetModuleHandleExA);
  if (std::strcmp(szName, "GetModuleHandleExW") == 0) return reinterpret_cast<void*>(&yplatform::GetModuleHandleExW);
  YPlatformSetLastError(Y_PLATFORM_ERROR_PROC_NOT_FOUND);
  return nullptr;
}

extern "C" int YPlatformFreeLibrary(void* hLibrary) {
  auto* lib = static_cast<Library*>(hLibrary);
  if (lib == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!IsSystemRecord(lib)) return yplatform::FreeModule(hLibrary);
  return 1;
}

extern "C" void YPlatformSleep(uint32_t milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

extern "C" uint32_t YPlatformGetCurrentThreadId(void) { return static_cast<uint32_t>(syscall(SYS_gettid)); }

extern "C" void* YPlatformLocalFree(void* pBlock) {
  std::free(pBlock);
  return nullptr;
}

extern "C" void* YPlatformGlobalFree(void* pBlock) {
  std::free(pBlock);
  return nullptr;
}

extern "C" void* YPlatformAllocateLarge(size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr size_t kHugePage = size_t{2} << 20;
  if (size > SIZE_MAX - kHugePage) return nullptr;
  // Whole huge pages, so that the last part of the block is one too.
  const size_t rounded = (size + kHugePage - 1) & ~(kHugePage - 1);
  void* p = nullptr;
  if (posix_memalign(&p, kHugePage, rounded) != 0) return nullptr;
  madvise(p, rounded, MADV_HUGEPAGE);  // a hint: where it is refused, the block is as good
  return p;
#else
  return std::malloc(size);
#endif
}

extern "C" uint32_t YPlatformGetProcessorCount(void) {
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<uint32_t>(count) : 1u;
}

extern "C" int YPlatformGetComErrorInfo(char16_t** pszDescription, char16_t** pszSource) {
  if (pszDescription != nullptr) *pszDescription = nullptr;
  if (pszSource != nullptr) *pszSource = nullptr;
  return 0;
}
