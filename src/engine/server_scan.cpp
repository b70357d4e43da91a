/*
 * Produces one header entry per drive name, in the given order, even for drives with no host
 * folder. Under a resolvable drive, each subfolder holding a Mir200 entry becomes an item. The
 * item's folder is in drive form with a trailing backslash. It is marked running when that
 * folder's Mir200\M2Server.exe path appears in the running-paths text.
 */
#include "engine/server_scan.h"

#include <filesystem>
#include <system_error>

#include "common/paths/host_path.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "engine/folder_order.h"

namespace qx {
namespace {

// The entry Mir200 inside hostFolder, by exact name first, else without letter case.
bool HoldsMir200(const std::filesystem::path& hostFolder) {
  std::error_code ec;
  // An error from exists is kept in ec and treated as "not found", so the case-blind scan still
  // runs.
  if (std::filesystem::exists(hostFolder / "Mir200", ec)) return true;
  // The scan stops at the first iteration error and reports no match.
  for (std::filesystem::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec))
    if (EqualsNoCaseUtf8(it->path().filename().string(), "Mir200")) return true;
  return false;
}

}  // namespace

std::vector<ServerListDrive> ScanServerFolders(const std::vector<std::string>& drives, std::string_view runningPaths) {
  std::vector<ServerListDrive> list;
  for (const std::string& drive : drives) {
    ServerListDrive& header = list.emplace_back();
    header.drive = drive;
    const std::string root = WithTrailingBackslash(drive);
    const std::string hostRoot = ResolveHostPath(root);
    // An unresolvable drive keeps its header with an empty server list.
    if (hostRoot.empty()) continue;
    for (const std::string& name : SubfolderNames(hostRoot)) {
      if (!HoldsMir200(std::filesystem::path(hostRoot) / name)) continue;
      ServerListItem item;
      item.folder = root + name + "\\";
      // One occurrence anywhere in the running-paths text is enough to mark the item running.
      item.running = CountOccurrences(runningPaths, item.folder + "Mir200\\M2Server.exe", false) > 0;
      header.servers.push_back(std::move(item));
    }
  }
  return list;
}

}  // namespace qx
