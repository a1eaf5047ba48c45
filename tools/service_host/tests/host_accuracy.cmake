# The accuracy guard on the whole road: ybio-host eval over the synthetic
# set, failing when more than 2 of the fingers fail to enroll, when the
# false non-match rate passes 50 % or when the false match rate passes 1 %,
# in any of its passes.  A guard against a broken road, not a target.
#   cmake -DY_HOST=<ybio-host> -DY_LIBRARY=<libybio.so> -DY_DATA=<image folder>
#         -DY_WIDTH=<256|180> -P host_accuracy.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${Y_HOST}" --library "${Y_LIBRARY}" --width ${Y_WIDTH} eval "${Y_DATA}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "eval failed with exit code ${code}")
endif()
string(REGEX MATCHALL "FTE [0-9]+/" fte "${out}")
string(REGEX MATCHALL "FNMR [0-9.]+ %" fnmr "${out}")
string(REGEX MATCHALL "FMR [0-9.]+ %" fmr "${out}")
if(NOT fte OR NOT fnmr OR NOT fmr)
  message(FATAL_ERROR "eval printed no figures")
endif()
foreach(entry IN LISTS fte)
  string(REGEX REPLACE "FTE ([0-9]+)/" "\\1" n "${entry}")
  if(n GREATER 2)
    message(FATAL_ERROR "${n} fingers failed to enroll")
  endif()
endforeach()
# Fails when a rate in entries ("NAME x %") passes limit percent.
function(check_rate entries limit)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^[A-Z]+ ([0-9.]+) %$" "\\1" rate "${entry}")
    string(REGEX REPLACE "\\..*" "" whole "${rate}")
    string(REGEX REPLACE "^[0-9]+" "" fraction "${rate}")
    if(whole GREATER limit OR (whole EQUAL limit AND fraction MATCHES "[1-9]"))
      message(FATAL_ERROR "${entry}: above ${limit} %")
    endif()
  endforeach()
endfunction()
check_rate("${fnmr}" 50)
check_rate("${fmr}" 1)
