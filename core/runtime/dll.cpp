// Dynamic libraries: YDll, the object form of a loaded module (a library
// loaded by file name, a counted reference to a loaded module, a wrapped
// module handle, the module of a code address), exported procedures, library
// file names by the host's rules and the file names of modules.
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"

#include "core/io.h"
#include "core/io/io_private.h"
#include "core/text.h"
#include "core/types/types_private.h"
#include "platform/platform.h"

namespace {

using GetModuleHandleExAProc = int (*)(YUInt32 flags, const YAChar* szName, void** phModule);
using GetModuleHandleExWProc = int (*)(YUInt32 flags, const YWChar* szName, void** phModule);

#ifdef _WIN32
// MAX_PATH, as GetModuleFileNameW is asked on Windows.
constexpr YUInt32 kModuleFileNameSize = 260;
#else
// PATH_MAX: a build directory easily passes 260 characters here.
constexpr YUInt32 kModuleFileNameSize = 4096;
#endif

// Both stay null until YDllInitStatic has run. Code that calls through them must first create a
// YDll or initialise its type, then ask RequireGetModuleHandleEx.
GetModuleHandleExAProc gGetModuleHandleExA = nullptr;
GetModuleHandleExWProc gGetModuleHandleExW = nullptr;

HYObject AsObject(HYDll hDll) { return reinterpret_cast<HYObject>(hDll); }
// A bare cast with no check of the type; the object must be known to be a YDll, by its creation or
// by a kind check.
HYDll DllOfUnchecked(HYObject hObject) { return reinterpret_cast<HYDll>(hObject); }

// The module look-up of the system library; both hosts provide it.
YResult RequireGetModuleHandleEx() {
  // A procedure missing at start-up is reported here, when a look-up needs it, and not by the
  // type's initialisation.
  if (gGetModuleHandleExW != nullptr) return Y_OK;
  return ycore::ReportPlatformError(Y_PLATFORM_ERROR_PROC_NOT_FOUND, u"   at GetModuleHandleExW\r\n");
}

// A new, empty YDll; the type's static initialisation has run once it exists.
YResult CreateDll(HYDll* phDll) {
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YDllTypeOf, &hObject));
  // A success without an object becomes an error, so that callers may use the handle after any
  // success.
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  *phDll = DllOfUnchecked(hObject);
  return Y_OK;
}

// The object handed out, or released with the error kept.
YResult Finish(YResult result, HYDll hDll, HYDll* phDll) {
  // Takes over the caller's reference. Releasing the object can run YDllDispose, which may report
  // an error of its own, so the release must keep the first one. The caller's output stays at the
  // null it was given earlier.
  if (Y_FAILED(result)) {
    YObjectUnrefKeepError(AsObject(hDll));
    return result;
  }
  *phDll = hDll;
  return Y_OK;
}

}  // namespace

namespace ycore {

YResult DllMakeFileName(PathRules rules, HYString hName, HYString* phResult) noexcept {
  Y_CHECK_ARG_NULL(phResult);
  *phResult = nullptr;
  const YWChar* sz = nullptr;
  YInt32 length = 0;
  Y_CHECK(YStringGetBufferW(hName, &length, &sz));
  // Under Windows rules "zlib" becomes "zlib.dll", under the others "zlib.so", with no "lib" put
  // in front. A dot anywhere counts as an extension, so "plugin1.2" is kept. A backslash is an
  // ordinary character outside Windows rules: "a\b" becomes "a\b.so".
  for (YInt32 i = 0; i < length; ++i) {
    // A name with a directory part or an extension is kept as it is.
    if (sz[i] == u'/' || sz[i] == u'.' || (rules == PathRules::Windows && sz[i] == u'\\')) {
      return YStringClone(hName, phResult);
    }
  }
  const YWChar* szExtension = rules == PathRules::Windows ? u".dll" : u".so";
  return ycore::WithWrappedText(szExtension,
                                [&](HYString hExtension) { return YStringConcat(hName, hExtension, phResult); });
}

YResult DllGetModuleFileName(void* hModule, YUInt32 bufferSize, HYString* phFileName) noexcept {
  Y_CHECK_ARG_NULL(phFileName);
  *phFileName = nullptr;
  YWChar* pBuffer = nullptr;
  // bufferSize counts UTF-16 units and includes room for the terminator.
  Y_CHECK(YMemoryAllocateArray(sizeof(YWChar), static_cast<YInt32>(bufferSize), reinterpret_cast<void**>(&pBuffer)));
  YUInt32 length = YPlatformGetModuleFileNameW(hModule, pBuffer, bufferSize);
  YResult result = Y_OK;
  if (length == 0) {
    // Reported before the buffer is freed, since freeing could change the platform's last error.
    result = ycore::ReportPlatformError(u"   at GetModuleFileNameW\r\n");
  } else if (length >= bufferSize) {
    result = Y_REPORT(Y_E_INVALID_ARGUMENT, u"MAX_PATH is insufficient for GetModuleFileName", nullptr);
  } else {
    // On success the string takes over the buffer, hence the return that skips the free. If
    // adopting fails, the buffer still belongs here and is freed below.
    result = YStringAdoptBufferW(pBuffer, static_cast<YInt32>(length), ymmtDefault, phFileName);
    if (Y_SUCCEEDED(result)) return Y_OK;
  }
  YMemoryFree(pBuffer);
  return result;
}

}  // namespace ycore

