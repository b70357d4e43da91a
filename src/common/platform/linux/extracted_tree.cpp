/*
 * Walks the staging tree depth first, recreating each folder below target and renaming each
 * regular file into place. A name that is not UTF-8 is decoded from GBK, and each name is matched
 * without regard to letter case against what target already holds.
 */
#include "common/platform/linux/extracted_tree.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "common/text/gbk.h"

namespace qx::linux_platform {
namespace {

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  // An unreadable folder gives no entries, so its contents stay where they are.
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

// The entry of folder that name reaches: itself when it exists, else one spelled with
// another letter case, else name as given.
std::string TargetName(const std::string& folder, const std::string& name) {
  struct stat st;
  // An exact name wins, and lstat counts a dangling link there as existing.
  if (::lstat((folder + "/" + name).c_str(), &st) == 0) return name;
  const std::string folded = FoldUtf8Case(name);
  for (const std::string& existing : EntriesOf(folder))
    if (FoldUtf8Case(existing) == folded) return existing;
  return name;
}

}  // namespace

void MergeExtractedTree(const std::string& staging, const std::string& target) {
  for (const std::string& name : EntriesOf(staging)) {
    const std::string from = staging + "/" + name;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) continue;
    const std::string decoded = IsValidUtf8(name) ? name : GbkToUtf8(name);
    const std::string to = target + "/" + TargetName(target, decoded);
    if (S_ISDIR(st.st_mode)) {
      struct stat existing;
      if (::lstat(to.c_str(), &existing) != 0) ::mkdir(to.c_str(), st.st_mode & 07777);
      // When to is a file or a link rather than a folder, the subtree is not merged and stays in
      // staging.
      if (::lstat(to.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) MergeExtractedTree(from, to);
    } else if (S_ISREG(st.st_mode)) {
      std::rename(from.c_str(), to.c_str());
    }
  }
}

}  // namespace qx::linux_platform
