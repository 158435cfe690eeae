#!/usr/bin/python3
"""Every installed desktop of tools/desktop.py, all of them running side by
side, each on an Xvfb of its own: on each, a window of ours is shown, a
click through the display the desktop takes its input from (the Xvfb, for a
nested compositor) lands in it at the point aimed at, in its own
coordinates, and a key typed then reaches it. Fails when a desktop does not
come up, a click lands elsewhere or nowhere, or a key is lost.

    /usr/bin/python3 tests/tools/desktop_check.py [NAME...]
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import desktop  # noqa: E402

from Xlib import X, Xatom, Xutil  # noqa: E402

EVENT_SECONDS = 10


def next_event(dpy, kind, seconds=EVENT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while dpy.pending_events():
            event = dpy.next_event()
            if event.type == kind:
                return event
        time.sleep(0.02)
    return None


def shown_window(dpy):
    """A window of ours, mapped by the window manager, that takes the focus
    when clicked as a program's window does."""
    root = dpy.screen().root
    window = root.create_window(0, 0, 400, 300, 0, X.CopyFromParent,
                                background_pixel=dpy.screen().white_pixel,
                                event_mask=X.ButtonPressMask | X.KeyPressMask | X.StructureNotifyMask)
    window.set_wm_name("desktop check")
    window.set_wm_hints(flags=Xutil.InputHint, input=1)
    window.change_property(dpy.intern_atom("_NET_WM_PID"), Xatom.CARDINAL, 32, [os.getpid()])
    window.map()
    dpy.flush()
    if next_event(dpy, X.MapNotify) is None:
        return None
    return window


def check(desk):
    """What went wrong on `desk`, or None."""
    dpy = desktop.connect(desk.display, desk.xauthority)
    window = shown_window(dpy)
    if window is None:
        return "our window was not mapped"
    # The window manager places the window when it maps it; wait until it
    # stays put (no ConfigureNotify for a moment), then aim at it.
    while next_event(dpy, X.ConfigureNotify, 0.5) is not None:
        pass
    aim_x, aim_y = 123, 87
    at = dpy.screen().root.translate_coords(window, aim_x, aim_y)  # the point on the screen
    x, y = at.x, at.y
    environment = dict(os.environ, DISPLAY=desk.outer if desk.nested else desk.display)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=environment,
                   check=True, timeout=20)
    press = next_event(dpy, X.ButtonPress)
    if press is None:
        return f"the click at ({x}, {y}) of {environment['DISPLAY']} did not reach the window"
    if (press.event_x, press.event_y) != (aim_x, aim_y):
        return (f"the click aimed at ({aim_x}, {aim_y}) of the window landed at "
                f"({press.event_x}, {press.event_y})")
    subprocess.run(["xdotool", "key", "a"], env=environment, check=True, timeout=20)
    if next_event(dpy, X.KeyPress) is None:
        return "a key typed after the click did not reach the window"
    dpy.close()
    return None


def main():
    names = sys.argv[1:] or list(desktop.DESKTOPS)
    desktop.become_subreaper()
    started, passed, skipped, failed = [], [], [], []
    try:
        for name in names:
            desk = desktop.Desktop(name)
            if desk.missing:
                skipped.append(name)
                print(f"desktop check: {name}: skipped: not installed (no {', '.join(desk.missing)})")
                continue
            started.append(desk)
            desk.start()
        for desk in started:
            why = check(desk) or desk.ended()
            if why:
                failed.append(desk.name)
                print(f"desktop check: {desk.name}: FAIL: {why}; {desk.log_tail()}")
            else:
                passed.append(desk.name)
                print(f"desktop check: {desk.name}: a click and a key reached the window")
    except desktop.DesktopError as failure:
        print(f"desktop check: FAIL: {failure}")
        failed.append(str(failure).split()[0])
    finally:
        for desk in started:
            desk.stop()
        desktop.end_all_children()
    print(f"desktop check: {len(started)} side by side; a click and a key reached a window under "
          f"{', '.join(passed) or 'none'}; failed: {', '.join(failed) or 'none'}; "
          f"skipped, not installed: {', '.join(skipped) or 'none'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