extern "C" YResult YDllInitStatic(void) noexcept {
  // This reference lasts just for the look-ups. On Windows kernel32 stays loaded for the life of
  // the process, so the procedure pointers remain usable after it is released.
  void* hKernel = YPlatformLoadLibraryW(u"kernel32.dll");
  if (hKernel == nullptr) return ycore::ReportPlatformError(u"   at LoadLibraryExW\r\n");
  YResult result = Y_OK;
  gGetModuleHandleExA = reinterpret_cast<GetModuleHandleExAProc>(YPlatformGetProcAddress(hKernel, "GetModuleHandleExA"));
  if (gGetModuleHandleExA == nullptr) {
    // A procedure that does not exist is no failure of the initialisation: its pointer stays null,
    // and YDllLoad, which does not need it, still works.
    if (YPlatformGetLastError() != Y_PLATFORM_ERROR_PROC_NOT_FOUND) {
      result = ycore::ReportPlatformError(u"   at GetProcAddress\r\n");
    }
  } else {
    gGetModuleHandleExW =
        reinterpret_cast<GetModuleHandleExWProc>(YPlatformGetProcAddress(hKernel, "GetModuleHandleExW"));
    if (gGetModuleHandleExW == nullptr && YPlatformGetLastError() != Y_PLATFORM_ERROR_PROC_NOT_FOUND) {
      result = ycore::ReportPlatformError(u"   at GetProcAddress\r\n");
    }
  }
  if (!YPlatformFreeLibrary(hKernel)) result = ycore::ReportPlatformError(u"   at FreeLibrary\r\n");
  return result;
}

extern "C" YResult YDllDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YDll);
  HYDll hDll = DllOfUnchecked(hObject);
  // A handle that is not owned is merely forgotten; its module keeps its load count.
  if (hDll->handle != nullptr && hDll->ownsHandle) {
    if (!YPlatformFreeLibrary(hDll->handle)) return ycore::ReportPlatformError(u"   at FreeLibrary\r\n");
  }
  // Cleared so that a second dispose frees nothing. If the release above fails, the function
  // returns earlier and the handle stays set.
  hDll->handle = nullptr;
  return Y_OK;
}

extern "C" YResult YDllLoad(HYString hFileName, HYDll* phDll) noexcept {
  Y_CHECK(YPathValidate(hFileName));
  Y_CHECK_ARG_NULL(phDll);
  *phDll = nullptr;
  HYDll hDll = nullptr;
  // The object exists before the library is loaded, so no later step can fail and leave a loaded
  // library without an owner.
  Y_CHECK(CreateDll(&hDll));
  const YWChar* szFileName = nullptr;
  YResult result = YStringGetBufferW(hFileName, nullptr, &szFileName);
  if (Y_SUCCEEDED(result)) {
    hDll->handle = YPlatformLoadLibraryW(szFileName);
    if (hDll->handle == nullptr) {
      result = ycore::ReportPlatformError(u"   at LoadLibraryExW\r\n", hFileName);
    } else {
      // Set only after a successful load; on failure the handle is null and Finish releases an
      // object with nothing to free.
      hDll->ownsHandle = Y_TRUE;
    }
  }
  return Finish(result, hDll, phDll);
}

