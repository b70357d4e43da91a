# Fails when a program imports a DLL that Windows does not ship (the mingw runtime, zlib):
# the programs are meant to run from their folder with nothing installed beside them.
# cmake -DOBJDUMP=<objdump> -DPROGRAM=<exe> -P imports_only_windows_dlls.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not a Windows program?")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(dll MATCHES "^(libstdc|libgcc|libwinpthread|zlib|libz|libcurl|libpcre2|libgumbo|libgtest)")
    message(FATAL_ERROR "${PROGRAM} needs ${dll} beside it")
  endif()
endforeach()
message(STATUS "${PROGRAM}: ${imports}")
