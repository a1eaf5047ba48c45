// Trace sources: named producers of trace events with a trace level and an
// ordered list of listeners.  A source drops events above its level without
// touching anything else, and hands the others, with the thread's trace
// event cache, to each of its listeners, under the global trace lock while
// UseGlobalLock is on.  The list is changed and read under the global trace
// lock, and an event goes to a copy of it taken under that lock, each
// listener with a reference of its own: a change of the list while other
// threads trace through the source (or by a listener while it receives an
// event) is safe, and takes effect from the next event.
#include "core/trace/trace_private.h"

#include "core/module_kit.h"
#include "core/runtime/runtime_private.h"
#include "core/types/types_private.h"

#include <atomic>

namespace {

// A plain cast with no kind check: the callers here have either run Y_CHECK_ARG_KIND on the handle
// or just created the object as a YTraceSource.
HYTraceSource SourceOfUnchecked(HYObject hObject) { return reinterpret_cast<HYTraceSource>(hObject); }

// Reads the list's untyped item block as an array of listener handles. The index is not checked
// and no reference is added, so the caller must hold the trace lock and stay below
// listeners.count; the handle may go stale once the lock is left.
HYTraceListener ListenerAt(HYTraceSource hSource, YInt32 index) {
  return static_cast<HYTraceListener*>(hSource->listeners.items)[index];
}

// The level, read by every event without a lock and changed at any time; the
// record keeps its plain field.
std::atomic_ref<YTraceEventType> Level(HYTraceSource hSource) {
  // Once a source is shared, its level has to be read and written through this view, since mixing
  // plain and atomic access to the field would be a data race. The relaxed order used with it is
  // enough because no other data is published through the level.
  return std::atomic_ref<YTraceEventType>(hSource->level);
}

// The global trace lock from construction until it is left or goes: held by
// every change and read of a listener list (a listener may change one while
// it receives an event: the lock is recursive).
class HeldTraceLock {
 public:
  HeldTraceLock() noexcept { ycore::TraceLockEnter(); }
  ~HeldTraceLock() { Leave(); }
  // May be called early and more than once: held_ makes the later call, usually the destructor's,
  // do nothing. Leaving twice would give up a hold that an outer frame of the same thread still
  // counts on.
  void Leave() noexcept {
    if (held_) ycore::TraceLockLeave();
    held_ = false;
  }
  // A copied guard would leave the lock a second time for a single enter.
  HeldTraceLock(const HeldTraceLock&) = delete;
  HeldTraceLock& operator=(const HeldTraceLock&) = delete;

 private:
  bool held_ = true;
};

// The listeners of one event: a copy of the list, taken under the global
// trace lock, that holds a reference to each; most sources have one or two
// listeners, which the copy holds without an allocation.
class ListenerCopy {
 public:
  ListenerCopy() = default;
  ~ListenerCopy() {
    // Releases exactly the entries Take counted, so a Take that failed halfway is undone
    // correctly. A destructor cannot return a failure, hence the form of release that gives none
    // back.
    for (YInt32 i = 0; i < count_; ++i) YObjectUnrefKeepError(reinterpret_cast<HYObject>(items_[i]));
    // items_ differs from inline_ only after Take has allocated a block; the inline array must not
    // reach YMemoryFree.
    if (items_ != inline_) YMemoryFree(items_);
  }
  // A member-wise copy would release the same references twice, and its items_ would point into
  // the other object's inline array.
  ListenerCopy(const ListenerCopy&) = delete;
  ListenerCopy& operator=(const ListenerCopy&) = delete;

