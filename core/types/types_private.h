// What the object and type system shares inside the library: the module
// object's fields, casts between handles and the kind parts of a type record,
// the value size of a type, the bootstrap records, the lock that the type
// registry and the module registry share, the module list, and the state the
// core's start-up keeps.
#pragma once

#include "core/kit/checks.h"
#include "core/types.h"

#include <atomic>

// A module object: what describes one module of the library.
struct YModule_ {
  YObject_ header;
  HYModule* registrationVariable;  // the variable it was registered with; NULL: not registered
  YInt32 locked;                   // set at registration; setters refuse from then on
  YInt32 builtIn;                  // created by this library: keeps its types at shut-down
  YModuleOptions options;
  YModuleOfProc* dependences;      // owned array
  YInt32 dependenceCount;
  HYModule* resolved;              // owned array, one reference each, filled by validation
  YInt32 resolvedCount;
  YModuleProc initProc;
  YInt32 initialized;              // set before the first-use procedure runs
  YModuleProc firstUseProc;
  YModuleProc threadStartProc;
  YModuleStopProc threadStopProc;
  YModuleStopProc uninitProc;
  HYString name;
  HYString title;
  HYString product;
  HYString company;
  HYString copyright;
  YInt32 versionMajor;
  YInt32 versionMinor;
  YInt32 versionBuild;
  YInt32 versionRevision;
};

namespace ycore {
// "The YModule is locked" (-7): a setter called after the module's
// registration locked it.
YResult ModuleReportLocked() noexcept;
}  // namespace ycore

// A module's setters check the handle, then that it is not locked yet (a
// plug-in module is a module).
#define Y_CHECK_MODULE_UNLOCKED(hModule)                            \
  do {                                                              \
    Y_CHECK_ARG_NULL(hModule);                                      \
    if ((hModule)->locked) return ycore::ModuleReportLocked();      \
  } while (0)

namespace ycore {

// A type variable is published once by the registration engine (under the
// registry lock) and read by type functions without it: the engine stores
// with release, readers load with acquire, so a reader that sees the handle
// also sees the finished record.
inline HYType TypeVariableLoad(HYType* phVariable) noexcept {
  return std::atomic_ref<HYType>(*phVariable).load(std::memory_order_acquire);
}
inline void TypeVariableStore(HYType* phVariable, HYType hType) noexcept {
  std::atomic_ref<HYType>(*phVariable).store(hType, std::memory_order_release);
}


inline HYObject ModuleAsObject(HYModule hModule) noexcept { return hModule == nullptr ? nullptr : &hModule->header; }

inline HYObject TypeAsObject(HYType hType) noexcept { return hType == nullptr ? nullptr : &hType->header; }
inline HYType ObjectAsType(HYObject hObject) noexcept { return reinterpret_cast<HYType>(hObject); }

// Releases the reference a variable holds (an object handle whose object
// header comes first: HYObject, HYStream, a reader's handle) and clears it;
// a NULL variable is left alone.  A failed release keeps the variable as it
// was, so that the object is not lost, and is returned: the static
// uninitialisations' release of the shared objects they made.
template <typename Handle>
YResult UnrefVariable(Handle* phVariable) noexcept {
  if (*phVariable == nullptr) return Y_OK;
  Y_CHECK(YObjectUnref(reinterpret_cast<HYObject>(*phVariable)));
  *phVariable = nullptr;
  return Y_OK;
}

inline YObjectTypeRecord* ObjectRecord(HYType hType) noexcept { return reinterpret_cast<YObjectTypeRecord*>(hType); }
inline bool TypeIsObject(HYType hType) noexcept { return (hType->kind & Y_TYPE_KIND_OBJECT) != 0; }

// True when values of the type own something that DisposeValue releases.
inline bool TypeHasDisposeValue(HYType hType) noexcept { return hType != nullptr && hType->DisposeValue != nullptr; }

// The stored size of one value: a word for handle and primitive types.
inline YSizeType TypeValueSize(HYType hType) noexcept {
  return (hType->kind & (Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_PRIMITIVE)) != 0 ? sizeof(void*) : hType->instanceSize;
}

// The root record (YObject) and the type of all type records (YType); NULL
// until registered and again after the pair was freed.
HYType RootType() noexcept;
// The memory of a buffer (not NULL) the caller has checked or made, as
// YBufferGetPtr gives it without its checks: for the library's own loops.
inline void* BufferPtrUnchecked(HYObject hBuffer) noexcept { return reinterpret_cast<YBuffer_*>(hBuffer)->ptr; }

extern HYType gTypeOfTypes;
inline HYType TypeOfTypes() noexcept { return gTypeOfTypes; }
// Called when the root record has been disposed: both variables become NULL.
void ClearBootstrapTypes() noexcept;

// The kind check of a type handle: -10 "The object is not of the expected
// type" unless hType (not NULL) is a type record.  Every registered record is
// an instance of YType itself (none is of a type derived from it), so the
// check is one comparison.  A record that never became an object (no type of
// its own: one never registered, or one being registered) is no object of
// another kind and passes, to be found unavailable; so do the records being
// bootstrapped while YType is not registered yet.
YResult ReportNotAType() noexcept;
inline YResult CheckTypeKind(HYType hType) noexcept {
  HYType hOwnType = hType->header.type;
  if (hOwnType == TypeOfTypes() || hOwnType == nullptr) [[likely]] return Y_OK;
  if (TypeOfTypes() == nullptr) return Y_OK;
  return ReportNotAType();
}

// YTypeNormalizeValueAttributes and YTypeCheckValueSize without the kind
// check of hType (NULL or a type record the caller has checked or taken from
// a value), for the value cast engine's own steps; *pAttributes is not NULL.
YResult NormalizeValueAttributesUnchecked(HYType hType, YBoolean dropExtras, YAttributes* pAttributes) noexcept;
YResult CheckValueSizeUnchecked(HYType hType, const void* pValue, YSizeType valueSize, YInt32 valuesLength) noexcept;

// YTypeIsSignNeutral's answer for a type record the caller has checked and
// found available.
inline bool TypeIsSignNeutralUnchecked(HYType hType) noexcept {
  return (hType->kind & Y_TYPE_KIND_BASIC) != 0 && reinterpret_cast<const YBasicTypeRecord*>(hType)->isSignNeutral != 0;
}

// The one recursive lock of the type registry and the module registry.  Its
// initialised flag is clear before the core's start-up and after its
// shut-down; the guard then locks nothing.
void RegistryLockInit() noexcept;
void RegistryLockDispose() noexcept;
bool RegistryLockReady() noexcept;
void RegistryLockEnter() noexcept;
void RegistryLockLeave() noexcept;

class RegistryGuard {
 public:
  RegistryGuard() noexcept : locked_(RegistryLockReady()) {
    if (locked_) RegistryLockEnter();
  }
  ~RegistryGuard() {
    if (locked_) RegistryLockLeave();
  }
  RegistryGuard(const RegistryGuard&) = delete;
  RegistryGuard& operator=(const RegistryGuard&) = delete;

