#!/usr/bin/python3
"""A desktop, by name, on an Xvfb of its own: an X11 window manager on the
Xvfb, or a Wayland compositor nested in it (its output a window of the Xvfb)
with its XWayland, where the program runs as a learner's program on a
Wayland desktop does. Each has a session bus, a runtime folder and settings
of its own, so that several run side by side and each starts from the
defaults. The monkey (tools/monkey.py) imports it; bash scripts start one
through tools/x_session.sh, which runs this file:

    /usr/bin/python3 tools/desktop.py NAME [WIDTHxHEIGHT]
        starts the desktop, prints the `export`s its clients need and then
        `ready` on its standard output, and holds it until SIGTERM or SIGINT;
        exits 1 if it does not come up or ends on its own (printing the last
        lines of its log), 77 if it is not installed
    /usr/bin/python3 tools/desktop.py --list|--installed
        every desktop's name, or every installed one's, one a line

What a client needs: DISPLAY (and XAUTHORITY where XWayland wants one) for
X11 clients; WAYLAND_DISPLAY and XDG_RUNTIME_DIR for Wayland clients of the
compositors; ZK_PANEL_TOP, the height of a panel the desktop draws over
the top of the screen without telling X clients (0 for none);
ZK_INPUT_DISPLAY, the X display whose input the desktop takes,
where xdotool clicks and types: the Xvfb itself, whose input a nested
compositor reads through its window. That window covers the Xvfb's screen
from its origin at the desktop's size, so a point has the same coordinates
on both displays (checked before the desktop counts as ready).
"""
import ctypes
import dataclasses
import glob
import os
import random
import re
import select
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import display as protocol_display, event as protocol_event

# A compositor with its XWayland, three desktops side by side on a busy
# machine, comes up in a few seconds; half a minute is one that never will.
READY_SECONDS = 30
# How long a process asked to end is given before its group is killed.
END_SECONDS = 10
LOG_LINES = 30
PR_SET_CHILD_SUBREAPER = 36
SKIPPED = 77  # the exit status of a desktop that is not installed, as ctest's SKIP_RETURN_CODE takes it


@dataclasses.dataclass(frozen=True)
class Kind:
    """How a desktop is started and found ready. Its command and environment
    are formatted with {socket} (its Wayland socket's name), {width},
    {height} and {outer} (the Xvfb's display)."""
    command: tuple
    environment: dict = dataclasses.field(default_factory=dict)
    # A Wayland compositor: its XWayland's display is the line of its log
    # this pattern finds, with its auth file in the runtime folder.
    xwayland_line: str = ""
    xauthority: str = ""
    needs: tuple = ()
    # The installed program carries a file capability that a container
    # does not grant, so that executing it fails: a plain copy carries none.
    private_copy: bool = False
    current_desktop: str = ""  # XDG_CURRENT_DESKTOP, as the desktop's session sets it
    # The height of a panel the desktop draws along the screen's top edge
    # over its X clients without telling them (no _NET_WORKAREA, no strut).
    panel_top: int = 0

    @property
    def wayland(self):
        return bool(self.xwayland_line)


DESKTOPS = {
    "openbox": Kind(command=("openbox",)),
    "mutter-x11": Kind(command=("mutter", "--x11", "--replace"), current_desktop="GNOME"),
    "mutter-wayland": Kind(
        command=("mutter", "--nested", "--wayland", "--wayland-display={socket}"),
        environment={"MUTTER_DEBUG_DUMMY_MODE_SPECS": "{width}x{height}"},
        xwayland_line=r"Using public X11 display (:\d+)",
        xauthority=".mutter-Xwaylandauth.*",
        needs=("Xwayland",),
        current_desktop="GNOME"),
    "kwin-x11": Kind(command=("kwin_x11", "--replace"), current_desktop="KDE"),
    "kwin-wayland": Kind(
        # KWin names its XWayland's display to nothing but the programs it
        # is given to start, once XWayland is up: one of them writes it to
        # the log.
        command=("kwin_wayland", "--x11-display={outer}", "--socket={socket}", "--xwayland",
                 "--width={width}", "--height={height}", "--no-lockscreen",
                 "sh -c 'echo \"KWin started its clients on $DISPLAY\" >&2'"),
        xwayland_line=r"KWin started its clients on (:\d+)",
        needs=("Xwayland",),
        private_copy=True,
        current_desktop="KDE"),
    "xfwm4": Kind(command=("xfwm4", "--replace"), current_desktop="XFCE"),
    "weston": Kind(
        command=("weston", "--backend=x11-backend.so", "--xwayland", "--socket={socket}",
                 "--width={width}", "--height={height}"),
        xwayland_line=r"xserver listening on display (:\d+)",
        needs=("Xwayland",),
        panel_top=32),
}


