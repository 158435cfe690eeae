#!/usr/bin/python3
"""The program's end under a window manager that does not answer
(tests/tools/hanging_window_manager.py), on an Xvfb of its own:

    /usr/bin/python3 tests/tools/program_under_hung_manager.py --program PATH CASE

stops-reading: the window manager stops reading once the start screen is
on the screen, and the learner clicks its "退出" (xdotool).
never-maps: the window manager never maps a window, and the start screen,
never shown, is closed as a window manager's close button closes it
(WM_DELETE_WINDOW).

Either way the program must end, without a word, within END_SECONDS of the
click or the close, and never have more than one question window out (its
1 x 1 input-only windows among the root window's children) from its start
to its end.

unloads-while-hung: the window manager stops reading once the start screen
is on the screen, and the learner clicks its "进入系统": the start screen
unloads, and its X window must be gone within RELEASE_SECONDS, however long
the hang lasts, the program still running.

Exits 0 when it went so, 1 when not, 77 when Xvfb, xdotool,
dbus-run-session or python3-xlib is missing.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
STAND_IN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hanging_window_manager.py")
SKIPPED = 77
# A bound of 3 s on the last question and of 5 s on a map, with room for a
# busy machine.
END_SECONDS = 8
WINDOW_SECONDS = 30
# The program's bound of 30 s on a released window's wait, with room for a
# busy machine.
RELEASE_SECONDS = 36

try:
    from Xlib import X, Xatom, error
    from Xlib.protocol import event as protocol_event

    sys.path.insert(0, TOOLS)
    import desktop  # noqa: E402
    from first_click_rounds import BUTTONS, button_point  # noqa: E402
except ImportError as missing:
    print(f"program under a hung window manager: skipped ({missing})")
    sys.exit(SKIPPED)


class Run:
    def __init__(self, program, stand_in_arguments):
        kind = desktop.Kind(command=("/usr/bin/python3", STAND_IN, *stand_in_arguments))
        self.desktop = desktop.Desktop("hanging-window-manager", "1366x768", kind=kind)
        self.program = program
        self.proc = None
        self.dpy = None
        self.output = tempfile.TemporaryFile()
        self.most_questions = 0

    def start(self):
        self.desktop.start()
        self.dpy = desktop.connect(self.desktop.display, self.desktop.xauthority)
        environment = self.desktop.apply_client_environment(dict(os.environ))
        environment.pop("QT_QPA_PLATFORM", None)
        self.proc = subprocess.Popen(["dbus-run-session", "--", self.program], env=environment,
                                     stdout=self.output, stderr=self.output,
                                     stdin=subprocess.DEVNULL, start_new_session=True)

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self.desktop.stop()

    def in_program(self, window):
        try:
            pid = window.get_full_property(self.dpy.intern_atom("_NET_WM_PID"), Xatom.CARDINAL)
            return pid is not None and os.getpgid(pid.value[0]) == self.proc.pid
        except (error.XError, ProcessLookupError):
            return False

    def top_levels(self):
        """The program's windows among the root window's children, that the
        window manager would manage: with a close protocol."""
        protocols = self.dpy.intern_atom("WM_PROTOCOLS")
        found = []
        for w in self.dpy.screen().root.query_tree().children:
            try:
                if self.in_program(w) and w.get_full_property(protocols, Xatom.ATOM):
                    found.append(w)
            except error.XError:
                continue
        return found

    def count_questions(self):
        """The program's question windows out now; the most seen is kept."""
        mask = self.dpy.display.info.resource_id_mask
        bases = {w.id & ~mask for w in self.top_levels()}
        count = 0
        for w in self.dpy.screen().root.query_tree().children:
            if w.id & ~mask not in bases:
                continue
            try:
                shape = w.get_geometry()
                if w.get_attributes().win_class == X.InputOnly and (shape.width, shape.height) == (1, 1):
                    count += 1
            except error.XError:
                continue
        self.most_questions = max(self.most_questions, count)
        return count

    def await_window(self, wanted):
        """The program's first top-level window that `wanted` takes."""
        deadline = time.monotonic() + WINDOW_SECONDS
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise SystemExit(f"the program ended with {self.proc.returncode} before its window came")
            self.count_questions()
            for w in self.top_levels():
                try:
                    if wanted(w):
                        return w
                except error.XError:
                    continue
            time.sleep(0.02)
        raise SystemExit(f"no window of the program within {WINDOW_SECONDS} s")

    def seconds_to_end(self):
        """How long the program took to end from now, or None when it did not
        within END_SECONDS."""
        began = time.monotonic()
        while time.monotonic() - began < END_SECONDS:
            if self.proc.poll() is not None:
                return time.monotonic() - began
            self.count_questions()
            time.sleep(0.02)
        return None

    def program_output(self):
        self.output.seek(0)
        return self.output.read().decode("utf-8", "replace")


