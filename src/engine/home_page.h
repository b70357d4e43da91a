#pragma once
// The home page "首页" of 引擎配置 as plain data: the tool bar, the process list, the old
// GOM plug-in choices, the LF package list and the GEE package option.
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/process_system.h"

namespace qx {

// The combo items that install nothing.
inline constexpr std::string_view kNoPlugin = "不安装";

// One row of 引擎_进程列表.
struct ProcessRow {
  std::string name;   // "进程": the executable's file name
  ProcessId pid = 0;  // "PID"
  std::string path;   // the executable path the row was listed by

  bool operator==(const ProcessRow&) const = default;
};

// The option buttons LF引擎, GXX引擎 and V8引擎: the package the GEE family unpacks.
enum class GeeEngine { kLf, kGxx, kV8 };

struct HomePage {
  std::vector<std::string> 工具条;       // 引擎_工具条: the items' texts, in order
  std::vector<ProcessRow> 进程列表;      // 引擎_进程列表
  std::string 老GOM功能插件{kNoPlugin};  // 引擎_老GOM功能插件
  std::string 老GOM反挂插件{kNoPlugin};  // 引擎_老GOM反挂插件
  std::vector<std::string> LF版本列表;   // items of 引擎_LF版本
  int LF版本 = -1;                       // its selected item; -1: none
  GeeEngine 引擎选项 = GeeEngine::kLf;   // LF引擎 is set at start

  // The selected item of 引擎_LF版本; empty when none is selected.
  std::string SelectedLfVersion() const {
    return LF版本 >= 0 && LF版本 < static_cast<int>(LF版本列表.size()) ? LF版本列表[LF版本] : std::string();
  }
};

}  // namespace qx
