// Handle records of the POSIX backend.  Every handle the backend hands out
// is a value of the handle registry (platform/handle_registry.h): a closed
// value names nothing, not even the next handle made in its slot, and a
// value that is no handle of the backend (a descriptor cast to a pointer, a
// pointer to other memory, a closed handle) is refused with
// ERROR_INVALID_HANDLE, as Windows refuses a handle that names nothing.  The
// pseudo handles (the standard streams, the current process and thread, the
// system libraries) are static records known by their addresses, never in
// the registry.
#pragma once

#include "platform/handle_registry.h"
#include "platform/platform.h"

#include <cstdint>

namespace yplatform {

// Closes a process handle record (the current process's pseudo handle stays).
int CloseProcess(void* hProcess);
// Whether a value is a process handle: the current process's pseudo handle
// or a live process record.
bool IsProcessHandle(const void* h);
// The id of a process handle; 0 with the last error set for anything else.
uint32_t ProcessIdOf(void* hProcess);

// Closes a file or pipe handle record; 0 with ERROR_INVALID_HANDLE for one
// closed already.
int CloseFile(void* hFile);
// The descriptor of a standard stream record, -1 for anything else.
int StdStreamDescriptor(const void* hHandle);

// The socket library stand-in's wide name resolver (GetAddrInfoW).
int32_t GetAddrInfoW(const char16_t* szHost, const char16_t* szService, const YPlatformAddressInfoW* pHints,
                     YPlatformAddressInfoW** ppResult);

// Sets the calling thread's last error; the inline form used inside the backend.
void SetLastErrorFromErrno(int errnum);

}  // namespace yplatform
