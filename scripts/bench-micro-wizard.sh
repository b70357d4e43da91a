#!/usr/bin/env bash
# The new micro-client wizard's launcher search on 100,000 files against
# `find D -iname NewopUI.Pak -print -quit`, and one micro-server watcher pass over a 2 MB
# log (bench/micro_wizard_bench), with the median ratio of the search to find.
source "$(dirname "$0")/bench-prelude.sh"
run_bench micro_wizard_bench --benchmark_format=json --benchmark_out="$work/wizard.json" \
  --benchmark_out_format=json >/dev/null
python3 -c 'import json, sys
medians = {b["run_name"].split("/")[0]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
           if b.get("aggregate_name") == "median"}
search, find, watch = (medians[n] for n in ("BM_FirstLauncherFolder", "BM_FindQuit", "BM_WatcherPassOver2MbLog"))
print(f"medians: launcher search {search:.1f} ms, find -print -quit {find:.1f} ms, ratio {search / find:.2f}; "
      f"watcher pass over 2 MB {watch:.2f} ms")' "$work/wizard.json"
