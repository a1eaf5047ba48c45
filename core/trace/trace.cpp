// The process-wide trace state of the static type YTrace: the global trace
// lock, the global listeners, the source configurations read from the trace
// configuration file, the settings AutoFlush and UseGlobalLock, and the
// one-time configuration step that gives every new source its listeners and
// its level.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <atomic>

namespace {

YCriticalSection gLock;
std::atomic<bool> gLockReady{false};
YList gListeners;      // YTraceListener elements, one reference each
YList gSourceConfigs;  // YTraceSourceConfig records, in file order
std::atomic<YBoolean> gAutoFlush{Y_FALSE};
std::atomic<YBoolean> gUseGlobalLock{Y_TRUE};
std::atomic<bool> gConfigured{false};

class TraceLock {
 public:
  TraceLock() noexcept { ycore::TraceLockEnter(); }
  ~TraceLock() { ycore::TraceLockLeave(); }
  TraceLock(const TraceLock&) = delete;
  TraceLock& operator=(const TraceLock&) = delete;
};

HYTraceListener GlobalListenerAt(YInt32 index) { return static_cast<HYTraceListener*>(gListeners.items)[index]; }

YResult InitializeType() { return YTypeInitializeByTypeOf(YTraceTypeOf); }

// The configuration file of the host: its main module's path with the
// extension replaced by ".y.ini".
YResult ConfigFilePath(HYString* phPath) {
  ycore::Ref<HYProcess> process;
  Y_CHECK(YProcessGetCurrent(process.out()));
  ycore::Ref<HYString> moduleName;
  Y_CHECK(YProcessGetMainModuleFileName(process.get(), moduleName.out()));
  return YPathChangeExtensionToW(moduleName.get(), u".y.ini", phPath);
}

// The names of two strings compare exactly; a listener without name
// matches nothing but a NULL name.
YResult ListenerHasName(HYTraceListener hListener, HYString hName, bool* pResult) {
  HYString hListenerName = nullptr;
  Y_CHECK(YTraceListenerGetName(hListener, &hListenerName));
  YBoolean equal = Y_FALSE;
  YResult result = YStringEquals(hListenerName, hName, Y_FALSE, &equal);
  YStringUnref(hListenerName);
  if (Y_FAILED(result)) return result;
  *pResult = equal != 0;
  return Y_OK;
}

}  // namespace

namespace ycore {

void TraceLockEnter() noexcept {
  if (gLockReady.load(std::memory_order_acquire)) YCriticalSectionEnter(&gLock);
}

void TraceLockLeave() noexcept {
  if (gLockReady.load(std::memory_order_acquire)) YCriticalSectionLeave(&gLock);
}

// Appends a listener to the global list (the list takes its own reference).
YResult TraceAddGlobalListener(HYTraceListener hListener) noexcept {
  TraceLock lock;
  return YListAdd(&gListeners, gListeners.elementType, &hListener, sizeof hListener);
}

YResult TraceRemoveGlobalListenerAt(YInt32 index) noexcept {
  TraceLock lock;
  return YListRemoveAt(&gListeners, index);
}

YResult TraceClearGlobalListeners() noexcept {
  TraceLock lock;
  return YListClear(&gListeners);
}

}  // namespace ycore

// ---- Static initialisation ----------------------------------------------------------------

extern "C" YResult YTraceInitStatic(void) noexcept {
  if (!gLockReady.load()) {
    YCriticalSectionInit(&gLock);
    gLockReady.store(true, std::memory_order_release);
  }
  Y_CHECK(YListInitByTypeOf(&gListeners, sizeof(HYTraceListener), YTraceListenerTypeOf));
  return YListInit(&gSourceConfigs, sizeof(YTraceSourceConfig), nullptr);
}

extern "C" YResult YTraceUninitStatic(void) noexcept {
  if (gLockReady.exchange(false)) YCriticalSectionDispose(&gLock);
  Y_CHECK(YListDispose(&gListeners));
  auto* pConfigs = static_cast<YTraceSourceConfig*>(gSourceConfigs.items);
  for (YInt32 i = 0; i < gSourceConfigs.count; ++i) {
    Y_CHECK(YTraceSourceConfigDispose(&pConfigs[i]));
  }
  return YListDispose(&gSourceConfigs);
}

// ---- Settings ---------------------------------------------------------------------------

