// The command-line tools' standard output as an answer: a write to a
// closed pipe made an error instead of a signal, and the output checked at
// the end, so that a tool whose output was lost says so and fails.  Header
// only: the host, fingerprint-eval and xyt-match each include it.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace ytools {

// A write to a closed pipe fails with EPIPE (and is reported like any
// other failed write) instead of ending the process by SIGPIPE.  POSIX
// only: Windows has no such signal.
inline void WritesToAClosedPipeFail() {
#if defined(SIGPIPE)
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

// Standard output written, flushed and closed without error; false with
// the system's reason in *pReason.
inline bool StandardOutputDelivered(std::string* pReason) {
  errno = 0;
  bool failed = std::ferror(stdout) != 0;
  int error = 0;
  if (std::fflush(stdout) != 0) {
    failed = true;
    error = errno;
  }
  failed = failed || std::ferror(stdout) != 0;
  errno = 0;
  if (std::fclose(stdout) != 0) {
    failed = true;
    if (error == 0) error = errno;
  }
  if (failed) *pReason = error != 0 ? std::strerror(error) : "a write failed";
  return !failed;
}

// The exit code of a tool that ended with code: 2, with "standard output:
// REASON" on standard error, when its output could not be delivered.
inline int CheckedExit(int code) {
  std::string reason;
  if (StandardOutputDelivered(&reason)) return code;
  std::fprintf(stderr, "standard output: %s\n", reason.c_str());
  return 2;
}

}  // namespace ytools
