/*
 * Decides a micro-client folder's kind. DetectKind checks two sub-folder pairs first. Failing
 * those, it walks every executable below the folder through SortedExecutables and Walk, reading
 * each one's FileDescription until KindOfExecutable decides. ExecutablesBelow uses the same sorted
 * walk and returns only the drive paths.
 */
#include "microclient/micro_kind.h"

#include <algorithm>
#include <array>

#include "common/filesys/folder_entries.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/pe/version_resource.h"
#include "common/text/gbk.h"
#include "microclient/micro_page.h"

namespace qx {
namespace {

struct DescribedKind {
  std::string_view description, kind;
};
// Matched against FileDescription byte for byte, in this order, before any file name is tried.
constexpr std::array<DescribedKind, 3> kDescribedKinds = {{
    {"WdClientServer", kKind996},
    {"游戏微端服务器", kKindLeg},
    {"游戏轻端下载程序", kKindHeg},
}};

bool HasExeExtension(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  // OR-ing with 0x20 folds ASCII capitals, so A.EXE and a.Exe both match.
  return tail[0] == '.' && (tail[1] | 0x20) == 'e' && (tail[2] | 0x20) == 'x' && (tail[3] | 0x20) == 'e';
}

// An executable found by the walk: its path relative to the walked folder, with "/".
void Walk(const FolderHandle& folder, const std::string& relative, std::vector<std::string>& found) {
  std::vector<std::string> subfolders;
  // Sub-folder names are gathered during the enumeration and walked only after it finishes.
  folder.ForEachEntry([&](const FolderEntry& entry) {
    if (entry.folder)
      subfolders.emplace_back(entry.name);
    else if (HasExeExtension(entry.name))
      found.push_back(relative + entry.name);
  });
  for (const std::string& name : subfolders) {
    const FolderHandle child = folder.OpenChild(name.c_str());
    // A child that fails to open is skipped silently.
    if (child.IsOpen()) Walk(child, relative + name + "/", found);
  }
}

struct FoundExecutable {
  std::string gbk;   // the path's GBK text: the sort key
  std::string path;  // folder + "\" + relative path
  std::string host;  // the same file on the host
};

std::vector<FoundExecutable> SortedExecutables(const std::string& folder) {
  const std::string host = ResolveHostPath(folder);
  if (host.empty()) return {};
  const FolderHandle start = FolderHandle::Open(host);
  if (!start.IsOpen()) return {};
  std::vector<std::string> relative;
  Walk(start, "", relative);

  const std::string base = WithTrailingBackslash(folder);
  const std::string hostBase = host.ends_with('/') ? host : host + "/";
  std::vector<FoundExecutable> found;
  found.reserve(relative.size());
  // Each hit gets two paths: relative bin/a.exe under D:\m gives D:\m\bin\a.exe, and hostBase plus
  // bin/a.exe is the path that is opened.
  for (const std::string& path : relative) {
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    windows.insert(0, base);
    std::string gbk = Utf8ToGbk(windows);
    found.push_back({std::move(gbk), std::move(windows), hostBase + path});
  }
  // Sorting by the GBK bytes rather than UTF-8 orders Chinese names by their GBK codes.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.gbk < b.gbk; });
  return found;
}

}  // namespace

std::optional<std::string_view> KindOfExecutable(std::string_view fileDescription, std::string_view fileName) {
  for (const DescribedKind& entry : kDescribedKinds)
    if (fileDescription == entry.description) return entry.kind;
  if (FoldUtf8Case(FileNameOf(fileName, false)) == "mirpatchsvr") return kKindBlue;
  return std::nullopt;
}

std::vector<std::string> ExecutablesBelow(const std::string& folder) {
  std::vector<std::string> paths;
  for (FoundExecutable& found : SortedExecutables(folder)) paths.push_back(std::move(found.path));
  return paths;
}

std::string DetectKind(const std::string& folder) {
  const std::string base = WithTrailingBackslash(folder);
  // An empty folder name is unknown at once.
  if (base.empty()) return std::string(kKindUnknown);
  // GOM is tested before GEE, and each needs both folders.
  if (IsFolder(base + "UpdateServer") && IsFolder(base + "UpdateGate")) return std::string(kKindGom);
  if (IsFolder(base + "微端程序") && IsFolder(base + "微端网关")) return std::string(kKindGee);
  for (const FoundExecutable& executable : SortedExecutables(base)) {
    // The version string is read from the host path, while the file-name test uses the drive path.
    const std::string description = ReadVersionString(executable.host, "FileDescription");
    if (const auto kind = KindOfExecutable(description, executable.path)) return std::string(*kind);
  }
  return std::string(kKindUnknown);
}

}  // namespace qx
