#!/usr/bin/env bash
# Builds the Windows program here, with a Qt kit for 64-bit Windows and
# Debian's MinGW-w64, and packs it as a zip and an installer:
#   scripts/build-windows.sh [-j JOBS] [BUILD_DIR]   (default: build-windows)
# Builds with JOBS jobs at once, or CMAKE_BUILD_PARALLEL_LEVEL, or as many as
# the machine has cores.
# The kit is TOVIX_QT_WINDOWS_KIT, a folder or a .tar.xz of one (unpacked
# inside BUILD_DIR); without it, one is built first with
# scripts/build-qt-windows-kit.sh, which takes about ten minutes on 15 cores.
# Prints the paths of the zip and the installer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
while getopts j: option; do
    case $option in
    j) jobs=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ -n "$jobs" ]; then
    [[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "-j wants a number of jobs, not \"$jobs\"" >&2; exit 2; }
    # The kit's build reads it too.
    export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
fi
build=$(realpath -m "${1:-$root/build-windows}")
mkdir -p "$build"

# The cross compiler, the build machine's Qt tools (moc, rcc, uic and the
# picture renderer's Qt SVG), Qt's Russian texts and the installer maker.
"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 qt6-translations-l10n nsis xz-utils >&2

kit=${TOVIX_QT_WINDOWS_KIT:-}
if [ -z "$kit" ]; then
    kit="$build/qt-windows-kit.tar.xz"
    [ -f "$kit" ] || "$root/scripts/build-qt-windows-kit.sh" "$kit" "$build/qt-kit-work" >&2
fi
kit=$(realpath -m "$kit")
if [ -f "$kit" ]; then
    # Unpacked once per tarball.
    stamp="$build/kit/.unpacked-from"
    if [ "$(cat "$stamp" 2>/dev/null)" != "$kit $(stat -c %s:%Y "$kit")" ]; then
        rm -rf "$build/kit"
        mkdir -p "$build/kit"
        tar -xJf "$kit" -C "$build/kit"
        echo "$kit $(stat -c %s:%Y "$kit")" > "$stamp"
    fi
    kit=$(find "$build/kit" -mindepth 3 -maxdepth 3 -path '*/bin/qt-cmake' -printf '%h\n' -quit)
    kit=${kit%/bin}
fi
if [ ! -x "$kit/bin/qt-cmake" ]; then
    echo "no Qt kit for Windows at $kit (it has no bin/qt-cmake)" >&2
    exit 1
fi

# Options take their defaults each time, also in a build folder configured
# when a default was another.
"$kit/bin/qt-cmake" -S "$root" -B "$build/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTOVIX_BUILD_TESTS=OFF -DTOVIX_BUILD_BENCHMARKS=OFF -UTOVIX_SINGLE_INSTANCE \
    >"$build/configure.log" \
    || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build/build" ${jobs:+--parallel "$jobs"} >&2
(cd "$build/build" && cpack -B "$build/packages" >&2)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/build/CMakeCache.txt")
ls "$build/packages/cms-tovix-$version-win64.zip" "$build/packages/cms-tovix-$version-win64.exe"