  // Called with the lock held.
  YResult Take(HYTraceSource hSource) {
    YInt32 count = hSource->listeners.count;
    // Up to four listeners fit in the inline array; a fifth makes the whole copy go to a block, of
    // 5 * sizeof(HYTraceListener) bytes in that case.
    if (count > kInline) {
      void* pBlock = nullptr;
      // The count is widened before the multiplication, so the product is formed in YSizeType and
      // not in 32 bits. When this fails, items_ still points at the inline array and count_ is 0,
      // so the destructor has nothing to release or free.
      Y_CHECK(YMemoryAllocate(static_cast<YSizeType>(count) * sizeof(HYTraceListener), &pBlock));
      items_ = static_cast<HYTraceListener*>(pBlock);
    }
    // count_ is both the loop index and the number of references held. It moves on only after
    // YObjectRef succeeded: if the second of three listeners fails, count_ is 1 and the destructor
    // releases just the first.
    for (; count_ < count; ++count_) {
      items_[count_] = ListenerAt(hSource, count_);
      Y_CHECK(YObjectRef(reinterpret_cast<HYObject>(items_[count_])));
    }
    return Y_OK;
  }
  YInt32 Count() const { return count_; }
  HYTraceListener At(YInt32 index) const { return items_[index]; }

 private:
  static constexpr YInt32 kInline = 4;
  HYTraceListener inline_[kInline] = {};
  // Points into the object itself until Take needs a block, which is why the object must stay
  // where it was built.
  HYTraceListener* items_ = inline_;
  YInt32 count_ = 0;
};

// Delivers one event: the checks, the level, the event cache, and the walk
// over the listeners, each flushed right after it when AutoFlush is on.
template <typename Deliver>
YResult DeliverEvent(HYTraceSource hSource, YTraceEventType eventType, Deliver deliver) {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  // Comes before the level test, so an invalid event type is reported even when its value would
  // have had the event dropped.
  if (!YTraceEventTypeIsValid(eventType)) {
    return Y_REPORT_INVALID_ENUM(eventType);
  }
  // Types are compared by number, and a type equal to the level passes: at a level of value 4,
  // types of value 4 and below are delivered and one of value 5 is dropped. A dropped event
  // returns Y_OK, so the caller cannot tell it from a delivered one.
  if (static_cast<YInt32>(eventType) > static_cast<YInt32>(Level(hSource).load(std::memory_order_relaxed))) {
    return Y_OK;
  }
  // The reference obtained here is released after the delivery. From this point failures are
  // carried in result instead of being returned at once, so that every path reaches that release.
  HYTraceEventCache hCache = nullptr;
  Y_CHECK(YTraceEventCacheGetCurrent(&hCache));
  YBoolean useGlobalLock = Y_TRUE;
  YBoolean autoFlush = Y_FALSE;
  YResult result = YTraceGetUseGlobalLock(&useGlobalLock);
  if (Y_SUCCEEDED(result)) result = YTraceGetAutoFlush(&autoFlush);
  if (Y_SUCCEEDED(result)) {
    // The copy is taken under the lock; without UseGlobalLock the lock is
    // left before the delivery.
    ListenerCopy listeners;
    // Declared after the copy on purpose: destructors run in reverse order, so this guard leaves
    // the lock before the copy drops its references. If one of them is the last reference to a
    // listener, the listener is not torn down under this guard.
    HeldTraceLock lock;
    result = listeners.Take(hSource);
    // With UseGlobalLock on, the guard stays held through the loop, so events that other threads
    // send under the same setting wait their turn. With it off, several threads can be inside the
    // same listener at once. A failed Take is safe to pass through here, because the loop tests
    // result first.
    if (useGlobalLock == 0) lock.Leave();
    // The first failure ends the walk: if the second of three listeners fails, the third does not
    // get the event, while the first has already received it.
    for (YInt32 i = 0; i < listeners.Count() && Y_SUCCEEDED(result); ++i) {
      HYTraceListener hListener = listeners.At(i);
      result = deliver(hListener, hCache);
      // The flush is skipped after a failed delivery, and a failed flush counts like a failed
      // delivery and stops the walk.
      if (Y_SUCCEEDED(result) && autoFlush) result = YTraceListenerFlush(hListener);
    }
  }
  // Done on success and failure alike. A failure of the delivery takes precedence; a failed
  // release is reported only when everything before it succeeded.
  YResult releaseResult = YObjectUnref(reinterpret_cast<HYObject>(hCache));
  if (Y_FAILED(result)) return result;
  return Y_FAILED(releaseResult) ? releaseResult : Y_OK;
}

// Keeps the rule that the list holds nothing but trace listeners, which the cast in ListenerAt
// relies on. Both ways of storing a handle, set and insert, go through it.
YResult CheckListenerArgument(HYTraceListener hValue) {
  Y_CHECK_ARG_KIND(hValue, YTraceListener);
  return Y_OK;
}

}  // namespace

