#pragma once
// The server list: every folder directly under a drive's root that holds Mir200.
#include <string>
#include <string_view>
#include <vector>

#include "tool/page_fields.h"

namespace qx {

// One server folder of the server list.
struct ServerListItem {
  std::string folder;  // "D:\Mir\"
  bool running = false;
  Argb colour() const { return running ? kRunningColour : kTakenColour; }
};

// One drive of the server list: the header "盘符：" + drive and its server folders.
struct ServerListDrive {
  std::string drive;  // "D:"
  std::vector<ServerListItem> servers;
  std::string Title() const { return "盘符：" + drive; }
};

// For each drive ("D:") in the order given: its header and the folders directly under
// its root (file-system order) that hold an entry named Mir200, each marked running when
// folder + "Mir200\M2Server.exe" occurs in runningPaths (the running processes'
// executable paths, letter case ignored). A drive that cannot be read gets a header and
// no folders.
std::vector<ServerListDrive> ScanServerFolders(const std::vector<std::string>& drives, std::string_view runningPaths);

}  // namespace qx
