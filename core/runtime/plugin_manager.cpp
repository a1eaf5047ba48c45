// The plug-in manager: hosts the plug-ins of one interface family, keeps
// them and the sorted list of disabled plug names, plugs, unplugs, re-plugs
// and refreshes them under the host's lock, raises its five events, and
// keeps every initialised manager in a process-wide registry that the
// core's shut-down uninitialises.
#include "core/plugin.h"
#include "core/io.h"
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"

#include <cstring>

namespace {

// The registry: one reference to every initialised manager.
YCriticalSection gRegistryLock;
// True from the end of YPluginManagerInitStatic until YPluginManagerUninitStatic clears it. The
// lock and the list exist just in that span, so code that may run outside it tests the flag before
// entering gRegistryLock.
bool gRegistryReady = false;
YList gRegistry;  // HYPluginManager, plain pointers; the references are taken by hand

// Reads the list's storage pointer afresh at each use. Loops index through this call instead of
// keeping the pointer, because adding or removing a manager may move or shift the items.
HYPluginManager* RegistryItems() { return static_cast<HYPluginManager*>(gRegistry.items); }

void Release(HYPluginManager hPluginManager) { YObjectUnref(&hPluginManager->header); }

// Handlers are stored as untyped procedures and cast back here, so an event raised this way must
// have been filled with YPluginManagerEventProc handlers. PluginAdded also passes the plug-in, has
// another signature and is raised in Add instead.
YResult RaiseManagerEvent(HYPluginManager hPluginManager, YEvent* pEvent) {
  return ycore::RaisePluginEvent(pEvent, [&](YCallbackProc proc, void* pParam) {
    return reinterpret_cast<YPluginManagerEventProc>(proc)(hPluginManager, pParam);
  });
}

// What a locked operation does on a manager that is no longer initialised.
enum class WhenUninitialized { Fail, Succeed };

// The frame of the locked operations: hLock before the body, hUnlock after
// it, whose failure replaces the body's result.
template <typename Body>
YResult Locked(HYPluginManager hPluginManager, WhenUninitialized whenUninitialized, Body body) {
  // The body is a lambda so that a Y_CHECK inside it returns from the body and not from this
  // function; the unlock below therefore still runs after a failed step.
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  // Tested before the host's lock is taken, so the host's callbacks are not called for a manager
  // that has been uninitialised. Unplugging all and refreshing choose Succeed; the operations that
  // plug or change settings choose Fail.
  if (!hPluginManager->initialized) {
    return whenUninitialized == WhenUninitialized::Succeed
               ? Y_OK
               : ycore::ReportInvalidOperation(u"YPluginManager is uninitialized");
  }
  // If the lock callback fails, neither the body nor the unlock runs, so the host must not count a
  // failed lock as held.
  Y_CHECK(ycore::PluginManagerCallLock(hPluginManager->lock));
  YResult result = body();
  YResult unlockResult = ycore::PluginManagerCallLock(hPluginManager->unlock);
  return Y_FAILED(unlockResult) ? unlockResult : result;
}

// Sends one request to every plug-in, in list order or from last to first;
// the first failure is returned.  *pAnyChanged says whether any changed.
template <typename Request>
YResult SendToAll(HYPluginManager hPluginManager, bool lastToFirst, bool* pAnyChanged, Request request) {
  *pAnyChanged = false;
  // Last to first works from a count taken once: plug-ins appended while the requests run are not
  // visited. If the list shrinks meanwhile, the indices now beyond its end report pastEnd and are
  // skipped.
  if (lastToFirst) {
    YInt32 count = 0;
    YCriticalSectionEnter(&hPluginManager->pluginsLock);
    count = hPluginManager->plugins.count;
    YCriticalSectionLeave(&hPluginManager->pluginsLock);
    for (YInt32 i = count - 1; i >= 0; --i) {
      HYPlugin hPlugin = nullptr;
      bool pastEnd = false;
      // The plug-in comes back with a reference and with pluginsLock already left, so the request,
      // which may call host code, does not run under that lock.
      Y_CHECK(ycore::PluginManagerPluginAt(hPluginManager, i, &hPlugin, &pastEnd));
      if (pastEnd) continue;
      // A slot inside the list that holds NULL is an error and ends the pass, unlike an index past
      // the end.
      Y_CHECK_ARG_NULL(hPlugin);
      YBoolean changed = Y_FALSE;
      YResult result = request(hPlugin, &changed);
      // Dropped before the result is checked, so that the early return of a failed request does
      // not keep the reference from PluginManagerPluginAt.
      YObjectUnref(&hPlugin->header);
      Y_CHECK(result);
      // Changes add up over the pass. After a failure the flag covers the plug-ins handled up to
      // then, and the callers return the failure without looking at it.
      if (changed) *pAnyChanged = true;
    }
    return Y_OK;
  }
  // First to last has no count fixed beforehand: each step compares the index with the current
  // count, so a plug-in appended during the pass is visited too.
  for (YInt32 i = 0;; ++i) {
    HYPlugin hPlugin = nullptr;
    bool pastEnd = false;
    Y_CHECK(ycore::PluginManagerPluginAt(hPluginManager, i, &hPlugin, &pastEnd));
    if (pastEnd) return Y_OK;
    Y_CHECK_ARG_NULL(hPlugin);
    YBoolean changed = Y_FALSE;
    YResult result = request(hPlugin, &changed);
    YObjectUnref(&hPlugin->header);
    Y_CHECK(result);
    if (changed) *pAnyChanged = true;
  }
}

// Saves the refresh passes when no plug-in reported a change. Otherwise the passes let the other
// plug-ins react to the new states.
YResult RefreshIf(HYPluginManager hPluginManager, bool anyChanged) {
  return anyChanged ? YPluginManagerRefreshPlugins(hPluginManager) : Y_OK;
}

// Ordinal comparison of UTF-16 units, the shorter text first on a tie.
YInt32 CompareOrdinal(const YWChar* a, YInt32 aLength, const YWChar* b, YInt32 bLength) {
  // Units decide first, length only on a shared beginning: "ab" against "abc" agrees for n = 2 and
  // gives -1 since 2 < 3, while "b" against "abc" gives 1 at the first unit. Units are compared,
  // not code points, so a surrogate pair, starting at 0xD800 or above, sorts before U+FF00.
  YInt32 n = aLength < bLength ? aLength : bLength;
  for (YInt32 i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

// The index of the first disabled name equal to hName, or the count of names
// below it (with *pFound false); read under the disabled-list lock.
YInt32 FindDisabled(HYPluginManager hPluginManager, HYString hName, bool* pFound) {
  *pFound = false;
  const YWChar* szName = nullptr;
  YInt32 nameLength = 0;
  // Both callers pass the name through YPluginCheckName before they come here, so this function
  // makes no test of its own.
  YStringGetBufferW(hName, &nameLength, &szName);
  YInt32 place = 0;
  YCriticalSectionEnter(&hPluginManager->disabledLock);
  const HYString* arNames = static_cast<const HYString*>(hPluginManager->disabledPlugins.items);
  for (YInt32 i = 0; i < hPluginManager->disabledPlugins.count; ++i) {
    const YWChar* szEntry = nullptr;
    YInt32 entryLength = 0;
    YStringGetBufferW(arNames[i], &entryLength, &szEntry);
    // The entry is the first argument: a negative result means that the entry sorts before the
    // name, a positive one that the name's place has been passed.
    YInt32 comparison = CompareOrdinal(szEntry, entryLength, szName, nameLength);
    if (comparison == 0) {
      *pFound = true;
      place = i;
      break;
    }
    // Stopping here relies on the list being sorted by CompareOrdinal. An insertion at any other
    // place than the one returned would make later searches miss names.
    if (comparison > 0) break;
    // With the names a, c, e and a search for d, place becomes 1 after a and 2 after c; e is
    // greater and ends the loop, so 2 is returned and an insertion there gives a, c, d, e.
    place = i + 1;
  }
  YCriticalSectionLeave(&hPluginManager->disabledLock);
  // The list lock is already left, so the index holds only as long as the list is unchanged. The
  // callers keep the host's lock, under which the names are added and removed.
  return place;
}

// What adding a plug-in does inside the host's lock: PluginsChanging, the
// plug-in's creation and its place at the end of the list, PluginsChanged
// even when the creation failed.  PluginAdded runs after the unlock.
YResult AddLocked(HYPluginManager hPluginManager, HYModule hModule, HYString hPath, HYString hFileName,
                  HYPlugin* phPlugin) {
  // A failing PluginsChanging handler stops the addition before anything is created, and
  // PluginsChanged is then not raised.
  Y_CHECK(RaiseManagerEvent(hPluginManager, &hPluginManager->pluginsChanging));
  HYPlugin hPlugin = nullptr;
  YResult createResult = YPluginCreate(hPluginManager, hModule, hPath, hFileName, &hPlugin);
  if (Y_SUCCEEDED(createResult)) {
    YCriticalSectionEnter(&hPluginManager->pluginsLock);
    // The list keeps a reference of its own. The one from YPluginCreate stays with this function
    // and goes to the caller on success.
    createResult = YListAddByTypeOf(&hPluginManager->plugins, YPluginTypeOf, &hPlugin, sizeof(hPlugin));
    YCriticalSectionLeave(&hPluginManager->pluginsLock);
  }
  YResult result = RaiseManagerEvent(hPluginManager, &hPluginManager->pluginsChanged);
  // A failure of the PluginsChanged event takes precedence over the result of the creation, which
  // is returned when the event succeeded.
  if (Y_SUCCEEDED(result)) result = createResult;
  if (Y_FAILED(result)) {
    // Gives back the creation's reference only. It does not take the plug-in out of the list if it
    // was already added when PluginsChanged failed.
    if (hPlugin != nullptr) YObjectUnref(&hPlugin->header);
    return result;
  }
  *phPlugin = hPlugin;
  return Y_OK;
}

// The frame of both ways of adding. It does not use Locked because PluginAdded has to be raised
// after the unlock and needs the new plug-in. The body receives a local handle, and the caller's
// variable is set only once every step has succeeded.
template <typename Body>
YResult Add(HYPluginManager hPluginManager, HYPlugin* phPlugin, Body body) {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  // A NULL phPlugin is passed over here and rejected by the bodies, whose failure leads to the
  // return before the final assignment through it.
  if (phPlugin != nullptr) *phPlugin = nullptr;
  if (!hPluginManager->initialized) return ycore::ReportInvalidOperation(u"YPluginManager is uninitialized");
  Y_CHECK(ycore::PluginManagerCallLock(hPluginManager->lock));
  HYPlugin hPlugin = nullptr;
  YResult result = body(&hPlugin);
  YResult unlockResult = ycore::PluginManagerCallLock(hPluginManager->unlock);
  // The first failure is kept here: an unlock failure counts only when the body succeeded, whereas
  // in Locked it replaces the body's result.
  if (Y_SUCCEEDED(result)) result = unlockResult;
  if (Y_SUCCEEDED(result)) {
    // Raised outside the host's lock, so a handler can call operations that take the lock
    // themselves. By now the plug-in is in the list and PluginsChanged has been raised.
    result = ycore::RaisePluginEvent(&hPluginManager->pluginAdded, [&](YCallbackProc proc, void* pParam) {
      return reinterpret_cast<YPluginManagerPluginAddedProc>(proc)(hPluginManager, hPlugin, pParam);
    });
  }
  if (Y_FAILED(result)) {
    // A failed unlock or PluginAdded handler also ends here: the caller gets NULL and no
    // reference, although the plug-in has joined the list.
    if (hPlugin != nullptr) YObjectUnref(&hPlugin->header);
    return result;
  }
  *phPlugin = hPlugin;
  return Y_OK;
}

// A NULL array or a count of zero or less is no error and gives a NULL copy; YPluginManagerCreate
// then stores zero as the count. Otherwise the entries are copied byte for byte into a block that
// YPluginManagerDispose frees.
YResult CopyVersions(const YPluginInterfaceVersion* arVersions, YInt32 count, YPluginInterfaceVersion** ppCopy) {
  *ppCopy = nullptr;
  if (arVersions == nullptr || count <= 0) return Y_OK;
  void* pBlock = nullptr;
  Y_CHECK(YMemoryAllocateArray(sizeof(YPluginInterfaceVersion), count, &pBlock));
  std::memcpy(pBlock, arVersions, sizeof(YPluginInterfaceVersion) * static_cast<YSizeType>(count));
  *ppCopy = static_cast<YPluginInterfaceVersion*>(pBlock);
  return Y_OK;
}

// The directory of the file that holds the core.
YResult CoreDirectory(HYString* phValue) {
  HYString hFileName = nullptr;
  // The address of a function of the core identifies the binary that contains it, so the directory
  // found is the core's even when the host's executable lies elsewhere.
  Y_CHECK(YDllGetFileNameFromAddress(reinterpret_cast<const void*>(&YCoreModuleOf), &hFileName));
  YResult result = YPathGetDirectoryName(hFileName, phValue);
  YStringUnref(hFileName);
  return result;
}

}  // namespace

namespace ycore {

// Separates three outcomes: a failure, an index past the end (success with *pPastEnd set) and a
// found slot, which may still hold NULL. The index must not be negative, as only the upper end is
// tested. The caller has to drop the reference on the plug-in it gets.
YResult PluginManagerPluginAt(YPluginManager_* pManager, YInt32 index, HYPlugin* phPlugin, bool* pPastEnd) noexcept {
  *phPlugin = nullptr;
  *pPastEnd = false;
  YResult result = Y_OK;
  YCriticalSectionEnter(&pManager->pluginsLock);
  if (index >= pManager->plugins.count) {
    *pPastEnd = true;
  } else {
    HYPlugin hPlugin = static_cast<HYPlugin*>(pManager->plugins.items)[index];
    // The reference is taken while the list is locked. Taken after the lock was left, it could
    // come too late for a plug-in that another thread had removed and disposed.
    if (hPlugin != nullptr) result = SlotResult(YObjectRef(&hPlugin->header));
    if (Y_SUCCEEDED(result)) *phPlugin = hPlugin;
  }
  YCriticalSectionLeave(&pManager->pluginsLock);
  return result;
}

// Goes through the names with PluginNamesEqual and makes no use of their order, unlike
// FindDisabled, which compares units. A NULL name, as of a plug-in without one, counts as not
// disabled.
bool PluginManagerIsDisabled(YPluginManager_* pManager, HYString hName) noexcept {
  if (hName == nullptr) return false;
  bool found = false;
  YCriticalSectionEnter(&pManager->disabledLock);
  const HYString* arNames = static_cast<const HYString*>(pManager->disabledPlugins.items);
  for (YInt32 i = 0; i < pManager->disabledPlugins.count && !found; ++i) found = PluginNamesEqual(arNames[i], hName);
  YCriticalSectionLeave(&pManager->disabledLock);
  return found;
}

// Calls either of the host's two lock callbacks with the parameter stored beside it. There is no
// test for NULL because YPluginManagerCreate rejects a manager without both of them.
YResult PluginManagerCallLock(HYCallback hCallback) noexcept {
  auto proc = reinterpret_cast<YPluginManagerLockProc>(YCallbackGetProc(hCallback));
  return SlotResult(proc(YCallbackGetParam(hCallback)));
}

}  // namespace ycore

// ---- The type and the registry ---------------------------------------------------------------

namespace {

// Ties the functions below to the object type: the static pair builds and takes down the registry,
// and the dispose entry tears down a single manager, including one whose creation failed halfway.
constexpr YObjectTypeRecord kPluginManagerRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YPluginManager",
    .instanceSize = sizeof(YPluginManager_),
    .staticInit = YPluginManagerInitStatic,
    .staticUninit = YPluginManagerUninitStatic,
    .dispose = YPluginManagerDispose,
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPluginManager, kPluginManagerRecord);

// A repeated call does nothing. The flag is set last, after the lock and the list both exist, and
// a failed list gives the lock back so that a later call can start over.
extern "C" YResult YPluginManagerInitStatic(void) noexcept {
  if (gRegistryReady) return Y_OK;
  YCriticalSectionInit(&gRegistryLock);
  // Without an element type the list takes and drops no references by itself, so each add and
  // removal must be paired with a reference call by hand.
  YResult result = YListInit(&gRegistry, sizeof(HYPluginManager), nullptr);
  if (Y_FAILED(result)) {
    YCriticalSectionDispose(&gRegistryLock);
    return result;
  }
  gRegistryReady = true;
  return Y_OK;
}

extern "C" YResult YPluginManagerUninitStatic(void) noexcept {
  if (!gRegistryReady) return Y_OK;
  // Has to come first, as it unplugs the plug-ins while the registry is still working. If it
  // fails, the registry is left standing and the call can be repeated.
  Y_CHECK(YPluginManagerUninitializeAll());
  YCriticalSectionEnter(&gRegistryLock);
  // The call above succeeds only with an empty registry, so this loop meets just those managers
  // that were registered between its leaving the lock and the entry here.
  for (YInt32 i = 0; i < gRegistry.count; ++i) Release(RegistryItems()[i]);
  YListDispose(&gRegistry);
  // Cleared before the lock is disposed, so that later calls see the flag and do not touch a lock
  // that is gone.
  gRegistryReady = false;
  YCriticalSectionLeave(&gRegistryLock);
  YCriticalSectionDispose(&gRegistryLock);
  return Y_OK;
}

// Holds the registry lock over the whole loop, while each YPluginManagerUninitialize enters it
// again on the same thread; the lock must therefore allow nested entry.
extern "C" YResult YPluginManagerUninitializeAll(void) noexcept {
  if (!gRegistryReady) return Y_OK;
  YCriticalSectionEnter(&gRegistryLock);
  YResult result = Y_OK;
  // Each uninitialisation removes its manager from the registry.
  while (Y_SUCCEEDED(result) && gRegistry.count > 0) {
    // Takes the manager registered last, so they go in the reverse order of creation. The loop
    // ends because a success removes the entry; a failure stops it and leaves the remaining
    // managers registered and initialised.
    result = YPluginManagerUninitialize(RegistryItems()[gRegistry.count - 1]);
  }
  YCriticalSectionLeave(&gRegistryLock);
  return result;
}

// Hands out a snapshot: the caller owns the array and one reference to each manager in it. An
// empty or missing registry gives success with NULL and 0, and no block to free.
extern "C" YResult YPluginManagerGetAll(HYPluginManager** parhPluginManagers, YInt32* pCount) noexcept {
  Y_CHECK_ARG_NULL(parhPluginManagers);
  Y_CHECK_ARG_NULL(pCount);
  *parhPluginManagers = nullptr;
  *pCount = 0;
  if (!gRegistryReady) return Y_OK;
  YCriticalSectionEnter(&gRegistryLock);
  YInt32 count = gRegistry.count;
  void* pBlock = nullptr;
  YResult result = count > 0 ? YMemoryAllocateArray(sizeof(HYPluginManager), count, &pBlock) : Y_OK;
  if (Y_SUCCEEDED(result)) {
    auto arCopy = static_cast<HYPluginManager*>(pBlock);
    for (YInt32 i = 0; i < count; ++i) {
      arCopy[i] = RegistryItems()[i];
      // Taken under the registry lock, where the registry's own reference still keeps the manager
      // alive; without it a manager could be disposed while the caller holds the array.
      YObjectRef(&arCopy[i]->header);
    }
    *parhPluginManagers = arCopy;
    *pCount = count;
  }
  YCriticalSectionLeave(&gRegistryLock);
  return result;
}

namespace {

// Unplugs every plug-in from last to first, leaves the registry and clears
// Initialized, inside the registry lock and the host's lock.
YResult Uninitialize(HYPluginManager hPluginManager) {
  // The registry lock is taken before the host's lock and left after it. Code that needs both must
  // keep this order, or two threads could wait for each other.
  if (gRegistryReady) YCriticalSectionEnter(&gRegistryLock);
  YResult result = ycore::PluginManagerCallLock(hPluginManager->lock);
  if (Y_SUCCEEDED(result)) {
    bool anyChanged = false;
    // The requests go out whatever allowUnplug says, in contrast to YPluginManagerUnplugAll, and
    // no refresh passes follow. If one fails, the manager stays registered and initialised, so the
    // call can be tried again.
    result = SendToAll(hPluginManager, true, &anyChanged, YPluginRequestUnplug);
    if (Y_SUCCEEDED(result)) {
      bool wasRegistered = false;
      if (gRegistryReady) {
        // Searches for the manager instead of assuming it is there. On a second uninitialisation
        // nothing is found, wasRegistered stays false and the registry's reference is not dropped
        // twice.
        for (YInt32 i = 0; i < gRegistry.count && !wasRegistered; ++i) {
          if (RegistryItems()[i] != hPluginManager) continue;
          YListRemoveAt(&gRegistry, i);
          wasRegistered = true;
        }
      }
      // Cleared while the host's lock is held; operations that come later are turned away by their
      // check of the flag.
      hPluginManager->initialized = 0;
      // The registry's reference; the caller holds another one.
      if (wasRegistered) Release(hPluginManager);
    }
    YResult unlockResult = ycore::PluginManagerCallLock(hPluginManager->unlock);
    // An unlock failure is reported even though the manager may already be out of the registry and
    // uninitialised; nothing is rolled back.
    if (Y_FAILED(unlockResult)) result = unlockResult;
  }
  if (gRegistryReady) YCriticalSectionLeave(&gRegistryLock);
  return result;
}

}  // namespace

extern "C" YResult YPluginManagerUninitialize(HYPluginManager hPluginManager) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  // The operation's own reference: dropping the registry's may not dispose
  // the manager while it is still in use here.
  Y_CHECK(YObjectRef(&hPluginManager->header));
  YResult result = Uninitialize(hPluginManager);
  // May be the last reference and dispose the manager, so the handle must not be touched after
  // this line.
  Release(hPluginManager);
  return result;
}

// Also runs for a manager whose creation stopped halfway. Such a manager has not been marked
// initialised, so it skips the uninitialisation and just gives up its fields. The teardown does
// not stop at a failure, so that everything is released.
extern "C" YResult YPluginManagerDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPluginManager);
  HYPluginManager hPluginManager = reinterpret_cast<HYPluginManager>(hObject);
  // Only reachable initialised when the registry's reference was dropped
  // by someone else; the registry then holds no reference of its own.
  if (hPluginManager->initialized) Y_CHECK(Uninitialize(hPluginManager));
  YStringUnref(hPluginManager->interfaceType);
  hPluginManager->interfaceType = nullptr;
  YMemoryFree(hPluginManager->interfaceVersions);
  hPluginManager->interfaceVersions = nullptr;
  hPluginManager->interfaceVersionCount = 0;
  // Setting the variable to NULL releases the old directory through the same atomic access that
  // the getter and setter use.
  YStringSetVariableAtomic(nullptr, &hPluginManager->pluginsDirectory);
  YStringUnref(hPluginManager->reservedText);
  hPluginManager->reservedText = nullptr;
  YListDispose(&hPluginManager->disabledPlugins);
  YCriticalSectionDispose(&hPluginManager->disabledLock);
  // Detach every plug-in first, so that one whose last reference is the
  // list's is disposed as a plug-in without a manager.
  HYPlugin* arPlugins = static_cast<HYPlugin*>(hPluginManager->plugins.items);
  YResult result = Y_OK;
  for (YInt32 i = 0; i < hPluginManager->plugins.count; ++i) {
    if (arPlugins[i] == nullptr) {
      result = Y_REPORT(Y_E_ARGUMENT_NULL, u"hPlugin is NULL", u"hPlugin");
      continue;
    }
    // Has to precede the disposal of the list, which drops the references. A plug-in that others
    // still hold lives on, detached from the manager that is going away.
    YResult detachResult = YPluginDetach(arPlugins[i]);
    if (Y_SUCCEEDED(result)) result = detachResult;
  }
  YResult listResult = YListDispose(&hPluginManager->plugins);
  if (Y_SUCCEEDED(result)) result = listResult;
  YCriticalSectionDispose(&hPluginManager->pluginsLock);
  // Released after the uninitialisation and the plug-ins, since the uninitialisation above still
  // calls lock and unlock. The four optional callbacks may be NULL here, and the release is called
  // for them as well.
  for (HYCallback* phCallback : {&hPluginManager->checkInterface, &hPluginManager->isPluginUsed,
                                 &hPluginManager->afterPlug, &hPluginManager->beforeUnplug,
                                 &hPluginManager->afterUnplug, &hPluginManager->lock, &hPluginManager->unlock}) {
    YCallbackUnref(*phCallback);
    *phCallback = nullptr;
  }
  for (YEvent* pEvent : {&hPluginManager->pluginsChanging, &hPluginManager->pluginsChanged,
                         &hPluginManager->pluginAdded, &hPluginManager->disabledPluginsChanging,
                         &hPluginManager->disabledPluginsChanged}) {
    YResult eventResult = YEventDispose(pEvent);
    if (Y_SUCCEEDED(result)) result = eventResult;
  }
  return result;
}

