#include "launcher/launcher_tab.h"

#include <array>

#include "common/files/file_ops.h"
#include "common/filesys/list_files.h"
#include "common/filesys/path_names.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/text/text_lines.h"
#include "common/ui/ui_port.h"
#include "engine/server_root.h"
#include "engine/version_paths.h"
#include "launcher/launcher_controls.h"
#include "launcher/launcher_pages.h"
#include "launcher/launcher_reader.h"

namespace qx {
namespace {

// One combo and where its items come from: a line file, or file patterns.
struct BackupRow {
  const char* source;
  bool lineFile;
  EditCombo LauncherPage::*combo;
};

constexpr std::array<BackupRow, 7> kBackupRows = {{
    {"启动文字.TXT", true, &LauncherPage::启动文字},
    {"*.BMP|*.PNG|*.JPG", false, &LauncherPage::启动背景},
    {"*.ICO", false, &LauncherPage::LOGO},
    {"*.Skin|*.v8skin|*.gxxskin", false, &LauncherPage::皮肤},
    {"*.cur|*.ani", false, &LauncherPage::鼠标光标},
    {"默认列表.TXT", true, &LauncherPage::默认列表},
    {"备用列表.TXT", true, &LauncherPage::备用列表},
}};

// The lines of a line file, which is then rewritten in GBK with CR LF; false when it had
// to be written and could not.
bool ReadLineFile(const std::string& file, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadBytesChecked(file, bytes)) {
    // Unreadable but there: left as it is, never overwritten with nothing.
    if (FileExists(file)) return true;
    return WriteBytes(file, "");
  }
  lines = NonEmptyLines(DecodeTextBytes(bytes));
  const std::string rewritten = Utf8ToGbk(JoinedWithCrLf(lines));
  return rewritten == bytes || WriteBytes(file, rewritten);
}

}  // namespace

std::string LauncherBackupFolder(const std::string& toolDir) { return JoinPath(toolDir, "登录器备份"); }

std::vector<std::string> FillBackupCombos(LauncherPage& page, const std::string& toolDir) {
  std::vector<std::string> failed;
  const std::string folder = LauncherBackupFolder(toolDir);
  for (const BackupRow& row : kBackupRows) {
    std::vector<std::string>& items = (page.*row.combo).items;
    items.clear();
    if (toolDir.empty()) continue;
    if (row.lineFile) {
      const std::string file = JoinPath(folder, row.source);
      NoteWriteFailure(failed, ReadLineFile(file, items), file);
      continue;
    }
    for (const std::string& path : ListFiles(folder, row.source, true, true, false))
      items.push_back(ServerFolderText(path));
  }
  return failed;
}

void OpenLauncherTab(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  ReadLauncherConfiguration(page, context, ui);
  ApplyLauncherEnabling(page.登录器, page.选择夹);
  const std::vector<std::string> failed = FillBackupCombos(page.登录器, context.toolDir);
  if (!failed.empty()) ui.ShowNotice(WriteFailureNotice(failed));
}

void LauncherFamilyChanged(LauncherPages& page, const EngineContext&, UiPort&) {
  ApplyLauncherEnabling(page.登录器, page.选择夹);
}

}  // namespace qx
