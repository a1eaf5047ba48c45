// Speed of the general conversion mode beside plain loops over the same
// double formulas, and the cost of creating a conversion.
#include "media/image/image_private.h"

#include <benchmark/benchmark.h>
