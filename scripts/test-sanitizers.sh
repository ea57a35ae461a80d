#!/usr/bin/env bash
# Builds with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs the whole test suite there. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVIX_SANITIZE=ON \
    -DTOVIX_BUILD_BENCHMARKS=OFF
cmake --build build-asan --parallel
supp=$PWD/tests/sanitizers
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
# The Windows program is not built with the sanitizers: its test runs once,
# in the plain suite.
env -u TOVIX_QT_WINDOWS_KIT ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