namespace {

// The switches are read and written once the configuration is loaded; a
// written value is stored as 0 or 1.
YResult GetSwitch(const std::atomic<YBoolean>& setting, YBoolean* pValue) {
  Y_CHECK_ARG_NULL(pValue);
  Y_CHECK(YTraceEnsureConfigured());
  *pValue = setting.load(std::memory_order_relaxed);
  return Y_OK;
}

YResult SetSwitch(std::atomic<YBoolean>& setting, YBoolean value) {
  Y_CHECK(YTraceEnsureConfigured());
  setting.store(value != 0 ? Y_TRUE : Y_FALSE, std::memory_order_relaxed);
  return Y_OK;
}

}  // namespace

extern "C" YResult YTraceGetAutoFlush(YBoolean* pValue) noexcept { return GetSwitch(gAutoFlush, pValue); }

extern "C" YResult YTraceSetAutoFlush(YBoolean value) noexcept { return SetSwitch(gAutoFlush, value); }

extern "C" YResult YTraceGetUseGlobalLock(YBoolean* pValue) noexcept { return GetSwitch(gUseGlobalLock, pValue); }

extern "C" YResult YTraceSetUseGlobalLock(YBoolean value) noexcept { return SetSwitch(gUseGlobalLock, value); }

namespace ycore {
// The settings as the configuration file sets them, without running the
// configuration step (which is running).
void TraceSetAutoFlushFromFile(YBoolean value) noexcept { gAutoFlush.store(value != 0 ? Y_TRUE : Y_FALSE); }
void TraceSetUseGlobalLockFromFile(YBoolean value) noexcept {
  gUseGlobalLock.store(value != 0 ? Y_TRUE : Y_FALSE);
}
}  // namespace ycore

extern "C" YResult YTraceFlush(void) noexcept {
  Y_CHECK(YTraceEnsureConfigured());
  TraceLock lock;
  for (YInt32 i = 0; i < gListeners.count; ++i) {
    Y_CHECK(YTraceListenerFlush(GlobalListenerAt(i)));
  }
  return Y_OK;
}

extern "C" YResult YTraceFindListener(HYString hName, YInt32* pIndex, HYTraceListener* phTraceListener) noexcept {
  Y_CHECK_ARG_NULL_AS(hName, szName);
  Y_CHECK_ARG_NULL(phTraceListener);
  *phTraceListener = nullptr;
  if (pIndex != nullptr) *pIndex = -1;
  Y_CHECK(InitializeType());
  // The walk runs under the global trace lock, so that the configuration
  // step of another thread never changes the list under it.
  TraceLock lock;
  for (YInt32 i = 0; i < gListeners.count; ++i) {
    bool equal = false;
    Y_CHECK(ListenerHasName(GlobalListenerAt(i), hName, &equal));
    if (!equal) continue;
    HYObject hObject = nullptr;
    Y_CHECK(YObjectRefOut(ycore::ListenerAsObject(GlobalListenerAt(i)), &hObject));
    *phTraceListener = reinterpret_cast<HYTraceListener>(hObject);
    if (pIndex != nullptr) *pIndex = i;
    return Y_OK;
  }
  return Y_OK;
}

extern "C" YResult YTraceFindListenerW(const YWChar* szName, YInt32* pIndex,
                                       HYTraceListener* phTraceListener) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTraceFindListener(hName, pIndex, phTraceListener);
  });
}

// ---- The configuration step ---------------------------------------------------------------

extern "C" YResult YTraceEnsureConfigured(void) noexcept {
  if (gConfigured.load(std::memory_order_acquire)) return Y_OK;
  Y_CHECK(InitializeType());
  TraceLock lock;
  if (gConfigured.load(std::memory_order_acquire)) return Y_OK;
  HYTraceListener hDefault = nullptr;
  Y_CHECK(YDefaultTraceListenerCreate(&hDefault));
  YResult result = ycore::TraceAddGlobalListener(hDefault);
  YObjectUnrefKeepError(ycore::ListenerAsObject(hDefault));
  if (Y_FAILED(result)) return result;
  // From here on the configuration counts as done whatever the file holds:
  // a problem with the file is passed to the suppressed-error path and the
  // defaults hold, so that an optional diagnostics file never stops the
  // library and a retry never adds a second "Default" listener.
  HYString hPath = nullptr;
  result = ConfigFilePath(&hPath);
  if (Y_SUCCEEDED(result)) result = YTraceReadConfigFile(hPath);
  if (Y_FAILED(result)) YErrorSuppressed(result);
  YStringUnref(hPath);
  gConfigured.store(true, std::memory_order_release);
  return Y_OK;
}

// ---- Source configurations ---------------------------------------------------------------

