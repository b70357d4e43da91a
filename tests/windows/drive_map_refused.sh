#!/usr/bin/env bash
# On Windows the drive letters are the system's own: qx.exe refuses --drive and QX_DRIVES
# with a message saying so, and runs without them.
# drive_map_refused.sh <qx.exe>
set -euo pipefail
qx_exe=$1
expect_refusal() {
  local output status=0
  output=$("$@" 2>&1) || status=$?
  [ "$status" -ne 0 ] || { echo "FAIL: accepted: ${*:2}" >&2; exit 1; }
  grep -q "drive letters are the system's own" <<<"$output" || { echo "FAIL: no reason given: $output" >&2; exit 1; }
}
expect_refusal wine "$qx_exe" --drive D=/srv/mir ini get 'C:\windows\win.ini' x y
expect_refusal env QX_DRIVES=D=/srv/mir wine "$qx_exe" ini get 'C:\windows\win.ini' x y
[ "$(wine "$qx_exe" ini get 'C:\qx-no-such.ini' S K fallback | tr -d '\r')" = fallback ] ||
  { echo "FAIL: qx.exe did not run without a drive map" >&2; exit 1; }
echo "--drive and QX_DRIVES refused"
