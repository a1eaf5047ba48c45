# scripts/run's example through ybio-host, one process per command, so that
# the database file carries the enrollment from one process to the next:
# enroll alice, verify her (match) and another finger (no match), identify
# her and a stranger, enroll her finger as bob (a duplicate); then a
# truncated and a bit-flipped database are refused with exit code 2.
#   cmake -DY_HOST=<ybio-host> -DY_LIBRARY=<libybio.so> -DY_DATA=<image folder>
#         -DY_WORK=<scratch folder> -P host_cli.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${Y_WORK}")
file(MAKE_DIRECTORY "${Y_WORK}")
set(db "${Y_WORK}/templates.db")

# Runs ybio-host with the arguments after the expected exit code and the
# expected output (a regular expression over standard output and error).
function(host expectCode expectText)
  execute_process(COMMAND "${Y_HOST}" --library "${Y_LIBRARY}" --db "${db}" ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err WORKING_DIRECTORY "${Y_WORK}")
  string(REPLACE "${Y_DATA}/" "" shown "${out}${err}")
  message(STATUS "ybio-host ${ARGN}: exit ${code}\n${shown}")
  if(NOT code STREQUAL "${expectCode}")
    message(FATAL_ERROR "exit code ${code}, expected ${expectCode}")
  endif()
  if(NOT shown MATCHES "${expectText}")
    message(FATAL_ERROR "the output does not match \"${expectText}\"")
  endif()
endfunction()

set(d "${Y_DATA}")
host(0 "^102_1.bmp: more samples needed\n102_2.bmp: accepted\n102_3.bmp: accepted\nenrolled alice, finger 2\n$"
     enroll alice "${d}/102_1.bmp" "${d}/102_2.bmp" "${d}/102_3.bmp")
host(0 "^match\n$" verify alice "${d}/102_5.bmp")
host(1 "^no match\n$" verify alice "${d}/107_2.bmp")
host(0 "^alice, finger 2\n$" identify "${d}/102_6.bmp")
host(1 "^unknown\n$" identify "${d}/109_4.bmp")
host(1 "already enrolled as alice\n$" enroll bob "${d}/102_4.bmp" "${d}/102_7.bmp")
host(1 "^no match: bob is not enrolled\n$" verify bob "${d}/102_8.bmp")
host(1 "^no match\n$" verify --finger 3 alice "${d}/102_8.bmp")
# Another finger of alice's: the same identity, another sub-factor.
host(0 "enrolled alice, finger 3\n$" enroll --finger 3 alice "${d}/104_1.bmp" "${d}/104_2.bmp" "${d}/104_3.bmp")
host(0 "^alice, finger 3\n$" identify "${d}/104_5.bmp")

# The names file keeps alice once, with her identity's GUID.
file(STRINGS "${db}.names" names)
if(NOT names MATCHES "^alice [0-9a-f][0-9a-f]*$")
  message(FATAL_ERROR "names file: ${names}")
endif()

# Damaged databases: one bit flipped in the first record's identity type,
# and the file cut short; both are refused, and the refusal changes nothing.
file(COPY_FILE "${db}" "${db}.good")
execute_process(COMMAND sh -c "printf '\\003' | dd of='${db}' bs=1 seek=12 count=1 conv=notrunc 2>/dev/null"
                RESULT_VARIABLE rc)
host(2 "damaged template database, refused" verify alice "${d}/102_5.bmp")
file(COPY_FILE "${db}.good" "${db}")
execute_process(COMMAND truncate -s -7 "${db}" RESULT_VARIABLE rc)
host(2 "damaged template database, refused" identify "${d}/102_5.bmp")
file(SIZE "${db}" cutSize)
file(SIZE "${db}.good" goodSize)
math(EXPR expected "${goodSize} - 7")
if(NOT cutSize EQUAL expected)
  message(FATAL_ERROR "the refused database was changed")
endif()
