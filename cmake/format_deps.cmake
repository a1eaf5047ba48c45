# The image formats' libraries as interface targets, one per library:
#   y_dep_zlib, y_dep_png, y_dep_jpeg, y_dep_openjpeg, y_dep_lcms2
# Natively they are Debian's packages.  The Windows build links static builds
# of the same libraries from a prefix of its own; where that prefix is not
# there the targets are not defined, and a format that needs one keeps its
# placeholder in that build (test with if(TARGET y_dep_...)).
include_guard(GLOBAL)

if(NOT WIN32)
  find_package(ZLIB REQUIRED)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(OpenJPEG CONFIG REQUIRED)
  find_path(Y_LCMS2_INCLUDE_DIR lcms2.h REQUIRED)
  find_library(Y_LCMS2_LIBRARY lcms2 REQUIRED)

  add_library(y_dep_zlib INTERFACE)
  target_link_libraries(y_dep_zlib INTERFACE ZLIB::ZLIB)
  add_library(y_dep_png INTERFACE)
  target_link_libraries(y_dep_png INTERFACE PNG::PNG)
  add_library(y_dep_jpeg INTERFACE)
  target_link_libraries(y_dep_jpeg INTERFACE JPEG::JPEG)
  add_library(y_dep_openjpeg INTERFACE)
  target_include_directories(y_dep_openjpeg SYSTEM INTERFACE ${OPENJPEG_INCLUDE_DIRS})
  target_link_libraries(y_dep_openjpeg INTERFACE openjp2)
  add_library(y_dep_lcms2 INTERFACE)
  target_include_directories(y_dep_lcms2 SYSTEM INTERFACE ${Y_LCMS2_INCLUDE_DIR})
  target_link_libraries(y_dep_lcms2 INTERFACE ${Y_LCMS2_LIBRARY})
endif()
