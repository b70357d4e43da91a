#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent: prints nothing and installs nothing when all is there.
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
  icoutils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq >/dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
