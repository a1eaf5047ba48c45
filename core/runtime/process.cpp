// Processes: an object per process with its platform handle, id, main module
// file name and name, and the shared object of the current process, made by
// the static initialisation of YProcess.
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"

#include "core/io.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

// Pairs a platform process handle with an id and two strings that are read once, when the object
// is made. YProcessFromHandle creates the object and stores the handle, then Fill asks the
// platform for the id and file name and derives the short name from the file name. The getters
// answer from those stored fields without asking the platform again. The object for the current
// process sits in a global that the type's static initialisation fills, so the type must be
// initialised before that global is read.
struct YProcess_ {
  // Has to stay the first member: AsObject and ProcessOfUnchecked cast between the two pointer
  // types without adjusting the address.
  YObject_ header;
  void* handle;
  YBoolean ownsHandle;
  // Holds kNoId when the platform offers no GetProcessId and the process is not the current one.
  YUInt64 id;
  HYString name;
  HYString mainModuleFileName;
};

namespace {

using GetProcessIdProc = YUInt32 (*)(void* hProcess);

constexpr YUInt32 kModuleNameGrowth = 260;
constexpr YUInt64 kNoId = ~YUInt64{0};

GetProcessIdProc gGetProcessId = nullptr;
HYProcess gCurrentProcess = nullptr;

HYObject AsObject(HYProcess hProcess) { return reinterpret_cast<HYObject>(hProcess); }
HYProcess ProcessOfUnchecked(HYObject hObject) { return reinterpret_cast<HYProcess>(hObject); }

// The main module file name, read into a buffer that grows by 260 units
// while the platform reports it too small.
YResult ReadMainModuleFileName(HYProcess hProcess, bool isCurrent, HYString* phValue) {
  YInt32 capacity = kModuleNameGrowth;
  YWChar* pBuffer = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YWChar), capacity, reinterpret_cast<void**>(&pBuffer)));
  YUInt32 length;
  YResult result = Y_OK;
  for (;;) {
    // With a null module both calls name the executable itself; only the Ex form takes a process
    // handle.
    length = isCurrent ? YPlatformGetModuleFileNameW(nullptr, pBuffer, static_cast<YUInt32>(capacity))
                       : YPlatformGetModuleFileNameExW(hProcess->handle, nullptr, pBuffer, static_cast<YUInt32>(capacity));
    if (length == 0) {
      result =
          ycore::ReportPlatformError(isCurrent ? u"   at GetModuleFileNameW\r\n" : u"   at GetModuleFileNameExW\r\n");
      YMemoryFree(pBuffer);
      return result;
    }
    // A truncated name fills the whole buffer and sets the insufficient-buffer error, so both
    // signs are needed to go round again. A 300-unit path fails at 260 and fits at 520.
    if (length != static_cast<YUInt32>(capacity) || YPlatformGetLastError() != Y_PLATFORM_ERROR_INSUFFICIENT_BUFFER) {
      break;
    }
    // Tested before the addition, so the signed capacity cannot overflow and the sum never exceeds
    // 0x3FFFFFFF units.
    if (capacity > 0x3FFFFFFF - static_cast<YInt32>(kModuleNameGrowth)) {
      YMemoryFree(pBuffer);
      return ycore::ReportOverflow();
    }
    capacity += kModuleNameGrowth;
    result = YMemoryReallocateArray(sizeof(YWChar), reinterpret_cast<void**>(&pBuffer), capacity);
    if (Y_FAILED(result)) {
      YMemoryFree(pBuffer);
      return result;
    }
  }
  result = YStringAdoptBufferW(pBuffer, -1, ymmtDefault, phValue);
  // On success the string has taken over the buffer, so it is freed here only when the adoption
  // failed.
  if (Y_FAILED(result)) YMemoryFree(pBuffer);
  return result;
}

YResult Fill(HYProcess hProcess) {
  // GetCurrentProcess yields a pseudo handle, so a real handle opened on this same process
  // compares unequal and takes the general path.
  bool isCurrent = hProcess->handle == YPlatformGetCurrentProcess();
  if (isCurrent) {
    hProcess->id = YPlatformGetCurrentProcessId();
  } else if (gGetProcessId != nullptr) {
    YUInt32 id = gGetProcessId(hProcess->handle);
    // Zero is GetProcessId's failure value, which is why kNoId is all ones instead.
    if (id == 0) return ycore::ReportPlatformError(u"   at GetProcessId\r\n");
    hProcess->id = id;
  } else {
    hProcess->id = kNoId;
  }
  Y_CHECK(ReadMainModuleFileName(hProcess, isCurrent, &hProcess->mainModuleFileName));
  return YPathGetFileNameWithoutExtension(hProcess->mainModuleFileName, &hProcess->name);
}

}  // namespace

