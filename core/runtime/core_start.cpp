// The core's start and stop: the counted start and stop that the library's
// entry point calls, the one-time initialisation of the core units and their
// shut-down in a fixed order, the per-thread start and stop, the YCore module
// itself, and the raw environment and path queries of the start-up path.
#include "core/types/types_private.h"

#include "core/plugin.h"
#include "core/runtime/runtime_private.h"
#include "core/trace/trace_private.h"
#include "core/text.h"
#include "core/values.h"
#include "platform/platform.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The counted start and stop may be called from any thread (the entry point
// and the program's own pairs): the count, the first start and the last stop
// are kept under the start lock below, so that no count is lost and no start
// returns before the core it counted is up.
YInt32 gStartCount = 0;
std::atomic<bool> gInitialising{false};
HYModule gCoreModule = nullptr;
bool gCoreUseDebugOutput = false;
bool gErrorUseDebugOutput = false;
HYTls gModulesStartedSlot = nullptr;
HYTls gThreadStartCountSlot = nullptr;
// The core module's error sources: written by its init and uninit
// procedures, read by the error path of every thread.
std::atomic<HYTraceSource> gErrorSource{nullptr};
std::atomic<HYTraceSource> gErrorSuppressedSource{nullptr};

constexpr YInt32 kRawBufferLength = 260;
YAChar gRawBuffer[kRawBufferLength];

// A switch is on when its variable has a value the raw query accepts.
bool ReadSwitch(const YAChar* szName) { return YCoreGetEnvironmentVariableRaw(szName, nullptr) != nullptr; }

// The start lock: recursive (a module's procedures run by the first start or
// the last stop may start or stop the core in turn), spinning with a yield
// (it is held for a count's change, or for the core's start and shut-down,
// which every other caller has to wait for anyway), and made of atomics that
// need no initialisation, so that it works before the core's units exist and
// after they are gone.
std::atomic<YUInt32> gStartLockOwner{0};  // the holder's thread id, 0 when free
YInt32 gStartLockDepth = 0;                // the holder's entries

