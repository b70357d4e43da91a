#!/usr/bin/env bash
# Engine benchmarks: the in-process ones (bench/engine_bench: a full Write configuration on
# the sample installation against one replacement per item, and the server list scan over
# 26 drives of 2,000 folders), then whole processes with hyperfine: `qx engine write`,
# `qx demo`, and `qx engine scan` against find(1) looking for the same folders.
source "$(dirname "$0")/bench-prelude.sh"
run_bench engine_bench

"$qx" demo "$work/sample" >/dev/null
"$qx" --json --drive "D=$work/sample" engine read 'D:\MirServer' > "$work/page.json"

for letter in {A..Z}; do
  for i in $(seq 0 1999); do
    if [ $((i % 100)) -eq 0 ]; then echo "$work/scan/$letter/folder$i/Mir200"; else echo "$work/scan/$letter/folder$i"; fi
  done
  drives+="$letter=$work/scan/$letter;"
done | xargs mkdir -p
drives=$(for letter in {A..Z}; do printf '%s=%s;' "$letter" "$work/scan/$letter"; done)

hyperfine --warmup 3 --runs "${RUNS:-20}" -N \
  "$qx --drive D=$work/sample engine write D:\\MirServer --page $work/page.json"
hyperfine --warmup 1 --runs "${RUNS:-20}" \
  --prepare "rm -rf $work/demo" "$qx demo $work/demo"
QX_DRIVES="${drives%;}" hyperfine --warmup 1 --runs "${RUNS:-10}" -N \
  "$qx engine scan" \
  "find $work/scan -mindepth 3 -maxdepth 3 -iname Mir200"
