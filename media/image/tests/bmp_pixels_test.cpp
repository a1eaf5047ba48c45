// Tests of BMP pixel data.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