extern "C" YResult YDllLoadA(const YAChar* szFileName, HYDll* phDll) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) { return YDllLoad(hFileName, phDll); });
}

extern "C" YResult YDllLoadW(const YWChar* szFileName, HYDll* phDll) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) { return YDllLoad(hFileName, phDll); });
}

extern "C" YResult YDllGetLoaded(HYString hFileName, HYDll* phDll) noexcept {
  // A null or empty name asks for the program itself: szFileName stays null, which
  // GetModuleHandleExW takes to mean the executable.
  bool isExecutable = YStringIsNullOrEmpty(hFileName) != 0;
  if (!isExecutable) Y_CHECK(YPathValidate(hFileName));
  Y_CHECK_ARG_NULL(phDll);
  *phDll = nullptr;
  HYDll hDll = nullptr;
  Y_CHECK(CreateDll(&hDll));
  YResult result = RequireGetModuleHandleEx();
  const YWChar* szFileName = nullptr;
  if (Y_SUCCEEDED(result) && !isExecutable) result = YStringGetBufferW(hFileName, nullptr, &szFileName);
  if (Y_SUCCEEDED(result)) {
    // With flags of 0 the call raises the module's load count, so the object owns a reference that
    // YDllDispose must give back.
    if (gGetModuleHandleExW(0, szFileName, &hDll->handle)) {
      hDll->ownsHandle = Y_TRUE;
    } else {
      // Whatever the failed call left here, the object released by Finish must hold no handle.
      hDll->handle = nullptr;
      result = ycore::ReportPlatformError(u"   at GetModuleHandleExW\r\n", hFileName);
    }
  }
  return Finish(result, hDll, phDll);
}

extern "C" YResult YDllGetLoadedA(const YAChar* szFileName, HYDll* phDll) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) { return YDllGetLoaded(hFileName, phDll); });
}

extern "C" YResult YDllGetLoadedW(const YWChar* szFileName, HYDll* phDll) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString hFileName) { return YDllGetLoaded(hFileName, phDll); });
}

extern "C" YResult YDllFromHandle(void* handle, YBoolean ownsHandle, HYDll* phDll) noexcept {
  Y_CHECK_ARG_NULL(phDll);
  *phDll = nullptr;
  Y_CHECK_ARG_NULL(handle);
  HYDll hDll = nullptr;
  Y_CHECK(CreateDll(&hDll));
  hDll->handle = handle;
  // With Y_TRUE the caller's reference passes to the object and the caller must not free it as
  // well. With Y_FALSE the module must stay loaded for as long as the object is used. If an
  // earlier check or the creation fails, the caller keeps the handle.
  hDll->ownsHandle = ownsHandle;
  *phDll = hDll;
  return Y_OK;
}

// The object owns the load-count reference its look-up took, so releasing
// it lets the module be unloaded again.
extern "C" YResult YDllGetFromAddress(const void* pAddress, HYDll* phDll) noexcept {
  Y_CHECK_ARG_NULL(phDll);
  *phDll = nullptr;
  HYDll hDll = nullptr;
  Y_CHECK(CreateDll(&hDll));
  YResult result = RequireGetModuleHandleEx();
  if (Y_SUCCEEDED(result)) {
    // With this flag the name parameter carries an address inside the module, not a text, hence
    // the cast.
    if (gGetModuleHandleExW(Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<const YWChar*>(pAddress),
                            &hDll->handle)) {
      hDll->ownsHandle = Y_TRUE;
    } else {
      hDll->handle = nullptr;
      result = ycore::ReportPlatformError(u"   at GetModuleHandleExW\r\n");
    }
  }
  return Finish(result, hDll, phDll);
}

// The handle is lent: no load count is taken, so it must not be freed by the caller and is good
// only while the module stays loaded. After a dispose it is null.
extern "C" YResult YDllGetHandle(HYDll hDll, void** phValue) noexcept {
  Y_CHECK_ARG_KIND(hDll, YDll);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = hDll->handle;
  return Y_OK;
}

