/*
 * Reads and writes DWORD and string values under one of four registry roots. Reads use
 * RegGetValueW, which opens the key and checks the value's type in one call, so a value of another
 * type reads as none. Writes go through Write, which creates any missing subkeys and opens the key
 * only to set values.
 */
#include "common/platform/windows/win_registry.h"

#include <windows.h>

#include "common/platform/windows/wide_text.h"

namespace qx::windows {
namespace {

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::kCurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::kLocalMachine:
      return HKEY_LOCAL_MACHINE;
    case RegistryRoot::kUsers:
      return HKEY_USERS;
  }
  // Reached only for a value outside the enumeration; such a value falls back to the current user.
  return HKEY_CURRENT_USER;
}

bool Write(RegistryRoot root, const std::string& subKey, const std::string& name, DWORD type, const void* data,
           DWORD size) {
  // RegCreateKeyExW opens the subkey or creates it along with any missing parents.
  HKEY key;
  if (::RegCreateKeyExW(RootKey(root), Wide(subKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool ok =
      ::RegSetValueExW(key, Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  return ok;
}

}  // namespace

std::optional<std::uint32_t> WinRegistry::ReadDword(RegistryRoot root, const std::string& subKey,
                                                    const std::string& name) {
  DWORD value = 0, size = sizeof value;
  // RRF_RT_REG_DWORD makes a value of any other type, such as REG_QWORD or text, fail and read as
  // none.
  if (::RegGetValueW(RootKey(root), Wide(subKey).c_str(), Wide(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

bool WinRegistry::WriteDword(RegistryRoot root, const std::string& subKey, const std::string& name,
                             std::uint32_t value) {
  const DWORD data = value;
  return Write(root, subKey, name, REG_DWORD, &data, sizeof data);
}

std::optional<std::string> WinRegistry::ReadString(RegistryRoot root, const std::string& subKey,
                                                   const std::string& name) {
  const std::wstring key = Wide(subKey), value = Wide(name);
  // RRF_RT_REG_SZ takes REG_EXPAND_SZ values too, expanded (asking for that type itself
  // would need RRF_NOEXPAND).
  DWORD size = 0;
  // The first call passes no buffer and only asks for the size in bytes, terminator included.
  if (::RegGetValueW(RootKey(root), key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The buffer is one character larger than asked for. For "abc" the size is 8 bytes, so the
  // buffer holds 5 characters; the read writes 8 bytes, which resize cuts to 4 characters, and
  // trimming the trailing nulls leaves "abc".
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (::RegGetValueW(RootKey(root), key.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  text.resize(size / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Utf8(text);
}

bool WinRegistry::WriteString(RegistryRoot root, const std::string& subKey, const std::string& name,
                              const std::string& value) {
  const std::wstring text = Wide(value);
  // The size counts the terminating null, as REG_SZ expects: "abc" is stored as 8 bytes.
  return Write(root, subKey, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace qx::windows
