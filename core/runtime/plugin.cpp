// The plug-in object: one plug-in known to a manager, its life-cycle state
// and the one engine that changes it (reset, then the plugging decision
// against the disabled list, same-named and incompatible plug-ins), the
// interface negotiation at creation, the public plug, unplug, enable and
// disable requests, the getters and the two state events.  Its property
// slots are in plugin_property.cpp.
#include "core/plugin.h"
#include "core/runtime/runtime_private.h"
#include "core/module_kit.h"

namespace {

// This cast is sound only because YPluginCreate stores a module after checking that its type is
// assignable to the plug-in module type. Any other code that sets the field must make the same
// check.
YPluginModule_* ModuleOf(YPlugin_* pPlugin) { return reinterpret_cast<YPluginModule_*>(pPlugin->module); }

// Asked at creation and again in YPluginReset, because a module can lose its registration while a
// plug-in still holds a reference to it.
bool IsRegistered(HYModule hModule) { return hModule != nullptr && hModule->registrationVariable != nullptr; }

// The manager with a new reference, or NULL once it is gone.
YPluginManager_* TakeOwner(YPlugin_* pPlugin) {
  // Each successful call must be paired with ReleaseOwner. The plug-in itself holds its manager
  // only weakly, so the two do not keep each other alive.
  HYObject hOwner = nullptr;
  if (Y_FAILED(YWeakReferenceGet(&pPlugin->owner, &hOwner))) return nullptr;
  return reinterpret_cast<YPluginManager_*>(hOwner);
}

// Accepts NULL, so callers can pass on whatever TakeOwner gave them.
void ReleaseOwner(YPluginManager_* pManager) {
  if (pManager != nullptr) YObjectUnref(&pManager->header);
}

// A range packs two versions: the first in the high 16 bits, the last in the low 16, each with the
// major number in its high byte and the minor in its low byte. For example 0x01000103 runs from
// 0x0100 (1.0) to 0x0103 (1.3).
YVersion RangeFrom(YVersionRange range) { return static_cast<YVersion>(range >> 16); }
YVersion RangeTo(YVersionRange range) { return static_cast<YVersion>(range & 0xFFFF); }

// The highest major version both sides share, at the highest minor both
// support; 0 when they share none.
void Negotiate(YPlugin_* pPlugin, const YPluginModule_* pModule, const YPluginManager_* pManager) {
  // Zero doubles as "nothing found yet" and as the final "no match", which YPluginCreate tests
  // for.
  pPlugin->interfaceVersion = 0;
  for (YInt32 i = 0; i < pModule->interfaceVersionCount; ++i) {
    const YPluginInterfaceVersion& p = pModule->interfaceVersions[i];
    YVersion pFrom = RangeFrom(p.VersionRange), pTo = RangeTo(p.VersionRange);
    // Only an entry that starts above the best version so far can replace it, so the module's
    // entries may come in any order. Once 0x0103 is chosen, an entry starting at 0x0100 is skipped
    // while one starting at 0x0200 is still tried.
    if (pFrom <= pPlugin->interfaceVersion) continue;
    for (YInt32 j = 0; j < pManager->interfaceVersionCount; ++j) {
      const YPluginInterfaceVersion& h = pManager->interfaceVersions[j];
      YVersion hFrom = RangeFrom(h.VersionRange), hTo = RangeTo(h.VersionRange);
      // Both ranges must start in the same major version and overlap. Plug-in 0x01000103 and host
      // 0x01010105 pass: both start in major 1, 0x0100 is not above 0x0105, and 0x0101 is not
      // above 0x0103.
      if ((hFrom >> 8) != (pFrom >> 8) || pFrom > hTo || hFrom > pTo) continue;
      // The lower of the two upper minors is the newest one both sides know. With upper ends
      // 0x0103 and 0x0105 the minor is 3, and the result is 0x0103.
      YVersion minor = static_cast<YVersion>((pTo & 0xFF) < (hTo & 0xFF) ? (pTo & 0xFF) : (hTo & 0xFF));
      pPlugin->interfaceVersion = static_cast<YVersion>((pFrom & 0xFF00) | minor);
      // The two interface pointers come from the entries that gave the version, so all three
      // fields must change together.
      pPlugin->pInterface = p.pInterface;
      pPlugin->pHostInterface = h.pInterface;
      // The first host entry that fits settles this plug-in entry; later host entries are not
      // compared with it.
      break;
    }
  }
}

// Records the thread's last error (moved out) as the error of a failed step.
YResult RecordFailure(YPlugin_* pPlugin, YResult code, HYError hError) {
  // The code is kept even if storing the error object fails; the returned result tells only
  // whether that store worked.
  pPlugin->errorCode = code;
  YResult result = YObjectSetVariableAtomic(reinterpret_cast<HYObject>(hError),
                                            reinterpret_cast<HYObject*>(&pPlugin->error));
  // The caller's reference is used up here on success and failure alike, so hError must not be
  // touched after the call. A NULL hError is allowed and clears an earlier error object.
  if (hError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hError));
  return result;
}

