// Handle records of the POSIX backend.  Every handle the backend hands out
// starts with a kind tag, so CloseHandle and the wait functions can tell what
// they were given and refuse anything else; and every record is entered in a
// registry while it is open, so that a function given a handle reads through
// it only once the registry knows it: a value that is no record of the
// backend (a descriptor cast to a pointer, a pointer to other memory, a
// closed handle) is refused with ERROR_INVALID_HANDLE, as Windows refuses a
// handle that names nothing.  The pseudo handles (the standard streams, the
// current process and thread, the system libraries) are static records known
// by their addresses.
#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace yplatform {

enum class HandleKind : uint32_t {
  Event = 0x45564E54,   // "EVNT"
  Library = 0x4C494252, // "LIBR"
  Process = 0x50524F43, // "PROC"
  File = 0x46494C45,    // "FILE"
  StdStream = 0x53544453, // "STDS": the standard output and error records
  Socket = 0x534F434B,  // "SOCK"
  Thread = 0x54485244,  // "THRD"
};

struct HandleHeader {
  HandleKind kind;
};

// Enters a new record in the registry of live handles; false with
// ERROR_NOT_ENOUGH_MEMORY set when the registry cannot grow.
bool RegisterHandle(const void* pRecord);
// Removes a record from the registry: true when it was there, so that of two
// threads closing one handle only one releases the record.  Sets no error.
bool UnregisterHandle(const void* pRecord);
// The kind tag of a live record, read only once the registry knows the
// address; HandleKind{} for any other value.
HandleKind LiveHandleKind(const void* h);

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
