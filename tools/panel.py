#!/usr/bin/python3
"""A panel along one edge of the X screen, as a desktop's taskbar stands:
a dock window that reserves its strip of the screen (_NET_WM_STRUT and
_NET_WM_STRUT_PARTIAL), which a window manager leaves out of the area it
tells its clients is free (_NET_WORKAREA) and never maximises a window
over. It holds until SIGTERM or SIGINT.

    /usr/bin/python3 tools/panel.py top|bottom HEIGHT

It prints `ready` once the window manager tells a free area without the
panel's strip (or after ten seconds, for one that tells none).
"""
import signal
import sys
import time

from Xlib import X, Xatom, display

EDGES = ("top", "bottom")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in EDGES or not sys.argv[2].isdigit():
        raise SystemExit("usage: panel.py top|bottom HEIGHT")
    edge, height = sys.argv[1], int(sys.argv[2])
    dpy = display.Display()
    screen = dpy.screen()
    width, screen_height = screen.width_in_pixels, screen.height_in_pixels
    y = 0 if edge == "top" else screen_height - height
    panel = screen.root.create_window(0, y, width, height, 0, screen.root_depth,
                                      background_pixel=0x303030,
                                      event_mask=X.StructureNotifyMask)
    atom = dpy.intern_atom
    panel.set_wm_name("panel")
    panel.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                          [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # left, right, top, bottom; then the start and end of each strip.
    strut = [0, 0, height, 0] if edge == "top" else [0, 0, 0, height]
    along = [0, 0, 0, 0, 0, width - 1, 0, 0] if edge == "top" else [0, 0, 0, 0, 0, 0, 0, width - 1]
    panel.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, strut)
    panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32, strut + along)
    panel.map()
    dpy.sync()

    def told_without_strip():
        work = screen.root.get_full_property(atom("_NET_WORKAREA"), Xatom.CARDINAL)
        if work is None or len(work.value) < 4:
            return False
        top, bottom = work.value[1], work.value[1] + work.value[3]
        return top >= height if edge == "top" else bottom <= screen_height - height

    deadline = time.monotonic() + 10
    while not told_without_strip() and time.monotonic() < deadline:
        time.sleep(0.05)
    print("ready", flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(0))
    while True:
        dpy.next_event()


if __name__ == "__main__":
    main()
