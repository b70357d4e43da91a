#!/usr/bin/env bash
# Builds the core and its tests (no GUI) with ASan and UBSan and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/ccache-env.sh
[ -f build-asan/build.ninja ] || cmake --preset asan >/dev/null
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)" -LE no-sanitize)
