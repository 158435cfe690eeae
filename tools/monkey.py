#!/usr/bin/python3
"""A monkey at the real window: starts the program under Xvfb with a window
manager and a session bus of its own, as on a desktop, and, for the given
minutes, clicks at random points inside its windows, presses keys, types
strings and closes windows by their title bar, starting the program again
whenever it ends. It fails on a crash, a sanitizer report, a hang (no window
of the program answering the window manager's ping within 5 seconds, or no
window of the program shown for 30 seconds, at its start or later), and on
a run in which no click, key or text was carried out (xdotool's exit status
says whether it was). Whatever it started, it ends, also when it fails, is
interrupted (Ctrl-C) or is stopped by a signal.

    tools/monkey.py PROGRAM MINUTES [SEED]
"""
import ctypes
import os
import random
import select
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error, protocol

HANG_SECONDS = 5
PING_EVERY = 2.0
# The sanitizer build shows its first window in a few seconds on a busy
# machine; half a minute without any is a program stuck, not a slow one.
NO_WINDOW_SECONDS = 30
# A window mapped while openbox is still starting is dropped: it is never
# shown. The window manager is waited for, as in tools/x_session.sh.
WM_SECONDS = 20
PR_SET_CHILD_SUBREAPER = 36


def read_line(fd, seconds):
    """The first line written on `fd` within `seconds`, its newline included.
    Xvfb writes the display number and its newline apart: a reader that
    closes the pipe between the two ends the server, which cannot write the
    newline (it happened while the tests ran side by side)."""
    deadline = time.monotonic() + seconds
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            break
        chunk = os.read(fd, 16)
        if not chunk:
            break
        line += chunk
    return line


def start_server():
    """Starts Xvfb on a free display and connects to it. The display number
    is chosen here, at random among many: left to choose (-displayfd alone),
    Xvfb takes the lowest free one, :0 most often, which other servers and
    tools started at the same time reach for first. Given a number, Xvfb
    takes the display's lock first and ends at once if another server holds
    it; it writes the number on the pipe once it accepts connections."""
    rng = random.SystemRandom()
    for _ in range(20):
        number = rng.randrange(100, 1000)
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        ready, told = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(told), "-screen", "0",
                                 "1280x800x24", "-nolisten", "tcp"], pass_fds=(told,),
                                start_new_session=True, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(told)
        answer = read_line(ready, 20)
        os.close(ready)
        if answer.strip() == str(number).encode():
            os.environ["DISPLAY"] = f":{number}"
            return xvfb, display.Display()
        xvfb.kill()
        xvfb.wait()
    raise SystemExit("monkey: Xvfb did not start")


def window_manager_ready(dpy):
    """The window manager has taken the screen once the root window's
    _NET_SUPPORTING_WM_CHECK names a window whose own property names itself."""
    check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
    try:
        named = dpy.screen().root.get_full_property(check, Xatom.WINDOW)
        if not named:
            return False
        own = dpy.create_resource_object("window", named.value[0]).get_full_property(check, Xatom.WINDOW)
    except error.XError:
        return False
    return own is not None and own.value[0] == named.value[0]


