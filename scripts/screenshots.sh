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
# A GOM micro-client on D: and a game-client folder, the micro-client listed first, so the
# 微端管理 panel shows one.
mkdir -p "$work/drive/GOM微端/UpdateServer" "$work/drive/GOM微端/UpdateGate" "$work/drive/16周年/Data" \
  "$work/drive/16周年/Map"
ini_set() { "$build/src/qx" --drive "D=$work/drive" ini set "$@" >/dev/null; }
for item in 'MirFilePath=D:\16周年\' Password=RoadToSky ServerHost=1.2.3.4 ServerPort=9100 GatePort=8100 Resources=补丁; do
  ini_set 'D:\GOM微端\UpdateServer\Config.ini' Setup "${item%%=*}" "${item#*=}"
done
ini_set 'D:\GOM微端\UpdateGate\UpdateGate.ini' Setup GatePort 8000
printf ';微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n1.2.3.4:9100 默认\r\n5.6.7.8:9101 电信\r\n' |
  iconv -f UTF-8 -t GBK >"$work/drive/GOM微端/UpdateGate/!serverinfo.txt"
printf 'D:\\GOM微端\\' | iconv -f UTF-8 -t GBK >"$work/tool/QX微端列表.txt"
out="$build/screenshots"
rm -rf "$out"
QT_QPA_PLATFORM=offscreen QX_TOOL_DIR="$work/tool" QX_DRIVES="D=$work/drive" XDG_RUNTIME_DIR="$work/runtime" \
  "$build/src/qx-gui" --screenshots "$out" >/dev/null 2>&1
echo "screenshots.sh: $(find "$out" -name '*.png' | wc -l) pictures in $out"
