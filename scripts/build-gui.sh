#!/usr/bin/env bash
# Makes sure qx-gui is built in a build folder: the default folder "build" the way
# ./run.sh does it (packages, then scripts/build.sh), any other folder by its qx-gui target.
# Usage: scripts/build-gui.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ "$build" = build ]; then
  ./scripts/install-deps.sh
  ./scripts/build.sh >/dev/null
else
  cmake --build "$build" --target qx-gui >/dev/null
fi
