# The object code of the AVX2 kernels for 64-bit Windows, whose GCC does not
# align 32-byte values on the stack: fails when an instruction that needs a
# 32-byte aligned address (vmovdqa, vmovaps, vmovapd and the non-temporal
# moves) works on a ymm register anywhere in a kernel's object, since such a
# value may sit at an address aligned to 16 bytes only.  The kernels are
# assembled with aligned moves written as unaligned ones, which leaves none.
# Prints, per kernel, its instructions on ymm registers and those whose
# address is based on rsp or rbp (values kept on the stack), listed.
#   cmake -DY_MINGW_OBJDUMP=<objdump> -DY_OBJECTS=<a.obj|b.obj|...> -DY_SOURCES=<x_avx2.cpp|...>
#         -P check_avx2_stack.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" objects "${Y_OBJECTS}")
string(REPLACE "|" ";" sources "${Y_SOURCES}")
set(failures "")
foreach(source IN LISTS sources)
  set(found "")
  foreach(object IN LISTS objects)
    get_filename_component(name "${object}" NAME)
    if(name STREQUAL "${source}.obj" OR name STREQUAL "${source}.o")
      set(found "${object}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no object of ${source} among the target's objects")
  endif()
  execute_process(COMMAND ${Y_MINGW_OBJDUMP} -d --no-show-raw-insn "${found}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${found}: ${err}")
  endif()
  # AT&T syntax: "vmovdqu %ymm0,0x20(%rsp)" or "vpaddw 0x40(%rbp),%ymm1,%ymm2".
  string(REGEX MATCHALL "[\t ]v[a-z0-9]+[\t ]+[^\r\n]*%ymm[^\r\n]*" ymm "${dump}")
  set(stack "")
  set(aligned "")
  foreach(line IN LISTS ymm)
    string(STRIP "${line}" line)
    if(line MATCHES "^v(movdqa|movaps|movapd|movnt[a-z]*)[\t ]")
      list(APPEND aligned "${line}")
    endif()
    if(line MATCHES "\\(%r[sb]p[,)]")
      list(APPEND stack "${line}")
    endif()
  endforeach()
  list(LENGTH ymm ymmCount)
  list(LENGTH stack stackCount)
  list(LENGTH aligned alignedCount)
  message(STATUS "${source}: ${ymmCount} instructions on ymm registers, ${stackCount} of them at rsp or rbp "
                 "addresses, ${alignedCount} needing 32-byte alignment")
  if(ymmCount EQUAL 0)
    message(FATAL_ERROR "${source}: no instruction on ymm registers (is it built with -mavx2?)")
  endif()
  foreach(line IN LISTS stack)
    message(STATUS "  at rsp or rbp: ${line}")
  endforeach()
  foreach(line IN LISTS aligned)
    message(STATUS "  aligned: ${line}")
    list(APPEND failures "${source}")
  endforeach()
endforeach()
if(failures)
  list(REMOVE_DUPLICATES failures)
  list(JOIN failures ", " names)
  message(FATAL_ERROR "32-byte aligned accesses in ${names}")
endif()
