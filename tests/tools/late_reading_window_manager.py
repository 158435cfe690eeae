#!/usr/bin/python3
"""A stand-in for mutter on X11 as it is on a busy machine, where a race of
timing becomes a sure thing: it reads the user-time window a window names
(_NET_WM_USER_TIME_WINDOW, which it lists as supported) as soon as it is
named, and selects input on that window only HOLD seconds later (0.5 unless
given), without trapping the error of a window gone meanwhile: it dies of
that error, as mutter does, with a line in mutter's words. Otherwise a
window manager of the least: it maps the windows asked for where they ask,
without a frame, writes their WM_STATE and frame extents, and answers
_NET_REQUEST_FRAME_EXTENTS, taking events in the order they come.

    late_reading_window_manager.py [HOLD]
"""
import sys
import time

from Xlib import X, Xatom, display, error

HOLD = float(sys.argv[1]) if len(sys.argv) > 1 else 0.5
NORMAL, WITHDRAWN = 1, 0

dpy = display.Display()
root = dpy.screen().root
atom = dpy.intern_atom
user_time_window = atom("_NET_WM_USER_TIME_WINDOW")
frame_extents = atom("_NET_FRAME_EXTENTS")
wm_state = atom("WM_STATE")


def quietly(request, *args, **keys):
    """A request whose error, for a window gone, is of no matter."""
    request(*args, onerror=error.CatchError(), **keys)


def settle(window, state):
    quietly(window.change_property, wm_state, wm_state, 32, [state, X.NONE])
    if state == NORMAL:
        quietly(window.change_property, frame_extents, Xatom.CARDINAL, 32, [0, 0, 0, 0])


def read_user_time_window(window):
    try:
        named = window.get_full_property(user_time_window, Xatom.WINDOW)
    except error.XError:
        return  # the window has gone
    if not named or not named.value:
        return
    time.sleep(HOLD)
    failed = error.CatchError(error.BadWindow)
    dpy.create_resource_object("window", named.value[0]).change_attributes(
        event_mask=X.PropertyChangeMask, onerror=failed)
    dpy.sync()
    if failed.get_error():
        print("late reading window manager: The error was 'BadWindow (invalid Window parameter)'.\n"
              "  (Details: error_code 3 request_code 2 (core protocol) minor_code 0)",
              file=sys.stderr, flush=True)
        sys.exit(1)


check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
announce = atom("_NET_SUPPORTING_WM_CHECK")
check.change_property(announce, Xatom.WINDOW, 32, [check.id])
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
dpy.sync()
supported = [announce, user_time_window, atom("_NET_REQUEST_FRAME_EXTENTS"), frame_extents]
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
root.change_property(announce, Xatom.WINDOW, 32, [check.id])
dpy.sync()
while True:
    event = dpy.next_event()
    if event.type == X.MapRequest:
        window = event.window
        quietly(window.change_attributes, event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
        settle(window, NORMAL)
        quietly(window.map)
        read_user_time_window(window)  # named before the window was shown
    elif event.type == X.ConfigureRequest:
        values = {name: getattr(event, name) for name in ("x", "y", "width", "height")}
        quietly(event.window.configure, **values)
    elif event.type == X.UnmapNotify and event.window != root:
        settle(event.window, WITHDRAWN)
    elif event.type == X.PropertyNotify and event.atom == user_time_window:
        read_user_time_window(event.window)
    elif event.type == X.ClientMessage and event.client_type == atom("_NET_REQUEST_FRAME_EXTENTS"):
        quietly(event.window.change_property, frame_extents, Xatom.CARDINAL, 32, [0, 0, 0, 0])
    dpy.flush()
