#!/usr/bin/env bash
# Configures (once) and builds the one build folder; arguments name targets (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/ccache-env.sh
[ -f build/build.ninja ] || cmake --preset dev >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
