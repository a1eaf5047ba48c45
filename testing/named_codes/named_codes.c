/* The table of the codes the reference names: each row calls one public
 * function of the built library into one failure its entry names and checks
 * the code it returns, and that the failure is the thread's last error with
 * that code (and the message, where the row gives one).  The rows are in one
 * file per header (<header with '/' and '.' as '_'>.rows beside this file),
 * included in the order of the public headers; a row is one of
 *   ROW(function, code, message, body): body sets result by calling function
 *       (after its set-up steps); message NULL checks the code alone;
 *   ROW_QUIET(function, code, body): the same for a function that records
 *       no failure of its own: the last error must stay as it was;
 *   ROW_SEE(function, code, where): a failure this program does not reach,
 *       which the test named by where checks (or cannot be reached from
 *       outside, as an allocation failure, and where says so);
 *   ROW_KIND(function, parameter, code, message, body): the refusal of an
 *       object of another type than the parameter's kind;
 *   ROW_KIND_QUIET(function, parameter, code, body): the same refusal by a
 *       function that records no failure of its own (the error's accessors),
 *       or the result its direct form gives for another object.
 * The kinds rows are also made from the declared kinds of the object
 * parameters (kinds/<header id>.kinds, kind_rows.py), each a ROW_KIND that
 * passes an object of another type (Wrong) where the kind is required.
 * The body may declare variables and release what it made; it runs inside
 * a block of its own.
 *
 * The rows run in a child process (named_codes_posix.c, named_codes_win32.c):
 * before each row the child writes the row's number, place and function and
 * its counts so far to a progress file, so that a row that crashes costs that
 * row alone: the parent names it as failed and starts a child again at the
 * next row.  Y_NAMED_CODES_CRASH_ROW=1 makes one row crash on purpose (the
 * test of that survival). */
#include "ybio.h"
#include "named_codes_child.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int gRows;
static int gFailed;
static int gSeen;

/* The row being counted (from 0, every row kind counts), the first one this
 * child runs, and its progress file. */
static int gOrdinal;
static int gFrom;
static FILE* gProgress;
static int gCrashOnPurpose;

/* Whether the row numbered next runs in this child; a row that runs is first
 * written to the progress file with the counts before it. */
static int RowStart(const char* file, int line, const char* function) {
  int ordinal = gOrdinal++;
  if (ordinal < gFrom) return 0;
  if (gProgress != NULL) {
    rewind(gProgress);
    fprintf(gProgress, "%d %d %d %d\n%s:%d: %s\n", ordinal, gRows, gFailed, gSeen, file, line, function);
    fflush(gProgress);
  }
  return 1;
}

/* A last error that no row's failure could leave: what ROW_QUIET compares
 * with, and what ROW must replace. */
#define Y_SENTINEL_CODE (-1)
static const char kSentinel[] = "named codes: the error before the row";

static void Sentinel(void) { YErrorSetLastA(Y_SENTINEL_CODE, kSentinel, NULL, 0, NULL, 0); }

static void Fail(const char* file, int line, const char* function, const char* what) {
  ++gFailed;
  fprintf(stderr, "%s:%d: %s: %s\n", file, line, function, what);
}

/* The last error, moved out: its code and its message (empty for none). */
static int TakeLast(YResult* pCode, char* szMessage, int messageSize) {
  HYError hError = NULL;
  szMessage[0] = 0;
  *pCode = 0;
  if (Y_FAILED(YErrorGetLast(NULL, &hError)) || hError == NULL) return 0;
  YErrorGetCode(hError, pCode);
  if (Y_FAILED(YErrorGetMessageA(hError, szMessage, messageSize))) szMessage[0] = 0;
  YObjectUnref((HYObject)hError);
  return 1;
}

static void Check(const char* file, int line, const char* function, YResult expected, const char* message,
                  int quiet, YResult result) {
  char text[512];
  char last[1024];
  YResult lastCode = 0;
  int hasLast = TakeLast(&lastCode, last, (int)sizeof last);
  ++gRows;
  if (result != expected) {
    snprintf(text, sizeof text, "returned %d, not %d (last error %d \"%s\")", (int)result, (int)expected,
             (int)lastCode, last);
    Fail(file, line, function, text);
    return;
  }
  if (quiet) {
    if (!hasLast || lastCode != Y_SENTINEL_CODE || strcmp(last, kSentinel) != 0) {
      snprintf(text, sizeof text, "recorded a last error (%d \"%s\")", (int)lastCode, last);
      Fail(file, line, function, text);
    }
    return;
  }
  if (!hasLast || lastCode != expected || (lastCode == Y_SENTINEL_CODE && strcmp(last, kSentinel) == 0)) {
    snprintf(text, sizeof text, "the last error is %d \"%s\", not %d", (int)lastCode, last, (int)expected);
    Fail(file, line, function, text);
    return;
  }
  if (message != NULL && strcmp(last, message) != 0) {
    snprintf(text, sizeof text, "the message is \"%s\", not \"%s\"", last, message);
    Fail(file, line, function, text);
  }
}

