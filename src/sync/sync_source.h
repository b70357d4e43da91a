#pragma once
// The source of a file sync: a file or folder dropped from one server installation, the
// installation it belongs to (found by its Config.ini) and where it lies inside it.
#include <string>
#include <string_view>

namespace qx {

// The version name of a source that belongs to no installation.
inline constexpr std::string_view kNoInstallation = "错误";
// How many folders above the source are tried for the installation's Config.ini.
inline constexpr int kRootSearchDepth = 10;

struct SyncSource {
  std::string path;         // the file or folder, drive form, no trailing backslash
  std::string root;         // its installation folder, with trailing backslash
  std::string relative;     // path after root, no leading backslash
  std::string versionName;  // GameName of root's Config.ini; "错误" without an installation
  std::string prefix;       // NamePrefix(versionName)

  // An installation was found: the source may be synced.
  bool HasInstallation() const { return !versionName.empty() && versionName != kNoInstallation; }
  // "D:" of the source.
  std::string Drive() const { return path.substr(0, 2); }
};

// The characters (a Chinese character is one) up to and including the first ASCII digit,
// else the first 4; empty when the name ends before either.
std::string NamePrefix(std::string_view versionName);

// GameName of section GameConf in folder's Config.ini (folder ends in "\"); fallback when
// the file or the item is missing.
std::string InstallationName(const std::string& folder, std::string_view fallback);

// Analyses path (a drive path; one trailing backslash dropped): the first of its up to ten
// parent folders whose Config.ini names a version other than "错误" is the root; when none
// does, the version name is "错误" and the root the last folder tried.
SyncSource AnalyseSource(std::string_view path);

}  // namespace qx
