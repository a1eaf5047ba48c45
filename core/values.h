/* YCore's values: number format strings, the formatting and parsing of
 * integer-like and floating-point values, the primitive, struct and time
 * types, the value cast engine and the boxed YValue.  Plain C.  Each concept
 * has a header of its own under core/values/; this one includes them all. */
#ifndef Y_CORE_VALUES_H
#define Y_CORE_VALUES_H

#include "core/core.h"
#include "core/text.h"
#include "core/types.h"

#include "core/values/number_text.h"
#include "core/values/primitive_types.h"
#include "core/values/floating_point.h"
#include "core/values/struct_types.h"
#include "core/values/enum_types.h"
#include "core/values/date_time.h"
#include "core/values/boxed_values.h"
#include "core/values/descriptors.h"

#endif