def child_processes():
    """Our own child processes, and the zombies among them."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if parent == os.getpid():
            found.append(int(entry))
    return found


def end_all_children():
    """Kills every process the monkey started and all they started. As the
    processes' subreaper the monkey inherits whatever a killed parent leaves
    behind (the session bus's daemon, a child stuck between fork and exec),
    so it ends them too, until none is left."""
    for _ in range(100):
        children = child_processes()
        if not children:
            return
        for pid in children:
            for kill in (os.killpg, os.kill):
                try:
                    kill(pid, signal.SIGKILL)
                except (ProcessLookupError, PermissionError):
                    pass
            try:
                os.waitpid(pid, 0)
            except ChildProcessError:
                pass
        time.sleep(0.05)
    print("monkey: some processes it started would not end: " + " ".join(map(str, child_processes())))


class Monkey:
    def __init__(self, program, seed):
        self.program = program
        self.rng = random.Random(seed)
        self.proc = None
        self.log = None
        self.last_window = 0.0
        self.shown = False
        self.starts = 0
        self.actions = 0  # clicks, keys and texts carried out
        self.refused = 0  # those xdotool did not carry out
        self.closes = 0
        self.wm = None
        self.xvfb = None

    def start_session(self):
        """Starts the X server and the window manager, and waits until the
        window manager has taken the screen."""
        self.xvfb, self.dpy = start_server()
        self.wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        deadline = time.monotonic() + WM_SECONDS
        while not window_manager_ready(self.dpy):
            if self.wm.poll() is not None:
                self.fail(f"the window manager (openbox) ended with {self.wm.returncode} before it took the screen")
            if time.monotonic() > deadline:
                self.fail(f"the window manager (openbox) did not announce itself within {WM_SECONDS} s")
            time.sleep(0.05)
        self.root = self.dpy.screen().root
        # Qt answers the ping to the root window with StructureNotify in its mask.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.atom = lambda name: self.dpy.intern_atom(name)

    # ------------------------------------------------------------ program
    def launch(self):
        self.log = tempfile.TemporaryFile()
        args = [self.program] + (["--practice"] if self.rng.random() < 0.5 else [])
        # Without a session bus, Qt's D-Bus thread autolaunches one, which
        # forks; under the sanitizers the child can deadlock before its exec
        # and the start-up with it. The program leads a process group of its
        # own with its bus, so that ending the group ends them all.
        self.proc = subprocess.Popen(["dbus-run-session", "--"] + args, stdout=self.log,
                                     stderr=self.log, start_new_session=True)
        self.starts += 1
        self.last_window = time.monotonic()
        self.shown = False

    def starting(self):
        return self.proc is not None and self.proc.poll() is None and not self.shown

    def end_program(self, sig):
        """Signals the program's whole process group: the program, its bus
        and anything either started."""
        try:
            os.killpg(self.proc.pid, sig)
        except ProcessLookupError:
            pass

    def reap_program(self):
        """Waits for the ended members of the program's group that came to
        the monkey when their parent ended first (its bus's daemon)."""
        while True:
            try:
                os.waitpid(-self.proc.pid, 0)
            except ChildProcessError:
                return

    def check_exit(self):
        code = self.proc.poll()
        if code is None:
            return True
        self.end_program(signal.SIGKILL)  # what the program left behind
        self.reap_program()
        output = self.output()
        if code != 0 or "Sanitizer" in output or "runtime error" in output:
            self.fail(f"the program ended with {code}:\n{output[-4000:]}")
        return False

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def fail(self, why):
        print(f"monkey: FAIL after {self.actions} actions, {self.starts} starts: {why}")
        self.stop()
        sys.exit(1)

    def stop(self):
        """Ends the program, the window manager and the X server gently (the
        X server then removes its socket and lock files);
        end_all_children() ends whatever is left."""
        if self.proc and self.proc.poll() is None:
            self.end_program(signal.SIGTERM)
        for process in (self.proc, self.wm, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    pass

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
            if prop and self.in_program(prop.value[0]) and attrs.map_state == X.IsViewable:
                found.append(w)
        return found

    def in_program(self, pid):
        try:
            return os.getpgid(pid) == self.proc.pid
        except ProcessLookupError:
            return False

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
        stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
        for w in windows:
            event = protocol.event.ClientMessage(window=w, client_type=protocols,
                                                 data=(32, [ping, stamp, w.id, 0, 0]))
            w.send_event(event)
        self.dpy.flush()
        deadline = time.monotonic() + HANG_SECONDS
        while time.monotonic() < deadline:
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
            self.closes += 1
        else:
            time.sleep(self.rng.random() * 2)  # let the countdown tick

    def xdotool(self, *args):
        """Sends one click, key or text; counts it as an action only if
        xdotool carried it out."""
        try:
            done = subprocess.run(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=10).returncode == 0
        except subprocess.TimeoutExpired:
            done = False
        if done:
            self.actions += 1
        else:
            self.refused += 1

    def run(self, minutes):
        end = time.monotonic() + minutes * 60
        last_ping = None
        # A start late in the run is still given its half minute to show a
        # window: the time being up does not pass a start that hangs.
        while time.monotonic() < end or self.starting():
            if self.proc is None or not self.check_exit():
                if time.monotonic() >= end:
                    break
                self.launch()
                continue
            windows = self.windows()
            if not windows:
                if time.monotonic() - self.last_window > NO_WINDOW_SECONDS:
                    since = "its last window closed" if self.shown else "its start"
                    self.fail(f"a hang: no window of the program in the {NO_WINDOW_SECONDS} s since {since}; "
                              f"its output:\n{self.output()[-4000:]}")
                time.sleep(0.1)
                continue
            self.last_window = time.monotonic()
            self.shown = True
            if last_ping is None or time.monotonic() - last_ping > PING_EVERY:
                if not self.ping(windows):
                    self.fail(f"no window answered within {HANG_SECONDS} s")
                last_ping = time.monotonic()
            self.act(windows)
        if self.actions == 0 and self.refused == 0:
            self.fail("no action was carried out: the program never had a window to act on")
        if self.actions == 0:
            self.fail(f"no action was carried out: xdotool refused all {self.refused} clicks, keys and texts")
        self.stop()
        print(f"monkey: {minutes} minutes, {self.actions} actions, {self.starts} starts, {self.closes} closes, "
              f"no crash or hang")


def stop_on_signal(number, _frame):
    raise SystemExit(f"monkey: stopped by signal {number}")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
    print(f"monkey: seed {seed}", flush=True)
    # Orphans of the program's process group come to the monkey, which then
    # sees and ends them, instead of to init.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGHUP, stop_on_signal)
    monkey = Monkey(sys.argv[1], seed)
    try:
        monkey.start_session()
        monkey.run(float(sys.argv[2]))
    except KeyboardInterrupt:
        raise SystemExit("monkey: interrupted")
    finally:
        monkey.stop()
        end_all_children()


if __name__ == "__main__":
    main()
