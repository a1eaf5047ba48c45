// A file name in the tests' temporary folder that is this process's alone:
// two test runs at once on one machine (two clones, two CI jobs, two shards
// of one program) never read or remove each other's files.  The folder is
// GoogleTest's TempDir(): TEST_TMPDIR, which CTest sets to a folder of each
// entry's own in the build tree (cmake/tests.cmake), else the system's.
// Header only, so that every test program can use it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace ytest {

// TempDir() + "y" + the process id + "_" + name.
inline std::string ProcessTempPath(const std::string& name) {
#if defined(_WIN32)
  const long id = static_cast<long>(_getpid());
#else
  const long id = static_cast<long>(getpid());
#endif
  return ::testing::TempDir() + "y" + std::to_string(id) + "_" + name;
}

}  // namespace ytest
