// A scratch folder of the host's tests: one per test, in the tests'
// temporary folder (testing/temp_name.h), named after the process, the test
// and a count of the folders this process made, so that no other run's
// folder is ever taken; removed with everything in it when the test ends.
#pragma once

#include "testing/temp_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace yhosttest {

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    static std::atomic<unsigned> made{0};
    // A parameterised test's name holds a '/': the folder is one, not two.
    std::string test = info->name();
    std::replace(test.begin(), test.end(), '/', '_');
    path_ = ytest::ProcessTempPath("ybio-host-" + test + "-" + std::to_string(made++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace yhosttest
