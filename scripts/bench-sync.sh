#!/usr/bin/env bash
# File sync benchmark with hyperfine: a random tree (2 GB in 20,000 files by default) in
# the Mir200\Envir folder of one installation, synced to the same folder of 5 other
# installations on one drive. First `qx sync run --force` against `rsync -a` into the same
# 5 targets, which are removed before every run; then, with the targets already equal,
# `qx sync run` (sizes, then the bytes of both sides up to the first difference) against
# `rsync -a` (sizes and times) and `rsync -a -c` (checksums of both sides).
# SIZE_MB and FILES scale the tree; the run is refused when the disk cannot hold the source
# and its 5 copies with a margin.
source "$(dirname "$0")/bench-prelude.sh"

size_mb=${SIZE_MB:-2048}
files=${FILES:-20000}
targets=5
need_mb=$((size_mb * (targets + 1) * 11 / 10))
free_mb=$(df -Pm "$work" | awk 'NR == 2 { print $4 }')
if [ "$free_mb" -lt "$need_mb" ]; then
  echo "bench-sync: ${need_mb} MB needed, ${free_mb} MB free in $work; set SIZE_MB lower" >&2
  exit 1
fi
echo "tree: $size_mb MB in $files files, to $targets installations ($free_mb MB free)"

drive="$work/drive"
installation() {  # folder, GameName: an installation's Config.ini in GBK
  mkdir -p "$drive/$1"
  printf '[GameConf]\r\nGameName=%s\r\n' "$2" | iconv -f UTF-8 -t GBK > "$drive/$1/Config.ini"
}
installation Source 传奇1区
for t in $(seq 1 $targets); do installation "T$t" "传奇1区$t"; done

# 100 files a folder, sizes spread evenly around the mean, random bytes.
python3 - "$drive/Source/Mir200/Envir" "$size_mb" "$files" <<'PY'
import os, random, sys
root, size_mb, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
mean = size_mb * 1024 * 1024 // files
rng = random.Random(7)
for i in range(files):
    folder = os.path.join(root, "d%03d" % (i // 100))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%05d.dat" % i), "wb") as out:
        out.write(os.urandom(rng.randint(0, 2 * mean)))
PY

source_host="$drive/Source/Mir200/Envir"
source_drive='D:\Source\Mir200\Envir'
reset="rm -rf $(for t in $(seq 1 $targets); do printf '%s ' "$drive/T$t/Mir200"; done)"
rsync_all() {  # the rsync command line for every target
  local flags=$1 line=""
  for t in $(seq 1 $targets); do
    line+="mkdir -p $drive/T$t/Mir200/Envir && rsync $flags $source_host/ $drive/T$t/Mir200/Envir/ && "
  done
  echo "${line}true"
}

hyperfine --runs "${RUNS:-3}" --prepare "$reset" --export-json "$work/force.json" \
  -n "qx sync run --force" -n "rsync -a" \
  "$qx --drive D=$drive sync run '$source_drive' --force" \
  "$(rsync_all -a)"
echo "first sync medians (s): qx sync run --force, rsync -a"
grep -o '"median": *[0-9.e-]*' "$work/force.json" | sed 's/"median": */  /'

$reset && "$qx" --drive "D=$drive" sync run "$source_drive" --force >/dev/null
hyperfine --warmup 1 --runs "${RUNS:-3}" --export-json "$work/again.json" \
  -n "qx sync run" -n "rsync -a" -n "rsync -a -c" \
  "$qx --drive D=$drive sync run '$source_drive'" \
  "$(rsync_all -a)" \
  "$(rsync_all '-a -c')"
echo "unchanged re-run medians (s): qx sync run, rsync -a, rsync -a -c"
grep -o '"median": *[0-9.e-]*' "$work/again.json" | sed 's/"median": */  /'
