// What the runtime shares inside the library: the argument-check and
// reporting macros every module uses, the thread's last error as the tests
// read it, the allocator's failure injection, and the reader-writer lock's
// procedure lookup.
#pragma once

#include "core/core.h"

// Argument checks: one line each, in parameter order.  The message and the
// parameter name are the parameter's own name, "<name> is NULL".
#define Y_CHECK_ARG_NULL(p)                                                              \
  do {                                                                                   \
    if ((p) == nullptr) return YErrorSetLastW(Y_E_ARGUMENT_NULL, u"" #p " is NULL", u"" #p, 0, nullptr, 0); \
  } while (0)

// Reports a failure with a message and a parameter name (NULL for none).
#define Y_REPORT(code, message, paramName) YErrorSetLastW((code), (message), (paramName), 0, nullptr, 0)
// Reports a failure with the code's default message.
#define Y_REPORT_CODE(code) YErrorSetLastCallStackA((code), nullptr, nullptr, 0, nullptr, 0)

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

// Per-thread error slots; created by the core's start-up.
YResult ErrorInitStatic() noexcept;
YResult ErrorUninitStatic() noexcept;

// The library's code for a Win32 error number (Y_E_WIN32_ERROR when none);
// *pKeepParamName tells whether the mapped error records the parameter name.
YResult MapWin32Error(YUInt32 win32Error, bool* pKeepParamName) noexcept;

// Test-only failure injection: the countdown-th allocation from now on (1 is
// the next one) fails as if the heap were exhausted; 0 switches it off.
// Counts across all threads.
void MemorySetFailCountdown(YInt32 countdown) noexcept;

// How the reader-writer lock finds the platform's slim lock procedures; the
// default asks the system library.  Tests install a lookup of their own.
typedef void* (*RWLockProcLookup)(const char* szName);
YResult RWLockInitStaticWith(RWLockProcLookup lookup) noexcept;
// True when the fallback procedures are installed.
bool RWLockUsesFallback() noexcept;

}  // namespace ycore
