// Helpers shared by the core's tests: checking the thread's last error (one
// call or a table of refused calls), holding the last error, failing an
// allocation or capping its size, the module-of procedure of a test module,
// and polling for what another thread does.
#pragma once

#include "core/runtime/runtime_private.h"
#include "core/text.h"
#include "core/types/types_private.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ytest {

inline std::u16string Text(const YWChar* sz) { return sz == nullptr ? std::u16string() : std::u16string(sz); }

inline std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

// Asserts that the thread's last error has this code, message and parameter
// name (paramName NULL: the error names no parameter), then clears it.
inline void ExpectLastError(YResult code, const char16_t* message, const char16_t* paramName) {
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  EXPECT_TRUE(last.hasError) << "no error recorded";
  EXPECT_EQ(code, last.code);
  if (message != nullptr) {
    EXPECT_EQ(Narrow(message), Narrow(Text(last.message)));
  }
  if (paramName == nullptr) {
    EXPECT_EQ(nullptr, last.paramName) << Narrow(Text(last.paramName));
  } else {
    EXPECT_EQ(Narrow(paramName), Narrow(Text(last.paramName)));
  }
  ycore::ErrorClearLast();
}

// Asserts that no error was recorded since the last clear.
inline void ExpectNoLastError() {
  ycore::LastErrorView last = ycore::ErrorPeekLast();
  EXPECT_FALSE(last.hasError) << "unexpected error " << last.code << ": " << Narrow(Text(last.message));
}

// A table row of refused calls: the call, then its code, message and parameter.
struct ErrorCase {
  const char* name;
  std::function<YResult()> call;
  YResult code;
  const char16_t* message;
  const char16_t* paramName;
};

// Runs each call from a cleared last error and checks what it recorded.
inline void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ycore::ErrorClearLast();
    EXPECT_EQ(c.code, c.call());
    ExpectLastError(c.code, c.message, c.paramName);
  }
}

// Takes the thread's last error for the life of the holder.
struct Taken {
  HYError hError = nullptr;
  Taken() { hError = YErrorGetLastRaw(); }
  explicit Taken(HYError h) : hError(h) {}
  ~Taken() {
    if (hError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hError));
  }
  Taken(const Taken&) = delete;
  Taken& operator=(const Taken&) = delete;
};

// Fails the countdown-th allocation from now on while it lives.
class FailAllocation {
 public:
  explicit FailAllocation(YInt32 countdown) { ycore::MemorySetFailCountdown(countdown); }
  ~FailAllocation() { ycore::MemorySetFailCountdown(0); }
};

// While alive, no single allocation may exceed cap bytes (it fails and is
// counted): a declared size that reached an allocation shows in the count.
struct RequestCap {
  explicit RequestCap(YSizeType cap) { ycore::MemorySetRequestCap(cap); }
  ~RequestCap() { ycore::MemorySetRequestCap(0); }
  RequestCap(const RequestCap&) = delete;
  RequestCap& operator=(const RequestCap&) = delete;
  YInt64 refused() const { return ycore::MemoryRequestsOverCap(); }
};

// What a test module's module-of procedure does: registers the module that
// pCreate makes into *phVariable on first use, then hands out a new reference.
inline YResult RegisteredModuleOf(YModuleCreateProc pCreate, HYModule* phVariable, HYModule* phModule) {
  if (*phVariable == nullptr) {
    YResult result = YModuleRegister(pCreate, phVariable);
    if (Y_FAILED(result)) return result;
  }
  HYObject hObject = nullptr;
  YResult result = YObjectRefOut(ycore::ModuleAsObject(*phVariable), &hObject);
  *phModule = reinterpret_cast<HYModule>(hObject);
  return result;
}

// Polls until pred holds, for up to about ten seconds.
template <typename Pred>
inline bool Eventually(Pred pred) {
  for (int i = 0; i < 10000; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

// Polls pred for a while and tells whether it held every time: evidence that
// a thread stays blocked.
template <typename Pred>
inline bool Stays(Pred pred) {
  for (int i = 0; i < 50; ++i) {
    if (!pred()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

}  // namespace ytest
