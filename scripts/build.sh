#!/usr/bin/env bash
# Configures and builds in build/: the launcher, its tests and benchmarks, or
# only the targets named.
#   build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build --parallel "${targets[@]}"
