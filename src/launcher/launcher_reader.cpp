/*
 * Fills the launcher page from the launcher folder's Config.ini, section Setup, for the old GOM
 * and GEE families. Each of the two families has its own table of rows, and each row pairs a key
 * and a default with the page field it fills. ReadRows walks a table in order, reading each key
 * (or taking the default when there is no folder) and storing the value as text or as a check. The
 * new GOM family is handed to ReadNewGomLauncher, and any other family leaves the page unchanged.
 */
#include "launcher/launcher_reader.h"

#include <vector>

#include "common/paths/host_path.h"
#include "common/profile/profile_file.h"
#include "common/ui/number_text.h"
#include "engine/engine_family.h"
#include "engine/server_root.h"
#include "launcher/launcher_page.h"
#include "launcher/launcher_pages.h"
#include "launcher/new_gom_launcher.h"

namespace qx {
namespace {

// One item of section Setup and the control it fills: a text, or a check.
struct ReadRow {
  const char* key;
  std::string defaultValue;
  // A row fills exactly one target: either text or check is set, and the other stays null.
  std::string* text = nullptr;
  bool* check = nullptr;
};

// Old GOM reads fewer items than GEE, uses its own keys for the patch folder and the micro-client,
// and defaults 多开数量 to 1 where GEE leaves it empty.
std::vector<ReadRow> OldGomRows(LauncherPage& p) {
  const std::string password(kLauncherPasswords[kOldGom]);
  return {
      {"ResourcesDir", "", &p.补丁目录.text},     {"快捷方式", "", &p.登录器名.text},
      {"多开数量", "1", &p.多开数量.text},        {"微端模式", "0", nullptr, &p.微端开关.checked},
      {"指定客户端目录名", "", &p.微端目录.text}, {"RunGatePassword", password, &p.登录密码.text},
      {"更新密码", password, &p.微端密码.text},   {"背景图片", "", &p.启动背景.text},
      {"LoadResMsg", "", &p.启动文字.text},
  };
}

std::vector<ReadRow> GeeRows(LauncherPage& p) {
  const std::string password(kLauncherPasswords[kGee]);
  return {
      {"Resources目录", "", &p.补丁目录.text},
      {"快捷方式", "", &p.登录器名.text},
      {"多开数量", "", &p.多开数量.text},
      {"OnlyUpdateLogin", "0", nullptr, &p.微端开关.checked},
      {"ClientDirName", "", &p.微端目录.text},
      {"游戏光标", "", &p.鼠标光标.text},
      {"背景图片", "", &p.启动背景.text},
      {"快捷方式图标", "", &p.LOGO.text},
      {"RunGatePassword", password, &p.登录密码.text},
      {"更新密码", password, &p.微端密码.text},
      {"配置文件", "", &p.默认列表.text},
      {"备用地址", "", &p.备用列表.text},
      {"UpdateHighSpeed", "0", nullptr, &p.企业微端.checked},
      {"LoginCloseAllGame", "1", nullptr, &p.关闭所有游戏.checked},
  };
}

void ReadRows(const std::vector<ReadRow>& rows, const std::string& launcherDir) {
  for (const ReadRow& row : rows) {
    // Without a launcher folder the defaults stand; the working folder is never read.
    const std::string value = launcherDir.empty()
                                  ? row.defaultValue
                                  : ReadItem(launcherDir + "Config.ini", "Setup", row.key, row.defaultValue);
    if (row.text) *row.text = value;
    // A check follows the leading integer of the value. For example, a Config.ini without
    // LoginCloseAllGame gives the default 1 and checks 关闭所有游戏, while a value whose leading integer
    // is 0 clears the check.
    if (row.check) *row.check = ParseLeadingInt(value) != 0;
  }
}

}  // namespace

void ReadLauncherSettings(LauncherPage& page, const std::string& launcherDir, int family) {
  switch (family) {
    case kOldGom:
      return ReadRows(OldGomRows(page), launcherDir);
    case kGee:
      return ReadRows(GeeRows(page), launcherDir);
    case kNewGom:
      return ReadNewGomLauncher(page, launcherDir);
    default:
      return;  // 996PC: nothing to read, the controls keep what they show
  }
}

void ReadLauncherConfiguration(LauncherPages& page, const EngineContext&, UiPort&) {
  // A folder typed into the combo may lack its backslash.
  ReadLauncherSettings(page.登录器, LauncherDirOf(page), page.选择夹);
}

}  // namespace qx