class StartLock {
 public:
  StartLock() noexcept {
    YUInt32 self = YPlatformGetCurrentThreadId();
    if (gStartLockOwner.load(std::memory_order_relaxed) != self) {
      YUInt32 expected = 0;
      while (!gStartLockOwner.compare_exchange_weak(expected, self, std::memory_order_acquire,
                                                   std::memory_order_relaxed)) {
        expected = 0;
        YPlatformSleep(0);
      }
    }
    ++gStartLockDepth;
  }
  ~StartLock() {
    if (--gStartLockDepth == 0) gStartLockOwner.store(0, std::memory_order_release);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
};

YInt32 ThreadStartCount() {
  return static_cast<YInt32>(reinterpret_cast<std::intptr_t>(YTlsGetValueRaw(gThreadStartCountSlot)));
}

YResult SetThreadStartCount(YInt32 value) {
  return YTlsSetValue(gThreadStartCountSlot, reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
}

YResult FreeSlot(HYTls* phSlot) {
  if (*phSlot == nullptr) return Y_OK;
  Y_CHECK(YTlsFree(*phSlot));
  *phSlot = nullptr;
  return Y_OK;
}

// A thread's end, run by the platform on a thread that stored a value: a
// thread that still counts a YCoreThreadStart gets its last stop (the
// modules' thread stops and the slot destructors); any other thread has its
// slots' values released.  A thread that ran its own last stop has nothing
// left, so that stop and this end do not meet twice.  Destructors may store
// values again (a release that reports): a few rounds take those too.
// Reports made here are not recorded, and nothing runs once the shut-down has
// begun; there is nobody to hand a failure to.
void ThreadEnd() {
  if (ycore::CoreShutdownStarted()) return;
  bool started = ThreadStartCount() > 0;
  if (!started && !ycore::TlsThreadHoldsValues()) return;
  ycore::ErrorGuard guard;
  if (started) {
    YTlsSetValueRaw(gThreadStartCountSlot, nullptr);
    YCoreStopModules(Y_FALSE);
  }
  for (int round = 0; round < 4 && ycore::TlsThreadHoldsValues(); ++round) YTlsRunDestructors();
}

// The core's start on demand: initialisation, the calling thread's modules,
// the core module.
YResult StartCore() {
  Y_CHECK(YCoreInit());
  Y_CHECK(YCoreStartModules());
  return YModuleRegister(YCoreModuleCreate, &gCoreModule);
}

// The module loop of the shut-down: last registered first, the core module
// last.  With processEnding only the uninit procedures run.
YResult ShutdownModules(YBoolean processEnding) {
  YList* pList = ycore::ModuleList();
  for (;;) {
    HYModule hModule = nullptr;
    {
      ycore::RegistryGuard guard;
      if (pList->count == 0) break;
      hModule = static_cast<HYModule*>(pList->items)[pList->count - 1];
      Y_CHECK(YListRemoveAt(pList, pList->count - 1));
    }
    if (hModule == nullptr) continue;
    if (hModule->uninitProc != nullptr) {
      Y_CHECK(hModule->uninitProc(processEnding));
    }
    if (processEnding) continue;
    bool keepsTypes = hModule->builtIn || (hModule->options & (ymoLib | ymoExe)) != 0;
    if (!keepsTypes) {
      Y_CHECK(YTypeUnregisterModuleTypes(hModule));
    }
    HYModule* phVariable = hModule->registrationVariable;
    YResult result = YObjectUnref(ycore::ModuleAsObject(hModule));
    if (Y_FAILED(result)) return result;
    if (result > 0) {
      if (phVariable != nullptr) *phVariable = nullptr;
      hModule->registrationVariable = nullptr;
    }
    if (!keepsTypes) YCallStackRemoveModule(phVariable);
  }
  return Y_OK;
}

}  // namespace

namespace ycore {
bool CoreUseDebugOutput() noexcept { return gCoreUseDebugOutput; }
bool CoreInitialising() noexcept { return gInitialising.load(std::memory_order_relaxed); }
void CoreSetUseDebugOutput(bool on) noexcept { gCoreUseDebugOutput = on; }
bool ErrorUseDebugOutput() noexcept { return gErrorUseDebugOutput; }
HYTraceSource CoreErrorSource() noexcept { return gErrorSource.load(std::memory_order_acquire); }
HYTraceSource CoreErrorSuppressedSource() noexcept { return gErrorSuppressedSource.load(std::memory_order_acquire); }

void CoreMarkModulesStarted() noexcept {
  if (gModulesStartedSlot != nullptr) YTlsSetValueRaw(gModulesStartedSlot, reinterpret_cast<void*>(1));
}
}  // namespace ycore

// ---- Counted start and stop ----------------------------------------------------------

extern "C" YResult YCoreStart(void) noexcept {
  StartLock lock;
  if (gStartCount == Y_INT32_MAX) return ycore::ReportOverflow();
  YInt32 previous = gStartCount++;
  if (previous != 0 || gCoreModule != nullptr) return Y_OK;
  YResult result = StartCore();
  if (Y_SUCCEEDED(result)) return Y_OK;
  // Undo as a stop that is not at process end.
  if (gStartCount > 0) --gStartCount;
  if (gStartCount > 0) return result;
  Y_CHECK(YCoreStopModules(Y_FALSE));
  Y_CHECK(YCoreShutdown(Y_FALSE));
  return result;
}

extern "C" YResult YCoreStop(YBoolean processEnding) noexcept {
  StartLock lock;
  if (gStartCount != 0) {
    --gStartCount;
    if (gStartCount != 0) return Y_OK;
  }
  Y_CHECK(YCoreStopModules(processEnding));
  return YCoreShutdown(processEnding);
}

// ---- Initialisation and shut-down -----------------------------------------------------

extern "C" YResult YCoreInit(void) noexcept {
  if (gInitialising.load(std::memory_order_relaxed)) return Y_OK;
  if (ycore::CoreShutdownStarted()) return Y_REPORT(Y_E_INVALID_OPERATION, u"YCore was shutted down", nullptr);
  gInitialising.store(true, std::memory_order_relaxed);
  gCoreUseDebugOutput = ReadSwitch("Y_CORE_USE_DEBUG_OUTPUT");
  gErrorUseDebugOutput = ReadSwitch("Y_ERROR_USE_DEBUG_OUTPUT");
  YResult result = YTlsInitStatic();
  if (Y_SUCCEEDED(result)) result = YCallStackInit();
  if (Y_SUCCEEDED(result)) result = YErrorInitStatic();
  if (Y_SUCCEEDED(result)) result = YTlsCreateEx(nullptr, &gModulesStartedSlot);
  if (Y_SUCCEEDED(result)) result = YTlsCreateEx(nullptr, &gThreadStartCountSlot);
  if (Y_SUCCEEDED(result) && !YPlatformTlsSetThreadEndProc(ThreadEnd)) {
    result = YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at TlsAlloc\r\n", 0);
  }
  if (Y_SUCCEEDED(result)) result = YThreadInitStatic();
  if (Y_SUCCEEDED(result)) result = YCriticalSectionInitStatic();
  if (Y_SUCCEEDED(result)) result = YRWLockInitStatic();
  if (Y_SUCCEEDED(result)) result = YStringUnitInit();
  if (Y_SUCCEEDED(result)) result = YPrimitiveTextInit();
  if (Y_SUCCEEDED(result)) result = YEventInit(ycore::ErrorSuppressedHandlers());
  if (Y_SUCCEEDED(result)) result = YTraceEventCacheInitStatic();
  if (Y_SUCCEEDED(result)) {
    ycore::RegistryLockInit();
    result = YListInit(ycore::ModuleList(), sizeof(HYModule), nullptr);
  }
  if (Y_SUCCEEDED(result)) result = YObjectTraceInit();
  if (Y_SUCCEEDED(result)) result = YTypeRegistryInit();
  gInitialising.store(false, std::memory_order_relaxed);
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YCoreShutdown(YBoolean processEnding) noexcept {
  if (ycore::CoreShutdownStarted()) return Y_OK;
  ycore::CoreSetShutdownStarted();
  // No thread's end calls into the core from here on, even when a step below
  // fails: the library may be unloaded next.  At process end the procedure
  // stays, and finds the shut-down begun.
  if (!processEnding) YPlatformTlsSetThreadEndProc(nullptr);
  // Plug-ins are unplugged while the modules they live in still work; at
  // process end their code may already be gone, so nothing is called.
  if (!processEnding) {
    Y_CHECK(YPluginManagerUninitializeAll());
  }
  Y_CHECK(ShutdownModules(processEnding));
  if (processEnding) return Y_OK;
  // The calling thread's last error goes before the types it needs.
  YErrorSetLastObject(nullptr, 0);
  Y_CHECK(YTypeRegistryUninit());
  Y_CHECK(YObjectTraceUninit());
  Y_CHECK(YListDispose(ycore::ModuleList()));
  ycore::RegistryLockDispose();
  Y_CHECK(YEventDispose(ycore::ErrorSuppressedHandlers()));
  Y_CHECK(YTraceEventCacheUninitStatic());
  Y_CHECK(YPrimitiveTextUninit());
  Y_CHECK(YStringUnitUninit());
  Y_CHECK(YRWLockUninitStatic());
  Y_CHECK(YCriticalSectionUninitStatic());
  Y_CHECK(YThreadUninitStatic());
  Y_CHECK(FreeSlot(&gThreadStartCountSlot));
  Y_CHECK(FreeSlot(&gModulesStartedSlot));
  Y_CHECK(YErrorUninitStatic());
  Y_CHECK(YCallStackUninit());
  return YTlsUninitStatic();
}

// ---- Per-thread start and stop ----------------------------------------------------------

extern "C" YResult YCoreThreadStart(void) noexcept {
  YInt32 count = ThreadStartCount();
  if (count == Y_INT32_MAX) return ycore::ReportOverflow();
  Y_CHECK(SetThreadStartCount(count + 1));
  if (count + 1 != 1 || YTlsGetValueRaw(gModulesStartedSlot) != nullptr) return Y_OK;
  YResult result = YCoreStartModules();
  if (Y_FAILED(result)) {
    Y_CHECK(YCoreThreadStop());
  }
  return result;
}

extern "C" YResult YCoreThreadStop(void) noexcept {
  YInt32 count = ThreadStartCount();
  if (count > 1) return SetThreadStartCount(count - 1);
  if (count == 1) {
    Y_CHECK(SetThreadStartCount(0));
  }
  return YCoreStopModules(Y_FALSE);
}

// ---- The YCore module -----------------------------------------------------------------

extern "C" YResult YCoreModuleOf(HYModule* phModule) noexcept {
  // The on-demand start runs under the start lock, so that two first calls
  // start the core once.
  if (std::atomic_ref<HYModule>(gCoreModule).load(std::memory_order_acquire) == nullptr) {
    StartLock lock;
    bool wasShutDown = ycore::CoreShutdownStarted();
    YResult result = gCoreModule == nullptr ? StartCore() : Y_OK;
    if (Y_FAILED(result)) {
      if (phModule != nullptr) *phModule = nullptr;
      if (!wasShutDown) {
        Y_CHECK(YCoreStopModules(Y_FALSE));
        Y_CHECK(YCoreShutdown(Y_FALSE));
      }
      return result;
    }
  }
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(ycore::ModuleAsObject(gCoreModule), phModule == nullptr ? nullptr : &hObject);
  if (phModule != nullptr) *phModule = Y_FAILED(result) ? nullptr : reinterpret_cast<HYModule>(hObject);
  return result;
}

extern "C" YResult YCoreModuleCreate(HYModule* phModule) noexcept {
  Y_CHECK_ARG_NULL(phModule);
  HYModule hModule = nullptr;
  YResult result = YModuleCreate(&hModule);
  if (Y_SUCCEEDED(result)) result = YCoreModuleDescribe(hModule);
  if (Y_FAILED(result)) {
    *phModule = nullptr;
    if (hModule != nullptr) YObjectUnrefKeepError(ycore::ModuleAsObject(hModule));
    return result;
  }
  *phModule = hModule;
  return Y_OK;
}

extern "C" YResult YCoreModuleDescribe(HYModule hModule) noexcept {
  YResult result = YModuleSetOptions(hModule, static_cast<YModuleOptions>(ymoUnicode | ymoLib));
  if (Y_SUCCEEDED(result)) result = YModuleSetInitProc(hModule, YCoreModuleInit);
  if (Y_SUCCEEDED(result)) result = YModuleSetUninitProc(hModule, YCoreModuleUninit);
  if (Y_SUCCEEDED(result)) result = YModuleSetNameW(hModule, u"YCore");
  if (Y_SUCCEEDED(result)) result = YModuleSetTitleW(hModule, u"YCore");
  if (Y_SUCCEEDED(result)) result = YModuleSetProductW(hModule, u"YCore foundation library");
  if (Y_SUCCEEDED(result)) result = YModuleSetCompanyW(hModule, u"Ambrivex");
  if (Y_SUCCEEDED(result)) result = YModuleSetCopyrightW(hModule, u"Copyright (C) Ambrivex");
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMajor(hModule, 4);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionMinor(hModule, 1);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionBuild(hModule, 0);
  if (Y_SUCCEEDED(result)) result = YModuleSetVersionRevision(hModule, 0);
  return result;
}

// The error sources: "Core/Error" at level None and "Core/ErrorSuppressed"
// at level Error, which the trace configuration may change.  Creating the
// first runs the trace configuration.  The error type is made ready first:
// the start takes the global trace lock inside the registry's (the sources'
// configuration runs here, under it), so the registry's lock must never be
// taken inside the trace lock, where a listener that fails while it receives
// an event would otherwise make the process's first error object.
extern "C" YResult YCoreModuleInit(void) noexcept {
  Y_CHECK(YTypeInitializeByTypeOf(YErrorTypeOf));
  HYTraceSource hSource = nullptr;
  Y_CHECK(YTraceSourceCreateW(u"Core/Error", &hSource));
  gErrorSource.store(hSource, std::memory_order_release);
  hSource = nullptr;
  Y_CHECK(YTraceSourceCreateExW(u"Core/ErrorSuppressed", ytetError, &hSource));
  gErrorSuppressedSource.store(hSource, std::memory_order_release);
  return Y_OK;
}

extern "C" YResult YCoreModuleUninit(YBoolean processEnding) noexcept {
  if (processEnding) return Y_OK;
  HYTraceSource hSuppressed = gErrorSuppressedSource.exchange(nullptr);
  if (hSuppressed != nullptr) {
    Y_CHECK(YObjectUnref(ycore::SourceAsObject(hSuppressed)));
  }
  HYTraceSource hError = gErrorSource.exchange(nullptr);
  if (hError != nullptr) {
    Y_CHECK(YObjectUnref(ycore::SourceAsObject(hError)));
  }
  return Y_OK;
}

// ---- Module information ----------------------------------------------------------------

namespace {

static_assert(offsetof(YLibraryInfoA, Name) == 128 && offsetof(YLibraryInfoA, Company) == 256 &&
                  offsetof(YLibraryInfoA, Copyright) == 320 && offsetof(YLibraryInfoA, VersionMajor) == 512 &&
                  offsetof(YLibraryInfoA, VersionRevision) == 524 && offsetof(YLibraryInfoA, Terminator) == 528 &&
                  sizeof(YLibraryInfoA) == 532,
              "YLibraryInfoA layout");
static_assert(offsetof(YLibraryInfoW, Name) == 256 && offsetof(YLibraryInfoW, Company) == 512 &&
                  offsetof(YLibraryInfoW, Copyright) == 640 && offsetof(YLibraryInfoW, VersionMajor) == 1024 &&
                  offsetof(YLibraryInfoW, VersionRevision) == 1036 && offsetof(YLibraryInfoW, Terminator) == 1040 &&
                  sizeof(YLibraryInfoW) == 1044,
              "YLibraryInfoW layout");

}  // namespace

extern "C" YResult YCoreGetInfoA(YLibraryInfoA* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YCoreModuleOf, YStringCopyToA, 4, 1, 0, 0);
}

extern "C" YResult YCoreGetInfoW(YLibraryInfoW* pInfo) noexcept {
  return ycore::GetInfo(pInfo, YCoreModuleOf, YStringCopyToW, 4, 1, 0, 0);
}

// ---- Raw queries ---------------------------------------------------------------------------

// The value of an environment variable in the shared raw buffer, valid until
// the next raw query; NULL for an absent, empty or too long value.
extern "C" const YAChar* YCoreGetEnvironmentVariableRaw(const YAChar* szName, YInt32* pLength) noexcept {
  if (pLength != nullptr) *pLength = 0;
  if (szName == nullptr) return nullptr;
  const char* szValue = std::getenv(szName);
  if (szValue == nullptr) return nullptr;
  YSizeType length = std::strlen(szValue);
  if (length == 0 || length >= static_cast<YSizeType>(kRawBufferLength)) return nullptr;
  std::memcpy(gRawBuffer, szValue, length + 1);
  if (pLength != nullptr) *pLength = static_cast<YInt32>(length);
  return gRawBuffer;
}

namespace {

// One platform query into the raw buffer: its answer is the text's length,
// the needed size when the buffer is too small (the module query answers the
// buffer's size when it cut the name), 0 on failure.  A failure writes the
// query's line under the function's name when report is set.
const YAChar* RawQuery(uint32_t length, uint32_t limit, bool report, const YWChar* szSource,
                       const YWChar* szFailed, const YWChar* szInsufficient, YInt32* pLength) {
  if (length != 0 && length < limit) {
    gRawBuffer[length] = 0;
    if (pLength != nullptr) *pLength = static_cast<YInt32>(length);
    return gRawBuffer;
  }
  if (report) YDebugWriteLineRawW(ytetError, szSource, length == 0 ? szFailed : szInsufficient);
  if (pLength != nullptr) *pLength = 0;
  return nullptr;
}

}  // namespace

extern "C" const YAChar* YCoreGetCurrentDirectoryRaw(YInt32* pLength) noexcept {
  uint32_t length = YPlatformGetCurrentDirectoryA(gRawBuffer, kRawBufferLength);
  return RawQuery(length, kRawBufferLength, true, u"YCoreGetCurrentDirectoryRaw", u"GetCurrentDirectory failed",
                  u"GetCurrentDirectory failed, insufficient buffer", pLength);
}

extern "C" const YAChar* YCoreGetWindowsDirectoryRaw(YInt32* pLength) noexcept {
  uint32_t length = YPlatformGetWindowsDirectoryA(gRawBuffer, kRawBufferLength);
  return RawQuery(length, kRawBufferLength, true, u"YCoreGetWindowsDirectoryRaw", u"GetWindowsDirectory failed",
                  u"GetWindowsDirectory failed, insufficient buffer", pLength);
}

extern "C" const YAChar* YCoreGetSystemDirectoryRaw(YInt32* pLength) noexcept {
  uint32_t length = YPlatformGetSystemDirectoryA(gRawBuffer, kRawBufferLength);
  return RawQuery(length, kRawBufferLength, true, u"YCoreGetSystemDirectoryRaw", u"GetSystemDirectory failed",
                  u"GetSystemDirectory failed, insufficient buffer", pLength);
}

// A name of 259 chars fits; the platform answers 260 when it cut the name.
extern "C" const YAChar* YCoreGetModuleFileNameRaw(void* hModule, YInt32* pLength, YBoolean reportFailure) noexcept {
  uint32_t length = YPlatformGetModuleFileNameA(hModule, gRawBuffer, kRawBufferLength);
  return RawQuery(length, kRawBufferLength, reportFailure != 0, u"YCoreGetModuleFileNameRaw",
                  u"GetModuleFileName failed", u"GetModuleFileName failed, insufficient buffer", pLength);
}

extern "C" const YWChar* YCoreGetFileNamePart(const YWChar* szPath, YInt32 length, YInt32* pLength) noexcept {
  if (pLength != nullptr) *pLength = 0;
  if (szPath == nullptr) return nullptr;
  if (length < 0) {
    length = 0;
    while (szPath[length] != 0) ++length;
  }
  for (YInt32 i = length - 1; i > 0; --i) {
    YWChar c = szPath[i];
    if (c == u'\\' || c == u'/' || c == u':') {
      if (pLength != nullptr) *pLength = length - i - 1;
      return szPath + i + 1;
    }
  }
  return nullptr;
}
