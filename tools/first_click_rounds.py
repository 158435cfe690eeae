#!/usr/bin/python3
"""The first click of a learner, round after round, each on a desktop of its
own (tools/desktop.py; mutter on X11 unless named): a fresh Xvfb and window
manager, the program started on it as its desktop entry starts it, and a
real click (xdotool) on the first window's button that leads on: "进入系统"
on the start screen, or with --practice "同步训练" on the practice menu
(with --exit, "退出" on the start screen, which ends the program and with
it every window). A round is over once the next window is up and the
first one gone (the program ended), and two seconds have passed. It counts
the rounds in which the window manager died, the program died, or the
click led nowhere, keeps the window manager's log and the program's
output of each such round, and ends with a summary line.
Exits 1 when any round went wrong, 77 when the desktop is not installed.

    /usr/bin/python3 tools/first_click_rounds.py [--rounds N] [--practice | --exit] [--busy N]
        [--delay MS[-MS]] [--synchronize] [--record] [--show-trace] [--until-deaths N]
        [--desktop NAME | --stand-in 'PROGRAM [ARGUMENT...]'] [--program PATH] [--logs DIR]

The click comes a while after the window is up (--delay, half a second to
two unless told), as a learner's does: mutter, done drawing the new window
by then, reads at once what the click changed, in the few milliseconds
before the program takes the window down; clicked sooner, it reads it
late, once all is gone, and nothing happens. --busy N runs N busy loops
beside the rounds, as on a busy machine, where mutter stops for a while
between its reading and its acting on it. --synchronize starts the window
manager with GDK_SYNCHRONIZE=1, under which mutter's log names the request
that failed when it failed, not some requests later. --record keeps, for a
round that went wrong, the X protocol about the first window from the
click on (tools/x_protocol_trace.py): what the program and the window
manager asked of the X server, what they read and which request failed,
in the server's order; --show-trace prints it for every round.
--until-deaths N stops once the window manager died N times. --stand-in
runs a Python program in place of the desktop's window manager (the tests'
tests/tools/late_reading_window_manager.py, which makes the race with
mutter a sure thing).

The button is found from where the window stands on the screen, read from
X, and the control's place in the screen's design (the table below): the
same arithmetic as the program's own when a window is larger than its
design. Where the scenario runner is built, the table is checked against
the program's screens first.
"""
import argparse
import dataclasses
import os
import random
import shlex
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, error

import desktop
from x_protocol_trace import ProtocolTrace

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TWIPS_PER_PIXEL = 15
# The sanitizer build shows its first window in a few seconds on a busy
# machine; half a minute is a program that never will.
WINDOW_SECONDS = 30
NEXT_WINDOW_SECONDS = 20
# After the first window has gone: the window manager dies, if it does, as
# it acts on what it read just before; longer than the tests' stand-in for
# it takes for that.
AFTER_SECONDS = 2.0
# A round that takes this long is stuck (Xlib waits for an answer without end).
ROUND_SECONDS = 150


@dataclasses.dataclass(frozen=True)
class Button:
    caption: str
    arguments: tuple  # the program's own
    screen: str
    control: str
    client: tuple  # the screen's client area in twips: width, height
    place: tuple  # the control's left, top, width and height in twips
    ends: bool = False  # the program ends: no next window


BUTTONS = {
    "start": Button("进入系统", (), "Form1", "Command4", (7155, 7155), (1320, 5760, 1335, 495)),
    "practice": Button("同步训练", ("--practice",), "Form59", "Command1", (7200, 6945),
                       (840, 3840, 1335, 495)),
    "exit": Button("退出", (), "Form1", "Command3", (7155, 7155), (6360, 6720, 735, 375), True),
}


class Stuck(BaseException):
    """A round took ROUND_SECONDS: not an Exception, which the watching
    passes over for a window that went away."""


def on_alarm(_number, _frame):
    raise Stuck()


def stop_on_signal(number, _frame):
    for ending in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(ending, signal.SIG_IGN)
    raise SystemExit(f"first click rounds: stopped by signal {number}")


