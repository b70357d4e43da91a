#!/usr/bin/env bash
# Micro-client benchmarks: kind detection in process (bench/microclient_bench: DetectKind on
# 50,000 files whose deciding executable sorts last, against find -iname '*.exe'), then
# `qx micro read` on the same kind of folder against find(1) as whole processes, with the
# start-up of qx itself (`qx --help`) measured beside them.
source "$(dirname "$0")/bench-prelude.sh"
run_bench microclient_bench

folder="$work/micro"
for i in $(seq 0 249); do echo "$folder/data$i"; done | xargs mkdir -p
for i in $(seq 0 249); do
  printf 'MZ' >"$folder/data$i/tool.exe"
  (cd "$folder/data$i" && touch $(seq -f 'f%g.wzl' 1 199))
done
mkdir -p "$folder/zz"
mv "$folder/data0/f1.wzl" "$folder/zz/MirPatchSvr.exe"
echo "files: $(find "$folder" -type f | wc -l), kind: $("$qx" --json micro read "$folder" | grep -o '"微端配置_微端类型":"[^"]*"')"
hyperfine --warmup 3 --runs "${RUNS:-20}" -N --export-json "$work/micro.json" \
  "$qx --help" \
  "$qx micro read $folder" \
  "find $folder -iname *.exe"
python3 -c 'import json, sys
start, read, peer = (r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"])
print(f"medians: qx micro read {read:.1f} ms, find {peer:.1f} ms, ratio {read / peer:.2f}; "
      f"qx start-up alone {start:.1f} ms")' "$work/micro.json"
