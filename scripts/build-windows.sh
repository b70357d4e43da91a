#!/usr/bin/env bash
# Builds the Windows programs in build-windows/ with Debian's mingw-w64 cross compiler:
# installs the packages, cross-compiles the third-party libraries from Debian's sources
# once into ${XDG_CACHE_HOME:-~/.cache}/qx-windows/<package>-<version> (kept while the
# Linux package has that version), then configures and builds. Arguments name targets.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --windows
. scripts/ccache-env.sh

# apt-get source needs deb-src entries; add Debian's own when there are none.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  . /etc/os-release
  echo "build-windows: adding the deb-src entries of Debian $VERSION_CODENAME" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${sudo_cmd[@]}" apt-get update -qq >/dev/null
fi

prefixes=()
for recipe in pcre2 gumbo curl googletest cli11 7zip; do
  started=$SECONDS
  prefix=$(scripts/windows/$recipe.sh)
  [ $((SECONDS - started)) -gt 1 ] && echo "build-windows: $recipe took $((SECONDS - started)) s" >&2
  prefixes+=("$prefix")
done
prefix_path=$(IFS=';' && echo "${prefixes[*]}")

mkdir -p build-windows
cmake --preset windows -DCMAKE_PREFIX_PATH="$prefix_path" >build-windows/configure.log 2>&1 || {
  cat build-windows/configure.log >&2
  exit 1
}
if [ $# -gt 0 ]; then
  cmake --build build-windows --target "$@"
else
  cmake --build build-windows
fi
