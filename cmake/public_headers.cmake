# The public headers of every module, in the order they build on each other:
# one list for the headers' self-compile tests (core/tests) and the check
# that the shared library exports exactly what they declare.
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
