// What the runtime shares inside the library: the thread's last error as the
// tests read it, the texts of the plain-text reporting forms, the modules'
// information getter, the allocator's failure injection, and the
// reader-writer lock's procedure lookup.  It brings in the argument-check and
// reporting macros every module uses (core/kit/checks.h).
#pragma once

#include "core/core.h"
#include "core/plugin.h"
#include "core/text.h"
#include "core/types.h"
#include "core/types/types_private.h"
#include "core/kit/checks.h"

namespace ycore {

// The calling thread's last error as recorded by the reporting functions.
// Message and parameter name stay valid until the next report on this thread.
struct LastErrorView {
  YResult code;
  const YWChar* message;    // never NULL once an error is recorded
  const YWChar* paramName;  // NULL when the error names no parameter
  YInt32 externalError;
  YBoolean hasError;
};
LastErrorView ErrorPeekLast() noexcept;
void ErrorClearLast() noexcept;

// Sets the calling thread's reporting guard for its lifetime unless the
// thread has set it already: reports made meanwhile are returned but never
// recorded.
class ErrorGuard {
 public:
  ErrorGuard() noexcept;
  ~ErrorGuard();
  ErrorGuard(const ErrorGuard&) = delete;
  ErrorGuard& operator=(const ErrorGuard&) = delete;

 private:
  bool set_;
};

// The core's shut-down flag: 0 at load, set once when the core's shut-down
// begins and never cleared.  Shared texts are not created again once it is set.
bool CoreShutdownStarted() noexcept;
void CoreSetShutdownStarted() noexcept;

// The core's initialising flag: set while its one-time initialisation runs.
// No error object is created meanwhile.
bool CoreInitialising() noexcept;

// True when reports made by the calling thread now are not recorded: inside
// the error machinery, or before or after the error slots exist.
bool ErrorReportingBlocked() noexcept;

// True while the calling thread records or traces a reported error: the
// allocator's test-only failure injection leaves those allocations alone.
bool ErrorRecording() noexcept;

// True when a slot with a destructor holds a value on the calling thread.
bool TlsThreadHoldsValues() noexcept;

// The event of the suppressed-error handlers, initialised and disposed by the
// core's start-up and shut-down.
YEvent* ErrorSuppressedHandlers() noexcept;

}  // namespace ycore

namespace ycore {

namespace error_text_detail {

// A text of either width wrapped in a caller header (NULL text: NULL
// handle), or a handle passed through.
inline YResult Wrap(const YAChar* sz, YStringHeader* pHeader, HYString* phValue) noexcept {
  return YStringCreateInHeaderA(sz, -1, pHeader, phValue);
}
inline YResult Wrap(const YWChar* sz, YStringHeader* pHeader, HYString* phValue) noexcept {
  return YStringCreateInHeaderW(sz, -1, pHeader, phValue);
}
inline YResult Wrap(HYString hValue, YStringHeader*, HYString* phValue) noexcept {
  *phValue = hValue;
  return Y_OK;
}

// Releases a wrapper made by Wrap; a handle passed through stays the caller's.
template <typename Text>
void Unwrap(Text, HYString hValue) noexcept {
  YStringUnref(hValue);
}
inline void Unwrap(HYString, HYString) noexcept {}

}  // namespace error_text_detail

// The three texts of a plain-text reporting form (message, parameter name,
// call stack): NUL-terminated texts wrapped in headers here, handles passed
// through.  They are wrapped under the reporting guard, so that a text that
// cannot be wrapped records no error of its own, and once one cannot be
// wrapped the later ones stay NULL; that is why the reporting forms do not
// use the kit's TextArg.
template <typename Message, typename Param, typename Stack>
struct ErrorTexts {
  YStringHeader headers[3];
  HYString hMessage = nullptr;
  HYString hParamName = nullptr;
  HYString hExternalCallStack = nullptr;
  Message message;
  Param param;
  Stack stack;