// ---- Creation -----------------------------------------------------------------------------

extern "C" YResult YPluginManagerCreate(HYString hInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                                        YInt32 interfaceVersionCount, HYString hReservedText, YBoolean allowUnplug,
                                        HYCallback hCheckInterface, HYCallback hIsPluginUsed, HYCallback hAfterPlug,
                                        HYCallback hBeforeUnplug, HYCallback hAfterUnplug, HYCallback hLock,
                                        HYCallback hUnlock, HYPluginManager* phPluginManager) noexcept {
  // Only the interface check and the two lock callbacks are mandatory. The other four may be NULL
  // and are stored as such.
  Y_CHECK_ARG_NULL(hCheckInterface);
  Y_CHECK_ARG_NULL(hLock);
  Y_CHECK_ARG_NULL(hUnlock);
  Y_CHECK_ARG_NULL(phPluginManager);
  *phPluginManager = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YPluginManagerTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYPluginManager hManager = reinterpret_cast<HYPluginManager>(hObject);
  // The steps sit in a lambda so that every Y_CHECK among them leads to the one cleanup below,
  // where dropping the object's reference undoes whatever was done.
  YResult result = [&]() -> YResult {
    // Both locks come before the first step that can fail, because YPluginManagerDispose disposes
    // them without asking how far the creation got.
    YCriticalSectionInit(&hManager->pluginsLock);
    YCriticalSectionInit(&hManager->disabledLock);
    Y_CHECK(YStringSetVariable(hInterfaceType, &hManager->interfaceType));
    Y_CHECK(CopyVersions(arInterfaceVersions, interfaceVersionCount, &hManager->interfaceVersions));
    // Keeps count and pointer in agreement: a caller passing a count of 3 with a NULL array gets
    // no copy and a stored count of 0, so later loops over the versions do not run.
    hManager->interfaceVersionCount = hManager->interfaceVersions != nullptr ? interfaceVersionCount : 0;
    // Checks the manager's own copies, so what has been validated is exactly what stays stored,
    // whatever the caller does with its array afterwards.
    Y_CHECK(YPluginCheckInterfaceInfo(hManager->interfaceType, hManager->interfaceVersions,
                                      hManager->interfaceVersionCount));
    Y_CHECK(YStringSetVariable(hReservedText, &hManager->reservedText));
    HYString hDirectory = nullptr;
    Y_CHECK(CoreDirectory(&hDirectory));
    // The reference from CoreDirectory moves into the field, so it is not released here. A plain
    // assignment will do, as no other thread can know the manager yet.
    hManager->pluginsDirectory = hDirectory;
    Y_CHECK(YListInitByTypeOf(&hManager->plugins, sizeof(HYPlugin), YPluginTypeOf));
    Y_CHECK(YListInitByTypeOf(&hManager->disabledPlugins, sizeof(HYString), YStringTypeOf));
    hManager->allowUnplug = allowUnplug ? 1 : 0;
    Y_CHECK(YCallbackSetVariable(hCheckInterface, &hManager->checkInterface));
    Y_CHECK(YCallbackSetVariable(hIsPluginUsed, &hManager->isPluginUsed));
    Y_CHECK(YCallbackSetVariable(hAfterPlug, &hManager->afterPlug));
    Y_CHECK(YCallbackSetVariable(hBeforeUnplug, &hManager->beforeUnplug));
    Y_CHECK(YCallbackSetVariable(hAfterUnplug, &hManager->afterUnplug));
    Y_CHECK(YCallbackSetVariable(hLock, &hManager->lock));
    Y_CHECK(YCallbackSetVariable(hUnlock, &hManager->unlock));
    for (YEvent* pEvent : {&hManager->pluginsChanging, &hManager->pluginsChanged, &hManager->pluginAdded,
                           &hManager->disabledPluginsChanging, &hManager->disabledPluginsChanged}) {
      Y_CHECK(YEventInit(pEvent));
    }
    // The type is registered by now, so the registry exists.
    YCriticalSectionEnter(&gRegistryLock);
    // The registry's own reference, taken by hand because the list has no element type. It keeps
    // the manager alive until it is uninitialised, even if the creator drops its handle.
    YResult addResult = YObjectRef(hObject);
    if (Y_SUCCEEDED(addResult)) {
      addResult = YListAdd(&gRegistry, nullptr, &hManager, sizeof(hManager));
      if (Y_FAILED(addResult)) {
        YObjectUnref(hObject);
      } else {
        // Set as the very last step and under the registry lock, so a manager found in the
        // registry is complete, and a failed creation is not taken for an initialised manager
        // during its disposal.
        hManager->initialized = 1;
      }
    }
    YCriticalSectionLeave(&gRegistryLock);
    return addResult;
  }();
  if (Y_FAILED(result)) {
    // Drops the creation's reference, the only one left after a failure, which disposes the partly
    // built manager.
    YObjectUnref(hObject);
    return result;
  }
  *phPluginManager = hManager;
  return Y_OK;
}