 private:
  bool locked_;
};

// The module list of the module registry (HYModule elements in registration
// order, one reference each), made and disposed by the core's start-up and
// shut-down.  Access it under the registry lock.
YList* ModuleList() noexcept;
// Marks the calling thread's modules as started, when the core's slot exists.
void CoreMarkModulesStarted() noexcept;

// The switches the core's start-up reads once from the environment.
bool CoreUseDebugOutput() noexcept;
// Test hook: overrides the core debug-output switch read at start-up.
void CoreSetUseDebugOutput(bool on) noexcept;
bool ErrorUseDebugOutput() noexcept;

// True when the type registry has been initialised by the core's start-up.
bool TypeRegistryReady() noexcept;

// The body of a definition function: a zeroed record of the given size that
// receives a copy of the template.  On failure *ppType is NULL.
YResult TypeDefineFrom(const void* pTemplate, YSizeType size, HYType* ppType) noexcept;

// The last step of a type function: *phType receives the registered type with
// a new reference (-11 "phValue is NULL" for a NULL phType); NULL on failure.
YResult TypeRefOut(HYType hType, HYType* phType) noexcept;

// The type function of a type published in *phVariable: registers it on
// first use through its definition function and hands out a new reference
// (*phType NULL on failure).
inline YResult TypeOfVariable(YTypeDefineProc pDefine, HYType* phVariable, HYType* phType) noexcept {
  if (TypeVariableLoad(phVariable) == nullptr) {
    YResult result = YTypeRegister(pDefine, phVariable);
    if (Y_FAILED(result)) {
      if (phType != nullptr) *phType = nullptr;
      return result;
    }
  }
  return TypeRefOut(*phVariable, phType);
}

// The default creation of an instance of hType (YObjectDefaultCreateInstance
// without its argument checks) in a block with extraSize bytes after the
// instance; the instance is zero-filled, the extra bytes are not.  The
// object's Free frees the whole block.
YResult ObjectCreateInBlock(HYType hType, YSizeType extraSize, HYObject* phObject) noexcept;
// YTypeInitInstance for a type record the caller has checked or taken from a
// type function: the kind check of hType is left out, nothing else.
YResult TypeInitInstanceUnchecked(HYType hType, HYObject hObject) noexcept;
// YTypeResetProperties of one level of such a type.
YResult ResetPropertiesUnchecked(HYType pType, HYObject hObject, void* pInstance) noexcept;

// The ByTypeOf forms: obtains the type from pTypeOf (none when it is NULL),
// runs the operation with it and releases it; a failing release replaces a
// success.
template <typename Operation>
YResult WithTypeOf(YTypeOfProc pTypeOf, Operation operation) {
  HYType hType = nullptr;
  if (pTypeOf != nullptr) {
    YResult result = pTypeOf(&hType);
    if (Y_FAILED(result)) return result;
  }
  YResult result = operation(hType);
  if (hType != nullptr) {
    YResult releaseResult = YObjectUnref(TypeAsObject(hType));
    if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) result = releaseResult;
  }
  return result;
}

// WithTypeOf for the core's own hot creators, whose type function pTypeOf
// is fixed.  The first call goes through pTypeOf and remembers where the type
// is published (its typeVariable); later calls read that variable and, while
// it holds the type, run the operation with it without a reference of their
// own: the variable keeps the registered record alive, as it does between a
// type function's load and its reference.  An empty variable (the type not
// registered, or unregistered at shut-down) goes through pTypeOf again, with
// its checks and failures.
template <YTypeOfProc pTypeOf, typename Operation>
YResult WithFixedTypeOf(Operation operation) {
  static std::atomic<HYType*> sVariable{nullptr};
  HYType* pVariable = sVariable.load(std::memory_order_acquire);
  if (pVariable != nullptr) {
    HYType hType = TypeVariableLoad(pVariable);
    if (hType != nullptr) return operation(hType);
  }
  HYType hType = nullptr;
  Y_CHECK(pTypeOf(&hType));
  if (hType != nullptr && hType->typeVariable != nullptr) {
    sVariable.store(hType->typeVariable, std::memory_order_release);
  }
  YResult result = operation(hType);
  if (hType != nullptr) {
    YResult releaseResult = YObjectUnref(TypeAsObject(hType));
    if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) result = releaseResult;
  }
  return result;
}

}  // namespace ycore
