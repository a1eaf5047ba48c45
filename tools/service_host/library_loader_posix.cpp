// Loading the adapter on POSIX: dlopen of libybio.so with its symbols kept
// to itself, the service's two entry points and the library's exported
// platform functions found with dlsym.
#include "tools/service_host/library_loader.h"

#include "tools/service_host/printable.h"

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

void* Symbol(void* module, const char* name) { return dlsym(module, name); }

template <typename T>
bool Find(void* module, const std::string& shown, const char* name, T* pFunction, std::string* pError) {
  *pFunction = reinterpret_cast<T>(dlsym(module, name));
  if (*pFunction == nullptr) *pError = shown + " does not export " + name;
  return *pFunction != nullptr;
}

}  // namespace

bool LoadAdapter(const std::string& given, LoadedAdapter* pAdapter, std::string* pError) {
  *pAdapter = LoadedAdapter{};
  std::string path = given.empty() ? DefaultLibrary(pError) : given;
  if (path.empty()) return false;
  const std::string shown = Printable(path);
  // A bare name would go through the loader's search path: the host loads
  // the file it was given only.
  if (path.find('/') == std::string::npos) {
    *pError = "the library path must name a file (" + shown + ")";
    return false;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // The loader's text repeats the path as given: it is escaped whole.
    const char* reason = dlerror();
    *pError = "cannot load " + shown + ": " + (reason != nullptr ? Printable(reason) : std::string("unknown error"));
    return false;
  }
  // The version first: the rest of a library of another version may not be
  // what the host expects.
  if (!CheckLibraryVersion(Symbol, module, shown, pError)) {
    dlclose(module);
    return false;
  }
  using QuerySensor = YHResult (*)(const WINBIO_SENSOR_INTERFACE**);
  using QueryEngine = YHResult (*)(const WINBIO_ENGINE_INTERFACE**);
  QuerySensor querySensor = nullptr;
  QueryEngine queryEngine = nullptr;
  LoadedAdapter a;
  a.module = module;
  a.path = path;
  bool ok = Find(module, shown, "WbioQuerySensorInterface", &querySensor, pError) &&
            Find(module, shown, "WbioQueryEngineInterface", &queryEngine, pError) &&
            Find(module, shown, "YPlatformDeviceRegister", &a.device.registerDevice, pError) &&
            Find(module, shown, "YPlatformDeviceUnregister", &a.device.unregisterDevice, pError) &&
            Find(module, shown, "YPlatformDeviceComplete", &a.device.complete, pError) &&
            Find(module, shown, "YPlatformWaitForSingleObject", &a.wait, pError);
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
