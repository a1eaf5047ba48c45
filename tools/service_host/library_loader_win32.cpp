// Loading the adapter on Windows: LoadLibraryW of ybio.dll, its imports of
// the kernel's device functions pointed at the host's device emulation (the
// simulated sensor is registered there), the service's two entry points
// found with GetProcAddress.
#include "tools/service_host/library_loader.h"

#include "platform/host_exports.h"
#include "platform/platform.h"
#include "platform/win32/import_patch_win32.h"
#include "tools/service_host/printable.h"

#include <windows.h>

#include <vector>

namespace yhost {
namespace {

void* Symbol(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace

bool LoadAdapter(const std::string& given, LoadedAdapter* pAdapter, std::string* pError) {
  *pAdapter = LoadedAdapter{};
  // By default ybio.dll beside the host's own program.
  std::string path = given;
  if (path.empty()) {
    char self[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    while (length > 0 && self[length - 1] != '\\' && self[length - 1] != '/') --length;
    path = std::string(self, length) + "ybio.dll";
  }
  const std::string shown = Printable(path);
  if (path.find_first_of("/\\") == std::string::npos) {
    *pError = "the library path must name a file (" + shown + ")";
    return false;
  }
  int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> wide(n > 0 ? n : 1);
  if (n <= 0 || MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), n) != n) {
    *pError = "cannot convert the library path " + shown;
    return false;
  }
  HMODULE module = LoadLibraryW(wide.data());
  if (module == nullptr) {
    *pError = "cannot load " + shown + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  // The version first: the rest of a library of another version may not be
  // what the host expects.
  if (!CheckLibraryVersion(Symbol, module, shown, pError)) {
    FreeLibrary(module);
    return false;
  }
  using QuerySensor = YHResult (*)(const WINBIO_SENSOR_INTERFACE**);
  using QueryEngine = YHResult (*)(const WINBIO_ENGINE_INTERFACE**);
  auto querySensor = reinterpret_cast<QuerySensor>(reinterpret_cast<void*>(GetProcAddress(module, "WbioQuerySensorInterface")));
  auto queryEngine = reinterpret_cast<QueryEngine>(reinterpret_cast<void*>(GetProcAddress(module, "WbioQueryEngineInterface")));
  LoadedAdapter a;
  a.module = module;
  a.path = path;
  a.device = {YPlatformDeviceRegister, YPlatformDeviceUnregister, YPlatformDeviceComplete};
  a.wait = YPlatformWaitForSingleObject;
  bool ok = querySensor != nullptr && queryEngine != nullptr && querySensor(&a.sensor) == Y_HR_S_OK &&
            queryEngine(&a.engine) == Y_HR_S_OK && a.sensor != nullptr && a.engine != nullptr;
  if (!ok) {
    *pError = "the library gives no adapter tables";
  } else if (YDeviceEmulationPatchImports(module) < 0) {
    *pError = "cannot point the library's device imports at the emulation";
    ok = false;
  }
  if (!ok) {
    FreeLibrary(module);
    return false;
  }
  *pAdapter = a;
  return true;
}

void UnloadAdapter(LoadedAdapter* pAdapter) {
  if (pAdapter->module != nullptr) FreeLibrary(static_cast<HMODULE>(pAdapter->module));
  *pAdapter = LoadedAdapter{};
}

}  // namespace yhost
