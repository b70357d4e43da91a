# Packs a folder with Chinese names into a .7z and a .zip with 7za.exe under Wine, unpacks
# both elsewhere and compares every file with its original.
# cmake -DSEVEN_ZIP=<7za.exe> -DWORK=<folder> -P seven_zip_round_trip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/源/补丁)
file(WRITE ${WORK}/源/补丁/说明.txt "启动服务完成\n")
string(REPEAT "0123456789abcdef" 4096 block)
file(WRITE ${WORK}/源/data.bin "${block}")

function(run_7za)
  execute_process(COMMAND wine ${SEVEN_ZIP} ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "7za.exe ${ARGN} exited with ${result}:\n${output}")
  endif()
endfunction()

foreach(format 7z zip)
  run_7za(a -t${format} 包.${format} 源)
  run_7za(x -o出.${format} 包.${format})
  foreach(name 补丁/说明.txt data.bin)
    file(SHA256 ${WORK}/源/${name} expected)
    if(NOT EXISTS ${WORK}/出.${format}/源/${name})
      message(FATAL_ERROR "${format}: ${name} was not unpacked")
    endif()
    file(SHA256 ${WORK}/出.${format}/源/${name} actual)
    if(NOT expected STREQUAL actual)
      message(FATAL_ERROR "${format}: ${name} differs after the round trip")
    endif()
  endforeach()
endforeach()
message(STATUS "7za.exe round trip OK")
