#include "engine_window/engine_tabs.h"

#include "engine/assistant/assistant.h"
#include "engine/extension_page.h"
#include "engine/server_root.h"
#include "launcher/launcher_tab.h"
#include "launcher/server_list/server_list.h"

namespace qx {
namespace {

// By EngineTab.
constexpr std::array<EngineOperation, kEngineTabTitles.size()> kHandlers = {
    nullptr,              // 首页: the home page is shown, nothing is read
    OpenPresetConfigTab,  // 预设配置: enabling, version paths, version information
    OpenLauncherTab,      // 预设登录器: launcher settings, enabling, backup material
    PrepareServerListPage,  // 生成列表: templates and the address history listed
    OpenExtensionTab,     // 扩展功能: the extension tools listed
    OpenAssistantTab,     // 预设内挂: the check lists built for the family
};

}  // namespace

int EngineTabOf(std::string_view title) {
  for (std::size_t tab = 0; tab < kEngineTabTitles.size(); ++tab)
    if (kEngineTabTitles[tab] == title) return static_cast<int>(tab);
  return -1;
}

EngineOperation TabSwitchHandler(int tab) {
  return tab >= 0 && tab < static_cast<int>(kHandlers.size()) ? kHandlers[tab] : nullptr;
}

void SwitchEngineTab(EnginePage& page, const EngineContext& context, UiPort& ui) {
  if (const EngineOperation handler = TabSwitchHandler(page.配置选择夹)) handler(page, context, ui);
}

}  // namespace qx
