#!/usr/bin/env bash
# PCRE2 for Windows: the 8-bit library with its JIT, static, from the source of the Linux
# libpcre2-dev. Prints the prefix it is installed in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

read -r package version < <(qx_win_linux_source libpcre2-dev)
prefix=$QX_WIN_CACHE/$package-$version
if ! qx_win_ready "$package" "$version"; then
  qx_win_say "building $package $version"
  work=$(qx_win_work_dir "$package" "$version")
  source=$(qx_win_unpack_source "$package" "$version" "$work")
  qx_win_cmake_install "$source" "$work" "$prefix" \
    -DBUILD_STATIC_LIBS=ON -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF \
    -DPCRE2_BUILD_PCRE2_32=OFF -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF \
    -DPCRE2_BUILD_TESTS=OFF
  qx_win_finish "$work" "$prefix" >/dev/null
fi
echo "$prefix"
