/*
 * Converts between the tool's UTF-8 and the UTF-16 of the Windows W functions, each in two passes:
 * the first measures, the second writes into a buffer of exactly that size. WidePath builds on
 * Wide for host paths, ErrorText turns a system message into UTF-8 through Utf8, and
 * SetErrnoFromLastError maps a few GetLastError codes onto errno values.
 */
#include "common/platform/windows/wide_text.h"

#include <windows.h>

#include <cerrno>

namespace qx::windows {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring WidePath(const std::string& hostPath) {
  std::wstring path = Wide(hostPath);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  const bool absolute = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
  if (absolute && path.size() >= MAX_PATH - 12) path.insert(0, L"\\\\?\\");
  return path;
}

std::string ErrorText(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // FormatMessageW allocates the buffer itself; when it fails, buffer stays null and length is
  // zero, which leads to the fallback text "error N".
  std::wstring text(buffer ? buffer : L"", length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return text.empty() ? "error " + std::to_string(error) : Utf8(text);
}

void SetErrnoFromLastError() {
  switch (::GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    default:
      // Every code not listed above becomes EIO.
      errno = EIO;
      break;
  }
}

}  // namespace qx::windows
