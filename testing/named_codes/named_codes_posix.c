/* The table test's child processes on POSIX: the child is a fork of the
 * parent that runs the rows from the given one (no exec: the parent has run
 * no row). */
#define _POSIX_C_SOURCE 200809L
#include "named_codes_child.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

int YNamedCodesRunChild(const char* szSelf, int from, const char* szProgress, char* szHow, int howSize) {
  char fromText[16];
  int status = 0;
  pid_t child;
  snprintf(fromText, sizeof fromText, "%d", from);
  fflush(stdout);
  fflush(stderr);
  child = fork();
  if (child == 0) {
    execl(szSelf, szSelf, "--child", fromText, szProgress, (char*)NULL);
    _exit(127);
  }
  if (child < 0 || waitpid(child, &status, 0) != child) {
    snprintf(szHow, (size_t)howSize, "no child process");
    return 0;
  }
  if (WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)) {
    snprintf(szHow, (size_t)howSize, "exit code %d", WEXITSTATUS(status));
    return 1;
  }
  if (WIFSIGNALED(status)) {
    snprintf(szHow, (size_t)howSize, "signal %d", WTERMSIG(status));
  } else {
    snprintf(szHow, (size_t)howSize, "exit code %d", WEXITSTATUS(status));
  }
  return 0;
}

int YNamedCodesProcessId(void) { return (int)getpid(); }
