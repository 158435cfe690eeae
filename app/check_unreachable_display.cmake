# Runs the program where the display it is given cannot be reached, and where
# none is named: each time it must say so plainly, naming the display it
# tried, and stop with exit code 2 (not Qt's abort on its platform plug-in).
# A platform the user names, in the environment or on the command line, is
# still started as named.
#   cmake -DPROGRAM=path/to/zikao-english -DRUNTIME=an/empty/folder -P this
cmake_policy(VERSION 3.25)
file(MAKE_DIRECTORY ${RUNTIME})
if(EXISTS /tmp/.X11-unix/X199)
  message(FATAL_ERROR "an X server runs on display :199 here; this check needs it absent")
endif()
set(faults "")
# Each case: the variables set (NAME=value, comma-separated), the program's
# arguments (comma-separated), and what the message must say; "started" for
# a program that must be still running after a few seconds.
foreach(case "DISPLAY=:199|--practice|the display :199 could not be reached"
             "WAYLAND_DISPLAY=zk-absent,DISPLAY=:199||the displays zk-absent, :199 could not be"
             "||no display was found"
             "QT_QPA_PLATFORM=offscreen,DISPLAY=:199|--practice|started"
             "DISPLAY=:199|-platform,offscreen|started")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 assignments)
  list(GET case 1 arguments)
  list(GET case 2 expected)
  foreach(name QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET)
    unset(ENV{${name}})
  endforeach()
  set(ENV{XDG_RUNTIME_DIR} ${RUNTIME})
  string(REPLACE "," ";" assignments "${assignments}")
  foreach(assignment ${assignments})
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${assignment}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endforeach()
  string(REPLACE "," ";" arguments "${arguments}")
  set(what "'${assignments}' '${arguments}'")
  # A program that starts runs on until the timeout ends it.
  set(timeout 30)
  if(expected STREQUAL "started")
    set(timeout 3)
  endif()
  execute_process(COMMAND ${PROGRAM} ${arguments} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc TIMEOUT ${timeout})
  message("${what}: exit ${rc}\n${out}${err}")
  if(expected STREQUAL "started")
    if(NOT rc MATCHES "timeout")
      string(APPEND faults "${what}: exit ${rc}; the program was to start\n")
    endif()
    continue()
  endif()
  if(NOT rc STREQUAL "2")
    string(APPEND faults "${what}: exit ${rc}, not 2\n")
  endif()
  string(FIND "${err}" "${expected}" named)
  if(named EQUAL -1)
    string(APPEND faults "${what}: the message does not say '${expected}'\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