namespace {

// A callback for one procedure-parameter pair; both NULL: none.
YResult MakeCallback(void (*pProc)(void), void* pParam, HYCallback* phCallback) {
  *phCallback = nullptr;
  // Lets optional callbacks be left out. A parameter without a procedure is not treated as absent
  // but passed on to YCallbackCreate.
  if (pProc == nullptr && pParam == nullptr) return Y_OK;
  return YCallbackCreate(pProc, pParam, phCallback);
}

// Positions in both arrays are fixed: check interface, is used, after plug, before unplug, after
// unplug, lock, unlock. The macro below fills them in this order and the call hands them on in the
// same order, so a change in one place needs the same change in the others.
template <typename Char>
YResult CreateProc(const Char* szInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions,
                   YInt32 interfaceVersionCount, const Char* szReservedText, YBoolean allowUnplug,
                   const YCallbackProc (&arProcs)[7], void* const (&arParams)[7], HYPluginManager* phPluginManager) {
  // Starts with NULL entries so that the release loop can cover all seven. If creating the
  // callback at index 3 fails, indices 4 to 6 are still NULL.
  HYCallback arhCallbacks[7] = {};
  YResult result = Y_OK;
  for (int i = 0; i < 7 && Y_SUCCEEDED(result); ++i) result = MakeCallback(arProcs[i], arParams[i], &arhCallbacks[i]);
  if (Y_SUCCEEDED(result)) {
    result = ycore::WithWrappedText(szInterfaceType, [&](HYString hInterfaceType) {
      return ycore::WithWrappedText(szReservedText, [&](HYString hReservedText) {
        return YPluginManagerCreate(hInterfaceType, arInterfaceVersions, interfaceVersionCount, hReservedText,
                                    allowUnplug, arhCallbacks[0], arhCallbacks[1], arhCallbacks[2], arhCallbacks[3],
                                    arhCallbacks[4], arhCallbacks[5], arhCallbacks[6], phPluginManager);
      });
    });
  }
  // Drops the local references on success and failure alike; a created manager holds its own
  // through YCallbackSetVariable.
  for (HYCallback hCallback : arhCallbacks) {
    YResult releaseResult = YCallbackUnref(hCallback);
    if (Y_FAILED(releaseResult)) result = releaseResult;
  }
  return result;
}

}  // namespace

