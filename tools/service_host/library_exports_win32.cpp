// A function the loaded library exports, found by its name
// (GetProcAddress).  It lies beside the host's image input, which reads
// images through those functions, so that every program linking that input
// has it.
#include "tools/service_host/library_loader.h"

#include <windows.h>

namespace yhost {

void* FindExport(const LoadedAdapter& adapter, const char* name) {
  if (adapter.module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(adapter.module), name));
}

}  // namespace yhost