def places_checked(button, runner):
    """Why the table's place of `button` is not the program's, or None. Asks
    the scenario runner, which runs the program's own screens."""
    left, top, width, height = button.place
    steps = [] if button.screen == "Form1" else [f"start {button.screen}"]
    prefix = f"{button.screen}.{button.control}"
    steps += [f'expect {prefix}.Caption = "{button.caption}"', f"expect {prefix}.Left = {left}",
              f"expect {prefix}.Top = {top}", f"expect {prefix}.Width = {width}",
              f"expect {prefix}.Height = {height}"]
    with tempfile.NamedTemporaryFile("w", suffix=".scn", encoding="utf-8") as scenario:
        scenario.write("\n".join(steps) + "\n")
        scenario.flush()
        done = subprocess.run([runner, scenario.name], capture_output=True, text=True, timeout=60)
    return None if done.returncode == 0 else done.stdout.strip() + done.stderr.strip()


def button_point(button, width, height):
    """The middle of the button in a client area of width x height pixels,
    placed as the program places a design: scaled by one factor, its aspect
    kept, centred; at design size (within a pixel) as designed."""
    design_w = round(button.client[0] / TWIPS_PER_PIXEL)
    design_h = round(button.client[1] / TWIPS_PER_PIXEL)
    factor = min(width / design_w, height / design_h)
    if abs(factor - 1.0) * max(design_w, design_h) < 1.0:
        factor = 1.0
    offset_x = max(0, (width - round(design_w * factor)) // 2)
    offset_y = max(0, (height - round(design_h * factor)) // 2)
    left, top, w, h = button.place
    return (offset_x + round((left + w / 2) * factor / TWIPS_PER_PIXEL),
            offset_y + round((top + h / 2) * factor / TWIPS_PER_PIXEL))


class Round:
    """One desktop, one start of the program, one click."""

    def __init__(self, number, button, options):
        self.number = number
        self.button = button
        self.options = options
        environment = {"GDK_SYNCHRONIZE": "1"} if options.synchronize else {}
        self.desktop = desktop.Desktop(options.desktop, "1366x768", environment, options.kind)
        self.proc = None
        self.output = None
        self.dpy = None
        self.trace = None
        self.trace_lines = []

    # ------------------------------------------------------------ outcome
    def run(self):
        """What happened: "survived", "window manager died", "program died",
        "no next window", or why the round could not click."""
        try:
            self.desktop.start()
        except desktop.DesktopError as failure:
            return f"no desktop: {failure}"
        self.dpy = desktop.connect(self.desktop.display, self.desktop.xauthority)
        if self.dpy is None:
            return "no desktop: its X display refused the connection"
        self.start_program()
        first = self.await_window(lambda w: True, WINDOW_SECONDS)
        if isinstance(first, str):
            return first
        x, y = self.click_point(first)
        time.sleep(self.options.delay())
        if self.options.record:
            self.start_trace(first)
        clicked = subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                                 env=dict(os.environ, DISPLAY=self.desktop.outer),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
        if clicked.returncode != 0:
            return "no click: xdotool refused it"
        if self.button.ends:
            return self.await_end()
        following = self.await_window(lambda w: w.id != first.id and self.gone(first),
                                      NEXT_WINDOW_SECONDS)
        if isinstance(following, str):
            return "no next window" if following.startswith("no window") else following
        deadline = time.monotonic() + AFTER_SECONDS
        while time.monotonic() < deadline:
            if why := self.death():
                return why
            time.sleep(0.02)
        return self.death() or "survived"

    def await_end(self):
        """The program ends with its windows, and the window manager lives
        on for a second."""
        try:
            code = self.proc.wait(NEXT_WINDOW_SECONDS)
        except subprocess.TimeoutExpired:
            return "no end of the program"
        if code != 0:
            return "program died"
        time.sleep(AFTER_SECONDS)
        return "window manager died" if self.desktop.compositor.poll() is not None else "survived"

    def death(self):
        if self.desktop.compositor.poll() is not None:
            return "window manager died"
        if self.proc.poll() is not None:
            return "program died"
        return None

    # ------------------------------------------------------------ the program
    def start_program(self):
        environment = self.desktop.apply_client_environment(dict(os.environ))
        environment.pop("QT_QPA_PLATFORM", None)
        self.output = tempfile.TemporaryFile()
        # A session bus of its own, as on a desktop; the program leads a
        # process group with it, which ends with the round.
        command = ["dbus-run-session", "--", self.options.program, *self.button.arguments]
        self.proc = subprocess.Popen(command, env=environment, stdout=self.output,
                                     stderr=self.output, stdin=subprocess.DEVNULL,
                                     start_new_session=True)

    def in_program(self, pid):
        try:
            return os.getpgid(pid) == self.proc.pid
        except ProcessLookupError:
            return False

    def shown_windows(self):
        """The program's top-level windows that the window manager has put
        on the screen: viewable, with its WM_STATE and frame extents."""
        atom = self.dpy.intern_atom
        found = []
        pending = [self.dpy.screen().root]
        while pending:
            try:
                children = pending.pop().query_tree().children
            except error.XError:
                continue
            pending.extend(children)
            for w in children:
                try:
                    pid = w.get_full_property(atom("_NET_WM_PID"), X.AnyPropertyType)
                    if not pid or not self.in_program(pid.value[0]):
                        continue
                    if (w.get_attributes().map_state == X.IsViewable
                            and w.get_full_property(atom("WM_STATE"), X.AnyPropertyType)
                            and w.get_full_property(atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)):
                        found.append(w)
                except error.XError:
                    continue
        return found

    def await_window(self, wanted, seconds):
        """The first shown window of the program that `wanted` takes, or why
        there is none."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if why := self.death():
                return why
            for w in self.shown_windows():
                if wanted(w):
                    return w
            time.sleep(0.02)
        return f"no window of the program within {seconds} s"

    def gone(self, window):
        try:
            window.get_geometry()
            return False
        except error.XError:
            return True

    def click_point(self, window):
        """The button's middle on the screen, once the window stands still."""
        root = self.dpy.screen().root
        last = None
        while True:
            geometry = window.get_geometry()
            at = root.translate_coords(window, 0, 0)
            now = (at.x, at.y, geometry.width, geometry.height)
            if now == last:
                break
            last = now
            time.sleep(0.1)
        x, y = button_point(self.button, geometry.width, geometry.height)
        return at.x + x, at.y + y

    def start_trace(self, first):
        """Records, from the click on, what the window manager and the
        program ask of the X server about the first window and its
        user-time window."""
        manager = self.dpy.screen().root.get_full_property(
            self.dpy.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType).value[0]
        try:
            self.trace = ProtocolTrace(self.desktop.display,
                                       {"window manager": manager, "program": first.id})
        except RuntimeError as failure:
            self.trace_lines = [f"no record: {failure}"]
            return
        self.trace.watch(first.id)

    # ------------------------------------------------------------ the end
    def keep_logs(self, outcome, folder):
        """Keeps the window manager's log and the program's output; returns
        the first's path."""
        os.makedirs(folder, exist_ok=True)
        stem = os.path.join(folder, f"round{self.number}-{self.options.button}")
        with open(stem + "-window-manager.log", "w", encoding="utf-8") as log:
            log.write(f"# {outcome}\n{self.desktop.log()}")
        if self.output is not None:
            self.output.seek(0)
            with open(stem + "-program.log", "wb") as log:
                log.write(self.output.read())
        if self.trace_lines:
            with open(stem + "-x-protocol.log", "w", encoding="utf-8") as log:
                log.write("\n".join(self.trace_lines) + "\n")
        return stem + "-window-manager.log"

    def stop_trace(self):
        if self.trace is not None:
            try:
                self.trace_lines = self.trace.stop()
            except Exception as failure:
                self.trace_lines = [f"the record ended badly: {failure!r}"]
            self.trace = None

    def stop(self):
        self.stop_trace()
        if self.proc is not None:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(self.proc.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    self.proc.wait(5)
                    break
                except subprocess.TimeoutExpired:
                    pass
            # The members of its group that came to us when their parent ended.
            while True:
                try:
                    os.waitpid(-self.proc.pid, 0)
                except ChildProcessError:
                    break
        if self.dpy is not None:
            try:
                self.dpy.close()
            except Exception:
                pass
        self.desktop.stop()


def options():
    parser = argparse.ArgumentParser(description="The first click, round after round.")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--practice", dest="button", action="store_const", const="practice",
                        default="start")
    parser.add_argument("--exit", dest="button", action="store_const", const="exit",
                        help='the first click on the start screen\'s "退出", which ends the program')
    parser.add_argument("--busy", type=int, default=0, help="busy loops beside the rounds")
    parser.add_argument("--synchronize", action="store_true",
                        help="the window manager with GDK_SYNCHRONIZE=1")
    parser.add_argument("--until-deaths", type=int, default=0,
                        help="stop after so many deaths of the window manager")
    parser.add_argument("--delay", default="500-2000", metavar="MS[-MS]",
                        help="wait so long (or a random time between the two) before the click")
    parser.add_argument("--record", action="store_true",
                        help="keep the X protocol about the first window of a failed round")
    parser.add_argument("--show-trace", action="store_true",
                        help="print every round's X protocol record")
    parser.add_argument("--desktop", default="mutter-x11", choices=list(desktop.DESKTOPS))
    parser.add_argument("--stand-in", metavar="'PROGRAM [ARGUMENT...]'",
                        help="a Python stand-in for the window manager, in place of the desktop")
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "app", "zikao-english"))
    parser.add_argument("--logs", default=os.path.join(ROOT, "build", "first-click-logs"))
    return parser.parse_args()


