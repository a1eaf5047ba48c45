// The skip of a test that reads the shared test data folder (../shared/data
// beside the clone, found by configure: cmake/tests.cmake) in a build
// configured without it.  Header only, so that every test program can use
// it, whether it links the test-support library or not; y_add_test_executable
// gives each program Y_TEST_DATA_FOUND.
#pragma once

#include <gtest/gtest.h>

#ifndef Y_TEST_DATA_FOUND
#error "Y_TEST_DATA_FOUND is given by y_add_test_executable (cmake/tests.cmake)"
#endif

namespace ytest {

// Whether the build was configured with the folder.
inline constexpr bool kHaveTestData = Y_TEST_DATA_FOUND != 0;

// The note a skipped test gives; scripts/test's check that no test skips
// where the folder is there looks for this text.
inline constexpr const char kNoTestDataNote[] =
    "needs the shared test data folder ../shared/data beside the clone (or cmake -DY_TEST_DATA_DIR=<folder>), "
    "which this build was configured without";

}  // namespace ytest

// The first line of a test (or of its fixture's SetUp or SetUpTestSuite)
// that reads the folder: without it the test skips with the note before
// anything is loaded; with it the test runs, and a file that fails to load
// is the test's failure.  Configure counts these lines.
#define Y_SKIP_WITHOUT_TEST_DATA() \
  if (!::ytest::kHaveTestData) GTEST_SKIP() << ::ytest::kNoTestDataNote
