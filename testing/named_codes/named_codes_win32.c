/* The table test's child processes on Windows: the program itself started
 * again with the rows to run from. */
#include "named_codes_child.h"

#include <process.h>
#include <stdint.h>
#include <stdio.h>

int YNamedCodesRunChild(const char* szSelf, int from, const char* szProgress, char* szHow, int howSize) {
  char fromText[16];
  intptr_t code;
  snprintf(fromText, sizeof fromText, "%d", from);
  fflush(stdout);
  fflush(stderr);
  code = _spawnl(_P_WAIT, szSelf, szSelf, "--child", fromText, szProgress, (const char*)NULL);
  snprintf(szHow, (size_t)howSize, "exit code 0x%lX", (unsigned long)(unsigned int)code);
  return code == 0 || code == 1;
}

int YNamedCodesProcessId(void) { return _getpid(); }
