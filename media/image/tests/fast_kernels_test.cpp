// Tests of fast kernels.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
