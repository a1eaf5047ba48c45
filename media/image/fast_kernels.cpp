// The integer kernels of the most frequent 8- and 16-bit conversions with
// default ranges and the table that chooses them.
#include "media/image/image_private.h"

namespace ymedia {

std::atomic<bool> gForceScalarKernels{false};
std::atomic<bool> gDisableFastPaths{false};

}  // namespace ymedia
