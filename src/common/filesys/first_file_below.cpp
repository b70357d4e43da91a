/*
 * Finds the first file of a given name, letter case ignored, below a folder. Search::Walk lists
 * one open folder and keeps the matching file that sorts first in file system name order. Only
 * when that folder holds no match does it descend into the sub-folders, in the same order, opening
 * each through its parent's handle. The returned path is built from the caller's spelling of the
 * folder, not from the resolved host path.
 */
#include "common/filesys/first_file_below.h"

#include <algorithm>
#include <vector>

#include "common/filesys/folder_entries.h"
#include "common/filesys/name_order.h"
#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

struct Search {
  std::string_view fileName;
  bool asciiName;  // no letter outside ASCII folds to ASCII, so lengths must agree

  bool Matches(const char* name) const {
    // This is a quick reject before the UTF-8 comparison: for "a.txt" an entry of 6 bytes such as
    // "b.txt1" fails here.
    if (asciiName && std::char_traits<char>::length(name) != fileName.size()) return false;
    return EqualsNoCaseUtf8(name, fileName);
  }

  // text is the folder as the caller spells it.
  bool Walk(const FolderHandle& folder, const std::string& text, std::string& hit) const {
    if (!folder.IsOpen()) return false;
    std::vector<std::string> folders;
    std::string match;
    folder.ForEachEntry([&](const FolderEntry& entry) {
      if (entry.folder)
        folders.emplace_back(entry.name);
      else if (Matches(entry.name) && (match.empty() || FileSystemNameLess(entry.name, match)))
        match = entry.name;
    });
    if (!match.empty()) {
      hit = JoinPath(text, match);
      return true;
    }
    std::sort(folders.begin(), folders.end(), FileSystemNameLess);
    for (const std::string& name : folders)
      if (Walk(folder.OpenChild(name.c_str()), JoinPath(text, name), hit)) return true;
    return false;
  }
};

}  // namespace

std::string FirstFileBelow(const std::string& folder, std::string_view fileName) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty() || fileName.empty()) return {};
  const FolderHandle start = FolderHandle::Open(host);
  if (!start.IsOpen()) return {};
  // Any byte with the high bit set turns off the length shortcut in Matches.
  const bool ascii = std::all_of(fileName.begin(), fileName.end(), [](char c) { return (c & 0x80) == 0; });
  std::string hit;
  return Search{fileName, ascii}.Walk(start, folder, hit) ? hit : std::string();
}

}  // namespace qx