class DesktopError(Exception):
    """The desktop did not come up, or ended."""


# ---------------------------------------------------------------- processes

def become_subreaper():
    """Orphans of what this process started (a killed compositor's XWayland,
    a bus's activated services) come to it, which then sees and ends them,
    instead of to init."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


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
    """Kills every process this one started and all they started. As their
    subreaper it inherits whatever a killed parent leaves behind (a session
    bus's daemon, a child stuck between fork and exec), so it ends them too,
    until none is left."""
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
    print("desktop: some processes it started would not end: " + " ".join(map(str, child_processes())),
          file=sys.stderr)


def exited_unreaped(process, seconds):
    """Waits up to `seconds` for the process to exit, leaving it unreaped:
    until it is reaped its pid, and so its group's id, can be no one
    else's. True once it has exited."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            if os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT):
                return True
        except ChildProcessError:
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.02)


def end(process):
    """Asks a process to end (a compositor then removes its XWayland's lock
    files), and kills its whole group if it does not within END_SECONDS, or
    leaves members behind. The group is killed by its id only while the
    process is not yet reaped: a pid reaped before may belong to another
    program's group by now (a busy desktop starts processes by the hundred),
    so of a process reaped before, only the members of its group left with
    this one (their subreaper) are killed."""
    if process is None:
        return
    if process.returncode is not None:
        for pid in child_processes():
            try:
                if os.getpgid(pid) == process.pid:
                    os.kill(pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        return
    if not exited_unreaped(process, 0):
        process.terminate()
        if not exited_unreaped(process, END_SECONDS):
            process.killed_here = True
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    process.wait()


def oom_kills():
    """How many processes the kernel's OOM killer has killed since the
    machine started, or None where the kernel does not tell."""
    try:
        with open("/proc/vmstat") as vmstat:
            for line in vmstat:
                name, _, value = line.partition(" ")
                if name == "oom_kill":
                    return int(value)
    except (OSError, ValueError):
        pass
    return None


def how_it_ended(process, oom_kills_before=None):
    """How a process that has ended did, and for a SIGKILL who sent it, as
    far as can be told: this tool, after asking it to end; the kernel's OOM
    killer, which counts its kills (`oom_kills_before`: the count when the
    process started); else another process on the machine (no desktop
    here kills itself so: KWin's freeze guard aborts)."""
    if getattr(process, "killed_here", False):
        return f"did not end within {END_SECONDS} s of being asked and was killed by this tool"
    code = process.returncode
    if code >= 0:
        return f"ended with exit code {code}"
    how = f"was killed by {signal.Signals(-code).name}"
    if code != -signal.SIGKILL:
        return how
    now = oom_kills()
    if now is None or oom_kills_before is None:
        return f"{how}, not sent by this tool"
    if now > oom_kills_before:
        return (f"{how}, not sent by this tool: the kernel's OOM killer killed "
                f"{now - oom_kills_before} process(es) meanwhile (see dmesg)")
    return (f"{how}, sent neither by this tool nor by the kernel's OOM killer (it killed "
            f"nothing meanwhile): another process on this machine sent it")


# ---------------------------------------------------------------- X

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


def start_server(width, height):
    """Starts Xvfb on a free display; returns the process and its display.
    The display number is chosen here, at random among many: left to choose
    (-displayfd alone), Xvfb takes the lowest free one, :0 most often, which
    other servers and tools started at the same time reach for first. Given
    a number, Xvfb takes the display's lock first and ends at once if
    another server holds it; it writes the number on the pipe once it
    accepts connections."""
    rng = random.SystemRandom()
    for _ in range(20):
        number = rng.randrange(100, 1000)
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        ready, told = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(told), "-screen", "0",
                                 f"{width}x{height}x24", "-nolisten", "tcp"], pass_fds=(told,),
                                start_new_session=True, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(told)
        answer = read_line(ready, 20)
        os.close(ready)
        if answer.strip() == str(number).encode():
            return xvfb, f":{number}"
        xvfb.kill()
        xvfb.wait()
    raise DesktopError("Xvfb did not start")