// Defines one exported function for each character type. It only sorts the typed procedures and
// their parameters into two parallel arrays; CreateProc does the work.
#define Y_PLUGIN_MANAGER_CREATE_PROC(Suffix, Char)                                                                  \
  extern "C" YResult YPluginManagerCreateProc##Suffix(                                                             \
      const Char* szInterfaceType, const YPluginInterfaceVersion* arInterfaceVersions, YInt32 interfaceVersionCount, \
      const Char* szReservedText, YBoolean allowUnplug, YPluginCallbackProc pCheckInterface,                        \
      void* pCheckInterfaceParam, YPluginIsUsedProc pIsPluginUsed, void* pIsPluginUsedParam,                        \
      YPluginCallbackProc pAfterPlug, void* pAfterPlugParam, YPluginCallbackProc pBeforeUnplug,                     \
      void* pBeforeUnplugParam, YPluginCallbackProc pAfterUnplug, void* pAfterUnplugParam,                          \
      YPluginManagerLockProc pLock, void* pLockParam, YPluginManagerLockProc pUnlock, void* pUnlockParam,           \
      HYPluginManager* phPluginManager) noexcept {                                                                  \
    const YCallbackProc arProcs[7] = {                                                                              \
        reinterpret_cast<YCallbackProc>(pCheckInterface), reinterpret_cast<YCallbackProc>(pIsPluginUsed),           \
        reinterpret_cast<YCallbackProc>(pAfterPlug),      reinterpret_cast<YCallbackProc>(pBeforeUnplug),           \
        reinterpret_cast<YCallbackProc>(pAfterUnplug),    reinterpret_cast<YCallbackProc>(pLock),                   \
        reinterpret_cast<YCallbackProc>(pUnlock)};                                                                  \
    void* const arParams[7] = {pCheckInterfaceParam, pIsPluginUsedParam, pAfterPlugParam, pBeforeUnplugParam,      \
                               pAfterUnplugParam,    pLockParam,         pUnlockParam};                            \
    return CreateProc(szInterfaceType, arInterfaceVersions, interfaceVersionCount, szReservedText, allowUnplug,     \
                      arProcs, arParams, phPluginManager);                                                          \
  }
