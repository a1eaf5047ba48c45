// The calling thread's last error: code, message, parameter name and external
// error, kept in a thread-local slot, and the per-thread reporting guard that
// keeps the error machinery from reporting its own failures.  Messages are
// copied, so callers may pass temporary texts.
#include "core/runtime/runtime_private.h"

#include <cstdlib>
#include <cstring>

namespace {

struct LastError {
  YResult code;
  YInt32 externalError;
  YWChar* message;
  YWChar* paramName;
};

HYTls gLastErrorSlot = nullptr;
HYTls gGuardSlot = nullptr;

// The error records use the C heap directly: the allocator's own failures are
// reported through here, and its test-only failure injection must not count
// the allocations of the reporting machinery.
YWChar* CopyText(const YWChar* sz) {
  if (sz == nullptr) return nullptr;
  size_t n = 0;
  while (sz[n] != 0) ++n;
  auto* copy = static_cast<YWChar*>(std::malloc((n + 1) * sizeof(YWChar)));
  if (copy != nullptr) std::memcpy(copy, sz, (n + 1) * sizeof(YWChar));
  return copy;
}

void FreeRecord(void* p) {
  auto* record = static_cast<LastError*>(p);
  if (record == nullptr) return;
  std::free(record->message);
  std::free(record->paramName);
  std::free(record);
}

bool GuardActive() {
  return gGuardSlot == nullptr || YTlsGetValueRaw(gGuardSlot) != nullptr;
}

// Stores a new last error; message NULL or empty takes the code's default
// message.  Runs with the guard set.
void StoreLast(YResult code, const YWChar* szMessage, YWChar* ownedParamName, YInt32 externalError) {
  auto* record = static_cast<LastError*>(YTlsGetValueRaw(gLastErrorSlot));
  if (record == nullptr) {
    record = static_cast<LastError*>(std::calloc(1, sizeof(LastError)));
    if (record == nullptr || !YTlsSetValueRaw(gLastErrorSlot, record)) {
      std::free(record);
      std::free(ownedParamName);
      return;
    }
  }
  std::free(record->message);
  std::free(record->paramName);
  if (szMessage == nullptr || szMessage[0] == 0) szMessage = YErrorGetDefaultMessageRaw(code);
  record->code = code;
  record->externalError = externalError;
  record->message = CopyText(szMessage);
  record->paramName = ownedParamName;
}

}  // namespace

namespace ycore {

ErrorGuard::ErrorGuard() noexcept : set_(false) {
  if (gGuardSlot != nullptr && YTlsGetValueRaw(gGuardSlot) == nullptr)
    set_ = YTlsSetValueRaw(gGuardSlot, reinterpret_cast<void*>(1)) != 0;
}

ErrorGuard::~ErrorGuard() {
  if (set_) YTlsSetValueRaw(gGuardSlot, nullptr);
}

YResult ErrorInitStatic() noexcept {
  YResult result = YTlsCreateEx(FreeRecord, &gLastErrorSlot);
  if (Y_FAILED(result)) return result;
  result = YTlsCreateEx(nullptr, &gGuardSlot);
  if (Y_FAILED(result)) {
    YTlsFree(gLastErrorSlot);
    gLastErrorSlot = nullptr;
  }
  return result;
}

YResult ErrorUninitStatic() noexcept {
  if (gGuardSlot != nullptr) {
    YResult result = YTlsFree(gGuardSlot);
    if (Y_FAILED(result)) return result;
    gGuardSlot = nullptr;
  }
  if (gLastErrorSlot != nullptr) {
    FreeRecord(YTlsGetValueRaw(gLastErrorSlot));
    YTlsSetValueRaw(gLastErrorSlot, nullptr);
    YResult result = YTlsFree(gLastErrorSlot);
    if (Y_FAILED(result)) return result;
    gLastErrorSlot = nullptr;
  }
  return Y_OK;
}

LastErrorView ErrorPeekLast() noexcept {
  LastErrorView view{};
  if (gLastErrorSlot == nullptr) return view;
  auto* record = static_cast<LastError*>(YTlsGetValueRaw(gLastErrorSlot));
  if (record == nullptr || record->code == 0) return view;
  view.code = record->code;
  view.message = record->message;
  view.paramName = record->paramName;
  view.externalError = record->externalError;
  view.hasError = Y_TRUE;
  return view;
}

void ErrorClearLast() noexcept {
  if (gLastErrorSlot == nullptr) return;
  FreeRecord(YTlsGetValueRaw(gLastErrorSlot));
  YTlsSetValueRaw(gLastErrorSlot, nullptr);
}

}  // namespace ycore

extern "C" YResult YErrorSetLastW(YResult code, const YWChar* szMessage, const YWChar* szParamName,
                                  YInt32 externalError, const YWChar* szExternalCallStack, YUInt32 flags) noexcept {
  (void)szExternalCallStack;
  (void)flags;
  if (GuardActive()) return code;
  ycore::ErrorGuard guard;
  StoreLast(code, szMessage, CopyText(szParamName), externalError);
  return code;
}

// Message and parameter name come as strings; none can be made before the
// string system exists, so both read as absent here.
extern "C" YResult YErrorSetLastCallStackA(YResult code, HYString hMessage, HYString hParamName, YInt32 externalError,
                                           const YAChar* szExternalCallStack, YUInt32 flags) noexcept {
  (void)hMessage;
  (void)hParamName;
  (void)szExternalCallStack;
  (void)flags;
  if (GuardActive()) return code;
  ycore::ErrorGuard guard;
  StoreLast(code, nullptr, nullptr, externalError);
  return code;
}

extern "C" YResult YErrorSetLastWin32CallStackW(YUInt32 win32Error, HYString hMessage, HYString hParamName,
                                                const YWChar* szExternalCallStack, YUInt32 flags) noexcept {
  (void)hMessage;
  (void)hParamName;
  (void)szExternalCallStack;
  (void)flags;
  bool keepParamName = false;
  YResult code = ycore::MapWin32Error(win32Error, &keepParamName);
  if (GuardActive()) return code;
  ycore::ErrorGuard guard;
  StoreLast(code, nullptr, nullptr, static_cast<YInt32>(win32Error));
  return code;
}

// No suppressed-error handlers can be registered yet: a dropped failure only
// has to be accepted.
extern "C" YResult YErrorSuppressed(YResult code) noexcept {
  (void)code;
  return Y_OK;
}
