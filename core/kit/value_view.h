// What a boxed value or array holds, read in place without taking
// references: for module code whose fast paths look at an array's stored
// values directly (an image's pixel writes), without the value's layout.
#pragma once

#include "core/core.h"
#include "core/types.h"

namespace ycore {

// The stored contents of a YValue or YArray.  The type and the values belong
// to the value (no new reference): they stay valid while the caller holds it.
struct ValueView {
  HYType hType = nullptr;         // NULL only for a value made without content
  YAttributes attributes = 0;     // yaArray for arrays
  const void* pValues = nullptr;  // NULL when size is 0
  YSizeType size = 0;             // bytes at pValues
  YInt32 length = 0;              // elements (1 for a single value)
};

// hValue is a YValue or a YArray: the caller has checked its kind.
ValueView ViewValueUnchecked(HYObject hValue) noexcept;

// True when casting the viewed value to an array of its own type needs no
// conversion, so that the cast would hand back the value itself: the
// decision YValueCast makes, without its checks and references.
bool ViewCastsToOwnArrayUnchanged(const ValueView& view) noexcept;

}  // namespace ycore
