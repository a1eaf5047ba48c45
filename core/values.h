/* YCore's values: number format strings and the formatting and parsing of
 * integer-like values.  Plain C. */
#ifndef Y_CORE_VALUES_H
#define Y_CORE_VALUES_H

#include "core/core.h"
#include "core/text.h"

/* ---- Number format strings ------------------------------------------------ */

/* ---- Integer formatting --------------------------------------------------- */

/* ---- Integer parsing ------------------------------------------------------ */

#endif
