/** \file
 * The whole C interface in one header: the public headers in the order they
 * build on each other, then the version. */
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
