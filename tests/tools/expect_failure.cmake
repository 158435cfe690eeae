# Runs the runner on a scenario that must fail and checks that it fails in
# the way the file's first line says:  # fails: <regular expression>
file(STRINGS ${FILE} first LIMIT_COUNT 1)
if(NOT first MATCHES "^# fails: (.*)$")
  message(FATAL_ERROR "${FILE} does not start with '# fails: <regular expression>'")
endif()
set(expected "${CMAKE_MATCH_1}")
# EMULATOR runs a cross-compiled runner (wine64 for the Windows build).
execute_process(COMMAND ${EMULATOR} ${RUNNER} ${FILE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# Windows programs end their lines with CR LF.
string(REPLACE "\r\n" "\n" out "${out}")
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the runner passed a scenario that must fail")
endif()
if(NOT out MATCHES "FAIL [^\n]*${expected}")
  message(FATAL_ERROR "the failure line does not match: ${expected}")
endif()
if(NOT out MATCHES "\n0 passed, 1 failed\n$")
  message(FATAL_ERROR "the last line is not '0 passed, 1 failed'")
endif()
