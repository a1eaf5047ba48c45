// A function the loaded library exports, found by its name (dlsym).  It lies
// beside the host's image input, which reads images through those
// functions, so that every program linking that input has it.
#include "tools/service_host/library_loader.h"

#include <dlfcn.h>

namespace yhost {

void* FindExport(const LoadedAdapter& adapter, const char* name) {
  return adapter.module != nullptr ? dlsym(adapter.module, name) : nullptr;
}

}  // namespace yhost
