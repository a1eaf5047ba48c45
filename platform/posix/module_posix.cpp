// Modules over the dynamic loader.  A module is named by its load base (the
// dli_fbase of dladdr), as Windows names one by its base address, so that the
// call-stack code, the file-name queries and the library's module objects
// agree.  The backend maps a base back to its dlopen handle through a small
// table of the references it took; the main program's base answers
// dlopen(NULL).  Libraries open with RTLD_NOW | RTLD_LOCAL: imports are bound
// at load, so a missing symbol fails the load rather than the first call.
#include "platform/platform.h"
#include "platform/posix/handle_posix.h"
#include "platform/posix/module_posix.h"
#include "platform/posix/text_posix.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// A module as the loader lists it: the mapped range and its loader name
// (empty for the main program).
struct ModuleView {
  uintptr_t base = 0;
  uintptr_t end = 0;
  std::string name;
  bool isMain = false;
};

// A reference this backend took with dlopen; while count is above zero the
// module stays loaded and the handle stays valid.
struct Reference {
  uintptr_t base;
  uintptr_t end;
  void* handle;
  uint32_t count;
};

constexpr int kReferenceCapacity = 64;
pthread_mutex_t gReferenceLock = PTHREAD_MUTEX_INITIALIZER;
Reference gReferences[kReferenceCapacity];
int gReferenceCount = 0;

// The range of a loader entry from its loadable segments, the start rounded
// down to its page as the loader maps it.
void RangeOf(const dl_phdr_info* info, uintptr_t* pBase, uintptr_t* pEnd) {
  uintptr_t low = UINTPTR_MAX;
  uintptr_t high = 0;
  auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    uintptr_t start = info->dlpi_addr + header.p_vaddr;
    if (start < low) low = start;
    if (start + header.p_memsz > high) high = start + header.p_memsz;
  }
  *pBase = low == UINTPTR_MAX ? 0 : low & ~(page - 1);
  *pEnd = high;
}

struct Walk {
  bool (*match)(const ModuleView& view, const void* pKey);
  const void* pKey;
  ModuleView found;
  bool isFound;
  int index;
};

int VisitModule(dl_phdr_info* info, size_t, void* pData) {
  auto* walk = static_cast<Walk*>(pData);
  ModuleView view;
  RangeOf(info, &view.base, &view.end);
  view.isMain = walk->index++ == 0;
  view.name = info->dlpi_name != nullptr ? info->dlpi_name : "";
  if (view.base == 0 || !walk->match(view, walk->pKey)) return 0;
  walk->found = view;
  walk->isFound = true;
  return 1;
}

bool FindModule(bool (*match)(const ModuleView&, const void*), const void* pKey, ModuleView* pView) {
  Walk walk = {match, pKey, {}, false, 0};
  dl_iterate_phdr(VisitModule, &walk);
  if (walk.isFound) *pView = walk.found;
  return walk.isFound;
}

bool MatchMain(const ModuleView& view, const void*) { return view.isMain; }
bool MatchBase(const ModuleView& view, const void* pKey) { return view.base == reinterpret_cast<uintptr_t>(pKey); }
bool MatchAddress(const ModuleView& view, const void* pKey) {
  auto address = reinterpret_cast<uintptr_t>(pKey);
  return address >= view.base && address < view.end;
}

// The main program's view, its range read once: it never moves.
ModuleView MainModule() {
  struct Range {
    uintptr_t base, end;
  };
  static const Range range = [] {
    ModuleView view;
    FindModule(MatchMain, nullptr, &view);
    return Range{view.base, view.end};
  }();
  ModuleView view;
  view.base = range.base;
  view.end = range.end;
  view.isMain = true;
  return view;
}

void* MainHandle() {
  static void* handle = dlopen(nullptr, RTLD_LAZY);
  return handle;
}

bool ReadLink(const char* szLink, std::string* pTarget) {
  char buffer[PATH_MAX];
  ssize_t n = readlink(szLink, buffer, sizeof buffer);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) {
    yplatform::SetLastErrorFromErrno(n < 0 ? errno : ENAMETOOLONG);
    return false;
  }
  pTarget->assign(buffer, static_cast<size_t>(n));
  return true;
}