// The caller owns the returned reference. If the last error cannot be read the answer is NULL, and
// the failure is then recorded by its code alone.
HYError TakeLastError() {
  HYError hError = nullptr;
  if (Y_FAILED(YErrorGetLast(nullptr, &hError))) return nullptr;
  return hError;
}

// Whether an IncompatiblePlugins list names a plug name: an entry names
// every plug name it begins (an empty entry names them all).
bool ListNames(HYString hList, HYString hName) {
  // A list that is NULL or empty as a whole names nothing, unlike an empty entry inside a longer
  // list.
  if (YStringIsNullOrEmpty(hList) || hName == nullptr) return false;
  const YWChar* szList = nullptr;
  const YWChar* szName = nullptr;
  YInt32 listLength = 0, nameLength = 0;
  if (Y_FAILED(YStringGetBufferW(hList, &listLength, &szList)) ||
      Y_FAILED(YStringGetBufferW(hName, &nameLength, &szName))) {
    return false;
  }
  YInt32 start = 0;
  // The test is "<=" so that the empty entry after a trailing separator is visited too. For "A;"
  // the length is 2: the first pass reads "A", the second starts at 2 and finds an empty entry,
  // which matches every name.
  while (start <= listLength) {
    YInt32 end = start;
    while (end < listLength && szList[end] != u';') ++end;
    YInt32 entryLength = end - start;
    // An entry longer than the name cannot begin it, and this test also keeps the loop below
    // inside the name's buffer. For the list "Ab;C" and the name "Abc", the entry "Ab" has length
    // 2 and matches; the comparison is exact, character by character.
    if (entryLength <= nameLength) {
      bool prefix = true;
      for (YInt32 k = 0; k < entryLength && prefix; ++k) prefix = szList[start + k] == szName[k];
      if (prefix) return true;
    }
    start = end + 1;
  }
  return false;
}

// The callback answers through pResult, which the caller fills in beforehand as the default
// answer.
YResult CallUsed(HYCallback hCallback, HYPlugin hPlugin, YBoolean* pResult) {
  auto proc = reinterpret_cast<YPluginIsUsedProc>(YCallbackGetProc(hCallback));
  return ycore::SlotResult(proc(hPlugin, pResult, YCallbackGetParam(hCallback)));
}

// Events store callbacks under a general procedure type; the lambda turns each one back into the
// plug-in signature that the Add functions cast away.
YResult RaiseStateEvent(YPlugin_* pPlugin, YEvent* pEvent) {
  return ycore::RaisePluginEvent(pEvent, [&](YCallbackProc proc, void* pParam) {
    return reinterpret_cast<YPluginCallbackProc>(proc)(pPlugin, pParam);
  });
}

// The getters' checks: the plug-in, then the out-parameter, named pValue
// (ppValue for the interface) whatever its C name.
YResult CheckOut(HYPlugin hPlugin, const void* pValue, const YWChar* szMessage, const YWChar* szName) {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  if (pValue == nullptr) return Y_REPORT(Y_E_ARGUMENT_NULL, szMessage, szName);
  return Y_OK;
}

}  // namespace

namespace ycore {

// A comparison that fails counts as "not equal", so an error here can never make two plug-ins look
// like duplicates.
bool PluginNamesEqual(HYString hName1, HYString hName2) noexcept {
  YBoolean equal = Y_FALSE;
  if (Y_FAILED(YStringEquals(hName1, hName2, Y_FALSE, &equal))) return false;
  return equal != Y_FALSE;
}

YResult PluginCallHost(HYCallback hCallback, HYPlugin hPlugin) noexcept {
  // Host callbacks are optional: one that is not set counts as having succeeded.
  if (hCallback == nullptr) return Y_OK;
  auto proc = reinterpret_cast<YPluginCallbackProc>(YCallbackGetProc(hCallback));
  return SlotResult(proc(hPlugin, YCallbackGetParam(hCallback)));
}

}  // namespace ycore

// ---- The YPluginState and YPlugin types -------------------------------------------------

