#!/usr/bin/env bash
# Start-up of qx-gui as a whole process: from process start to the main window painted
# (hyperfine, median of RUNS runs), with an empty extension folder and with 3,000 extension
# programs; then the peak memory (VmHWM) of the idle GUI after IDLE seconds.
# Offscreen platform, and the xcb platform on Xvfb when it is installed.
# Usage: scripts/bench-startup.sh [BUILD_FOLDER]   (default: build)
#        QX_GUI=PROGRAM scripts/bench-startup.sh   measures that qx-gui (an earlier build) instead
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -n "${QX_GUI:-}" ]; then
  gui=$(realpath "$QX_GUI")
else
  ./scripts/build-gui.sh "$build"
  gui=$(realpath "$build/src/qx-gui")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/small/扩展功能" "$work/large/扩展功能"
chmod 700 "$work/runtime"
for dir in small large; do : > "$work/$dir/QX免责声明.txt"; done  # accepted: no disclaimer
for i in $(seq 1 3000); do : > "$work/large/扩展功能/tool$i.exe"; done
export XDG_RUNTIME_DIR="$work/runtime"

medians() {  # the median of each command of a hyperfine JSON export, in ms
  node -e 'for (const r of require(process.argv[1]).results)
    console.log(`median ${r.command}: ${(r.median * 1000).toFixed(1)} ms`)' "$1"
}

hyperfine --warmup 3 --runs "${RUNS:-20}" -N --export-json "$work/offscreen.json" \
  -n "empty 扩展功能" "env QT_QPA_PLATFORM=offscreen QX_TOOL_DIR=$work/small $gui --quit-when-shown" \
  -n "3000 programs" "env QT_QPA_PLATFORM=offscreen QX_TOOL_DIR=$work/large $gui --quit-when-shown"
medians "$work/offscreen.json"

peak() {  # peak resident memory of the idle GUI, in kB
  "$@" & local pid=$!
  sleep "${IDLE:-3}"
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$hwm"
}
echo "idle peak memory (offscreen): $(peak env QT_QPA_PLATFORM=offscreen QX_TOOL_DIR="$work/small" "$gui") kB"
if command -v Xvfb >/dev/null; then  # the xcb platform, as on a desktop
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(cat "$work/display")"
  hyperfine --warmup 3 --runs "${RUNS:-20}" -N --export-json "$work/xcb.json" -n "xcb (Xvfb)" \
    "env DISPLAY=$display QX_TOOL_DIR=$work/small $gui --quit-when-shown"
  medians "$work/xcb.json"
  echo "idle peak memory (xcb, Xvfb): $(peak env DISPLAY="$display" QX_TOOL_DIR="$work/small" "$gui") kB"
  kill "$xvfb"
fi
