#pragma once
// The pages of 引擎配置选择夹 and what switching to each of them runs: one handler per
// page, found by the page's title. The window runs the dispatch on every switch and once
// when it is created, so the first page shows the current settings.
#include <array>
#include <string_view>

#include "engine/engine_context.h"
#include "engine/engine_page.h"

namespace qx {

class UiPort;

using EngineOperation = void (*)(EnginePage& page, const EngineContext& context, UiPort& ui);

// Titles of the pages, in order (EngineTab).
inline constexpr std::array<std::string_view, 6> kEngineTabTitles = {"首页",     "预设配置", "预设登录器",
                                                                     "生成列表", "扩展功能", "预设内挂"};

// The page whose title is title; -1 when no page has it.
int EngineTabOf(std::string_view title);

// What switching to the page runs; nullptr for a page that runs nothing ("首页").
EngineOperation TabSwitchHandler(int tab);

// The page switched to is page.配置选择夹: runs its handler, if it has one.
void SwitchEngineTab(EnginePage& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