namespace {

// The numeric order is part of the logic, not just a label. States below Unplugged (64) are
// creation failures that no request leaves, states above Duplicate (67) block a same-named plug-in
// whatever its priority, and YPluginChangeState compares states with its limits. Place a new state
// with those comparisons in mind.
constexpr YEnumConstant kStateValues[] = {
    {u"None", ypsNone},                                                  // 0
    {u"LoadError", ypsLoadError},                                        // 1
    {u"NotRecognized", ypsNotRecognized},                                // 2
    {u"InvalidModule", ypsInvalidModule},                                // 3
    {u"InterfaceTypeMismatch", ypsInterfaceTypeMismatch},                // 4
    {u"InterfaceVersionMismatch", ypsInterfaceVersionMismatch},          // 5
    {u"InvalidInterface", ypsInvalidInterface},                          // 6
    {u"Unplugged", ypsUnplugged},                                        // 64
    {u"Unused", ypsUnused},                                              // 65
    {u"Disabled", ypsDisabled},                                          // 66
    {u"Duplicate", ypsDuplicate},                                        // 67
    {u"IncompatibleWithOtherPlugins", ypsIncompatibleWithOtherPlugins},  // 68
    {u"PluggingError", ypsPluggingError},                                // 69
    {u"Plugged", ypsPlugged},                                            // 128
};
static_assert(std::size(kStateValues) == 14, "14 plug-in states");

constexpr YEnumTypeRecord kStateRecord = ycore::Int32EnumRecord(
    YCoreModuleOf, ycore::Visibility::Public, u"YPluginState", u"YPS", Y_FALSE, kStateValues);

constexpr YObjectTypeRecord kPluginRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YPlugin",
    .instanceSize = sizeof(YPlugin_),
    .ownerTypeOf = YPluginManagerTypeOf,
    .dispose = YPluginDispose,
    .slots = {
        .ToString = YPluginToString,
        .GetOwner = YPluginGetOwner,
        .GetProperties = YPluginGetProperties,
        .GetPropertyValue = YPluginGetPropertyValue,
        .SetPropertyValue = YPluginSetPropertyValue,
        .ResetPropertyValue = YPluginResetPropertyValue,
    },
});

}  // namespace

Y_DEFINE_TYPE_FUNCTIONS(YPluginState, kStateRecord);

Y_DEFINE_TYPE_FUNCTIONS(YPlugin, kPluginRecord);

extern "C" YResult YPluginDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPlugin);
  YPlugin_* pPlugin = reinterpret_cast<YPlugin_*>(hObject);
  // The reset comes first because it may have to unplug the module, which needs the module and the
  // owner that are released further down.
  Y_CHECK(YPluginReset(pPlugin));
  // Cleared after the reset, since a failed unplug in there records a new error.
  YObjectSetVariableAtomic(nullptr, reinterpret_cast<HYObject*>(&pPlugin->error));
  if (pPlugin->module != nullptr) YObjectUnref(&pPlugin->module->header);
  pPlugin->module = nullptr;
  YStringUnref(pPlugin->path);
  pPlugin->path = nullptr;
  YStringUnref(pPlugin->fileName);
  pPlugin->fileName = nullptr;
  Y_CHECK(YEventDispose(&pPlugin->stateChanging));
  Y_CHECK(YEventDispose(&pPlugin->stateChanged));
  YWeakReferenceClear(&pPlugin->owner);
  return ycore::PluginReleaseProperties(pPlugin);
}

extern "C" YResult YPluginToString(HYObject hObject, HYString hFormat, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPlugin);
  YPlugin_* pPlugin = reinterpret_cast<YPlugin_*>(hObject);
  // A plug-in with a module shows the module's text, and hFormat is not passed on; the default
  // text serves plug-ins whose module was never stored.
  if (pPlugin->module != nullptr) return YObjectToString(&pPlugin->module->header, nullptr, phValue);
  return YObjectDefaultToString(hObject, hFormat, phValue);
}

extern "C" YResult YPluginGetOwner(HYObject hObject, HYObject* phValue) noexcept {
  Y_CHECK_ARG_KIND(hObject, YPlugin);
  Y_CHECK_ARG_NULL(phValue);
  return YWeakReferenceGet(&reinterpret_cast<YPlugin_*>(hObject)->owner, phValue);
}

// ---- Creation and the change of state ------------------------------------------------------

