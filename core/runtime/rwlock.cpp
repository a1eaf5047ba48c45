// The reader-writer lock: one pointer-sized word driven through a table of
// eight procedures.  At start-up the table takes the platform's slim
// reader-writer lock when the system library exports all seven of its
// procedures, and otherwise a fallback built from critical sections and
// per-thread auto-reset events in which a waiting writer keeps new readers out.
#include "core/runtime/runtime_private.h"
#include "platform/platform.h"

#include <atomic>
#include <iterator>
#include <mutex>

namespace {

// The platform's signatures: the address of the lock word, and a one-byte
// truth value for the Try forms.
typedef void (*LockProc)(void** ppLock);
typedef YUInt8 (*TryLockProc)(void** ppLock);

struct LockProcs {
  LockProc init;
  LockProc acquireExclusive;
  TryLockProc tryAcquireExclusive;
  LockProc releaseExclusive;
  LockProc acquireShared;
  TryLockProc tryAcquireShared;
  LockProc releaseShared;
  LockProc dispose;  // NULL with the slim lock, which owns no memory
};

// The names of the slim lock's procedures, in table order.
constexpr const char* kSlimProcNames[] = {
    "InitializeSRWLock",           // init
    "AcquireSRWLockExclusive",     // acquireExclusive
    "TryAcquireSRWLockExclusive",  // tryAcquireExclusive
    "ReleaseSRWLockExclusive",     // releaseExclusive
    "AcquireSRWLockShared",        // acquireShared
    "TryAcquireSRWLockShared",     // tryAcquireShared
    "ReleaseSRWLockShared",        // releaseShared
};
static_assert(std::size(kSlimProcNames) == 7, "one name per slim procedure, dispose has none");

// A thread's wait record: the auto-reset event on which it waits, as an
// exclusive acquirer, for the readers to leave.
struct WaitRecord {
  void* hEvent;
};

// The fallback's record, which the lock word points to after first use.
struct FallbackLock {
  YCriticalSection gate;         // held by the exclusive owner, passed through by readers
  YInt32 readersReady;           // readerGuard is initialised
  YInt32 exclusive;              // the owner's hold depth; non-zero while held exclusively
  YCriticalSection readerGuard;  // guards readerCount and waitingWriter
  WaitRecord* waitingWriter;     // the exclusive acquirer waiting for the readers, or NULL
  YInt32 readerCount;            // number of shared holders
};

LockProcs gProcs = {};
// Global state of the fallback: the lock under which records are created and
// the slot of the per-thread wait records.
YCriticalSection gCreationLock;
bool gCreationLockReady = false;
HYTls gWaitSlot = nullptr;
// Serialises the choice made on demand by YRWLockInit.
std::mutex gOnDemandLock;

std::atomic_ref<void*> Word(void** ppLock) { return std::atomic_ref<void*>(*ppLock); }

// ---- Per-thread wait records ------------------------------------------------

// The slot's destructor: closes the event and frees the record.
void FreeWaitRecord(void* pValue) {
  auto* record = static_cast<WaitRecord*>(pValue);
  if (record == nullptr) return;
  if (record->hEvent != nullptr) YPlatformCloseHandle(record->hEvent);
  YMemoryFree(record);
}

// The calling thread's wait record, created with its non-signalled event on
// first use; NULL when it cannot be had.  The lock operations have no result,
// so a failure here is not recorded as the thread's last error.
WaitRecord* ThreadWaitRecord() {
  if (gWaitSlot == nullptr) return nullptr;
  auto* record = static_cast<WaitRecord*>(YTlsGetValueRaw(gWaitSlot));
  if (record != nullptr) return record;
  ycore::ErrorGuard quiet;
  void* block = nullptr;
  if (Y_FAILED(YMemoryAllocateZeroed(sizeof(WaitRecord), &block))) return nullptr;
  record = static_cast<WaitRecord*>(block);
  record->hEvent = YPlatformEventCreate(0, 0);
  if (record->hEvent == nullptr || !YTlsSetValueRaw(gWaitSlot, record)) {
    FreeWaitRecord(record);
    return nullptr;
  }
  return record;
}

// ---- The fallback's procedures --------------------------------------------

// The lock's record, created on first use under the creation lock; NULL when
// it cannot be allocated (nothing is recorded as the last error).
FallbackLock* LockRecord(void** ppLock) {
  std::atomic_ref<void*> word = Word(ppLock);
  void* p = word.load(std::memory_order_acquire);
  if (p != nullptr) return static_cast<FallbackLock*>(p);
  YCriticalSectionEnter(&gCreationLock);
  p = word.load(std::memory_order_relaxed);
  if (p == nullptr) {
    ycore::ErrorGuard quiet;
    if (Y_SUCCEEDED(YMemoryAllocateZeroed(sizeof(FallbackLock), &p))) {
      auto* lock = static_cast<FallbackLock*>(p);
      YCriticalSectionInit(&lock->gate);
      lock->readersReady = 0;
      lock->exclusive = 0;
      word.store(p, std::memory_order_release);
    } else {
      p = nullptr;
    }
  }
  YCriticalSectionLeave(&gCreationLock);
  return static_cast<FallbackLock*>(p);
}

// The record for a blocking acquisition, which has no way to fail: when the
// record cannot be allocated it tries again after a short sleep, as it would
// keep waiting for a held lock.
FallbackLock* LockRecordWaiting(void** ppLock) {
  for (;;) {
    FallbackLock* lock = LockRecord(ppLock);
    if (lock != nullptr) return lock;
    YPlatformSleep(1);
  }
}

// With the gate held and the exclusive flag set: waits until the readers that
// are inside have left.  Normally the last reader wakes the waiter through the
// thread's event; the count is tested again after every wake, so a stray
// signal never lets the writer in early.  When the wait record or its event
// cannot be had (or the wait fails), the writer polls the count with short
// sleeps instead: it must not proceed while readers hold the lock.
void WaitForReaders(FallbackLock* lock) {
  YCriticalSectionEnter(&lock->readerGuard);
  while (lock->readerCount > 0) {
    WaitRecord* wait = ThreadWaitRecord();
    lock->waitingWriter = wait;
    YCriticalSectionLeave(&lock->readerGuard);
    if (wait == nullptr || YPlatformWaitForSingleObject(wait->hEvent, Y_PLATFORM_INFINITE) != Y_PLATFORM_WAIT_OBJECT_0)
      YPlatformSleep(1);
    YCriticalSectionEnter(&lock->readerGuard);
  }
  lock->waitingWriter = nullptr;
  YCriticalSectionLeave(&lock->readerGuard);
}

// With the gate held: counts one more shared holder, initialising the reader
// guard on the lock's first shared acquisition.
void AddReader(FallbackLock* lock) {
  if (lock->readersReady == 0) {
    YCriticalSectionInit(&lock->readerGuard);
    lock->readersReady = 1;
    lock->waitingWriter = nullptr;
    lock->readerCount = 0;
  }
  YCriticalSectionEnter(&lock->readerGuard);
  ++lock->readerCount;
  YCriticalSectionLeave(&lock->readerGuard);
}

void FallbackInit(void** ppLock) { Word(ppLock).store(nullptr, std::memory_order_relaxed); }

void FallbackAcquireExclusive(void** ppLock) {
  FallbackLock* lock = LockRecordWaiting(ppLock);
  YCriticalSectionEnter(&lock->gate);
  if (lock->exclusive != 0) {
    // Only the owner can have entered the recursive gate while the flag is
    // set.  A repeated exclusive acquisition is outside the contract; it is
    // made a nested hold, released by its own ReleaseExclusive, without waiting:
    // no reader but the owner itself can be inside.
    ++lock->exclusive;
    return;
  }
  lock->exclusive = 1;
  if (lock->readersReady != 0) WaitForReaders(lock);
}

YUInt8 FallbackTryAcquireExclusive(void** ppLock) {
  FallbackLock* lock = LockRecord(ppLock);
  if (lock == nullptr || !YCriticalSectionTryEnter(&lock->gate)) return 0;
  if (lock->exclusive != 0) {
    YCriticalSectionLeave(&lock->gate);
    return 0;
  }
  lock->exclusive = 1;
  if (lock->readersReady != 0) {
    YCriticalSectionEnter(&lock->readerGuard);
    YInt32 readers = lock->readerCount;
    YCriticalSectionLeave(&lock->readerGuard);
    if (readers != 0) {
      lock->exclusive = 0;
      YCriticalSectionLeave(&lock->gate);
      return 0;
    }
  }
  return 1;
}

void FallbackReleaseExclusive(void** ppLock) {
  auto* lock = static_cast<FallbackLock*>(Word(ppLock).load(std::memory_order_acquire));
  --lock->exclusive;
  YCriticalSectionLeave(&lock->gate);
}

void FallbackAcquireShared(void** ppLock) {
  FallbackLock* lock = LockRecordWaiting(ppLock);
  YCriticalSectionEnter(&lock->gate);
  // With the flag set here the exclusive owner itself asks for a shared hold,
  // which is outside the contract.  It is counted like any reader: the owner
  // then holds both and may release them in either order; no writer can get
  // in before both are released.
  AddReader(lock);
  YCriticalSectionLeave(&lock->gate);
}

YUInt8 FallbackTryAcquireShared(void** ppLock) {
  FallbackLock* lock = LockRecord(ppLock);
  if (lock == nullptr || !YCriticalSectionTryEnter(&lock->gate)) return 0;
  if (lock->exclusive != 0) {
    YCriticalSectionLeave(&lock->gate);
    return 0;
  }
  AddReader(lock);
  YCriticalSectionLeave(&lock->gate);
  return 1;
}

// The last reader to leave wakes the waiting writer.  The event is set under
// the reader guard, so the writer's record is in use while it is signalled.
void FallbackReleaseShared(void** ppLock) {
  auto* lock = static_cast<FallbackLock*>(Word(ppLock).load(std::memory_order_acquire));
  YCriticalSectionEnter(&lock->readerGuard);
  if (lock->readerCount-- == 1 && lock->waitingWriter != nullptr) YPlatformEventSet(lock->waitingWriter->hEvent);
  YCriticalSectionLeave(&lock->readerGuard);
}

void FallbackDispose(void** ppLock) {
  auto* lock = static_cast<FallbackLock*>(Word(ppLock).load(std::memory_order_acquire));
  if (lock == nullptr) return;
  if (lock->readersReady != 0) YCriticalSectionDispose(&lock->readerGuard);
  YCriticalSectionDispose(&lock->gate);
  YMemoryFree(lock);
}

constexpr LockProcs kFallbackProcs = {
    FallbackInit,                 // init
    FallbackAcquireExclusive,     // acquireExclusive
    FallbackTryAcquireExclusive,  // tryAcquireExclusive
    FallbackReleaseExclusive,     // releaseExclusive
    FallbackAcquireShared,        // acquireShared
    FallbackTryAcquireShared,     // tryAcquireShared
    FallbackReleaseShared,        // releaseShared
    FallbackDispose,              // dispose
};

// ---- The choice of procedures -----------------------------------------------

// Fills the table.  Init is written last, with release order, because
// YRWLockInit tests it without a lock to see whether the choice is made.
void StoreProcs(const LockProcs& procs) {
  std::atomic_ref<LockProc> init(gProcs.init);
  init.store(nullptr, std::memory_order_relaxed);
  gProcs.acquireExclusive = procs.acquireExclusive;
  gProcs.tryAcquireExclusive = procs.tryAcquireExclusive;
  gProcs.releaseExclusive = procs.releaseExclusive;
  gProcs.acquireShared = procs.acquireShared;
  gProcs.tryAcquireShared = procs.tryAcquireShared;
  gProcs.releaseShared = procs.releaseShared;
  gProcs.dispose = procs.dispose;
  init.store(procs.init, std::memory_order_release);
}

bool ProcsChosen() { return std::atomic_ref<LockProc>(gProcs.init).load(std::memory_order_acquire) != nullptr; }

// Installs the fallback: its procedures in every entry, the creation lock and
// the wait-record slot.  A failure to create the slot is the result; the
// fallback then works without wait records (see WaitForReaders).
YResult InstallFallback() {
  StoreProcs(kFallbackProcs);
  YCriticalSectionInit(&gCreationLock);
  gCreationLockReady = true;
  return YTlsCreateEx(FreeWaitRecord, &gWaitSlot);
}

// Frees the fallback's global state; the table stays as it is.
YResult UninitFallbackState() {
  if (gCreationLockReady) {
    YCriticalSectionDispose(&gCreationLock);
    gCreationLockReady = false;
  }
  if (gWaitSlot != nullptr) {
    Y_CHECK(YTlsFree(gWaitSlot));
    gWaitSlot = nullptr;
  }
  return Y_OK;
}

typedef void* (*FindProc)(void* pContext, const char* szName);

// Looks the seven slim procedures up in table order.  At the first one that is
// missing the fallback takes every entry, those found before included.
YResult ChooseProcs(FindProc find, void* pContext) {
  void* found[std::size(kSlimProcNames)] = {};
  for (size_t i = 0; i < std::size(kSlimProcNames); ++i) {
    found[i] = find(pContext, kSlimProcNames[i]);
    if (found[i] == nullptr) return InstallFallback();
  }
  const LockProcs slim = {
      reinterpret_cast<LockProc>(found[0]),     // init
      reinterpret_cast<LockProc>(found[1]),     // acquireExclusive
      reinterpret_cast<TryLockProc>(found[2]),  // tryAcquireExclusive
      reinterpret_cast<LockProc>(found[3]),     // releaseExclusive
      reinterpret_cast<LockProc>(found[4]),     // acquireShared
      reinterpret_cast<TryLockProc>(found[5]),  // tryAcquireShared
      reinterpret_cast<LockProc>(found[6]),     // releaseShared
      nullptr,                                  // dispose
  };
  StoreProcs(slim);
  return Y_OK;
}

void* FindInLibrary(void* hLibrary, const char* szName) { return YPlatformGetProcAddress(hLibrary, szName); }

void* FindWithLookup(void* pLookup, const char* szName) {
  return (*static_cast<ycore::RWLockProcLookup*>(pLookup))(szName);
}

// The choice against the system library.
YResult ChooseFromSystemLibrary() {
  void* hLibrary = YPlatformLoadLibraryW(u"KERNEL32.DLL");
  if (hLibrary == nullptr)
    return YErrorSetLastWin32CallStackW(YPlatformGetLastError(), nullptr, nullptr, u"   at LoadLibraryW\r\n", 0);
  YResult result = ChooseProcs(FindInLibrary, hLibrary);
  if (!YPlatformFreeLibrary(hLibrary)) {
    YUInt32 error = YPlatformGetLastError();
    // The chosen table stays.  An earlier failure remains the result and keeps
    // its report as the thread's last error.
    if (Y_SUCCEEDED(result))
      result = YErrorSetLastWin32CallStackW(error, nullptr, nullptr, u"   at FreeLibrary\r\n", 0);
  }
  return result;
}

// The choice for a lock initialised before the core has started its lock
// unit.  Starting the whole core on demand belongs to the module registry,
// which does not exist yet, so the lock unit makes its own choice here.  When
// that fails before any table is chosen (the system library cannot be
// loaded), the fallback is installed anyway: it needs nothing from the system
// library, and YRWLockInit has no result through which to report, so the lock
// must work whatever happened.  The dropped failure is passed to the
// suppressed-error handling.
void ChooseOnDemand() {
  std::lock_guard<std::mutex> hold(gOnDemandLock);
  if (ProcsChosen()) return;
  YResult result = YRWLockInitStatic();
  if (!ProcsChosen()) {
    YResult fallbackResult = InstallFallback();
    if (Y_SUCCEEDED(result)) result = fallbackResult;
  }
  if (Y_FAILED(result)) YErrorSuppressed(result);
}

}  // namespace

