# Fails unless the PE file Y_FILE imports system DLLs only: the C runtime,
# libstdc++, libgcc and winpthread must be linked in, never needed beside it.
#   cmake -DY_MINGW_OBJDUMP=<objdump> -DY_FILE=<exe or dll> -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${Y_MINGW_OBJDUMP} -p ${Y_FILE}
                OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${Y_FILE}: ${err}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "no import list found in ${Y_FILE}")
endif()

# DLLs that every Windows installation has.
set(system_dlls
  advapi32.dll  # registry, security
  bcrypt.dll    # random numbers
  dbghelp.dll   # symbols and stack walks
  gdi32.dll     # device-independent bitmaps
  kernel32.dll  # the kernel
  msvcrt.dll    # the system C runtime
  ntdll.dll     # the native layer
  ole32.dll     # COM
  oleaut32.dll  # OLE Automation error information
  psapi.dll     # process and module information
  shell32.dll   # shell folders
  ucrtbase.dll  # the universal C runtime
  user32.dll    # windows and messages
  ws2_32.dll    # Windows Sockets
)

set(foreign "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  message(STATUS "imports ${dll}")
  if(lower IN_LIST system_dlls OR lower MATCHES "^api-ms-win-.*\\.dll$")
    continue()
  endif()
  list(APPEND foreign "${dll}")
endforeach()

if(foreign)
  list(JOIN foreign ", " names)
  message(FATAL_ERROR "${Y_FILE} imports non-system DLLs: ${names}")
endif()
