// Speed of the fast RGB-to-gray kernel: SIMD and scalar forms beside a
// memcpy of the same source bytes.
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>
