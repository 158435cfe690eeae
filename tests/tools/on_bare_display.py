#!/usr/bin/python3
"""Runs a command on an Xvfb of its own, without a window manager (a test
starts its own), with Qt on X11:

    /usr/bin/python3 tests/tools/on_bare_display.py COMMAND [ARGUMENT...]

Exits with the command's status; 77 when Xvfb or python3-xlib is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77

try:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
    import desktop  # noqa: E402
except ImportError as missing:
    print(f"on a bare display: skipped ({missing})")
    sys.exit(SKIPPED)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    if not shutil.which("Xvfb"):
        print("on a bare display: skipped, not installed (no Xvfb)")
        return SKIPPED
    desktop.become_subreaper()
    xvfb, name = desktop.start_server(1366, 768)
    runtime = tempfile.mkdtemp(prefix="bare-display.")  # made private to us
    try:
        environment = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        for variable in ("WAYLAND_DISPLAY", "XAUTHORITY"):
            environment.pop(variable, None)
        return subprocess.run(sys.argv[1:], env=environment).returncode
    finally:
        desktop.end(xvfb)
        desktop.end_all_children()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
