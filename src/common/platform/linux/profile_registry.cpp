/*
 * Keeps registry values as items in a profile file. The root's name and the sub key, joined by a
 * backslash, name the section, and the value name names the item. 32-bit values are stored as
 * "dword:" plus eight hex digits and texts in quotes, and reads tell the two kinds apart by that
 * prefix.
 */
#include "common/platform/linux/profile_registry.h"

#include <cstdio>

#include "common/profile/profile_file.h"

namespace qx::linux_platform {
namespace {

constexpr std::string_view kDwordPrefix = "dword:";
// Passed to ReadItem as the default value, so getting it back means the item is absent, which is
// different from an item holding "".
constexpr std::string_view kMissing = "\n";  // a value no item can hold

std::string SectionOf(RegistryRoot root, const std::string& subKey) {
  return std::string(RegistryRootName(root)) + "\\" + subKey;
}

}  // namespace

std::optional<std::string> ProfileRegistry::ReadRaw(RegistryRoot root, const std::string& subKey,
                                                    const std::string& name) {
  std::string value = ReadItem(file_, SectionOf(root, subKey), name, kMissing);
  if (value == kMissing) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ProfileRegistry::ReadDword(RegistryRoot root, const std::string& subKey,
                                                        const std::string& name) {
  const std::optional<std::string> raw = ReadRaw(root, subKey, name);
  // Accepts one to eight hex digits, so the value always fits in 32 bits. For example,
  // "dword:0000a00" gives 0xa00, which is 2560.
  if (!raw || !raw->starts_with(kDwordPrefix) || raw->size() == kDwordPrefix.size() ||
      raw->size() > kDwordPrefix.size() + 8)
    return std::nullopt;
  std::uint32_t value = 0;
  for (char c : raw->substr(kDwordPrefix.size())) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

bool ProfileRegistry::WriteDword(RegistryRoot root, const std::string& subKey, const std::string& name,
                                 std::uint32_t value) {
  char text[16];
  // Always eight lowercase digits: 2560 is written as "dword:00000a00".
  std::snprintf(text, sizeof text, "%08x", value);
  return WriteItem(file_, SectionOf(root, subKey), name, std::string(kDwordPrefix) + text);
}

std::optional<std::string> ProfileRegistry::ReadString(RegistryRoot root, const std::string& subKey,
                                                       const std::string& name) {
  std::optional<std::string> raw = ReadRaw(root, subKey, name);
  // A 32-bit item read as text gives nullopt, the same as a missing one.
  if (raw && raw->starts_with(kDwordPrefix)) return std::nullopt;
  return raw;
}

bool ProfileRegistry::WriteString(RegistryRoot root, const std::string& subKey, const std::string& name,
                                  const std::string& value) {
  return WriteItem(file_, SectionOf(root, subKey), name, "\"" + value + "\"");
}

}  // namespace qx::linux_platform
