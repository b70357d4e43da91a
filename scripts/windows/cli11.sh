#!/usr/bin/env bash
# CLI11's headers and CMake package for Windows builds, from the source of the Linux
# libcli11-dev. Prints the prefix they are installed in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

read -r package version < <(qx_win_linux_source libcli11-dev)
prefix=$QX_WIN_CACHE/$package-$version
if ! qx_win_ready "$package" "$version"; then
  qx_win_say "installing $package $version"
  work=$(qx_win_work_dir "$package" "$version")
  source=$(qx_win_unpack_source "$package" "$version" "$work")
  qx_win_cmake_install "$source" "$work" "$prefix" -DCLI11_BUILD_TESTS=OFF \
    -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF -DCLI11_SINGLE_FILE=OFF
  qx_win_finish "$work" "$prefix" >/dev/null
fi
echo "$prefix"
