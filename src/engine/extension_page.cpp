/*
 * Handlers of the "扩展功能" page. Opening the tab and adding a tool both rebuild 扩展工具表 from the tool
 * folder with ListExtensionTools. Activating an item starts that tool on the chosen server root.
 * The start and add handlers do nothing when the context has no platform.
 */
#include "engine/extension_page.h"

#include "common/platform/platform.h"
#include "common/ui/ui_port.h"
#include "engine/engine_context.h"
#include "engine/engine_page.h"
#include "tool/extension_tools.h"

namespace qx {

void OpenExtensionTab(EnginePage& page, const EngineContext& context, UiPort&) {
  page.配置选择夹 = kExtensionTab;
  page.扩展工具表 = ListExtensionTools(context.toolDir);
}

void ExtensionToolActivated(EnginePage& page, const EngineContext& context, UiPort& ui, const std::string& name) {
  if (!context.platform) return;
  const ToolStartOutcome outcome =
      StartTool(context.toolDir, name, page.当前选择目录, context.platform->programs, &context.platform->registry);
  if (!outcome.notice.empty()) ui.ShowNotice(outcome.notice);
}

void AddExtensionTool(EnginePage& page, const EngineContext& context, UiPort& ui) {
  if (!context.platform) return;
  const std::string program = ui.ChooseOpenFile(std::string(kAddToolTitle), {});
  const AddToolOutcome outcome = AddToolShortcut(context.toolDir, program, context.platform->shell);
  // A failed add only shows its notice and leaves the list as it was; the list is rebuilt only
  // after a shortcut was made.
  if (!outcome.notice.empty()) return ui.ShowNotice(outcome.notice);
  page.扩展工具表 = ListExtensionTools(context.toolDir);
}

}  // namespace qx
