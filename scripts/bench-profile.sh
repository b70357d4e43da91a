#!/usr/bin/env bash
# INI benchmarks: the in-process ones (bench/profile_bench), then `qx ini set` as a whole
# process against Debian's crudini on the same 5,000-line file.
source "$(dirname "$0")/bench-prelude.sh"
run_bench profile_bench
for s in $(seq 0 99); do
  printf '[Section%d]\r\n' "$s"
  for k in $(seq 0 48); do printf 'Key%d=Value %d\r\n' "$k" $((s * 49 + k)); done
done > "$work/Config.ini"
cp "$work/Config.ini" "$work/crudini.ini"
hyperfine --warmup 5 --runs "${RUNS:-50}" -N \
  "$qx ini set $work/Config.ini Section50 Key20 7100" \
  "crudini --set $work/crudini.ini Section50 Key20 7100"