extern "C" YResult YPluginCreate(HYPluginManager hPluginManager, HYModule hModule, HYString hPath, HYString hFileName,
                                 HYPlugin* phPlugin) noexcept {
  Y_CHECK_ARG_KIND(hPluginManager, YPluginManager);
  if (hModule != nullptr) Y_CHECK_KIND(hModule, YModule);
  // An empty file name counts as none, so exactly one of a non-empty file name and a module must
  // be given.
  bool hasFileName = !YStringIsNullOrEmpty(hFileName);
  if (!hasFileName && hModule == nullptr) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Both hFileName and hModule are NULL", nullptr);
  }
  if (hasFileName && hModule != nullptr) {
    return Y_REPORT(Y_E_INVALID_ARGUMENT, u"Both hFileName and hModule are not NULL", nullptr);
  }
  Y_CHECK_ARG_NULL(phPlugin);
  *phPlugin = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YPluginTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YPlugin_* pPlugin = reinterpret_cast<YPlugin_*>(hObject);
  // The steps run in a lambda so that any early return reaches the one place below that drops the
  // half-built object.
  YResult result = [&]() -> YResult {
    Y_CHECK(YWeakReferenceSet(&pPlugin->owner, &hPluginManager->header));
    Y_CHECK(YEventInit(&pPlugin->stateChanging));
    Y_CHECK(YEventInit(&pPlugin->stateChanged));
    Y_CHECK(YStringSetVariable(hPath, &pPlugin->path));
    if (hasFileName) Y_CHECK(YStringSetVariable(hFileName, &pPlugin->fileName));
    // Decide the state; a plug-in named by a file always ends as an invalid
    // module, as no library is loaded for it.
    bool isPluginModule = false;
    if (hModule != nullptr) {
      HYType hPluginModuleType = nullptr;
      Y_CHECK(YPluginModuleTypeOf(&hPluginModuleType));
      YBoolean assignable = Y_FALSE;
      Y_CHECK(YTypeIsAssignableFrom(hPluginModuleType, hModule->header.type, &assignable));
      isPluginModule = assignable != Y_FALSE;
    }
    // Creation still succeeds for an unusable module; the state carries the verdict. The module is
    // not stored in that case, so later code must expect a NULL module.
    if (!isPluginModule || !IsRegistered(hModule)) {
      pPlugin->state = ypsInvalidModule;
      return Y_OK;
    }
    // From here the plug-in owns a reference to the module, which YPluginDispose releases. The
    // mismatch states below keep the module, so it can still be asked for.
    Y_CHECK(YObjectRef(&hModule->header));
    pPlugin->module = hModule;
    YPluginModule_* pModule = ModuleOf(pPlugin);
    if (!ycore::PluginNamesEqual(pModule->interfaceType, hPluginManager->interfaceType)) {
      pPlugin->state = ypsInterfaceTypeMismatch;
      return Y_OK;
    }
    Negotiate(pPlugin, pModule, hPluginManager);
    if (pPlugin->interfaceVersion == 0) {
      pPlugin->state = ypsInterfaceVersionMismatch;
      return Y_OK;
    }
    // The host's check runs after the negotiation, so the callback can already read the chosen
    // version and interface from the plug-in.
    YResult checkResult = ycore::PluginCallHost(hPluginManager->checkInterface, pPlugin);
    if (Y_FAILED(checkResult)) {
      HYError hError = nullptr;
      Y_CHECK(YErrorGetLast(nullptr, &hError));
      pPlugin->state = ypsInvalidInterface;
      // The failed check is stored in the plug-in rather than returned; creation fails here only
      // if the error object cannot be stored.
      return RecordFailure(pPlugin, checkResult, hError);
    }
    // A usable plug-in starts as Unplugged, not Unused. YPluginTryPlug ignores it until
    // YPluginChangeState has reset it to Unused.
    pPlugin->state = ypsUnplugged;
    return Y_OK;
  }();
  if (Y_FAILED(result)) {
    YObjectUnref(hObject);
    return result;
  }
  *phPlugin = pPlugin;
  return Y_OK;
}

extern "C" YResult YPluginReset(HYPlugin pPlugin) noexcept {
  Y_CHECK_ARG_KIND(pPlugin, YPlugin);
  // The old error and time go before the unplugging, so that an error recorded by the unplug below
  // survives the reset.
  pPlugin->errorCode = 0;
  Y_CHECK(YObjectSetVariableAtomic(nullptr, reinterpret_cast<HYObject*>(&pPlugin->error)));
  pPlugin->plugTime = 0;
  if (pPlugin->state == ypsPlugged) {
    // Without a manager (it was disposed first) the host's callbacks are
    // skipped, but the module is still unplugged.
    YPluginManager_* pManager = TakeOwner(pPlugin);
    if (pManager != nullptr) {
      // The host can refuse here: a failure returns before the module is touched, and the plug-in
      // stays Plugged.
      YResult result = ycore::PluginCallHost(pManager->beforeUnplug, pPlugin);
      if (Y_FAILED(result)) {
        ReleaseOwner(pManager);
        return result;
      }
    }
    if (IsRegistered(pPlugin->module)) {
      YResult unplugResult = ycore::SlotResult(ModuleOf(pPlugin)->unplug());
      // A failing unplug procedure is recorded but does not stop the reset; the plug-in still goes
      // on to leave the Plugged state.
      if (Y_FAILED(unplugResult)) RecordFailure(pPlugin, unplugResult, TakeLastError());
    }
    if (pManager != nullptr) {
      YResult result = ycore::PluginCallHost(pManager->afterUnplug, pPlugin);
      ReleaseOwner(pManager);
      if (Y_FAILED(result)) return result;
    }
  }
  pPlugin->state = ypsUnused;
  return Y_OK;
}

