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

# The icon step: `qx launcher icon` on a 64 MB GameLogin.exe whose .rsrc is followed by a
# .data section (the tree goes into a new last section) and a 1 MB overlay, against cp of
# the same file, and against cp followed by sync of the copy (qx's replacement reaches the
# disk before it is renamed into place). Prepared copies keep the backup GameLogin.BF.exe, so
# the first runs time the rebuild alone; the last also makes the backup each time.
mkdir -p "$work/icon"
python3 - "$work/icon" <<'PY'
import struct, sys, os
out = sys.argv[1]
def align(n, a): return (n + a - 1) // a * a
def ico(side, argb):
    dib = struct.pack('<IiiHHIIiiII', 40, side, side * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    dib += struct.pack('<I', argb) * side * side + b'\0' * (align(side, 32) // 8 * side)
    return dib
images = [ico(32, 0xFF336699), ico(16, 0xFF996633)]
icon = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for side, dib in zip((32, 16), images):
    icon += struct.pack('<BBBBHHII', side, side, 0, 0, 1, 32, len(dib), offset)
    offset += len(dib)
open(os.path.join(out, 'new.ico'), 'wb').write(icon + b''.join(images))
# .rsrc: one RT_GROUP_ICON "MAINICON" naming one RT_ICON 1 (both language 2052)
old = ico(48, 0xFFFF0000)
group = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHIH', 48, 48, 0, 0, 1, 32, len(old), 1)
text = os.urandom(1 << 20) * 62  # 62 MB of code-like bytes
rva_rsrc = 0x1000 + align(len(text), 0x1000)
def directory(entries, named=0):
    return struct.pack('<IIHHHH', 0, 0, 0, 0, named, len(entries) - named) + b''.join(struct.pack('<II', *e) for e in entries)
S = 0x80000000
# layout: root(2 types) 32, type3 dir 24, type14 dir 24, lang dirs 24 each, data entries 16 each, name, data
root_at, t3_at, t14_at, l3_at, l14_at, d3_at, d14_at, name_at = 0, 32, 56, 80, 104, 128, 144, 160
name = struct.pack('<H', 8) + 'MAINICON'.encode('utf-16-le')
data3_at = align(name_at + len(name), 8); data14_at = align(data3_at + len(old), 8)
rsrc = directory([(3, S | t3_at), (14, S | t14_at)]) + directory([(1, S | l3_at)]) + directory([(S | name_at, S | l14_at)], 1)
rsrc += directory([(2052, d3_at)]) + directory([(2052, d14_at)])
rsrc += struct.pack('<IIII', rva_rsrc + data3_at, len(old), 0, 0) + struct.pack('<IIII', rva_rsrc + data14_at, len(group), 0, 0)
rsrc += name; rsrc += b'\0' * (data3_at - len(rsrc)); rsrc += old; rsrc += b'\0' * (data14_at - len(rsrc)); rsrc += group
sections = [(b'.text', text, 0x60000020), (b'.rsrc', rsrc, 0x40000040), (b'.data', b'\x5a' * 4096, 0xC0000040)]
headers = 0x400; pe = 0x80; opt = 224
rvas, raws, va, raw = [], [], 0x1000, headers
for _, body, _ in sections:
    rvas.append(va); raws.append(raw)
    va += align(len(body), 0x1000); raw += align(len(body), 0x200)
assert rvas[1] == rva_rsrc
image = bytearray(headers)
image[0:2] = b'MZ'; struct.pack_into('<I', image, 0x3C, pe)
image[pe:pe + 4] = b'PE\0\0'
struct.pack_into('<HHIIIHH', image, pe + 4, 0x14C, len(sections), 0, 0, 0, opt, 0x102)
o = pe + 24
struct.pack_into('<HBBIII', image, o, 0x10B, 14, 0, align(len(text), 0x200), 4096 + align(len(rsrc), 0x200), 0)
struct.pack_into('<IIIIII', image, o + 16, 0x1000, 0x1000, 0, 0x400000, 0x1000, 0x200)
struct.pack_into('<II', image, o + 56, va, headers)
struct.pack_into('<I', image, o + 92, 16)
struct.pack_into('<II', image, o + 96 + 16, rva_rsrc, len(rsrc))
for i, (nm, body, ch) in enumerate(sections):
    at = o + opt + 40 * i
    image[at:at + len(nm)] = nm
    struct.pack_into('<IIII', image, at + 8, len(body), rvas[i], align(len(body), 0x200), raws[i])
    struct.pack_into('<I', image, at + 36, ch)
with open(os.path.join(out, 'GameLogin.exe'), 'wb') as f:
    f.write(image)
    for _, body, _ in sections:
        f.write(body + b'\0' * (align(len(body), 0x200) - len(body)))
    f.write(os.urandom(1 << 20))  # overlay
PY
cp "$work/icon/GameLogin.exe" "$work/icon/original.exe"
"$qx" launcher icon "$work/icon" "$work/icon/new.ico" >/dev/null
"$qx" pe resources "$work/icon/GameLogin.exe" | grep -q $'14\tMAINICON\t2052\t34\t' \
  || { echo "the icon step did not put the new group in" >&2; exit 1; }
hyperfine --warmup 2 --runs "${RUNS:-20}" --export-json "$work/icon.json" \
  --prepare "cp $work/icon/original.exe $work/icon/GameLogin.exe" \
  "$qx launcher icon $work/icon $work/icon/new.ico" \
  --prepare "rm -f $work/icon/copy.exe" "cp $work/icon/original.exe $work/icon/copy.exe" \
  --prepare "rm -f $work/icon/copy.exe" "cp $work/icon/original.exe $work/icon/copy.exe && sync $work/icon/copy.exe" \
  --prepare "cp $work/icon/original.exe $work/icon/GameLogin.exe; rm -f $work/icon/GameLogin.BF.exe" \
  "$qx launcher icon $work/icon $work/icon/new.ico"
python3 -c 'import json, sys
icon, peer, synced, first = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"medians: qx launcher icon {icon:.3f} s (with its backup made: {first:.3f} s), cp {peer:.3f} s, "
      f"cp and sync {synced:.3f} s; ratio to cp {icon / peer:.2f} ({first / peer:.2f}), to cp and sync {icon / synced:.2f}")' "$work/icon.json"
