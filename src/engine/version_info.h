#pragma once
// Read version information (引擎_配置_读取版本信息): the "预设配置" page filled from the
// server's own Config.ini, and the dynamic-address switch.
#include <string>
#include <vector>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct EnginePage;
struct EngineConfigPage;

// Reads every row for page.选择夹 from page.当前选择目录's files; missing files and items
// read as empty boxes and unchecked checks. Nothing happens without a ServerRoot.
void ReadVersionInformation(EnginePage& page, const EngineContext& context, UiPort& ui);

// The files ReadVersionInformation reads for the family: ServerRoot's Config.ini, then
// the game gate's file.
std::vector<std::string> VersionInformationFiles(const std::string& serverRoot, int family);

// 引擎_配置_动态IP toggled: checked shows "127.0.0.1" in a disabled address box,
// unchecked puts back the remembered public address and enables the box.
void ToggleDynamicIp(EnginePage& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
