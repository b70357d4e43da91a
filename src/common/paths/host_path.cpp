#include "common/paths/host_path.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "common/filesys/folder_entries.h"
#include "common/filesys/host_entry.h"
#include "common/paths/drive_map.h"
#include "common/paths/path_components.h"
#include "common/platform/own_program.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrivePrefix(std::string_view path) {
  const auto c = static_cast<unsigned char>(path.empty() ? 0 : path[0]);
  return path.size() >= 2 && c < 0x80 && std::isalpha(c) && path[1] == ':';
}

bool Exists(const std::string& hostPath) { return HostEntryFacts(hostPath, false).Exists(); }

std::string Join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

// The entry of folder whose name equals name without letter case, first in name order;
// empty when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name) {
  const FolderHandle handle = FolderHandle::Open(folder.empty() ? "." : folder);
  const std::string folded = FoldUtf8Case(name);
  std::string best;
  handle.ForEachEntry([&](const FolderEntry& entry) {
    const std::string_view candidate = entry.name;
    // Folding keeps the byte length; a name that is not UTF-8 is compared as its text.
    const bool utf8 = IsValidUtf8(candidate);
    if (utf8 && candidate.size() != name.size()) return;
    if (FoldUtf8Case(utf8 ? std::string(candidate) : HostNameText(candidate)) == folded &&
        (best.empty() || candidate < best))
      best = candidate;
  });
  return best;
}

}  // namespace

std::string ResolveHostPath(std::string_view path) {
  if (path.empty()) return {};
  std::string base;
  std::string_view rest = path;
  const bool drivePath = HasDrivePrefix(path);
  if (drivePath) {
    const auto root = CurrentDriveMap().RootOf(path[0]);
    if (!root) return {};
    base = *root;
    rest.remove_prefix(2);
  } else if (IsSeparator(path[0])) {
    base = "/";
  }

  // A drive path is resolved by its text, as Windows does: ".." drops the component
  // before it and stays at the drive's root when there is none, so no path of a drive
  // leaves the drive's folder.
  const std::vector<std::string_view> components = PathComponents(rest, drivePath);

  std::string exact = base;
  for (std::string_view component : components) exact = Join(exact, component);
  if (exact.empty()) return base.empty() ? std::string(".") : base;
  if (Exists(exact)) return exact;

  // Some component is spelled with another letter case than on disk: walk it.
  std::string resolved = base;
  bool matching = true;
  for (std::string_view component : components) {
    std::string next = Join(resolved, component);
    if (matching && !Exists(next) && component != "..") {
      const std::string found = FindNoCase(resolved, component);
      if (found.empty()) {
        matching = false;
      } else {
        next = Join(resolved, found);
      }
    }
    resolved = std::move(next);
  }
  return resolved;
}

std::string ResolveHostFolder(std::string_view folder) {
  std::string host = ResolveHostPath(folder);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

std::string HostNameText(std::string_view hostName) {
  return IsValidUtf8(hostName) ? std::string(hostName) : GbkToUtf8(hostName);
}

std::string WithTrailingBackslash(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out;
}

bool IsAbsolutePath(std::string_view path) {
  return (HasDrivePrefix(path) && (path.size() == 2 || IsSeparator(path[2]))) || path.starts_with("/");
}

std::string ChooseToolDir(const std::string& exeFolder) {
  if (std::string dir = EnvironmentText("QX_TOOL_DIR"); !dir.empty()) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }
  if (!exeFolder.empty() && CanWriteHostEntry(exeFolder)) return exeFolder;
  std::string dataHome;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    dataHome = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dataHome = std::string(home) + "/.local/share";
  } else {
    dataHome = "/tmp";
  }
  return Join(dataHome, "QX综合工具");
}

std::string ExecutableFolder() {
  const std::string exe = OwnProgramPath();
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace qx