Y_PLUGIN_MANAGER_CREATE_PROC(A, YAChar)
Y_PLUGIN_MANAGER_CREATE_PROC(W, YWChar)
#undef Y_PLUGIN_MANAGER_CREATE_PROC

// ---- Plug-ins ---------------------------------------------------------------------------------

extern "C" YResult YPluginManagerGetPluginCount(HYPluginManager hPluginManager, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hPluginManager->plugins.count;
  return Y_OK;
}

// Works on an uninitialised manager as well, since the list lives until the disposal. The typed
// getter runs under the list lock, and *phPlugin is NULL after any failure.
extern "C" YResult YPluginManagerGetPlugin(HYPluginManager hPluginManager, YInt32 index, HYPlugin* phPlugin) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  Y_CHECK_ARG_NULL(phPlugin);
  *phPlugin = nullptr;
  YCriticalSectionEnter(&hPluginManager->pluginsLock);
  YResult result = YListGetByTypeOf(&hPluginManager->plugins, index, YPluginTypeOf, phPlugin, sizeof(*phPlugin));
  YCriticalSectionLeave(&hPluginManager->pluginsLock);
  if (Y_FAILED(result)) *phPlugin = nullptr;
  return result;
}

extern "C" YResult YPluginManagerFindPlugin(HYPluginManager hPluginManager, HYString hPluginName,
                                            HYPlugin* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  // No name, like a name that is not found, gives success with a NULL plug-in. Callers have to
  // test the handle and not just the result.
  if (YStringIsNullOrEmpty(hPluginName)) return Y_OK;
  YResult result = Y_OK;
  YCriticalSectionEnter(&hPluginManager->pluginsLock);
  HYPlugin* arPlugins = static_cast<HYPlugin*>(hPluginManager->plugins.items);
  for (YInt32 i = 0; i < hPluginManager->plugins.count; ++i) {
    HYPlugin hPlugin = arPlugins[i];
    // An empty slot ends the search with an error even if a later plug-in would match.
    if (hPlugin == nullptr) {
      result = Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      break;
    }
    // The name belongs to the module, so a plug-in whose module is not loaded cannot be found by
    // name. If several match, the first in list order is returned.
    if (hPlugin->module == nullptr) continue;
    if (!ycore::PluginNamesEqual(reinterpret_cast<YPluginModule_*>(hPlugin->module)->pluginName, hPluginName)) continue;
    // Taken before the list lock is left, so the plug-in cannot vanish before the caller receives
    // it.
    result = ycore::SlotResult(YObjectRef(&hPlugin->header));
    if (Y_SUCCEEDED(result)) *phValue = hPlugin;
    break;
  }
  YCriticalSectionLeave(&hPluginManager->pluginsLock);
  return result;
}
// The character forms wrap the text in a string object for the length of the call and leave all
// checks to the string form.
extern "C" YResult YPluginManagerFindPluginA(HYPluginManager hPluginManager, const YAChar* szPluginName,
                                             HYPlugin* phValue) noexcept {
  return ycore::WithWrappedText(szPluginName, [&](HYString h) { return YPluginManagerFindPlugin(hPluginManager, h, phValue); });
}
extern "C" YResult YPluginManagerFindPluginW(HYPluginManager hPluginManager, const YWChar* szPluginName,
                                             HYPlugin* phValue) noexcept {
  return ycore::WithWrappedText(szPluginName, [&](HYString h) { return YPluginManagerFindPlugin(hPluginManager, h, phValue); });
}

extern "C" YResult YPluginManagerAddPluginModule(HYPluginManager hPluginManager, HYModule hModule, HYString hPath,
                                                 HYPlugin* phPlugin) noexcept {
  return Add(hPluginManager, phPlugin, [&](HYPlugin* phNew) -> YResult {
    // These checks run inside the frame, so the host's lock is taken and left again even for a
    // wrong module or a NULL phPlugin.
    Y_CHECK_ARG_KIND(hModule, YModule);
    Y_CHECK_ARG_NULL(phPlugin);
    // The plug-in's path: the caller's path against the plug-in directory.
    HYString hDirectory = nullptr;
    // Fetches a reference to the current directory, which stays usable if another thread sets a
    // new one while the path is being built.
    Y_CHECK(YStringGetVariableAtomic(&hPluginManager->pluginsDirectory, &hDirectory));
    HYString hFullPath = nullptr;
    YBoolean rooted = Y_FALSE;
    YResult result = Y_OK;
    if (!YStringIsNullOrEmpty(hPath)) result = YPathIsRooted(hPath, &rooted);
    if (Y_SUCCEEDED(result)) {
      // With the directory /opt/plugins, an empty path gives /opt/plugins, the path a gives
      // /opt/plugins/a, and the rooted path /b stays /b. A path is also kept as it is when the
      // directory is empty.
      if (YStringIsNullOrEmpty(hPath)) {
        result = YStringClone(hDirectory, &hFullPath);
      } else if (YStringIsNullOrEmpty(hDirectory) || rooted) {
        result = YStringClone(hPath, &hFullPath);
      } else {
        result = YPathCombine(hDirectory, hPath, &hFullPath);
      }
    }
    YStringUnref(hDirectory);
    // The NULL file name tells YPluginCreate that the module is given by the caller;
    // YPluginManagerAddPlugin does the reverse and passes a file name with a NULL module.
    if (Y_SUCCEEDED(result)) result = AddLocked(hPluginManager, hModule, hFullPath, nullptr, phNew);
    YStringUnref(hFullPath);
    return result;
  });
}
extern "C" YResult YPluginManagerAddPluginModuleA(HYPluginManager hPluginManager, HYModule hModule, const YAChar* szPath,
                                                  HYPlugin* phPlugin) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString h) {
    return YPluginManagerAddPluginModule(hPluginManager, hModule, h, phPlugin);
  });
}
extern "C" YResult YPluginManagerAddPluginModuleW(HYPluginManager hPluginManager, HYModule hModule, const YWChar* szPath,
                                                  HYPlugin* phPlugin) noexcept {
  return ycore::WithWrappedText(szPath, [&](HYString h) {
    return YPluginManagerAddPluginModule(hPluginManager, hModule, h, phPlugin);
  });
}

