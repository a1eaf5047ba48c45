/* The public headers compile as plain C on their own. */
#include "core/core.h"
#include "core/types.h"
#include "core/text.h"
#include "core/values.h"
#include "core/trace.h"

/* Layouts that callers embed are pinned. */
_Static_assert(sizeof(YCriticalSection) == 48, "YCriticalSection size");
_Static_assert(sizeof(YRWLock) == sizeof(void*), "YRWLock size");
_Static_assert(sizeof(YEvent) == 16, "YEvent size");
_Static_assert(sizeof(YWChar) == 2, "YWChar is UTF-16");

int YHeaderTestCompiled(void) { return Y_OK; }
