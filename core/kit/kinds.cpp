// The slow path of the kind check: the instance test proper, which takes a
// reference on the kind's type, and the variable that type is published in,
// kept for the fast path.
#include "core/kit/kit.h"

YResult ycore::CheckKindSlow(HYObject hObject, YTypeOfProc pTypeOf, HYType** ppVariable) noexcept {
  HYType hType = nullptr;
  Y_CHECK(pTypeOf(&hType));
  HYType* pVariable = hType->typeVariable;
  YObjectUnref(TypeAsObject(hType));
  if (pVariable != nullptr) std::atomic_ref<HYType*>(*ppVariable).store(pVariable, std::memory_order_relaxed);
  return CheckInstanceOf(hObject, pTypeOf);
}
