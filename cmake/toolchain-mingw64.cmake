# Cross-build for 64-bit Windows with Debian's mingw-w64 compilers (the
# POSIX-thread variant, so that std::thread and std::mutex work), with Wine as
# the emulator through which ctest runs the cross-built tests.
#   cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(Y_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${Y_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${Y_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${Y_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${Y_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread are linked in, so that an executable or DLL
# imports nothing but system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package installs the 64-bit loader outside PATH, in
# /usr/lib/wine; a wine on PATH is taken only when there is no wine64.
find_program(Y_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH
             DOC "The Wine loader that runs the cross-built tests")
find_program(Y_MINGW_OBJDUMP ${Y_MINGW_TRIPLE}-objdump NO_CMAKE_FIND_ROOT_PATH
             DOC "The objdump that reads the import lists of the cross-built executables")

# Every run goes to the build tree's own Wine prefix, without a display and
# without Wine's debug channels; the build makes the prefix (see
# cmake/windows_tests.cmake).  The Mono and Gecko installers are switched off,
# so that no dialog waits for an answer, and so is the menu builder, which
# would write desktop entries into the user's home.
if(Y_WINE)
  set(Y_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "The Wine prefix of the cross-built tests")
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${Y_WINEPREFIX} WINEDEBUG=-all DISPLAY= WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d ${Y_WINE})
endif()