// The canonical path of a library, as the kernel names its mapping; the
// loader's own name when the file can no longer be resolved.
std::string CanonicalName(const std::string& name) {
  char* resolved = realpath(name.c_str(), nullptr);
  if (resolved == nullptr) return name;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

bool FileNameOfView(const ModuleView& view, std::string* pName) {
  if (view.isMain) return ReadLink("/proc/self/exe", pName);
  *pName = CanonicalName(view.name);
  return true;
}

// ---- The reference table ----------------------------------------------------------

Reference* FindReference(uintptr_t base) {
  for (int i = 0; i < gReferenceCount; ++i) {
    if (gReferences[i].base == base) return &gReferences[i];
  }
  return nullptr;
}

// Records one reference of a dlopen handle; a full table leaves the slow
// path (a look-up by name) to the later calls.
void AddReference(const ModuleView& view, void* handle) {
  pthread_mutex_lock(&gReferenceLock);
  Reference* reference = FindReference(view.base);
  if (reference != nullptr) {
    ++reference->count;
  } else if (gReferenceCount < kReferenceCapacity) {
    gReferences[gReferenceCount++] = {view.base, view.end, handle, 1};
  }
  pthread_mutex_unlock(&gReferenceLock);
}

// Takes a dlopen reference of a loaded module.
bool Acquire(const ModuleView& view) {
  if (view.isMain) return true;  // the main program never unloads
  void* handle = dlopen(view.name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return false;
  }
  AddReference(view, handle);
  return true;
}

// ---- Loading ----------------------------------------------------------------------

#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#else
constexpr uint16_t kMachine = EM_NONE;  // not checked
#endif

// The Windows error a load of this file gets before the loader sees it: 0
// for a file that is a shared library of this machine.
uint32_t CheckLibraryFile(const std::string& path) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Y_PLATFORM_ERROR_MOD_NOT_FOUND;
    return YPlatformErrorFromErrno(errno, 0);
  }
  ElfW(Ehdr) header;
  ssize_t n;
  do {
    n = read(fd, &header, sizeof header);
  } while (n < 0 && errno == EINTR);
  int readError = errno;
  close(fd);
  if (n < 0) return YPlatformErrorFromErrno(readError, 0);
  bool isLibrary = static_cast<size_t>(n) == sizeof header && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                   header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
                   header.e_type == ET_DYN && (kMachine == EM_NONE || header.e_machine == kMachine);
  return isLibrary ? 0 : Y_PLATFORM_ERROR_BAD_EXE_FORMAT;
}

// A path with a directory part, made absolute against the current directory.
bool AbsolutePath(const std::string& path, std::string* pOut) {
  if (path[0] == '/') {
    *pOut = path;
    return true;
  }
  char directory[PATH_MAX];
  if (getcwd(directory, sizeof directory) == nullptr) {
    yplatform::SetLastErrorFromErrno(errno);
    return false;
  }
  *pOut = directory;
  if (pOut->back() != '/') pOut->push_back('/');
  *pOut += path;
  return true;
}

// The module a dlopen handle stands for, found by its dynamic section.
bool ViewOfHandle(void* handle, ModuleView* pView) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return false;
  return FindModule(MatchAddress, map->l_ld, pView);
}

bool HasSlash(const std::string& name) { return name.find('/') != std::string::npos; }

// The loaded module a name stands for: a path names the file itself, a bare
// name a module whose file name without its directory is that name.
bool MatchName(const ModuleView& view, const void* pKey) {
  const auto& name = *static_cast<const std::string*>(pKey);
  std::string fileName;
  if (view.name.empty() && !view.isMain) return false;
  if (!FileNameOfView(view, &fileName)) return false;
  if (HasSlash(name)) return fileName == name || view.name == name;
  auto baseName = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  return baseName(fileName) == name || baseName(view.name) == name;
}

bool FindByName(const std::string& name, ModuleView* pView) {
  std::string key = name;
  if (HasSlash(name)) {
    std::string absolute;
    if (!AbsolutePath(name, &absolute)) return false;
    key = CanonicalName(absolute);
  }
  if (FindModule(MatchName, &key, pView)) return true;
  YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
  return false;
}

