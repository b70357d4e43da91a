#pragma once
// The controls of the "预设登录器" page by name, the client-count box's range and the
// family-dependent enabling.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_page.h"

namespace qx {

inline constexpr const char* kLauncherPrefix = "引擎_登录器_";

// One control of the page: its name (引擎_登录器_皮肤) and its box, check or combo.
struct LauncherControl {
  std::string name;
  TextBox* box = nullptr;
  CheckBox* check = nullptr;
  EditCombo* combo = nullptr;
};

// Every control of the page, in the order the page shows them.
std::vector<LauncherControl> LauncherPageControls(LauncherPage& page);

// 引擎_登录器_多开数量 after a change by the user: above 8 becomes "8", below 1 (text that
// is not a number included) "1"; otherwise nullopt (left as typed).
std::optional<std::string> ClampedClientCount(std::string_view text);

// The loading text exists for every launcher but the GEE family's.
void ApplyLauncherEnabling(LauncherPage& page, int family);

}  // namespace qx
