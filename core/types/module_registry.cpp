// The module registry: registering a module once through its create
// procedure (dependences first, through validation), unregistering it, its
// first-use initialisation, and the thread-start and thread-stop walks over
// all registered modules.  The list is guarded by the lock it shares with the
// type registry.
#include "core/types/types_private.h"

#include "core/kit/kit.h"

#include "core/runtime/runtime_private.h"

namespace {

// Ordered by completed registration, so a dependence registered during another module's validation
// stands before that module.
YList gModuleList;

// Reads items anew on each call. The walks use it for every step and so keep no pointer across a
// module procedure that might make the list grow.
HYModule* Modules() { return static_cast<HYModule*>(gModuleList.items); }

// The failure path of a registration: a locked module gets its thread-stop
// and uninit procedures and loses its types; then it is released.  A failure
// of these steps replaces the registration's code.
YResult UndoRegistration(HYModule hModule, YResult result) {
  // The lock doubles as the mark of how far registration came: a module that failed validation is
  // not locked, has run none of its procedures and is only released.
  if (hModule->locked) {
    if (hModule->threadStopProc != nullptr) {
      YResult stopResult = hModule->threadStopProc(Y_FALSE);
      if (Y_FAILED(stopResult)) result = stopResult;
    }
    if (hModule->uninitProc != nullptr) {
      YResult uninitResult = hModule->uninitProc(Y_FALSE);
      if (Y_FAILED(uninitResult)) result = uninitResult;
    }
    YResult typesResult = YTypeUnregisterModuleTypes(hModule);
    if (Y_FAILED(typesResult)) result = typesResult;
  }
  // Cleared before the release, so that YModuleDispose does not write to the caller's variable.
  hModule->registrationVariable = nullptr;
  YResult releaseResult = YObjectUnref(ycore::ModuleAsObject(hModule));
  if (Y_FAILED(releaseResult)) result = releaseResult;
  return result;
}

YResult RegisterLocked(YModuleCreateProc pCreate, HYModule* phModule) {
  HYModule hModule = nullptr;
  Y_CHECK(pCreate(&hModule));
  if (hModule == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  // Taken from the created object's own type, so a module of an extending type is validated by its
  // own procedure.
  auto pRecord = reinterpret_cast<const YModuleTypeRecord*>(hModule->header.type);
  YResult result = pRecord->Validate(hModule);
  if (Y_FAILED(result)) return UndoRegistration(hModule, result);
  // From here on the setters fail, so what was validated is what the procedures and later callers
  // see.
  hModule->locked = 1;
  hModule->registrationVariable = phModule;
  if (hModule->initProc != nullptr) {
    result = hModule->initProc();
    if (Y_FAILED(result)) return UndoRegistration(hModule, result);
  }
  if (hModule->threadStartProc != nullptr) {
    result = hModule->threadStartProc();
    if (Y_FAILED(result)) return UndoRegistration(hModule, result);
  }
  // Added last, so the thread walks meet only modules whose init and thread-start procedures have
  // succeeded. No further reference is taken: the one from pCreate now belongs to the
  // registration.
  result = YListAdd(&gModuleList, nullptr, &hModule, sizeof hModule);
  if (Y_FAILED(result)) return UndoRegistration(hModule, result);
  *phModule = hModule;
  return Y_OK;
}

}  // namespace

namespace ycore {
YList* ModuleList() noexcept { return &gModuleList; }
}  // namespace ycore

extern "C" YResult YModuleRegister(YModuleCreateProc pCreate, HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(pCreate);
  Y_CHECK_ARG_NULL(phModule);
  if (ycore::CoreShutdownStarted()) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Can not register a module after YCore was shutted down", nullptr);
  }
  // The guard below needs the lock to exist, so the core module is made available first when it
  // does not.
  if (!ycore::RegistryLockReady()) {
    Y_CHECK(YModuleEnsureAvailable(YCoreModuleOf, Y_FALSE));
  }
  ycore::RegistryGuard guard;
  // Tested under the lock, so of two threads registering through one variable the second finds it
  // filled and creates nothing. The guard stays held through validation, where a dependence may
  // register on the same thread.
  if (*phModule != nullptr) return Y_OK;
  YCallStackAddModule(phModule);
  return RegisterLocked(pCreate, phModule);
}

