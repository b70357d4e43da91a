#pragma once
// Host paths as standard path objects and back, through UTF-8 both ways: a Windows path
// object would read plain text in the ANSI code page. The text is "/"-separated.
#include <filesystem>
#include <string>

namespace qx {

inline std::filesystem::path HostPathObject(const std::string& hostPath) {
  return std::filesystem::path(std::u8string(hostPath.begin(), hostPath.end()));
}

inline std::string HostPathText(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace qx
