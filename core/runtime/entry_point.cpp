// The library's entry point on POSIX: a constructor and a destructor of the
// shared library that do what process attach and detach do on Windows, the
// counted start and the counted stop of the core.  Only the final shared
// library links this file; the static library and its tests do not.
#include "core/types.h"

#include <cstdlib>

namespace {

// Set by an exit handler that the constructor registers: exit() runs such
// handlers before the shared libraries' destructors, while unloading the
// library runs its destructor first.  So the destructor knows whether the
// process is ending or the library merely unloaded.
volatile int gProcessEnding = 0;

void MarkProcessEnding() { gProcessEnding = 1; }

__attribute__((constructor)) void LibraryAttach() {
  std::atexit(MarkProcessEnding);
  // The results are dropped: the loader is told nothing either way.
  YCoreStart();
}

__attribute__((destructor)) void LibraryDetach() { YCoreStop(gProcessEnding != 0 ? Y_TRUE : Y_FALSE); }

}  // namespace
