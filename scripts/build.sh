#!/usr/bin/env bash
# Configures (once) and builds the one build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake --preset dev >/dev/null
cmake --build build