def shown(run, window):
    """The window manager has put the window on the screen."""
    return (window.get_attributes().map_state == X.IsViewable
            and window.get_full_property(run.dpy.intern_atom("WM_STATE"), X.AnyPropertyType))


def click_exit(run, window, button="exit"):
    """Stops the window manager's reading, then clicks "退出"."""
    root = run.dpy.screen().root
    at = root.translate_coords(window, 0, 0)
    shape = window.get_geometry()
    x, y = button_point(BUTTONS[button], shape.width, shape.height)
    run.desktop.compositor.send_signal(signal.SIGUSR1)
    deadline = time.monotonic() + 10
    while "stops reading" not in run.desktop.log():
        if time.monotonic() > deadline:
            raise SystemExit("the window manager did not stop reading")
        time.sleep(0.02)
    subprocess.run(["xdotool", "mousemove", "--sync", str(at.x + x), str(at.y + y), "click", "1"],
                   env=dict(os.environ, DISPLAY=run.desktop.outer), check=True, timeout=20)


def close(run, window):
    """WM_DELETE_WINDOW, as a window manager's close button sends it."""
    protocols = run.dpy.intern_atom("WM_PROTOCOLS")
    message = protocol_event.ClientMessage(
        window=window, client_type=protocols,
        data=(32, [run.dpy.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    window.send_event(message)
    run.dpy.flush()


def gone(run, window):
    """The X window no longer exists."""
    try:
        window.get_geometry()
        return False
    except (error.BadDrawable, error.BadWindow):
        return True


def seconds_to_go(run, window):
    """How long the window took to go from now, or None when it did not
    within RELEASE_SECONDS or the program ended meanwhile."""
    began = time.monotonic()
    while time.monotonic() - began < RELEASE_SECONDS and run.proc.poll() is None:
        if gone(run, window):
            return time.monotonic() - began
        time.sleep(0.1)
    return None


def unloads_while_hung(run, window):
    """"进入系统" once the window manager stopped reading: the start screen's
    window goes within the bound, and the program runs on."""
    click_exit(run, window, "start")
    took = seconds_to_go(run, window)
    if run.proc.poll() is not None:
        return [f"the program ended with {run.proc.returncode}"], ""
    if took is None:
        return [f"the start screen's window was still there {RELEASE_SECONDS} s after it unloaded"], ""
    return [], f"the start screen's window went {took:.1f} s after it unloaded"


def ends_after(act):
    """The program ends, without a word, within END_SECONDS of `act`, never
    with more than one question window out."""
    def check(run, window):
        act(run, window)
        took = run.seconds_to_end()
        failures = []
        if took is None:
            failures.append(f"the program did not end within {END_SECONDS} s")
        elif run.proc.returncode != 0:
            failures.append(f"the program ended with {run.proc.returncode}")
        if run.most_questions > 1:
            failures.append(f"{run.most_questions} question windows were out at once")
        return failures, (f"the program ended in {took or 0:.1f} s, with at most "
                          f"{run.most_questions} question window out")
    return check


CASES = {
    "stops-reading": ((), shown, ends_after(click_exit),
                      '"退出" under a window manager that stopped reading'),
    "never-maps": (("--ignore-maps",), lambda run, w: True, ends_after(close),
                   "the start screen closed under a window manager that never maps it"),
    "unloads-while-hung": ((), shown, unloads_while_hung,
                           '"进入系统" under a window manager that stopped reading'),
}


def main():
    parser = argparse.ArgumentParser(description="The program under a hung window manager.")
    parser.add_argument("--program", required=True)
    parser.add_argument("case", choices=list(CASES))
    options = parser.parse_args()
    arguments, wanted, check, what = CASES[options.case]
    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-run-session", "dbus-daemon")
               if not shutil.which(tool)]
    if missing:
        print(f"{what}: skipped, not installed (no {', '.join(missing)})")
        return SKIPPED
    desktop.become_subreaper()
    run = Run(options.program, arguments)
    try:
        run.start()
        window = run.await_window(lambda w: wanted(run, w))
        failures, done = check(run, window)
    finally:
        run.stop()
        desktop.end_all_children()
    if failures:
        print(f"{what}: " + "; ".join(failures) + "\nthe program's output:\n" + run.program_output())
        return 1
    print(f"{what}: {done}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
