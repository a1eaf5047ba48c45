// The registry of the backend's live handle records: a set of addresses
// under one lock, open addressing with linear probing over a power-of-two
// table at most half full, deletion by shifting the entries after a removed
// one back (no tombstones).  The first table is static; a larger one comes
// from the heap and goes back to the static one once no handle is open, so
// that a library unloaded with no handle open leaves no block behind.  Plain
// globals with constant initialisers: a handle made or closed during start-up
// or exit finds the registry usable.
#include "platform/posix/handle_posix.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

namespace {

constexpr size_t kStaticSlots = 64;

pthread_mutex_t gLock = PTHREAD_MUTEX_INITIALIZER;
uintptr_t gStatic[kStaticSlots] = {};
uintptr_t* gSlots = gStatic;  // 0: an empty slot
size_t gMask = kStaticSlots - 1;  // the capacity less one
size_t gCount = 0;

struct Lock {
  Lock() { pthread_mutex_lock(&gLock); }
  ~Lock() { pthread_mutex_unlock(&gLock); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

// The home slot of an address: records are allocations, so the low bits say
// little; a multiplicative hash spreads the rest.
size_t Home(uintptr_t key, size_t mask) {
  uint64_t hash = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(hash >> 29) & mask;
}

// The slot that holds key, or SIZE_MAX.
size_t Find(uintptr_t key) {
  for (size_t i = Home(key, gMask);; i = (i + 1) & gMask) {
    if (gSlots[i] == key) return i;
    if (gSlots[i] == 0) return SIZE_MAX;
  }
}

void Place(uintptr_t* slots, size_t mask, uintptr_t key) {
  size_t i = Home(key, mask);
  while (slots[i] != 0) i = (i + 1) & mask;
  slots[i] = key;
}

bool Grow() {
  size_t capacity = (gMask + 1) * 2;
  auto* slots = static_cast<uintptr_t*>(std::calloc(capacity, sizeof(uintptr_t)));
  if (slots == nullptr) return false;
  for (size_t i = 0; i <= gMask; ++i) {
    if (gSlots[i] != 0) Place(slots, capacity - 1, gSlots[i]);
  }
  if (gSlots == gStatic) {
    std::memset(gStatic, 0, sizeof gStatic);
  } else {
    std::free(gSlots);
  }
  gSlots = slots;
  gMask = capacity - 1;
  return true;
}

}  // namespace

bool yplatform::RegisterHandle(const void* pRecord) {
  auto key = reinterpret_cast<uintptr_t>(pRecord);
  Lock lock;
  if (Find(key) != SIZE_MAX) return true;
  if ((gCount + 1) * 2 > gMask + 1 && !Grow()) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  Place(gSlots, gMask, key);
  ++gCount;
  return true;
}

bool yplatform::UnregisterHandle(const void* pRecord) {
  auto key = reinterpret_cast<uintptr_t>(pRecord);
  Lock lock;
  size_t hole = Find(key);
  if (hole == SIZE_MAX) return false;
  // Every entry of the run after the hole whose home does not lie
  // (cyclically) between the hole and itself moves into the hole.
  for (size_t j = (hole + 1) & gMask; gSlots[j] != 0; j = (j + 1) & gMask) {
    size_t home = Home(gSlots[j], gMask);
    bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    gSlots[hole] = gSlots[j];
    hole = j;
  }
  gSlots[hole] = 0;
  if (--gCount == 0 && gSlots != gStatic) {
    std::free(gSlots);
    gSlots = gStatic;
    gMask = kStaticSlots - 1;
  }
  return true;
}

yplatform::HandleKind yplatform::LiveHandleKind(const void* h) {
  if (h == nullptr) return HandleKind{};
  Lock lock;
  if (Find(reinterpret_cast<uintptr_t>(h)) == SIZE_MAX) return HandleKind{};
  return static_cast<const HandleHeader*>(h)->kind;
}
