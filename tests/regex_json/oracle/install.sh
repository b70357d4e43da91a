#!/usr/bin/env bash
# Installs the npm packages the oracle tests compare with (js-beautify, JSON2) into the
# folder given, once; parallel test processes wait for each other on a lock.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dest="$1"
mkdir -p "$dest"
exec 9>"$dest/.install-lock"
flock 9
if [ -f "$dest/node_modules/.qx-installed" ] && cmp -s "$here/package-lock.json" "$dest/package-lock.json"; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dest/"
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error >&2)
touch "$dest/node_modules/.qx-installed"
