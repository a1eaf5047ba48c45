# A scratch folder of one run of a CMake-script test entry: two runs of one
# build's entry at once (two ctest runs over one build tree) never share
# one.  The folder is a random name under the entry's folder, held for the
# run's life by a lock on the name's ".lock" file beside it (the lock goes
# with the process, however it ends); what an earlier run that was stopped
# left under the name is removed first.  The folder is its owner's only.  Included by the scripts:
#   y_run_folder(BASE OUT)  makes the folder under BASE, its path in OUT
#   y_end_run_folder(PATH)  removes it and its lock file (a run that fails
#                           keeps its folder to be looked at)
include_guard(GLOBAL)

function(y_run_folder base out)
  file(MAKE_DIRECTORY "${base}")
  foreach(attempt RANGE 99)
    string(RANDOM LENGTH 12 ALPHABET "abcdefghijklmnopqrstuvwxyz0123456789" name)
    file(LOCK "${base}/run-${name}.lock" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE locked)
    if(locked STREQUAL "0")
      file(REMOVE_RECURSE "${base}/run-${name}")
      file(MAKE_DIRECTORY "${base}/run-${name}")
      # The owner's only whatever the umask: the host refuses a database in
      # a folder that others may write.
      file(CHMOD "${base}/run-${name}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
      set(${out} "${base}/run-${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no scratch folder of this run's own under ${base}")
endfunction()

function(y_end_run_folder path)
  file(REMOVE_RECURSE "${path}")
  file(REMOVE "${path}.lock")
endfunction()
