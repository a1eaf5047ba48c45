// Tests of conversion.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
