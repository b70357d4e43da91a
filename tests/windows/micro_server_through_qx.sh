#!/usr/bin/env bash
# qx.exe under Wine drives a micro-server's Win32 windows, which the Linux build cannot:
# micro start --watch starts the stand-in GEE server and gate, loads the package list through
# the server's menus and dialogs and restarts its service; engine processes and micro stop
# see and end both programs.
# micro_server_through_qx.sh <qx.exe> <micro_server_standin.exe> <work folder>
set -euo pipefail
qx_exe=$1 standin=$2 work=$3
fail() {
  echo "FAIL: $*" >&2
  wine "$qx_exe" micro stop "$folder" >/dev/null 2>&1 || true
  [ -f "$micro/微端程序/standin.log" ] && sed 's/^/  server: /' "$micro/微端程序/standin.log" >&2
  [ -f "$work/watch.txt" ] && sed 's/^/  qx.exe: /' "$work/watch.txt" >&2
  exit 1
}
qx() { wine "$qx_exe" "$@" | tr -d '\r'; }
if ! command -v Xvfb >/dev/null && [ -z "${DISPLAY:-}" ]; then
  echo "SKIP: Wine needs a display for the server's windows (no DISPLAY, no Xvfb)"
  exit 77
fi

rm -rf "$work"
micro=$work/GEE微端
mkdir -p "$micro/微端程序" "$micro/微端网关"
cp "$standin" "$micro/微端程序/UpdateServer_x64.exe"
cp "$standin" "$micro/微端网关/MirUpdateGate.exe"
printf 'PAK\\a.pak\r\n' >"$micro/PAK.TXT"
printf 'data\\a.pak\r\n\xa1\xbe\xd4\xad\xb0\xe6PAK\xa1\xbf\r\n' >"$micro/微端程序/PAK.TXT"  # 【原版PAK】 in GBK
folder="Z:${micro//\//\\}"

# The servers' windows need a display: a virtual one on a free number when there is none.
# The prefix's wineserver is restarted around the run, so its desktop is made on this
# display and no later test is left with it (ctest runs this test alone).
wineserver -k 2>/dev/null || true
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(tr -d '\n' <"$work/display")
fi

wine "$qx_exe" micro start --watch "$folder" >"$work/watch.txt" 2>&1 &
watcher=$!
for _ in $(seq 1 120); do
  grep -q '^保存' "$micro/微端程序/standin.log" 2>/dev/null && break
  sleep 0.5
done
sleep 2  # the watcher closes the file list and turns to the service menu
kill "$watcher" 2>/dev/null || true
log=$(cat "$micro/微端程序/standin.log" 2>/dev/null || true)
grep -q '^gate started' "$micro/微端网关/standin.log" || fail "the gate was not started"
grep -q '^识别到进程' <(sed 's/^.*\\//' "$work/watch.txt" | tr -d '\r') || fail "the server window was not identified"
grep -q '^载入pak密码' <<<"$log" || fail "the file list's button was not clicked"
grep -qF "PAK: $folder\\PAK.TXT" <<<"$log" || fail "the package dialog did not get $folder\\PAK.TXT"
grep -q '^保存' <<<"$log" || fail "the list was not saved"
# The service's stop and start are items of the server's menus, which Wine does not let
# another process read (GetMenuItemCount fails with ERROR_INVALID_MENU_HANDLE); on Windows
# the watcher goes on through them.
if grep -q '^停止服务完成' <<<"$log"; then
  echo "the service was stopped and started again through its menus"
else
  echo "NOTE: the service restart through the server's menus is not tried: Wine does not let one process read another's menus"
fi

processes=$(qx engine processes "$folder")
grep -q 'UpdateServer_x64.exe' <<<"$processes" || fail "engine processes does not list the server: $processes"
grep -q 'MirUpdateGate.exe' <<<"$processes" || fail "engine processes does not list the gate: $processes"
qx micro stop "$folder" >/dev/null || fail "micro stop failed"
for _ in $(seq 1 20); do
  processes=$(qx engine processes "$folder")
  grep -q '\.exe' <<<"$processes" || break
  sleep 0.5
done
! grep -q '\.exe' <<<"$processes" || fail "still running after micro stop: $processes"
echo "the server's windows were driven through the package load; micro stop ended server and gate"
