// The table of the kinds that hold other objects and the walk that tells
// whether an object would come to hold itself.
#include "core/kit/containment.h"

#include "core/kit/checks.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <vector>

namespace ycore {

namespace {

// The kinds whose instances hold objects: few (the bag, the boxed values,
// the template), registered once each and never removed.  A slot is taken
// by its kind first and its walk published after: a reader that sees the
// walk sees the kind.
constexpr int kHolderSlots = 16;
struct HolderSlot {
  std::atomic<YTypeOfProc> typeOf{nullptr};
  std::atomic<HeldObjectsWalk> walk{nullptr};
};
HolderSlot gHolders[kHolderSlots];

class Collector final : public HeldVisitor {
 public:
  explicit Collector(std::vector<HYObject>* pPending) noexcept : pending_(pPending) {}
  bool Visit(HYObject hHeld) noexcept override {
    try {
      pending_->push_back(hHeld);
    } catch (const std::bad_alloc&) {
      failed_ = true;
      return false;
    }
    return true;
  }
  bool failed() const noexcept { return failed_; }

 private:
  std::vector<HYObject>* pending_;
  bool failed_ = false;
};

}  // namespace

YResult RegisterHolder(YTypeOfProc pTypeOf, HeldObjectsWalk walk) noexcept {
  for (HolderSlot& slot : gHolders) {
    YTypeOfProc expected = nullptr;
    if (slot.typeOf.compare_exchange_strong(expected, pTypeOf, std::memory_order_acq_rel) ||
        expected == pTypeOf) {
      slot.walk.store(walk, std::memory_order_release);
      return Y_OK;
    }
  }
  return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
}

YResult CheckNotContaining(HYObject hHolder, HYObject hValue, const YWChar* szParameter) noexcept {
  if (hValue == nullptr) return Y_OK;
  // A walk over everything hValue holds, by a list of its own rather than by
  // recursion (a chain of holders may be long), each object taken once.
  try {
    std::vector<HYObject> pending{hValue};
    std::vector<HYObject> seen;
    Collector collector(&pending);
    while (!pending.empty()) {
      HYObject hObject = pending.back();
      pending.pop_back();
      if (hObject == hHolder) {
        return ycore::ReportInvalidArgument(u"The object would contain itself", szParameter);
      }
      auto at = std::lower_bound(seen.begin(), seen.end(), hObject);
      if (at != seen.end() && *at == hObject) continue;
      seen.insert(at, hObject);
      for (HolderSlot& slot : gHolders) {
        HeldObjectsWalk walk = slot.walk.load(std::memory_order_acquire);
        if (walk == nullptr) continue;
        YBoolean isInstance = Y_FALSE;
        Y_CHECK(YTypeIsInstanceByTypeOf(slot.typeOf.load(std::memory_order_relaxed), hObject, &isInstance));
        if (!isInstance) continue;
        walk(hObject, collector);
        if (collector.failed()) return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
      }
    }
  } catch (const std::bad_alloc&) {
    return Y_REPORT_CODE(Y_E_OUT_OF_MEMORY);
  }
  return Y_OK;
}

}  // namespace ycore
