#include "tool/server_scan.h"

#include <filesystem>
#include <system_error>

#include "common/paths/host_path.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "tool/folder_order.h"

namespace qx {
namespace {

// An entry named Mir200 (letter case aside) inside hostFolder. One pass over the folder
// answers both spellings and absence, cheaper than a lookup followed by that pass.
bool HoldsMir200(const std::filesystem::path& hostFolder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string_view path = it->path().native();  // hostFolder + "/" + name
    if (path.size() > 7 && path[path.size() - 7] == '/' && EqualsNoCaseUtf8(path.substr(path.size() - 6), "Mir200"))
      return true;
  }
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
