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
foreach(entry IN LISTS fnmr)
  string(REGEX REPLACE "FNMR ([0-9]+).*" "\\1" whole "${entry}")
  if(whole GREATER_EQUAL 50 AND NOT entry MATCHES "^FNMR 50.0 %")
    message(FATAL_ERROR "${entry}: more than 50 % false non-matches")
  endif()
endforeach()
foreach(entry IN LISTS fmr)
  string(REGEX REPLACE "FMR ([0-9]+).*" "\\1" whole "${entry}")
  if(whole GREATER_EQUAL 1 AND NOT entry MATCHES "^FMR 1.00 %")
    message(FATAL_ERROR "${entry}: more than 1 % false matches")
  endif()
endforeach()
