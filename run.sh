#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display the
# command line's main job runs instead, on the built-in sample installation.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec ./build/src/qx-gui "$@"
fi
echo "run.sh: no display; running the command line's main job instead" >&2
if ./build/src/qx demo --help >/dev/null 2>&1; then
  exec ./build/src/qx demo "$@"
fi
exec ./build/src/qx --help
