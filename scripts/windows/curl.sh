#!/usr/bin/env bash
# libcurl for Windows from the source of the Linux libcurl4-openssl-dev: static, TLS
# through Schannel (Windows' own certificate store), zlib from libz-mingw-w64-dev and no
# other optional library. Prints the prefix it is installed in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

read -r package version < <(qx_win_linux_source libcurl4-openssl-dev)
prefix=$QX_WIN_CACHE/$package-$version
if ! qx_win_ready "$package" "$version"; then
  qx_win_say "building $package $version"
  work=$(qx_win_work_dir "$package" "$version")
  source=$(qx_win_unpack_source "$package" "$version" "$work")
  qx_win_cmake_install "$source" "$work" "$prefix" \
    -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
    -DCURL_WINDOWS_SSPI=ON -DCURL_ZLIB=ON -DZLIB_LIBRARY="/usr/$QX_WIN_TRIPLE/lib/libz.a" -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
    -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DCURL_USE_GSSAPI=OFF -DUSE_NGHTTP2=OFF \
    -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DENABLE_MANUAL=OFF -DPICKY_COMPILER=OFF
  qx_win_finish "$work" "$prefix" >/dev/null
fi
echo "$prefix"
