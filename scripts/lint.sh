#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the program's sources. Prints
# only what they find.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-format clang-tidy
[ -f build/compile_commands.json ] || scripts/build.sh
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h')
# clang-tidy counts the compiler's warnings in Qt's headers, which it does
# not report, on a line of its own per file: dropped per file, before the
# parallel runs' output is mixed.
tidy='clang-tidy -p build --quiet --warnings-as-errors="*" "$1" 2>&1 |
    { grep -Ev "^[0-9]+ warnings? generated\.$" || true; }'
git ls-files 'app/*.cpp' 'forms/*.cpp' 'skin/*.cpp' 'launcher/*.cpp' 'info/*.cpp' |
    grep -v -e 'launcher/ShellOpen.cpp' -e 'app/WindowsSingleInstance.cpp' -e 'app/SingleInstanceWindows.cpp' \
        -e 'app/SingleInstanceAlone.cpp' | # built only for Windows, or without the hand-over
    xargs -P "$(nproc)" -n 1 bash -o pipefail -c "$tidy" tidy
echo "lint: clean"