extern "C" YResult YModuleUnregister(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  HYModule hModule = nullptr;
  YInt32 index = -1;
  {
    ycore::RegistryGuard guard;
    hModule = *phModule;
    if (hModule == nullptr) return Y_OK;
    if (hModule->registrationVariable != phModule) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT,
                      u"YModule is unregistered with different pointer to variable that it was registered with",
                      nullptr);
    }
    // Removal under the lock decides who does the teardown: a caller that gets a negative index
    // leaves the rest alone. The module's procedures then run without the lock.
    Y_CHECK(YListRemove(&gModuleList, nullptr, &hModule, sizeof hModule, &index));
  }
  if (index < 0) return Y_OK;
  if (hModule->threadStopProc != nullptr) {
    Y_CHECK(hModule->threadStopProc(Y_FALSE));
  }
  if (hModule->uninitProc != nullptr) {
    Y_CHECK(hModule->uninitProc(Y_FALSE));
  }
  Y_CHECK(YTypeUnregisterModuleTypes(hModule));
  YResult result = YObjectUnref(ycore::ModuleAsObject(hModule));
  if (Y_FAILED(result)) return result;
  // Others still hold references, so the module outlives its registration. Forgetting the variable
  // stops its later disposal from clearing a variable that may by then hold a new registration.
  if (result > 0) hModule->registrationVariable = nullptr;
  *phModule = nullptr;
  YCallStackRemoveModule(phModule);
  return Y_OK;
}

extern "C" YResult YModuleInitialize(HYModule hModule, YBoolean initialize) noexcept {
  Y_CHECK_ARG_KIND(hModule, YModule);
  // A non-NULL registrationVariable also shows that validation has passed, which guarantees that
  // firstUseProc is set wherever initialized is still 0.
  if (hModule->registrationVariable == nullptr) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"The YModule is not available", nullptr);
  }
  if (!initialize || hModule->initialized) return Y_OK;
  if (ycore::CoreShutdownStarted()) {
    return Y_REPORT(Y_E_INVALID_OPERATION, u"Can not initialize a module after YCore was shutted down", nullptr);
  }
  ycore::RegistryGuard guard;
  // Tested again because another thread may have initialised the module while this one waited for
  // the lock.
  if (hModule->initialized) return Y_OK;
  // Set first: the procedure never runs twice, not even after a failure.
  hModule->initialized = 1;
  YResult result = hModule->firstUseProc();
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YModuleEnsureAvailable(YModuleOfProc pModuleOf, YBoolean initialize) noexcept {
  Y_CHECK_ARG_ELEMENT_NULL(pModuleOf, pModuleOf);
  HYModule hModule = nullptr;
  Y_CHECK(pModuleOf(&hModule));
  YResult result = YModuleInitialize(hModule, initialize);
  // pModuleOf handed over a reference, which goes back whether or not the initialisation
  // succeeded. YObjectUnref returns the remaining count on success, so its result is used only
  // when it is a failure.
  YResult releaseResult = YObjectUnref(ycore::ModuleAsObject(hModule));
  if (Y_FAILED(releaseResult)) result = releaseResult;
  return Y_FAILED(result) ? result : Y_OK;
}

// The walk runs under the registry lock, so that a module registering on
// another thread meanwhile cannot move the list under it.
extern "C" YResult YCoreStartModules(void) noexcept {
  {
    ycore::RegistryGuard guard;
    for (YInt32 i = 0; i < gModuleList.count; ++i) {
      HYModule hModule = Modules()[i];
      if (hModule == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      if (hModule->threadStartProc == nullptr) continue;
      // The first failure ends the walk, and the modules are then not marked as started.
      Y_CHECK(hModule->threadStartProc());
    }
  }
  ycore::CoreMarkModulesStarted();
  return Y_OK;
}

extern "C" YResult YCoreStopModules(YBoolean processEnding) noexcept {
  {
    ycore::RegistryGuard guard;
    // Runs backwards so that a module stops before its dependences: if A needs B, the list is {B,
    // A} and A stops first.
    for (YInt32 i = gModuleList.count - 1; i >= 0; --i) {
      HYModule hModule = Modules()[i];
      if (hModule == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      if (hModule->threadStopProc == nullptr) continue;
      Y_CHECK(hModule->threadStopProc(processEnding));
    }
  }
  // Comes after the walk, so the stop procedures can still use their thread-local values, and
  // outside the registry lock.
  if (!processEnding) return YTlsRunDestructors();
  return Y_OK;
}

extern "C" YResult YCoreGetModules(HYModule** parhModules, YInt32* pCount) noexcept {
  if (parhModules != nullptr) *parhModules = nullptr;
  if (pCount != nullptr) *pCount = 0;
  ycore::RegistryGuard guard;
  HYObject* arhValues = nullptr;
  YInt32 count = 0;
  // A NULL out-parameter is passed on as NULL, which YObjectCopyArray refuses, so both pointers
  // are valid below. The caller owns the array and one reference to each module in it, which
  // YObjectFreeArray gives back together.
  Y_CHECK(YObjectCopyArray(reinterpret_cast<const HYObject*>(gModuleList.items), gModuleList.count,
                           parhModules == nullptr ? nullptr : &arhValues,
                           pCount == nullptr ? nullptr : &count));
  *parhModules = reinterpret_cast<HYModule*>(arhValues);
  *pCount = count;
  return Y_OK;
}
