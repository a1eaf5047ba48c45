// Tests of media module.
#include "media/image/image_private.h"

#include <gtest/gtest.h>
