// Tests of value range.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
