// The registry of the open handles the platform layer makes: a table of
// slots under one lock, each holding a record and the serial number of the
// value that names it.  A value is the top bit, the serial (36 bits, one per
// handle made, in the order made) and the slot's index (22 bits) over two
// zero bits, so no value is an address of this process (Windows' user
// addresses too have the top bit clear), NULL or INVALID_HANDLE_VALUE, a
// value plus or minus a few names nothing (no two open handles share a
// serial), and a closed value is refused until the serials come round again,
// after 2^36 handles made.  Free slots are kept in a list, so making and closing take no
// search.  The first table is static; a larger one comes from the heap and
// goes back to the static one once no handle is open, so that a library
// unloaded with no handle open leaves no block behind.  Plain globals with
// constant initialisers: a handle made or closed during start-up or exit
// finds the registry usable.  The holds on a record are atomic: a look-up
// adds one under the lock (while the slot still holds the record, which the
// registry's own hold keeps alive), and a call drops it without the lock.
#include "platform/handle_registry.h"

#include "platform/platform.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

static_assert(sizeof(uintptr_t) == 8, "handle values are 64-bit keys");

constexpr uint32_t kIndexBits = 22;
constexpr uint32_t kSerialBits = 36;
constexpr uint32_t kIndexShift = 2;
constexpr uint32_t kSerialShift = kIndexShift + kIndexBits;
constexpr uintptr_t kTag = uintptr_t{1} << 63;
constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;
constexpr uint64_t kSerialMask = (uint64_t{1} << kSerialBits) - 1;
// The bits a value may have set: the tag, the serial and the index.
constexpr uintptr_t kValueBits = kTag | (kSerialMask << kSerialShift) | (kIndexMask << kIndexShift);
static_assert(kSerialShift + kSerialBits < 63, "a value is never all ones (INVALID_HANDLE_VALUE, the thread's -2)");

constexpr uint32_t kStaticSlots = 64;
constexpr uint32_t kMaxSlots = uint32_t{1} << kIndexBits;
constexpr uint32_t kNoSlot = UINT32_MAX;

struct Slot {
  yplatform::HandleHeader* pRecord;  // nullptr: free
  uint64_t serial;                   // the serial of the value naming the record
  uint32_t nextFree;                 // the free list's next slot, kNoSlot at its end
};

#ifdef _WIN32
SRWLOCK gLock = SRWLOCK_INIT;
#else
pthread_mutex_t gLock = PTHREAD_MUTEX_INITIALIZER;
#endif
Slot gStatic[kStaticSlots] = {};
Slot* gSlots = gStatic;
uint32_t gCapacity = 0;  // 0: the static table's free list is not built yet
uint32_t gFreeFirst = kNoSlot;
uint32_t gCount = 0;
uint64_t gLastSerial = 0;

struct Lock {
#ifdef _WIN32
  Lock() { AcquireSRWLockExclusive(&gLock); }
  ~Lock() { ReleaseSRWLockExclusive(&gLock); }
#else
  Lock() { pthread_mutex_lock(&gLock); }
  ~Lock() { pthread_mutex_unlock(&gLock); }
#endif
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

// Chains slots [first, end) into the free list, in index order.
void FreeRange(Slot* slots, uint32_t first, uint32_t end) {
  for (uint32_t i = end; i-- > first;) {
    slots[i].pRecord = nullptr;
    slots[i].nextFree = gFreeFirst;
    gFreeFirst = i;
  }
}

void UseStaticTable() {
  gSlots = gStatic;
  gCapacity = kStaticSlots;
  gFreeFirst = kNoSlot;
  FreeRange(gStatic, 0, kStaticSlots);
}

// Doubles the table (the free list is empty then: every slot is in use).
bool Grow() {
  if (gCapacity >= kMaxSlots) return false;
  uint32_t capacity = gCapacity * 2;
  auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
  if (slots == nullptr) return false;
  for (uint32_t i = 0; i < gCapacity; ++i) slots[i] = gSlots[i];
  if (gSlots != gStatic) std::free(gSlots);
  gSlots = slots;
  FreeRange(slots, gCapacity, capacity);
  gCapacity = capacity;
  return true;
}

uintptr_t Value(uint32_t index, uint64_t serial) {
  return kTag | static_cast<uintptr_t>(serial << kSerialShift) | (static_cast<uintptr_t>(index) << kIndexShift);
}

// The slot an open value names, or nullptr.
Slot* Find(const void* h) {
  auto value = reinterpret_cast<uintptr_t>(h);
  if ((value & kTag) == 0 || (value & ~kValueBits) != 0) return nullptr;
  auto index = static_cast<uint32_t>((value >> kIndexShift) & kIndexMask);
  uint64_t serial = (value >> kSerialShift) & kSerialMask;
  if (index >= gCapacity) return nullptr;
  Slot* slot = &gSlots[index];
  return slot->pRecord != nullptr && slot->serial == serial ? slot : nullptr;
}

std::atomic_ref<uint32_t> Holds(yplatform::HandleHeader* pRecord) { return std::atomic_ref<uint32_t>(pRecord->holds); }

}  // namespace

void* yplatform::RegisterHandle(HandleHeader* pRecord) {
  Lock lock;
  if (gCapacity == 0) UseStaticTable();
  if (gFreeFirst == kNoSlot && !Grow()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  uint32_t index = gFreeFirst;
  Slot* slot = &gSlots[index];
  gFreeFirst = slot->nextFree;
  gLastSerial = (gLastSerial + 1) & kSerialMask;
  if (gLastSerial == 0) gLastSerial = 1;
  slot->pRecord = pRecord;
  slot->serial = gLastSerial;
  slot->nextFree = kNoSlot;
  ++gCount;
  Holds(pRecord).store(1, std::memory_order_relaxed);
  return reinterpret_cast<void*>(Value(index, gLastSerial));
}

yplatform::HandleHeader* yplatform::HoldHandle(const void* h, HandleKind kind) {
  Lock lock;
  Slot* slot = Find(h);
  if (slot == nullptr || slot->pRecord->kind != kind) return nullptr;
  Holds(slot->pRecord).fetch_add(1, std::memory_order_relaxed);
  return slot->pRecord;
}

bool yplatform::DropHold(HandleHeader* pRecord) {
  // The last drop sees every use of the record that the others made.
  return Holds(pRecord).fetch_sub(1, std::memory_order_acq_rel) == 1;
}

void yplatform::ReleaseHandle(HandleHeader* pRecord) {
  if (DropHold(pRecord)) pRecord->pDestroy(pRecord);
}

bool yplatform::HeldByOthers(HandleHeader* pRecord) {
  return Holds(pRecord).load(std::memory_order_acquire) > 1;
}

yplatform::HandleHeader* yplatform::UnregisterHandle(const void* h, HandleKind kind) {
  Lock lock;
  Slot* slot = Find(h);
  if (slot == nullptr || slot->pRecord->kind != kind) return nullptr;
  HandleHeader* pRecord = slot->pRecord;
  slot->pRecord = nullptr;
  slot->nextFree = gFreeFirst;
  gFreeFirst = static_cast<uint32_t>(slot - gSlots);
  if (--gCount == 0 && gSlots != gStatic) {
    std::free(gSlots);
    UseStaticTable();
  }
  return pRecord;
}

yplatform::HandleKind yplatform::LiveHandleKind(const void* h) {
  Lock lock;
  Slot* slot = Find(h);
  return slot != nullptr ? slot->pRecord->kind : HandleKind{};
}
