# Fails unless the shared library Y_FILE exports exactly the Y_API functions
# of the public headers Y_HEADERS, plus on ELF the platform functions named in
# Y_HOST_EXPORTS of Y_HOST_HEADER, and the biometric service's two entry
# points.  Y_DUMP is nm (ELF) or the mingw objdump (PE).
#   cmake -DY_DUMP=<tool> -DY_FORMAT=elf|pe -DY_FILE=<library>
#         -DY_HEADERS=<a;b;...> -DY_HOST_HEADER=<header> -P check_exports.cmake
cmake_minimum_required(VERSION 3.25)

# The names the public headers declare with Y_API.
set(expected "")
foreach(header IN LISTS Y_HEADERS)
  file(READ "${header}" text)
  string(REGEX MATCHALL "\nY_API[^;(]*[ *]([A-Za-z_][A-Za-z0-9_]*) *\\(" declarations "${text}")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*) *\\($" "\\1" name "${declaration}")
    list(APPEND expected "${name}")
  endforeach()
endforeach()
list(LENGTH expected declared)
if(declared EQUAL 0)
  message(FATAL_ERROR "no Y_API declarations found in ${Y_HEADERS}")
endif()

# The platform functions of the host list, on ELF.
set(allowed "")
if(Y_FORMAT STREQUAL "elf")
  file(READ "${Y_HOST_HEADER}" text)
  # The list may continue over lines that end in a backslash.
string(REGEX MATCH "#define Y_HOST_EXPORTS\\(X\\)[^\n\\\\]*(\\\\\n[^\n\\\\]*)*" list "${text}")
  string(REGEX MATCHALL "X\\(([A-Za-z_][A-Za-z0-9_]*)\\)" entries "${list}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "X\\((.*)\\)" "\\1" name "${entry}")
    list(APPEND expected "${name}")
  endforeach()
endif()
# The biometric service's entry points: the adapter is linked in whole.
list(APPEND expected WbioQuerySensorInterface WbioQueryEngineInterface)

# The names the library exports.
set(exported "")
if(Y_FORMAT STREQUAL "elf")
  execute_process(COMMAND ${Y_DUMP} -D --defined-only --format=posix "${Y_FILE}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${Y_FILE}: ${err}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${dump}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " .*" "" name "${line}")
    list(APPEND exported "${name}")
  endforeach()
else()
  execute_process(COMMAND ${Y_DUMP} -p "${Y_FILE}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${Y_FILE}: ${err}")
  endif()
  # The name pointer table: "\t[   n] +base[   m] hint Name".
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(.*)" table "${dump}")
  string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" rows "${table}")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE ".* ([^ ]+)$" "\\1" name "${row}")
    list(APPEND exported "${name}")
  endforeach()
endif()

set(missing ${expected})
if(exported)
  list(REMOVE_ITEM missing ${exported})
endif()
set(extra ${exported})
list(REMOVE_ITEM extra ${expected} ${allowed})
list(LENGTH exported count)
message(STATUS "${Y_FILE}: ${count} exports, ${declared} Y_API declarations")
if(missing OR extra)
  list(LENGTH missing missingCount)
  list(LENGTH extra extraCount)
  list(SUBLIST missing 0 20 missingShown)
  list(SUBLIST extra 0 20 extraShown)
  message(FATAL_ERROR "${Y_FILE}: ${missingCount} Y_API functions not exported (${missingShown}); "
                      "${extraCount} exports not declared Y_API (${extraShown})")
endif()
