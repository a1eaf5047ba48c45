# The image formats' libraries as interface targets, one per library:
#   y_dep_zlib, y_dep_png, y_dep_jpeg, y_dep_openjpeg, y_dep_lcms2
# Natively they are Debian's packages.  The Windows build links static builds
# of the same libraries from a prefix of its own, Y_WIN_DEPS_PREFIX (made by
# scripts/win-deps, which scripts/test runs), and zlib from Debian's
# libz-mingw-w64-dev; where no prefix is given the targets are not defined,
# and a format that needs one keeps its placeholder in that build (test with
# if(TARGET y_dep_...)).
include_guard(GLOBAL)

if(NOT WIN32)
  find_package(ZLIB REQUIRED)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  # OpenJPEG through its pkg-config file: Debian's CMake package of it names
  # the JPIP programs and library of another package (libopenjpip), and
  # every configure would warn of each missing file.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(Y_OPENJPEG REQUIRED IMPORTED_TARGET libopenjp2)
  find_path(Y_LCMS2_INCLUDE_DIR lcms2.h REQUIRED)
  find_library(Y_LCMS2_LIBRARY lcms2 REQUIRED)

  add_library(y_dep_zlib INTERFACE)
  target_link_libraries(y_dep_zlib INTERFACE ZLIB::ZLIB)
  add_library(y_dep_png INTERFACE)
  target_link_libraries(y_dep_png INTERFACE PNG::PNG)
  add_library(y_dep_jpeg INTERFACE)
  target_link_libraries(y_dep_jpeg INTERFACE JPEG::JPEG)
  add_library(y_dep_openjpeg INTERFACE)
  target_link_libraries(y_dep_openjpeg INTERFACE PkgConfig::Y_OPENJPEG)
  add_library(y_dep_lcms2 INTERFACE)
  target_include_directories(y_dep_lcms2 SYSTEM INTERFACE ${Y_LCMS2_INCLUDE_DIR})
  target_link_libraries(y_dep_lcms2 INTERFACE ${Y_LCMS2_LIBRARY})
else()
  set(Y_WIN_DEPS_PREFIX "" CACHE PATH "Static Windows builds of OpenJPEG, lcms2, libpng and libjpeg (scripts/win-deps)")
  if(Y_WIN_DEPS_PREFIX)
    # The static zlib: its import library libz.dll.a would make every
    # program need zlib1.dll.
    find_library(Y_WIN_ZLIB_LIBRARY NAMES libz.a DOC "Debian's static zlib for mingw-w64")
    find_path(Y_WIN_ZLIB_INCLUDE_DIR zlib.h DOC "Debian's zlib headers for mingw-w64")
    if(NOT Y_WIN_ZLIB_LIBRARY OR NOT Y_WIN_ZLIB_INCLUDE_DIR)
      message(FATAL_ERROR "libz.a for mingw-w64 not found (Debian package libz-mingw-w64-dev)")
    endif()
    # A prefix that was given must be whole: a library missing from it is an
    # error, not a format left out in silence.
    set(y_deps_include "${Y_WIN_DEPS_PREFIX}/include")
    set(y_deps_lib "${Y_WIN_DEPS_PREFIX}/lib")
    foreach(y_file IN ITEMS include/png.h include/jpeglib.h include/lcms2.h include/openjpeg-2.5/openjpeg.h
                            lib/libpng16.a lib/libjpeg.a lib/liblcms2.a lib/libopenjp2.a)
      if(NOT EXISTS "${Y_WIN_DEPS_PREFIX}/${y_file}")
        message(FATAL_ERROR "Y_WIN_DEPS_PREFIX=${Y_WIN_DEPS_PREFIX} has no ${y_file}: run scripts/win-deps")
      endif()
    endforeach()

    # Each library is an imported static library (so that CMake orders the
    # link line by their dependences: libpng before zlib, whatever order a
    # consumer names them in) behind its interface target.
    function(y_win_dep name library include_dir)
      add_library(y_win_${name} STATIC IMPORTED)
      set_target_properties(y_win_${name} PROPERTIES IMPORTED_LOCATION ${library})
      target_include_directories(y_win_${name} SYSTEM INTERFACE ${include_dir})
      target_link_libraries(y_win_${name} INTERFACE ${ARGN})
      add_library(y_dep_${name} INTERFACE)
      target_link_libraries(y_dep_${name} INTERFACE y_win_${name})
    endfunction()
    y_win_dep(zlib ${Y_WIN_ZLIB_LIBRARY} ${Y_WIN_ZLIB_INCLUDE_DIR})
    y_win_dep(png ${y_deps_lib}/libpng16.a ${y_deps_include} y_win_zlib)
    y_win_dep(jpeg ${y_deps_lib}/libjpeg.a ${y_deps_include})
    y_win_dep(openjpeg ${y_deps_lib}/libopenjp2.a ${y_deps_include}/openjpeg-2.5)
    # The static library: without OPJ_STATIC its header declares DLL imports.
    target_compile_definitions(y_win_openjpeg INTERFACE OPJ_STATIC)
    y_win_dep(lcms2 ${y_deps_lib}/liblcms2.a ${y_deps_include})
    message(STATUS "Image format libraries from ${Y_WIN_DEPS_PREFIX}")
  else()
    message(STATUS "No Y_WIN_DEPS_PREFIX: the formats that need zlib, libpng, libjpeg, OpenJPEG or lcms2 keep their placeholders")
  endif()
endif()
