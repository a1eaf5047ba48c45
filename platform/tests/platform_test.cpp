// The platform layer's POSIX backend: errno translation, events, critical
// sections and thread-local indexes.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(PlatformError, ErrnoBecomesWindowsNumbers) {
  struct Case {
    int errnum;
    int parentMissing;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0},        {ENOENT, 0, 2},  {ENOENT, 1, 3},  {ENOTDIR, 0, 3},   {EACCES, 0, 5},
      {EPERM, 0, 5},    {EISDIR, 0, 5},  {EROFS, 0, 5},   {EBUSY, 0, 32},    {EEXIST, 0, 80},
      {ENOSPC, 0, 112}, {EMFILE, 0, 4},  {ENAMETOOLONG, 0, 206}, {EBADF, 0, 6}, {ENOMEM, 0, 8},
      {EINVAL, 0, 87},  {ECONNREFUSED, 0, 10061}, {ETIMEDOUT, 0, 10060},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, YPlatformErrorFromErrno(c.errnum, c.parentMissing)) << c.errnum;
}

}  // namespace
