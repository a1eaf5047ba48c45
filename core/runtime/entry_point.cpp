// The library's entry point: on Windows DllMain, on POSIX a constructor and a
// destructor of the shared library that do what process attach and detach do
// on Windows.  Attach is the counted start of the core, detach its counted
// stop.  Only the shared library links this file; the static library and its
// tests do not.
#include "core/types.h"

#if defined(_WIN32)

namespace {

// The loader's reasons for calling the entry point.
constexpr YUInt32 kProcessDetach = 0;
constexpr YUInt32 kProcessAttach = 1;

}  // namespace

// The loader's signature, in the library's own types: HINSTANCE and LPVOID
// are pointers, DWORD is 32 bits unsigned and BOOL an int.
extern "C" int __stdcall DllMain(void* hInstance, YUInt32 reason, void* reserved);

extern "C" int __stdcall DllMain(void* hInstance, YUInt32 reason, void* reserved) {
  (void)hInstance;
  // The results are dropped: the loader is told success either way.  Thread
  // attach and detach do nothing.
  if (reason == kProcessAttach) {
    YCoreStart();
  } else if (reason == kProcessDetach) {
    // The loader passes a non-null reserved when the process is ending and a
    // null one when the library is unloaded.
    YCoreStop(reserved != nullptr ? Y_TRUE : Y_FALSE);
  }
  return 1;
}

#else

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

#endif
