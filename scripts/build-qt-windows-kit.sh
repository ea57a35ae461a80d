#!/usr/bin/env bash
# Builds the Qt kit the Windows program is made with: Qt 6's base (Core, Gui,
# Widgets, the Windows platform plugin and styles) for 64-bit Windows, from
# Debian's own qt6-base source package with Debian's MinGW-w64 cross compiler,
# packed as a relocatable tarball:
#   scripts/build-qt-windows-kit.sh OUT.tar.xz [WORK_DIR]
# Takes about ten minutes on 15 cores. The kit's Qt version is the build
# machine's (Debian's), whose moc, rcc and uic the cross build uses. Use it
# with <kit>/bin/qt-cmake, or through scripts/build-windows.sh.
set -euo pipefail
out=$(realpath -m "$1")
work=$(realpath -m "${2:-$(dirname "$out")/qt-kit-work}")
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$work"

"$root/scripts/setup.sh" qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils
cd "$work"
if ! ls qt6-base_*.orig.tar.xz >/dev/null 2>&1; then
    if ! apt-get source --download-only qt6-base >/dev/null 2>&1; then
        # Source packages need a deb-src entry beside the binary one.
        [ "$(id -u)" -eq 0 ] || { echo "apt needs a deb-src entry for qt6-base (run as root to add one)" >&2; exit 1; }
        cat > /etc/apt/sources.list.d/tovix-qt-kit-src.sources <<SRC
Types: deb-src
URIs: $(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
Suites: $(. /etc/os-release; echo "$VERSION_CODENAME")
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        apt-get update -q >/dev/null
        apt-get source --download-only qt6-base >/dev/null
    fi
fi
# Only the first entry is read; tar's broken pipe is no failure.
src=$( (tar -tJf qt6-base_*.orig.tar.xz || true) | head -n 1 | cut -d/ -f1)
[ -d "$src" ] || tar -xJf qt6-base_*.orig.tar.xz
version=$(dpkg-query -W -f '${Version}' qt6-base-dev | sed 's/[+~-].*//')

name=qt-$version-mingw-w64
prefix="$work/kit/$name"
rm -rf "$work/kit"
mkdir -p "$prefix/lib/cmake/Qt6"
toolchain="$prefix/lib/cmake/Qt6/mingw-w64-x86_64-posix.cmake"
cat > "$toolchain" <<'TOOLCHAIN'
# 64-bit Windows with Debian's MinGW-w64 (POSIX threads, which Qt needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

# Debian's source has no tablet library, so tablet events are off; the 6.4
# Windows platform plugin needs OpenGL. The launcher needs no network, D-Bus,
# SQL, printing, concurrency or Vulkan. The work folder's path is kept out
# of the kit (the compiler records source paths in assertion messages).
neutral=/usr/src/qt-windows-kit
cmake -S "$src" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=$neutral" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=$neutral" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_network=OFF >configure.log
cmake --build build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >build.log
cmake --install build >install.log

# Relocatable: Qt's toolchain file loads the compiler's from beside itself.
sed -i 's|^set(__qt_initially_configured_toolchain_file ".*")|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-posix.cmake")|' \
    "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
grep -rlI -F "$work" "$prefix" | xargs -r sed -i "s|$work|$neutral|g"
if grep -rl -F "$work" "$prefix" >/dev/null; then
    echo "the kit still names $work" >&2
    exit 1
fi
# The MinGW run-time libraries a program made with the kit needs beside it.
mkdir -p "$prefix/runtime"
cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)" \
   "$(x86_64-w64-mingw32-g++-posix -print-file-name=libgcc_s_seh-1.dll)" \
   /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix/runtime/"
tar -C "$work/kit" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime=@0 -cJf "$out" "$name"
echo "$out"