// The plug-in's path is the directory part of its file name. The name is used as given and not
// combined with the plug-in directory, unlike the path in YPluginManagerAddPluginModule.
extern "C" YResult YPluginManagerAddPlugin(HYPluginManager hPluginManager, HYString hFileName,
                                           HYPlugin* phPlugin) noexcept {
  return Add(hPluginManager, phPlugin, [&](HYPlugin* phNew) -> YResult {
    Y_CHECK_ARG_NULL(phPlugin);
    // Tested inside the frame, before any event is raised, so a missing name leaves the list and
    // the handlers untouched.
    if (YStringIsNullOrEmpty(hFileName)) {
      return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hFileName is NULL or an empty string", u"hFileName");
    }
    HYString hDirectory = nullptr;
    Y_CHECK(YPathGetDirectoryName(hFileName, &hDirectory));
    YResult result = AddLocked(hPluginManager, nullptr, hDirectory, hFileName, phNew);
    YStringUnref(hDirectory);
    return result;
  });
}
extern "C" YResult YPluginManagerAddPluginA(HYPluginManager hPluginManager, const YAChar* szFileName,
                                            HYPlugin* phPlugin) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YPluginManagerAddPlugin(hPluginManager, h, phPlugin); });
}
extern "C" YResult YPluginManagerAddPluginW(HYPluginManager hPluginManager, const YWChar* szFileName,
                                            HYPlugin* phPlugin) noexcept {
  return ycore::WithWrappedText(szFileName, [&](HYString h) { return YPluginManagerAddPlugin(hPluginManager, h, phPlugin); });
}

// ---- Requests -----------------------------------------------------------------------------------

extern "C" YResult YPluginManagerRefreshPlugins(HYPluginManager hPluginManager) noexcept {
  // Takes no host lock itself; the callers in this file hold it already, and an outside caller has
  // to see to that.
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  bool anyChanged = true;
  // Repeats whole passes because one plug-in's new state can decide that of another, earlier in
  // the list. If the first pass changes one and the second none, the loop ends after two. It ends
  // only once the plug-ins stop reporting changes, so a plug-in must not report one when its state
  // stays the same.
  while (anyChanged) {
    Y_CHECK(SendToAll(hPluginManager, false, &anyChanged, [](HYPlugin hPlugin, YBoolean* pChanged) {
      return YPluginChangeState(hPlugin, ypsUnused, ypsIncompatibleWithOtherPlugins, pChanged);
    }));
  }
  return Y_OK;
}

// Asks in list order, the opposite of unplugging, so that plug-ins added later, which may build on
// earlier ones, are plugged after them.
extern "C" YResult YPluginManagerPlugAll(HYPluginManager hPluginManager) noexcept {
  return Locked(hPluginManager, WhenUninitialized::Fail, [&]() -> YResult {
    bool anyChanged = false;
    Y_CHECK(SendToAll(hPluginManager, false, &anyChanged, YPluginRequestPlug));
    return RefreshIf(hPluginManager, anyChanged);
  });
}

extern "C" YResult YPluginManagerUnplugAll(HYPluginManager hPluginManager) noexcept {
  return Locked(hPluginManager, WhenUninitialized::Succeed, [&]() -> YResult {
    // Comes after the test for initialisation in Locked: an uninitialised manager returns success
    // even without unplug support, as there is nothing left to unplug.
    if (!hPluginManager->allowUnplug) return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
    bool anyChanged = false;
    Y_CHECK(SendToAll(hPluginManager, true, &anyChanged, YPluginRequestUnplug));
    return RefreshIf(hPluginManager, anyChanged);
  });
}

// Runs in three passes over the list: note the plug-ins in use, unplug them from last to first,
// then ask the noted ones to plug again in list order. Refreshing waits until the end, so other
// plug-ins do not react to the state in between.
extern "C" YResult YPluginManagerReplug(HYPluginManager hPluginManager) noexcept {
  return Locked(hPluginManager, WhenUninitialized::Fail, [&]() -> YResult {
    // The plug-ins in use before; those that were Unplugged stay so.
    YList snapshot;
    // Has no element type, so the references of its entries are taken and dropped by hand.
    Y_CHECK(YListInit(&snapshot, sizeof(HYPlugin), nullptr));
    bool anyChanged = false;
    YResult result = SendToAll(hPluginManager, false, &anyChanged, [&](HYPlugin hPlugin, YBoolean*) -> YResult {
      // States below ypsUnused are those of unplugged plug-ins. They are left out here and thus
      // not plugged in the last pass.
      if (hPlugin->state < ypsUnused) return Y_OK;
      // Keeps each noted plug-in alive until the end, so that the comparison of addresses further
      // down cannot match a new plug-in placed where an old one was freed.
      Y_CHECK(YObjectRef(&hPlugin->header));
      YResult addResult = YListAdd(&snapshot, nullptr, &hPlugin, sizeof(hPlugin));
      if (Y_FAILED(addResult)) YObjectUnref(&hPlugin->header);
      return addResult;
    });
    bool unplugChanged = false;
    // Without unplug support the unplugging is skipped, and the noted plug-ins just get another
    // request to plug.
    if (Y_SUCCEEDED(result) && hPluginManager->allowUnplug) {
      result = SendToAll(hPluginManager, true, &unplugChanged, YPluginRequestUnplug);
    }
    bool plugChanged = false;
    if (Y_SUCCEEDED(result)) {
      const HYPlugin* arSnapshot = static_cast<const HYPlugin*>(snapshot.items);
      YInt32 snapshotCount = snapshot.count;
      result = SendToAll(hPluginManager, false, &plugChanged, [&](HYPlugin hPlugin, YBoolean* pChanged) -> YResult {
        // Plug-ins that are not in the snapshot, such as ones added while the others were being
        // unplugged, are passed over without a change.
        for (YInt32 i = 0; i < snapshotCount; ++i) {
          if (arSnapshot[i] == hPlugin) return YPluginRequestPlug(hPlugin, pChanged);
        }
        return Y_OK;
      });
    }
    // Runs before the result is checked, so that a failure in any of the three passes still
    // releases the snapshot.
    for (YInt32 i = 0; i < snapshot.count; ++i) YObjectUnref(&static_cast<HYPlugin*>(snapshot.items)[i]->header);
    YListDispose(&snapshot);
    Y_CHECK(result);
    return RefreshIf(hPluginManager, unplugChanged || plugChanged);
  });
}

extern "C" YResult YPluginManagerReplugEx(HYPluginManager hPluginManager, YInt32 force) noexcept {
  (void)force;  // nothing sets the manager flag that force would override
  return YPluginManagerReplug(hPluginManager);
}

