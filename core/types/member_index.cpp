// The look-up index of a type's members: by id and by name over the whole
// base chain, built once per type on first use under the registry lock (its
// names on the first look-up by name) and found again without a lock
// through a table keyed by the type record.  The index keeps the chain's
// first match for every id and name, so look-ups answer exactly as a walk
// down the chain would.
#include "core/types/member_private.h"

#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace ycore {

struct MemberIndex {
  struct Level {
    HYType hType;
    const YMemberInfo* members;
    YInt32 count;
  };
  struct IdEntry {
    YUInt16 id;
    const YMemberInfo* member;
  };
  struct NameEntry {
    YInt32 hash;
    YInt32 order;  // position along the chain
    const YMemberInfo* member;
  };
  std::vector<Level> levels;    // the chain the index was built from
  std::vector<IdEntry> byId;    // sorted by id; the first along the chain
  std::vector<NameEntry> byName;  // sorted by hash, then by position; once named
  std::atomic<bool> named{false};  // byName is filled (the members' names made)
};

}  // namespace ycore

namespace {

using ycore::MemberIndex;

// An open-addressing table from type record to index.  Readers probe it
// without a lock; writers (under the registry lock) store the index before
// the key, and a table that fills up is replaced by a larger one while the
// old one stays readable until the core shuts down.
struct Slot {
  std::atomic<HYType> key{nullptr};
  std::atomic<MemberIndex*> value{nullptr};
};
struct Table {
  std::size_t capacity;
  std::size_t used = 0;  // live keys and removed ones
  Slot* slots;
  Table* previous;
};
const HYType kRemoved = reinterpret_cast<HYType>(std::uintptr_t{1});
std::atomic<Table*> gTable{nullptr};
// Indexes replaced by a rebuild: a reader may still hold one.
std::vector<MemberIndex*>* gRetired = nullptr;

std::size_t SlotOf(HYType hType, std::size_t capacity) {
  auto bits = reinterpret_cast<std::uintptr_t>(hType);
  bits ^= bits >> 17;
  bits *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(bits >> 20) & (capacity - 1);
}

Slot* FindSlot(Table* pTable, HYType hType) {
  if (pTable == nullptr) return nullptr;
  for (std::size_t i = SlotOf(hType, pTable->capacity), n = 0; n < pTable->capacity;
       i = (i + 1) & (pTable->capacity - 1), ++n) {
    HYType key = pTable->slots[i].key.load(std::memory_order_acquire);
    if (key == hType) return &pTable->slots[i];
    if (key == nullptr) return nullptr;
  }
  return nullptr;
}

// Stores into a table with room; the caller holds the registry lock.
void Place(Table* pTable, HYType hType, MemberIndex* pIndex) {
  for (std::size_t i = SlotOf(hType, pTable->capacity);; i = (i + 1) & (pTable->capacity - 1)) {
    if (pTable->slots[i].key.load(std::memory_order_relaxed) == nullptr) {
      pTable->slots[i].value.store(pIndex, std::memory_order_relaxed);
      pTable->slots[i].key.store(hType, std::memory_order_release);
      ++pTable->used;
      return;
    }
  }
}

// Adds an index under the registry lock; throws std::bad_alloc.
void Insert(HYType hType, MemberIndex* pIndex) {
  Table* pTable = gTable.load(std::memory_order_relaxed);
  if (pTable == nullptr || (pTable->used + 1) * 2 > pTable->capacity) {
    std::size_t capacity = pTable == nullptr ? 64 : pTable->capacity * 2;
    auto* pGrown = new Table{capacity, 0, new Slot[capacity], pTable};
    if (pTable != nullptr) {
      for (std::size_t i = 0; i < pTable->capacity; ++i) {
        HYType key = pTable->slots[i].key.load(std::memory_order_relaxed);
        MemberIndex* value = pTable->slots[i].value.load(std::memory_order_relaxed);
        if (key != nullptr && key != kRemoved && value != nullptr) Place(pGrown, key, value);
      }
    }
    gTable.store(pGrown, std::memory_order_release);
    pTable = pGrown;
  }
  Place(pTable, hType, pIndex);
}

// Whether the chain of hType is still the one the index was built from.
bool Matches(const MemberIndex* pIndex, HYType hType) {
  std::size_t i = 0;
  for (HYType hLevel = hType; hLevel != nullptr; hLevel = hLevel->baseType, ++i) {
    if (i >= pIndex->levels.size()) return false;
    const MemberIndex::Level& level = pIndex->levels[i];
    if (level.hType != hLevel || level.members != hLevel->members || level.count != hLevel->memberCount) return false;
  }
  return i == pIndex->levels.size();
}

// Builds the index of hType's chain by id; its names come with the first
// look-up by name (Name), so that a type only ever looked up by id makes
// none.  Throws std::bad_alloc.
MemberIndex* Build(HYType hType) {
  auto* pIndex = new MemberIndex;
  try {
    for (HYType hLevel = hType; hLevel != nullptr; hLevel = hLevel->baseType) {
      pIndex->levels.push_back({hLevel, hLevel->members, hLevel->memberCount});
      for (YInt32 i = 0; i < hLevel->memberCount; ++i) {
        const YMemberInfo* pMember = &hLevel->members[i];
        if (pMember->id != 0) pIndex->byId.push_back({pMember->id, pMember});
      }
    }
    // A stable sort keeps the chain order among equal ids; the first of each wins.
    std::stable_sort(pIndex->byId.begin(), pIndex->byId.end(),
                     [](const MemberIndex::IdEntry& a, const MemberIndex::IdEntry& b) { return a.id < b.id; });
    pIndex->byId.erase(
        std::unique(pIndex->byId.begin(), pIndex->byId.end(),
                    [](const MemberIndex::IdEntry& a, const MemberIndex::IdEntry& b) { return a.id == b.id; }),
        pIndex->byId.end());
  } catch (...) {
    delete pIndex;
    throw;
  }
  return pIndex;
}

// Fills the index's names under the registry lock; false when a name cannot
// be made (the caller then walks the chain, which reports what went wrong).
// Throws std::bad_alloc.
bool Name(MemberIndex* pIndex) {
  std::vector<MemberIndex::NameEntry> byName;
  YInt32 order = 0;
  for (const MemberIndex::Level& level : pIndex->levels) {
    for (YInt32 i = 0; i < level.count; ++i, ++order) {
      const YMemberInfo* pMember = &level.members[i];
      ycore::ErrorGuard guard;
      if (Y_FAILED(YMemberInfoInitName(pMember))) return false;
      byName.push_back({pMember->cachedNameHash, order, pMember});
    }
  }
  std::sort(byName.begin(), byName.end(), [](const MemberIndex::NameEntry& a, const MemberIndex::NameEntry& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.order < b.order;
  });
  pIndex->byName = std::move(byName);
  pIndex->named.store(true, std::memory_order_release);
  return true;
}

}  // namespace