// ---- Creation and properties --------------------------------------------------------------

extern "C" YResult YTraceSourceCreateEx(HYString hName, YTraceEventType traceLevel, HYTraceSource* phSource) noexcept {
  // The name and level are checked before the output pointer is touched, so after either of these
  // errors *phSource still has its old value; later failures leave it NULL.
  if (YStringIsNullOrEmpty(hName)) return Y_REPORT(Y_E_INVALID_ARGUMENT, u"hName is NULL or an empty string", u"hName");
  if (!YTraceLevelIsValid(traceLevel)) {
    return Y_REPORT_INVALID_ENUM(traceLevel);
  }
  Y_CHECK_ARG_NULL(phSource);
  *phSource = nullptr;
  HYObject hObject = nullptr;
  Y_CHECK(YObjectCreate(YTraceSourceTypeOf, &hObject));
  if (hObject == nullptr) return Y_REPORT_CODE(Y_E_NULL_OBJECT_REFERENCE);
  HYTraceSource hSource = SourceOfUnchecked(hObject);
  // The element type is recorded in the list, and the list functions below pass it back as
  // elementType to state what they read or store.
  YResult result = YListInitByTypeOf(&hSource->listeners, sizeof(HYTraceListener), YTraceListenerTypeOf);
  if (Y_SUCCEEDED(result)) result = YStringClone(hName, &hSource->hName);
  if (Y_SUCCEEDED(result)) {
    // A plain write is enough, as no other thread can know the source yet. It has to come before
    // the configuration step, which gets a source with its list, name and level in place and whose
    // changes would otherwise be overwritten.
    hSource->level = traceLevel;
    result = YTraceConfigureSource(hSource);
  }
  if (Y_FAILED(result)) {
    // Drops the creation reference of the half-made source; the caller gets the original failure,
    // not one from the clean-up.
    YObjectUnrefKeepError(hObject);
    return result;
  }
  *phSource = hSource;
  return Y_OK;
}

// The wrapped name is handed on inside the lambda only; the source keeps the string that
// YStringClone gives it in YTraceSourceCreateEx.
extern "C" YResult YTraceSourceCreateExA(const YAChar* szName, YTraceEventType traceLevel,
                                         HYTraceSource* phSource) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTraceSourceCreateEx(hName, traceLevel, phSource);
  });
}

extern "C" YResult YTraceSourceCreateExW(const YWChar* szName, YTraceEventType traceLevel,
                                         HYTraceSource* phSource) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) {
    return YTraceSourceCreateEx(hName, traceLevel, phSource);
  });
}

// ytetNone is just the starting level: YTraceConfigureSource runs after it is set, and
// YTraceSourceSetLevel can change it later.
extern "C" YResult YTraceSourceCreate(HYString hName, HYTraceSource* phSource) noexcept {
  return YTraceSourceCreateEx(hName, ytetNone, phSource);
}

extern "C" YResult YTraceSourceCreateA(const YAChar* szName, HYTraceSource* phSource) noexcept {
  return YTraceSourceCreateExA(szName, ytetNone, phSource);
}

extern "C" YResult YTraceSourceCreateW(const YWChar* szName, HYTraceSource* phSource) noexcept {
  return YTraceSourceCreateExW(szName, ytetNone, phSource);
}

