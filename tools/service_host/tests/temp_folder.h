// A scratch folder of the host's tests: one per test, in the tests'
// temporary folder (testing/temp_name.h), named after the process, the test
// and a count of the folders this process made, so that no other run's
// folder is ever taken; made its owner's only (mode 0700); removed with
// everything in it when the test ends.
#pragma once

#include "testing/temp_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace yhosttest {

// Makes the missing folders of path, each its owner's only (mode 0700)
// whatever the umask, as the host's database folders must be.
inline void MakeOwnFolders(const std::filesystem::path& path) {
  std::filesystem::path at;
  for (const auto& part : path) {
    at /= part;
    if (std::filesystem::create_directory(at)) std::filesystem::permissions(at, std::filesystem::perms::owner_all);
  }
}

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
    // The owner's only, whatever the umask: the host refuses a database in
    // a folder that its group or other users may write.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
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
