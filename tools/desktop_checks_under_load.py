#!/usr/bin/python3
"""Every check that runs under a real window manager or compositor, again
and again, several at once, beside busy loops, as on a loaded machine: a
check that fails now and then is a fault, and this is where it shows.

    /usr/bin/python3 tools/desktop_checks_under_load.py [--runs N] [--parallel N] [--busy N]
        [--only REGEX] [--out DIR] [--list] BUILD

The checks: the stacking checks (tests/desktop/stacking_tests, the roads
among them) under every desktop of tools/desktop.py at 100 %, 150 % and
200 % as QT_SCALE_FACTOR makes it, and at 200 % as Xft.dpi 192 makes it;
and every ctest of BUILD labelled `window-manager` (the first click under
a window manager that reads late, the end under one that hangs), run by
its own command. --runs (30 unless given) runs of each, --parallel (3) at
once, with --busy (10) busy loops beside them; --only keeps the checks
whose name the pattern finds. Prints a line per failed run as it ends
and per check as its last run ends (passed N of RUNS, or skipped: not
installed), then a summary, also when stopped early by Ctrl-C; the
output of every failed run is kept in --out (a new folder in /tmp unless
given). Exits 1 when any run failed.
"""
import argparse
import collections
import concurrent.futures
import json
import multiprocessing
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIPPED = 77
# A stacking run takes some ten seconds; one that takes ten minutes hangs.
LIMIT_SECONDS = 600


def stacking_checks(build):
    """(name, command, environment) of the stacking checks under each
    desktop at each scale, as the long run starts them."""
    program = os.path.join(build, "tests", "desktop", "stacking_tests")
    script = os.path.join(ROOT, "tests", "desktop", "under_window_manager.sh")
    names = subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "tools", "desktop.py"), "--list"],
                           check=True, capture_output=True, text=True).stdout.split()
    checks = []
    for desktop in names:
        for scale in ("100", "150", "200", "xft192"):
            options, environment = [], {}
            if scale == "xft192":
                options = ["--size", "2732x1536", "--dpi", "192"]
            elif scale != "100":
                options = ["--size", "2732x1536"]
                environment["QT_SCALE_FACTOR"] = str(int(scale) / 100)
            command = ["bash", script, "--desktop", desktop, *options, program]
            checks.append((f"stacking under {desktop} at {scale}", command, environment))
    return checks


def labelled_checks(build):
    """The ctests labelled window-manager, each by its own command."""
    listing = subprocess.run(["ctest", "--test-dir", build, "-N", "--show-only=json-v1",
                              "-L", "window-manager"], check=True, capture_output=True, text=True)
    checks = []
    for test in json.loads(listing.stdout).get("tests", []):
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = dict(entry.split("=", 1) for entry in properties.get("ENVIRONMENT", []))
        checks.append((test["name"], test["command"], environment,
                       properties.get("WORKING_DIRECTORY")))
    return checks


def run_once(check, out, number):
    name, command, environment, directory = (*check, None)[:4]
    env = dict(os.environ, **environment)
    started = time.monotonic()
    try:
        # A session of its own: Ctrl-C at the terminal stops the tool, and
        # the runs under way end as they would.
        done = subprocess.run(command, cwd=directory, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=LIMIT_SECONDS,
                              start_new_session=True)
        status, output = done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        status, output = "timeout", expired.stdout or b""
    seconds = time.monotonic() - started
    if status not in (0, SKIPPED):
        log = os.path.join(out, re.sub(r"[^A-Za-z0-9.-]+", "-", name) + f"-run{number}.log")
        with open(log, "wb") as kept:
            kept.write(output)
    return name, status, seconds


def busy_loops(count):
    return [subprocess.Popen(["/bin/sh", "-c", "while :; do :; done"]) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--parallel", type=int, default=3)
    parser.add_argument("--busy", type=int, default=10)
    parser.add_argument("--only", default="")
    parser.add_argument("--out", default="")
    parser.add_argument("--list", action="store_true", help="name the checks and end")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    checks = [(n, c, e, None) for n, c, e in stacking_checks(build)] + labelled_checks(build)
    checks = [c for c in checks if re.search(arguments.only, c[0])]
    if arguments.list:
        print("\n".join(c[0] for c in checks))
        return 0
    out = arguments.out or tempfile.mkdtemp(prefix="desktop-checks-")
    os.makedirs(out, exist_ok=True)
    print(f"{len(checks)} checks, {arguments.runs} runs each, {arguments.parallel} at once, "
          f"{arguments.busy} busy loops beside them on {multiprocessing.cpu_count()} cores; "
          f"failed runs kept in {out}", flush=True)
    # Stoppable by kill -INT also where started in the background, which
    # ignores Ctrl-C.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    results = collections.defaultdict(list)
    loops = busy_loops(arguments.busy)
    pool = concurrent.futures.ThreadPoolExecutor(arguments.parallel)
    # Round by round, so that every check has run a few times before any
    # has run all its runs.
    jobs = [pool.submit(run_once, check, out, number)
            for number in range(1, arguments.runs + 1) for check in checks]
    finished = set()

    def record(job):
        finished.add(job)
        name, status, seconds = job.result()
        results[name].append((status, seconds))
        if status not in (0, SKIPPED):
            print(f"{name}: run {len(results[name])} failed with {status}", flush=True)
        if len(results[name]) == arguments.runs:
            print(line(name, results[name]), flush=True)

    try:
        for job in concurrent.futures.as_completed(jobs):
            record(job)
    except KeyboardInterrupt:
        # Stopped early (Ctrl-C): the runs under way end, the summary
        # tells what ran.
        print("== stopped: the runs under way end first", flush=True)
        pool.shutdown(wait=True, cancel_futures=True)
        for job in jobs:
            if job not in finished and job.done() and not job.cancelled():
                record(job)
    finally:
        pool.shutdown(wait=True, cancel_futures=True)
        for loop in loops:
            loop.kill()
            loop.wait()
    print("== summary")
    failed = False
    for check in checks:
        if not results[check[0]]:
            print(f"{check[0]}: not run")
            continue
        print(line(check[0], results[check[0]]))
        failed |= any(status not in (0, SKIPPED) for status, _ in results[check[0]])
    return 1 if failed else 0


def line(name, runs):
    statuses = [status for status, _ in runs]
    if all(status == SKIPPED for status in statuses):
        return f"{name}: skipped, not installed"
    passed = statuses.count(0)
    slowest = max(seconds for _, seconds in runs)
    failures = [str(s) for s in statuses if s not in (0, SKIPPED)]
    text = f"{name}: passed {passed} of {len(runs)} (slowest {slowest:.0f} s)"
    return text + (f", failed with {', '.join(failures)}" if failures else "")


if __name__ == "__main__":
    sys.exit(main())
