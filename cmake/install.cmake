# What cmake --install puts under the prefix, in the GNUInstallDirs folders:
# the public headers under include/ybio/ in their folders with the umbrella
# ybio.h and the generated core/version.h (they include each other by
# relative paths, so a program compiles with -I<prefix>/include and writes
# #include <ybio/ybio.h> or <ybio/core/core.h>: no folder name of ours but
# ybio/ reaches its include path),
# the shared library (libybio.so.4 -> libybio.so.4.1.0; ybio.dll and its
# import library in bin/, beside the host), the service host and the two
# scoring tools,
# the READMEs with the sample fingerprints, and the package's two
# descriptions for other builds: the pkg-config file ybio.pc and the CMake
# package ybio (find_package(ybio CONFIG), the imported target ybio::ybio).
# Included by the top-level CMakeLists.txt after the tools.

# The package as other programs see it: one description that the pkg-config
# file and the CMake package are both made from.
set(Y_PACKAGE_NAME ybio)
set(Y_PACKAGE_DESCRIPTION "Fingerprint biometric library with a plain C interface")
# The include path a program is given, and the headers' folder below it.
set(Y_PACKAGE_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR})
set(Y_PACKAGE_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/ybio)
set(Y_PACKAGE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ybio)
set(Y_PACKAGE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# Where a program links from: the library's folder; on Windows the import
# library lies beside ybio.dll.
if(WIN32)
  set(Y_PACKAGE_LINK_DIR ${CMAKE_INSTALL_BINDIR})
else()
  set(Y_PACKAGE_LINK_DIR ${CMAKE_INSTALL_LIBDIR})
endif()

# The headers, each in its folder (not platform/host_exports.h: the host's
# side only).
foreach(y_header IN LISTS Y_PUBLIC_HEADERS)
  get_filename_component(y_header_folder ${y_header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${y_header} DESTINATION ${Y_PACKAGE_HEADER_DIR}/${y_header_folder})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/${Y_UMBRELLA_HEADER} DESTINATION ${Y_PACKAGE_HEADER_DIR})
install(FILES ${Y_GENERATED_INCLUDE_DIR}/${Y_VERSION_HEADER} DESTINATION ${Y_PACKAGE_HEADER_DIR}/core)

# The library, whose imported target carries the include folder and nothing
# of the module libraries it is built from.
target_include_directories(ybio INTERFACE $<INSTALL_INTERFACE:${Y_PACKAGE_INCLUDE_DIR}>)
install(TARGETS ybio EXPORT ybioTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${Y_PACKAGE_LINK_DIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The programs: the host (on Windows beside ybio.dll, which it loads from its
# own folder), fingerprint-eval and xyt-match; not extraction_tables, which
# writes the tree's own tables.
set(y_installed_programs fingerprint-eval xyt-match)
if(TARGET ybio-host)
  list(PREPEND y_installed_programs ybio-host)
endif()
install(TARGETS ${y_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB y_samples ${PROJECT_SOURCE_DIR}/examples/*.wsq)
install(FILES ${PROJECT_SOURCE_DIR}/examples/README.md ${y_samples} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The CMake package: the exported target and its version (a program asking
# for 4.x takes any 4.y).
include(CMakePackageConfigHelpers)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ybioConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/ybioConfig.cmake
                              INSTALL_DESTINATION ${Y_PACKAGE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ybioConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(EXPORT ybioTargets NAMESPACE ybio:: DESTINATION ${Y_PACKAGE_CMAKE_DIR})
install(FILES ${PROJECT_BINARY_DIR}/package/ybioConfig.cmake ${PROJECT_BINARY_DIR}/package/ybioConfigVersion.cmake
        DESTINATION ${Y_PACKAGE_CMAKE_DIR})

# The pkg-config file finds the prefix from its own folder, so that the tree
# installed with --prefix anywhere, or moved, stays right.
file(RELATIVE_PATH y_pc_prefix ${CMAKE_INSTALL_PREFIX}/${Y_PACKAGE_PKGCONFIG_DIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" y_pc_prefix "${y_pc_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/ybio.pc.in ${PROJECT_BINARY_DIR}/package/ybio.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/ybio.pc DESTINATION ${Y_PACKAGE_PKGCONFIG_DIR})

# The installed tree as another program uses it: examples/tests.
if(Y_BUILD_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/examples/tests ${PROJECT_BINARY_DIR}/examples/tests)
endif()
