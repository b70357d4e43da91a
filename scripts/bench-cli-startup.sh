#!/usr/bin/env bash
# Start-up of the command line as a whole process: `qx --help` and `qx ini get` on a small
# INI file against /bin/true (hyperfine, median of RUNS runs), and the ratio of each to
# /bin/true. PEER=path/to/another/qx adds that program's `ini get` (an older build, say).
source "$(dirname "$0")/bench-prelude.sh"

printf '[Setup]\r\nPort=7000\r\n' > "$work/Config.ini"
commands=(-n "/bin/true" "/bin/true"
  -n "qx --help" "$qx --help"
  -n "qx ini get" "$qx ini get $work/Config.ini Setup Port")
[ -n "${PEER:-}" ] && commands+=(-n "peer ini get" "$PEER ini get $work/Config.ini Setup Port")
hyperfine -N --warmup 5 --runs "${RUNS:-100}" --export-json "$work/startup.json" "${commands[@]}" >/dev/null
python3 -c 'import json, sys
results = json.load(open(sys.argv[1]))["results"]
floor = results[0]["median"]
for r in results:
    name, median = r["command"], r["median"]
    print(f"median {name}: {median * 1000:.2f} ms ({median / floor:.1f}x /bin/true)")' "$work/startup.json"
