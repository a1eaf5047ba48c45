// The YBiometrics module: its description, its registration on first use
// (after YCore, YMedia and YMediaProc, its dependences) and the information
// getters that copy the description into a caller's fixed-size record.
#include "biometrics/records/records_internal.h"
#include "media/image.h"

namespace {

HYModule gBiometricsModule = nullptr;

constexpr YModuleOfProc kDependences[] = {
    YCoreModuleOf,       // YCore
    YMediaModuleOf,      // YMedia
    YMediaProcModuleOf,  // YMediaProc
};
static_assert(sizeof kDependences / sizeof kDependences[0] == 3, "three dependences");

}  // namespace

extern "C" YResult YBiometricsModuleOf(HYModule* phModule) noexcept {
  if (gBiometricsModule == nullptr) {
    YResult result = YModuleRegister(YBiometricsModuleCreate, &gBiometricsModule);
    if (Y_FAILED(result)) {
      if (phModule != nullptr) *phModule = nullptr;
      return result;
    }
  }
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(ycore::ModuleAsObject(gBiometricsModule), phModule == nullptr ? nullptr : &hObject);
  if (phModule != nullptr) *phModule = Y_FAILED(result) ? nullptr : reinterpret_cast<HYModule>(hObject);
  return result;
}

extern "C" YResult YBiometricsModuleCreate(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  HYModule hModule = nullptr;
  YResult result = YModuleCreate(&hModule);
  if (Y_SUCCEEDED(result)) result = YBiometricsModuleInit(hModule);
  if (Y_FAILED(result)) {
    *phModule = nullptr;
    if (hModule != nullptr) YObjectUnrefKeepError(ycore::ModuleAsObject(hModule));
    return result;
  }
  *phModule = hModule;
  return Y_OK;
}

extern "C" YResult YBiometricsModuleInit(HYModule hModule) noexcept {
  YResult result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoLib));
  if (Y_SUCCEEDED(result)) result = YModuleSetDependences(hModule, kDependences, 3);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, u"YBiometrics");
  if (Y_SUCCEEDED(result)) result = YModuleSetTitleW(hModule, u"Ambrivex Biometrics 4.5");
  if (Y_SUCCEEDED(result)) result = YModuleSetProductW(hModule, u"Ambrivex Biometrics");
  if (Y_SUCCEEDED(result)) result = YModuleSetCompanyW(hModule, u"Ambrivex");
  if (Y_SUCCEEDED(result)) result = YModuleSetCopyrightW(hModule, u"Copyright (C) Ambrivex");
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMajor(hModule, 4);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMinor(hModule, 5);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionBuild(hModule, 0);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionRevision(hModule, 0);
  return result;
}

extern "C" YResult YBiometricsGetInfoA(YModuleInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YBiometricsModuleOf, YStringCopyToA, 4, 5, 0, 0);
}

extern "C" YResult YBiometricsGetInfoW(YModuleInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YBiometricsModuleOf, YStringCopyToW, 4, 5, 0, 0);
}
