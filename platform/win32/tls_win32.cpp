// Thread-local indexes on the Windows kernel's TLS slots.  TlsGetValue clears
// the last error on success, which is how callers tell an empty slot from a
// failed look-up.
#include "platform/platform.h"

#include <windows.h>

static_assert(TLS_OUT_OF_INDEXES == Y_PLATFORM_TLS_OUT_OF_INDEXES, "out-of-indexes values differ");

extern "C" uint32_t YPlatformTlsAlloc(void) { return TlsAlloc(); }

extern "C" int YPlatformTlsFree(uint32_t index) { return TlsFree(index) ? 1 : 0; }

extern "C" void* YPlatformTlsGetValue(uint32_t index) { return TlsGetValue(index); }

extern "C" int YPlatformTlsSetValue(uint32_t index, void* pValue) { return TlsSetValue(index, pValue) ? 1 : 0; }
