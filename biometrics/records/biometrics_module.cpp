// The YBiometrics module: its description, its registration on first use
// (after YCore, YMedia and YMediaProc, its dependences) and the information
// getters that copy the description into a caller's fixed-size record.
#include "biometrics/records/records_internal.h"
#include "media/image.h"

#include "core/kit/library_module.h"

namespace {

HYModule gBiometricsModule = nullptr;

constexpr YModuleOfProc kDependences[] = {
    YCoreModuleOf,       // YCore
    YMediaModuleOf,      // YMedia
    YMediaProcModuleOf,  // YMediaProc
};
static_assert(sizeof kDependences / sizeof kDependences[0] == 3, "three dependences");

constexpr ycore::LibraryModuleDescription kDescription = {
    .dependences = kDependences,
    .dependenceCount = 3,
    .name = u"YBiometrics",
    .title = u"Ambrivex Biometrics 4.5",
    .product = u"Ambrivex Biometrics",
    .versionMajor = 4,
    .versionMinor = 5,
};

}  // namespace

extern "C" YResult YBiometricsModuleOf(HYModule* phModule) noexcept {
  return ycore::LibraryModuleOf(YBiometricsModuleCreate, &gBiometricsModule, phModule);
}

extern "C" YResult YBiometricsModuleCreate(HYModule* phModule) noexcept {
  return ycore::LibraryModuleCreate(YBiometricsModuleInit, phModule);
}

extern "C" YResult YBiometricsModuleInit(HYModule hModule) noexcept {
  Y_CHECK_ARG_KIND(hModule, YModule);
  return ycore::LibraryModuleDescribe(hModule, kDescription);
}

extern "C" YResult YBiometricsGetInfoA(YModuleInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YBiometricsModuleOf, YStringCopyToA, 4, 5, 0, 0);
}

extern "C" YResult YBiometricsGetInfoW(YModuleInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YBiometricsModuleOf, YStringCopyToW, 4, 5, 0, 0);
}
