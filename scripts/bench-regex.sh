#!/usr/bin/env bash
# The resource-list rewrite (200,000-line package list) by RegexMatcher and by node's
# RegExp on the very same text, in one run: prints both medians and their ratio.
# Usage: scripts/bench-regex.sh [RUNS]   (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${BUILD_DIR:-build}
./scripts/install-deps.sh
[ -f "$build/build.ninja" ] || cmake --preset dev >/dev/null
cmake --build "$build" --target regex_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

QX_REGEX_BENCH_LIST="$work/list.txt" "$build/bench/regex_bench" --benchmark_filter=BM_ResourceListRewrite \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/ours.json"
ours=$(node -e '
  const r = require(process.argv[1]).benchmarks.find((b) => b.aggregate_name === "median");
  console.log(r.real_time.toFixed(1));' "$work/ours.json")
peer=$(node bench/regex_node_peer.js "$work/list.txt" "$runs")
echo "resource-list rewrite, $(wc -l <"$work/list.txt") lines, median of $runs runs:"
echo "  RegexMatcher (PCRE2 JIT): ${ours} ms"
echo "  node RegExp:              ${peer} ms"
node -e 'console.log("  ratio ours/node:          " + (process.argv[1] / process.argv[2]).toFixed(2))' "$ours" "$peer"
