#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the program's sources.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || scripts/build.sh
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h')
git ls-files 'app/*.cpp' 'forms/*.cpp' 'skin/*.cpp' 'launcher/*.cpp' 'info/*.cpp' |
    grep -v 'launcher/ShellOpen.cpp' | # Windows only; compiled by the MinGW test
    xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet --warnings-as-errors='*'
echo "lint: clean"
