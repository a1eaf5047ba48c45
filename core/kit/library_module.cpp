// The shared bodies of the library modules' module functions, create
// procedures and descriptions.
#include "core/kit/library_module.h"

#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <atomic>

namespace ycore {

namespace {

// The registry stores the module under its lock; readers here take none.
HYModule LoadVariable(HYModule* phVariable) {
  // The acquire load keeps reads made through the returned handle from moving ahead of the load
  // itself.
  return std::atomic_ref<HYModule>(*phVariable).load(std::memory_order_acquire);
}

}  // namespace

YResult LibraryModuleOf(YModuleCreateProc pCreate, HYModule* phVariable, HYModule* phModule) noexcept {
  // This is only a shortcut past registration: two threads can both see null here and both call
  // YModuleRegister, so settling which one registers is left to the registry's lock.
  if (LoadVariable(phVariable) == nullptr) {
    YResult result = YModuleRegister(pCreate, phVariable);
    if (Y_FAILED(result)) {
      if (phModule != nullptr) *phModule = nullptr;
      return result;
    }
  }
  HYObject hObject = nullptr;
  // The variable is loaded again because registration may just have filled it. A null phModule is
  // passed on as a null out pointer, so the error comes from YObjectRefOut, after the module is
  // registered.
  YResult result =
      YObjectRefOut(ModuleAsObject(LoadVariable(phVariable)), phModule == nullptr ? nullptr : &hObject);
  if (phModule != nullptr) *phModule = Y_FAILED(result) ? nullptr : reinterpret_cast<HYModule>(hObject);
  // Success codes other than Y_OK are folded into Y_OK, so callers see either a failure or exactly
  // Y_OK.
  return Y_FAILED(result) ? result : Y_OK;
}

YResult LibraryModuleCreate(YResult (*pDescribe)(HYModule), HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  HYModule hModule = nullptr;
  YResult result = YModuleCreate(&hModule);
  if (Y_SUCCEEDED(result)) result = pDescribe(hModule);
  if (Y_FAILED(result)) {
    *phModule = nullptr;
    // The handle can still be null here if YModuleCreate itself failed; otherwise pDescribe failed
    // and the half-filled module's reference is dropped.
    if (hModule != nullptr) YObjectUnrefKeepError(ModuleAsObject(hModule));
    return result;
  }
  *phModule = hModule;
  return Y_OK;
}

YResult LibraryModuleDescribe(HYModule hModule, const LibraryModuleDescription& d) noexcept {
  YResult result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoLib));
  // Each later step runs only while result holds a success, so the first failure code reaches the
  // return unchanged.
  if (Y_SUCCEEDED(result)) result = YModuleSetDependences(hModule, d.dependences, d.dependenceCount);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, d.name);
  if (Y_SUCCEEDED(result)) result = YModuleSetTitleW(hModule, d.title);
  if (Y_SUCCEEDED(result)) result = YModuleSetProductW(hModule, d.product);
  if (Y_SUCCEEDED(result)) result = YModuleSetCompanyW(hModule, kLibraryCompany);
  if (Y_SUCCEEDED(result)) result = YModuleSetCopyrightW(hModule, kLibraryCopyright);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMajor(hModule, d.versionMajor);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMinor(hModule, d.versionMinor);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionBuild(hModule, 0);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionRevision(hModule, 0);
  return Y_FAILED(result) ? result : Y_OK;
}

}  // namespace ycore