extern "C" YResult YProcessInitStatic(void) noexcept {
  void* hKernel = YPlatformLoadLibraryW(u"kernel32.dll");
  if (hKernel == nullptr) return ycore::ReportPlatformError(u"   at LoadLibraryExW\r\n");
  YResult result = Y_OK;
  gGetProcessId = reinterpret_cast<GetProcessIdProc>(YPlatformGetProcAddress(hKernel, "GetProcessId"));
  // A missing export is accepted: the pointer stays null and Fill falls back to kNoId. Any other
  // lookup error fails the initialisation.
  if (gGetProcessId == nullptr && YPlatformGetLastError() != Y_PLATFORM_ERROR_PROC_NOT_FOUND) {
    result = ycore::ReportPlatformError(u"   at GetProcAddress\r\n");
  } else {
    result = YProcessFromHandle(YPlatformGetCurrentProcess(), Y_FALSE, &gCurrentProcess);
  }
  // This gives back only the reference taken above. kernel32 stays loaded for the life of the
  // process, so gGetProcessId remains callable.
  if (!YPlatformFreeLibrary(hKernel)) result = ycore::ReportPlatformError(u"   at FreeLibrary\r\n");
  return result;
}

extern "C" YResult YProcessUninitStatic(void) noexcept {
  HYProcess hCurrent = gCurrentProcess;
  gCurrentProcess = nullptr;
  gGetProcessId = nullptr;
  if (hCurrent == nullptr) return Y_OK;
  YResult result = YObjectUnref(AsObject(hCurrent));
  // Success codes other than Y_OK are folded into Y_OK.
  return Y_FAILED(result) ? result : Y_OK;
}

extern "C" YResult YProcessDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YProcess);
  HYProcess hProcess = ProcessOfUnchecked(hObject);
  // A borrowed handle, such as the current process's pseudo handle, is left open. An owned one is
  // set to null once closed, so a repeated dispose does not close it twice.
  if (hProcess->handle != nullptr && hProcess->ownsHandle) {
    if (!YPlatformCloseHandle(hProcess->handle)) return ycore::ReportPlatformError(u"   at CloseHandle\r\n");
    hProcess->handle = nullptr;
  }
  YStringUnref(hProcess->name);
  hProcess->name = nullptr;
  YStringUnref(hProcess->mainModuleFileName);
  hProcess->mainModuleFileName = nullptr;
  return Y_OK;
}

extern "C" YResult YProcessGetCurrent(HYProcess* phProcess) noexcept {
  Y_CHECK_ARG_NULL(phProcess);
  // Runs YProcessInitStatic if it has not run yet; before that gCurrentProcess is null.
  Y_CHECK(YTypeInitializeByTypeOf(YProcessTypeOf));
  return YObjectRefOut(AsObject(gCurrentProcess), reinterpret_cast<HYObject*>(phProcess));
}

extern "C" YResult YProcessFromHandle(void* handle, YBoolean ownsHandle, HYProcess* phProcess) noexcept {
  Y_CHECK_ARG_NULL(phProcess);
  *phProcess = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YProcessTypeOf, &hObject));
  YResult result = Y_OK;
  if (handle == nullptr) {
    result = Y_REPORT(Y_E_ARGUMENT_NULL, u"handle is NULL", u"handle");
    YObjectUnrefKeepError(hObject);
    return result;
  }
  HYProcess hProcess = ProcessOfUnchecked(hObject);
  hProcess->handle = handle;
  hProcess->ownsHandle = ownsHandle;
  result = Fill(hProcess);
  if (Y_FAILED(result)) {
    // Strings that Fill had already stored go with the object, and the error it reported stays the
    // last error.
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phProcess = hProcess;
  return Y_OK;
}

// The handle is not duplicated, so if the object owns it, the value is usable only until the
// object is disposed.
extern "C" YResult YProcessGetHandle(HYProcess hProcess, void** phValue) noexcept {
  Y_CHECK_ARG_KIND(hProcess, YProcess);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = hProcess->handle;
  return Y_OK;
}

extern "C" YResult YProcessGetId(HYProcess hProcess, YUInt64* pValue) noexcept {
  Y_CHECK_ARG_KIND(hProcess, YProcess);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hProcess->id;
  return Y_OK;
}

extern "C" YResult YProcessGetName(HYProcess hProcess, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hProcess, YProcess);
  return YStringClone(hProcess->name, phValue);
}

extern "C" YResult YProcessGetMainModuleFileName(HYProcess hProcess, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hProcess, YProcess);
  return YStringClone(hProcess->mainModuleFileName, phValue);
}

// ---- The YProcess type ----------------------------------------------------------------

namespace {

constexpr YObjectTypeRecord kProcessRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YProcess",
    .instanceSize = sizeof(YProcess_),
    .isSealed = Y_TRUE,
    .staticInit = YProcessInitStatic,
    .staticUninit = YProcessUninitStatic,
    .dispose = YProcessDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YProcess, kProcessRecord);
