#pragma once
// The pages of 引擎配置选择夹 and what switching to each of them runs: one row per page,
// its title and the handler of the module the page belongs to (engine or launcher). The window
// runs the dispatch on every switch and once when it is created, so the first page shows
// the current settings.
#include <array>
#include <string_view>

#include "engine/engine_context.h"
#include "engine_window/engine_window_page.h"

namespace qx {

class UiPort;

using EngineOperation = void (*)(EngineWindowPage& page, const EngineContext& context, UiPort& ui);

// One page of the window: its title and what switching to it runs (nullptr: nothing).
struct EngineTabRow {
  std::string_view title;
  EngineOperation open;
};

// The pages, in order (EngineTab).
extern const std::array<EngineTabRow, 6> kEngineTabs;

// The page whose title is title; -1 when no page has it.
int EngineTabOf(std::string_view title);

// What switching to the page runs; nullptr for a page that runs nothing ("首页").
EngineOperation TabSwitchHandler(int tab);

// The page switched to is page.配置选择夹: runs its handler, if it has one.
void SwitchEngineTab(EngineWindowPage& page, const EngineContext& context, UiPort& ui);

// The context with the home page's tool bar opening the window's pages by their titles,
// on page.
EngineContext WithPageSwitching(EngineContext context, EngineWindowPage& page);

}  // namespace qx
