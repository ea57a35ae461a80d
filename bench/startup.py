#!/usr/bin/env python3
"""Start-up of the launcher beside bare Qt windows, as whole processes.

Time mode (default): at each screen scale (QT_SCALE_FACTOR 1, 1.5 and 2
unless --scales is given) starts the real launcher, a bare window with 38
plain push buttons, the same bare window in the launcher's skin, and that one
with the main window's captions in the design font, one after another,
ROUNDS times each, on an X server (a private Xvfb with openbox unless
--display is given). For each it reports the time from process start to the
first frame flushed to the window system and the peak resident memory, and
which of Qt's plugins each has loaded by then. In the same rounds the
launcher opens its product overview after its first frame, and the bare
program a plain window with a label, or with the overview's text in plain
labels, all made hidden at start: the time from the call to that window's
first frame. Then, with one launcher running,
ROUNDS later starts hand over to it: the time to their exit and their memory.

Callgrind mode (--callgrind): runs each start once per scale, offscreen on a
screen of the time mode's size, under valgrind's callgrind and reports the instructions to the first frame, the
ratios and the launcher's most expensive functions, inclusive; then a later
start that hands over, to its exit.

Both modes run every subject on a private session bus, as in a desktop
session, where the launcher claims its name and Qt's platform plugin
connects too."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from xml.etree import ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The last is the skinned bare window with the main window's 38 captions at
# their places, in the design font: what the same texts cost any Qt window.
SUBJECTS = [
    ("launcher", "start_launcher", []),
    ("bare", "start_bare", []),
    ("bare+skin", "start_bare_skinned", []),
    ("bare+captions", "start_bare_skinned", ["--captions", "{bench}/main-window-captions.tsv"]),
]
BASELINES = ["bare", "bare+skin", "bare+captions"]
# After the first frame, each opens a window it made hidden at start; with
# --windows the launcher opens each of its other nine in turn.
# The plain window with the overview's text: its labels, as plain labels.
OPENINGS = [
    ("overview", "start_launcher", ["--open", "3"]),
    ("plain", "start_bare", ["--open-window"]),
    ("plain+text", "start_bare", ["--open-text-window", os.path.join(ROOT, "info", "Unit3.ui")]),
]
ALL_OPENINGS = [(f"window {n}" if n != 3 else "overview", "start_launcher", ["--open", str(n)])
                for n in range(2, 11)] + OPENINGS[1:]
SCALES = ["1", "1.5", "2"]
# Wine mode: the cross compiler, Qt's Russian texts for the package, the kit's
# unpacker, and Wine on a virtual screen.
WINE_TOOLS = ["g++-mingw-w64-x86-64-posix", "gcc-mingw-w64-x86-64-posix",
              "binutils-mingw-w64-x86-64", "qt6-translations-l10n", "xz-utils", "wine64",
              "xvfb", "openbox"]


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DTOVIX_BUILD_TESTS=OFF"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "--target",
                    *sorted({program for _, program, _ in SUBJECTS})],
                   check=True, stdout=subprocess.DEVNULL)
    write_captions(os.path.join(build_dir, "bench"))


def write_captions(bench):
    """The main window's buttons, their places in the window and captions,
    from its form description, for the bare window with the same texts."""
    form = ElementTree.parse(os.path.join(ROOT, "launcher", "Unit1.ui")).getroot()

    def geometry(widget):
        rect = widget.find("./property[@name='geometry']/rect")
        return [int(rect.find(field).text) for field in ("x", "y", "width", "height")]

    area = form.find(".//widget[@name='clientArea']")
    left, top = geometry(area)[:2]
    with open(os.path.join(bench, "main-window-captions.tsv"), "w", encoding="utf-8") as out:
        for button in area.iter("widget"):
            if button.get("class") == "TsBitBtn":
                x, y, width, height = geometry(button)
                text = button.find("./property[@name='text']/string").text
                out.write(f"{left + x}\t{top + y}\t{width}\t{height}\t{text}\n")


def command(bench, program, arguments):
    """The command line of a subject; "{bench}" stands for the programs' folder."""
    return [os.path.join(bench, program), *[a.format(bench=bench) for a in arguments]]