namespace ycore {

// Undoes an earlier choice first, so that the choice may be made again.
YResult RWLockInitStaticWith(RWLockProcLookup lookup) noexcept {
  Y_CHECK(UninitFallbackState());
  StoreProcs(LockProcs{});
  if (lookup == nullptr) return ChooseFromSystemLibrary();
  return ChooseProcs(FindWithLookup, &lookup);
}

bool RWLockUsesFallback() noexcept { return gProcs.init == FallbackInit; }

}  // namespace ycore

extern "C" YResult YRWLockInitStatic(void) noexcept { return ycore::RWLockInitStaticWith(nullptr); }

extern "C" YResult YRWLockUninitStatic(void) noexcept { return UninitFallbackState(); }

extern "C" void YRWLockInit(YRWLock* pLock) noexcept {
  if (!ProcsChosen()) ChooseOnDemand();
  gProcs.init(&pLock->ptr);
}

extern "C" void YRWLockDispose(YRWLock* pLock) noexcept {
  if (pLock->ptr == nullptr) return;
  if (gProcs.dispose != nullptr) gProcs.dispose(&pLock->ptr);
  pLock->ptr = nullptr;
}

extern "C" void YRWLockAcquireShared(YRWLock* pLock) noexcept { gProcs.acquireShared(&pLock->ptr); }

extern "C" YBoolean YRWLockTryAcquireShared(YRWLock* pLock) noexcept {
  return gProcs.tryAcquireShared(&pLock->ptr) != 0 ? Y_TRUE : Y_FALSE;
}

extern "C" void YRWLockReleaseShared(YRWLock* pLock) noexcept { gProcs.releaseShared(&pLock->ptr); }

extern "C" void YRWLockAcquireExclusive(YRWLock* pLock) noexcept { gProcs.acquireExclusive(&pLock->ptr); }

extern "C" YBoolean YRWLockTryAcquireExclusive(YRWLock* pLock) noexcept {
  return gProcs.tryAcquireExclusive(&pLock->ptr) != 0 ? Y_TRUE : Y_FALSE;
}

extern "C" void YRWLockReleaseExclusive(YRWLock* pLock) noexcept { gProcs.releaseExclusive(&pLock->ptr); }