// Installed as the dispose slot of the type record at the end, where it gives up what creation
// acquired: the listener list and the name.
extern "C" YResult YTraceSourceDispose(HYObject hObject) noexcept {
  Y_CHECK_ARG_KIND(hObject, YTraceSource);
  HYTraceSource hSource = SourceOfUnchecked(hObject);
  Y_CHECK(YListDispose(&hSource->listeners));
  YStringUnref(hSource->hName);
  // Cleared so that the released string cannot be reached or released again through the record.
  hSource->hName = nullptr;
  return Y_OK;
}

// Needs no lock, because the name is set during creation and then stays the same until dispose.
// The caller receives a string of its own to release with YStringUnref.
extern "C" YResult YTraceSourceGetName(HYTraceSource hSource, HYString* phValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  Y_CHECK_ARG_NULL(phValue);
  return YStringClone(hSource->hName, phValue);
}

extern "C" YResult YTraceSourceGetLevel(HYTraceSource hSource, YTraceEventType* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  Y_CHECK_ARG_NULL(pValue);
  *pValue = Level(hSource).load(std::memory_order_relaxed);
  return Y_OK;
}

// Takes effect for events that have not yet reached the comparison in DeliverEvent; one already
// past it is still delivered. Levels are validated by YTraceLevelIsValid, a different test from
// the one for event types.
extern "C" YResult YTraceSourceSetLevel(HYTraceSource hSource, YTraceEventType value) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  Y_CHECK_ARG_ENUM(YTraceLevelIsValid(value), value);
  Level(hSource).store(value, std::memory_order_relaxed);
  return Y_OK;
}

// ---- The listener list ----------------------------------------------------------------------

extern "C" YResult YTraceSourceGetListenerCount(HYTraceSource hSource, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  // The returned count is a snapshot: the lock is left on return, so another thread may change the
  // list before the caller uses the number.
  HeldTraceLock lock;
  return YListGetCount(&hSource->listeners, pValue);
}

extern "C" YResult YTraceSourceGetListenerCapacity(HYTraceSource hSource, YInt32* pValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  HeldTraceLock lock;
  return YListGetCapacity(&hSource->listeners, pValue);
}

extern "C" YResult YTraceSourceSetListenerCapacity(HYTraceSource hSource, YInt32 value) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  HeldTraceLock lock;
  return YListSetCapacity(&hSource->listeners, value);
}

extern "C" YResult YTraceSourceGetListener(HYTraceSource hSource, YInt32 index, HYTraceListener* phValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  // Held across the whole read, so that no other thread can remove the listener between the lookup
  // and the handing out of its handle.
  HeldTraceLock lock;
  return YListGet(&hSource->listeners, index, hSource->listeners.elementType, phValue, sizeof *phValue);
}

extern "C" YResult YTraceSourceSetListener(HYTraceSource hSource, YInt32 index, HYTraceListener hValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  // The listener is checked before the lock is entered, so a wrong argument is refused without
  // waiting for other threads.
  Y_CHECK(CheckListenerArgument(hValue));
  HeldTraceLock lock;
  return YListSet(&hSource->listeners, index, hSource->listeners.elementType, &hValue, sizeof hValue);
}

// An index equal to the current count appends, which is how YTraceSourceAddListener uses it.
extern "C" YResult YTraceSourceInsertListener(HYTraceSource hSource, YInt32 index, HYTraceListener hValue) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  Y_CHECK(CheckListenerArgument(hValue));
  HeldTraceLock lock;
  return YListInsert(&hSource->listeners, index, hSource->listeners.elementType, &hValue, sizeof hValue);
}

// The index is interpreted at the time of the call; a position found in an earlier call may belong
// to another listener by now if other threads change the list.
extern "C" YResult YTraceSourceRemoveListenerAt(HYTraceSource hSource, YInt32 index) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  HeldTraceLock lock;
  return YListRemoveAt(&hSource->listeners, index);
}

extern "C" YResult YTraceSourceAddListener(HYTraceSource hSource, HYTraceListener hListener) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  // Entered here as well as inside the insert, which the recursive lock allows, so that the count
  // stays valid as the index. Without it, another thread adding a fourth listener after a count of
  // 3 was read would leave this one inserted at index 3, ahead of the newer one, and a removal
  // would put the index past the end.
  HeldTraceLock lock;
  return YTraceSourceInsertListener(hSource, hSource->listeners.count, hListener);
}

