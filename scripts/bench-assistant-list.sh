#!/usr/bin/env bash
# 预设内挂 and 生成列表 benchmarks (bench/assistant_list_bench): the GEE assistant write
# into a 3,000-line !Setup.txt and a 1,000-line Config.ini, one pass per file against item
# by item, and the placeholder fill of templates from 1 MB to 10 MB (100,000 placeholders).
source "$(dirname "$0")/bench-prelude.sh"
run_bench assistant_list_bench
