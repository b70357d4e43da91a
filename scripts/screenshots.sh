#!/usr/bin/env bash
# Renders every window of qx-gui into PNG files under the build folder, on Qt's offscreen
# platform (no display needed), every page of every tab control, with sample extension
# programs in a temporary tool folder and the built-in sample installation on drive D:.
# Usage: scripts/screenshots.sh [BUILD_FOLDER]   (default: build; output BUILD_FOLDER/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
./scripts/build-gui.sh "$build"
cmake --build "$build" --target qx >/dev/null
if ! fc-list :lang=zh family | grep -q .; then
  echo "screenshots.sh: no Chinese font found; install fonts-wqy-microhei (scripts/install-deps.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tool/扩展功能" "$work/runtime"
chmod 700 "$work/runtime"
touch "$work/tool/扩展功能/"{b.exe,a.lnk,a.exe}
"$build/src/qx" demo "$work/drive" >/dev/null
out="$build/screenshots"
rm -rf "$out"
QT_QPA_PLATFORM=offscreen QX_TOOL_DIR="$work/tool" QX_DRIVES="D=$work/drive" XDG_RUNTIME_DIR="$work/runtime" \
  "$build/src/qx-gui" --screenshots "$out" >/dev/null 2>&1
echo "screenshots.sh: $(find "$out" -name '*.png' | wc -l) pictures in $out"
