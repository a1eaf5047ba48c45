// The host's view of the loaded modules on Linux: the dynamic loader's
// RTLD_NOLOAD query and the process's memory map.
#include "core/runtime/tests/module_query.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ytest {

bool IsModuleLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  // A successful RTLD_NOLOAD query also takes a reference on the library, so without this release
  // the check itself would keep the library loaded.
  dlclose(handle);
  return true;
}

std::string MappedFileOf(const void* address) {
  auto value = reinterpret_cast<uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode;
    // The path is the rest of the line, read with getline because it may contain spaces; for an
    // anonymous mapping it stays empty.
    std::getline(fields >> std::ws, path);
    size_t dash = range.find('-');
    uintptr_t low = std::strtoull(range.substr(0, dash).c_str(), nullptr, 16);
    uintptr_t high = std::strtoull(range.substr(dash + 1).c_str(), nullptr, 16);
    // The upper end is exclusive: in 1000-2000 the address 0x1fff matches and 0x2000 does not.
    if (value >= low && value < high) return path;
  }
  return std::string();
}

const void* CLibraryFunction() { return reinterpret_cast<const void*>(&getppid); }

}  // namespace ytest