  ErrorTexts(Message m, Param p, Stack s) noexcept : message(m), param(p), stack(s) {
    ErrorGuard guard;
    if (Y_FAILED(error_text_detail::Wrap(message, &headers[0], &hMessage))) return;
    if (Y_FAILED(error_text_detail::Wrap(param, &headers[1], &hParamName))) return;
    error_text_detail::Wrap(stack, &headers[2], &hExternalCallStack);
  }
  ~ErrorTexts() {
    error_text_detail::Unwrap(stack, hExternalCallStack);
    error_text_detail::Unwrap(param, hParamName);
    error_text_detail::Unwrap(message, hMessage);
  }
  ErrorTexts(const ErrorTexts&) = delete;
  ErrorTexts& operator=(const ErrorTexts&) = delete;
};

}  // namespace ycore

namespace ycore {

// The information getter every module shares, for either form of the record:
// registers the module through its module function, reads its title, name,
// company and copyright, copies them into their fields (a text too long for
// its field fails with the copy's -10, leaving the fields before it filled),
// then writes the four version constants and empties the last field.  The
// versions are the caller's constants, not read from the module.  Every
// reference taken is released on every path; the first error wins.
template <typename Info, typename Char>
YResult GetInfo(Info* pInfo, YModuleOfProc pModuleOf, YResult (*pCopyTo)(HYString, Char*, YInt32), YInt32 major,
                YInt32 minor, YInt32 build, YInt32 revision) noexcept {
  Y_CHECK_ARG_NULL(pInfo);
  HYModule hModule = nullptr;
  YResult result = pModuleOf(&hModule);
  if (Y_FAILED(result)) return result;
  YResult (*const getters[])(HYModule, HYString*) = {
      YModuleGetTitle,      // Title
      YModuleGetName,       // Name
      YModuleGetCompany,    // Company
      YModuleGetCopyright,  // Copyright
  };
  Char* const fields[] = {pInfo->Title, pInfo->Name, pInfo->Company, pInfo->Copyright};
  constexpr YInt32 kFieldSizes[] = {
      static_cast<YInt32>(sizeof pInfo->Title / sizeof(Char)),
      static_cast<YInt32>(sizeof pInfo->Name / sizeof(Char)),
      static_cast<YInt32>(sizeof pInfo->Company / sizeof(Char)),
      static_cast<YInt32>(sizeof pInfo->Copyright / sizeof(Char)),
  };
  static_assert(sizeof getters / sizeof getters[0] == 4 && sizeof kFieldSizes / sizeof kFieldSizes[0] == 4,
                "four texts");
  HYString texts[4] = {};
  for (YInt32 i = 0; i < 4 && Y_SUCCEEDED(result); ++i) result = getters[i](hModule, &texts[i]);
  for (YInt32 i = 0; i < 4 && Y_SUCCEEDED(result); ++i) result = pCopyTo(texts[i], fields[i], kFieldSizes[i]);
  if (Y_SUCCEEDED(result)) {
    pInfo->VersionMajor = major;
    pInfo->VersionMinor = minor;
    pInfo->VersionBuild = build;
    pInfo->VersionRevision = revision;
    pInfo->Terminator = 0;
    result = Y_OK;
  }
  for (HYString hText : texts) YStringUnref(hText);
  YResult releaseResult = YObjectUnref(reinterpret_cast<HYObject>(hModule));
  if (Y_FAILED(releaseResult) && Y_SUCCEEDED(result)) result = releaseResult;
  return result;
}

}  // namespace ycore

// A reported error: what the error machinery records as a thread's last error.
struct YError_ {
  YObject_ header;
  YResult code;
  HYString message;
  HYString paramName;
  YInt32 externalError;
  HYString externalCallStack;  // ends with its marker line; NULL when none
  YUInt64* frames;             // C runtime heap; NULL when none
  YInt32 frameCount;
  HYString callStackText;      // the frames as text, made on first use
  YList callStackEntries;      // YCallStackEntry elements, no element type
  HYError innerError;          // one reference, or NULL
};

