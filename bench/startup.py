#!/usr/bin/env python3
"""Start-up of the launcher beside two bare Qt windows, as whole processes.

Time mode (default): starts the real launcher, a bare window with 38 plain
push buttons, and the same bare window in the launcher's skin, one after
another, ROUNDS times each, on an X server (a private Xvfb with openbox unless
--display is given). For each it reports the time from process start to the
first frame flushed to the window system and the peak resident memory, and
which of Qt's plugins each has loaded by then.

Callgrind mode (--callgrind): runs each once, offscreen, under valgrind's
callgrind and reports the instructions to the first frame, the ratios and the
launcher's ten most expensive functions, inclusive.

Both modes run every subject on a private session bus, as in a desktop
session, where the launcher claims its name and Qt's platform plugin
connects too.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUBJECTS = [
    ("launcher", "start_launcher"),
    ("bare", "start_bare"),
    ("bare+skin", "start_bare_skinned"),
]


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DTOVIX_BUILD_TESTS=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target",
                    *[program for _, program in SUBJECTS]],
                   check=True, stdout=subprocess.DEVNULL)


def start_x_server(runtime):
    for number in range(90, 140):
        if not os.path.exists(f"/tmp/.X{number}-lock"):
            break
    display = f":{number}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            break
        time.sleep(0.05)
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
    # openbox keeps its log in its cache folder: a private one.
    wm = subprocess.Popen(["openbox"], env=dict(env, XDG_CACHE_HOME=runtime),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return display, [wm, xvfb]


def start_session_bus():
    """Returns (environment entries, process) of a private session bus."""
    if not shutil.which("dbus-daemon"):
        sys.exit("dbus-daemon is needed for the session bus (apt-get install dbus-daemon)")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    return {"DBUS_SESSION_BUS_ADDRESS": address}, bus


def run_once(program, env):
    """Returns (milliseconds to first frame, peak resident set in MB, plugins)."""
    started = time.monotonic_ns()
    process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    output = process.stdout.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    process.stdout.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    frame = [line for line in output.splitlines() if line.startswith("first-frame ")]
    if process.returncode != 0 or not frame:
        raise RuntimeError(f"{program} did not report a first frame")
    flushed = int(frame[0].split()[1])
    plugins = [line.split()[1:] for line in output.splitlines() if line.startswith("plugins")]
    return (flushed - started) / 1e6, usage.ru_maxrss / 1024.0, plugins[0] if plugins else []


def describe(values, unit):
    return (f"median {statistics.median(values):7.1f} {unit}  "
            f"(min {min(values):.1f}, max {max(values):.1f})")


def time_mode(build_dir, rounds, display):
    runtime = tempfile.mkdtemp(prefix="tovix-bench-")
    os.chmod(runtime, 0o700)
    servers = []
    if display is None:
        display, servers = start_x_server(runtime)
    bus_env, bus = start_session_bus()
    servers.insert(0, bus)
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
               **bus_env)
    results = {name: ([], []) for name, _ in SUBJECTS}
    plugins = {}
    try:
        for name, program in SUBJECTS:  # warm the caches once
            run_once(os.path.join(build_dir, "bench", program), env)
        for _ in range(rounds):
            for name, program in SUBJECTS:
                ms, mb, plugins[name] = run_once(os.path.join(build_dir, "bench", program), env)
                results[name][0].append(ms)
                results[name][1].append(mb)
    finally:
        for process in servers:
            process.terminate()
            process.wait()
        shutil.rmtree(runtime, ignore_errors=True)

    print(f"{rounds} alternating rounds on {display}, {os.cpu_count()} cores")
    for name, _ in SUBJECTS:
        times, memory = results[name]
        print(f"{name:10} first frame {describe(times, 'ms')}   "
              f"peak RSS {describe(memory, 'MB')}")
    for name, _ in SUBJECTS:
        print(f"{name:10} plugins at the first frame: {' '.join(plugins[name]) or 'none'}")
    # Image and icon plugins are for pictures the build did not render.
    beyond = [p for p in plugins["launcher"] if p not in plugins["bare"]]
    print(f"launcher loads beyond the bare window: {' '.join(beyond) or 'no plugin'}")
    launcher_time = statistics.median(results["launcher"][0])
    launcher_memory = statistics.median(results["launcher"][1])
    for name in ("bare", "bare+skin"):
        print(f"launcher / {name:9}: time {launcher_time / statistics.median(results[name][0]):.2f}x"
              f"  memory {launcher_memory / statistics.median(results[name][1]):.2f}x")


def callgrind_mode(build_dir):
    work = tempfile.mkdtemp(prefix="tovix-callgrind-")
    os.chmod(work, 0o700)
    bus_env, bus = start_session_bus()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work, **bus_env)
    totals = {}
    try:
        for name, program in SUBJECTS:
            out = os.path.join(work, f"{program}.out")
            subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                            os.path.join(build_dir, "bench", program)],
                           env=env, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            with open(out) as data:
                for line in data:
                    if line.startswith("totals:") or line.startswith("summary:"):
                        totals[name] = int(line.split()[1])
        for name, _ in SUBJECTS:
            print(f"{name:10} {totals[name] / 1e6:8.1f} M instructions to the first frame")
        for name in ("bare", "bare+skin"):
            print(f"launcher / {name:9}: {totals['launcher'] / totals[name]:.2f}x")
        print("\nlauncher, ten most expensive functions (inclusive):")
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes",
                                    os.path.join(work, "start_launcher.out")],
                                   check=True, capture_output=True, text=True).stdout
        skip = ("???:0x", "(below main)", "libc-start", "libc_start", "???:main ")
        rows = [line for line in annotated.splitlines() if "(" in line and ":" in line
                and line.strip()[:1].isdigit() and not any(s in line for s in skip)]
        for row in rows[:10]:
            print("  " + row.strip()[:150])
    finally:
        bus.terminate()
        bus.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-release"),
                        help="build folder (configured in Release when new)")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--display", help="an X display to use instead of a private Xvfb")
    parser.add_argument("--callgrind", action="store_true", help="count instructions instead")
    args = parser.parse_args()
    # The tools each mode runs, installed as the other scripts install theirs.
    tools = ["valgrind"] if args.callgrind else [] if args.display else ["xvfb", "openbox"]
    subprocess.run([os.path.join(ROOT, "scripts", "setup.sh"), *tools], check=True,
                   stdout=sys.stderr)
    build(args.build)
    if args.callgrind:
        callgrind_mode(args.build)
    else:
        time_mode(args.build, max(args.rounds, 1), args.display)


if __name__ == "__main__":
    sys.exit(main())
