/** \file
 * YCore's values: number format strings, the formatting and parsing of
 * integer-like and floating-point values, the primitive, struct and time
 * types, the value cast engine and the boxed YValue.  Plain C.  Each concept
 * has a header of its own under core/values/; this one includes them all. */
#ifndef Y_CORE_VALUES_H
#define Y_CORE_VALUES_H

#include "core.h"
#include "text.h"
#include "types.h"

#include "values/number_text.h"
#include "values/primitive_types.h"
#include "values/floating_point.h"
#include "values/struct_types.h"
#include "values/enum_types.h"
#include "values/date_time.h"
#include "values/boxed_values.h"
#include "values/descriptors.h"

#endif
