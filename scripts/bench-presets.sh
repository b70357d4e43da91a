#!/usr/bin/env bash
# Presets, cleaning and speed benchmarks: the one-click speed limit against the same 5,997
# items written one by one (bench/speed_limit_bench), then with hyperfine the data cleaning
# of an installation whose Mir200\Envir\UserData holds 100,000 player files (`qx engine
# clean`) against find(1) deleting the same files.
source "$(dirname "$0")/bench-prelude.sh"
run_bench speed_limit_bench

"$qx" demo "$work/sample" --family 0 >/dev/null
userdata="$work/sample/MirServer/Mir200/Envir/UserData"
# 100 folders of 1,000 player files (.dat and .db), remade before every run.
cat > "$work/fill.sh" <<FILL
#!/usr/bin/env bash
rm -rf "$userdata" && mkdir -p "$userdata" && cd "$userdata"
for d in \$(seq 0 99); do
  mkdir "\$d" && (cd "\$d" && seq -f '%g.dat' 0 499 | xargs touch && seq -f '%g.db' 0 499 | xargs touch)
done
FILL
chmod +x "$work/fill.sh"

hyperfine --warmup 1 --runs "${RUNS:-5}" --prepare "$work/fill.sh" --export-json "$work/clean.json" \
  "$qx engine clean $work/sample/MirServer --family 0 --yes" \
  "find $userdata -type f \\( -iname '*.dat' -o -iname '*.db' \\) -delete"
# Medians (hyperfine's summary shows means).
grep -o '"median": *[0-9.e-]*' "$work/clean.json" | sed 's/"median": */median s: /'
