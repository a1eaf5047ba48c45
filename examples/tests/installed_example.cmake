# The installed tree as another program uses it.  Installs the build tree
# into a scratch prefix and checks what lands there (the headers of the
# public list, the umbrella and the version header and no other, the
# library with its soname links, the programs, the READMEs and samples, the
# two package descriptions naming none of the module libraries); checks that
# the version header names the package's version; compiles the installed
# headers as <ybio/...>, as C and as C++, with no include folder but the
# prefix's include/; builds the example, which includes the umbrella alone,
# through the CMake package and through pkg-config and runs each on the
# samples (the same finger: exit 0, "match"; another finger: exit 1, "no
# match"), and natively on a file of a UTF-8 name, as fingerprint-eval on
# such a folder; and runs
# the installed host, which must load the installed library, and fail rather
# than load another once that library is gone.  In the Windows build
# (Y_TOOLCHAIN, Y_EMULATOR) the example is cross-built with the toolchain
# file and run under Wine with ybio.dll copied beside it.
#   cmake -DY_SOURCE=<source tree> -DY_BUILD=<build tree> -DY_WORK=<scratch folders' folder>
#         -DY_GENERATOR=<generator> -DY_MAKE_PROGRAM=<make program> -DY_CC=<C compiler> -DY_CXX=<C++ compiler>
#         [-DY_FLAGS=<compile and link flags>] -DY_PKG_CONFIG=<pkg-config> [-DY_OBJDUMP=<objdump>]
#         -DY_LIBRARY=<library file name> -DY_LINKER=<link-time file name> [-DY_SONAME=<soname>]
#         [-DY_HOST=<host program file name>] -DY_HEADERS=<public headers> -DY_UMBRELLA=<umbrella header>
#         -DY_VERSION_HEADER=<generated version header> -DY_VERSION=<package version> -DY_LIBDIR=<lib folder>
#         -DY_DATA=<the shared test data>
#         [-DY_TOOLCHAIN=<toolchain file> -DY_EMULATOR=<Wine command>] -P installed_example.cmake
cmake_minimum_required(VERSION 3.25)

set(windows FALSE)
set(exe "")
if(Y_EMULATOR)
  set(windows TRUE)
  set(exe ".exe")
endif()
separate_arguments(flags UNIX_COMMAND "${Y_FLAGS}")

