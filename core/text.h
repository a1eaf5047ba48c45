/* YCore's text: the immutable, reference-counted YString, its comparison,
 * search, editing, splitting and joining, the YStringBuilder, composite
 * format strings and the YEncoding conversions.  Plain C.
 *
 * A NULL HYString is the empty string wherever a string is read. */
#ifndef Y_CORE_TEXT_H
#define Y_CORE_TEXT_H

#include "core/core.h"
#include "core/types.h"

#include <stdarg.h>

/* ---- Characters ----------------------------------------------------------- */

/* ---- Encodings ------------------------------------------------------------ */

/* ---- Strings: representation and lifetime -------------------------------- */

/* ---- Strings: comparison, hashing and search ----------------------------- */

/* ---- Strings: editing and copying out ------------------------------------- */

/* ---- Strings: splitting, concatenation and joining ----------------------- */

/* ---- String builder -------------------------------------------------------- */

/* ---- Composite format strings --------------------------------------------- */

#endif