def start_x_server(runtime):
    for number in range(90, 140):
        if not os.path.exists(f"/tmp/.X{number}-lock"):
            break
    display = f":{number}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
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


def run_once(command, env, frame=True):
    """Returns (milliseconds to the first frame, or to the exit where `frame`
    is false, peak resident set in MB, plugins, milliseconds to open the
    second window or None)."""
    started = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    output = process.stdout.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    ended = time.monotonic_ns()
    process.stdout.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    lines = output.splitlines()
    first = [line for line in lines if line.startswith("first-frame ")]
    if process.returncode != 0 or bool(first) != frame:
        what = "a first frame" if frame else "no window (a hand-over)"
        raise RuntimeError(f"{' '.join(command)} did not end with {what}")
    flushed = int(first[0].split()[1]) if first else ended
    plugins = [line.split()[1:] for line in lines if line.startswith("plugins")]
    opened = [int(line.split()[1]) / 1e6 for line in lines if line.startswith("opened ")]
    return ((flushed - started) / 1e6, usage.ru_maxrss / 1024.0,
            plugins[0] if plugins else [], opened[0] if opened else None)


def read_as_installed(programs):
    """Drops `programs` from the page cache, so that their next start reads
    them from disk as an installed program is read. The system maps a
    program's pages in the blocks its page cache holds them in, and a program
    just linked is held in the blocks the linker wrote, which can make its
    peak memory read up to a megabyte higher or lower than after a reboot."""
    for program in programs:
        descriptor = os.open(program, os.O_RDONLY)
        try:
            os.fsync(descriptor)
            os.posix_fadvise(descriptor, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(descriptor)


def start_first_instance(program, env):
    """A launcher that has shown its main window and goes on running."""
    process = subprocess.Popen([program, "--stay"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    for line in process.stdout:
        if line.startswith("first-frame "):
            return process
    raise RuntimeError(f"{program} --stay showed no window")


def stop(process):
    process.terminate()
    process.wait()
    if process.stdout:
        process.stdout.close()


def describe(values, unit):
    return (f"median {statistics.median(values):7.1f} {unit}  "
            f"(min {min(values):.1f}, max {max(values):.1f})")


def time_mode(build_dir, rounds, display, scales, openings):
    runtime = tempfile.mkdtemp(prefix="tovix-bench-")
    os.chmod(runtime, 0o700)
    servers = []
    if display is None:
        display, servers = start_x_server(runtime)
    bus_env, bus = start_session_bus()
    servers.insert(0, bus)
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
               **bus_env)
    bench = os.path.join(build_dir, "bench")
    read_as_installed({os.path.join(bench, program) for _, program, _ in SUBJECTS})
    starts = {}
    opened = {}
    plugins = {}
    handover = ([], [])
    try:
        for scale in scales:
            scaled = dict(env, QT_SCALE_FACTOR=scale)
            starts[scale] = {name: ([], []) for name, _, _ in SUBJECTS}
            opened[scale] = {name: [] for name, _, _ in openings}
            for _, program, arguments in SUBJECTS:  # warm the caches once
                run_once(command(bench, program, arguments), scaled)
            for _ in range(rounds):
                for name, program, arguments in SUBJECTS:
                    ms, mb, plugins[(scale, name)], _ = run_once(
                        command(bench, program, arguments), scaled)
                    starts[scale][name][0].append(ms)
                    starts[scale][name][1].append(mb)
                for name, program, arguments in openings:
                    opened[scale][name].append(
                        run_once([os.path.join(bench, program), *arguments], scaled)[3])
        # Later starts on the display of a running launcher.
        launcher = os.path.join(bench, "start_launcher")
        first = start_first_instance(launcher, env)
        try:
            for _ in range(rounds):
                ms, mb, _, _ = run_once([launcher], env, frame=False)
                handover[0].append(ms)
                handover[1].append(mb)
        finally:
            stop(first)
    finally:
        for process in servers:
            stop(process)
        shutil.rmtree(runtime, ignore_errors=True)

    print(f"{rounds} alternating rounds on {display}, {os.cpu_count()} cores")
    summary = []
    for scale in scales:
        print(f"\nscale {scale}")
        for name, _, _ in SUBJECTS:
            times, memory = starts[scale][name]
            print(f"  {name:13} first frame {describe(times, 'ms')}   "
                  f"peak RSS {describe(memory, 'MB')}")
        for name, _, _ in openings:
            ratio = statistics.median(opened[scale][name]) / statistics.median(opened[scale]["plain"])
            print(f"  {name:10} first opening {describe(opened[scale][name], 'ms')}"
                  + (f"   {ratio:.2f}x the plain window's" if name != "plain" else ""))
        for name, _, _ in SUBJECTS:
            print(f"  {name:13} plugins at the first frame: "
                  f"{' '.join(plugins[(scale, name)]) or 'none'}")
        # Image and icon plugins are for pictures the build did not render.
        beyond = [p for p in plugins[(scale, "launcher")] if p not in plugins[(scale, "bare")]]
        print(f"  launcher loads beyond the bare window: {' '.join(beyond) or 'no plugin'}")
        launcher_time = statistics.median(starts[scale]["launcher"][0])
        launcher_memory = statistics.median(starts[scale]["launcher"][1])
        ratios = []
        for name in BASELINES:
            time_ratio = launcher_time / statistics.median(starts[scale][name][0])
            memory_ratio = launcher_memory / statistics.median(starts[scale][name][1])
            ratios += [time_ratio, memory_ratio]
            print(f"  launcher / {name:13}: time {time_ratio:.2f}x  memory {memory_ratio:.2f}x")
        opening_ratios = [statistics.median(opened[scale]["overview"])
                          / statistics.median(opened[scale][name])
                          for name in ("plain", "plain+text")]
        summary.append((scale, *ratios, *opening_ratios))
    print(f"\nhand-over to a running launcher: to the exit {describe(handover[0], 'ms')}   "
          f"peak RSS {describe(handover[1], 'MB')}")
    print("\nscale  launcher / bare: time  memory   / bare+skin: time  memory   "
          "/ bare+captions: time  memory   overview / plain   / plain+text")
    for (scale, bare_time, bare_memory, skin_time, skin_memory, captions_time, captions_memory,
         opening, text_opening) in summary:
        print(f"{scale:5}  {bare_time:21.2f}x {bare_memory:6.2f}x  {skin_time:16.2f}x "
              f"{skin_memory:6.2f}x  {captions_time:20.2f}x {captions_memory:6.2f}x  "
              f"{opening:15.2f}x  {text_opening:12.2f}x")


def callgrind(command, env, work, name):
    """Instructions of one run of `command` under callgrind, and its output file."""
    out = os.path.join(work, f"{name}.out")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *command],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as data:
        for line in data:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1]), out
    raise RuntimeError(f"no totals in {out}")