# Runs a command, which must exit with `code`; its standard output in `out`.
function(run code out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(NOT "${result}" STREQUAL "${code}")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: exit ${result} (expected ${code})\n${output}${error}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
  set(${out}_error "${error}" PARENT_SCOPE)
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

# A path as the program under test is given it: under Wine the machine's
# root is drive Z:.
function(program_path out path)
  if(windows)
    set(${out} "Z:${path}" PARENT_SCOPE)
  else()
    set(${out} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# A folder of this run's own under Y_WORK.
include("${CMAKE_CURRENT_LIST_DIR}/../../testing/run_folder.cmake")
y_run_folder("${Y_WORK}" Y_WORK)
set(prefix "${Y_WORK}/prefix")
run(0 ignored "${CMAKE_COMMAND}" --install "${Y_BUILD}" --prefix "${prefix}")
set(bin "${prefix}/bin")
set(lib "${prefix}/${Y_LIBDIR}")
# The include path a program is given, and the headers' folder in it.
set(include_root "${prefix}/include")
set(include "${include_root}/ybio")

# ---- What is installed ----
file(GLOB_RECURSE installed_headers RELATIVE "${include}" "${include}/*")
list(SORT installed_headers)
set(expected_headers ${Y_HEADERS} ${Y_UMBRELLA} core/version.h)
list(SORT expected_headers)
if(NOT installed_headers STREQUAL expected_headers)
  message(FATAL_ERROR "installed headers: ${installed_headers}\nexpected: ${expected_headers}")
endif()
foreach(header IN LISTS Y_HEADERS Y_UMBRELLA)
  file(SHA256 "${Y_SOURCE}/${header}" source_hash)
  file(SHA256 "${include}/${header}" installed_hash)
  if(NOT source_hash STREQUAL installed_hash)
    message(FATAL_ERROR "${include}/${header} differs from the source tree's")
  endif()
endforeach()
file(SHA256 "${Y_VERSION_HEADER}" source_hash)
file(SHA256 "${include}/core/version.h" installed_hash)
if(NOT source_hash STREQUAL installed_hash)
  message(FATAL_ERROR "${include}/core/version.h differs from the build tree's ${Y_VERSION_HEADER}")
endif()
# The version header names the package's version.
file(READ "${include}/core/version.h" version_text)
string(REPLACE "." ";" version_parts "${Y_VERSION}")
list(GET version_parts 0 major)
list(GET version_parts 1 minor)
list(GET version_parts 2 patch)
foreach(definition IN ITEMS "MAJOR ${major}" "MINOR ${minor}" "PATCH ${patch}" "STRING \"${Y_VERSION}\"")
  if(NOT version_text MATCHES "\n#define YBIO_VERSION_${definition}\n")
    message(FATAL_ERROR "${include}/core/version.h does not define YBIO_VERSION_${definition}")
  endif()
endforeach()
math(EXPR version_number "${major} * 10000 + ${minor} * 100 + ${patch}")
if(windows)
  expect_file("${bin}/${Y_LIBRARY}")
  expect_file("${bin}/${Y_LINKER}")
else()
  expect_file("${lib}/${Y_LIBRARY}")
  foreach(link_target IN ITEMS "${Y_SONAME}:${Y_LIBRARY}" "${Y_LINKER}:${Y_SONAME}")
    string(REPLACE ":" ";" link_target "${link_target}")
    list(GET link_target 0 link)
    list(GET link_target 1 target)
    if(NOT IS_SYMLINK "${lib}/${link}")
      message(FATAL_ERROR "${lib}/${link} is not a link")
    endif()
    file(READ_SYMLINK "${lib}/${link}" points_to)
    if(NOT points_to STREQUAL target)
      message(FATAL_ERROR "${lib}/${link} points to ${points_to}, not ${target}")
    endif()
  endforeach()
  if(Y_OBJDUMP)
    run(0 dynamic "${Y_OBJDUMP}" -p "${lib}/${Y_LIBRARY}")
    if(NOT dynamic MATCHES "SONAME +${Y_SONAME}\n")
      message(FATAL_ERROR "${lib}/${Y_LIBRARY} has not the soname ${Y_SONAME}")
    endif()
  endif()
endif()
set(programs fingerprint-eval xyt-match)
if(Y_HOST)
  list(APPEND programs ybio-host)
endif()
foreach(program IN LISTS programs)
  expect_file("${bin}/${program}${exe}")
endforeach()
if(EXISTS "${bin}/extraction_tables${exe}")
  message(FATAL_ERROR "extraction_tables is installed")
endif()
set(doc "${prefix}/share/doc/ybio")
file(GLOB samples RELATIVE "${Y_SOURCE}/examples" "${Y_SOURCE}/examples/*.wsq")
foreach(file IN ITEMS README.md examples/README.md)
  expect_file("${doc}/${file}")
endforeach()
foreach(sample IN LISTS samples)
  expect_file("${doc}/examples/${sample}")
endforeach()
set(package "${lib}/cmake/ybio")
expect_file("${package}/ybioConfig.cmake")
expect_file("${package}/ybioConfigVersion.cmake")
expect_file("${lib}/pkgconfig/ybio.pc")
file(GLOB package_files "${package}/*.cmake")
foreach(file IN LISTS package_files ITEMS "${lib}/pkgconfig/ybio.pc")
  file(READ "${file}" text)
  if(text MATCHES "(yadapter|ybiometrics|ymedia|ycore|yplatform|${Y_SOURCE}|${Y_BUILD})")
    message(FATAL_ERROR "${file} names ${CMAKE_MATCH_1}")
  endif()
endforeach()

# ---- The headers, with the prefix's include folder alone ----
# Each header as <ybio/...>, then the umbrella, whose version must be the
# package's; and the umbrella alone, which brings every header.
set(all_headers "")
foreach(header IN LISTS Y_HEADERS)
  string(APPEND all_headers "#include <ybio/${header}>\n")
endforeach()
string(APPEND all_headers "#include <ybio/${Y_UMBRELLA}>\n"
       "#if YBIO_VERSION_NUMBER != ${version_number}\n#error the version header is not the one of the package\n#endif\n")
file(WRITE "${Y_WORK}/headers/all.c" "${all_headers}int main(void) { return 0; }\n")
file(WRITE "${Y_WORK}/headers/all.cpp" "${all_headers}int main() { return 0; }\n")
file(WRITE "${Y_WORK}/headers/umbrella.c" "#include <ybio/${Y_UMBRELLA}>\n"
     "int main(void) { YFMatedMinutia pair = {0, 0}; return pair.Index1 + YBIO_VERSION_MAJOR - YBIO_VERSION_MAJOR; }\n")
foreach(source IN ITEMS all.c umbrella.c)
  run(0 ignored "${Y_CC}" -std=c11 -pedantic -Wall -Wextra -Werror -fsyntax-only -I "${include_root}"
      "${Y_WORK}/headers/${source}")
endforeach()
run(0 ignored "${Y_CXX}" -std=c++20 -pedantic -Wall -Wextra -Werror -fsyntax-only -I "${include_root}"
    "${Y_WORK}/headers/all.cpp")

# ---- The example, both ways ----
# It includes the umbrella and no other header of the library.
file(STRINGS "${Y_SOURCE}/examples/match_fingerprints.c" example_includes REGEX "^#include <(ybio|core|media|biometrics)/")
if(NOT example_includes STREQUAL "#include <ybio/${Y_UMBRELLA}>")
  message(FATAL_ERROR "the example includes ${example_includes}, not the umbrella alone")
endif()
set(example_cmake "${Y_WORK}/example-cmake")
set(configure "${CMAKE_COMMAND}" -S "${Y_SOURCE}/examples" -B "${example_cmake}" -G "${Y_GENERATOR}"
              -DCMAKE_BUILD_TYPE=Release)
if(Y_FLAGS)
  list(APPEND configure "-DCMAKE_C_FLAGS=${Y_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${Y_FLAGS}")
endif()
if(Y_MAKE_PROGRAM)
  list(APPEND configure "-DCMAKE_MAKE_PROGRAM=${Y_MAKE_PROGRAM}")
endif()
if(windows)
  # The toolchain file searches packages below the cross compiler's root
  # only: the package's folder is given.
  list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${Y_TOOLCHAIN}" "-Dybio_DIR=${package}")
else()
  list(APPEND configure "-DCMAKE_C_COMPILER=${Y_CC}" "-DCMAKE_PREFIX_PATH=${prefix}")
endif()
run(0 ignored ${configure})
file(STRINGS "${example_cmake}/CMakeCache.txt" found REGEX "^ybio_DIR:")
if(NOT found MATCHES "^ybio_DIR:[A-Z]+=(.*)$" OR NOT CMAKE_MATCH_1 STREQUAL package)
  message(FATAL_ERROR "the example found another package: ${found}")
endif()
run(0 ignored "${CMAKE_COMMAND}" --build "${example_cmake}")

set(example_pc "${Y_WORK}/example-pkg-config")
file(MAKE_DIRECTORY "${example_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${lib}/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
run(0 pc_flags "${Y_PKG_CONFIG}" --cflags --libs ybio)
run(0 pc_libdir "${Y_PKG_CONFIG}" --variable=libdir ybio)
run(0 pc_includedir "${Y_PKG_CONFIG}" --variable=includedir ybio)
string(STRIP "${pc_includedir}" pc_includedir)
file(REAL_PATH "${pc_includedir}" pc_includedir)
file(REAL_PATH "${include_root}" real_include_root)
if(NOT pc_includedir STREQUAL real_include_root)
  message(FATAL_ERROR "ybio.pc's include folder is ${pc_includedir}, not ${real_include_root}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
string(STRIP "${pc_libdir}" pc_libdir)
# Natively the library is found through an rpath; a Windows program finds
# ybio.dll beside itself and links the compiler's runtime in (-static would
# refuse the import library).
if(windows)
  set(rpath -static-libgcc)
else()
  set(rpath "-Wl,-rpath,${pc_libdir}")
endif()
run(0 ignored "${Y_CC}" -std=c11 -Wall -Wextra -Werror ${flags} -o "${example_pc}/match-fingerprints${exe}"
    "${Y_SOURCE}/examples/match_fingerprints.c" ${pc_flags} ${rpath})

set(runner "")
if(windows)
  set(runner ${Y_EMULATOR})
  file(COPY "${bin}/${Y_LIBRARY}" DESTINATION "${example_cmake}")
  file(COPY "${bin}/${Y_LIBRARY}" DESTINATION "${example_pc}")
endif()
program_path(same "${Y_SOURCE}/examples/a011r_02.wsq")
program_path(probe "${Y_SOURCE}/examples/a011p_02.wsq")
program_path(other "${Y_SOURCE}/examples/a011p_03.wsq")
foreach(folder IN ITEMS "${example_cmake}" "${example_pc}")
  run(0 out ${runner} "${folder}/match-fingerprints${exe}" "${probe}" "${same}")
  if(NOT out MATCHES "^score [1-9][0-9]*: match\n$")
    message(FATAL_ERROR "${folder}: the same finger gives \"${out}\"")
  endif()
  run(1 out ${runner} "${folder}/match-fingerprints${exe}" "${probe}" "${other}")
  if(NOT out STREQUAL "score 0: no match\n")
    message(FATAL_ERROR "${folder}: another finger gives \"${out}\"")
  endif()
endforeach()

# File names in UTF-8, the system's text for them: the example and
# fingerprint-eval read them.  Natively only: a Windows program's char
# command line is in its ANSI code page.
if(NOT windows)
  set(named "${Y_WORK}/utf-8 dé 日本 €")
  file(MAKE_DIRECTORY "${named}")
  file(COPY_FILE "${Y_SOURCE}/examples/a011p_02.wsq" "${named}/ié 指紋.wsq")
  foreach(folder IN ITEMS "${example_cmake}" "${example_pc}")
    run(0 out "${folder}/match-fingerprints" "${named}/ié 指紋.wsq" "${same}")
    if(NOT out MATCHES "^score [1-9][0-9]*: match\n$")
      message(FATAL_ERROR "${folder}: the UTF-8 file name gives \"${out}\"${out_error}")
    endif()
  endforeach()
  # fingerprint-eval's set comes from the shared test data, when it is there.
  if(Y_DATA)
    foreach(impression 1 2)
      file(COPY_FILE "${Y_DATA}/fingerprints/synthetic-10x8/102_${impression}.bmp" "${named}/102_${impression}.bmp")
    endforeach()
    run(0 out "${bin}/fingerprint-eval" "${named}")
    if(NOT out MATCHES "\n102_1.bmp 102_2.bmp [1-9][0-9]*\n")
      message(FATAL_ERROR "fingerprint-eval in a folder of a UTF-8 name: \"${out}\"${out_error}")
    endif()
  endif()
  # A name that is not UTF-8 (a byte FF) is refused as such.
  string(ASCII 255 invalid)
  set(unnamed "${Y_WORK}/not-utf-8 ${invalid}")
  file(MAKE_DIRECTORY "${unnamed}")
  file(COPY_FILE "${Y_SOURCE}/examples/a011p_02.wsq" "${unnamed}/a.wsq")
  run(2 out "${example_pc}/match-fingerprints" "${unnamed}/a.wsq" "${same}")
  if(NOT out_error MATCHES "not-utf-8 \\\\xFF/a.wsq: the path is not valid UTF-8\n$")
    message(FATAL_ERROR "the example on a name that is not UTF-8: \"${out}\"${out_error}")
  endif()
  if(Y_DATA)
    file(COPY_FILE "${Y_DATA}/fingerprints/synthetic-10x8/102_1.bmp" "${unnamed}/102_1.bmp")
    run(1 out "${bin}/fingerprint-eval" "${unnamed}")
    if(NOT out_error MATCHES "102_1.bmp the path is not valid UTF-8\n")
      message(FATAL_ERROR "fingerprint-eval in a folder whose name is not UTF-8: \"${out}\"${out_error}")
    endif()
  endif()
endif()

# ---- The installed host over the installed library ----
if(Y_HOST)
  program_path(database "${Y_WORK}/host/templates.db")
  file(MAKE_DIRECTORY "${Y_WORK}/host")
  # The owner's only whatever the umask: the host refuses a database in a
  # folder that others may write.
  file(CHMOD "${Y_WORK}/host" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(host ${runner} "${bin}/${Y_HOST}" identify "${same}" --db "${database}")
  run(1 out ${host})
  if(NOT out STREQUAL "unknown\n")
    message(FATAL_ERROR "the installed host: \"${out}\"${out_error}")
  endif()
  # Without the installed library it loads none: no other copy is taken.
  if(windows)
    file(REMOVE "${bin}/${Y_LIBRARY}")
  else()
    file(REMOVE "${lib}/${Y_LIBRARY}" "${lib}/${Y_SONAME}" "${lib}/${Y_LINKER}")
  endif()
  run(2 out ${host})
  if(NOT out_error MATCHES "cannot load ")
    message(FATAL_ERROR "the installed host without its library: \"${out}\"${out_error}")
  endif()
endif()
message(STATUS "the installed tree works: ${prefix}")
y_end_run_folder("${Y_WORK}")