#define ROW(function, code, message, ...)                                         \
  do {                                                                            \
    YResult result = 1;                                                           \
    if (!RowStart(__FILE__, __LINE__, #function)) break;                          \
    Sentinel();                                                                   \
    {__VA_ARGS__}                                                                 \
    Check(__FILE__, __LINE__, #function, (code), (message), 0, result);           \
  } while (0);
#define ROW_QUIET(function, code, ...)                                            \
  do {                                                                            \
    YResult result = 1;                                                           \
    if (!RowStart(__FILE__, __LINE__, #function)) break;                          \
    Sentinel();                                                                   \
    {__VA_ARGS__}                                                                 \
    Check(__FILE__, __LINE__, #function, (code), NULL, 1, result);                \
  } while (0);
#define ROW_SEE(function, code, where) \
  if (gOrdinal++ >= gFrom) ++gSeen;
#define ROW_KIND(function, parameter, code, message, ...) ROW(function, code, message, __VA_ARGS__)
#define ROW_KIND_QUIET(function, parameter, code, ...) ROW_QUIET(function, code, __VA_ARGS__)

/* What the rows share: a new string of an ASCII text (NULL when it cannot
 * be made, which the row's call then meets), and a registered type. */
static HYString Str(const char* szText) {
  HYString hString = NULL;
  YStringCreateA(szText, -1, &hString);
  return hString;
}
static HYType TypeOf(YTypeOfProc pTypeOf) {
  HYType hType = NULL;
  pTypeOf(&hType);
  return hType;
}
static void Release(HYType hType) { YObjectUnref((HYObject)hType); }

/* Where a row's call writes what it must not have got to: a block larger
 * than any value a function stores through a pointer. */
static union {
  long double align;
  unsigned char bytes[4096];
} gScratch;

/* An object of a type other than the one pTypeOf gives: a buffer, or a
 * memory stream where a buffer would be of the kind, or a type. */
static HYObject Wrong(YTypeOfProc pTypeOf) {
  HYObject hObject = NULL;
  YBoolean isInstance = Y_TRUE;
  HYStream hStream = NULL;
  if (Y_SUCCEEDED(YBufferCreate(4, &hObject)) &&
      (Y_FAILED(YTypeIsInstanceByTypeOf(pTypeOf, hObject, &isInstance)) || !isInstance)) {
    return hObject;
  }
  YObjectUnref(hObject);
  hObject = NULL;
  if (Y_SUCCEEDED(YMemoryStreamCreate(&hStream))) {
    hObject = (HYObject)hStream;
    if (Y_FAILED(YTypeIsInstanceByTypeOf(pTypeOf, hObject, &isInstance)) || !isInstance) return hObject;
    YObjectUnref(hObject);
  }
  return (HYObject)TypeOf(YInt32TypeOf);
}

/* The makers of objects of a kind, for the parameters before the one a
 * kinds row checks: MakeKind() gives a new object of the kind (NULL when it
 * cannot be made, which the row's call then meets); not static, since a
 * kind's maker is used only while a row needs it. */
#define MAKER(kind, ...)                  \
  HYObject Make##kind(void);              \
  HYObject Make##kind(void) {             \
    HYObject hObject = NULL;              \
    {__VA_ARGS__}                         \
    return hObject;                       \
  }
#include "kind_objects.inc"
#undef MAKER

#define Y_KIND_ROW_HELPERS
#include "named_codes_kind_rows.inc"
#undef Y_KIND_ROW_HELPERS

#include "named_codes_rows.inc"
#include "named_codes_kind_rows.inc"

static void RunRows(void) {
  /* The row that crashes on purpose, behind the test's switch. */
  ROW(YBufferGetSize, Y_E_ARGUMENT_NULL, "hBuffer is NULL", if (gCrashOnPurpose) { volatile int* pNothing = NULL;
      *pNothing = 1; } YSizeType size = 0; result = YBufferGetSize(NULL, &size);)
  RunRowFiles();
}

/* The child: the rows from the given one on, its progress in the file; the
 * last record "done" with its counts. */
static int RunChild(int from, const char* progressPath) {
  const char* crash = getenv("Y_NAMED_CODES_CRASH_ROW");
  gCrashOnPurpose = crash != NULL && strcmp(crash, "1") == 0;
  gFrom = from;
  gProgress = fopen(progressPath, "w");
  if (gProgress == NULL) {
    fprintf(stderr, "named codes: cannot write %s\n", progressPath);
    return 2;
  }
  RunRows();
  RunKindRows();
  rewind(gProgress);
  fprintf(gProgress, "%d %d %d %d\ndone\n", gOrdinal, gRows, gFailed, gSeen);
  fclose(gProgress);
  return 0;
}

int main(int argc, char** argv) {
  char progressPath[64];
  int from = 0;
  int rows = 0;
  int failed = 0;
  int seen = 0;
  if (argc == 4 && strcmp(argv[1], "--child") == 0) return RunChild(atoi(argv[2]), argv[3]);
  snprintf(progressPath, sizeof progressPath, "ybio_named_codes.%d.progress", YNamedCodesProcessId());
  for (;;) {
    char location[1024];
    int ordinal = 0, childRows = 0, childFailed = 0, childSeen = 0;
    char how[64];
    FILE* progress;
    int ended = YNamedCodesRunChild(argv[0], from, progressPath, how, (int)sizeof how);
    progress = fopen(progressPath, "r");
    location[0] = 0;
    if (progress == NULL || fscanf(progress, "%d %d %d %d\n", &ordinal, &childRows, &childFailed, &childSeen) != 4 ||
        fgets(location, (int)sizeof location, progress) == NULL) {
      if (progress != NULL) fclose(progress);
      fprintf(stderr, "named codes: the rows from %d on ended (%s) before they began\n", from, how);
      remove(progressPath);
      return 1;
    }
    fclose(progress);
    location[strcspn(location, "\n")] = 0;
    rows += childRows;
    failed += childFailed;
    seen += childSeen;
    if (ended && strcmp(location, "done") == 0) break;
    /* The row named last crashed: it counts as run and failed. */
    ++rows;
    ++failed;
    fprintf(stderr, "%s: crashed (%s). The rows after it go on\n", location, how);
    fflush(stderr);
    from = ordinal + 1;
  }
  remove(progressPath);
  printf("%d rows run, %d failed; %d rows checked elsewhere\n", rows, failed, seen);
  return failed == 0 && rows > 0 ? 0 : 1;
}
