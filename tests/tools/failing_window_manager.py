#!/usr/bin/python3
"""A stand-in for the window manager in the monkey's self-test: it announces
itself on the root window as a window manager does, writes a log of more
lines than the monkey prints, and once a window of the program is mapped,
fails as a window manager brought down by the program does:

    failing_window_manager.py dies    ends with exit code 3
    failing_window_manager.py killed  is killed by SIGKILL from another process
    failing_window_manager.py hangs   holds the X server grabbed, for good
"""
import os
import subprocess
import sys
import time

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
    print(f"failing window manager: log line {line} of 40", file=sys.stderr)
sys.stderr.flush()
while dpy.next_event().type != X.MapNotify:
    pass
if sys.argv[1] == "dies":
    print("failing window manager: a window was mapped; going down", file=sys.stderr)
    sys.exit(3)
if sys.argv[1] == "killed":
    print("failing window manager: a window was mapped; killed from outside", file=sys.stderr, flush=True)
    subprocess.run(["kill", "-KILL", str(os.getpid())])
    time.sleep(600)
print("failing window manager: a window was mapped; grabbing the server", file=sys.stderr, flush=True)
dpy.grab_server()
dpy.sync()
time.sleep(600)