namespace ycore {

// The library's code for a Win32 error number (Y_E_WIN32_ERROR when none);
// *pKeepParamName tells whether the mapped error records the parameter name.
YResult MapWin32Error(YUInt32 win32Error, bool* pKeepParamName) noexcept;
// The same for the other families: a COM result (facility Win32 maps through
// the Win32 table), a C runtime errno value of the host's numbering
// (Y_ERROR_FLAG_DIRECTORY in flags turns ENOENT into Y_E_DIRECTORY_NOT_FOUND),
// a Mac OS error number and a kernel return value, whose mapped error never
// records the parameter name.
YResult MapComError(YInt32 hr, bool* pKeepParamName) noexcept;
YResult MapSysError(YInt32 errnum, YUInt32 flags, bool* pKeepParamName) noexcept;
YResult MapMacOSError(YInt32 err, YUInt32 flags, bool* pKeepParamName) noexcept;
YResult MapKernelError(YInt32 err) noexcept;

// Test-only failure injection: the countdown-th allocation from now on (1 is
// the next one) fails as if the heap were exhausted; 0 switches it off.
// Counts across all threads.
void MemorySetFailCountdown(YInt32 countdown) noexcept;
// Test-only ceiling: a single request of more than cap bytes fails as if the
// heap were exhausted and is counted; 0 switches it off.  The count is since
// the last MemorySetRequestCap.
void MemorySetRequestCap(YSizeType cap) noexcept;
YInt64 MemoryRequestsOverCap() noexcept;

// How the reader-writer lock finds the platform's slim lock procedures; the
// default asks the system library.  Tests install a lookup of their own.
typedef void* (*RWLockProcLookup)(const char* szName);
YResult RWLockInitStaticWith(RWLockProcLookup lookup) noexcept;
// True when the fallback procedures are installed.
bool RWLockUsesFallback() noexcept;

// The symbol search path of the call stacks (never NULL), and its reset; for tests.
const YAChar* CallStackSymPath() noexcept;
void CallStackClearSymPath() noexcept;

// The processor record that YProcessorInfo answers from, and how it is read
// from the CPUID leaves; the leaf source is a parameter so that tests can
// describe processors this machine is not.
struct ProcessorRecord {
  YInt32 count;
  YProcessorVendor vendor;
  YAChar vendorText[13];
  YInt32 family;
  YInt32 model;
  YInt32 stepping;
  YAChar brandText[49];
  YBoolean sse, sse2, sse3, ssse3, abm, popcnt, sse41, sse42, sse4a, xop;
};
typedef void (*CpuidProc)(YUInt32 leaf, YUInt32 registers[4], void* pParam);
void ProcessorRecordRead(CpuidProc pCpuid, void* pParam, YInt32 count, ProcessorRecord* pRecord) noexcept;

}  // namespace ycore

// A stopwatch instance.
struct YStopwatch_ {
  YObject_ header;
  YInt64 elapsed;          // finished intervals, in timestamp units
  YBoolean isRunning;
  YInt64 startTimestamp;   // start of the open interval
};

namespace ycore {

// The stopwatch's conversion of timestamp units into 100-ns ticks: with a
// performance counter the units times tickRatio (10^7 / frequency),
// truncated toward zero; without one the units are ticks already.
YInt64 StopwatchTimestampsToTicks(YInt64 timestamps, bool isHighResolution, double tickRatio) noexcept;

}  // namespace ycore

// A dynamic-library object: the module handle (its load base) and whether
// the object owns one load-count reference of it.
struct YDll_ {
  YObject_ header;
  void* handle;
  YBoolean ownsHandle;
};

namespace ycore {

enum class PathRules;  // core/io/io_private.h

// The file name of a library name by a host's rules: kept when it holds a
// directory separator or a dot, else with the host's extension (".dll" on
// Windows, ".so" on POSIX) appended.
YResult DllMakeFileName(PathRules rules, HYString hName, HYString* phResult) noexcept;
// A module's file name read into a buffer of bufferSize units; a name that
// fills it gives -10 "MAX_PATH is insufficient for GetModuleFileName".
YResult DllGetModuleFileName(void* hModule, YUInt32 bufferSize, HYString* phFileName) noexcept;

}  // namespace ycore

// A plug-in module: the module part, then what describes the plug-in.  The
// texts hold one reference each; the version array is owned.
struct YPluginModule_ {
  YModule_ module;
  HYString pluginName;
  HYString interfaceType;
  YPluginInterfaceVersion* interfaceVersions;
  YInt32 interfaceVersionCount;
  YInt32 priority;
  HYString incompatiblePlugins;
  YPluginPlugProc plug;
  YPluginUnplugProc unplug;
  YPluginGetPropertiesProc getProperties;
};

