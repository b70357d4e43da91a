#!/usr/bin/env bash
# Installs what is missing, checks that every include points down the module layers,
# builds, and runs every test; then the core tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-layers.sh
./scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")
if [ "${QX_SKIP_SANITIZERS:-0}" != 1 ]; then
  ./scripts/sanitize.sh
fi
if [ "${QX_SKIP_WINDOWS:-0}" != 1 ]; then
  ./scripts/build-windows.sh
  (cd build-windows && ctest --output-on-failure -j"$(nproc)")
fi
