#pragma once
// The two built-in "默认" presets, rewritten whenever the engine configuration window opens.
#include <string>

namespace qx {

// GBK bytes of 默认.引擎预设: "[引擎配置]" and 44 key=value lines, CR LF between lines,
// none after the last (859 bytes).
std::string BuiltInEnginePreset();

// GBK bytes of 默认.登录器预设: "[登录器配置]" and 14 key=value lines, each ending in
// CR LF (260 bytes).
std::string BuiltInLauncherPreset();

}  // namespace qx