namespace ycore {

const MemberIndex* MemberIndexOf(HYType hType) noexcept {
  Slot* pSlot = FindSlot(gTable.load(std::memory_order_acquire), hType);
  MemberIndex* pIndex = pSlot != nullptr ? pSlot->value.load(std::memory_order_acquire) : nullptr;
  if (pIndex != nullptr && Matches(pIndex, hType)) return pIndex;
  RegistryGuard guard;
  try {
    pSlot = FindSlot(gTable.load(std::memory_order_acquire), hType);
    pIndex = pSlot != nullptr ? pSlot->value.load(std::memory_order_acquire) : nullptr;
    if (pIndex != nullptr && Matches(pIndex, hType)) return pIndex;
    MemberIndex* pBuilt = Build(hType);
    if (pSlot != nullptr) {
      // The record at this address changed since: the old index is retired.
      if (gRetired == nullptr) gRetired = new std::vector<MemberIndex*>;
      gRetired->push_back(pIndex);
      pSlot->value.store(pBuilt, std::memory_order_release);
    } else {
      Insert(hType, pBuilt);
    }
    return pBuilt;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

const MemberIndex* MemberIndexWithNamesOf(HYType hType) noexcept {
  const MemberIndex* pFound = MemberIndexOf(hType);
  if (pFound == nullptr || pFound->named.load(std::memory_order_acquire)) return pFound;
  auto* pIndex = const_cast<MemberIndex*>(pFound);
  RegistryGuard guard;
  try {
    if (pIndex->named.load(std::memory_order_relaxed) || Name(pIndex)) return pIndex;
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

void MemberIndexForget(HYType hType) noexcept {
  DisposePlansForget();
  RegistryGuard guard;
  Slot* pSlot = FindSlot(gTable.load(std::memory_order_acquire), hType);
  if (pSlot == nullptr) return;
  MemberIndex* pIndex = pSlot->value.exchange(nullptr, std::memory_order_acq_rel);
  pSlot->key.store(kRemoved, std::memory_order_release);
  delete pIndex;
}

void MemberIndexShutdown() noexcept {
  RegistryGuard guard;
  Table* pTable = gTable.exchange(nullptr, std::memory_order_acq_rel);
  // The newest table holds the indexes still there; the older ones only
  // shared them.
  if (pTable != nullptr) {
    for (std::size_t i = 0; i < pTable->capacity; ++i) {
      HYType key = pTable->slots[i].key.load(std::memory_order_relaxed);
      if (key != nullptr && key != kRemoved) delete pTable->slots[i].value.exchange(nullptr, std::memory_order_relaxed);
    }
  }
  while (pTable != nullptr) {
    Table* pPrevious = pTable->previous;
    delete[] pTable->slots;
    delete pTable;
    pTable = pPrevious;
  }
  if (gRetired != nullptr) {
    for (MemberIndex* pIndex : *gRetired) delete pIndex;
    delete gRetired;
    gRetired = nullptr;
  }
}

const YMemberInfo* MemberIndexFindId(const MemberIndex* pIndex, YUInt16 id) noexcept {
  auto it = std::lower_bound(pIndex->byId.begin(), pIndex->byId.end(), id,
                             [](const MemberIndex::IdEntry& entry, YUInt16 value) { return entry.id < value; });
  return it != pIndex->byId.end() && it->id == id ? it->member : nullptr;
}

YResult MemberIndexFindName(const MemberIndex* pIndex, HYString hName, YInt32 nameHash,
                            const YMemberInfo** ppFound) noexcept {
  auto it = std::lower_bound(pIndex->byName.begin(), pIndex->byName.end(), nameHash,
                             [](const MemberIndex::NameEntry& entry, YInt32 value) { return entry.hash < value; });
  for (; it != pIndex->byName.end() && it->hash == nameHash; ++it) {
    YBoolean equal = Y_FALSE;
    Y_CHECK(YStringEquals(it->member->cachedName, hName, Y_FALSE, &equal));
    if (equal) {
      *ppFound = it->member;
      return Y_OK;
    }
  }
  return Y_OK;
}

}  // namespace ycore
