// The registry of the handles the platform layer makes itself (every handle
// on POSIX, the sockets on Windows).  A handle's value is a key of a slot and
// the serial number of the making, never the record's address, so a closed
// value names nothing, not even the next handle made in its slot, and a value
// the registry never handed out is refused.  Every call holds the record for
// its length: a close takes the value out of the registry at once, and the
// record goes when the last call that holds it ends.
#pragma once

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

}  // namespace yplatform
