# The --size option of xyt-match and fingerprint-eval --xyt: a folder whose
# minutiae lie above row 384 is refused at the default 288x384, whatever the
# files are called, and read with a --size tall enough for them; a malformed
# size is bad usage.
#   cmake -DY_XYT_MATCH=<xyt-match> -DY_EVAL=<fingerprint-eval> -DY_DIR=<scratch folders' folder>
#         -P size_option_test.cmake
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../testing/run_folder.cmake")
# A folder of this run's own under Y_DIR.
y_run_folder("${Y_DIR}" Y_DIR)
file(MAKE_DIRECTORY "${Y_DIR}/named" "${Y_DIR}/set")
set(minutiae "10 20 90 50\n40 450 180 60\n70 120 270 40\n")
file(WRITE "${Y_DIR}/named/left index.xyt" "${minutiae}")
file(WRITE "${Y_DIR}/named/right.xyt" "${minutiae}")
file(WRITE "${Y_DIR}/set/1_1.xyt" "${minutiae}")
file(WRITE "${Y_DIR}/set/1_2.xyt" "${minutiae}")

# run(<expected exit code> <text the output holds> <command>...)
function(run expected text)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL expected)
    message(FATAL_ERROR "${ARGN}: exit ${code}, not ${expected}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${ARGN}: no \"${text}\" in\n${out}${err}")
  endif()
endfunction()

run(1 "cannot read" "${Y_XYT_MATCH}" "${Y_DIR}/named")
run(0 "left index.xyt right.xyt " "${Y_XYT_MATCH}" "${Y_DIR}/named" --size 300x500)
run(2 "--size needs WxH" "${Y_XYT_MATCH}" "${Y_DIR}/named" --size 300)
run(1 "1_1.xyt not a readable .xyt file" "${Y_EVAL}" --xyt "${Y_DIR}/set")
run(0 "1_1.xyt read minutiae 3" "${Y_EVAL}" --xyt "${Y_DIR}/set" --size 300x500)
run(2 "--size needs WxH" "${Y_EVAL}" --xyt "${Y_DIR}/set" --size 0x500)
run(2 "usage" "${Y_EVAL}" "${Y_DIR}/set" --size 300x500)
y_end_run_folder("${Y_DIR}")
message(STATUS "xyt size option: refused at 288x384, read at 300x500")
