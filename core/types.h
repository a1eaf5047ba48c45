/* YCore's object and type system. */
#ifndef Y_CORE_TYPES_H
#define Y_CORE_TYPES_H

#include "core/core.h"

#endif
