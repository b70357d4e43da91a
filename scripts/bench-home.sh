#!/usr/bin/env bash
# Home page benchmarks with hyperfine: 删除exedll (`qx engine strip-exe`) on an installation
# of 50,000 files of which 5 % are programs and libraries, against find(1) deleting the
# same files, and against find doing the whole job (deleting them and giving every file
# without the owner write right that right, which needs a stat of every file); then
# 安装插件 (`qx engine plugins`) of a 200 MB function plug-in package, against a plain
# `7za x` of that package into an empty folder.
source "$(dirname "$0")/bench-prelude.sh"

# 100 folders of 500 files: 475 data files and 25 programs (.exe, .DLL) each, remade
# before every run, with the server program the guard looks for.
root="$work/server"
cat > "$work/fill.sh" <<FILL
#!/usr/bin/env bash
rm -rf "$root" && mkdir -p "$root/Mir200" && cd "$root"
for d in \$(seq 0 99); do
  mkdir "\$d" && (cd "\$d" && seq -f '%g.txt' 0 474 | xargs touch && seq -f '%g.exe' 0 11 | xargs touch \
    && seq -f '%g.DLL' 0 12 | xargs touch)
done
touch Mir200/M2Server.exe
FILL
chmod +x "$work/fill.sh"
hyperfine --warmup 1 --runs "${RUNS:-10}" --prepare "$work/fill.sh" --export-json "$work/strip.json" \
  "$qx engine strip-exe $root --yes" \
  "find $root -type f \\( -iname '*.exe' -o -iname '*.dll' \\) -delete" \
  "find $root \\( -type f \\( -iname '*.exe' -o -iname '*.dll' \\) -delete \\) -o \\( ! -perm -u=w -exec chmod u+w {} + \\)"
echo "strip-exe medians (s): qx, find deleting, find doing the whole job"
grep -o '"median": *[0-9.e-]*' "$work/strip.json" | sed 's/"median": */  /'

# A 200 MB function plug-in package: Mir200 and LoginGate, 20 files of 10 MB each (random,
# so the zip stores them as they are).
export QX_TOOL_DIR="$work/tool"
mkdir -p "$work/package/Mir200" "$work/package/LoginGate" "$QX_TOOL_DIR/插件_GOM"
for i in $(seq 1 10); do
  head -c 10M /dev/urandom > "$work/package/Mir200/plug$i.dat"
  head -c 10M /dev/urandom > "$work/package/LoginGate/gate$i.dat"
done
(cd "$work/package" && 7za a -tzip -mx1 "$QX_TOOL_DIR/插件_GOM/鸿盾.zip" Mir200 LoginGate >/dev/null)
"$work/fill.sh"
hyperfine --warmup 1 --runs "${RUNS:-10}" --prepare "rm -rf $work/peer" --export-json "$work/plugins.json" \
  "$qx engine plugins $root --function 鸿盾 --anti 不安装 --yes" \
  "7za x -y $QX_TOOL_DIR/插件_GOM/鸿盾.zip -o$work/peer"
echo "plugins medians (s): qx, 7za x"
grep -o '"median": *[0-9.e-]*' "$work/plugins.json" | sed 's/"median": */  /'
