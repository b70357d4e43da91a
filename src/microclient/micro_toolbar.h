#pragma once
// The tool bar 微端_工具条 of the micro-client window: its buttons, their hover hints and
// the actions that walk the selected rows (last to first).
#include <string_view>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

// The buttons, by their texts, in order.
inline constexpr std::string_view kMicroToolBarButtons[] = {"刷新",     "打开", "新建", "删除", "标题", "启动", "停止",
                                                            "自增启动", "显示", "隐藏", "定位", "排序", "搜索"};

// Over the count columns 1 and 2 of the list.
inline constexpr std::string_view kCountColumnHint = "蓝色为运行，蓝框不在本界面\r\n红色为停止";

// The hint of a button; empty for those without one (标题, 排序).
std::string_view MicroToolBarHint(std::string_view button);

// 启动, 停止, 自增启动: the action for every selected row, last to first, then the
// selection cleared.
void StartSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui);
void StopSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui);
void IncrementSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui);

// 显示 / 隐藏: ShowMicroServerWindows for every selected row's folder, last to first.
void ShowSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui, bool show);

// The 定位 menu: "微端目录" opens each selected row's existing folder in the file manager,
// "补丁目录" its existing patch folder (client folder + "\" + patch folder).
inline constexpr std::string_view kLocateItems[] = {"微端目录", "补丁目录"};
void LocateMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui, std::string_view item);

}  // namespace qx
