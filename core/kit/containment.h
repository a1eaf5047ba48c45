// Objects that hold other objects (a property bag's values, a boxed value's
// objects, a template's parts) and the check that keeps an object from
// holding itself, directly or through the objects it holds: such an object
// would never be freed, and every walk over it would recurse without end.
// Private to the library: module code includes it, the C headers do not.
#pragma once

#include "core/core.h"
#include "core/types.h"

namespace ycore {

// What a holder's walk hands each object it holds (NULL ones skipped);
// Visit returns false to end the walk early.
class HeldVisitor {
 public:
  virtual bool Visit(HYObject hHeld) noexcept = 0;

 protected:
  ~HeldVisitor() = default;
};

// Hands visitor each object hObject (an instance of the holder's kind)
// holds directly.
using HeldObjectsWalk = void (*)(HYObject hObject, HeldVisitor& visitor) noexcept;

// Makes the walk of the objects of kind pTypeOf known to the check; a kind
// registers its walk before its first instance can hold anything (its
// instance's initialisation does).  Registering a kind again changes
// nothing; the table holds a few kinds (-4 past them).
YResult RegisterHolder(YTypeOfProc pTypeOf, HeldObjectsWalk walk) noexcept;

// -10 "The object would contain itself" (naming szParameter) when hValue is
// hHolder or holds it, directly or through the objects it holds; Y_OK for a
// NULL hValue.  Called by every function that makes hHolder hold hValue,
// before it does.
YResult CheckNotContaining(HYObject hHolder, HYObject hValue, const YWChar* szParameter) noexcept;

}  // namespace ycore
