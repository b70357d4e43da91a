#pragma once
// The "生成列表" page of the engine configuration window, as plain data. Field names are
// the control names without their prefix 引擎_列表_.
#include <string>

#include "tool/page_fields.h"

namespace qx {

inline constexpr const char* kInitialTemplateName = "默认模板.TXT";

struct ServerListPage {
  TextBox 名称, 服务端IP, 服务端端口, 微端IP, 微端端口;
  EditCombo 模板{kInitialTemplateName, {}};  // the template's file name in 列表备份
  EditCombo 微端记录;                        // the micro-client address history
  std::string 文本;                          // the template text
};

}  // namespace qx