extern "C" YResult YPluginManagerRefresh(HYPluginManager hPluginManager) noexcept {
  return Locked(hPluginManager, WhenUninitialized::Succeed,
                [&]() -> YResult { return YPluginManagerRefreshPlugins(hPluginManager); });
}

// ---- Disabled plug names --------------------------------------------------------------------------

namespace {

// The char and wide forms of enabling or disabling by name: the index is -1
// from the start, also when the name cannot be wrapped.
template <typename Char>
YResult ByName(HYPluginManager hPluginManager, const Char* szPluginName, YInt32* pIndex,
               YResult (*byName)(HYPluginManager, HYString, YInt32*) noexcept) {
  if (pIndex != nullptr) *pIndex = -1;
  return ycore::WithWrappedText(szPluginName, [&](HYString h) { return byName(hPluginManager, h, pIndex); });
}

}  // namespace

extern "C" YResult YPluginManagerDisablePlugin(HYPluginManager hPluginManager, HYString hPluginName,
                                               YInt32* pIndex) noexcept {
  // Stays -1 on every path except a completed change, so the caller can tell a new entry from a
  // name that was already there.
  if (pIndex != nullptr) *pIndex = -1;
  return Locked(hPluginManager, WhenUninitialized::Fail, [&]() -> YResult {
    Y_CHECK(YPluginCheckName(hPluginName, Y_FALSE));
    bool found = false;
    YInt32 place = FindDisabled(hPluginManager, hPluginName, &found);
    // Already disabled: success without events, without touching the plug-ins and with the index
    // left at -1.
    if (found) return Y_OK;
    // Without unplug support a disabled plug-in could not be unplugged:
    // the request fails rather than succeed doing nothing.
    if (!hPluginManager->allowUnplug) return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
    Y_CHECK(RaiseManagerEvent(hPluginManager, &hPluginManager->disabledPluginsChanging));
    YCriticalSectionEnter(&hPluginManager->disabledLock);
    // Inserts at the place found by the search, which keeps the list sorted without a separate
    // sort.
    YResult result =
        YListInsertByTypeOf(&hPluginManager->disabledPlugins, place, YStringTypeOf, &hPluginName, sizeof(hPluginName));
    // Left before the plug-ins are asked to change, so their callbacks do not run under the list
    // lock.
    YCriticalSectionLeave(&hPluginManager->disabledLock);
    if (Y_SUCCEEDED(result)) {
      bool anyChanged = false;
      result = SendToAll(hPluginManager, true, &anyChanged, [&](HYPlugin hPlugin, YBoolean* pChanged) -> YResult {
        // Plug-ins that are unplugged have nothing to give up, and one without a module has no
        // name to compare.
        if (hPlugin->state < ypsUnused || hPlugin->module == nullptr) return Y_OK;
        if (!ycore::PluginNamesEqual(reinterpret_cast<YPluginModule_*>(hPlugin->module)->pluginName, hPluginName)) {
          return Y_OK;
        }
        return YPluginChangeState(hPlugin, ypsUnused, ypsPlugged, pChanged);
      });
      if (Y_SUCCEEDED(result)) result = RefreshIf(hPluginManager, anyChanged);
    }
    // Set only when the insertion, the state changes and the refresh all succeeded. A failure
    // after the insertion leaves the name in the list but reports -1.
    if (Y_SUCCEEDED(result) && pIndex != nullptr) *pIndex = place;
    // Raised also when the insertion or a state change failed, so that handlers get the closing
    // event for each completed opening one. If raising it fails, that failure is returned instead
    // of the result.
    Y_CHECK(RaiseManagerEvent(hPluginManager, &hPluginManager->disabledPluginsChanged));
    return result;
  });
}
extern "C" YResult YPluginManagerDisablePluginA(HYPluginManager hPluginManager, const YAChar* szPluginName,
                                                YInt32* pIndex) noexcept {
  return ByName(hPluginManager, szPluginName, pIndex, YPluginManagerDisablePlugin);
}
extern "C" YResult YPluginManagerDisablePluginW(HYPluginManager hPluginManager, const YWChar* szPluginName,
                                                YInt32* pIndex) noexcept {
  return ByName(hPluginManager, szPluginName, pIndex, YPluginManagerDisablePlugin);
}

namespace {

// Changes the disabled list inside the host's lock, then runs the refresh
// passes; DisabledPluginsChanged follows also a failed change.
template <typename Change>
YResult ChangeDisabled(HYPluginManager hPluginManager, Change change) {
  return Locked(hPluginManager, WhenUninitialized::Fail, [&]() -> YResult {
    Y_CHECK(RaiseManagerEvent(hPluginManager, &hPluginManager->disabledPluginsChanging));
    YCriticalSectionEnter(&hPluginManager->disabledLock);
    // Runs under the list lock, so the change must be limited to the list itself. Events and
    // refresh passes stay outside that lock.
    YResult result = change();
    YCriticalSectionLeave(&hPluginManager->disabledLock);
    // Needed because a plug-in whose name has just left the list may now be plugged. It is skipped
    // if the change failed.
    if (Y_SUCCEEDED(result)) result = YPluginManagerRefreshPlugins(hPluginManager);
    Y_CHECK(RaiseManagerEvent(hPluginManager, &hPluginManager->disabledPluginsChanged));
    return result;
  });
}

}  // namespace

// Needs no unplug support, as enabling does not unplug. The index refers to the sorted list and is
// passed on unchecked; a failed removal comes back after DisabledPluginsChanged has been raised.
extern "C" YResult YPluginManagerEnablePluginAt(HYPluginManager hPluginManager, YInt32 index) noexcept {
  return ChangeDisabled(hPluginManager, [&]() { return YListRemoveAt(&hPluginManager->disabledPlugins, index); });
}

// Both events and the refresh passes run even when the list was already empty.
extern "C" YResult YPluginManagerEnableAllPlugins(HYPluginManager hPluginManager) noexcept {
  return ChangeDisabled(hPluginManager, [&]() { return YListClear(&hPluginManager->disabledPlugins); });
}

extern "C" YResult YPluginManagerEnablePlugin(HYPluginManager hPluginManager, HYString hPluginName,
                                              YInt32* pIndex) noexcept {
  if (pIndex != nullptr) *pIndex = -1;
  return Locked(hPluginManager, WhenUninitialized::Fail, [&]() -> YResult {
    Y_CHECK(YPluginCheckName(hPluginName, Y_FALSE));
    bool found = false;
    YInt32 place = FindDisabled(hPluginManager, hPluginName, &found);
    // A name that is not disabled is no error: success, no events and an index of -1.
    if (!found) return Y_OK;
    // Takes the host's lock a second time inside this operation's own lock, so the host's lock and
    // unlock callbacks must allow nesting on one thread.
    Y_CHECK(YPluginManagerEnablePluginAt(hPluginManager, place));
    // The position the name had before it was removed; another name may stand there by now.
    if (pIndex != nullptr) *pIndex = place;
    return Y_OK;
  });
}
extern "C" YResult YPluginManagerEnablePluginA(HYPluginManager hPluginManager, const YAChar* szPluginName,
                                               YInt32* pIndex) noexcept {
  return ByName(hPluginManager, szPluginName, pIndex, YPluginManagerEnablePlugin);
}
extern "C" YResult YPluginManagerEnablePluginW(HYPluginManager hPluginManager, const YWChar* szPluginName,
                                               YInt32* pIndex) noexcept {
  return ByName(hPluginManager, szPluginName, pIndex, YPluginManagerEnablePlugin);
}

extern "C" YResult YPluginManagerGetDisabledPluginCount(HYPluginManager hPluginManager, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hPluginManager->disabledPlugins.count;
  return Y_OK;
}

// The caller receives a reference of its own and has to release it, as CopyDisabled does.
extern "C" YResult YPluginManagerGetDisabledPlugin(HYPluginManager hPluginManager, YInt32 index,
                                                   HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  Y_CHECK_ARG_NULL(phValue);
  *phValue = nullptr;
  YCriticalSectionEnter(&hPluginManager->disabledLock);
  YResult result = YListGetByTypeOf(&hPluginManager->disabledPlugins, index, YStringTypeOf, phValue, sizeof(*phValue));
  YCriticalSectionLeave(&hPluginManager->disabledLock);
  if (Y_FAILED(result)) *phValue = nullptr;
  return result;
}

