#pragma once
// Listing the files of a folder by name patterns.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class UiPort;

// Windows wildcard match without letter case: "*" any run, "?" one character; "*.*"
// matches every name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// The files of folder matching the patterns (separated by "|"), pattern by pattern, each
// pattern's files in the file system's name order (FileSystemNameLess), by name or as
// folder + name; sorted ascending by their GBK text when asked; with recurse, every
// sub-folder's list (same options, sub-folders in name order) appended. Folders are not
// listed; hidden files are. When ui is given, its events are processed after each entry.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view patterns, bool fullPaths, bool sort,
                                   bool recurse, UiPort* ui = nullptr);

// The names of the plain files directly in folder matching the patterns, links followed
// (a dangling link, a pipe or a device is left out), sorted ascending by their GBK text.
// The kind of each entry comes from the folder read; only a link is looked at once more.
std::vector<std::string> ListPlainFiles(const std::string& folder, std::string_view patterns);

}  // namespace qx
