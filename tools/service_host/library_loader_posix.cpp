// Loading the adapter on POSIX: dlopen of libybio.so with its symbols kept
// to itself, the service's two entry points and the library's exported
// platform functions found with dlsym.
#include "tools/service_host/library_loader.h"

#include <dlfcn.h>
#include <stdlib.h>

namespace yhost {
namespace {

// A file's real path, or "" when it has none.
std::string RealPath(const char* path) {
  char* real = realpath(path, nullptr);
  if (real == nullptr) return "";
  std::string result(real);
  free(real);
  return result;
}

// The library a host loads when it is given none: the build tree's for the
// host in its build folder, else the installed one, at
// Y_HOST_INSTALLED_LIBRARY relative to the host's own folder.  Empty with the
// reason in *pError when the host cannot tell where it is.
std::string DefaultLibrary(std::string* pError) {
  std::string self = RealPath("/proc/self/exe");
  if (self.empty()) {
    *pError = "cannot find the host's own program to look for the library beside it (give --library)";
    return "";
  }
  if (self == RealPath(Y_HOST_BUILD_PROGRAM)) return Y_HOST_BUILD_LIBRARY;
  return self.substr(0, self.rfind('/') + 1) + Y_HOST_INSTALLED_LIBRARY;
}

template <typename T>
bool Find(void* module, const char* name, T* pFunction, std::string* pError) {
  *pFunction = reinterpret_cast<T>(dlsym(module, name));
  if (*pFunction == nullptr) *pError = std::string("the library does not export ") + name;
  return *pFunction != nullptr;
}

}  // namespace

bool LoadAdapter(const std::string& given, LoadedAdapter* pAdapter, std::string* pError) {
  *pAdapter = LoadedAdapter{};
  std::string path = given.empty() ? DefaultLibrary(pError) : given;
  if (path.empty()) return false;
  // A bare name would go through the loader's search path: the host loads
  // the file it was given only.
  if (path.find('/') == std::string::npos) {
    *pError = "the library path must name a file (" + path + ")";
    return false;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    *pError = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown error");
    return false;
  }
  using QuerySensor = YHResult (*)(const WINBIO_SENSOR_INTERFACE**);
  using QueryEngine = YHResult (*)(const WINBIO_ENGINE_INTERFACE**);
  QuerySensor querySensor = nullptr;
  QueryEngine queryEngine = nullptr;
  LoadedAdapter a;
  a.module = module;
  bool ok = Find(module, "WbioQuerySensorInterface", &querySensor, pError) &&
            Find(module, "WbioQueryEngineInterface", &queryEngine, pError) &&
            Find(module, "YPlatformDeviceRegister", &a.device.registerDevice, pError) &&
            Find(module, "YPlatformDeviceUnregister", &a.device.unregisterDevice, pError) &&
            Find(module, "YPlatformDeviceComplete", &a.device.complete, pError) &&
            Find(module, "YPlatformWaitForSingleObject", &a.wait, pError);
  if (ok && (querySensor(&a.sensor) != Y_HR_S_OK || queryEngine(&a.engine) != Y_HR_S_OK || a.sensor == nullptr ||
             a.engine == nullptr)) {
    *pError = "the library gives no adapter tables";
    ok = false;
  }
  if (!ok) {
    dlclose(module);
    return false;
  }
  *pAdapter = a;
  return true;
}

void UnloadAdapter(LoadedAdapter* pAdapter) {
  if (pAdapter->module != nullptr) dlclose(pAdapter->module);
  *pAdapter = LoadedAdapter{};
}

}  // namespace yhost
