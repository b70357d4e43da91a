#!/usr/bin/env bash
# MD5 benchmarks: the in-process ones (bench/md5_bench), then `qx md5` as a whole process
# against coreutils' md5sum on the same 1 GB file (read from the page cache by both).
source "$(dirname "$0")/bench-prelude.sh"
run_bench md5_bench
head -c 1G /dev/urandom > "$work/1g.bin"
[ "$("$qx" md5 "$work/1g.bin")" = "$(md5sum "$work/1g.bin")" ] || { echo "qx md5 and md5sum disagree" >&2; exit 1; }
hyperfine --warmup 2 --runs "${RUNS:-10}" -N --export-json "$work/md5.json" \
  "$qx md5 $work/1g.bin" \
  "md5sum $work/1g.bin"
python3 -c 'import json, sys
qx, peer = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"medians: qx md5 {qx:.3f} s, md5sum {peer:.3f} s, ratio {qx / peer:.2f}")' "$work/md5.json"