extern "C" YResult YPluginTryPlug(HYPlugin pPlugin) noexcept {
  Y_CHECK_ARG_KIND(pPlugin, YPlugin);
  // Only an Unused plug-in is considered. Any other state is left as it is and reported as
  // success, so a nested call during the module's plug procedure does nothing.
  if (pPlugin->state != ypsUnused) return Y_OK;
  YPluginManager_* pManager = TakeOwner(pPlugin);
  if (pManager == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YResult result = [&]() -> YResult {
    // The module must be present here. YPluginChangeState sees to that by turning away the
    // creation-failure states before it resets anything.
    YPluginModule_* pModule = ModuleOf(pPlugin);
    if (ycore::PluginManagerIsDisabled(pManager, pModule->pluginName)) {
      pPlugin->state = ypsDisabled;
      return Y_OK;
    }
    for (YInt32 i = 0;; ++i) {
      HYPlugin hOther = nullptr;
      bool pastEnd = false;
      // Each plug-in handed out comes with a reference, released below before the decision is
      // acted on.
      Y_CHECK(ycore::PluginManagerPluginAt(pManager, i, &hOther, &pastEnd));
      if (pastEnd) break;
      if (hOther == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
      YPluginState decided = ypsUnused;
      if (hOther != pPlugin && hOther->module != nullptr) {
        YPluginModule_* pOther = ModuleOf(hOther);
        // Strictly higher: with equal priorities neither plug-in gives way in advance, and the one
        // plugged first wins.
        bool higher = pOther->priority > pModule->priority;
        // A same-named plug-in blocks this one if it is already Plugged, failed to plug or was
        // found incompatible, or if its priority is higher. With priorities 5 and 5, another that
        // is Plugged makes this one a Duplicate, while one that is Unused does not; at 7 against 5
        // the Unused one does too.
        if ((hOther->state > ypsDuplicate || higher) &&
            ycore::PluginNamesEqual(pOther->pluginName, pModule->pluginName)) {
          decided = ypsDuplicate;
        } else if ((hOther->state == ypsPlugged ||
                    (higher && !ycore::PluginManagerIsDisabled(pManager, pOther->pluginName))) &&
                   (ListNames(pOther->incompatiblePlugins, pModule->pluginName) ||
                    ListNames(pModule->incompatiblePlugins, pOther->pluginName))) {
          decided = ypsIncompatibleWithOtherPlugins;
        }
      }
      YObjectUnref(&hOther->header);
      if (decided != ypsUnused) {
        pPlugin->state = decided;
        return Y_OK;
      }
    }
    HYStopwatch hStopwatch = nullptr;
    Y_CHECK(YStopwatchStartNew(&hStopwatch));
    // The state is set before the call so that, if plugging fails, YPluginReset takes its plugged
    // branch and unplugs whatever the module had set up.
    pPlugin->state = ypsPlugged;
    YResult plugResult =
        ycore::SlotResult(pModule->plug(pPlugin->path, pPlugin->interfaceVersion, pPlugin->pHostInterface, pPlugin));
    YResult outcome = Y_OK;
    if (Y_SUCCEEDED(plugResult)) {
      outcome = ycore::PluginCallHost(pManager->afterPlug, pPlugin);
      if (Y_FAILED(outcome)) {
        YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));
        return outcome;
      }
    } else {
      // The Plug procedure's own error, taken before the unplugging can
      // replace the thread's last error.
      HYError hPlugError = TakeLastError();
      // Undoes the failed attempt in full, including the host's callbacks around unplugging.
      outcome = YPluginReset(pPlugin);
      if (Y_FAILED(outcome)) {
        if (hPlugError != nullptr) YObjectUnref(reinterpret_cast<HYObject>(hPlugError));
      } else {
        // The reset cleared the code, so it is negative now only if the unplugging failed as well.
        // That later error is then kept, and the plug error is released unrecorded.
        if (pPlugin->errorCode >= 0) {
          RecordFailure(pPlugin, plugResult, hPlugError);
        } else if (hPlugError != nullptr) {
          YObjectUnref(reinterpret_cast<HYObject>(hPlugError));
        }
        // Replaces the Unused state left by the reset. The failure is told by this state and the
        // recorded error, while the function itself returns success.
        pPlugin->state = ypsPluggingError;
      }
    }
    YStopwatchStop(hStopwatch);
    YInt64 elapsed = 0;
    YStopwatchGetElapsed(hStopwatch, &elapsed);
    // Stored last because YPluginReset sets the time to 0. After a failed attempt the value also
    // covers the unplugging.
    pPlugin->plugTime = elapsed;
    YObjectUnref(reinterpret_cast<HYObject>(hStopwatch));
    return outcome;
  }();
  ReleaseOwner(pManager);
  return result;
}

