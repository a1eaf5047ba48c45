// The type records of the format codes and of the pixel type, extra
// channel and channel format enumerations.
#include "media/image/image_private.h"