def most_expensive(out, count):
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", out],
                               check=True, capture_output=True, text=True).stdout
    skip = ("???:0x", "(below main)", "libc-start", "libc_start", "???:main ")
    rows = [line for line in annotated.splitlines() if "(" in line and ":" in line
            and line.strip()[:1].isdigit() and not any(s in line for s in skip)]
    return ["  " + row.strip()[:150] for row in rows[:count]]


def callgrind_mode(build_dir, scales, top):
    work = tempfile.mkdtemp(prefix="tovix-callgrind-")
    os.chmod(work, 0o700)
    bus_env, bus = start_session_bus()
    # The offscreen platform's own screen is 800 x 600, where the launcher
    # would not fit at 1.5 and 2 and would pay for scroll bars that a
    # 1920 x 1080 screen, as in the time mode, does not need.
    screen = os.path.join(work, "screen.json")
    with open(screen, "w") as out:
        out.write('{"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, '
                  '"height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n')
    env = dict(os.environ, QT_QPA_PLATFORM=f"offscreen:configfile={screen}", XDG_RUNTIME_DIR=work,
               **bus_env)
    bench = os.path.join(build_dir, "bench")
    summary = []
    try:
        for scale in scales:
            scaled = dict(env, QT_SCALE_FACTOR=scale)
            totals = {}
            outs = {}
            for name, program, arguments in SUBJECTS:
                totals[name], outs[name] = callgrind(command(bench, program, arguments), scaled,
                                                     work, f"{name.replace('+', '-')}-{scale}")
            print(f"scale {scale}")
            for name, _, _ in SUBJECTS:
                print(f"  {name:13} {totals[name] / 1e6:8.1f} M instructions to the first frame")
            ratios = [totals["launcher"] / totals[name] for name in BASELINES]
            print("  " + "   ".join(f"launcher / {name}: {ratio:.2f}x"
                                    for name, ratio in zip(BASELINES, ratios)))
            if top:
                print(f"  launcher, {top} most expensive functions (inclusive):")
                print("\n".join(most_expensive(outs["launcher"], top)))
            summary.append((scale, totals["launcher"], totals["bare"], *ratios))
        launcher = os.path.join(bench, "start_launcher")
        first = start_first_instance(launcher, env)
        try:
            handover, out = callgrind([launcher], env, work, "handover")
        finally:
            stop(first)
        print(f"\nhand-over to a running launcher: {handover / 1e6:.1f} M instructions to the exit")
        if top:
            print("\n".join(most_expensive(out, top)))
        print("\nscale  launcher M  bare M  launcher / bare  / bare+skin  / bare+captions")
        for scale, launcher_total, bare_total, bare_ratio, skin_ratio, captions_ratio in summary:
            print(f"{scale:5}  {launcher_total / 1e6:10.1f}  {bare_total / 1e6:6.1f}  "
                  f"{bare_ratio:15.2f}x  {skin_ratio:9.2f}x  {captions_ratio:13.2f}x")
    finally:
        stop(bus)
        shutil.rmtree(work, ignore_errors=True)


