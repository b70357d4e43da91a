#pragma once
// The controls of the "预设配置" page by name, the port list and the family-dependent
// enabling.
#include <array>
#include <string>
#include <vector>

#include "engine/engine_page.h"

namespace qx {

inline constexpr const char* kConfigPrefix = "引擎_配置_";

// One control of the page: its name (引擎_配置_区名) and either its box or its check.
struct PageControl {
  std::string name;
  TextBox* box = nullptr;
  CheckBox* check = nullptr;
};

// Every control of the page, in the order the page lists them.
std::vector<PageControl> ConfigPageControls(EngineConfigPage& page);

// The 29 port boxes in the fixed order of Modify ports and Check ports, with their names.
inline constexpr std::size_t kPortBoxCount = 29;
struct PortBox {
  std::string name;
  TextBox* box;
};
std::array<PortBox, kPortBoxCount> PortBoxes(EngineConfigPage& page);

// Enables the controls only family "GEE系" has (login gate 2, the game gates' database
// ports, multi-threaded gates, the log transport) and the web ports only "新GOM" has;
// disables them for the other families.
void ApplyFamilyEnabling(EngineConfigPage& page, int family);

}  // namespace qx
