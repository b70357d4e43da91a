/*
 * Maps the tool's names, written with backslashes, onto a "Mir" folder on a temporary drive,
 * storing text as GBK and reading it back as UTF-8. Every accessor goes through Relative, and
 * Snapshot flattens the whole tree for before/after comparisons.
 */
#include "server_folder.h"

#include <algorithm>
#include <filesystem>

#include "common/text/gbk.h"

namespace qx::test {

namespace fs = std::filesystem;

// "RunGate\\Config.ini" becomes "Mir/RunGate/Config.ini", which the host file system can use.
std::string ServerFolder::Relative(std::string_view name) const {
  std::string path = "Mir/" + std::string(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string ServerFolder::Host(std::string_view name) const { return drive_ / Relative(name); }

void ServerFolder::Write(std::string_view name, std::string_view text) const { WriteBytes(name, Utf8ToGbk(text)); }

void ServerFolder::WriteBytes(std::string_view name, std::string_view bytes) const {
  drive_.Write(Relative(name), bytes);
}

std::string ServerFolder::Read(std::string_view name) const { return GbkToUtf8(ReadBytes(name)); }

std::string ServerFolder::ReadBytes(std::string_view name) const { return drive_.Read(Relative(name)); }

bool ServerFolder::Exists(std::string_view name) const { return fs::exists(Host(name)); }

void ServerFolder::MakeFolder(std::string_view name) const { fs::create_directories(Host(name)); }

// Replaces all permissions with read-only for owner and group, so a later write by the tool fails.
void ServerFolder::MakeReadOnly(std::string_view name) const {
  fs::permissions(Host(name), fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
}

std::vector<std::string> ServerFolder::Snapshot() const {
  std::vector<std::string> entries;
  const fs::path base = drive_ / "Mir";
  if (!fs::exists(base)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(base)) {
    const std::string name = fs::relative(entry.path(), base).string();
    // Folders end in "/" and files carry "=" plus their bytes, so a changed byte or an added empty
    // folder alters the snapshot. The sort removes any dependence on iteration order.
    entries.push_back(entry.is_directory() ? name + "/" : name + "=" + drive_.Read("Mir/" + name));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace qx::test
