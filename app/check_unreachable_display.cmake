# Runs the program where the display it is given cannot be reached, and where
# none is named: each time it must say so plainly, naming the displays it
# tried in the order it tried them, and stop with exit code 2 (not Qt's abort
# on its platform plug-in). A platform the user names, in the environment or
# on the command line, is still started as named. On a compositor that
# answers where Qt's Wayland plug-in is missing it must say that, naming the
# package that brings it, and stop with exit code 2 as well. With XVFB_RUN,
# it starts on a Wayland desktop's X display, on X, without trying Wayland
# first.
#   cmake -DPROGRAM=path/to/zikao-english
#         -DPROGRAM_WITHOUT_QT_PLUGINS=path/to/zikao-english-without-qt-plugins
#         -DFAKE_COMPOSITOR=path/to/zk-fake-compositor -DQT_PLUGINS=Qt's/plugins/folder
#         -DRUNTIME=an/empty/folder [-DXVFB_RUN=path/to/xvfb-run] -P this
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

# On a compositor that answers (zk-fake-compositor listening for it, under
# the name given), with Qt's Wayland plug-in nowhere Qt looks: the program
# built to find none of Qt's plug-ins names the compositor, what is missing
# and the package that brings it, in both languages, and the X display it
# could not reach as well. Each case: the compositor's name, the variables
# set, and what the message must say besides.
function(run_on_compositor program name assignments)
  set_environment("${assignments}")
  execute_process(COMMAND ${FAKE_COMPOSITOR} ${name} ${program} OUTPUT_VARIABLE out
                  ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
  message("on a compositor ${name}, '${assignments}': exit ${rc}\n${out}${err}")
  set(rc "${rc}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
set(plugin_missing
    "缺少 Qt 的 Wayland 支持（平台插件 wayland），请安装 Debian 软件包 qt6-wayland。"
    "Qt's Wayland support (its platform plug-in \"wayland\") is missing: install the Debian package qt6-wayland.")
foreach(case "wayland-5|WAYLAND_DISPLAY=wayland-5|本程序需要图形桌面才能运行。Wayland 显示器 wayland-5 可以连接|needs a graphical desktop. The Wayland display wayland-5 can be reached"
             "wayland-5|WAYLAND_DISPLAY=wayland-5,DISPLAY=${absent}|无法连接到显示器 ${absent}。Wayland 显示器 wayland-5 可以连接|the display ${absent} could not be reached. The Wayland display wayland-5 can be reached"
             "wayland-0|XDG_SESSION_TYPE=wayland|Wayland 显示器 wayland-0 可以连接|The Wayland display wayland-0 can be reached")
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case name assignments)
  run_on_compositor(${PROGRAM_WITHOUT_QT_PLUGINS} ${name} "${assignments}")
  set(what "on a compositor ${name}, '${assignments}', without Qt's Wayland plug-in")
  if(NOT rc STREQUAL "2")
    string(APPEND faults "${what}: exit ${rc}, not 2\n")
  endif()
  foreach(expected ${case} ${plugin_missing})
    string(FIND "${err}" "${expected}" said)
    if(said EQUAL -1)
      string(APPEND faults "${what}: the message does not say '${expected}'\n")
    endif()
  endforeach()
endforeach()
# The program itself looks where Qt keeps its plug-ins: where the Wayland one
# is installed, it leaves the compositor to Qt, which finds the stand-in's
# connection broken and ends; where it is not, it says so.
run_on_compositor(${PROGRAM} wayland-5 "WAYLAND_DISPLAY=wayland-5")
set(what "on a compositor, with Qt's plug-ins where Qt keeps them")
if(EXISTS ${QT_PLUGINS}/platforms/libqwayland-generic.so)
  if(NOT rc MATCHES "^[0-9]+$" OR rc STREQUAL "2" OR err MATCHES "qt6-wayland")
    string(APPEND faults "${what}: exit ${rc}; the Wayland plug-in installed was to be found\n")
  endif()
elseif(NOT rc STREQUAL "2" OR NOT err MATCHES "install the Debian package qt6-wayland")
  string(APPEND faults "${what}: exit ${rc}; the Wayland plug-in is not installed\n")
endif()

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