namespace {

// Fetches the name with a reference and copies it after the list lock is left, so the name cannot
// disappear if it is enabled meanwhile. How a buffer that is too small is treated is up to the
// copy function.
template <typename Char, typename Copy>
YResult CopyDisabled(HYPluginManager hPluginManager, YInt32 index, Char* pValue, YInt32 valueSize, Copy copy) {
  HYString hName = nullptr;
  Y_CHECK(YPluginManagerGetDisabledPlugin(hPluginManager, index, &hName));
  YResult result = copy(hName, pValue, valueSize);
  YStringUnref(hName);
  return result;
}

template <typename Char, typename Copy>
YResult CopyDirectory(HYPluginManager hPluginManager, Char* pValue, YInt32 valueSize, Copy copy) {
  HYString hValue = nullptr;
  Y_CHECK(YPluginManagerGetPluginsDirectory(hPluginManager, &hValue));
  YResult result = copy(hValue, pValue, valueSize);
  YStringUnref(hValue);
  return result;
}

}  // namespace

extern "C" YResult YPluginManagerGetDisabledPluginA(HYPluginManager hPluginManager, YInt32 index, YAChar* pValue,
                                                    YInt32 valueSize) noexcept {
  return CopyDisabled(hPluginManager, index, pValue, valueSize, YStringCopyToA);
}
extern "C" YResult YPluginManagerGetDisabledPluginW(HYPluginManager hPluginManager, YInt32 index, YWChar* pValue,
                                                    YInt32 valueSize) noexcept {
  return CopyDisabled(hPluginManager, index, pValue, valueSize, YStringCopyToW);
}

// ---- Directory, interface and options ----------------------------------------------------------------

extern "C" YResult YPluginManagerGetPluginsDirectory(HYPluginManager hPluginManager, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  // Read atomically and without the host's lock, which is why the setter replaces the value
  // atomically although it holds that lock.
  return YStringGetVariableAtomic(&hPluginManager->pluginsDirectory, phValue);
}
extern "C" YResult YPluginManagerGetPluginsDirectoryA(HYPluginManager hPluginManager, YAChar* pValue,
                                                      YInt32 valueSize) noexcept {
  return CopyDirectory(hPluginManager, pValue, valueSize, YStringCopyToA);
}
extern "C" YResult YPluginManagerGetPluginsDirectoryW(HYPluginManager hPluginManager, YWChar* pValue,
                                                      YInt32 valueSize) noexcept {
  return CopyDirectory(hPluginManager, pValue, valueSize, YStringCopyToW);
}

extern "C" YResult YPluginManagerSetPluginsDirectory(HYPluginManager hPluginManager, HYString hValue) noexcept {
  return Locked(hPluginManager, WhenUninitialized::Fail, [&]() -> YResult {
    // The directory cannot be cleared. A new one takes effect for paths built afterwards; plug-ins
    // that were added before keep theirs.
    if (YStringIsNullOrEmpty(hValue)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hValue is NULL or an empty string", u"hValue");
    return YStringSetVariableAtomic(hValue, &hPluginManager->pluginsDirectory);
  });
}
extern "C" YResult YPluginManagerSetPluginsDirectoryA(HYPluginManager hPluginManager, const YAChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString h) { return YPluginManagerSetPluginsDirectory(hPluginManager, h); });
}
extern "C" YResult YPluginManagerSetPluginsDirectoryW(HYPluginManager hPluginManager, const YWChar* szValue) noexcept {
  return ycore::WithWrappedText(szValue, [&](HYString h) { return YPluginManagerSetPluginsDirectory(hPluginManager, h); });
}

extern "C" YResult YPluginManagerGetInterfaceType(HYPluginManager hPluginManager, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  // No lock is needed: the interface type is set during creation and stays unchanged until the
  // disposal.
  return YStringClone(hPluginManager->interfaceType, phValue);
}
extern "C" YResult YPluginManagerGetInterfaceTypeA(HYPluginManager hPluginManager, YAChar* pValue,
                                                   YInt32 valueSize) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  return YStringCopyToA(hPluginManager->interfaceType, pValue, valueSize);
}
extern "C" YResult YPluginManagerGetInterfaceTypeW(HYPluginManager hPluginManager, YWChar* pValue,
                                                   YInt32 valueSize) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  return YStringCopyToW(hPluginManager->interfaceType, pValue, valueSize);
}

extern "C" YResult YPluginManagerGetInterfaceVersions(HYPluginManager hPluginManager, YVersionRange* arValues,
                                                      YInt32 valuesLength) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  YInt32 count = hPluginManager->interfaceVersionCount;
  // Called with NULL to learn the size: the return value is the number of versions, so a success
  // here is a count and not simply Y_OK. With 3 versions, NULL returns 3, an array of 2 is refused
  // untouched and an array of 5 gets its first 3 entries filled.
  if (arValues == nullptr) return count;
  if (valuesLength < count) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"valuesLength is insufficient", u"valuesLength");
  for (YInt32 i = 0; i < count; ++i) arValues[i] = hPluginManager->interfaceVersions[i].VersionRange;
  return count;
}

extern "C" YResult YPluginManagerGetAllowUnplug(HYPluginManager hPluginManager, YBoolean* pValue) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = hPluginManager->allowUnplug ? Y_TRUE : Y_FALSE;
  return Y_OK;
}

// ---- Events ---------------------------------------------------------------------------------------------

#define Y_PLUGIN_MANAGER_EVENT(Event, field, Proc)                                                                \
  extern "C" YResult YPluginManagerAdd##Event##Callback(HYPluginManager hPluginManager,                          \
                                                        HYCallback hCallback) noexcept {                         \
    Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);                                                            \
    return YEventAdd(&hPluginManager->field, hCallback);                                                         \
  }                                                                                                              \
  extern "C" YResult YPluginManagerAdd##Event##Handler(HYPluginManager hPluginManager, Proc pProc,               \
                                                       void* pParam) noexcept {                                  \
    Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);                                                            \
    return YEventAddProc(&hPluginManager->field, reinterpret_cast<YCallbackProc>(pProc), pParam);                \
  }                                                                                                              \
  extern "C" YResult YPluginManagerRemove##Event##Callback(HYPluginManager hPluginManager,                       \
                                                           HYCallback hCallback) noexcept {                      \
    Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);                                                            \
    return YEventRemove(&hPluginManager->field, hCallback);                                                      \
  }                                                                                                              \
  extern "C" YResult YPluginManagerRemove##Event##Handler(HYPluginManager hPluginManager, Proc pProc,            \
                                                          void* pParam) noexcept {                               \
    Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);                                                            \
    return YEventRemoveProc(&hPluginManager->field, reinterpret_cast<YCallbackProc>(pProc), pParam);             \
  }
// Each line defines four functions, to add or remove a handler as a callback object or as a
// procedure with its parameter. The procedure type must match the cast used where the event is
// raised, and PluginAdded differs from the others because its handlers also receive the plug-in.
Y_PLUGIN_MANAGER_EVENT(PluginsChanging, pluginsChanging, YPluginManagerEventProc)
Y_PLUGIN_MANAGER_EVENT(PluginsChanged, pluginsChanged, YPluginManagerEventProc)
Y_PLUGIN_MANAGER_EVENT(PluginAdded, pluginAdded, YPluginManagerPluginAddedProc)
Y_PLUGIN_MANAGER_EVENT(DisabledPluginsChanging, disabledPluginsChanging, YPluginManagerEventProc)
Y_PLUGIN_MANAGER_EVENT(DisabledPluginsChanged, disabledPluginsChanged, YPluginManagerEventProc)
#undef Y_PLUGIN_MANAGER_EVENT
