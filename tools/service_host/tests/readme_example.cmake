# The README's first example, run as a new user runs it: the commands of
# its example block ("    $ scripts/run ...") exactly as written, from a
# copy of the tree with no ../shared beside it, each command's standard
# output compared with the lines the README shows under it.  scripts/run
# builds into Y_RUN_BUILD_DIR, the build tree the test belongs to (already
# built, so the build step finds nothing to do), and the default database
# lands in a scratch XDG_DATA_HOME.  In the Windows build Y_HOST (Wine and
# ybio-host.exe, beside ybio.dll) stands for scripts/run, the default
# database in the Wine prefix's LOCALAPPDATA (Wine sets it from the
# prefix), emptied first.
#   cmake -DY_SOURCE=<source tree> -DY_BUILD=<build tree> -DY_WORK=<scratch folders' folder>
#         [-DY_HOST=<emulator;ybio-host.exe> -DY_WINEPREFIX=<prefix>] -P readme_example.cmake
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../../testing/run_folder.cmake")
# A folder of this run's own under Y_WORK.
y_run_folder("${Y_WORK}" Y_WORK)
set(clone "${Y_WORK}/ybio")
file(MAKE_DIRECTORY "${clone}")
# The tree as a clone has it: no build folders, no git metadata.
file(GLOB top RELATIVE "${Y_SOURCE}" "${Y_SOURCE}/*")
foreach(entry IN LISTS top)
  if(NOT entry MATCHES "^(build|\\.git)$")
    file(COPY "${Y_SOURCE}/${entry}" DESTINATION "${clone}")
  endif()
endforeach()
if(EXISTS "${clone}/../shared")
  message(FATAL_ERROR "${clone}/../shared exists: the copy is not alone")
endif()

# The example block: "$ " lines are commands, the indented lines after
# one its output, up to the next command or the block's end.
file(STRINGS "${clone}/README.md" lines)
set(commands "")
set(index -1)
set(inBlock FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^    \\$ (scripts/run .*)$")
    math(EXPR index "${index} + 1")
    set(command_${index} "${CMAKE_MATCH_1}")
    set(expected_${index} "")
    set(inBlock TRUE)
  elseif(inBlock AND line MATCHES "^    (.*)$")
    string(APPEND expected_${index} "${CMAKE_MATCH_1}\n")
  else()
    set(inBlock FALSE)
  endif()
endforeach()
if(index LESS 4)
  message(FATAL_ERROR "the README shows no example (${index})")
endif()

set(ENV{Y_RUN_BUILD_DIR} "${Y_BUILD}")
set(ENV{XDG_DATA_HOME} "${Y_WORK}/data")
set(database "${Y_WORK}/data/ybio/templates.db")
if(Y_HOST)
  file(GLOB folders "${Y_WINEPREFIX}/drive_c/users/*/AppData/Local")
  list(LENGTH folders n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "no one LOCALAPPDATA in ${Y_WINEPREFIX}: ${folders}")
  endif()
  file(REMOVE_RECURSE "${folders}/ybio")
  set(database "${folders}/ybio/templates.db")
endif()
foreach(i RANGE ${index})
  if(Y_HOST)
    string(REGEX REPLACE "^scripts/run " "" arguments "${command_${i}}")
    separate_arguments(arguments UNIX_COMMAND "${arguments}")
    execute_process(COMMAND ${Y_HOST} ${arguments} WORKING_DIRECTORY "${clone}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "\r" "" out "${out}")
  else()
    execute_process(COMMAND bash -c "${command_${i}}" WORKING_DIRECTORY "${clone}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  message(STATUS "$ ${command_${i}}: exit ${code}\n${out}${err}")
  if(NOT out STREQUAL expected_${i})
    message(FATAL_ERROR "the output is not the README's:\n${expected_${i}}")
  endif()
  # Exit codes: 0 for success or a match, 1 when the last line refuses,
  # never an error.
  string(REGEX REPLACE "^(.*\n)?([^\n]*)\n$" "\\2" last "${out}")
  if(last MATCHES "^(no match|unknown|rejected|already enrolled|not enrolled|no record of)")
    set(expectCode 1)
  else()
    set(expectCode 0)
  endif()
  if(NOT code STREQUAL "${expectCode}")
    message(FATAL_ERROR "exit code ${code}, expected ${expectCode}")
  endif()
endforeach()
if(NOT EXISTS "${database}")
  message(FATAL_ERROR "the default database is not in the data folder")
endif()
y_end_run_folder("${Y_WORK}")