// Moves a plug-in between the limits of a request: minState is the lowest current state the
// request touches, and a maxState above Unplugged asks for plugging. For YPluginRequestPlug (64 to
// 69), a Disabled plug-in (66) is reset and decided anew, while a Plugged one (128) is above the
// limit and left alone.
extern "C" YResult YPluginChangeState(HYPlugin hPlugin, YPluginState minState, YPluginState maxState,
                                      YBoolean* pHasChanged) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  Y_CHECK_ARG_NULL(pHasChanged);
  *pHasChanged = Y_FALSE;
  YPluginManager_* pManager = TakeOwner(hPlugin);
  if (pManager == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YResult result = [&]() -> YResult {
    YPluginState s = hPlugin->state;
    // Creation failures are final, and a plugged plug-in stays put when the manager does not allow
    // unplugging. Both count as success without change.
    if (s < ypsUnplugged || s < minState || (s == ypsPlugged && !pManager->allowUnplug)) return Y_OK;
    YBoolean wanted = maxState > ypsUnplugged ? Y_TRUE : Y_FALSE;
    // "wanted" is already true here, so a callback that leaves it alone means the plug-in is used.
    // The host is not asked when the request is to unplug.
    if (wanted && pManager->isPluginUsed != nullptr) Y_CHECK(CallUsed(pManager->isPluginUsed, hPlugin, &wanted));
    if (wanted) {
      if (s > maxState) return Y_OK;
      // If this event fails the change is abandoned before anything has been touched.
      Y_CHECK(RaiseStateEvent(hPlugin, &hPlugin->stateChanging));
      YResult stepResult = YPluginReset(hPlugin);
      if (Y_SUCCEEDED(stepResult)) stepResult = YPluginTryPlug(hPlugin);
      // Raised even when the step failed, so that each StateChanging has its StateChanged; the
      // step's own error is returned after it. Both events also occur when the decision ends in
      // the old state, such as Disabled again, and pHasChanged then stays false.
      Y_CHECK(RaiseStateEvent(hPlugin, &hPlugin->stateChanged));
      Y_CHECK(stepResult);
      *pHasChanged = hPlugin->state != s ? Y_TRUE : Y_FALSE;
      return Y_OK;
    }
    // A plug-in the host does not use becomes Unused after a plug request; an unplug request leads
    // to Unplugged.
    YPluginState target = maxState > ypsUnplugged ? ypsUnused : ypsUnplugged;
    if (s == target) return Y_OK;
    Y_CHECK(RaiseStateEvent(hPlugin, &hPlugin->stateChanging));
    YResult stepResult = YPluginReset(hPlugin);
    // The reset always ends in Unused, so an unplug request has to lower the state one step
    // further.
    if (Y_SUCCEEDED(stepResult) && maxState <= ypsUnplugged) hPlugin->state = ypsUnplugged;
    Y_CHECK(RaiseStateEvent(hPlugin, &hPlugin->stateChanged));
    Y_CHECK(stepResult);
    *pHasChanged = Y_TRUE;
    return Y_OK;
  }();
  ReleaseOwner(pManager);
  return result;
}

extern "C" YResult YPluginRequestPlug(HYPlugin hPlugin, YBoolean* pHasChanged) noexcept {
  // The upper limit PluggingError lets earlier refusals and failed attempts be tried again but
  // leaves out plug-ins that are already Plugged.
  return YPluginChangeState(hPlugin, ypsUnplugged, ypsPluggingError, pHasChanged);
}

extern "C" YResult YPluginRequestUnplug(HYPlugin hPlugin, YBoolean* pHasChanged) noexcept {
  // The lower limit Unused leaves plug-ins that are already Unplugged untouched, without events.
  return YPluginChangeState(hPlugin, ypsUnused, ypsUnplugged, pHasChanged);
}