def connect(name, xauthority=None):
    """A connection to X display `name`, with the auth file given (Xlib reads
    it from the environment only), or None while it refuses.
    python-xlib keeps the table of extension events in its connection
    class, shared by every connection: a second server whose extensions
    number their events otherwise (XWayland's and the Xvfb's) fails to
    connect. Each connection gets a table of its own."""
    saved = os.environ.get("XAUTHORITY")
    if xauthority:
        os.environ["XAUTHORITY"] = xauthority
    protocol_display.Display.event_classes = protocol_event.event_class.copy()
    try:
        dpy = display.Display(name)
        dpy.display.event_classes = protocol_display.Display.event_classes
        return dpy
    except (error.DisplayError, error.ConnectionClosedError, OSError):
        return None
    finally:
        if saved is None:
            os.environ.pop("XAUTHORITY", None)
        else:
            os.environ["XAUTHORITY"] = saved


def window_manager_ready(dpy):
    """The window manager has taken the screen once the root window's
    _NET_SUPPORTING_WM_CHECK names a window whose own property names itself.
    Raises Xlib's ConnectionClosedError when the display has gone."""
    check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
    try:
        named = dpy.screen().root.get_full_property(check, Xatom.WINDOW)
        if not named:
            return False
        own = dpy.create_resource_object("window", named.value[0]).get_full_property(check, Xatom.WINDOW)
    except error.XError:
        return False
    return own is not None and own.value[0] == named.value[0]