extern "C" YResult YTraceSourceOperationDispose(YTraceSourceOperation* pOperation) noexcept {
  Y_CHECK_ARG_NULL(pOperation);
  YStringUnref(pOperation->hListenerName);
  pOperation->hListenerName = nullptr;
  return Y_OK;
}

extern "C" YResult YTraceSourceConfigDispose(YTraceSourceConfig* pConfig) noexcept {
  Y_CHECK_ARG_NULL(pConfig);
  if (pConfig->operationsInitialized) {
    auto* pOperations = static_cast<YTraceSourceOperation*>(pConfig->operations.items);
    for (YInt32 i = 0; i < pConfig->operations.count; ++i) YTraceSourceOperationDispose(&pOperations[i]);
    Y_CHECK(YListDispose(&pConfig->operations));
    pConfig->operationsInitialized = Y_FALSE;
  }
  YStringUnref(pConfig->hName);
  pConfig->hName = nullptr;
  return Y_OK;
}

extern "C" YResult YTraceAddSourceConfig(YTraceSourceConfig* pConfig) noexcept {
  Y_CHECK_ARG_NULL(pConfig);
  Y_CHECK(InitializeType());
  TraceLock lock;
  return YListAdd(&gSourceConfigs, nullptr, pConfig, sizeof *pConfig);
}

extern "C" YResult YTraceFindSourceConfig(HYString hName, const YTraceSourceConfig** ppConfig) noexcept {
  if (YStringIsNullOrEmpty(hName)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hName is NULL or an empty string", u"hName");
  Y_CHECK_ARG_NULL(ppConfig);
  *ppConfig = nullptr;
  Y_CHECK(InitializeType());
  TraceLock lock;
  auto* pConfigs = static_cast<const YTraceSourceConfig*>(gSourceConfigs.items);
  YResult result = Y_OK;
  for (YInt32 i = 0; i < gSourceConfigs.count; ++i) {
    const YTraceSourceConfig* pConfig = &pConfigs[i];
    const YWChar* szName = nullptr;
    YInt32 length = 0;
    Y_CHECK(YStringGetBufferW(pConfig->hName, &length, &szName));
    if (length == 0) continue;
    YBoolean match = Y_FALSE;
    if (szName[length - 1] == u'*') {
      result = YStringStartsWithCharsW(hName, szName, length - 1, Y_FALSE, &match);
    } else {
      result = YStringEquals(hName, pConfig->hName, Y_FALSE, &match);
    }
    if (Y_FAILED(result)) return result;
    if (match) {
      *ppConfig = pConfig;
      return Y_OK;
    }
  }
  return Y_OK;
}

extern "C" YResult YTraceConfigureSource(HYTraceSource hSource) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  Y_CHECK(YTraceEnsureConfigured());
  TraceLock lock;
  ycore::Ref<HYTraceListener> defaultListener;
  Y_CHECK(YTraceFindListenerW(u"Default", nullptr, defaultListener.out()));
  if (defaultListener.get() != nullptr) Y_CHECK(YTraceSourceAddListener(hSource, defaultListener.get()));
  const YTraceSourceConfig* pConfig = nullptr;
  YResult result = YTraceFindSourceConfig(hSource->hName, &pConfig);
  if (Y_FAILED(result) || pConfig == nullptr) return result;
  if (pConfig->hasLevel) {
    Y_CHECK(YTraceSourceSetLevel(hSource, pConfig->level));
  }
  if (!pConfig->operationsInitialized) return Y_OK;
  auto* pOperations = static_cast<const YTraceSourceOperation*>(pConfig->operations.items);
  for (YInt32 i = 0; i < pConfig->operations.count; ++i) {
    const YTraceSourceOperation& operation = pOperations[i];
    if (operation.kind == 1) {
      ycore::Ref<HYTraceListener> listener;
      result = YTraceFindListener(operation.hListenerName, nullptr, listener.out());
      if (Y_SUCCEEDED(result) && listener.get() != nullptr) result = YTraceSourceAddListener(hSource, listener.get());
    } else if (operation.kind == 3) {
      result = YTraceSourceRemoveListener(hSource, operation.hListenerName);
    } else if (operation.kind == 4) {
      result = YTraceSourceClearListeners(hSource);
    }
    if (Y_FAILED(result)) return result;
  }
  return Y_OK;
}

// ---- The YTrace type ----------------------------------------------------------------------

namespace {

constexpr YObjectTypeRecord kTraceRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YTrace",
    .isStatic = Y_TRUE,
    .staticInit = YTraceInitStatic,
    .staticUninit = YTraceUninitStatic,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YTrace, kTraceRecord);
