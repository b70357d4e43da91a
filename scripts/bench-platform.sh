#!/usr/bin/env bash
# Platform benchmarks: the in-process ones (bench/platform_bench: process refresh against
# `ps`, tree deletion against `rm -rf`, a 100 MB command capture against a shell writing
# to a file), then `qx ps` as a whole process against `ps -eo pid,args`, both with 300
# extra sleeping processes.
source "$(dirname "$0")/bench-prelude.sh"
run_bench platform_bench
sleepers=()
trap 'kill "${sleepers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 300); do
  sleep 600 &
  sleepers+=("$!")
done
hyperfine --warmup 3 --runs "${RUNS:-30}" -N "$qx ps" "ps -eo pid,args"
