// Tests of dst palette.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
