#include "tool/server_scan.h"

#include "common/filesys/folder_entries.h"
#include "common/paths/host_path.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "tool/folder_order.h"

namespace qx {
namespace {

// An entry named Mir200 (letter case aside) inside hostFolder. One pass over the folder
// answers both spellings and absence, cheaper than a lookup followed by that pass.
bool HoldsMir200(const std::string& hostFolder) {
  bool found = false;
  FolderHandle::Open(hostFolder).ForEachEntry([&found](const FolderEntry& entry) {
    found = found || EqualsNoCaseUtf8(entry.name, "Mir200");
  });
  return found;
}

}  // namespace

std::vector<ServerListDrive> ScanServerFolders(const std::vector<std::string>& drives, std::string_view runningPaths) {
  std::vector<ServerListDrive> list;
  for (const std::string& drive : drives) {
    ServerListDrive& header = list.emplace_back();
    header.drive = drive;
    const std::string root = WithTrailingBackslash(drive);
    const std::string hostRoot = ResolveHostPath(root);
    if (hostRoot.empty()) continue;
    for (const std::string& name : SubfolderNames(hostRoot)) {
      if (!HoldsMir200(ResolveHostPath(root + name))) continue;
      ServerListItem item;
      item.folder = root + name + "\\";
      item.running = CountOccurrences(runningPaths, item.folder + "Mir200\\M2Server.exe", false) > 0;
      header.servers.push_back(std::move(item));
    }
  }
  return list;
}

}  // namespace qx
