#pragma once
// Which engine a micro-client folder serves: GOM and GEE by their two sub-folders, the
// single-program kinds by the first executable below the folder that tells.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The kind an executable decides, from its version resource's FileDescription (exact
// letter case) or, failing that, its file name: WdClientServer → 996, 游戏微端服务器 → LEG,
// 游戏轻端下载程序 → HEG, a name (without extension) of mirpatchsvr in any case → BLUE;
// nullopt when it decides nothing.
std::optional<std::string_view> KindOfExecutable(std::string_view fileDescription, std::string_view fileName);

// Every *.exe (any letter case) in the folder and all its sub-folders, as folder + "\" +
// relative path, sorted ascending by the paths' GBK text. Links to folders are not
// followed.
std::vector<std::string> ExecutablesBelow(const std::string& folder);

// DetectKind: "GOM" when folder\UpdateServer\ and folder\UpdateGate\ are folders, else
// "GEE" for 微端程序\ and 微端网关\; else the first of ExecutablesBelow that decides (only
// version resources are read, and the walk stops at the first decision); else "未知".
std::string DetectKind(const std::string& folder);

}  // namespace qx
