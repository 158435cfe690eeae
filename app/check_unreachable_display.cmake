# Runs the program where the display it is given cannot be reached, and where
# none is named: each time it must say so plainly, naming the displays it
# tried in the order it tried them, and stop with exit code 2 (not Qt's abort
# on its platform plug-in). A platform the user names, in the environment or
# on the command line, is still started as named. With XVFB_RUN, it starts
# on a Wayland desktop's X display, on X, without trying Wayland first.
#   cmake -DPROGRAM=path/to/zikao-english -DRUNTIME=an/empty/folder
#         [-DXVFB_RUN=path/to/xvfb-run] -P this
cmake_policy(VERSION 3.25)
# Private, as a session's runtime folder is: Qt warns of any other, naming
# the folder, whose path may hold any word the checks look for.
file(MAKE_DIRECTORY ${RUNTIME})
file(CHMOD ${RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The first display from `number` on that no X server holds here: no lock, no
# socket, no abstract socket (which a server whose /tmp is another one still
# has). From far above the numbers the project's tools start Xvfb on (100 to
# 999), so that none of them starts one where this check expects none.
file(READ /proc/net/unix sockets)
function(free_display number result)
  while(EXISTS /tmp/.X${number}-lock OR EXISTS /tmp/.X11-unix/X${number}
        OR sockets MATCHES " @/tmp/.X11-unix/X${number}\n")
    math(EXPR number "${number} + 1")
  endwhile()
  set(${result} ${number} PARENT_SCOPE)
endfunction()
free_display(4199 absent)
set(absent ":${absent}")

# Clears the variables that choose a desktop and sets those given
# (NAME=value, comma-separated).
function(set_environment assignments)
  foreach(name QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE
               QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH)
    unset(ENV{${name}})
  endforeach()
  set(ENV{XDG_RUNTIME_DIR} ${RUNTIME})
  string(REPLACE "," ";" assignments "${assignments}")
  foreach(assignment ${assignments})
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${assignment}")
    set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
  endforeach()
endfunction()

set(faults "")
# Each case: the variables set, the program's arguments (comma-separated),
# and what the message must say; "started" for a program that must be still
# running after a few seconds.
foreach(case "DISPLAY=${absent}|--practice|the display ${absent} could not be reached"
             "WAYLAND_DISPLAY=zk-absent,DISPLAY=${absent}||the displays ${absent}, zk-absent could not be"
             "XDG_SESSION_TYPE=wayland,DISPLAY=${absent}||the displays ${absent}, wayland-0 could not be"
             "XDG_SESSION_TYPE=wayland|-display,${absent}|the display ${absent} could not be reached"
             "||no display was found"
             "QT_QPA_PLATFORM=offscreen,DISPLAY=${absent}|--practice|started"
             "DISPLAY=${absent}|-platform,offscreen|started")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 assignments)
  list(GET case 1 arguments)
  list(GET case 2 expected)
  set_environment("${assignments}")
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

# A Wayland desktop with its X display (XWayland), under an Xvfb of its own:
# the program starts on X, where its windows keep their places, and tries no
# Wayland plug-in before it (Qt's own order on such a desktop). Its Xvfb runs
# on a number of its own, never on the one taken for absent above.
if(XVFB_RUN)
  free_display(5199 number)
  foreach(attempt 1 2 3)
    set_environment("XDG_SESSION_TYPE=wayland,WAYLAND_DISPLAY=zk-absent")
    # The timeout ends the program, and xvfb-run its Xvfb after it.
    execute_process(COMMAND ${XVFB_RUN} -n ${number} -s "-screen 0 1280x800x24 -nolisten tcp"
                            timeout 5 ${PROGRAM}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
    message("a Wayland desktop's X display :${number}: exit ${rc}\n${out}${err}")
    # Another Xvfb took the number meanwhile: the next one free.
    if(NOT err MATCHES "Xvfb failed to start")
      break()
    endif()
    math(EXPR number "${number} + 1")
    free_display(${number} number)
  endforeach()
  if(NOT rc STREQUAL "124")
    string(APPEND faults "a Wayland desktop's X display: exit ${rc}; the program was to start\n")
  endif()
  string(TOLOWER "${err}" err)
  if(err MATCHES "wayland")
    string(APPEND faults "a Wayland desktop's X display: Wayland was tried before X\n")
  endif()
endif()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
