#pragma once
// The entries of an open folder, for walks that work relative to folder descriptors.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace qx {

// Calls visit(name, isFolder) for every entry of dir except "." and "..". A symbolic link
// counts as a file, never as the folder it may point to.
template <typename Visit>
void ForEachEntry(DIR* dir, Visit&& visit) {
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    bool folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st;
      folder = ::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    visit(name, folder);
  }
}

}  // namespace qx
