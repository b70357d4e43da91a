/*
 * Builds the home tool bar for an engine family and routes its clicks. RebuildToolBar fills
 * page.首页.工具条 from ToolBarItems and, for kGee, the LF package list; RefreshHomePage adds the
 * process list. ToolBarClicked applies its checks in order and returns a HomeTask only for the
 * file operations, leaving other pages to context.openTab. PluginCollectionClicked hands the
 * plug-in collection to its own preparation. Tips come from a fixed table matched on exact item
 * text.
 */
#include "engine/home_toolbar.h"

#include <array>
#include <utility>

#include "common/filesys/list_files.h"
#include "common/platform/platform.h"
#include "common/ui/ui_port.h"
#include "engine/engine_context.h"
#include "engine/engine_family.h"
#include "engine/engine_page.h"
#include "engine/engine_unpack.h"
#include "engine/home_guards.h"
#include "engine/home_processes.h"
#include "engine/plugin_install.h"
#include "engine/strip_executables.h"

namespace qx {
namespace {

// Keyed by the exact item text; an item absent from this table gets an empty tip from ToolBarTip.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kTips = {{
    {"首页", "首页"},
    {"删除exedll", "删除所有*.exe\r\n删除所有*.dll\r\n去除所有文件和文件夹只读属性"},
    {"解压引擎", "解压对应引擎压缩包\r\n需要把压缩包放在软件目录"},
    {"安装插件", "安装选择的插件包\r\n请先解压整理的插件集合包"},
    {"预设配置", "预设配置\r\n路径、区名、端口、一些奇奇怪怪的配置"},
    {"预设登录器", "预设登录器\r\n快速设置登录器名、微端名、微端密码、列表、皮肤、logo等"},
    {"生成列表", "生成列表\r\n生成简易列表，支持自定义模板"},
    {"扩展功能", "调用扩展功能文件夹内的工具\r\n扩展的一些功能"},
    {"预设内挂", "预设内挂\r\nM2内挂控制，登录器默认内挂"},
}};

}  // namespace

// Any other family value, k996Pc included, takes the default and shows only the home item.
std::vector<std::string> ToolBarItems(int family) {
  switch (family) {
    case kOldGom:
      return {"首页",       "删除exedll", "解压引擎", "安装插件", "预设配置",
              "预设登录器", "预设内挂",   "生成列表", "扩展功能"};
    case kGee:
      return {"首页", "删除exedll", "解压引擎", "预设配置", "预设登录器", "预设内挂", "生成列表", "扩展功能"};
    case kNewGom:
      return {"首页", "删除exedll", "解压引擎", "预设配置", "预设登录器", "生成列表", "扩展功能"};
    default:
      return {"首页"};
  }
}

std::string_view ToolBarTip(std::string_view item) {
  for (const auto& [text, tip] : kTips)
    if (text == item) return tip;
  return {};
}

std::vector<std::string> LfPackages(const std::string& toolDir) {
  if (toolDir.empty()) return {};
  return ListFiles(toolDir, "引擎_LF*.zip", false, false, false);
}

void RebuildToolBar(EnginePage& page, const EngineContext& context, UiPort& ui) {
  page.首页.工具条 = ToolBarItems(page.选择夹);
  if (page.选择夹 == kGee) {
    page.首页.LF版本列表 = LfPackages(context.toolDir);
    // -1 means no selection when no LF package was found; otherwise the first package is
    // preselected.
    page.首页.LF版本 = page.首页.LF版本列表.empty() ? -1 : 0;
  } else if (page.选择夹 == k996Pc) {
    ui.ShowNotice(std::string(kWaitingNotice));
  }
}

void RefreshHomePage(EnginePage& page, const EngineContext& context, UiPort& ui) {
  RebuildToolBar(page, context, ui);
  RefreshProcessList(page, context, ui);
}

std::optional<HomeTask> ToolBarClicked(EnginePage& page, const EngineContext& context, UiPort& ui,
                                       std::string_view item) {
  if (item == kHomeItem) {
    page.配置选择夹 = kHomeTab;
    return std::nullopt;
  }
  // Every item but the home item needs a chosen server folder, so this check precedes all
  // operation branches.
  if (page.当前选择目录.empty()) {
    ui.ShowNotice(std::string(kChooseRootNotice));
    return std::nullopt;
  }
  if (item == "删除exedll") return PrepareRemoveExecutables(page, ui);
  if (item == "解压引擎" || item == "安装插件") {
    // Without a platform there is no archive tool, so the click does nothing and no notice is
    // shown.
    if (!context.platform) return std::nullopt;
    ArchiveTool& archives = context.platform->archives;
    return item == "解压引擎" ? PrepareUnpackEngine(page, context.toolDir, archives, ui)
                              : PrepareInstallPlugins(page, context.toolDir, archives, ui);
  }
  if ((item == "预设登录器" || item == "预设内挂") && page.当前登录器.empty()) {
    ui.ShowNotice(std::string(kChooseLauncherNotice));
    return std::nullopt;
  }
  // A missing handler, or one returning false, falls back to the home tab, so the page never stays
  // on a tab that did not open.
  if (!context.openTab || !context.openTab(item, context, ui)) page.配置选择夹 = kHomeTab;
  return std::nullopt;
}

std::optional<HomeTask> PluginCollectionClicked(EnginePage&, const EngineContext& context, UiPort& ui) {
  if (!context.platform) return std::nullopt;
  return PrepareUnpackPluginCollection(context.toolDir, context.platform->archives, ui);
}

}  // namespace qx
