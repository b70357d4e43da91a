#!/usr/bin/env bash
# Launcher benchmark: `qx launcher resources` rewriting five client resource lists of
# 100,000 lines each (nine lines in ten name a data\, Graphics\Human\ or Graphics\Weapon\
# file) against GNU sed -E -i with the same case-insensitive substitution (LC_ALL=C) on
# copies of the same files. Both outputs are compared byte for byte first.
source "$(dirname "$0")/bench-prelude.sh"

lists=(Pak.txt data.txt map.txt wzl.txt wil.txt)
mkdir -p "$work/src" "$work/qx" "$work/sed"
for name in "${lists[@]}"; do
  awk 'BEGIN {
    split("Data Graphics\\Human Graphics\\Weapon data Sound", folders, " ")
    for (i = 0; i < 100000; i++) printf "E:\\old client\\%s\\res%06d.wil|%d\r\n", folders[i % 10 < 9 ? i % 4 + 1 : 5], i, i
  }' > "$work/src/$name"
done

client='D:\Client\'
patch='Patch'
pattern='.*((data|Graphics\\Human|Graphics\\Weapon)\\.*)'
# sed's replacement: every backslash doubled.
withPatch=$(printf '%s' "$client$patch\\" | sed 's/\\/\\\\/g')
clientOnly=$(printf '%s' "$client" | sed 's/\\/\\\\/g')
cat > "$work/sed.sh" <<SED
cd "$work/sed"
LC_ALL=C sed -E -i 's/$pattern/$withPatch\\1/I' Pak.txt data.txt map.txt
LC_ALL=C sed -E -i 's/$pattern/$clientOnly\\1/I' wzl.txt wil.txt
SED

prepare_qx="cp $work/src/* $work/qx/"
prepare_sed="cp $work/src/* $work/sed/"
qx_command="$qx launcher resources --client '$client' --patch $patch --to $work/qx --form gee"

eval "$prepare_qx" && eval "$qx_command" >/dev/null
eval "$prepare_sed" && sh "$work/sed.sh"
for name in "${lists[@]}"; do
  cmp "$work/qx/$name" "$work/sed/$name" || { echo "qx and sed disagree on $name" >&2; exit 1; }
done

hyperfine --warmup 2 --runs "${RUNS:-20}" --export-json "$work/lists.json" \
  --prepare "$prepare_qx" "$qx_command" \
  --prepare "$prepare_sed" "sh $work/sed.sh"
python3 -c 'import json, sys
qx, peer = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"medians: qx launcher resources {qx:.3f} s, sed -E -i {peer:.3f} s, ratio {qx / peer:.2f}")' "$work/lists.json"