// Removes the first listener whose name matches and leaves later ones of the same name in place.
// When none matches, the list is unchanged and the result is still Y_OK.
extern "C" YResult YTraceSourceRemoveListener(HYTraceSource hSource, HYString hName) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  Y_CHECK_ARG_NULL_AS(hName, hValue);
  // Covers both the search and the removal, so that the index found still names the same listener
  // when it is removed.
  HeldTraceLock lock;
  for (YInt32 i = 0; i < hSource->listeners.count; ++i) {
    HYString hListenerName = nullptr;
    Y_CHECK(YTraceListenerGetName(ListenerAt(hSource, i), &hListenerName));
    YBoolean equal = Y_FALSE;
    YResult result = YStringEquals(hListenerName, hName, Y_FALSE, &equal);
    // Released before the result is looked at, so that the failure, match and no-match paths all
    // give the name back.
    YStringUnref(hListenerName);
    if (Y_FAILED(result)) return result;
    // Returns straight after the removal; going on would skip an element, since the following ones
    // move down by one.
    if (equal) return YListRemoveAt(&hSource->listeners, i);
  }
  return Y_OK;
}

extern "C" YResult YTraceSourceRemoveListenerA(HYTraceSource hSource, const YAChar* szName) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) { return YTraceSourceRemoveListener(hSource, hName); });
}

extern "C" YResult YTraceSourceRemoveListenerW(HYTraceSource hSource, const YWChar* szName) noexcept {
  return ycore::WithWrappedText(szName, [&](HYString hName) { return YTraceSourceRemoveListener(hSource, hName); });
}

extern "C" YResult YTraceSourceClearListeners(HYTraceSource hSource) noexcept {
  Y_CHECK_ARG_KIND(hSource, YTraceSource);
  HeldTraceLock lock;
  return YListClear(&hSource->listeners);
}

// ---- Tracing ---------------------------------------------------------------------------

extern "C" YResult YTraceSourceTraceEvent(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          HYString hMessage) noexcept {
  // hMessage goes to the listeners as it came, the same handle for each, with the source's name as
  // the origin of the event.
  return DeliverEvent(hSource, eventType, [&](HYTraceListener hListener, HYTraceEventCache hCache) {
    return YTraceListenerTraceEvent(hListener, hCache, hSource->hName, eventType, id, hMessage);
  });
}

extern "C" YResult YTraceSourceTraceEventA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                           const YAChar* szMessage) noexcept {
  // The wrapping comes before the level test in DeliverEvent, so it is done even for an event that
  // is then dropped.
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceEvent(hSource, eventType, id, hMessage);
  });
}

extern "C" YResult YTraceSourceTraceEventW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                           const YWChar* szMessage) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceEvent(hSource, eventType, id, hMessage);
  });
}

// Formatting is left to the listeners, so an event dropped by its level costs none, and a source
// without listeners never reads the arguments.
extern "C" YResult YTraceSourceTraceEventFormatV(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                                 HYString hFormat, va_list args) noexcept {
  return DeliverEvent(hSource, eventType, [&](HYTraceListener hListener, HYTraceEventCache hCache) {
    // Each listener formats the text itself, from its own copy of the list.
    va_list copy;
    // Reading a va_list uses it up. args itself is never read here and stays at the first
    // argument, so the second listener sees the same values as the first.
    va_copy(copy, args);
    YResult result = YTraceListenerTraceEventFormatV(hListener, hCache, hSource->hName, eventType, id, hFormat, copy);
    // Each va_copy needs its va_end on every path, so the result is stored first and returned
    // after it.
    va_end(copy);
    return result;
  });
}

extern "C" YResult YTraceSourceTraceEventFormatVA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                                  const YAChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTraceSourceTraceEventFormatV(hSource, eventType, id, hFormat, args);
  });
}

