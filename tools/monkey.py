#!/usr/bin/python3
"""A monkey at the real window: starts the program on a desktop of its own
(tools/desktop.py: an Xvfb with a window manager, or with a Wayland
compositor in it, the program then on its XWayland) with a session bus of
its own, as on a learner's desktop, and, for the given minutes, clicks at
random points inside its windows, presses keys, types strings and closes
windows by their title bar, starting the program again whenever it ends.
It fails on a crash, a sanitizer report, a hang (no window of the program
answering the window manager's ping within 5 seconds, or no window of the
program shown for 30 seconds, at its start or later), a run in which no
click, key or text was carried out (xdotool's exit status says whether it
was), and when the desktop goes down (its window manager or compositor
ends, or its X display or Wayland socket goes away), printing the last
lines of its log. Whatever it started, it ends, also when it fails, is
interrupted (Ctrl-C) or is stopped by a signal. A desktop that is not
installed is skipped: the monkey says so and exits with 77.

    tools/monkey.py PROGRAM MINUTES [SEED] [--desktop NAME]   (openbox unless named)
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, error, protocol

import desktop

HANG_SECONDS = 5
PING_EVERY = 2.0
# The sanitizer build shows its first window in a few seconds on a busy
# machine; half a minute without any is a program stuck, not a slow one.
NO_WINDOW_SECONDS = 30
# A compositor that went down takes its XWayland, and so the program, with
# it: the program may see its display gone before the compositor's end shows.
DESKTOP_GONE_SECONDS = 5
# A turn of the monkey (a look at the desktop, a ping, an action) takes
# seconds. Xlib waits for an X server's answer without end: an X server
# (or the compositor its XWayland waits for) that answers nothing for a
# minute is stuck, and would keep the monkey with it. (Its self-test waits
# less: ZK_MONKEY_STUCK_SECONDS.)
STUCK_SECONDS = int(os.environ.get("ZK_MONKEY_STUCK_SECONDS", "60"))


class Stuck(BaseException):
    """The desktop's X display answered nothing for STUCK_SECONDS. Not an
    Exception: the monkey passes over an X error of a window that went
    away (except Exception), and must not pass over this."""


def on_alarm(_number, _frame):
    raise Stuck()


class Monkey:
    def __init__(self, program, minutes, seed, desktop_name):
        self.program = program
        self.minutes = minutes
        self.seed = seed
        self.rng = random.Random(seed)
        self.proc = None
        self.log = None
        self.last_window = 0.0
        self.shown = False
        self.starts = 0
        self.actions = 0  # clicks, keys and texts carried out
        self.refused = 0  # those xdotool did not carry out
        self.closes = 0
        self.desktop = desktop.Desktop(desktop_name, "1280x800")
        self.dpy = None
        self.last_look = 0.0  # when the desktop was last seen up

    def start_session(self):
        """Starts the desktop and waits until it is ready: a window mapped
        while a window manager is still starting is dropped, never shown."""
        signal.alarm(desktop.READY_SECONDS + STUCK_SECONDS)
        try:
            self.desktop.start()
            self.desktop.apply_client_environment(os.environ)
            # The program's windows, their pings and geometry are read on its
            # own display; clicks and keys go to the display the desktop takes
            # its input from, the Xvfb around a nested compositor.
            self.dpy = desktop.connect(self.desktop.display, self.desktop.xauthority)
            if self.dpy is None:
                self.fail(f"the desktop's X display {self.desktop.display} refused the monkey")
            self.input_environment = dict(os.environ, DISPLAY=self.desktop.outer)
            self.root = self.dpy.screen().root
            # Qt answers the ping to the root window with StructureNotify in its mask.
            self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
            self.atom = lambda name: self.dpy.intern_atom(name)
        except desktop.DesktopError as failure:
            self.fail(str(failure))
        except Stuck:
            self.fail_stuck()
        finally:
            signal.alarm(0)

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
            self.look_at_desktop(DESKTOP_GONE_SECONDS)
            self.fail(f"the program ended with {code}:\n{output[-4000:]}")
        return False

    def look_at_desktop(self, seconds=0):
        """Fails the run when the desktop has gone down, with the last lines
        of its log; waits up to `seconds` for it to show."""
        why = self.desktop.ended_within(seconds)
        if why:
            self.fail(f"the desktop {self.desktop.name} went down: {why}; {self.desktop.log_tail()}")
        self.last_look = time.monotonic()

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def fail(self, why):
        signal.alarm(0)
        print(f"monkey: FAIL after {self.actions} actions, {self.starts} starts: {why}")
        print(f"monkey: again: tools/monkey.sh {self.program} {self.minutes:g} {self.seed} "
              f"--desktop {self.desktop.name}")
        self.stop()
        sys.exit(1)

    def stop(self):
        """Ends the program and the desktop gently (its servers then remove
        their sockets and lock files); end_all_children() ends whatever is
        left."""
        if self.proc and self.proc.poll() is None:
            self.end_program(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                pass
        self.desktop.stop()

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
            x = self.rng.randrange(max(1, geometry.width))
            y = self.rng.randrange(max(1, geometry.height))
            # The point on the screen: the same on the display the input goes
            # through (tools/desktop.py checks that a nested compositor's
            # window covers that display from its origin).
            at = self.root.translate_coords(w, x, y)
        except error.ConnectionClosedError:
            raise
        except Exception:
            return
        choice = self.rng.random()
        # Keys and texts go to the window itself where it is on the input's
        # display; through a nested compositor, to the window it has focused.
        to_window = [] if self.desktop.nested else ["--window", str(w.id)]
        if choice < 0.6:
            button = "3" if self.rng.random() < 0.1 else "1"
            self.xdotool("mousemove", str(at.x), str(at.y), "click", button)
        elif choice < 0.75:
            key = self.rng.choice(["Tab", "Return", "space", "Escape", "Up", "Down", "BackSpace", "a", "1"])
            self.xdotool("key", *to_window, key)
        elif choice < 0.9:
            text = self.rng.choice(["12", "１２", "-5", "99999", "&HFFFF", "abc", "中文答案", " ", "0.5"])
            self.xdotool("type", *to_window, "--delay", "5", text)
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
                                  env=self.input_environment, timeout=10).returncode == 0
        except subprocess.TimeoutExpired:
            done = False
        if done:
            self.actions += 1
        else:
            self.refused += 1

    def fail_stuck(self):
        self.fail(f"the desktop {self.desktop.name} is stuck: its X display {self.desktop.display} answered "
                  f"nothing for {STUCK_SECONDS} s; {self.desktop.log_tail()}")

    def run(self):
        try:
            self.act_until_the_end()
        except error.ConnectionClosedError:
            self.look_at_desktop(DESKTOP_GONE_SECONDS)
            self.fail(f"the desktop {self.desktop.name} went down: its X display {self.desktop.display} "
                      f"closed the connection; {self.desktop.log_tail()}")
        except Stuck:
            self.fail_stuck()
        finally:
            signal.alarm(0)
        self.look_at_desktop()
        if self.actions == 0 and self.refused == 0:
            self.fail("no action was carried out: the program never had a window to act on")
        if self.actions == 0:
            self.fail(f"no action was carried out: xdotool refused all {self.refused} clicks, keys and texts")
        self.stop()
        print(f"monkey: {self.minutes:g} minutes under {self.desktop.name}, {self.actions} actions, "
              f"{self.starts} starts, {self.closes} closes, no crash or hang")

    def act_until_the_end(self):
        end = time.monotonic() + self.minutes * 60
        last_ping = None
        # A start late in the run is still given its half minute to show a
        # window: the time being up does not pass a start that hangs.
        while time.monotonic() < end or self.starting():
            signal.alarm(STUCK_SECONDS)
            if time.monotonic() - self.last_look > PING_EVERY:
                self.look_at_desktop()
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
                    self.look_at_desktop(DESKTOP_GONE_SECONDS)
                    self.fail(f"no window answered within {HANG_SECONDS} s")
                last_ping = time.monotonic()
            self.act(windows)


def stop_on_signal(number, _frame):
    # Once: a second signal must not cut short the ending of what was started.
    for ending in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(ending, signal.SIG_IGN)
    raise SystemExit(f"monkey: stopped by signal {number}")


def arguments():
    """PROGRAM, MINUTES, SEED (now, unless given) and the desktop's name."""
    words = sys.argv[1:]
    name = "openbox"
    if "--desktop" in words:
        at = words.index("--desktop")
        if at + 1 >= len(words):
            raise SystemExit(__doc__)
        name = words[at + 1]
        del words[at:at + 2]
    if len(words) not in (2, 3) or name not in desktop.DESKTOPS:
        raise SystemExit(__doc__ + "desktops: " + ", ".join(desktop.DESKTOPS))
    seed = int(words[2]) if len(words) == 3 else int(time.time())
    return words[0], float(words[1]), seed, name


def main():
    program, minutes, seed, name = arguments()
    monkey = Monkey(program, minutes, seed, name)
    if monkey.desktop.missing:
        print(f"monkey: skipped under {name}: not installed (no {', '.join(monkey.desktop.missing)})")
        sys.exit(desktop.SKIPPED)
    print(f"monkey: seed {seed}, under {name}", flush=True)
    # Orphans of the program's process group and of the desktop come to the
    # monkey, which then sees and ends them, instead of to init.
    desktop.become_subreaper()
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGHUP, stop_on_signal)
    signal.signal(signal.SIGALRM, on_alarm)
    try:
        monkey.start_session()
        monkey.run()
    except KeyboardInterrupt:
        raise SystemExit("monkey: interrupted")
    finally:
        monkey.stop()
        desktop.end_all_children()


if __name__ == "__main__":
    main()
