#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display the
# command line's main job runs instead, on the built-in sample installation.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh qx qx-gui
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec ./build/src/qx-gui "$@"
fi
echo "run.sh: no display; running the command line's main job instead" >&2
exec ./build/src/qx demo "$@"
