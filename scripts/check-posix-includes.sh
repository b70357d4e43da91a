#!/usr/bin/env bash
# Fails when a source outside the Linux platform folder includes a POSIX or X11 system
# header: the core compiles unchanged for Linux and Windows only while the system calls
# stay behind the platform layer. Windows headers stay in the Windows platform folder and
# in the per-library files the build chooses for Windows (*_bcrypt.cpp, *_codepage.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
posix='#[[:space:]]*include[[:space:]]*<(dirent|unistd|fcntl|pwd|grp|signal|spawn|poll|termios|pthread|sched|dlfcn|netdb|libgen|ftw|fnmatch|glob|syslog|sys/[^>]*|arpa/[^>]*|netinet/[^>]*|net/[^>]*|xcb/[^>]*|X11/[^>]*)\.h>'
windows='#[[:space:]]*include[[:space:]]*<(windows|winbase|winuser|winreg|shlobj|shellapi|shobjidl|tlhelp32|psapi|iphlpapi|ws2tcpip|winsock2|bcrypt|objbase)\.h>'
status=0
found=$(grep -rnE "$posix" src --include='*.cpp' --include='*.h' | grep -v '^src/common/platform/linux/' || true)
if [ -n "$found" ]; then
  echo "POSIX headers outside src/common/platform/linux/:"
  echo "$found"
  status=1
fi
found=$(grep -rniE "$windows" src --include='*.cpp' --include='*.h' | grep -vE '^(src/common/platform/windows/|[^:]*_(bcrypt|codepage)\.cpp:)' || true)
if [ -n "$found" ]; then
  echo "Windows headers outside src/common/platform/windows/:"
  echo "$found"
  status=1
fi
exit $status
