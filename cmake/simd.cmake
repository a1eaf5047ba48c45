# The library's AVX2 kernels: the files that hold them are the only code
# built for AVX2, and run only where the processor has it (core/kit/simd.h).
#   y_avx2_sources(<target> <file>...)
# marks sources of <target> (in the calling CMakeLists.txt's folder) as AVX2
# kernels.  On x86-64 they are built with -mavx2, on Linux and for Windows
# alike.  GCC for 64-bit Windows does not align 32-byte values on the stack,
# so there the assembler also writes every aligned vector move as an
# unaligned one (the same operation, without the alignment fault), and the
# Windows build's tests include a check of the kernels' object code: no
# instruction needing a 32-byte aligned address on a ymm register.
function(y_avx2_sources target)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
    return()
  endif()
  set(options -mavx2)
  if(WIN32)
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${options})
  if(WIN32 AND Y_BUILD_TESTS)
    set(names "")
    foreach(file IN LISTS ARGN)
      get_filename_component(name "${file}" NAME)
      list(APPEND names "${name}")
    endforeach()
    list(JOIN names "|" names)
    add_test(NAME ${target}_avx2_stack
             COMMAND ${CMAKE_COMMAND} -DY_MINGW_OBJDUMP=${Y_MINGW_OBJDUMP}
                     "-DY_OBJECTS=$<JOIN:$<TARGET_OBJECTS:${target}>,|>" "-DY_SOURCES=${names}"
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_avx2_stack.cmake)
  endif()
endfunction()
