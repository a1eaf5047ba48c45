# Test support of the Windows cross build: GoogleTest built from Debian's
# sources with the cross compiler, the build tree's Wine prefix in which ctest
# runs the tests, and a check that each test executable and the DLL import
# system DLLs only.  Included by the top-level CMakeLists.txt when
# cross-compiling.

# Debian's libgtest-dev holds Linux libraries only; its googletest package
# ships the sources, which are built here as part of this tree.
set(Y_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
if(NOT EXISTS "${Y_GTEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest sources not found in ${Y_GTEST_SOURCE_DIR} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# Its targets come with the GTest:: names that find_package(GTest) gives.
add_subdirectory(${Y_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its own sources define functions without declarations, which the warning
# of this tree's C++ sources would refuse.
foreach(y_gtest_target IN ITEMS gtest gtest_main gmock gmock_main)
  target_compile_options(${y_gtest_target} PRIVATE -Wno-missing-declarations)
endforeach()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The Windows tests run under Wine: install wine64 and use cmake/toolchain-mingw64.cmake")
endif()
if(NOT Y_MINGW_OBJDUMP)
  message(FATAL_ERROR "x86_64-w64-mingw32-objdump not found (Debian package binutils-mingw-w64-x86-64)")
endif()

# The Wine prefix is made once by the build, before ctest lists the tests
# through Wine.  wineserver -w waits until the prefix is written out.
get_filename_component(Y_WINE_DIR "${Y_WINE}" DIRECTORY)
find_program(Y_WINESERVER NAMES wineserver64 wineserver PATHS "${Y_WINE_DIR}" /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
set(Y_WINEPREFIX_STAMP "${CMAKE_BINARY_DIR}/wineprefix.stamp")
add_custom_command(
  OUTPUT "${Y_WINEPREFIX_STAMP}"
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot -i
  COMMAND env WINEPREFIX=${Y_WINEPREFIX} ${Y_WINESERVER} -w
  COMMAND ${CMAKE_COMMAND} -E touch "${Y_WINEPREFIX_STAMP}"
  COMMENT "Creating the Wine prefix ${Y_WINEPREFIX}"
  VERBATIM)
add_custom_target(y_wineprefix ALL DEPENDS "${Y_WINEPREFIX_STAMP}")
set_property(GLOBAL APPEND PROPERTY Y_TEST_PROGRAMS y_wineprefix)

# Registers the import-list check of an executable or DLL target.
function(y_windows_import_check name)
  add_test(NAME ${name}_imports
           COMMAND ${CMAKE_COMMAND} -DY_MINGW_OBJDUMP=${Y_MINGW_OBJDUMP} -DY_FILE=$<TARGET_FILE:${name}>
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_imports.cmake)
endfunction()

# Registers the import-list check of a test executable.
function(y_windows_test_executable name)
  y_windows_import_check(${name})
endfunction()
