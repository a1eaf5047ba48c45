// The host's side of loading the adapter as the service does: the shared
// library opened at run time (dlopen of libybio.so, LoadLibraryW of
// ybio.dll), its two exported entry points asked for the tables, and the
// device emulation that the simulated sensor registers with: natively the
// loaded library's own (found among its few exported platform functions),
// under Windows the host's, to which the DLL's device imports are pointed.
#pragma once

#include "adapter/service_abi.h"
#include "tools/sensor_sim/sensor_sim.h"

#include <cstdint>
#include <string>

namespace yhost {

struct LoadedAdapter {
  void* module = nullptr;
  std::string path;  // the file loaded, as given (or the default), for messages
  const WINBIO_SENSOR_INTERFACE* sensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* engine = nullptr;
  ysim::DeviceLayer device{};
  // Waits on an event of the library's (a capture's); WAIT_OBJECT_0 (0),
  // WAIT_TIMEOUT (258) or WAIT_FAILED.
  uint32_t (*wait)(void* hEvent, uint32_t milliseconds) = nullptr;
};

// Loads the library at path (empty: the host's default, the installed library
// beside an installed host) and checks its version (CheckLibraryVersion)
// before anything else of it is used; false with the reason in *pError,
// which shows the path through Printable.
bool LoadAdapter(const std::string& path, LoadedAdapter* pAdapter, std::string* pError);
// Unloads it (nothing of it may be in use any more).
void UnloadAdapter(LoadedAdapter* pAdapter);

// The address of what the loaded library exports as name; NULL when it
// exports no such thing.
void* FindExport(const LoadedAdapter& adapter, const char* name);

// The version of the library the host was built with (the package's, from
// CMake's project version): a library of another major version, or of an
// earlier minor version of this one, is refused.
constexpr int kHostLibraryMajor = Y_HOST_PACKAGE_VERSION_MAJOR;
constexpr int kHostLibraryMinor = Y_HOST_PACKAGE_VERSION_MINOR;

// Asks the library just loaded (module, from the file shown as shown) the
// version of its core module; false with the reason in *pError when it
// does not export the functions that tell it, cannot tell it, or is of a
// version the host does not take ("PATH is version 5.0.0 of the library;
// this host takes 4.x").  find is the platform's look-up of an export.
bool CheckLibraryVersion(void* (*find)(void* module, const char* name), void* module, const std::string& shown,
                         std::string* pError);

}  // namespace yhost
