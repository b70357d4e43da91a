#include "common/paths/folder_relation.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// The host folder with links, "." and ".." resolved; the text as resolved when it does
// not exist yet (nothing can be below a folder that is not there).
std::string CanonicalHost(std::string_view path) {
  std::string host = ResolveHostPath(path);
  if (host.empty()) return host;
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(host.c_str(), nullptr), &std::free);
  if (real) return real.get();
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

bool IsDriveText(std::string_view folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
  return folder.size() == 2 && folder[1] == ':' && std::isalpha(static_cast<unsigned char>(folder[0]));
}

}  // namespace

bool IsDriveRoot(std::string_view folder) {
  if (folder.empty()) return false;
  if (IsDriveText(folder)) return true;
  const std::string host = CanonicalHost(folder);
  if (host.empty()) return false;
  if (host == "/") return true;
  const DriveMap& drives = CurrentDriveMap();
  for (const std::string& drive : drives.Drives())
    if (CanonicalHost(drive + "\\") == host) return true;
  return false;
}

bool IsInsideFolder(std::string_view folder, std::string_view parent) {
  const std::string child = CanonicalHost(folder), base = CanonicalHost(parent);
  if (child.empty() || base.empty() || child.size() <= base.size()) return false;
  if (base == "/") return true;
  return child.compare(0, base.size(), base) == 0 && child[base.size()] == '/';
}

bool HoldsFolder(std::string_view outer, std::string_view inner) {
  const std::string base = CanonicalHost(outer);
  return !base.empty() && (base == CanonicalHost(inner) || IsInsideFolder(inner, outer));
}

}  // namespace qx
