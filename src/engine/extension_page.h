#pragma once
// The "扩展功能" page of 引擎配置: the extension tools listed in 引擎_扩展工具表, started
// on the chosen ServerRoot, and added with 引擎_扩展工具_添加工具.
#include <string>

namespace qx {

class UiPort;
struct EngineContext;
struct EnginePage;

// The page opened: the tool list filled anew.
void OpenExtensionTab(EnginePage& page, const EngineContext& context, UiPort& ui);

// An item activated: starts the tool with ServerRoot as its argument; what went wrong is a
// notice.
void ExtensionToolActivated(EnginePage& page, const EngineContext& context, UiPort& ui, const std::string& name);

// The add button: asks for the program ("请选择支持命令行调用要创建快捷方式的工具"), makes
// its shortcut and fills the list anew; what went wrong is a notice.
void AddExtensionTool(EnginePage& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
