# The public headers of every module, in the order they build on each other:
# one list for the headers' self-compile tests (core/tests), the check that
# the shared library exports exactly what they declare, the install and the
# umbrella ybio.h.  They include each other by relative paths ("core.h",
# "../core/core.h"), so that they work both from the source tree (-I<source>,
# #include "core/core.h") and installed (-I<prefix>/include,
# #include <ybio/core/core.h>).
set(Y_PUBLIC_HEADERS
  core/core.h
  core/types.h
  core/text.h
  core/values/number_text.h
  core/values/primitive_types.h
  core/values/floating_point.h
  core/values/struct_types.h
  core/values/enum_types.h
  core/values/date_time.h
  core/values/boxed_values.h
  core/values/descriptors.h
  core/values.h
  core/io.h
  core/trace.h
  core/plugin.h
  media/image.h
  media/formats.h
  biometrics/records.h
  biometrics/extractor.h
  biometrics/matcher.h
)

# The version header, made from project(VERSION) into the build tree's
# include folder (on the include path of ycore, and so of every module and
# test, and of the header tests); installed beside core/core.h.  Not in the
# list above: it has no source in the tree and declares no function.
set(Y_VERSION_HEADER core/version.h)
set(Y_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/core/version.h.in ${Y_GENERATED_INCLUDE_DIR}/${Y_VERSION_HEADER} @ONLY)

# The umbrella: the list above in its order, then the version header, and
# nothing else (core/tests checks that it says so); installed at the top of
# include/ybio/.
set(Y_UMBRELLA_HEADER ybio.h)