// Windows-1252 text of the system's A forms, as UTF-8.
std::string AnsiToUtf8(const char* szText) {
  std::string out;
  for (const char* p = szText; *p != 0; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      // Bytes 0x80-0x9F are the table's letters and signs; the names here are
      // file names, and any byte above 0x7F is passed on as its Latin-1 point.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

int HandleEx(uint32_t flags, const void* pName, bool isAddress, const std::string& name, void** phModule) {
  ModuleView view;
  bool found;
  if (isAddress) {
    found = pName != nullptr && FindModule(MatchAddress, pName, &view);
    if (!found) YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
  } else if (pName == nullptr) {
    view = MainModule();
    found = true;
  } else {
    found = FindByName(name, &view);
  }
  if (!found) return 0;
  if ((flags & Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) == 0 && !Acquire(view)) return 0;
  *phModule = reinterpret_cast<void*>(view.base);
  return 1;
}

}  // namespace

namespace yplatform {

void* LoadModule(const char16_t* szFileName) {
  std::string name;
  if (!Utf16ToUtf8(szFileName, &name)) return nullptr;
  if (name.empty()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (HasSlash(name)) {
    std::string absolute;
    if (!AbsolutePath(name, &absolute)) return nullptr;
    uint32_t error = CheckLibraryFile(absolute);
    if (error != 0) {
      YPlatformSetLastError(error);
      return nullptr;
    }
    name = absolute;
  }
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* szError = dlerror();
    bool isSymbol = szError != nullptr && std::strstr(szError, "undefined symbol") != nullptr;
    YPlatformSetLastError(isSymbol ? Y_PLATFORM_ERROR_PROC_NOT_FOUND : Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ModuleView view;
  if (!ViewOfHandle(handle, &view)) {
    dlclose(handle);
    YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (view.isMain) return reinterpret_cast<void*>(view.base);
  AddReference(view, handle);
  return reinterpret_cast<void*>(view.base);
}

void* ModuleGetProcAddress(void* hModule, const char* szName) {
  auto base = reinterpret_cast<uintptr_t>(hModule);
  void* handle = nullptr;
  uintptr_t end = 0;
  bool borrowed = false;
  pthread_mutex_lock(&gReferenceLock);
  Reference* reference = FindReference(base);
  if (reference != nullptr) {
    handle = reference->handle;
    end = reference->end;
  }
  pthread_mutex_unlock(&gReferenceLock);
  if (handle == nullptr) {
    ModuleView main = MainModule();
    ModuleView view;
    if (base == main.base) {
      handle = MainHandle();
      end = main.end;
    } else if (FindModule(MatchBase, hModule, &view) && !view.name.empty()) {
      handle = dlopen(view.name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
      end = view.end;
      borrowed = handle != nullptr;
    }
    if (handle == nullptr) {
      YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  // dlsym also searches the module's dependences; only the module's own
  // exports count, as on Windows.
  void* address = dlsym(handle, szName);
  auto value = reinterpret_cast<uintptr_t>(address);
  if (borrowed) dlclose(handle);
  if (address == nullptr || value < base || value >= end) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return address;
}

int FreeModule(void* hModule) {
  auto base = reinterpret_cast<uintptr_t>(hModule);
  if (base == MainModule().base) return 1;
  void* handle = nullptr;
  pthread_mutex_lock(&gReferenceLock);
  Reference* reference = FindReference(base);
  if (reference != nullptr) {
    handle = reference->handle;
    if (--reference->count == 0) *reference = gReferences[--gReferenceCount];
  }
  pthread_mutex_unlock(&gReferenceLock);
  if (handle != nullptr) return dlclose(handle) == 0 ? 1 : 0;
  // A reference the table could not hold: the handle by the module's name.
  ModuleView view;
  if (!FindModule(MatchBase, hModule, &view) || view.name.empty() ||
      (handle = dlopen(view.name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  dlclose(handle);
  return dlclose(handle) == 0 ? 1 : 0;
}

int GetModuleHandleExW(uint32_t flags, const char16_t* szName, void** phModule) {
  if (phModule == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  *phModule = nullptr;
  bool isAddress = (flags & Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0;
  std::string name;
  if (!isAddress && szName != nullptr && !Utf16ToUtf8(szName, &name)) return 0;
  return HandleEx(flags, szName, isAddress, name, phModule);
}

int GetModuleHandleExA(uint32_t flags, const char* szName, void** phModule) {
  if (phModule == nullptr) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  *phModule = nullptr;
  bool isAddress = (flags & Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0;
  std::string name = !isAddress && szName != nullptr ? AnsiToUtf8(szName) : std::string();
  return HandleEx(flags, szName, isAddress, name, phModule);
}

bool ModuleFileName(void* hModule, std::string* pName) {
  if (hModule == nullptr) return FileNameOfView(MainModule(), pName);
  ModuleView view;
  if (!FindModule(MatchBase, hModule, &view)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_MOD_NOT_FOUND);
    return false;
  }
  return FileNameOfView(view, pName);
}

}  // namespace yplatform

extern "C" int YPlatformGetModuleHandleExW(uint32_t flags, const char16_t* szName, void** phModule) {
  return yplatform::GetModuleHandleExW(flags, szName, phModule);
}

extern "C" int YPlatformGetModuleHandleExA(uint32_t flags, const char* szName, void** phModule) {
  return yplatform::GetModuleHandleExA(flags, szName, phModule);
}
