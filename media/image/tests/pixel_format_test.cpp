// Tests of pixel format.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