def build_windows(build_dir, kit):
    """The Windows program installed as its package lays it out, with the two
    start-up programs beside it; returns that folder."""
    kit = os.path.abspath(kit)
    if os.path.isfile(kit):
        unpacked = os.path.join(build_dir, "kit")
        stamp = os.path.join(unpacked, ".unpacked-from")
        mark = f"{kit} {os.stat(kit).st_size}:{int(os.stat(kit).st_mtime)}"
        if not os.path.exists(stamp) or open(stamp).read() != mark:
            shutil.rmtree(unpacked, ignore_errors=True)
            os.makedirs(unpacked)
            subprocess.run(["tar", "-xJf", kit, "-C", unpacked], check=True)
            with open(stamp, "w") as out:
                out.write(mark)
        kit = os.path.dirname(os.path.dirname(next(
            os.path.join(folder, name) for folder, _, names in os.walk(unpacked)
            for name in names if name == "qt-cmake")))
    build = os.path.join(build_dir, "build")
    subprocess.run([os.path.join(kit, "bin", "qt-cmake"), "-S", ROOT, "-B", build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release", "-DTOVIX_BUILD_TESTS=OFF",
                    "-DTOVIX_BUILD_BENCHMARKS=ON", "-UTOVIX_SINGLE_INSTANCE"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--parallel", "4"], check=True,
                   stdout=subprocess.DEVNULL)
    deployed = os.path.join(build_dir, "deployed")
    shutil.rmtree(deployed, ignore_errors=True)
    subprocess.run(["cmake", "--install", build, "--prefix", deployed], check=True,
                   stdout=subprocess.DEVNULL)
    for program in ("start_launcher", "start_bare"):
        # Beside the program where the build puts every executable in one folder.
        built = [os.path.join(build, folder, program + ".exe") for folder in ("bench", ".")]
        shutil.copy(next(path for path in built if os.path.exists(path)), deployed)
    return deployed


def wine_mode(build_dir, kit, rounds):
    """The Windows program's start beside the bare window of the same kit,
    under Wine on a private Xvfb with openbox: the time from starting each to
    its exit, which follows its first frame at once."""
    wine = "/usr/lib/wine/wine64"
    wineserver = "/usr/lib/wine/wineserver"
    if not os.access(wine, os.X_OK):
        sys.exit("wine64 is needed (scripts/setup.sh wine64)")
    deployed = build_windows(build_dir, kit)
    runtime = tempfile.mkdtemp(prefix="tovix-wine-bench-")
    os.chmod(runtime, 0o700)
    display, servers = start_x_server(runtime)
    # Everything Wine writes stays in the private folder.
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, TMPDIR=runtime,
               WINEPREFIX=os.path.join(runtime, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", XDG_CACHE_HOME=runtime,
               XDG_DATA_HOME=runtime, XDG_CONFIG_HOME=runtime)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    subjects = [("launcher", "start_launcher.exe"), ("bare", "start_bare.exe")]
    times = {name: [] for name, _ in subjects}
    try:
        # One server for all rounds, and the prefix made before the first.
        servers.insert(0, subprocess.Popen([wineserver, "-p", "-f"], env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _, program in subjects:
            run_once([wine, os.path.join(deployed, program)], env)
        for _ in range(rounds):
            for name, program in subjects:
                started = time.monotonic_ns()
                run_once([wine, os.path.join(deployed, program)], env)
                times[name].append((time.monotonic_ns() - started) / 1e6)
    finally:
        subprocess.run([wineserver, "-k"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        for process in servers:
            stop(process)
        shutil.rmtree(runtime, ignore_errors=True)
    print(f"{rounds} alternating rounds under Wine on {display}, {os.cpu_count()} cores")
    for name, _ in subjects:
        print(f"  {name:10} start to exit after the first frame {describe(times[name], 'ms')}")
    ratio = statistics.median(times["launcher"]) / statistics.median(times["bare"])
    print(f"  launcher / bare: {ratio:.2f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-release"),
                        help="build folder (configured in Release when new)")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--display", help="an X display to use instead of a private Xvfb")
    parser.add_argument("--callgrind", action="store_true", help="count instructions instead")
    parser.add_argument("--scales", default=",".join(SCALES),
                        help="screen scale factors to start at, comma-separated (default: %(default)s)")
    parser.add_argument("--windows", action="store_true",
                        help="time the first opening of each of the nine other windows, "
                             "not only the overview's")
    parser.add_argument("--wine", metavar="KIT",
                        help="the Windows program under Wine instead, built with this Qt kit "
                             "for Windows (a folder or a .tar.xz of one)")
    parser.add_argument("--top", type=int, default=10,
                        help="with --callgrind, the launcher's most expensive functions to list")
    args = parser.parse_args()
    # The tools each mode runs, installed as the other scripts install theirs.
    tools = (["valgrind"] if args.callgrind else WINE_TOOLS if args.wine
             else [] if args.display else ["xvfb", "openbox"])
    subprocess.run([os.path.join(ROOT, "scripts", "setup.sh"), *tools], check=True,
                   stdout=sys.stderr)
    scales = [scale.strip() for scale in args.scales.split(",") if scale.strip()]
    if args.wine:
        wine_mode(os.path.join(ROOT, "build-wine-bench"), args.wine, max(args.rounds, 1))
        return
    build(args.build)
    if args.callgrind:
        callgrind_mode(args.build, scales, args.top)
    else:
        time_mode(args.build, max(args.rounds, 1), args.display, scales,
                  ALL_OPENINGS if args.windows else OPENINGS)


if __name__ == "__main__":
    sys.exit(main())