extern "C" YResult YDllGetProcAddress(HYDll hDll, HYString hName, void** pAddr) noexcept {
  if (YStringIsNullOrEmpty(hName)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hName is NULL or an empty string", u"hName");
  Y_CHECK_ARG_NULL(pAddr);
  Y_CHECK_ARG_KIND(hDll, YDll);
  *pAddr = nullptr;
  const YAChar* szName = nullptr;
  // Exported names are looked up as narrow text, so the name is fetched in that form.
  Y_CHECK(YStringGetBufferA(hName, nullptr, &szName));
  void* pAddress = YPlatformGetProcAddress(hDll->handle, szName);
  // A name that is not exported gives Y_OK with a null address, so callers must test the pointer
  // as well as the result. Other errors are reported. An address found does not keep the library
  // loaded.
  if (pAddress == nullptr && YPlatformGetLastError() != Y_PLATFORM_ERROR_PROC_NOT_FOUND) {
    return ycore::ReportPlatformError(u"   at GetProcAddress\r\n", hName);
  }
  *pAddr = pAddress;
  return Y_OK;
}

extern "C" YResult YDllGetProcAddressA(HYDll hDll, const YAChar* szName, void** pAddr) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) { return YDllGetProcAddress(hDll, hName, pAddr); });
}

extern "C" YResult YDllGetProcAddressW(HYDll hDll, const YWChar* szName, void** pAddr) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) { return YDllGetProcAddress(hDll, hName, pAddr); });
}

extern "C" YResult YDllMakeFileName(HYString hName, HYString* phResult) noexcept {
  return ycore::DllMakeFileName(ycore::kHostPathRules, hName, phResult);
}

extern "C" YResult YDllMakeFileNameA(const YAChar* szPath, HYString* phResult) noexcept {
  // Checked here so that the error names szPath, the parameter the caller sees.
  Y_CHECK_ARG_NULL(szPath);
  return ycore::WithWrappedText(szPath, [&](HYString hName) { return YDllMakeFileName(hName, phResult); });
}

extern "C" YResult YDllMakeFileNameW(const YWChar* szPath, HYString* phResult) noexcept {
  Y_CHECK_ARG_NULL(szPath);
  return ycore::WithWrappedText(szPath, [&](HYString hName) { return YDllMakeFileName(hName, phResult); });
}

extern "C" YResult YDllGetModuleFileName(void* hModule, HYString* phFileName) noexcept {
  return ycore::DllGetModuleFileName(hModule, kModuleFileNameSize, phFileName);
}

extern "C" YResult YDllGetFileNameFromAddress(const void* pAddress, HYString* phFileName) noexcept {
  Y_CHECK_ARG_NULL(phFileName);
  *phFileName = nullptr;
  // No YDll is created on this path, so the type's static initialisation, which fills
  // gGetModuleHandleExW, has to be asked for.
  Y_CHECK(YTypeInitializeByTypeOf(YDllTypeOf));
  Y_CHECK(RequireGetModuleHandleEx());
  void* hModule = nullptr;
  // The look-up takes a load reference, which keeps the module loaded while its name is read.
  if (!gGetModuleHandleExW(Y_PLATFORM_GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<const YWChar*>(pAddress),
                           &hModule)) {
    return ycore::ReportPlatformError(u"   at GetModuleHandleExW\r\n");
  }
  HYString hFileName = nullptr;
  YResult result = YDllGetModuleFileName(hModule, &hFileName);
  // Runs even if the name could not be read, to balance the look-up. If the release fails, the
  // name is dropped and this error replaces the earlier result.
  if (!YPlatformFreeLibrary(hModule)) {
    YStringUnref(hFileName);
    hFileName = nullptr;
    result = ycore::ReportPlatformError(u"   at FreeLibrary\r\n");
  }
  *phFileName = hFileName;
  return result;
}

// ---- The YDll type ------------------------------------------------------------------

namespace {

// staticInit fills the look-up pointers before the first YDll is used, and dispose gives an owned
// library back when an object goes.
constexpr YObjectTypeRecord kDllRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YDll",
    .instanceSize = sizeof(YDll_),
    .isSealed = Y_TRUE,
    .staticInit = YDllInitStatic,
    .dispose = YDllDispose,
});

}  // namespace

// Supplies YDllTypeOf, through which CreateDll and YDllGetFileNameFromAddress reach the record
// above.
Y_DEFINE_TYPE_FUNCTIONS(YDll, kDllRecord);
