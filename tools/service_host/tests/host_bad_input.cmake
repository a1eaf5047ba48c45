# ybio-host on input a user should never have to fear: resolutions of 1
# and 100 pixels per metre, images above the size bound, the first half of
# a file of each format, a CMYK JPEG, an empty file, a folder, a missing
# file, control characters in a name, wrong option values and --help.  One row each: the
# arguments, the exit code and what the output must say; every row must
# end within a few seconds, never abort.
#   cmake -DY_HOST=<ybio-host> -DY_LIBRARY=<libybio.so> -DY_DATA=<test data folder>
#         -DY_SCRIPT=<bad_inputs.py> -DY_WORK=<scratch folder> -P host_bad_input.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${Y_WORK}")
file(MAKE_DIRECTORY "${Y_WORK}")
# The owner's only whatever the umask: the host refuses a database in a
# folder that others may write.
file(CHMOD "${Y_WORK}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(w "${Y_WORK}")
execute_process(COMMAND python3 "${Y_SCRIPT}" "${w}" "${Y_DATA}/fingerprints/synthetic-10x8" "${Y_DATA}/nist"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bad_inputs.py failed: ${rc}")
endif()
string(ASCII 27 esc)
string(ASCII 7 bel)

# Runs ybio-host with the arguments after the expected exit code and a
# regular expression over standard output and error together.
function(host expectCode expectText)
  execute_process(COMMAND "${Y_HOST}" --library "${Y_LIBRARY}" --db "${w}/templates.db" ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err WORKING_DIRECTORY "${w}"
                  TIMEOUT 60)
  string(REPLACE "${w}/" "" shown "${out}${err}")
  message(STATUS "ybio-host ${ARGN}: exit ${code}\n${shown}")
  if(NOT code STREQUAL "${expectCode}")
    message(FATAL_ERROR "exit code ${code}, expected ${expectCode}")
  endif()
  if(NOT shown MATCHES "${expectText}")
    message(FATAL_ERROR "the output does not match \"${expectText}\"")
  endif()
  if(shown MATCHES "[${esc}${bel}]")
    message(FATAL_ERROR "the output holds a control character")
  endif()
endfunction()

set(bound "the host takes 1 to 4096 pixels each way")
set(range "the host takes 100 to 2000 ppi")
# The BMP reader gives the resolution in pixels per inch to two decimals.
host(2 "^ppm1.bmp: a resolution of 0.03 pixels per inch; ${range}" identify "${w}/ppm1.bmp")
host(2 "^ppm100.bmp: a resolution of 2.54 pixels per inch; ${range}" identify "${w}/ppm100.bmp")
# --ppi overrides the file's resolution: an empty database knows nobody.
host(1 "^unknown\n$" --ppi 500 identify "${w}/ppm1.bmp")
host(2 "^wide.bmp: the image is 4097 x 8 pixels; ${bound}\n$" identify "${w}/wide.bmp")
host(2 "^huge.bmp: the image is 20000 x 20000 pixels; ${bound}\n$" identify "${w}/huge.bmp")
host(2 "^huge.j2c: the image is 20000 x 20000 pixels; ${bound}\n$" identify "${w}/huge.j2c")
host(2 "^big.bmp: a file of 135266305 bytes; the host reads image files of 135266304 bytes at most\n$"
     identify "${w}/big.bmp")
foreach(kind bmp tif wsq png jpl jp2 ihead)
  host(2 "^cut.${kind}: [^\n]+\n$" identify "${w}/cut.${kind}")
endforeach()
# A cut baseline JPEG is refused as damaged too: libjpeg would make up the
# missing rows.
host(2 "^cut.jpb: JPEG data is damaged: Premature end of JPEG file\n$" identify "${w}/cut.jpb")
# The library refuses a CMYK JPEG without a word: the host names it.
host(2 "^cmyk.jpg: a CMYK JPEG; the library reads gray, RGB and YCbCr JPEGs\n$" identify "${w}/cmyk.jpg")
host(2 "^empty.png: an empty file, not an image\n$" identify "${w}/empty.png")
host(2 "^folder.png: a folder, not an image file\n$" identify "${w}/folder.png")
host(2 "^missing.png: no such file\n$" identify "${w}/missing.png")
# A file of no format the library reads.
host(2 "^bad_inputs.txt: not an image of a format the library reads" identify "${w}/bad_inputs.txt")
# An enrollment stops at its first unreadable image, before the database.
host(2 "^missing.png: no such file\n$" enroll alice "${Y_DATA}/fingerprints/synthetic-10x8/102_1.bmp"
     "${w}/missing.png")
host(0 "^usage: ybio-host \\[OPTIONS\\] COMMAND\n" --help)
host(0 "^usage: ybio-host \\[OPTIONS\\] COMMAND\n" -h)
host(2 "^ybio-host: --width 200: the width is 256 or 180 " --width 200 identify "${w}/ppm1.bmp")
host(2 "^ybio-host: --finger 255: the finger is a number from 0 to 254 " --finger 255 identify "${w}/ppm1.bmp")
# The finger is digits alone: no sign, no space.
host(2 "^ybio-host: --finger \\+2: the finger is a number from 0 to 254 " --finger +2 identify "${w}/ppm1.bmp")
foreach(finger IN ITEMS " 2" "2 " "-0")
  host(2 "^ybio-host: --finger ${finger}: the finger is a number from 0 to 254 " --finger "${finger}" identify
       "${w}/ppm1.bmp")
endforeach()
host(2 "^ybio-host: --ppi 50: the resolution is a number from 100 to 2000 " --ppi 50 identify "${w}/ppm1.bmp")
host(2 "^ybio-host: --width needs a value " identify "${w}/ppm1.bmp" --width)
host(2 "^ybio-host: --colour: no such option " --colour identify "${w}/ppm1.bmp")
host(2 "^ybio-host: forget: no such command " forget alice)
host(2 "^\"bob\\\\x1B\\\\x07c\": not a name" verify "bob${esc}${bel}c" "${w}/ppm1.bmp")
string(REPEAT "n" 65 long)
host(2 "^\"${long}\": not a name" enroll "${long}" "${w}/ppm1.bmp" "${w}/ppm1.bmp")
