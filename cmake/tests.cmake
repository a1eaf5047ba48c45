# How the tests are built and registered: the options of their own sources,
# the shared test data folder, the paths a test program is given (under Wine
# for the Windows build) and the functions that add and register the test
# programs.  Included by the top-level CMakeLists.txt before the modules.

# The shared test data sits beside the source tree (or beside the tree that
# holds it, for a work tree one level down); tests and benchmarks that need it
# read it in place.  A clone without it builds and runs every test: those that
# read it skip, with a note that names the folder (testing/test_data.h), and
# configure says how many.
set(y_data_default "")
foreach(candidate ${PROJECT_SOURCE_DIR}/../shared/data ${PROJECT_SOURCE_DIR}/../../shared/data)
  if(NOT y_data_default AND IS_DIRECTORY ${candidate})
    get_filename_component(y_data_default ${candidate} ABSOLUTE)
  endif()
endforeach()
set(Y_TEST_DATA_DIR "${y_data_default}" CACHE PATH "The shared test data")
if(Y_TEST_DATA_DIR)
  set(y_test_data_found 1)
else()
  set(y_test_data_found 0)
endif()
# The note of a test entry that skips for want of the folder; the test
# programs' own note is testing/test_data.h's.
set(y_no_test_data_note "needs the shared test data folder ../shared/data beside the clone")

