// A decoding in a child process of the test (POSIX hosts): an
// OpenJPEG release that ends the process on a damaged code block ends the
// child only.
#include "media/formats/tests/jpeg2k_opj_direct.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace jp2test {

ChildDecode DecodeInChild(const std::vector<YUInt8>& bytes, void (*decode)(const std::vector<YUInt8>&)) {
  const pid_t child = fork();
  if (child < 0) return ChildDecode::Unavailable;
  if (child == 0) {
    decode(bytes);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return ChildDecode::Unavailable;
  }
  return WIFSIGNALED(status) ? ChildDecode::Killed : ChildDecode::Finished;
}

}  // namespace jp2test
