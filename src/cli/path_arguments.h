#pragma once
// Paths given on the command line, held as the tool holds paths.
#include <filesystem>
#include <string>

#include "common/paths/host_path.h"
#include "common/paths/host_path_object.h"
#include "engine/server_root.h"

namespace qx::cli {

// A relative path made absolute against the working folder.
inline std::string AbsoluteArgument(const std::string& text) {
  if (IsAbsolutePath(text)) return text;
  std::error_code ec;
  return HostPathText(std::filesystem::absolute(HostPathObject(text), ec));
}

// A relative host path made absolute, then drive form where a drive holds it. Empty text
// stays empty.
inline std::string PathArgument(const std::string& text) {
  if (text.empty()) return {};
  return ServerFolderText(AbsoluteArgument(text));
}

// The same for a folder, with its trailing backslash.
inline std::string FolderArgument(const std::string& text) { return WithTrailingBackslash(PathArgument(text)); }

}  // namespace qx::cli
