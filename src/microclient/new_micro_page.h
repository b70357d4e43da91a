#pragma once
// The new micro-client wizard 新建微端 as plain data: field names are the control names
// without their prefix (新建微端_路径 is 路径).
#include <string>
#include <string_view>

#include "microclient/micro_page.h"

namespace qx {

inline constexpr std::string_view kWizardTitle = "新建微端";
inline constexpr std::string_view kMicroFolderMark = "\\【微端】\\";
inline constexpr std::string_view kPackagePattern = "微端_*.zip";

struct NewMicroPage {
  EditCombo 盘符;    // items "X:\【微端】\"; text: the selected one
  std::string 路径;  // the new folder's name (or relative path) below it
  EditCombo 微端包;  // items: the package names in ToolDir; text: the selected one
  bool 需PAK = false;
  std::string PAK;  // the package list to copy: a PAK.TXT or a JpkList.TXT
};

}  // namespace qx
