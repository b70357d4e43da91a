#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need; with --windows
# also what the Windows build needs (scripts/build-windows.sh). Generates the zh_CN.UTF-8
# locale the Wine tests run in. Idempotent: prints nothing and installs nothing when all is
# there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache wine
  qt6-base-dev qt6-base-dev-tools fonts-wqy-microhei
  libcli11-dev libpcre2-dev libcurl4-openssl-dev libssl-dev libgumbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  p7zip-full libxcb1-dev
  clang libclang-rt-14-dev
  hyperfine crudini xvfb xauth
  nginx aria2 openssl rsync
  nodejs
  icoutils locales
)
if [ "${1:-}" = --windows ]; then
  packages+=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libz-mingw-w64-dev wine64 dpkg-dev xz-utils make
  )
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq >/dev/null
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine reads its ANSI code page from the locale: zh_CN.UTF-8 gives 936, as on the
# operators' Windows.
if ! locale -a 2>/dev/null | grep -qx 'zh_CN.utf8'; then
  echo "install-deps: generating the zh_CN.UTF-8 locale" >&2
  grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'zh_CN.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
