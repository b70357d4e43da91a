/*
 * Gives the tool bar's hover hints and runs its buttons' per-row actions over the selected rows.
 * Each action goes through WalkSelected, which copies SelectedRows and visits them from the last
 * index to the first, skipping indices no longer inside the list. Start, stop and increment clear
 * the selection afterwards; show, hide and locate leave it as it was.
 */
#include "microclient/micro_toolbar.h"

#include <utility>

#include "common/filesys/folder_ops.h"
#include "common/paths/host_path.h"
#include "common/platform/platform.h"
#include "microclient/micro_process.h"
#include "microclient/micro_selection.h"
#include "microclient/micro_settings.h"

namespace qx {
namespace {

// Buttons missing from this table get an empty hint from MicroToolBarHint.
constexpr std::pair<std::string_view, std::string_view> kHints[] = {
    {"刷新", "刷新微端列表"},
    {"打开", "打开添加一个微端目录到列表"},
    {"新建", "新建一个微端"},
    {"删除", "删除微端\r\nCtrl或Shift+左键可多选，多选太多可能导致卡死"},
    {"启动", "启动微端\r\nCtrl或Shift+左键可多选\r\nGEE系微端自动载入PAK"},
    {"停止", "停止微端\r\nCtrl或Shift+左键可多选"},
    {"自增启动", "适用于GOM微端，自增端口启动一个程序，增加微端解析速度\r\nCtrl或Shift+左键可多选"},
    {"显示", "显示微端\r\nCtrl或Shift+左键可多选"},
    {"隐藏", "隐藏微端\r\nCtrl或Shift+左键可多选"},
    {"定位", "定位微端目录\r\n定位补丁目录"},
    {"搜索", "根据条件搜索微端，微端管理中快速定位"},
};

// Each selected row, last to first; the rows stay (none of these actions removes one).
template <typename Action>
void WalkSelected(const MicroPage& page, Action action) {
  // The copy keeps the walk on the rows selected at the start, even if an action alters
  // page.SelectedRows.
  const std::vector<int> rows = page.SelectedRows;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(page.微端列表.size())) action(*it);
}

}  // namespace

std::string_view MicroToolBarHint(std::string_view button) {
  for (const auto& [name, hint] : kHints)
    if (name == button) return hint;
  return {};
}

void StartSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui) {
  WalkSelected(page, [&](int row) { StartMicroClient(page, context, ui, row); });
  ClearSelection(page);
}

void StopSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui) {
  WalkSelected(page, [&](int row) { StopMicroClient(page, context, ui, row); });
  ClearSelection(page);
}

void IncrementSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui) {
  WalkSelected(page, [&](int row) { IncrementStart(page, context, ui, row); });
  ClearSelection(page);
}

void ShowSelectedMicroClients(MicroPage& page, const MicroContext& context, UiPort&, bool show) {
  WalkSelected(page, [&](int row) { ShowMicroServerWindows(context, page.微端列表[row].cells[kFolderColumn], show); });
}

void LocateMicroClients(MicroPage& page, const MicroContext& context, UiPort&, std::string_view item) {
  // Without a platform there is no shell to open folders with, so nothing happens.
  if (!context.platform) return;
  // Any item other than the second locates the micro-client folder.
  const bool patch = item == kLocateItems[1];
  WalkSelected(page, [&](int row) {
    const MicroClientRow& cells = page.微端列表[row];
    std::string folder = WithTrailingBackslash(cells.cells[kFolderColumn]);
    if (patch) {
      const auto [client, patchFolder] = ClientAndPatchFolders(folder, cells.cells[kKindColumn]);
      // Example: client "D:\Mir" and patch "Patch" give "D:\Mir\Patch\".
      folder = WithTrailingBackslash(WithTrailingBackslash(client) + patchFolder);
    }
    // Folders that do not exist, including paths built from failed reads, are skipped without a
    // message.
    if (IsFolder(folder)) context.platform->shell.Open(folder, {});
  });
}

}  // namespace qx
