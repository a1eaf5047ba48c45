/* The table test's child processes, one form per platform
 * (named_codes_posix.c, named_codes_win32.c). */
#ifndef Y_NAMED_CODES_CHILD_H
#define Y_NAMED_CODES_CHILD_H

/* Runs "self --child FROM PROGRESS" and waits for it: 1 when it ended with
 * exit code 0 or 1 (its rows ran to the end), 0 when it ended otherwise (a
 * crash), szHow then saying how ("signal 11", "exit code 0xC0000005"). */
int YNamedCodesRunChild(const char* szSelf, int from, const char* szProgress, char* szHow, int howSize);

/* This process's id, for a progress file of its own. */
int YNamedCodesProcessId(void);

#endif
