#pragma once
// What the micro-client window shows, as plain data: the list 超列_微端列表, the one
// micro-client shown (CurrentMicroClient), the configuration panel (微端配置_…) and the
// multi-machine layout (微端_多机_…) on the two pages of 微端_配置选择夹. Field names are
// the control names without their prefix (微端配置_IP is 配置.IP).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_page.h"

namespace qx {

// The window the micro-client message boxes belong to; their title.
inline constexpr std::string_view kMicroWindowTitle = "微端管理";

// MicroServerKind: the engine a micro-client folder serves.
inline constexpr std::string_view kKindGom = "GOM";
inline constexpr std::string_view kKindGee = "GEE";
inline constexpr std::string_view kKind996 = "996";
inline constexpr std::string_view kKindLeg = "LEG";
inline constexpr std::string_view kKindHeg = "HEG";
inline constexpr std::string_view kKindBlue = "BLUE";
inline constexpr std::string_view kKindUnknown = "未知";

// What a value the kind's file lacks reads as.
inline constexpr std::string_view kReadFailure = "错误";
// What the patch finder puts in the field when the package list names no patch folder.
inline constexpr std::string_view kPatchFolderFailure = "补丁文件夹错误";

// The values read for one micro-client; fields the kind has no source for stay empty.
struct MicroClientSettings {
  std::string kind;
  std::string password, clientFolder, patchFolder, host;
  std::string serverPort, microPort, listPort;
  std::string gateText, gateAddress;
  std::string programCount = "0", gateCount = "0";
};

// The status picture of the count cells 1 and 2.
enum class RunIcon { kStopped, kWindowed, kNoWindow };

struct CountStatus {
  Argb colour = kTakenColour;  // red: stopped; blue (kRunningColour): running
  RunIcon icon = RunIcon::kStopped;
};

// One row of 超列_微端列表.
enum MicroColumn {
  kFolderColumn = 0,
  kProgramCountColumn,
  kGateCountColumn,
  kKindColumn,
  kClientColumn,
  kPatchColumn,
  kListPortColumn,
  kMicroPortColumn,
  kServerPortColumn,
  kMicroColumnCount
};
struct MicroClientRow {
  std::array<std::string, kMicroColumnCount> cells;
  std::array<CountStatus, 2> status;  // of the program and gate count cells
};

// The eight items of 微端配置_微端密码, by index: 0 "随机生成", then the kinds' defaults.
inline constexpr std::array<std::string_view, 8> kPasswordItems = {"随机生成", "RoadToSky", "KupT7", "381Q5",
                                                                   "Q3R6",     "LzzP9",     "LuuR8", "WQBT9"};

// The configuration panel (微端配置_…).
struct MicroConfigPanel {
  TextBox 微端目录, 微端类型;
  EditCombo 微端密码{{}, {kPasswordItems.begin(), kPasswordItems.end()}};
  EditCombo 客户端文件夹;  // items: the client-folder candidates
  TextBox 补丁文件夹;      // the button 微端配置_补丁 follows its enabling
  TextBox IP;              // the button 微端配置_外网IP follows its enabling
  TextBox 服务器端口, 微端端口, 列表端口;
  TextBox 网关文本;
  TextBox 端口修改值;
  EditCombo 选择预设;
};

// One row of 微端_多机_树形框: IP, 程序, 连接, 关键字. Row 0 is the gate, the rest servers.
using LayoutRow = std::array<std::string, 4>;
enum LayoutColumn { kLayoutIp = 0, kLayoutProgram, kLayoutConnect, kLayoutKeyword };

struct MultiMachineLayout {
  std::vector<LayoutRow> 树形框 = std::vector<LayoutRow>(2);  // never fewer than two rows
  int 当前行 = -1;                                            // -1: no current row
  CheckBox 做网关{true}, 做程序{true};                        // both start checked: this machine runs both programs
};

// The pages of 微端_配置选择夹.
enum MicroTab { kMicroConfigTab = 0, kMultiMachineTab = 1 };

// The whole window.
struct MicroPage {
  std::vector<MicroClientRow> 微端列表;  // 超列_微端列表
  int 当前行 = -1;                       // its current row; -1 when none
  std::vector<int> SelectedRows;         // the selected rows, ascending
  std::string CurrentMicroClient;        // the one selected folder, ends in "\"; empty: none or several
  int 配置选择夹 = kMicroConfigTab;      // 微端_配置选择夹
  MicroConfigPanel 配置;                 // 微端配置_…
  MultiMachineLayout 多机;               // 微端_多机_…
  std::string 日志框;                    // the log box: each line ends in CR LF
};

}  // namespace qx
