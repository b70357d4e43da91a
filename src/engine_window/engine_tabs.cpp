#include "engine_window/engine_tabs.h"

#include "engine/assistant/assistant.h"
#include "engine/extension_page.h"
#include "engine/server_root.h"
#include "launcher/launcher_tab.h"
#include "launcher/server_list/server_list.h"

namespace qx {
namespace {

// A page's handler, which takes the engine's or the launcher's part of the window.
template <auto Handler>
void Open(EngineWindowPage& page, const EngineContext& context, UiPort& ui) {
  Handler(page, context, ui);
}

}  // namespace

// By EngineTab.
constexpr std::array<EngineTabRow, 6> kEngineTabs = {{
    {"首页", nullptr},                          // the home page is shown, nothing is read
    {"预设配置", Open<OpenPresetConfigTab>},    // enabling, version paths, version information
    {"预设登录器", Open<OpenLauncherTab>},      // launcher settings, enabling, backup material
    {"生成列表", Open<PrepareServerListPage>},  // templates and the address history listed
    {"扩展功能", Open<OpenExtensionTab>},       // the extension tools listed
    {"预设内挂", Open<OpenAssistantTab>},       // the check lists built for the family
}};

int EngineTabOf(std::string_view title) {
  for (std::size_t tab = 0; tab < kEngineTabs.size(); ++tab)
    if (kEngineTabs[tab].title == title) return static_cast<int>(tab);
  return -1;
}

EngineOperation TabSwitchHandler(int tab) {
  return tab >= 0 && tab < static_cast<int>(kEngineTabs.size()) ? kEngineTabs[tab].open : nullptr;
}

void SwitchEngineTab(EngineWindowPage& page, const EngineContext& context, UiPort& ui) {
  if (const EngineOperation handler = TabSwitchHandler(page.配置选择夹)) handler(page, context, ui);
}

EngineContext WithPageSwitching(EngineContext context, EngineWindowPage& page) {
  context.openTab = [&page](std::string_view title, const EngineContext& current, UiPort& ui) {
    const int tab = EngineTabOf(title);
    if (tab < 0) return false;
    page.配置选择夹 = tab;
    SwitchEngineTab(page, current, ui);
    return true;
  };
  return context;
}

}  // namespace qx
