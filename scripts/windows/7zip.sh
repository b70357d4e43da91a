#!/usr/bin/env bash
# 7za.exe, the stand-alone console 7-Zip, cross-compiled from the source of the Linux
# p7zip-full (which reads the same formats). Upstream's makefiles know mingw; Debian's
# patches adapt the program to Linux and are left out. Prints the prefix (bin/7za.exe).
set -euo pipefail
. "$(dirname "$0")/lib.sh"

read -r package version < <(qx_win_linux_source p7zip-full)
prefix=$QX_WIN_CACHE/$package-$version
if ! qx_win_ready "$package" "$version"; then
  qx_win_say "building 7za.exe from $package $version"
  work=$(qx_win_work_dir "$package" "$version")
  source=$(qx_win_unpack_source "$package" "$version" "$work" --skip-patches)
  # MSYSTEM makes the makefiles use rm and mkdir -p instead of cmd's del and mkdir.
  make -C "$source/CPP/7zip/Bundles/Alone" -f ../../cmpl_gcc.mak -j "$QX_WIN_JOBS" IS_MINGW=1 IS_X64=1 \
    MSYSTEM=MINGW64 CC="$QX_WIN_TRIPLE-gcc-posix" CXX="$QX_WIN_TRIPLE-g++-posix" RC="$QX_WIN_TRIPLE-windres" \
    DISABLE_RAR=1 >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    qx_win_say "building 7za.exe failed; the whole log is $work/build.log"
    exit 1
  }
  mkdir -p "$prefix/bin"
  cp "$source/CPP/7zip/Bundles/Alone/b/g/7za.exe" "$prefix/bin/"
  "$QX_WIN_TRIPLE-strip" "$prefix/bin/7za.exe"
  qx_win_finish "$work" "$prefix" >/dev/null
fi
echo "$prefix"
