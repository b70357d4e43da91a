#pragma once
// The "预设内挂" page of the engine configuration window, as plain data: the two fixed
// checks, the three check lists and the page of 内挂配置选择夹 shown.
#include <string>
#include <vector>

#include "tool/page_fields.h"

namespace qx {

// One item of a check list: the switch's label, the key it is stored under (the key of
// the row the item was built from) and its check mark.
struct AssistantItem {
  std::string label;
  std::string key;
  bool checked = false;
  // What the list shows: three blanks, then the label.
  std::string Text() const { return "   " + label; }
};

struct AssistantPage {
  CheckBox 允许内挂, 仿及时雨;
  std::vector<AssistantItem> 内挂页面;  // the assistant pages (ClientConfigTabSheetVisible…)
  std::vector<AssistantItem> 内挂控制;  // "M2内挂控制" (ClientConfig…)
  std::vector<AssistantItem> 默认内挂;  // "登录器默认内挂" (Checked…)
  int 内挂配置选择夹 = 0;               // 0 "M2内挂控制", 1 "登录器默认内挂"
  // What the lists were built for; builtFamily -1: not built yet.
  int builtFamily = -1;
  std::string builtRoot, builtLauncher;
};

}  // namespace qx
