// What the value files share inside the library: the cache of the shared
// texts of the primitive types ("NaN", "Infinity", "True", "False").
#pragma once

#include "core/values.h"

namespace ycore {

// The shared texts, indexed by this enum.
enum class PrimitiveText : int { NaN = 0, Infinity = 1, True = 2, False = 3 };
constexpr int kPrimitiveTextCount = 4;

// The shared text, created on first use: *phValue receives the string
// without a new reference (the cache keeps it until the core shuts down).
// After shut-down has started nothing is created and *phValue is NULL, which
// reads as the empty text.  Returns Y_OK or the failure to create it.
YResult PrimitiveTextGet(PrimitiveText text, HYString* phValue) noexcept;

}  // namespace ycore
