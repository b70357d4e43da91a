#!/usr/bin/env bash
# The gumbo HTML parser for Windows, static, from the source of the Linux libgumbo-dev.
# When the mirror does not carry that source, the copy of the parser that Debian's
# ruby-nokogiri source ships (a later fork with the same tags and nodes) is built instead.
# The library is a handful of C files, compiled here directly. Prints the prefix.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

read -r package version < <(qx_win_linux_source libgumbo-dev)
fallback=ruby-nokogiri
fallback_version=$(apt-cache showsrc "$fallback" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)

# Compiles SOURCE_DIR/*.c into PREFIX/lib/libgumbo.a with its headers and gumbo.pc.
build_gumbo() {
  local src=$1 work=$2 prefix=$3 pc_version=$4 c
  mkdir -p "$work/obj" "$prefix/lib/pkgconfig" "$prefix/include"
  for c in "$src"/*.c; do
    echo "${QX_WIN_TRIPLE}-gcc-posix -std=c99 -O2 -c $c -o $work/obj/$(basename "${c%.c}").o"
  done | xargs -P "$QX_WIN_JOBS" -I{} sh -c '{}' >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    return 1
  }
  "${QX_WIN_TRIPLE}-gcc-ar-posix" rcs "$prefix/lib/libgumbo.a" "$work"/obj/*.o
  cp "$src/gumbo.h" "$prefix/include/"
  [ -f "$src/tag_enum.h" ] && cp "$src/tag_enum.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/gumbo.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: gumbo
Description: Google's HTML5 parser, static for Windows
Version: $pc_version
Libs: -L\${libdir} -lgumbo
Cflags: -I\${includedir}
PC
}

if qx_win_ready "$package" "$version"; then
  echo "$QX_WIN_CACHE/$package-$version"
  exit 0
fi
if [ -n "$fallback_version" ] && qx_win_ready "$package-from-$fallback" "$fallback_version"; then
  echo "$QX_WIN_CACHE/$package-from-$fallback-$fallback_version"
  exit 0
fi

qx_win_say "building $package $version"
work=$(qx_win_work_dir "$package" "$version")
prefix=$QX_WIN_CACHE/$package-$version
if source=$(qx_win_unpack_source "$package" "$version" "$work"); then
  build_gumbo "$source/src" "$work" "$prefix" "${version%%+*}"
  qx_win_finish "$work" "$prefix"
  exit 0
fi
rm -rf "$work"

[ -n "$fallback_version" ] || exit 1
qx_win_say "building the parser inside $fallback $fallback_version instead"
work=$(qx_win_work_dir "$package-from-$fallback" "$fallback_version")
prefix=$QX_WIN_CACHE/$package-from-$fallback-$fallback_version
source=$(qx_win_unpack_source "$fallback" "$fallback_version" "$work")
build_gumbo "$source/gumbo-parser/src" "$work" "$prefix" "0.10.1+nokogiri${fallback_version%%+*}"
qx_win_finish "$work" "$prefix"
