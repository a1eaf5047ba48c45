// Scenarios that run in a child process of their own: checks that count their
// failures instead of ending the child, and the death-test wrapper that runs a
// scenario and passes when the child exits 0 (every check held).  For the
// tests that start and stop the core, which happens once in a process.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace ytest {

// The failed checks of the scenario running in this process.
inline int gFailures = 0;

}  // namespace ytest

// Checks a condition inside a child; a failure is printed and counted.
#define CHECK_IN_CHILD(condition)                                                        \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      ++::ytest::gFailures;                                                              \
    }                                                                                    \
  } while (0)

// Runs a scenario in a child process; the child exits 0 when every check held.
#define EXPECT_SCENARIO(body)                       \
  EXPECT_EXIT(                                      \
      {                                             \
        body();                                     \
        std::exit(::ytest::gFailures == 0 ? 0 : 1); \
      },                                            \
      ::testing::ExitedWithCode(0), "")
