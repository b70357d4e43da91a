# Sourced by the bench-*.sh scripts: builds (unless BUILD_DIR names a ready build folder),
# sets $build, $qx and a work folder $work removed on exit, and runs Google Benchmark
# programs with `run_bench NAME [ARGS...]`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  ./scripts/install-deps.sh
  ./scripts/build.sh >/dev/null
fi
qx="$(pwd)/$build/src/qx"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_bench() {
  local name=$1
  shift
  "$build/bench/$name" --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_report_aggregates_only=true "$@"
}
