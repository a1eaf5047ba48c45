// The SSSE3 form of the RGB-to-gray kernel, chosen at run time.
#include "media/image/image_private.h"