// A plug-in: its manager (weak), its path and file name, its state and the
// error of its last failed step, its module and the negotiated interface,
// the events around every change of state, and the property descriptors its
// module hands out (fetched once).
struct YPlugin_ {
  YObject_ header;
  YWeakReference owner;
  HYString path;
  HYString fileName;
  YPluginState state;
  YResult errorCode;
  HYError error;           // shared handle variable
  YInt64 reserved;
  HYModule module;         // a YPluginModule, or NULL in ypsInvalidModule
  YVersion interfaceVersion;
  void* pInterface;
  void* pHostInterface;
  YInt64 plugTime;
  YEvent stateChanging;
  YEvent stateChanged;
  YInt32 propertiesFetched;
  HYObject* properties;    // one reference each
  YInt32 propertyCount;
};

// A property descriptor of a plug-in module: the property-descriptor part,
// the plug-in that owns it (weak), the type of its value (one reference) and
// the module's procedures with their parameter.
struct YPluginPropertyDescriptor_ {
  YPropertyDescriptorData property;
  YWeakReference owner;
  HYType propertyType;
  YPluginPropertyGetProc getValue;
  YPluginPropertySetProc setValue;
  YPluginPropertyResetProc resetValue;
  void* pParam;
};

// A plug-in manager: the interface it hosts, its plug-ins and disabled plug
// names with their locks, the host's callbacks (one reference each), its
// events and whether it is initialised (then the registry holds it).
struct YPluginManager_ {
  YObject_ header;
  HYString interfaceType;
  YPluginInterfaceVersion* interfaceVersions;  // owned copy
  YInt32 interfaceVersionCount;
  HYString pluginsDirectory;                   // shared handle variable
  HYString reservedText;
  YCriticalSection disabledLock;
  YList disabledPlugins;                       // HYString, sorted, one reference each
  YInt32 allowUnplug;
  HYCallback checkInterface;
  HYCallback isPluginUsed;
  HYCallback afterPlug;
  HYCallback beforeUnplug;
  HYCallback afterUnplug;
  HYCallback lock;
  HYCallback unlock;
  YCriticalSection pluginsLock;
  YList plugins;                               // HYPlugin, in order of addition, one reference each
  YEvent pluginsChanging;
  YEvent pluginsChanged;
  YEvent pluginAdded;
  YEvent disabledPluginsChanging;
  YEvent disabledPluginsChanged;
  YInt32 initialized;
};

namespace ycore {

// Calls the handlers of one event in order and stops at the first failure,
// whose code is returned.
template <typename Call>
YResult RaisePluginEvent(YEvent* pEvent, Call call) noexcept {
  HYCallback* arhCallbacks = nullptr;
  YInt32 count = 0;
  Y_CHECK(YEventBeginInvoke(pEvent, &arhCallbacks, &count));
  YResult handlerResult = Y_OK;
  for (YInt32 i = 0; i < count; ++i) {
    handlerResult = call(YCallbackGetProc(arhCallbacks[i]), YCallbackGetParam(arhCallbacks[i]));
    if (Y_FAILED(handlerResult)) break;
  }
  Y_CHECK(YEventEndInvoke(pEvent, arhCallbacks, count));
  return Y_FAILED(handlerResult) ? handlerResult : Y_OK;
}

// The plug-in at index with a new reference, read under the list lock;
// NULL past the end.  Walks read count and element again at each step, as
// procedures that run inside a walk may add plug-ins.
YResult PluginManagerPluginAt(YPluginManager_* pManager, YInt32 index, HYPlugin* phPlugin, bool* pPastEnd) noexcept;
// Whether hName is in the manager's list of disabled plug names.
bool PluginManagerIsDisabled(YPluginManager_* pManager, HYString hName) noexcept;
// Ordinal, case-sensitive equality of two texts (NULL equals only NULL).
bool PluginNamesEqual(HYString hName1, HYString hName2) noexcept;
// Calls one of the manager's (hPlugin, pParam) callbacks; NULL: success.
YResult PluginCallHost(HYCallback hCallback, HYPlugin hPlugin) noexcept;
// Calls hLock or hUnlock.
YResult PluginManagerCallLock(HYCallback hCallback) noexcept;
// Gives up the plug-in's property descriptors at its disposal: each one's
// owner is cleared (OwnerChanged raised) and it is released.
YResult PluginReleaseProperties(YPlugin_* pPlugin) noexcept;

}  // namespace ycore
