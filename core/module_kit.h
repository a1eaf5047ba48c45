// The kit's entry, core/kit/kit.h, under the path the modules include.
#pragma once
#include "core/kit/kit.h"
