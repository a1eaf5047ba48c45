// The fixed-point sine and cosine table of the finger matcher, which the
// feature extractor and the adapter's compact template toolkit use too, so
// that every direction in the library turns by the same numbers.  The
// matching's internal contract includes it; code outside the biometrics
// module includes this header alone.
#pragma once

#include "core/core.h"

// 256 sines then 256 cosines of a / 256 turns, times 16384, rounded.
const YInt32* YFSineCosineTable() noexcept;
