/*
 * Finds the installation a dropped path belongs to by walking up its parent folders until a
 * Config.ini gives a GameName. It then splits the path into the root and the part after it, and
 * derives the name prefix used to tick rows.
 */
#include "sync/sync_source.h"

#include <algorithm>

#include "common/filesys/path_names.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"

namespace qx {

std::string NamePrefix(std::string_view versionName) {
  std::size_t pos = 0;
  for (int characters = 1; pos < versionName.size(); ++characters) {
    std::uint32_t ch = 0;
    const std::size_t length = DecodeUtf8Char(versionName, pos, ch);
    // A byte that fails to decode moves on by one byte, so the loop always advances.
    pos += length == 0 ? 1 : length;
    // For example, "ab3x" stops at the third character and gives "ab3", while "abcdef" gives
    // "abcd".
    if ((ch >= '0' && ch <= '9') || characters == 4) return std::string(versionName.substr(0, pos));
  }
  return {};
}

std::string InstallationName(const std::string& folder, std::string_view fallback) {
  return ReadItem(folder + "Config.ini", "GameConf", "GameName", fallback);
}

SyncSource AnalyseSource(std::string_view path) {
  SyncSource source;
  // The size > 3 test keeps the slash of a bare root such as "D:\".
  if (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  source.path = std::string(path);
  source.versionName = std::string(kNoInstallation);
  std::string folder = source.path;
  for (int tries = 0; tries < kRootSearchDepth; ++tries) {
    const std::string parent = ParentFolderOf(folder);
    // The walk stops at the top of the path, where the parent is empty or unchanged.
    if (parent.empty() || parent == folder) break;
    folder = parent;
    source.root = folder;
    source.versionName = InstallationName(folder, kNoInstallation);
    if (source.versionName != kNoInstallation) break;
  }
  // With no parent at all, root stays empty and relative is the whole path.
  source.relative = source.path.substr(std::min(source.root.size(), source.path.size()));
  source.prefix = NamePrefix(source.versionName);
  return source;
}

}  // namespace qx
