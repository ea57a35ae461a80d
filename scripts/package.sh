#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (Release, stripped) and prints its
# path. Install it with: apt-get install ./build-deb/cms-tovix_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dpkg-dev >&2
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTOVIX_BUILD_TESTS=OFF -DTOVIX_BUILD_BENCHMARKS=OFF >&2
cmake --build build-deb --parallel >&2
(cd build-deb && cpack -G DEB >&2)
ls "$PWD"/build-deb/cms-tovix_*.deb
