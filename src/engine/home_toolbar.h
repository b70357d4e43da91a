#pragma once
// The home page's tool bar 引擎_工具条: its items per engine family with their tips, the
// LF package list of the GEE family, and what a click on an item does.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/home_task.h"

namespace qx {

class UiPort;
struct EngineContext;
struct EnginePage;

inline constexpr std::string_view kHomeItem = "首页";
inline constexpr int kHomeItemWidth = 50;  // "首页"; every other item is kToolItemWidth wide at least
inline constexpr int kToolItemWidth = 40;
inline constexpr std::string_view kPluginCollectionTip =
    "解压软件目录下 插件_GOM.ZIP\r\n此插件集合包为个人整理\r\n压缩包内不改变目录结构可随意修改文件";
inline constexpr std::string_view kWaitingNotice = "等待开发";

// The items of the family, "首页" first.
std::vector<std::string> ToolBarItems(int family);

// The tip of an item; empty for an unknown item.
std::string_view ToolBarTip(std::string_view item);

// The files of ToolDir named 引擎_LF*.zip (any letter case), no sub-folders, in the file
// system's name order.
std::vector<std::string> LfPackages(const std::string& toolDir);

// On every family change: the items of page.选择夹; for GEE系 the LF list refilled with
// its first item selected; for 996PC the notice "等待开发".
void RebuildToolBar(EnginePage& page, const EngineContext& context, UiPort& ui);

// After each recognition: the tool bar and the process list.
void RefreshHomePage(EnginePage& page, const EngineContext& context, UiPort& ui);

// A tool bar item clicked (its text decides, the first rule wins): "首页" shows page 0 and
// runs nothing; without a ServerRoot "请选择版本目录"; "删除exedll", "解压引擎" and
// "安装插件" check and ask, then give the task that does the work; "预设登录器" and
// "预设内挂" without a LauncherDir say "请选择登录器目录"; any other item shows the page
// of that title and runs its page handler (no such page: page 0). A task is given only
// for the three operations, and only when they are to go ahead.
std::optional<HomeTask> ToolBarClicked(EnginePage& page, const EngineContext& context, UiPort& ui,
                                       std::string_view item);

// 引擎_解压插件包 clicked: the task that unpacks the plug-in collection, when its package
// is there.
std::optional<HomeTask> PluginCollectionClicked(EnginePage& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
