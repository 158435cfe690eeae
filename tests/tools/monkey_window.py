#!/usr/bin/python3
"""A stand-in for the program in the monkey's self-test: one plain X window
that, like the program's own, names its process (_NET_WM_PID), answers the
window manager's ping and ends when asked to close."""
import os

from Xlib import X, Xatom, display, protocol

dpy = display.Display()
root = dpy.screen().root
window = root.create_window(0, 0, 320, 200, 0, X.CopyFromParent, event_mask=X.StructureNotifyMask)
window.change_property(dpy.intern_atom("_NET_WM_PID"), Xatom.CARDINAL, 32, [os.getpid()])
close, ping = dpy.intern_atom("WM_DELETE_WINDOW"), dpy.intern_atom("_NET_WM_PING")
window.set_wm_protocols([close, ping])
window.map()
while True:
    event = dpy.next_event()
    if event.type != X.ClientMessage:
        continue
    kind, stamp = event.data[1][0], event.data[1][1]
    if kind == close:
        break
    if kind == ping:
        reply = protocol.event.ClientMessage(window=root, client_type=event.client_type,
                                             data=(32, [ping, stamp, window.id, 0, 0]))
        root.send_event(reply, event_mask=X.SubstructureNotifyMask | X.SubstructureRedirectMask)
        dpy.flush()