extern "C" YResult YTraceSourceTraceEventFormatVW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                                  const YWChar* szFormat, va_list args) noexcept {
  return ycore::WithWrappedText(szFormat, [&](HYString hFormat) {
    return YTraceSourceTraceEventFormatV(hSource, eventType, id, hFormat, args);
  });
}

extern "C" YResult YTraceSourceTraceEventFormat(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                                HYString hFormat, ...) noexcept {
  // The macro supplies the args that the call names; its second argument is the last named
  // parameter, after which the variable arguments begin.
  Y_VARIADIC_FORM(YTraceSourceTraceEventFormatV(hSource, eventType, id, hFormat, args), hFormat);
}

extern "C" YResult YTraceSourceTraceEventFormatA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                                 const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceEventFormatVA(hSource, eventType, id, szFormat, args), szFormat);
}

extern "C" YResult YTraceSourceTraceEventFormatW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                                 const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceEventFormatVW(hSource, eventType, id, szFormat, args), szFormat);
}

// hData is passed through without a check of its own here, so what a listener makes of it, NULL
// included, is decided by the listener call.
extern "C" YResult YTraceSourceTraceData(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                         HYString hMessage, HYObject hData) noexcept {
  return DeliverEvent(hSource, eventType, [&](HYTraceListener hListener, HYTraceEventCache hCache) {
    return YTraceListenerTraceData(hListener, hCache, hSource->hName, eventType, id, hMessage, hData);
  });
}

extern "C" YResult YTraceSourceTraceDataA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          const YAChar* szMessage, HYObject hData) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceData(hSource, eventType, id, hMessage, hData);
  });
}

extern "C" YResult YTraceSourceTraceDataW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                          const YWChar* szMessage, HYObject hData) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceData(hSource, eventType, id, hMessage, hData);
  });
}

// The caller's array is not copied: each listener gets the same pointer and count, so the array
// must stay valid and hold count elements until the call returns.
extern "C" YResult YTraceSourceTraceDataArray(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                              HYString hMessage, const HYObject* arhData, YInt32 count) noexcept {
  return DeliverEvent(hSource, eventType, [&](HYTraceListener hListener, HYTraceEventCache hCache) {
    return YTraceListenerTraceDataArray(hListener, hCache, hSource->hName, eventType, id, hMessage, arhData, count);
  });
}

extern "C" YResult YTraceSourceTraceDataArrayA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                               const YAChar* szMessage, const HYObject* arhData,
                                               YInt32 count) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceDataArray(hSource, eventType, id, hMessage, arhData, count);
  });
}

extern "C" YResult YTraceSourceTraceDataArrayW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                               const YWChar* szMessage, const HYObject* arhData,
                                               YInt32 count) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceDataArray(hSource, eventType, id, hMessage, arhData, count);
  });
}

// The variable arguments carry no length of their own, so count must match the number really
// passed; a larger one would have a listener read past them.
extern "C" YResult YTraceSourceTraceDataListV(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                              HYString hMessage, YInt32 count, va_list args) noexcept {
  return DeliverEvent(hSource, eventType, [&](HYTraceListener hListener, HYTraceEventCache hCache) {
    va_list copy;
    // A fresh copy per listener, as in the format form: the first listener's walk over the data
    // would otherwise leave nothing valid for the next.
    va_copy(copy, args);
    YResult result =
        YTraceListenerTraceDataListV(hListener, hCache, hSource->hName, eventType, id, hMessage, count, copy);
    va_end(copy);
    return result;
  });
}

extern "C" YResult YTraceSourceTraceDataListVA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                               const YAChar* szMessage, YInt32 count, va_list args) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceDataListV(hSource, eventType, id, hMessage, count, args);
  });
}

extern "C" YResult YTraceSourceTraceDataListVW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                               const YWChar* szMessage, YInt32 count, va_list args) noexcept {
  return ycore::WithWrappedText(szMessage, [&](HYString hMessage) {
    return YTraceSourceTraceDataListV(hSource, eventType, id, hMessage, count, args);
  });
}