extern "C" YResult YPluginDetach(HYPlugin hPlugin) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  // The owner is cleared before the notice goes out, so listeners already find the plug-in without
  // a manager. Later state changes report a null object, and a reset skips the host's callbacks.
  Y_CHECK(YWeakReferenceSet(&hPlugin->owner, nullptr));
  return YObjectRaiseOwnerChanged(&hPlugin->header);
}

// ---- Public requests ----------------------------------------------------------------------

namespace {

// A request under the manager's lock, followed by the refresh passes when
// the plug-in changed.
YResult LockedRequest(HYPlugin hPlugin, bool isPlug) {
  // The reference is held until after the unlock, so the manager cannot vanish while its lock is
  // taken.
  YPluginManager_* pManager = TakeOwner(hPlugin);
  if (pManager == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  YResult result = [&]() -> YResult {
    // Nothing can be plugged before initialization, so an unplug is already satisfied while a plug
    // is an error.
    if (!pManager->initialized) {
      if (isPlug) return Y_REPORT(Y_E_INVALID_OPERATION, u"YPluginManager is uninitialized", nullptr);
      return Y_OK;
    }
    // A direct unplug request is refused openly here, whereas YPluginChangeState would quietly
    // leave the plug-in plugged.
    if (!isPlug && !pManager->allowUnplug) return Y_REPORT_CODE(Y_E_NOT_SUPPORTED);
    Y_CHECK(ycore::PluginManagerCallLock(pManager->lock));
    YBoolean changed = Y_FALSE;
    // Keep the result in a variable from here to the unlock: an early return in between would
    // leave the manager locked.
    YResult bodyResult = isPlug ? YPluginRequestPlug(hPlugin, &changed) : YPluginRequestUnplug(hPlugin, &changed);
    // One plug-in's change can create or remove a duplicate or an incompatibility for others, so
    // they are decided again while the lock is still held.
    if (Y_SUCCEEDED(bodyResult) && changed) bodyResult = YPluginManagerRefreshPlugins(pManager);
    YResult unlockResult = ycore::PluginManagerCallLock(pManager->unlock);
    // A failed unlock takes precedence over the result of the request.
    return Y_FAILED(unlockResult) ? unlockResult : bodyResult;
  }();
  ReleaseOwner(pManager);
  return result;
}

// Enabling or disabling by the module's plug name; nothing to do without a
// module.
template <typename Operation>
YResult ByPluginName(HYPlugin hPlugin, Operation operation) {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  if (hPlugin->module == nullptr) return Y_OK;
  YPluginManager_* pManager = TakeOwner(hPlugin);
  // The request goes by name, not by object, so it also bears on other plug-ins of the manager
  // with the same plug name.
  YResult result = operation(pManager, ModuleOf(hPlugin)->pluginName);
  ReleaseOwner(pManager);
  return result;
}

}  // namespace

// Success does not mean that the plug-in is plugged: being disabled, a duplicate, incompatible or
// failing in its plug procedure all return success. Callers should read the state afterwards.
extern "C" YResult YPluginPlug(HYPlugin hPlugin) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return LockedRequest(hPlugin, true);
}

extern "C" YResult YPluginUnplug(HYPlugin hPlugin) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return LockedRequest(hPlugin, false);
}

extern "C" YResult YPluginEnable(HYPlugin hPlugin) noexcept {
  return ByPluginName(hPlugin, [](HYPluginManager hManager, HYString hName) {
    return YPluginManagerEnablePlugin(hManager, hName, nullptr);
  });
}

extern "C" YResult YPluginDisable(HYPlugin hPlugin) noexcept {
  return ByPluginName(hPlugin, [](HYPluginManager hManager, HYString hName) {
    return YPluginManagerDisablePlugin(hManager, hName, nullptr);
  });
}

// ---- Getters and events ------------------------------------------------------------------