def accepts(path):
    """Whether the Unix socket at `path` accepts a connection."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
            return True
        except OSError:
            return False


# ---------------------------------------------------------------- the desktop

class Desktop:
    def __init__(self, name, size="1366x768", environment=None, kind=None):
        """`environment`: variables of the window manager's or compositor's
        own, beyond its kind's (GDK_SYNCHRONIZE=1, say). `kind`: a desktop
        of no name of the list (a test's stand-in for a window manager),
        called `name`."""
        if kind is None and name not in DESKTOPS:
            raise DesktopError(f"no desktop named {name}; there are: {', '.join(DESKTOPS)}")
        self.name = name
        self.kind = kind or DESKTOPS[name]
        self.environment = dict(environment or {})
        self.width, self.height = (int(n) for n in size.split("x"))
        self.xvfb = self.bus = self.compositor = None
        self.outer = self.display = self.xauthority = None
        self.dpy = None  # our own connection to the clients' display, to watch the window manager
        self.folder = None
        self.log_path = None
        self.oom_kills_at_start = None

    @property
    def missing(self):
        """The programs it needs that are not installed."""
        return [p for p in (self.kind.command[0],) + self.kind.needs if not shutil.which(p)]

    @property
    def role(self):
        return "compositor" if self.kind.wayland else "window manager"

    @property
    def nested(self):
        """Whether its input comes through another display than its clients'."""
        return self.kind.wayland

    # ------------------------------------------------------------ start
    def start(self):
        """Starts it and waits until it is ready; raises DesktopError with
        the reason and the last lines of its log when it does not come up.
        What was started is ended by stop(), also after a failure."""
        if self.missing:
            raise DesktopError(f"{self.name} is not installed (no {', '.join(self.missing)})")
        self.folder = tempfile.mkdtemp(prefix=f"desktop-{self.name}.")
        self.runtime = os.path.join(self.folder, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.log_path = os.path.join(self.folder, "log")
        self.oom_kills_at_start = oom_kills()
        self.xvfb, self.outer = start_server(self.width, self.height)
        self.start_bus()
        self.start_compositor()
        self.wait_until_ready()

    def start_bus(self):
        ready, told = os.pipe()
        address = "unix:path=" + os.path.join(self.runtime, "bus")
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                     f"--address={address}", f"--print-address={told}"],
                                    pass_fds=(told,), start_new_session=True,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(told)
        answer = read_line(ready, 20).decode().strip()
        os.close(ready)
        if not answer:
            raise DesktopError("its session bus (dbus-daemon) did not start")
        self.bus_address = answer

    def start_compositor(self):
        values = {"socket": "wayland-0", "width": self.width, "height": self.height, "outer": self.outer}
        command = [part.format(**values) for part in self.kind.command]
        if self.kind.private_copy:
            copy = os.path.join(self.folder, os.path.basename(command[0]))
            shutil.copyfile(shutil.which(command[0]), copy)  # the file alone, none of its attributes
            os.chmod(copy, 0o755)
            command[0] = copy
        environment = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"):
            environment.pop(name, None)
        environment.update({
            "DISPLAY": self.outer,
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "XDG_STATE_HOME": os.path.join(self.folder, "state"),
        })
        environment.update({k: v.format(**values) for k, v in self.kind.environment.items()})
        environment.update(self.environment)
        with open(self.log_path, "wb") as log:
            self.compositor = subprocess.Popen(command, stdout=log, stderr=log, env=environment,
                                               start_new_session=True, stdin=subprocess.DEVNULL)

    def wait_until_ready(self):
        deadline = time.monotonic() + READY_SECONDS
        while waiting_for := self.ready_or_why_not():
            if self.compositor.poll() is not None:
                how = how_it_ended(self.compositor, self.oom_kills_at_start)
                self.fail(f"{how} before it was ready")
            if time.monotonic() > deadline:
                self.fail(f"was not ready within {READY_SECONDS} s: {waiting_for}")
            time.sleep(0.05)
        if self.kind.wayland:
            self.let_the_pointer_enter()

    def ready_or_why_not(self):
        """None once ready, else what it is still waiting for."""
        try:
            return self.not_ready_yet()
        except error.ConnectionClosedError:
            self.fail(f"closed its X display {self.display} before it was ready")

    def not_ready_yet(self):
        if self.kind.wayland:
            if not accepts(os.path.join(self.runtime, "wayland-0")):
                return "its Wayland socket accepted no connection"
            if self.display is None:
                found = re.search(self.kind.xwayland_line, self.log())
                if not found:
                    return "its log did not name its XWayland's display"
                auth = glob.glob(os.path.join(self.runtime, self.kind.xauthority)) if self.kind.xauthority else []
                if self.kind.xauthority and not auth:
                    return f"no XWayland auth file {self.kind.xauthority} in its runtime folder"
                self.display, self.xauthority = found.group(1), (auth[0] if auth else None)
        else:
            self.display = self.outer
        if self.dpy is None:
            self.dpy = connect(self.display, self.xauthority)
            if self.dpy is None:
                return f"its X display {self.display} refused the connection"
        if not window_manager_ready(self.dpy):
            return f"no window manager announced itself on {self.display} (_NET_SUPPORTING_WM_CHECK)"
        if self.kind.wayland:
            return self.output_window_misplaced()
        return None

    def output_window_misplaced(self):
        """Why the compositor's window does not (yet) cover the Xvfb's
        screen from its origin, at the desktop's size, or None when it does:
        then a point of XWayland's screen is the same point of the Xvfb's."""
        outer = connect(self.outer)
        if outer is None:
            return f"the Xvfb {self.outer} refused the connection"
        try:
            shown = []
            for window in outer.screen().root.query_tree().children:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                g = window.get_geometry()
                if (g.x, g.y, g.width, g.height) == (0, 0, self.width, self.height):
                    return None
                shown.append(f"{g.width}x{g.height}+{g.x}+{g.y}")
            return (f"no window of {self.width}x{self.height} at the origin of {self.outer} "
                    f"(shown: {', '.join(shown) or 'none'})")
        except error.XError:
            return "its window on the Xvfb changed while it was looked at"
        finally:
            outer.close()

    def let_the_pointer_enter(self):
        """Lets the Xvfb's pointer enter the compositor's window anew. Weston
        moves its own pointer by how far the Xvfb's pointer moved since it
        entered its window, and its window, mapped under the pointer, may
        not take that first entering (it came before weston knew the window
        for its output): its pointer then goes its own way, and every click
        lands elsewhere. A window of ours under the pointer for a moment
        makes the pointer leave the compositor's window and, as it goes,
        enter it again where it is. The other compositors, which place
        their pointer where each motion says, take it as any entering."""
        outer = connect(self.outer)
        screen = outer.screen()
        cover = screen.root.create_window(0, 0, self.width, self.height, 0, 0, X.InputOnly,
                                          X.CopyFromParent, override_redirect=True)
        cover.map()
        outer.sync()
        cover.destroy()
        outer.sync()
        outer.close()

    # ------------------------------------------------------------ running
    def client_environment(self):
        """What a program needs to show on this desktop, as its session would
        set it: name -> value, None for a variable to unset."""
        wayland = self.kind.wayland
        return {
            "DISPLAY": self.display,
            "XAUTHORITY": self.xauthority,
            "WAYLAND_DISPLAY": "wayland-0" if wayland else None,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_SESSION_TYPE": "wayland" if wayland else "x11",
            "XDG_CURRENT_DESKTOP": self.kind.current_desktop or None,
            "ZK_INPUT_DISPLAY": self.outer,
            "ZK_PANEL_TOP": str(self.kind.panel_top),
        }

    def apply_client_environment(self, environment=os.environ):
        for name, value in self.client_environment().items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        return environment

    def ended(self):
        """Why the desktop has gone, or None while it runs: its window
        manager or compositor, its X server or its bus ended, or its X
        connection or Wayland socket went away."""
        for process, what in ((self.compositor, f"its {self.role}"), (self.xvfb, "its Xvfb"),
                              (self.bus, "its session bus")):
            if process.poll() is not None:
                return f"{what} {how_it_ended(process, self.oom_kills_at_start)}"
        try:
            if not window_manager_ready(self.dpy):
                return f"no window manager announces itself on {self.display} any more"
        except (error.ConnectionClosedError, OSError):
            return f"its X display {self.display} closed the connection"
        if self.kind.wayland and not accepts(os.path.join(self.runtime, "wayland-0")):
            return "its Wayland socket refuses connections"
        return None

    def ended_within(self, seconds):
        """Waits up to `seconds` for the desktop to be seen gone: a client that
        lost its display may see it before the compositor's exit shows."""
        deadline = time.monotonic() + seconds
        while True:
            why = self.ended()
            if why or time.monotonic() >= deadline:
                return why
            time.sleep(0.05)

    def log(self):
        try:
            with open(self.log_path, "rb") as log:
                return log.read().decode("utf-8", "replace")
        except (OSError, TypeError):
            return ""

    def log_tail(self, lines=LOG_LINES):
        tail = self.log().splitlines()[-lines:]
        if not tail:
            return "its log is empty"
        return f"the last {len(tail)} lines of its log:\n" + "\n".join(tail)

    def fail(self, why):
        raise DesktopError(f"{self.name} {why}; {self.log_tail()}")

    def stop(self):
        """Ends the compositor or window manager (gently first: it removes its
        XWayland's lock files), its bus and its Xvfb, and removes its
        folder. May be called any number of times."""
        for process in (self.compositor, self.bus, self.xvfb):
            end(process)
        self.compositor = self.bus = self.xvfb = None
        # Closed once its server is gone: a stuck server would keep the
        # closing waiting for it.
        if self.dpy is not None:
            try:
                self.dpy.close()
            except Exception:
                pass
            self.dpy = None
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
            self.folder = None


# ---------------------------------------------------------------- as a command

def stop_on_signal(number, _frame):
    # Once: a second signal (timeout(1) sends one to its child and one more
    # to its group) must not cut short the ending of what was started.
    for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(ending, signal.SIG_IGN)
    raise SystemExit(0)


def hold(name, size):
    """Starts the desktop, tells its clients' environment on the standard
    output, and holds it until asked to end (0) or until it ends on its own (1)."""
    become_subreaper()
    for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        # A shell without job control starts its background programs with
        # SIGINT ignored: Ctrl-C is then for the script, whose end ends the
        # desktop (tools/x_session.sh).
        if signal.getsignal(ending) is not signal.SIG_IGN:
            signal.signal(ending, stop_on_signal)
    desktop = Desktop(name, size)
    if desktop.missing:
        print(f"desktop: skipped: {name} is not installed (no {', '.join(desktop.missing)})", file=sys.stderr)
        return SKIPPED
    try:
        desktop.start()
        for variable, value in desktop.client_environment().items():
            print(f"unset {variable}" if value is None else f"export {variable}={shlex.quote(value)}")
        print("ready", flush=True)
        while True:
            why = desktop.ended()
            if why:
                print(f"desktop: {name}: {why}; {desktop.log_tail()}", file=sys.stderr)
                return 1
            time.sleep(0.5)
    except DesktopError as failure:
        print(f"desktop: {failure}", file=sys.stderr)
        return 1
    finally:
        desktop.stop()
        end_all_children()


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(DESKTOPS))
        return 0
    if sys.argv[1:] == ["--installed"]:
        print("\n".join(name for name in DESKTOPS if not Desktop(name).missing))
        return 0
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    if sys.argv[1] not in DESKTOPS:
        raise SystemExit(f"desktop: no desktop named {sys.argv[1]}; there are: {', '.join(DESKTOPS)}")
    return hold(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else "1366x768")


if __name__ == "__main__":
    sys.exit(main())
