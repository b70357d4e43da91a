#include "common/paths/folder_relation.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/filesys/host_entry.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"

namespace qx {
namespace {

// base + the "/"-separated components of rest, "." dropped and ".." taking one back (never
// above "/").
std::string JoinRest(std::string base, std::string_view rest) {
  while (!rest.empty()) {
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    const std::string_view part = rest.substr(0, slash);
    rest.remove_prefix(std::min(slash + 1, rest.size()));
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      const std::size_t last = base.rfind('/');
      base.resize(last == 0 || last == std::string::npos ? 1 : last);
      continue;
    }
    if (base.back() != '/') base += '/';
    base += part;
  }
  return base;
}

// The host path with links, "." and ".." resolved. A path that does not exist (yet) is
// its deepest existing folder resolved, then the rest of its components, so a new folder
// below a link is placed where the link leads.
std::string CanonicalHost(std::string_view path) {
  std::string host = ResolveHostFolder(path);
  if (host.empty()) return host;
  std::string rest;
  for (;;) {
    const std::string real = RealHostPath(host);
    if (!real.empty()) return JoinRest(real, rest);
    if (host == ".") return JoinRest("/", rest);  // no working folder either
    const std::size_t slash = host.rfind('/');
    rest = host.substr(slash == std::string::npos ? 0 : slash + 1) + (rest.empty() ? "" : "/" + rest);
    if (slash == 0) return JoinRest("/", rest);
    host = slash == std::string::npos ? "." : host.substr(0, slash);  // a relative path: the working folder
  }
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

namespace qx {

bool ReachedThroughLink(std::string_view base, std::string_view path) {
  const std::string root = ResolveHostFolder(base), host = ResolveHostFolder(path);
  if (root.empty() || host.empty()) return true;
  if (host == root) return false;
  const std::size_t start = root == "/" ? 1 : root.size() + 1;
  if (start > host.size() || host.compare(0, start - 1, root == "/" ? "" : root) != 0 || host[start - 1] != '/')
    return true;
  for (std::size_t end = host.find('/', start);; end = host.find('/', end + 1)) {
    const EntryFacts entry = HostEntryFacts(host.substr(0, end), false);
    if (!entry.Exists()) return false;  // nothing below a missing entry
    if (entry.IsLink()) return true;
    if (end == std::string::npos) return false;
  }
}

}  // namespace qx
