#!/usr/bin/env bash
# qx.exe under Wine with folders named in Chinese and in GBK's user-defined area (U+E000 is
# GBK AA A1): the demo creates and writes one, tools add and list reach a tool folder named
# so, and an INI item written there reads back and is stored as GBK bytes.
# gbk_names_through_qx.sh <qx.exe> <work folder (an absolute host path)>
set -euo pipefail
qx_exe=$1 work=$2
area=$(printf '\xee\x80\x80') area3=$(printf '\xee\x80\x82')  # U+E000, U+E002
rm -rf "$work" && mkdir -p "$work"
windows_work="Z:${work//\//\\}"
fail() { echo "FAIL: $*" >&2; exit 1; }
qx() { wine "$qx_exe" "$@" | tr -d '\r'; }

server="$windows_work\\传奇${area}区"
qx demo "$server" >"$work/demo.txt" || fail "qx.exe demo: $(cat "$work/demo.txt")"
[ -f "$work/传奇${area}区/MirServer/Mir200/!Setup.txt" ] || fail "the demo did not write into 传奇${area}区"

printf 'MZ' >"$work/地图${area}.exe"
export QX_TOOL_DIR="$windows_work\\工具${area}"
qx tools add "$windows_work\\地图${area}.exe" >/dev/null || fail "qx.exe tools add"
[ "$(qx tools list)" = "地图${area}.LNK" ] || fail "tools list gave: $(qx tools list)"
[ -f "$work/工具${area}/扩展功能/地图${area}.LNK" ] || fail "no shortcut in 工具${area}\\扩展功能"

setup="$server\\MirServer\\Mir200\\!Setup.txt"
qx ini set "$setup" Server ServerName "测试${area3}"
[ "$(qx ini get "$setup" Server ServerName)" = "测试${area3}" ] || fail "the item did not read back"
# 测试 is B2E2 CAD4 in GBK, U+E002 is AAA3.
grep -aq "$(printf 'ServerName=\xb2\xe2\xca\xd4\xaa\xa3\r')" "$work/传奇${area}区/MirServer/Mir200/!Setup.txt" ||
  fail "the item is not stored as GBK"
echo "Chinese and user-defined-area names created, listed, written and read back"
