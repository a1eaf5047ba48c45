// The host's view of the loaded modules on Windows: GetModuleHandleW.
#include "core/runtime/tests/module_query.h"

#include <windows.h>

#include <process.h>
#include <string>

namespace ytest {

bool IsModuleLoaded(const std::string& path) {
  std::wstring wide(path.begin(), path.end());
  return GetModuleHandleW(wide.c_str()) != nullptr;
}

std::string MappedFileOf(const void*) { return std::string(); }

// Imported from the C runtime DLL (functions like div are linked in statically).
const void* CLibraryFunction() { return reinterpret_cast<const void*>(&_getpid); }

}  // namespace ytest
