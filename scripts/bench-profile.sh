#!/usr/bin/env bash
# INI benchmarks: the in-process ones (bench/profile_bench), then `qx ini set` as a whole
# process against Debian's crudini on the same 5,000-line file.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh >/dev/null
./build/bench/profile_bench --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_report_aggregates_only=true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for s in $(seq 0 99); do
  printf '[Section%d]\r\n' "$s"
  for k in $(seq 0 48); do printf 'Key%d=Value %d\r\n' "$k" $((s * 49 + k)); done
done > "$work/Config.ini"
cp "$work/Config.ini" "$work/crudini.ini"
hyperfine --warmup 5 --runs "${RUNS:-50}" -N \
  "./build/src/qx ini set $work/Config.ini Section50 Key20 7100" \
  "crudini --set $work/crudini.ini Section50 Key20 7100"
