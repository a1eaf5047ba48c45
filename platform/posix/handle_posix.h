// Handle records of the POSIX backend.  Every handle the backend hands out
// is a value the registry maps to a record while the handle is open: a key of
// a slot and the serial number of the making, never the record's address, so
// a closed value names nothing, not even the next handle made in its slot,
// and a value that is no handle of the backend (a descriptor cast to a
// pointer, a pointer to other memory, a closed handle) is refused with
// ERROR_INVALID_HANDLE, as Windows refuses a handle that names nothing.
// Every call holds the record for its length: a close takes the value out of
// the registry at once, and the record (its descriptor, its lock) goes when
// the last call that holds it ends.  The pseudo handles (the standard
// streams, the current process and thread, the system libraries) are static
// records known by their addresses, never in the registry.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The first member of every record.
struct HandleHeader {
  HandleKind kind;
  // The holds on the record: the registry's while the value is open, and one
  // for each call using it; changed atomically only.
  uint32_t holds;
  // Releases the record once the last hold is gone (not called for the
  // static records).
  void (*pDestroy)(HandleHeader* pRecord);
};

// The header of a static record (a pseudo handle's).
constexpr HandleHeader StaticHeader(HandleKind kind) { return {kind, 0, nullptr}; }

// Enters a new record in the registry with the registry's hold and gives
// its value; nullptr with ERROR_NOT_ENOUGH_MEMORY set when the registry
// cannot grow (the record stays the caller's).
void* RegisterHandle(HandleHeader* pRecord);
// A hold on the record a value names when it is open and of the kind;
// nullptr for any other value.  Sets no error.
HandleHeader* HoldHandle(const void* h, HandleKind kind);
// Drops a hold; the last one releases the record (pDestroy).
void ReleaseHandle(HandleHeader* pRecord);
// Drops a hold without releasing the record: true when it was the last, and
// the caller then releases the record itself (to report what its release
// does, such as a close's error).
bool DropHold(HandleHeader* pRecord);
// Whether a call other than the caller's holds the record.
bool HeldByOthers(HandleHeader* pRecord);
// Takes an open value of the kind out of the registry: later look-ups refuse
// it.  Gives the record with the registry's hold, now the caller's, or
// nullptr when the value is not open or of another kind (so that of two
// threads closing one handle only one gets it).  Sets no error.
HandleHeader* UnregisterHandle(const void* h, HandleKind kind);
// The kind of the record an open value names; HandleKind{} for any other
// value.
HandleKind LiveHandleKind(const void* h);

// A hold on a record of one kind for the length of a call (a scope).
template <typename Record>
class Held {
 public:
  Held() = default;
  Held(const void* h, HandleKind kind) { Hold(h, kind); }
  ~Held() {
    if (pRecord_ != nullptr) ReleaseHandle(&pRecord_->header);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  // Takes a hold on the record h names (once per Held): false when h is no
  // open handle of the kind.
  bool Hold(const void* h, HandleKind kind) {
    static_assert(std::is_standard_layout_v<Record> && offsetof(Record, header) == 0, "the header comes first");
    pRecord_ = reinterpret_cast<Record*>(HoldHandle(h, kind));
    return pRecord_ != nullptr;
  }
  Record* get() const { return pRecord_; }
  Record* operator->() const { return pRecord_; }
  explicit operator bool() const { return pRecord_ != nullptr; }

 private:
  Record* pRecord_ = nullptr;
};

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
