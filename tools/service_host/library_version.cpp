// The version check of a loaded library (library_loader.h): its core
// module's version, asked through the library's own exports before anything
// else of it is used, against the version the host was built with.
#include "tools/service_host/library_loader.h"

#include "core/core.h"
#include "core/types.h"
#include "tools/service_host/printable.h"

#include <type_traits>

namespace yhost {

bool CheckLibraryVersion(void* (*find)(void* module, const char* name), void* module, const std::string& shown,
                         std::string* pError) {
  decltype(&::YCoreModuleOf) moduleOf = nullptr;
  decltype(&::YModuleGetVersionMajor) getMajor = nullptr;
  decltype(&::YModuleGetVersionMinor) getMinor = nullptr;
  decltype(&::YModuleGetVersionBuild) getBuild = nullptr;
  decltype(&::YObjectUnref) unref = nullptr;
  const auto resolve = [&](const char* name, auto* pFunction) {
    *pFunction = reinterpret_cast<std::remove_reference_t<decltype(*pFunction)>>(find(module, name));
    if (*pFunction == nullptr) *pError = shown + " does not export " + name;
    return *pFunction != nullptr;
  };
  if (!resolve("YCoreModuleOf", &moduleOf) || !resolve("YModuleGetVersionMajor", &getMajor) ||
      !resolve("YModuleGetVersionMinor", &getMinor) || !resolve("YModuleGetVersionBuild", &getBuild) ||
      !resolve("YObjectUnref", &unref))
    return false;
  // The core module comes with a reference of the caller's.
  HYModule hCore = nullptr;
  YInt32 major = 0, minor = 0, build = 0;
  const bool told = Y_SUCCEEDED(moduleOf(&hCore)) && hCore != nullptr && Y_SUCCEEDED(getMajor(hCore, &major)) &&
                    Y_SUCCEEDED(getMinor(hCore, &minor)) && Y_SUCCEEDED(getBuild(hCore, &build));
  if (hCore != nullptr) unref(reinterpret_cast<HYObject>(hCore));
  if (!told) {
    *pError = shown + " does not tell its version";
    return false;
  }
  const std::string version = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
  if (major != kHostLibraryMajor) {
    *pError = shown + " is version " + version + " of the library; this host takes " +
              std::to_string(kHostLibraryMajor) + ".x";
    return false;
  }
  if (minor < kHostLibraryMinor) {
    *pError = shown + " is version " + version + " of the library; this host takes " +
              std::to_string(kHostLibraryMajor) + "." + std::to_string(kHostLibraryMinor) + " or later";
    return false;
  }
  return true;
}

}  // namespace yhost
