# qx demo of the Linux build and of qx.exe under Wine, both on a drive D: of their own,
# write the same server files byte for byte and print the same report.
# cmake -DQX_EXE=<qx.exe> -DLINUX_QX=<qx> -DPREFIX=<wine prefix> -DWORK=<folder> -P demo_same_bytes.cmake
if(NOT EXISTS ${LINUX_QX})
  message("SKIP: no Linux build of qx at ${LINUX_QX} to compare with (build it first)")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/linux ${WORK}/windows ${WORK}/c)

# The Linux build maps the first free letter to its folder: D:, with only C: in its table
# (whatever the prefix holds).
execute_process(COMMAND ${CMAKE_COMMAND} -E env QX_DRIVES=C=${WORK}/c ${LINUX_QX} demo ${WORK}/linux RESULT_VARIABLE result
                OUTPUT_VARIABLE linux_report ERROR_VARIABLE linux_errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qx demo failed (${result}):\n${linux_report}${linux_errors}")
endif()

# Under Wine, D: of the prefix is the folder for this run.
file(CREATE_LINK ${WORK}/windows ${PREFIX}/dosdevices/d: SYMBOLIC)
execute_process(COMMAND wine ${QX_EXE} demo "D:\\" RESULT_VARIABLE result OUTPUT_VARIABLE windows_report
                ERROR_VARIABLE windows_errors)
file(REMOVE ${PREFIX}/dosdevices/d:)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qx.exe demo failed (${result}):\n${windows_report}${windows_errors}")
endif()

# The first line names the host folder; the rest is the same text (CR LF on Windows).
string(REPLACE "\r\n" "\n" windows_report "${windows_report}")
string(REGEX REPLACE "^[^\n]*\n" "" linux_rest "${linux_report}")
string(REGEX REPLACE "^[^\n]*\n" "" windows_rest "${windows_report}")
if(NOT linux_rest STREQUAL windows_rest)
  message(FATAL_ERROR "the reports differ:\n--- qx\n${linux_report}\n--- qx.exe\n${windows_report}")
endif()

file(GLOB_RECURSE linux_files RELATIVE ${WORK}/linux ${WORK}/linux/*)
file(GLOB_RECURSE windows_files RELATIVE ${WORK}/windows ${WORK}/windows/*)
if(NOT linux_files STREQUAL windows_files)
  message(FATAL_ERROR "different files:\n${linux_files}\n---\n${windows_files}")
endif()
list(LENGTH linux_files count)
if(count LESS 20)
  message(FATAL_ERROR "the sample installation has only ${count} files")
endif()
foreach(name IN LISTS linux_files)
  file(SHA256 ${WORK}/linux/${name} expected)
  file(SHA256 ${WORK}/windows/${name} actual)
  if(NOT expected STREQUAL actual)
    message(FATAL_ERROR "${name} differs between the two builds")
  endif()
endforeach()
message(STATUS "${count} files the same")
