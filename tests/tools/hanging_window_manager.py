#!/usr/bin/python3
"""A stand-in for a window manager that stops reading: it manages windows
until it gets SIGUSR1, then stays connected to the X server, holding the
root window's redirection, and reads nothing more, as a window manager
that hangs does. Until then a window manager of the least: it maps the
windows asked for where they ask, without a frame, writes their WM_STATE
and frame extents, grants every move and size asked for, and tells the
frame extents of a window asked of it (_NET_REQUEST_FRAME_EXTENTS), taking
events in the order they come. It prints "ready" once it has announced
itself on the root window, and a line for each frame-extents request.

    hanging_window_manager.py [--ignore-maps] [--no-frame-extents]

--ignore-maps: it never maps a window (it reads the requests and drops
them). --no-frame-extents: it does not offer to tell frame extents, and
answers no such request.
"""
import argparse
import signal
import sys
import time

from Xlib import X, Xatom, display, error

NORMAL, WITHDRAWN = 1, 0


def hang(_number, _frame):
    """Reads nothing more, for good: the X server keeps what it sends."""
    print("hanging window manager: stops reading", file=sys.stderr, flush=True)
    while True:
        time.sleep(3600)


def quietly(request, *args, **keys):
    """A request whose error, for a window gone, is of no matter."""
    request(*args, onerror=error.CatchError(), **keys)


def main():
    parser = argparse.ArgumentParser(description="A window manager that stops reading on SIGUSR1.")
    parser.add_argument("--ignore-maps", action="store_true", help="never map a window")
    parser.add_argument("--no-frame-extents", action="store_true",
                        help="neither offer nor answer _NET_REQUEST_FRAME_EXTENTS")
    options = parser.parse_args()
    signal.signal(signal.SIGUSR1, hang)

    dpy = display.Display()
    root = dpy.screen().root
    atom = dpy.intern_atom
    frame_extents = atom("_NET_FRAME_EXTENTS")
    request_extents = atom("_NET_REQUEST_FRAME_EXTENTS")
    wm_state = atom("WM_STATE")
    announce = atom("_NET_SUPPORTING_WM_CHECK")

    def settle(window, state):
        quietly(window.change_property, wm_state, wm_state, 32, [state, X.NONE])
        if state == NORMAL:
            quietly(window.change_property, frame_extents, Xatom.CARDINAL, 32, [0, 0, 0, 0])

    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    dpy.sync()
    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    check.change_property(announce, Xatom.WINDOW, 32, [check.id])
    supported = [announce, frame_extents]
    if not options.no_frame_extents:
        supported.append(request_extents)
    root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
    root.change_property(announce, Xatom.WINDOW, 32, [check.id])
    dpy.sync()
    print("ready", flush=True)
    while True:
        event = dpy.next_event()
        if event.type == X.MapRequest and not options.ignore_maps:
            window = event.window
            quietly(window.change_attributes, event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
            settle(window, NORMAL)
            quietly(window.map)
        elif event.type == X.ConfigureRequest:
            values = {name: getattr(event, name) for name in ("x", "y", "width", "height")}
            quietly(event.window.configure, **values)
        elif event.type == X.UnmapNotify and event.window != root:
            settle(event.window, WITHDRAWN)
        elif event.type == X.ClientMessage and event.client_type == request_extents:
            print(f"asked for the frame extents of {event.window.id:#x}", flush=True)
            if not options.no_frame_extents:
                quietly(event.window.change_property, frame_extents, Xatom.CARDINAL, 32,
                        [0, 0, 0, 0])
        dpy.flush()


if __name__ == "__main__":
    main()
