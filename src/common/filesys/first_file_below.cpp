#include "common/filesys/first_file_below.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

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
    if (asciiName && std::char_traits<char>::length(name) != fileName.size()) return false;
    return EqualsNoCaseUtf8(name, fileName);
  }

  // Takes ownership of fd. text is the folder as the caller spells it.
  bool Walk(int fd, const std::string& text, std::string& hit) const {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      return false;
    }
    std::vector<std::string> folders;
    std::string match;
    ForEachEntry(dir, [&](const char* name, bool isFolder) {
      if (isFolder)
        folders.emplace_back(name);
      else if (Matches(name) && (match.empty() || FileSystemNameLess(name, match)))
        match = name;
    });
    if (!match.empty()) {
      ::closedir(dir);
      hit = JoinPath(text, match);
      return true;
    }
    std::sort(folders.begin(), folders.end(), FileSystemNameLess);
    bool found = false;
    for (const std::string& name : folders) {
      const int child = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child >= 0 && Walk(child, JoinPath(text, name), hit)) {
        found = true;
        break;
      }
    }
    ::closedir(dir);
    return found;
  }
};

}  // namespace

std::string FirstFileBelow(const std::string& folder, std::string_view fileName) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty() || fileName.empty()) return {};
  const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  const bool ascii = std::all_of(fileName.begin(), fileName.end(), [](char c) { return (c & 0x80) == 0; });
  std::string hit;
  return Search{fileName, ascii}.Walk(fd, folder, hit) ? hit : std::string();
}

}  // namespace qx
