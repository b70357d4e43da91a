/*
 * Turns the launcher page into a LauncherPlan and then runs it. A plan is an ordered list of Setup
 * items, items of other sections, copies, removals and notices, or a refusal. PlanLauncherWrite
 * checks the launcher folder first and then dispatches by family: GEE and old GOM plan their
 * Config.ini items through PlanGee and PlanOldGom, new GOM goes through PlanNewGom, and each then
 * adds the map and resource-list steps. Some steps read the folder's current Config.ini to decide
 * what to plan, but planning writes nothing. WriteLauncherConfiguration builds the input, executes
 * the plan and reports through the UI.
 */
#include "launcher/launcher_writer.h"

#include <array>

#include "common/filesys/folder_ops.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/profile/profile_file.h"
#include "common/ui/ui_port.h"
#include "engine/engine_family.h"
#include "engine/server_root.h"
#include "engine/version_paths.h"
#include "launcher/brand_blocks.h"
#include "launcher/launcher_page.h"
#include "launcher/launcher_pages.h"
#include "launcher/list_address.h"
#include "launcher/new_gom_launcher.h"
#include "launcher/resource_lists.h"

namespace qx {
namespace {

// Checks are written as 1 or 0, which ReadRows turns back into a check on the next read.
std::string On(const CheckBox& check) { return check.checked ? "1" : "0"; }

// An empty password box plans nothing, so the launcher's stored password stays rather than being
// cleared.
void PasswordItems(const LauncherPage& p, LauncherPlan& plan) {
  if (!p.登录密码.text.empty()) plan.Setup("RunGatePassword", p.登录密码.text);
  if (!p.微端密码.text.empty()) plan.Setup("更新密码", p.微端密码.text);
}

// The limits both launchers share after their own default-resolution items; a stale
// resolution list would override them.
void ResolutionLimits(LauncherPlan& plan) {
  plan.Setup("MinPelsWidth", "800");
  plan.Setup("MaxPelsWidth", "1920");
  plan.Setup("MinPelsHeight", "600");
  plan.Setup("MaxPelsHeight", "1080");
  plan.Remove("ResolvingPower.txt");
}

// GEE: the lists as TCP host, port and file, or as addresses.
void GeeLists(const LauncherPage& p, LauncherPlan& plan) {
  // With TCP on, each list address is split into host, port and file. An address that does not
  // split leaves that list's three TCP items unplanned, and the two plain address items are set
  // empty.
  if (p.TCP列表.checked) {
    const auto tcpItems = [&plan](const std::string& address, const std::string& which) {
      const std::optional<ListAddressParts> parts = SplitListAddress(address);
      if (!parts) return;
      plan.Setup(which + "TCP列表服务器", parts->host);
      plan.Setup(which + "TCP端口", parts->port);
      plan.Setup(which + "TCP配置文件", parts->file);
    };
    tcpItems(p.默认列表.text, "主");
    tcpItems(p.备用列表.text, "备用");
    plan.Setup("配置文件", "");
    plan.Setup("备用地址", "");
    return;
  }
  // Without TCP, the addresses are written as typed and all six TCP items are set empty, so no
  // earlier TCP host remains.
  plan.Setup("配置文件", p.默认列表.text);
  plan.Setup("备用地址", p.备用列表.text);
  for (const char* which : {"主", "备用"})
    for (const char* item : {"TCP列表服务器", "TCP端口", "TCP配置文件"}) plan.Setup(std::string(which) + item, "");
}

// Bag comparison only where the launcher has none yet: existing non-zero values stay.
void GeeBagComparison(const std::string& launcherDir, LauncherPlan& plan) {
  const std::string config = launcherDir + "Config.ini";
  // A missing key reads as 0 and is then planned. If an index is already there (e.g. 5), the
  // index, count and play time all keep their current values.
  if (ReadItem(config, "Setup", "ShowAniBagCompareImg", "0") == "0") plan.Setup("ShowAniBagCompareImg", "1");
  if (ReadItem(config, "Setup", "ShowAniBagCompareImgIndex", "0") != "0") return;
  plan.Setup("ShowAniBagCompareImgIndex", "1182");
  plan.Setup("ShowAniBagCompareImgCount", "1");
  plan.Setup("ShowAniBagCompareImgPlayTime", "1000");
}

void GeeNumberUnits(LauncherPlan& plan) {
  plan.Setup("HPMPPercentShow", "1");
  plan.Setup("ShowMaxUnit", "0");
  for (const std::string area : {"MainUILevel", "ScreenGreenInfo", "UserInfoWin", "HintInfoWin", "BonusPoint"}) {
    plan.Setup(area + "ShowUnit", "1");
    for (const char* unit : {"G", "M", "E", "W"}) plan.Setup(area + "AttrUnit" + unit, unit);
    plan.Setup(area + "UnitLowValue", "100000");
  }
  for (const char* unit : {"G", "M", "E", "W"}) plan.Setup(std::string("BigNumAttrUnit") + unit, unit);
  plan.Setup("BigNumUnitLowValue", "100000");
  plan.Setup("HealthNumberUnitLowValue", "100000");
  plan.Setup("ShowHPUnitLowValue", "100000");
  constexpr std::array<const char*, 18> kUnitNames = {"万",     "亿",     "兆",     "京",       "垓",   "秭",
                                                      "穰",     "沟",     "涧",     "正",       "载",   "极",
                                                      "恒河沙", "阿僧祇", "那由他", "不可思议", "无量", "大数"};
  // ShowMaxUnit is set in two sections with different values: 0 under Setup above, 17 under
  // NumberUnit here.
  plan.Item("Config.ini", "NumberUnit", "ShowMaxUnit", "17");
  // The unit names are numbered from 1, so NumUnitText1 through NumUnitText18 follow kUnitNames in
  // order.
  for (std::size_t i = 0; i < kUnitNames.size(); ++i)
    plan.Item("Config.ini", "NumberUnit", "NumUnitText" + std::to_string(i + 1), kUnitNames[i]);
  for (const std::string area :
       {"MainUINum", "ScreenGreenInfo", "CrownNum", "UserInfoWin", "HintInfoWin", "BonusPoint", "BigNum", "ShowHP"}) {
    plan.Item("Config.ini", "NumberUnit", area + "UnitLowV", "10");
    plan.Item("Config.ini", "NumberUnit", area + "UnitLowU", "0");
  }
}

void PlanGee(const LauncherPage& p, const LauncherWriteInput& in, LauncherPlan& plan) {
  plan.Setup("Resources目录", p.补丁目录.text);
  plan.Setup("快捷方式", p.登录器名.text);
  plan.Setup("多开数量", p.多开数量.text);
  // Without a desktop in drive form, SaveFilePath keeps its current value and a notice says so.
  if (in.desktop.empty())
    plan.Notice(std::string(kDesktopUnmappedNotice));
  else
    plan.Setup("SaveFilePath", in.desktop);
  if (p.微端开关.checked) {  // switched off, the launcher keeps its earlier mode
    plan.Setup("OnlyUpdateLogin", "1");
    plan.Setup("ClientDirName", p.微端目录.text);
  }
  plan.Setup("游戏光标", p.鼠标光标.text);
  plan.Setup("背景图片", p.启动背景.text);
  plan.Setup("快捷方式图标", p.LOGO.text);
  if (p.LF窗口图标.checked) plan.Setup("游戏图标", p.LOGO.text);
  PasswordItems(p, plan);
  if (p.默认分辨率.checked) {
    plan.Setup("ScreenWidth", "1024");
    plan.Setup("ScreenHeight", "768");
    ResolutionLimits(plan);
  }
  GeeLists(p, plan);
  // The skin is copied into loginskin only when IsSourceFile accepts its text; otherwise nothing
  // of the skin is planned.
  if (!p.皮肤.text.empty() && IsSourceFile(p.皮肤.text)) plan.Copy(p.皮肤.text, "loginskin");
  const bool enterprise = p.企业微端.checked;
  // The enterprise check sets all three update items together, 1/60/10 on and 0/12/2 off; unlike
  // the micro-client switch, these are written either way.
  plan.Setup("UpdateHighSpeed", enterprise ? "1" : "0");
  plan.Setup("UpdateThreadCount", enterprise ? "60" : "12");
  plan.Setup("UpdateQueueCount", enterprise ? "10" : "2");
  plan.Setup("LoginCloseAllGame", On(p.关闭所有游戏));
  // Bag comparison reads the launcher's current Config.ini, which is why the launcher folder is
  // passed along.
  if (p.默认背包对比.checked) GeeBagComparison(in.launcherDir, plan);
  if (p.默认数字单位.checked) GeeNumberUnits(plan);
}

void PlanOldGom(const LauncherPage& p, const LauncherWriteInput& in, LauncherPlan& plan) {
  plan.Setup("ResourcesDir", p.补丁目录.text);
  plan.Setup("快捷方式", p.登录器名.text);
  plan.Setup("多开数量", p.多开数量.text);
  // Both items follow the micro-client check; unlike GEE, old GOM writes them when the check is
  // off too.
  plan.Setup("微端模式", On(p.微端开关));
  plan.Setup("自命名目录名", On(p.微端开关));
  plan.Setup("指定客户端目录名", p.微端目录.text);
  PasswordItems(p, plan);
  if (p.默认分辨率.checked) {
    plan.Setup("ScreenMode", "1");
    ResolutionLimits(plan);
  }
  plan.Setup("背景图片", p.启动背景.text);
  // An empty loading text leaves LoadResMsg as the launcher has it.
  if (!p.启动文字.text.empty()) plan.Setup("LoadResMsg", p.启动文字.text);
  // The brand blocks are planned last, after every Setup item above.
  PlanBrandBlocks(p, in.launcherDir, plan);
}

// The map list and the resource lists, into target inside the launcher folder.
void PlanMapAndClientSteps(const LauncherPage& p, const LauncherWriteInput& in, const std::string& target,
                           ResourceListForm form, LauncherPlan& plan) {
  const std::string& patch = p.补丁目录.text;
  const std::string client = WithTrailingBackslash(p.文件客户端.text);
  // Each checked step that lacks the patch folder gives its own notice, and the other step still
  // runs.
  if (p.遍历MAP.checked) {
    // The patch folder is checked before the server root, so with both missing only the patch
    // notice appears.
    if (patch.empty())
      plan.Notice(std::string(kMapNoPatchNotice));
    else if (in.serverRoot.empty())
      plan.Notice(std::string(kMapNoServerNotice));
    else
      PlanMapList(patch, client, in.serverRoot, target, plan);
  }
  if (p.修改文件客户端.checked) {
    if (patch.empty())
      plan.Notice(std::string(kClientNoPatchNotice));
    else
      PlanResourceLists(patch, client, in.launcherDir, target, form, plan);
  }
}

}  // namespace

LauncherPlan PlanLauncherWrite(const LauncherPage& page, const LauncherWriteInput& input) {
  LauncherPlan plan;
  // An empty or non-existent folder refuses the whole write before any family's steps are planned.
  if (input.launcherDir.empty()) {
    plan.Refuse(std::string(kChooseLauncherFolderNotice));
    return plan;
  }
  if (!IsFolder(input.launcherDir)) {
    plan.Refuse(std::string(kMissingLauncherFolderNotice) + input.launcherDir);
    return plan;
  }
  switch (input.family) {
    case kGee:
      PlanGee(page, input, plan);
      // GEE and old GOM put their lists directly in the launcher folder, which the empty target
      // means.
      PlanMapAndClientSteps(page, input, "", ResourceListForm::kGee, plan);
      break;
    case kOldGom:
      // A 宏图 account refusal stops old GOM before anything else is planned.
      if (const std::string refusal = HongTuAccountRefusal(page); !refusal.empty()) {
        plan.Refuse(refusal);
        break;
      }
      PlanOldGom(page, input, plan);
      PlanMapAndClientSteps(page, input, "", ResourceListForm::kGom, plan);
      break;
    case kNewGom: {
      const std::optional<std::string> ruleFolder = PlanNewGom(page, input, plan);
      // PlanNewGom reports a missing or incomplete record by refusing. When it returns a folder,
      // that folder is where the map and resource lists go.
      if (!plan.refusal.empty()) break;
      if (ruleFolder) PlanMapAndClientSteps(page, input, *ruleFolder, ResourceListForm::kGom, plan);
      // The icon step is planned whether or not a rule folder was returned.
      PlanNewGomIcon(page, plan);
      break;
    }
    default:
      break;  // 996PC: nothing is written, only "完成" is shown
  }
  return plan;
}

std::string DesktopInDriveForm(const std::string& desktop) {
  // Empty text and paths not starting with / pass through unchanged; only a host path is mapped
  // through the current drive map.
  if (desktop.empty() || !desktop.starts_with('/')) return desktop;
  return CurrentDriveMap().ToWindows(desktop);
}

LauncherWriteReport WriteLauncherConfiguration(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  // A folder typed into the combo may lack its backslash.
  const LauncherWriteInput input{LauncherDirOf(page), page.当前选择目录, page.选择夹,
                                 DesktopInDriveForm(context.desktopFolder ? context.desktopFolder() : "")};
  const LauncherPlan plan = PlanLauncherWrite(page.登录器, input);
  if (!plan.refusal.empty()) {
    ui.ShowNotice(plan.refusal);
    return {{}, {}, true};
  }
  LauncherWriteReport report = ExecuteLauncherActions(input.launcherDir, plan.actions);
  // After an early stop only the stop is told: the planned steps' notices never happened.
  if (!report.stopped) {
    // Planning problems are placed ahead of execution problems, so they are shown first.
    report.problems.insert(report.problems.begin(), plan.problems.begin(), plan.problems.end());
    for (const std::string& notice : plan.notices) ui.ShowNotice(notice);
  }
  for (const std::string& problem : report.problems) ui.ShowNotice(problem);
  if (!report.failed.empty()) ui.ShowNotice(WriteFailureNotice(report.failed));
  // 完成 comes last, only when report.Ok() holds.
  if (report.Ok()) ui.ShowNotice("完成");
  return report;
}

}  // namespace qx
