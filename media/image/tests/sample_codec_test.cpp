// Tests of sample codec.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