def main():
    opts = options()
    opts.record = opts.record or opts.show_trace
    low, _, high = opts.delay.partition("-")
    opts.delay = lambda: random.uniform(int(low), int(high or low)) / 1000
    opts.kind = None
    if opts.stand_in:
        program, *arguments = shlex.split(opts.stand_in)
        opts.kind = desktop.Kind(command=("/usr/bin/python3", os.path.abspath(program), *arguments))
        opts.desktop = "-".join([os.path.splitext(os.path.basename(program))[0], *arguments])
    button = BUTTONS[opts.button]
    name = f"first click on {button.caption} under {opts.desktop}"
    if missing := desktop.Desktop(opts.desktop, kind=opts.kind).missing:
        print(f"{name}: skipped, not installed (no {', '.join(missing)})")
        return desktop.SKIPPED
    if not os.access(opts.program, os.X_OK):
        raise SystemExit(f"first click rounds: no program at {opts.program}")
    build = os.path.dirname(os.path.dirname(opts.program))
    runner = os.path.join(build, "tests", "scenario_runner")
    if os.access(runner, os.X_OK) and (why := places_checked(button, runner)):
        raise SystemExit(f"first click rounds: the button is not where the table says: {why}")
    desktop.become_subreaper()
    for ending in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(ending, stop_on_signal)
    signal.signal(signal.SIGALRM, on_alarm)
    busy = [subprocess.Popen(["/bin/sh", "-c", "while :; do :; done"], start_new_session=True)
            for _ in range(opts.busy)]
    missed = "no end of the program" if button.ends else "no next window"
    counts = {"window manager died": 0, "program died": 0, missed: 0, "other": 0}
    loads = []
    rounds = 0
    try:
        for number in range(1, opts.rounds + 1):
            this = Round(number, button, opts)
            signal.alarm(ROUND_SECONDS)
            try:
                outcome = this.run()
            except Stuck:
                outcome = f"stuck for {ROUND_SECONDS} s"
            except error.ConnectionClosedError:
                outcome = "its X display closed the connection"
            finally:
                signal.alarm(0)
            rounds = number
            loads.append(os.getloadavg()[0])
            this.stop_trace()
            if opts.show_trace:
                print(f"round {number}: {outcome}", *this.trace_lines, sep="\n  ", flush=True)
            try:
                if outcome != "survived":
                    counts[outcome if outcome in counts else "other"] += 1
                    kept = this.keep_logs(outcome, opts.logs)
                    print(f"round {number}: {outcome}; kept {kept}", flush=True)
                    if outcome == "window manager died":
                        print(this.desktop.log_tail(8), flush=True)
            finally:
                this.stop()
            if number % 10 == 0:
                deaths = counts["window manager died"]
                print(f"{number} rounds, the window manager died in {deaths}", flush=True)
            if opts.until_deaths and counts["window manager died"] >= opts.until_deaths:
                break
    except KeyboardInterrupt:
        print("first click rounds: interrupted")
    finally:
        signal.alarm(0)
        for loop in busy:
            loop.kill()
            loop.wait()
        desktop.end_all_children()
    load = f"load {sum(loads) / len(loads):.1f} on {os.cpu_count()} cores" if loads else "no load"
    how = ", GDK_SYNCHRONIZE=1" if opts.synchronize else ""
    print(f"{name}: {rounds} rounds; the window manager died in {counts['window manager died']}, "
          f"the program in {counts['program died']}, {missed} in {counts[missed]}, "
          f"other failures in {counts['other']} ({opts.busy} busy loops, {load}{how})")
    return 1 if any(counts.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
