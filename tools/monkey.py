#!/usr/bin/python3
"""A monkey at the real window: starts the program under Xvfb with a window
manager and, for the given minutes, clicks at random points inside its
windows, presses keys, types strings and closes windows by their title bar,
starting the program again whenever it ends. It fails on a crash, a
sanitizer report, or a hang: no window of the program answering the window
manager's ping within 5 seconds.

    tools/monkey.py PROGRAM MINUTES [SEED]
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

HANG_SECONDS = 5
PING_EVERY = 2.0


def start_server():
    # The first display number that no other X server holds.
    number = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}")
                  and not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = f":{number}"
    for _ in range(50):
        try:
            return xvfb, display.Display()
        except Exception:
            time.sleep(0.1)
    raise SystemExit("monkey: Xvfb did not start")


class Monkey:
    def __init__(self, program, seed):
        self.program = program
        self.rng = random.Random(seed)
        self.proc = None
        self.log = None
        self.starts = 0
        self.actions = 0
        self.xvfb, self.dpy = start_server()
        self.wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.root = self.dpy.screen().root
        # Qt answers the ping to the root window with StructureNotify in its mask.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.atom = lambda name: self.dpy.intern_atom(name)

    # ------------------------------------------------------------ program
    def launch(self):
        self.log = tempfile.TemporaryFile()
        args = [self.program] + (["--practice"] if self.rng.random() < 0.5 else [])
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=self.log)
        self.starts += 1
        deadline = time.time() + 20
        while time.time() < deadline and not self.windows():
            if self.proc.poll() is not None:
                return
            time.sleep(0.1)

    def check_exit(self):
        code = self.proc.poll()
        if code is None:
            return True
        self.log.seek(0)
        output = self.log.read().decode("utf-8", "replace")
        if code != 0 or "Sanitizer" in output or "runtime error" in output:
            self.fail(f"the program ended with {code}:\n{output[-4000:]}")
        return False

    def fail(self, why):
        print(f"monkey: FAIL after {self.actions} actions, {self.starts} starts: {why}")
        self.stop()
        sys.exit(1)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.wm.terminate()
        self.xvfb.terminate()

    # ------------------------------------------------------------ windows
    def windows(self):
        """The program's mapped top-level windows."""
        pid_atom = self.atom("_NET_WM_PID")
        found = []
        for w in self.client_windows(self.root):
            try:
                prop = w.get_full_property(pid_atom, X.AnyPropertyType)
                attrs = w.get_attributes()
            except Exception:
                continue
            if prop and prop.value[0] == self.proc.pid and attrs.map_state == X.IsViewable:
                found.append(w)
        return found

    def client_windows(self, parent):
        out = []
        try:
            children = parent.query_tree().children
        except Exception:
            return out
        for w in children:
            out.append(w)
            out.extend(self.client_windows(w))
        return out

    def ping(self, windows):
        """True when some window answers _NET_WM_PING within HANG_SECONDS."""
        protocols = self.atom("WM_PROTOCOLS")
        ping = self.atom("_NET_WM_PING")
        stamp = int(time.time() * 1000) & 0xFFFFFFFF
        for w in windows:
            event = protocol.event.ClientMessage(window=w, client_type=protocols,
                                                 data=(32, [ping, stamp, w.id, 0, 0]))
            w.send_event(event)
        self.dpy.flush()
        deadline = time.time() + HANG_SECONDS
        while time.time() < deadline:
            while self.dpy.pending_events():
                e = self.dpy.next_event()
                if e.type == X.ClientMessage and e.client_type == protocols and e.data[1][1] == stamp:
                    return True
            if self.proc.poll() is not None:
                return True
            time.sleep(0.05)
        return False

    # ------------------------------------------------------------ actions
    def act(self, windows):
        w = self.rng.choice(windows)
        try:
            geometry = w.get_geometry()
        except Exception:
            return
        x = self.rng.randrange(max(1, geometry.width))
        y = self.rng.randrange(max(1, geometry.height))
        choice = self.rng.random()
        wid = str(w.id)
        if choice < 0.6:
            button = "3" if self.rng.random() < 0.1 else "1"
            self.xdotool("mousemove", "--window", wid, str(x), str(y), "click", button)
        elif choice < 0.75:
            key = self.rng.choice(["Tab", "Return", "space", "Escape", "Up", "Down", "BackSpace", "a", "1"])
            self.xdotool("key", "--window", wid, key)
        elif choice < 0.9:
            text = self.rng.choice(["12", "１２", "-5", "99999", "&HFFFF", "abc", "中文答案", " ", "0.5"])
            self.xdotool("type", "--window", wid, "--delay", "5", text)
        elif choice < 0.97:
            # The title bar's close button: the window manager's close request.
            event = protocol.event.ClientMessage(
                window=w, client_type=self.atom("WM_PROTOCOLS"),
                data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
            w.send_event(event)
            self.dpy.flush()
        else:
            time.sleep(self.rng.random() * 2)  # let the countdown tick
        self.actions += 1

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10)

    def run(self, minutes):
        end = time.time() + minutes * 60
        last_ping = 0.0
        while time.time() < end:
            if self.proc is None or not self.check_exit():
                self.launch()
                continue
            windows = self.windows()
            if not windows:
                time.sleep(0.1)
                continue
            if time.time() - last_ping > PING_EVERY:
                if not self.ping(windows):
                    self.fail(f"no window answered within {HANG_SECONDS} s")
                last_ping = time.time()
            self.act(windows)
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.stop()
        print(f"monkey: {minutes} minutes, {self.actions} actions, {self.starts} starts, no crash or hang")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
    print(f"monkey: seed {seed}")
    Monkey(sys.argv[1], seed).run(float(sys.argv[2]))
