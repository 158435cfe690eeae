# Checks the desktop entries against the AppStream metadata and the program:
# every entry is listed as a launchable, and every entry's StartupWMClass is
# the window class the program sets when that entry starts it.
#   cmake -DSHARE=app/share -DAPP_ID=... -DWM_CLASS=... -DPRACTICE_WM_CLASS=... -P this
file(READ ${SHARE}/${APP_ID}.metainfo.xml metainfo)
set(faults "")
foreach(entry "${APP_ID}|${WM_CLASS}" "${APP_ID}.Practice|${PRACTICE_WM_CLASS}")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 id)
  list(GET entry 1 class)
  string(FIND "${metainfo}" "<launchable type=\"desktop-id\">${id}.desktop</launchable>" listed)
  if(listed EQUAL -1)
    string(APPEND faults "${id}.desktop is not a launchable of ${APP_ID}.metainfo.xml\n")
  endif()
  file(STRINGS ${SHARE}/${id}.desktop classes REGEX "^StartupWMClass=")
  if(NOT classes STREQUAL "StartupWMClass=${class}")
    string(APPEND faults "${id}.desktop: '${classes}', the program sets '${class}'\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
