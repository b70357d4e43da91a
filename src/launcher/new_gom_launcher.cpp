/*
 * Reads and plans writes for the new GOM launcher's settings. ReadNewGomLauncher fills the page
 * from the login record file and then takes the cursor from Config.ini in the parameter folder
 * that record names. PlanNewGom reads the same record again and queues steps on a LauncherPlan:
 * the rewritten record, the cursor item, GameList.txt, then the skin and background copies. It
 * returns the rule folder for later steps. ParamFolderOf keeps every parameter-folder path to a
 * plain name, and GameListText builds the list line from the two list boxes.
 */
#include "launcher/new_gom_launcher.h"

#include "common/files/file_ops.h"
#include "common/filesys/path_names.h"
#include "common/profile/profile_file.h"
#include "launcher/launcher_actions.h"
#include "launcher/launcher_page.h"
#include "launcher/launcher_writer.h"
#include "launcher/list_address.h"
#include "launcher/login_record.h"

namespace qx {
namespace {

constexpr std::string_view kSkinFolder = "登录器皮肤\\";
constexpr std::string_view kBackgroundFile = "游戏启动背景图片\\游戏背景.BMP";
constexpr std::string_view kRuleFolder = "登录器补丁读取规则\\";
constexpr std::string_view kEmptyParamFolder = "登录器参数\\我的登录器\\";

// When SplitListAddress gives parts they are joined as host:port:file; an address it cannot split
// gives an empty string.
std::string TcpList(const std::string& address) {
  const std::optional<ListAddressParts> parts = SplitListAddress(address);
  return parts ? parts->host + ":" + parts->port + ":" + parts->file : std::string();
}

}  // namespace

std::optional<std::string> ParamFolderOf(std::string_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return "登录器参数\\" + std::string(name) + "\\我的登录器\\";
}

std::string GameListText(const LauncherPage& p) {
  // Without TCP both boxes go in verbatim, e.g. "a.txt" and "b.txt" give "a.txt\tb.txt\t1".
  if (!p.TCP列表.checked) return p.默认列表.text + "\t" + p.备用列表.text + "\t1";
  std::string line = TcpList(p.默认列表.text);
  // The TAB follows only a non-empty default part, so an unsplittable default leaves just the
  // backup's part, and neither splitting leaves an empty line.
  if (!line.empty()) line += "\t";
  return line + TcpList(p.备用列表.text);
}

void ReadNewGomLauncher(LauncherPage& page, const std::string& launcherDir) {
  // Without a launcher folder the working folder is never read.
  const std::string record = launcherDir.empty() ? "" : ReadBytes(launcherDir + std::string(kLoginRecordFile));
  ReadLoginRecord(record, page);
  const std::string name = RecordText(record, kParamFolderField);
  // An empty name leaves "登录器参数\\我的登录器\\", which Windows reads as one separator.
  const std::optional<std::string> folder = name.empty() ? std::string(kEmptyParamFolder) : ParamFolderOf(name);
  // A refused name clears the cursor box instead of reading anything.
  page.鼠标光标.text = folder ? ReadItem(launcherDir + *folder + "Config.ini", "Setup", "游戏光标", "") : "";
}

std::optional<std::string> PlanNewGom(const LauncherPage& p, const LauncherWriteInput& in, LauncherPlan& plan) {
  const std::string file(kLoginRecordFile);
  std::string record;
  // A missing, unreadable or short record refuses the plan before any step is queued, so nothing
  // is written in part.
  if (!ReadBytesChecked(in.launcherDir + file, record) || record.size() < kLoginRecordSize) {
    plan.Refuse(std::string(kLoginRecordIncompleteNotice));
    return std::nullopt;
  }
  // The record is queued first, built from the bytes just read and the page.
  plan.WriteRecord(file, WriteLoginRecord(record, p));
  // The folder name comes from the record as read, not from the rewritten one.
  const std::string name = RecordText(record, kParamFolderField);
  const std::optional<std::string> folder = ParamFolderOf(name);
  if (folder) plan.Item(*folder + "Config.ini", "Setup", "游戏光标", p.鼠标光标.text);
  plan.WriteFile("GameList.txt", GameListText(p));
  if (IsSourceFile(p.皮肤.text)) {
    const std::string skinName = FileNameOf(p.皮肤.text);
    // The skin keeps its own file name, and only a plain name is copied, so the target stays
    // inside 登录器皮肤.
    if (IsPlainFileName(skinName)) plan.Copy(p.皮肤.text, std::string(kSkinFolder) + skinName);
  }
  // The background always lands as 游戏背景.BMP under the parameter folder, whatever the source file
  // is called.
  if (folder && IsSourceFile(p.启动背景.text)) plan.Copy(p.启动背景.text, *folder + std::string(kBackgroundFile));
  // The problem is noted after the other steps, so the record, GameList.txt and skin are still
  // written; "（空）" shows an empty name.
  if (!folder) {
    plan.Problem(std::string(kParamFolderNotice) + (name.empty() ? "（空）" : name));
    return std::nullopt;
  }
  return *folder + std::string(kRuleFolder);
}

void PlanNewGomIcon(const LauncherPage& p, LauncherPlan& plan) {
  // Both the check box and an existing LOGO file are needed.
  if (p.新GOM修改图标.checked && IsSourceFile(p.LOGO.text)) plan.ReplaceIcon(p.LOGO.text);
}

}  // namespace qx
