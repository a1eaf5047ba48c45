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
  const WINBIO_SENSOR_INTERFACE* sensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* engine = nullptr;
  ysim::DeviceLayer device{};
  // Waits on an event of the library's (a capture's); WAIT_OBJECT_0 (0),
  // WAIT_TIMEOUT (258) or WAIT_FAILED.
  uint32_t (*wait)(void* hEvent, uint32_t milliseconds) = nullptr;
};

// Loads the library at path (empty: the host's default, the installed library
// beside an installed host); false with the reason in *pError.
bool LoadAdapter(const std::string& path, LoadedAdapter* pAdapter, std::string* pError);
// Unloads it (nothing of it may be in use any more).
void UnloadAdapter(LoadedAdapter* pAdapter);

// The address of what the loaded library exports as name; NULL when it
// exports no such thing.
void* FindExport(const LoadedAdapter& adapter, const char* name);

}  // namespace yhost
