/* ybio: the whole C interface of the fingerprint library in one header.  A
 * program compiles with -I<prefix>/include (what ybio.pc and the CMake
 * package ybio::ybio give) and writes #include <ybio/ybio.h>, or includes a
 * single header as <ybio/core/core.h>. */
#ifndef Y_YBIO_H
#define Y_YBIO_H

/* The list of cmake/public_headers.cmake, in its order, then the version. */
#include "core/core.h"
#include "core/types.h"
#include "core/text.h"
#include "core/values/number_text.h"
#include "core/values/primitive_types.h"
#include "core/values/floating_point.h"
#include "core/values/struct_types.h"
#include "core/values/enum_types.h"
#include "core/values/date_time.h"
#include "core/values/boxed_values.h"
#include "core/values/descriptors.h"
#include "core/values.h"
#include "core/io.h"
#include "core/trace.h"
#include "core/plugin.h"
#include "media/image.h"
#include "media/formats.h"
#include "biometrics/records.h"
#include "biometrics/extractor.h"
#include "biometrics/matcher.h"
#include "core/version.h"

#endif
