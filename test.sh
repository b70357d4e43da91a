#!/usr/bin/env bash
# Installs what is missing, checks that every include points down the module layers,
# builds, and runs every test; then the core tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build's tests under Wine. Each step's time
# is printed at the end.
set -euo pipefail
cd "$(dirname "$0")"
timings=()
step() {
  local name=$1 started=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%-34s %5d s' "$name" $((SECONDS - started)))")
}
report() { [ ${#timings[@]} -eq 0 ] || printf 'test.sh: %s\n' "${timings[@]}" >&2; }
trap report EXIT

step "packages" ./scripts/install-deps.sh
step "module layers" ./scripts/check-layers.sh
step "Linux build" ./scripts/build.sh
step "Linux tests" bash -c 'cd build && ctest --output-on-failure -j"$(nproc)"'
if [ "${QX_SKIP_SANITIZERS:-0}" != 1 ]; then
  step "sanitizer build and tests" ./scripts/sanitize.sh
fi
if [ "${QX_SKIP_WINDOWS:-0}" != 1 ]; then
  step "Windows libraries and build" ./scripts/build-windows.sh
  step "Wine tests" bash -c 'cd build-windows && ctest --output-on-failure -j"$(nproc)"'
fi