extern "C" YResult YTraceSourceTraceDataList(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                             HYString hMessage, YInt32 count, ...) noexcept {
  // Here count is the last named parameter, so the data objects start right after it, and not
  // after the message.
  Y_VARIADIC_FORM(YTraceSourceTraceDataListV(hSource, eventType, id, hMessage, count, args), count);
}

extern "C" YResult YTraceSourceTraceDataListA(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                              const YAChar* szMessage, YInt32 count, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceDataListVA(hSource, eventType, id, szMessage, count, args), count);
}

extern "C" YResult YTraceSourceTraceDataListW(HYTraceSource hSource, YTraceEventType eventType, YInt32 id,
                                              const YWChar* szMessage, YInt32 count, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceDataListVW(hSource, eventType, id, szMessage, count, args), count);
}

// A shorthand with the fixed type ytetInformation and id 0. It is filtered like other events, so
// it is dropped while the source's level is below ytetInformation.
extern "C" YResult YTraceSourceTraceInformation(HYTraceSource hSource, HYString hMessage) noexcept {
  return YTraceSourceTraceEvent(hSource, ytetInformation, 0, hMessage);
}

extern "C" YResult YTraceSourceTraceInformationA(HYTraceSource hSource, const YAChar* szMessage) noexcept {
  return YTraceSourceTraceEventA(hSource, ytetInformation, 0, szMessage);
}

extern "C" YResult YTraceSourceTraceInformationW(HYTraceSource hSource, const YWChar* szMessage) noexcept {
  return YTraceSourceTraceEventW(hSource, ytetInformation, 0, szMessage);
}

// The caller's va_list goes on unread to the event form, which makes the copies, so no copy is
// needed here.
extern "C" YResult YTraceSourceTraceInformationFormatV(HYTraceSource hSource, HYString hFormat,
                                                       va_list args) noexcept {
  return YTraceSourceTraceEventFormatV(hSource, ytetInformation, 0, hFormat, args);
}

extern "C" YResult YTraceSourceTraceInformationFormatVA(HYTraceSource hSource, const YAChar* szFormat,
                                                        va_list args) noexcept {
  return YTraceSourceTraceEventFormatVA(hSource, ytetInformation, 0, szFormat, args);
}

extern "C" YResult YTraceSourceTraceInformationFormatVW(HYTraceSource hSource, const YWChar* szFormat,
                                                        va_list args) noexcept {
  return YTraceSourceTraceEventFormatVW(hSource, ytetInformation, 0, szFormat, args);
}

extern "C" YResult YTraceSourceTraceInformationFormat(HYTraceSource hSource, HYString hFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceInformationFormatV(hSource, hFormat, args), hFormat);
}

extern "C" YResult YTraceSourceTraceInformationFormatA(HYTraceSource hSource, const YAChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceInformationFormatVA(hSource, szFormat, args), szFormat);
}

extern "C" YResult YTraceSourceTraceInformationFormatW(HYTraceSource hSource, const YWChar* szFormat, ...) noexcept {
  Y_VARIADIC_FORM(YTraceSourceTraceInformationFormatVW(hSource, szFormat, args), szFormat);
}

// ---- The YTraceSource type -------------------------------------------------------------

namespace {

// Ties the pieces together for the object system: instanceSize has to cover the whole
// YTraceSource_, since the functions above use its fields behind the header, and the dispose slot
// names the function that releases them.
constexpr YObjectTypeRecord kTraceSourceRecord = ycore::ObjectRecord(YCoreModuleOf, {
    .name = u"YTraceSource",
    .instanceSize = sizeof(YTraceSource_),
    .dispose = YTraceSourceDispose,
});

}  // namespace

// Builds the type's functions from the record; YTraceSourceCreateEx passes YTraceSourceTypeOf to
// YObjectCreate to make its instances.
Y_DEFINE_TYPE_FUNCTIONS(YTraceSource, kTraceSourceRecord);
