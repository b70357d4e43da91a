# Sourced by the Windows library recipes: where Debian's sources come from, where a
# finished build is kept, and how a CMake project is cross-compiled.
# A recipe prints the prefix of its finished build on stdout; everything else goes to stderr.

QX_WIN_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QX_WIN_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/qx-windows
QX_WIN_TRIPLE=x86_64-w64-mingw32
QX_WIN_TOOLCHAIN=$QX_WIN_REPO/cmake/mingw-w64.cmake
QX_WIN_JOBS=${QX_WIN_JOBS:-$(nproc)}

qx_win_say() { echo "windows: $*" >&2; }

# One recipe at a time works in the cache, also across checkouts: a second run waits here
# and then finds the build the first one finished.
mkdir -p "$QX_WIN_CACHE"
exec 9>"$QX_WIN_CACHE/.lock"
flock 9

# The source package and version behind an installed Linux package, e.g. "curl 7.88.1-10".
qx_win_linux_source() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}

# True when the build of NAME-VERSION is finished (a failed or interrupted one is not).
qx_win_ready() { [ -f "$QX_WIN_CACHE/$1-$2/.complete" ]; }

# Downloads and unpacks Debian's source of PACKAGE into the empty folder DIR and prints the
# unpacked tree. VERSION first; when the mirror does not carry it, another Debian revision
# of the same upstream release (said on stderr). Further dpkg-source options may follow.
qx_win_unpack_source() {
  local package=$1 version=$2 dir=$3
  shift 3
  local upstream=${version%-*} candidate log
  local candidates=("$version")
  while read -r candidate; do
    [ "$candidate" != "$version" ] && [ "${candidate%-*}" = "$upstream" ] && candidates+=("$candidate")
  done < <(apt-cache showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -r)
  mkdir -p "$dir"
  chmod 755 "$dir"  # apt downloads as its own unprivileged user
  log=$dir/apt-source.log
  for candidate in "${candidates[@]}"; do
    if (cd "$dir" && apt-get source -qq --download-only "$package=$candidate") >"$log" 2>&1; then
      [ "$candidate" != "$version" ] && qx_win_say "$package $version is not on the mirror; building $candidate"
      dpkg-source -x "$@" "$dir/${package}_${candidate#*:}.dsc" "$dir/src" >>"$log" 2>&1 || {
        cat "$log" >&2
        return 1
      }
      echo "$candidate" >"$dir/built-version"
      echo "$dir/src"
      return 0
    fi
  done
  qx_win_say "cannot download the source of $package $version:"
  grep '^E:' "$log" >&2
  return 1
}

# A fresh work folder for NAME-VERSION beside the cache; removed by qx_win_finish.
qx_win_work_dir() {
  local work=$QX_WIN_CACHE/.work/$1-$2
  rm -rf "$work" "$QX_WIN_CACHE/$1-$2"
  mkdir -p "$work"
  echo "$work"
}

# Configures, builds and installs the CMake project in SOURCE into PREFIX with the cross
# toolchain; more -D options may follow. The output goes to WORK/build.log.
qx_win_cmake_install() {
  local source=$1 work=$2 prefix=$3
  shift 3
  {
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$QX_WIN_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$work/build" -j "$QX_WIN_JOBS" &&
      cmake --install "$work/build"
  } >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    qx_win_say "building in $work failed; the whole log is $work/build.log"
    return 1
  }
}

# Marks PREFIX complete (with the source revision it was built from), drops WORK and
# prints PREFIX.
qx_win_finish() {
  local work=$1 prefix=$2
  cp "$work/built-version" "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}
