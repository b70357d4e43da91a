#!/usr/bin/env bash
# qx.exe under Wine against the native Linux qx, whole processes with hyperfine: `ini set`
# on one INI file, and `engine write` of the sample installation. Wine's own start-up is part
# of each qx.exe run: the prefix's wineserver is kept running meanwhile (as it is while the
# servers run), so a run does not pay for starting it. Also prints the warm time of
# scripts/build-windows.sh (nothing to rebuild).
source "$(dirname "$0")/bench-prelude.sh"
started=$SECONDS
./scripts/build-windows.sh >/dev/null
echo "build-windows.sh, warm: $((SECONDS - started)) s"
qx_exe="$(pwd)/build-windows/bin/qx.exe"
export WINEPREFIX="$(pwd)/build-windows/wine-prefix" WINEDEBUG=-all LC_ALL=zh_CN.UTF-8
[ -d "$WINEPREFIX" ] || wineboot --init
wineserver --persistent=60

mkdir -p "$work/sample"
ln -sfn "$work/sample" "$WINEPREFIX/dosdevices/y:"
trap 'rm -f "$WINEPREFIX/dosdevices/y:"; rm -rf "$work"' EXIT
"$qx" demo "$work/sample" >/dev/null
"$qx" --json --drive "D=$work/sample" engine read 'D:\MirServer' >"$work/page.json"
cp "$work/page.json" "$work/sample/page.json"

medians() {  # the medians of a hyperfine JSON export and their ratio
  python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; m=[x["median"]*1000 for x in r]; print("medians: qx %.1f ms, qx.exe %.1f ms, ratio %.1f" % (m[0], m[1], m[1]/m[0]))' "$1"
}
hyperfine --warmup 3 --runs "${RUNS:-20}" -N --export-json "$work/ini.json" \
  "$qx --drive D=$work/sample ini set D:\\MirServer\\Mir200\\!Setup.txt Server ServerName 测试" \
  "wine $qx_exe ini set Y:\\MirServer\\Mir200\\!Setup.txt Server ServerName 测试"
medians "$work/ini.json"
hyperfine --warmup 3 --runs "${RUNS:-20}" -N --export-json "$work/write.json" \
  "$qx --drive D=$work/sample engine write D:\\MirServer --page $work/page.json" \
  "wine $qx_exe engine write Y:\\MirServer --page Y:\\page.json"
medians "$work/write.json"
