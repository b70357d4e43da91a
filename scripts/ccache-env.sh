# Sourced by the build scripts: compiler paths below the checkout are hashed relative
# to it, so a fresh clone elsewhere reuses the cache of earlier builds.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
