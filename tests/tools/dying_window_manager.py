#!/usr/bin/python3
"""A stand-in for the window manager in the monkey's self-test: it announces
itself on the root window as a window manager does, writes a log of more
lines than the monkey prints, and ends with exit code 3 once a window of
the program is mapped, as a window manager brought down by the program."""
import sys

from Xlib import X, Xatom, display

dpy = display.Display()
root = dpy.screen().root
check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
announce = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
check.change_property(announce, Xatom.WINDOW, 32, [check.id])
root.change_property(announce, Xatom.WINDOW, 32, [check.id])
root.change_attributes(event_mask=X.SubstructureNotifyMask)
dpy.flush()
for line in range(1, 41):
    print(f"dying window manager: log line {line} of 40", file=sys.stderr)
sys.stderr.flush()
while dpy.next_event().type != X.MapNotify:
    pass
print("dying window manager: a window was mapped; going down", file=sys.stderr)
sys.exit(3)
