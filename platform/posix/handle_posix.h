// Handle records of the POSIX backend.  Every handle the backend hands out
// starts with a kind tag, so CloseHandle and the wait functions can tell what
// they were given and refuse anything else.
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
};

struct HandleHeader {
  HandleKind kind;
};

// Closes a process handle record (the current process's pseudo handle stays).
int CloseProcess(void* hProcess);
// The id of a process handle; 0 with the last error set for anything else.
uint32_t ProcessIdOf(void* hProcess);

// Closes a file or pipe handle record.
int CloseFile(void* hFile);
// The descriptor of a standard stream record, -1 for anything else.
int StdStreamDescriptor(const void* hHandle);

// The socket library stand-in's wide name resolver (GetAddrInfoW).
int32_t GetAddrInfoW(const char16_t* szHost, const char16_t* szService, const YPlatformAddressInfoW* pHints,
                     YPlatformAddressInfoW** ppResult);

// Sets the calling thread's last error; the inline form used inside the backend.
void SetLastErrorFromErrno(int errnum);

}  // namespace yplatform
