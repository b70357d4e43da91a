#!/usr/bin/env bash
# The micro-client window with 1,000 registered micro-clients of mixed kinds
# (bench/micro_list_bench): 刷新 in 微端管理 against the core's LoadRegistry on the same
# folders without widgets, and one selection change in the window. Prints the medians and
# the ratio.
source "$(dirname "$0")/bench-prelude.sh"
run_bench micro_list_bench --benchmark_format=json >"$work/list.json"
python3 -c 'import json, sys
runs = {b["run_name"].split("/")[0]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
core, window, select = runs["BM_CoreLoadRegistry"], runs["BM_WindowRefresh"], runs["BM_WindowSelectionChange"]
print(f"medians: window LoadRegistry {window:.1f} ms, core {core:.1f} ms, ratio {window / core:.2f}; "
      f"one selection change {select:.2f} ms")' "$work/list.json"
