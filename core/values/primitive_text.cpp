// The shared texts of the primitive value types: "NaN" and "Infinity" for
// floating-point text, "True" and "False" for Boolean text.  Each is made on
// first use and installed by compare-exchange; the core's shut-down releases
// them, and after that they are not made again.
#include "core/values/values_private.h"

#include "core/runtime/runtime_private.h"

#include <atomic>

namespace {

constexpr const YWChar* kTexts[] = {
    u"NaN",       // PrimitiveText::NaN
    u"Infinity",  // PrimitiveText::Infinity
    u"True",      // PrimitiveText::True
    u"False",     // PrimitiveText::False
};
static_assert(sizeof kTexts / sizeof kTexts[0] == ycore::kPrimitiveTextCount);

std::atomic<HYString> gTexts[ycore::kPrimitiveTextCount];

}  // namespace

namespace ycore {

YResult PrimitiveTextGet(PrimitiveText text, HYString* phValue) noexcept {
  std::atomic<HYString>& slot = gTexts[static_cast<int>(text)];
  HYString hValue = slot.load(std::memory_order_acquire);
  if (hValue == nullptr && !CoreShutdownStarted()) {
    HYString hNew = nullptr;
    YResult result = YStringCreateW(kTexts[static_cast<int>(text)], -1, &hNew);
    if (Y_FAILED(result)) {
      *phValue = nullptr;
      return result;
    }
    HYString hExpected = nullptr;
    if (slot.compare_exchange_strong(hExpected, hNew, std::memory_order_acq_rel, std::memory_order_acquire)) {
      hValue = hNew;
    } else {
      YStringUnref(hNew);  // another thread installed its copy first
      hValue = hExpected;
    }
  }
  *phValue = hValue;
  return Y_OK;
}

}  // namespace ycore

extern "C" YResult YPrimitiveTextInit(void) noexcept { return Y_OK; }

extern "C" YResult YPrimitiveTextUninit(void) noexcept {
  for (std::atomic<HYString>& slot : gTexts) YStringUnref(slot.exchange(nullptr, std::memory_order_acq_rel));
  return Y_OK;
}
