#pragma once
// The 删除 menu: selected micro-clients removed from the list, optionally with their
// folders and their patch folders deleted, after one question and behind guards.
#include <string>
#include <string_view>
#include <vector>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kRemoveItems[] = {"管理列表", "管理列表+微端目录", "管理列表+微端目录+补丁目录"};
inline constexpr std::string_view kRemoveFailedTitle = "删除失败";

// What one removal deletes, for the question and the guards.
struct RemovalTargets {
  std::string folder;   // the micro-client folder, when 微端目录 is chosen
  std::string patch;    // client folder + "\" + patch folder, when 补丁目录 is chosen
  std::string refusal;  // why the row is left alone; empty when it may go
};

// The targets of a row for the item: the patch folder of the kind's own files (C and R of
// ClientAndPatchFolders joined with a backslash). Refused: R empty, "错误" in any form or
// not a relative folder of plain names; C empty, "错误" in any form or not a drive path
// ("D:\..."); an existing patch folder not strictly below C once both are resolved; a
// target that is a drive root or holds ToolDir.
RemovalTargets RemovalTargetsOf(const MicroClientRow& row, std::string_view item, const std::string& toolDir);

struct RemoveReport {
  int removed = 0;                           // rows taken off the list
  std::vector<std::string> refused, failed;  // the refusal and failure texts told
  bool declined = false;                     // the question was answered No
};

// The item chosen, for every selected row, last to first. Refused rows are told in a box
// "删除失败" with the reason and stay whole. Before any folder is deleted one Yes/No
// question names them all; No leaves everything as it was. A folder that cannot be
// deleted is told ("删除失败", the folder) and its row still goes. The selection is
// cleared; the registry file is not written.
RemoveReport RemoveMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui, std::string_view item);

}  // namespace qx