# The path a test program is given for a file or folder of the build machine
# (an empty one stays empty): the Windows build's programs run under Wine,
# which shows the machine's root as drive Z:.
function(y_test_path out path)
  if(WIN32 AND CMAKE_CROSSCOMPILING AND NOT "${path}" STREQUAL "")
    set(${out} "Z:${path}" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# Compile options of the test programs' and the benchmarks' own sources,
# after the build type's: CI's builds give -Og, which compiles the
# many GoogleTest bodies several times faster than -O2 while the library
# under test keeps the build type's optimisation.
set(Y_TEST_CODE_OPTIONS "" CACHE STRING "Compile options of the test and benchmark sources (e.g. -Og)")
function(y_test_code name)
  target_compile_options(${name} PRIVATE ${Y_TEST_CODE_OPTIONS})
endfunction()

if(Y_BUILD_TESTS)
  enable_testing()
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(${CMAKE_CURRENT_LIST_DIR}/windows_tests.cmake)
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
  # The per-test timeout of a program that runs each test in a process of its
  # own guards against a lock test that hangs; a share of a program runs a few
  # hundred tests in one process and gets the longer shard timeout.
  set(Y_TEST_TIMEOUT 120)
  set(Y_TEST_SHARD_TIMEOUT 900)
  # How many processes CTest starts for the fast tests of a sharded program:
  # enough to keep eight cores busy, few enough that two cores do not pay much
  # more process start than one run of the whole program would.
  set(Y_TEST_SHARDS 4 CACHE STRING "CTest entries per test program (GoogleTest shards)")

  # Every entry's temporary folder is its own, in the build tree, made at
  # configure time: TMPDIR, and GoogleTest's TEST_TMPDIR (TempDir(), as the
  # program sees the path), both build/test-tmp/<entry>.  No two entries,
  # and no two builds (two clones, two CI jobs), share one; two runs of one
  # build do, and the tests' own files are named for their process besides
  # (testing/temp_name.h).  y_test_temp_folders gives the folders to every
  # entry of the current directory once its CMakeLists.txt is done; the
  # functions below that add or need tests call it, a directory that adds
  # tests otherwise calls it itself.  The entries of y_test_each_alone are
  # found only when the tests run: a program's entries share one folder.
  function(y_test_temp_folder_of test out)
    set(folder "${CMAKE_BINARY_DIR}/test-tmp/${test}")
    file(MAKE_DIRECTORY "${folder}")
    # The owner's only whatever the umask (the host's database refuses a
    # folder that others may write).
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(${out} "${folder}" PARENT_SCOPE)
  endfunction()
  # Under Wine TMPDIR is left as it is: Wine keeps its server's socket
  # there, and an entry with a folder of its own would start a server of
  # its own instead of the run's (scripts/test); GoogleTest's TEST_TMPDIR
  # is the Windows programs' temporary folder.
  function(y_test_temp_variables test out)
    y_test_temp_folder_of(${test} folder)
    y_test_path(shown "${folder}")
    if(WIN32 AND CMAKE_CROSSCOMPILING)
      set(${out} "TEST_TMPDIR=${shown}" PARENT_SCOPE)
    else()
      set(${out} "TMPDIR=${folder}" "TEST_TMPDIR=${shown}" PARENT_SCOPE)
    endif()
  endfunction()
  function(y_test_give_temp_folders)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
      y_test_temp_variables(${test} variables)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${variables})
    endforeach()
  endfunction()
  function(y_test_temp_folders)
    get_property(registered DIRECTORY PROPERTY Y_TEST_TEMP_FOLDERS)
    if(NOT registered)
      set_property(DIRECTORY PROPERTY Y_TEST_TEMP_FOLDERS 1)
      cmake_language(DEFER CALL y_test_give_temp_folders)
    endif()
  endfunction()

  # The targets the tests run or load, gathered for the target
  # y_test_programs: a build of it alone is all the tests need.
  function(y_test_needs)
    y_test_temp_folders()
    set_property(GLOBAL APPEND PROPERTY Y_TEST_PROGRAMS ${ARGN})
  endfunction()
  # The programs of the tests labelled "tsan", for y_tsan_test_programs.
  function(y_tsan_test_needs)
    set_property(GLOBAL APPEND PROPERTY Y_TSAN_TEST_PROGRAMS ${ARGN})
  endfunction()

  # The headers every test program's sources share, compiled once per program
  # (GoogleTest and the standard headers most tests include, which every test
  # file parsed anew).  Nothing of the project's is in it, so a test file
  # means what it meant without it.  Y_TEST_PRECOMPILED_HEADERS=OFF builds
  # without; a program is left out with the target property
  # DISABLE_PRECOMPILE_HEADERS, a source with the source property
  # SKIP_PRECOMPILE_HEADERS.  The compiler cache takes the compiles that use
  # it with scripts/test's CCACHE_SLOPPINESS and, for GCC, -fpch-preprocess.
  option(Y_TEST_PRECOMPILED_HEADERS "Precompile GoogleTest and the standard headers for each test program" ON)
  set(y_test_precompiled_headers
    <gtest/gtest.h> <algorithm> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <limits> <memory> <random> <string> <thread> <utility> <vector>
  )
  function(y_test_precompiled_headers name)
    if(NOT Y_TEST_PRECOMPILED_HEADERS)
      return()
    endif()
    # C++ sources only; ">" inside the generator expression is $<ANGLE-R>.
    string(REPLACE ">" "$<ANGLE-R>" headers "${y_test_precompiled_headers}")
    target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${headers}>")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER)
      target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    endif()
  endfunction()

  # A test program linked with GoogleTest; its tests are registered by
  # y_test_shards or y_test_each_alone.
  function(y_add_test_executable name)
    y_test_temp_folders()
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock Threads::Threads)
    # Whether the shared test data is there: testing/test_data.h's skip.
    target_compile_definitions(${name} PRIVATE Y_TEST_DATA_FOUND=${y_test_data_found})
    y_test_precompiled_headers(${name})
    y_test_code(${name})
    y_test_needs(${name})
    if(WIN32 AND CMAKE_CROSSCOMPILING)
      y_windows_test_executable(${name})
    endif()
  endfunction()

  # Registers a test program as a few CTest entries: each suite named after
  # SLOW (GoogleTest suite names, also under a parameter prefix) runs as an
  # entry of its own, <name>.<Suite>, labelled "slow"; the remaining tests are
  # split into SHARDS entries <name>.<i>of<n> by GoogleTest's sharding, one
  # process each.  `ctest -LE slow` is then the everyday run.  Under Wine the
  # emulator runs each entry, as for any test command that names a target.
  function(y_test_shards name)
    y_test_temp_folders()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS" "SLOW")
    if(NOT arg_SHARDS)
      set(arg_SHARDS ${Y_TEST_SHARDS})
    endif()
    set(excluded "")
    foreach(suite IN LISTS arg_SLOW)
      set(filter "${suite}.*:*/${suite}.*")
      add_test(NAME ${name}.${suite} COMMAND ${name} --gtest_filter=${filter})
      set_tests_properties(${name}.${suite} PROPERTIES LABELS slow TIMEOUT ${Y_TEST_SHARD_TIMEOUT})
      string(APPEND excluded ":${filter}")
    endforeach()
    set(fast_filter "")
    if(excluded)
      string(SUBSTRING "${excluded}" 1 -1 excluded)
      set(fast_filter "--gtest_filter=-${excluded}")
    endif()
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(test ${name}.${number}of${arg_SHARDS})
      add_test(NAME ${test} COMMAND ${name} ${fast_filter})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${Y_TEST_SHARD_TIMEOUT}
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endfunction()

  # add_test for an entry that reads the shared test data (the arguments of
  # add_test's NAME form): without the folder the entry skips with the note.
  function(y_add_data_test)
    y_test_temp_folders()
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "")
    if(Y_TEST_DATA_DIR)
      add_test(${ARGN})
    else()
      add_test(NAME ${arg_NAME} COMMAND ${CMAKE_COMMAND} -E echo "${arg_NAME} ${y_no_test_data_note}")
      set_tests_properties(${arg_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "${y_no_test_data_note}")
      set_property(GLOBAL APPEND PROPERTY Y_DATA_TEST_ENTRIES ${arg_NAME})
    endif()
  endfunction()

  # Without the folder, configure counts the tests that will skip: the
  # lines of testing/test_data.h's skip in the test programs' sources and in
  # the headers of their folders (a parameterised test counts once), and the
  # entries of y_add_data_test.
  function(y_count_data_tests)
    get_property(programs GLOBAL PROPERTY Y_TEST_PROGRAMS)
    set(files "")
    foreach(program IN LISTS programs)
      get_target_property(type ${program} TYPE)
      if(NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      get_target_property(sources ${program} SOURCES)
      get_target_property(source_dir ${program} SOURCE_DIR)
      foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_filename_component(folder ${path} DIRECTORY)
        file(GLOB headers ${folder}/*.h)
        list(APPEND files ${path} ${headers})
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(count 0)
    foreach(path IN LISTS files)
      if(EXISTS ${path})
        file(STRINGS ${path} marks REGEX "Y_SKIP_WITHOUT_TEST_DATA\\(\\);")
        list(LENGTH marks n)
        math(EXPR count "${count} + ${n}")
      endif()
    endforeach()
    get_property(entries GLOBAL PROPERTY Y_DATA_TEST_ENTRIES)
    list(LENGTH entries n)
    message(STATUS "No shared test data (the folder ../shared/data beside the clone, or -DY_TEST_DATA_DIR=<folder>): "
                   "${count} tests (a parameterised one counted once) and ${n} test entries read it and will skip")
  endfunction()
  if(NOT Y_TEST_DATA_DIR)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL y_count_data_tests)
  endif()

  # Registers every test of a program as a CTest entry of its own, each in a
  # process of its own: for the programs whose tests must not share one
  # (start and stop of the core, the library's entry point).  Extra
  # arguments are further test properties.
  function(y_test_each_alone name)
    # One value per property: the discovery splits lists.
    y_test_temp_folder_of(${name} folder)
    y_test_path(shown "${folder}")
    set(tmpdir "")
    if(NOT (WIN32 AND CMAKE_CROSSCOMPILING))
      set(tmpdir ENVIRONMENT_MODIFICATION "TMPDIR=set:${folder}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${Y_TEST_TIMEOUT} ENVIRONMENT "TEST_TMPDIR=${shown}" ${tmpdir} ${ARGN})
  endfunction()
endif()
