#include "engine/backup_settings.h"

#include <array>

#include "common/files/file_ops.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"

namespace qx {
namespace {

constexpr const char* kBackupFolder = "数据备份\\";

// 老GOM: the backup program's list, one numbered section per backed-up folder.
void WriteOldGomBackup(const std::string& root, bool backup, ServerFiles& files) {
  files.RemoveFile("BackList.txt");
  if (backup) {
    const std::array<std::string, 3> sources = {root + "DBServer\\FDB\\", root + "LoginSrv\\IDDB\\",
                                                root + "Mir200\\GuildBase\\"};
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const std::string section = std::to_string(i + 1);
      files.WriteItem("BackList.txt", section, "Source", sources[i]);
      files.WriteItem("BackList.txt", section, "Save", root + kBackupFolder);
      files.WriteItem("BackList.txt", section, "Hour", "6");
      files.WriteItem("BackList.txt", section, "Min", "0");
      files.WriteItem("BackList.txt", section, "BackMode", "1");
      files.WriteItem("BackList.txt", section, "GetBack", "1");
    }
  }
  files.WriteItem("Config.ini", "GameConf", "GetAutoStartBackUpServer", backup ? "1" : "0");
}

// GEE系: the backup program starts by itself when its file says so.
void WriteGeeBackup(bool backup, ServerFiles& files) {
  files.RemoveFile("BackList.txt");
  if (backup)
    files.WriteItem("BackConfig.txt", "Setup", "AutoStart", "1");
  else
    files.RemoveFile("BackConfig.txt");
}

// 新GOM: the console's own backup sections; switching on leaves GetStart as a section's
// only item.
void WriteNewGomBackup(bool backup, ServerFiles& files) {
  for (const char* section : {"BackUp_DBServer", "BackUp_LoginSrv", "BackUp_M2Server", "BackUp_M2Server_GuildBase",
                              "BackUp_M2Server_Castle"}) {
    // The section is removed before its new item is written; removing one section never
    // touches the others' new items.
    if (backup) files.DeleteSection("Config.ini", section);
    files.WriteItem("Config.ini", section, "GetStart", backup ? "1" : "0");
  }
}

}  // namespace

void WriteBackupSettings(const EnginePage& page, ServerFiles& files) {
  const std::string& root = page.当前选择目录;
  const bool backup = page.配置.数据备份.checked;
  if (root.empty()) return;
  if (backup) MakeFolderPath(root + kBackupFolder);
  switch (page.选择夹) {
    case kOldGom:
      return WriteOldGomBackup(root, backup, files);
    case kGee:
      return WriteGeeBackup(backup, files);
    case kNewGom:
      return WriteNewGomBackup(backup, files);
    default:
      return;
  }
}

}  // namespace qx
