#!/usr/bin/env bash
# GoogleTest and GoogleMock for Windows from the source of the Linux libgtest-dev, static.
# Prints the prefix they are installed in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

read -r package version < <(qx_win_linux_source libgtest-dev)
prefix=$QX_WIN_CACHE/$package-$version
if ! qx_win_ready "$package" "$version"; then
  qx_win_say "building $package $version"
  work=$(qx_win_work_dir "$package" "$version")
  source=$(qx_win_unpack_source "$package" "$version" "$work")
  qx_win_cmake_install "$source" "$work" "$prefix" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  qx_win_finish "$work" "$prefix" >/dev/null
fi
echo "$prefix"
