// The adapter's two tables as a service gets them from the shipped
// library: ybio.dll beside the test program, loaded once with LoadLibraryW,
// its device imports pointed at the emulation, the tables asked for through
// GetProcAddress.  Windows test programs only.
#pragma once

#include "adapter/service_abi.h"
#include "platform/platform.h"
#include "platform/win32/import_patch_win32.h"

#include <cstring>

namespace yadapter_test {

struct DllTables {
  const WINBIO_SENSOR_INTERFACE* sensor = nullptr;
  const WINBIO_ENGINE_INTERFACE* engine = nullptr;
  int patched = -2;  // the device imports patched (-1: failure, -2: not loaded)
};

inline DllTables LoadDllTables() {
  typedef YHResult (*QuerySensorProc)(const WINBIO_SENSOR_INTERFACE**);
  typedef YHResult (*QueryEngineProc)(const WINBIO_ENGINE_INTERFACE**);
  static void* gLibrary = nullptr;
  static int gPatched = -2;
  if (gLibrary == nullptr) {
    char16_t path[Y_PLATFORM_MAX_PATH + 16] = {};
    uint32_t length = YPlatformGetModuleFileNameW(nullptr, path, Y_PLATFORM_MAX_PATH);
    while (length > 0 && path[length - 1] != u'\\' && path[length - 1] != u'/') --length;
    const char16_t kName[] = u"ybio.dll";
    std::memcpy(path + length, kName, sizeof kName);
    gLibrary = YPlatformLoadLibraryW(path);
    if (gLibrary != nullptr) gPatched = YDeviceEmulationPatchImports(gLibrary);
  }
  DllTables tables;
  tables.patched = gPatched;
  if (gLibrary == nullptr) return tables;
  auto querySensor = reinterpret_cast<QuerySensorProc>(YPlatformGetProcAddress(gLibrary, "WbioQuerySensorInterface"));
  auto queryEngine = reinterpret_cast<QueryEngineProc>(YPlatformGetProcAddress(gLibrary, "WbioQueryEngineInterface"));
  if (querySensor != nullptr) querySensor(&tables.sensor);
  if (queryEngine != nullptr) queryEngine(&tables.engine);
  return tables;
}

}  // namespace yadapter_test