extern "C" YResult YPluginGetFileName(HYPlugin hPlugin, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YStringClone(hPlugin->fileName, phValue);
}
extern "C" YResult YPluginGetFileNameA(HYPlugin hPlugin, YAChar* pValue, YInt32 valueSize) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YStringCopyToA(hPlugin->fileName, pValue, valueSize);
}
extern "C" YResult YPluginGetFileNameW(HYPlugin hPlugin, YWChar* pValue, YInt32 valueSize) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YStringCopyToW(hPlugin->fileName, pValue, valueSize);
}
extern "C" YResult YPluginGetState(HYPlugin hPlugin, YPluginState* pValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, pValue, u"pValue is NULL", u"pValue"));
  *pValue = hPlugin->state;
  return Y_OK;
}
// Holds the code of a failed interface check, plug or unplug, and 0 after a reset that met no
// unplug error.
extern "C" YResult YPluginGetErrorCode(HYPlugin hPlugin, YResult* pValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, pValue, u"pValue is NULL", u"pValue"));
  *pValue = hPlugin->errorCode;
  return Y_OK;
}
extern "C" YResult YPluginGetError(HYPlugin hPlugin, HYError* phValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, phValue, u"pValue is NULL", u"pValue"));
  // Read through the atomic accessor because RecordFailure and YPluginReset replace the error
  // object atomically.
  return YObjectGetVariableAtomic(reinterpret_cast<HYObject*>(&hPlugin->error), reinterpret_cast<HYObject*>(phValue));
}
extern "C" YResult YPluginGetReserved(HYPlugin hPlugin, YInt64* pValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, pValue, u"pValue is NULL", u"pValue"));
  *pValue = hPlugin->reserved;
  return Y_OK;
}
extern "C" YResult YPluginGetModule(HYPlugin hPlugin, HYModule* phValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, phValue, u"pValue is NULL", u"pValue"));
  // The caller gets its own reference and must release it. A plug-in without a module yields NULL
  // and success.
  if (hPlugin->module != nullptr) Y_CHECK(YObjectRef(&hPlugin->module->header));
  *phValue = hPlugin->module;
  return Y_OK;
}
// Gives the version settled by the negotiation, not the highest the module offers; 0 if the two
// sides shared none.
extern "C" YResult YPluginGetInterfaceVersion(HYPlugin hPlugin, YVersion* pValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, pValue, u"pValue is NULL", u"pValue"));
  *pValue = hPlugin->interfaceVersion;
  return Y_OK;
}
// The pointer comes straight from the module's version table and carries no reference, so the
// caller must keep the module alive while using it.
extern "C" YResult YPluginGetInterface(HYPlugin hPlugin, void** ppValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, ppValue, u"ppValue is NULL", u"ppValue"));
  *ppValue = hPlugin->pInterface;
  return Y_OK;
}
// Reset to 0 whenever the plug-in is reset, and set after failed attempts as well as successful
// ones.
extern "C" YResult YPluginGetPlugTime(HYPlugin hPlugin, YInt64* pValue) noexcept {
  Y_CHECK(CheckOut(hPlugin, pValue, u"pValue is NULL", u"pValue"));
  *pValue = hPlugin->plugTime;
  return Y_OK;
}

// Callbacks on this event run before the reset, so they still see the old state.
extern "C" YResult YPluginAddStateChangingCallback(HYPlugin hPlugin, HYCallback hCallback) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YEventAdd(&hPlugin->stateChanging, hCallback);
}
extern "C" YResult YPluginAddStateChangingHandler(HYPlugin hPlugin, YPluginCallbackProc pProc, void* pParam) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  // The procedure is stored under the general type; RaiseStateEvent casts it back before calling
  // it.
  return YEventAddProc(&hPlugin->stateChanging, reinterpret_cast<YCallbackProc>(pProc), pParam);
}
extern "C" YResult YPluginRemoveStateChangingCallback(HYPlugin hPlugin, HYCallback hCallback) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YEventRemove(&hPlugin->stateChanging, hCallback);
}
extern "C" YResult YPluginRemoveStateChangingHandler(HYPlugin hPlugin, YPluginCallbackProc pProc,
                                                     void* pParam) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YEventRemoveProc(&hPlugin->stateChanging, reinterpret_cast<YCallbackProc>(pProc), pParam);
}
extern "C" YResult YPluginAddStateChangedCallback(HYPlugin hPlugin, HYCallback hCallback) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  // Callbacks on this event also run after a failed or fruitless change, so they should read the
  // state rather than assume a new one.
  return YEventAdd(&hPlugin->stateChanged, hCallback);
}
extern "C" YResult YPluginAddStateChangedHandler(HYPlugin hPlugin, YPluginCallbackProc pProc, void* pParam) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YEventAddProc(&hPlugin->stateChanged, reinterpret_cast<YCallbackProc>(pProc), pParam);
}
extern "C" YResult YPluginRemoveStateChangedCallback(HYPlugin hPlugin, HYCallback hCallback) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YEventRemove(&hPlugin->stateChanged, hCallback);
}
extern "C" YResult YPluginRemoveStateChangedHandler(HYPlugin hPlugin, YPluginCallbackProc pProc,
                                                    void* pParam) noexcept {
  Y_CHECK_ARG_KIND(hPlugin, YPlugin);
  return YEventRemoveProc(&hPlugin->stateChanged, reinterpret_cast<YCallbackProc>(pProc), pParam);
}
