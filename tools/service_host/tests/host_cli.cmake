# scripts/run's example through ybio-host, one process per command, so that
# the database file carries the enrollment from one process to the next:
# enroll alice, verify her (match) and another finger (no match), identify
# her and a stranger, enroll her finger as bob (a duplicate); list and
# delete; then a database the host cannot write, one other users may read,
# one of the earlier format and a damaged one give exit code 2 with the
# reason.
#   cmake -DY_HOST=<ybio-host> -DY_LIBRARY=<libybio.so> -DY_DATA=<image folder>
#         -DY_WORK=<scratch folder> -P host_cli.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${Y_WORK}")
file(MAKE_DIRECTORY "${Y_WORK}")
# The owner's only whatever the umask: the host refuses a database in a
# folder that others may write.
file(CHMOD "${Y_WORK}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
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

# list shows each enrolled finger; delete removes one finger or all of a
# name's, and a name that has none is unknown.
host(0 "^alice finger 2\nalice finger 3\n$" list)
host(0 "^deleted alice finger 3\n$" delete alice --finger 3)
host(1 "^no record of alice, finger 3\n$" delete --finger 3 alice)
host(1 "^no record of carol\n$" delete carol)
host(0 "^alice finger 2\n$" list)
file(COPY_FILE "${db}" "${db}.good")
host(0 "^deleted alice finger 2\n$" delete alice)
host(0 "^$" list)
host(1 "^no match: alice is not enrolled\n$" verify alice "${d}/102_5.bmp")
file(COPY_FILE "${db}.good" "${db}")

# A database the host cannot change: verify and identify fail with the
# reason, never answer match (not for the owner who is root, whom the
# file's mode does not stop).
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  file(CHMOD "${db}" PERMISSIONS OWNER_READ)
  host(2 "templates.db: .*readonly database" verify alice "${d}/102_4.bmp")
  host(2 "templates.db: .*readonly database" identify "${d}/102_4.bmp")
  host(0 "^alice finger 2\n$" list)
  file(CHMOD "${db}" PERMISSIONS OWNER_READ OWNER_WRITE)
endif()

# A database file that other users may read is refused, naming its mode and
# the remedy, and is used again once it is its owner's only.
file(CHMOD "${db}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
host(2 "^[^\n]*templates.db: mode 0644 lets other users read or change the templates: refused \\(chmod 600 [^\n]*templates.db makes it its owner's only\\)\n$"
     list)
host(2 "mode 0644" verify alice "${d}/102_4.bmp")
file(CHMOD "${db}" PERMISSIONS OWNER_READ OWNER_WRITE)
host(0 "^alice finger 2\n$" list)

# Files that are no template database of this host: the earlier single-file
# format, and a database whose header was damaged; both are refused, and the
# refusal changes nothing.
file(WRITE "${db}" "YBTD\n")
host(2 "templates.db: an earlier template database format: enroll again\n" verify alice "${d}/102_5.bmp")
host(2 "an earlier template database format: enroll again\n" list)
file(COPY_FILE "${db}.good" "${db}")
execute_process(COMMAND sh -c "printf '\\003' | dd of='${db}' bs=1 seek=12 count=1 conv=notrunc 2>/dev/null"
                RESULT_VARIABLE rc)
host(2 "templates.db: not a template database" verify alice "${d}/102_5.bmp")
file(SIZE "${db}" damagedSize)
file(SIZE "${db}.good" goodSize)
if(NOT damagedSize EQUAL goodSize)
  message(FATAL_ERROR "the refused database was changed")
endif()
