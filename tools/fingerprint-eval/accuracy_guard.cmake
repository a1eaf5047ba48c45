# The accuracy guard: runs fingerprint-eval on a folder of NNN_M.bmp images,
# then fvc-eer (FVC rule) on its scores, and fails when the EER passes
# Y_MAX_EER % or the FTE passes Y_MAX_FTE %.  With Y_XYT (a folder of the
# same set's .xyt minutiae) the matcher's figures on those minutiae are
# printed beside ours, to tell extractor and matcher apart when it fails.
# Skipped, saying so, when the set or fvc-eer is not there.
#   cmake -DY_EVAL=<fingerprint-eval> -DY_FVC_EER=<fvc-eer> -DY_SET=<folder>
#         -DY_OUT=<scores file, made in a folder of the run's own beside it> -DY_MAX_EER=<percent> -DY_MAX_FTE=<percent> [-DY_XYT=<folder>]
#         -P accuracy_guard.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${Y_SET}" OR NOT EXISTS "${Y_FVC_EER}")
  message(STATUS "accuracy guard skipped: needs ${Y_SET} and ${Y_FVC_EER}")
  return()
endif()

# The scores files go in a folder of this run's own, beside Y_OUT's place,
# under Y_OUT's name.
include("${CMAKE_CURRENT_LIST_DIR}/../../testing/run_folder.cmake")
get_filename_component(outFolder "${Y_OUT}" DIRECTORY)
get_filename_component(outName "${Y_OUT}" NAME)
y_run_folder("${outFolder}/${outName}.runs" run)
set(Y_OUT "${run}/${outName}")
execute_process(COMMAND "${Y_EVAL}" "${Y_SET}" --threshold 48 --scores "${Y_OUT}"
                RESULT_VARIABLE code OUTPUT_VARIABLE report ERROR_VARIABLE errors)
message("${report}${errors}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "fingerprint-eval failed (${code})")
endif()
execute_process(COMMAND "${Y_FVC_EER}" "${Y_OUT}" RESULT_VARIABLE code OUTPUT_VARIABLE rates ERROR_VARIABLE errors)
message("fvc-eer (FVC rule):\n${rates}${errors}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "fvc-eer failed (${code})")
endif()

if(IS_DIRECTORY "${Y_XYT}")
  execute_process(COMMAND "${Y_EVAL}" --xyt "${Y_XYT}" --scores "${Y_OUT}.xyt" RESULT_VARIABLE code
                  OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "fingerprint-eval --xyt failed (${code}): ${errors}")
  endif()
  execute_process(COMMAND "${Y_FVC_EER}" "${Y_OUT}.xyt" OUTPUT_VARIABLE xytRates ERROR_VARIABLE errors)
  message("the matcher on ${Y_XYT} (fvc-eer, FVC rule):\n${xytRates}${errors}")
endif()

# "FTE 1.25 % (...)" and "EER 6.15 %" (or "EER n/a" when the curves do not cross).
if(NOT report MATCHES "\nFTE ([0-9.]+) %")
  message(FATAL_ERROR "no FTE line in the report")
endif()
set(fte "${CMAKE_MATCH_1}")
if(NOT rates MATCHES "EER ([0-9.]+) %")
  message(FATAL_ERROR "no EER in the fvc-eer output")
endif()
set(eer "${CMAKE_MATCH_1}")

# Percentages with two decimals, compared in hundredths.
function(y_hundredths text out)
  string(REGEX REPLACE "^([0-9]+)$" "\\1.00" text "${text}")
  string(REGEX REPLACE "^([0-9]+)\\.([0-9])$" "\\1.\\20" text "${text}")
  string(REGEX REPLACE "^([0-9]+)\\.([0-9][0-9]).*$" "\\1\\2" text "${text}")
  math(EXPR value "${text}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()
y_hundredths("${fte}" fte100)
y_hundredths("${eer}" eer100)
y_hundredths("${Y_MAX_FTE}" maxFte100)
y_hundredths("${Y_MAX_EER}" maxEer100)
if(fte100 GREATER maxFte100)
  message(FATAL_ERROR "FTE ${fte} % is above ${Y_MAX_FTE} %")
endif()
if(eer100 GREATER maxEer100)
  message(FATAL_ERROR "EER ${eer} % is above ${Y_MAX_EER} %")
endif()
message(STATUS "accuracy guard: EER ${eer} % (at most ${Y_MAX_EER} %), FTE ${fte} % (at most ${Y_MAX_FTE} %)")
y_end_run_folder("${run}")
