// Helpers shared by the core's tests: checking the thread's last error.
#pragma once

#include "core/runtime/runtime_private.h"

#include <gtest/gtest.h>
#include <string>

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

// Fails the countdown-th allocation from now on while it lives.
class FailAllocation {
 public:
  explicit FailAllocation(YInt32 countdown) { ycore::MemorySetFailCountdown(countdown); }
  ~FailAllocation() { ycore::MemorySetFailCountdown(0); }
};

}  // namespace ytest
