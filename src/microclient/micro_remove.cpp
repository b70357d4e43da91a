#include "microclient/micro_remove.h"

#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/paths/folder_relation.h"
#include "common/paths/host_path.h"
#include "common/ui/ui_port.h"
#include "microclient/micro_selection.h"
#include "microclient/micro_settings.h"

namespace qx {
namespace {

// A folder below another given by plain names only: no leading separator, no drive, no
// "..", nothing empty between separators (one trailing separator allowed).
bool IsPlainRelativeFolder(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  if (path.back() == '\\' || path.back() == '/') path.remove_suffix(1);
  while (true) {
    const std::size_t end = path.find_first_of("\\/");
    if (!IsPlainFileName(path.substr(0, end))) return false;
    if (end == std::string_view::npos) return true;
    path.remove_prefix(end + 1);
  }
}

// A setting that could not be read, in any of the forms the readers give it ("错误",
// "错误\\", "补丁文件夹错误"), or empty.
bool Unreadable(std::string_view value) {
  while (!value.empty() && (value.back() == '\\' || value.back() == '/')) value.remove_suffix(1);
  return value.empty() || value == kReadFailure || value == kPatchFolderFailure;
}

// Why a folder to delete must stay; empty when it may go.
std::string GuardOf(const std::string& target, const std::string& toolDir) {
  if (IsDriveRoot(target)) return "不能删除磁盘根目录：" + target;
  if (!toolDir.empty() && HoldsFolder(target, toolDir)) return "不能删除本工具所在的目录：" + target;
  return {};
}

}  // namespace

RemovalTargets RemovalTargetsOf(const MicroClientRow& row, std::string_view item, const std::string& toolDir) {
  RemovalTargets targets;
  const std::string folder = WithTrailingBackslash(row.cells[kFolderColumn]);
  if (item.find("补丁目录") != std::string_view::npos) {
    const auto [client, patch] = ClientAndPatchFolders(folder, row.cells[kKindColumn]);
    if (Unreadable(patch) || !IsPlainRelativeFolder(patch)) {
      targets.refusal = "补丁文件夹不是客户端下的文件夹：" + patch;
      return targets;
    }
    // A client folder that is not a whole drive path would be taken from the working
    // folder of the tool, which has nothing to do with the micro-client.
    if (Unreadable(client) || !IsDrivePath(client)) {
      targets.refusal = "客户端文件夹错误：" + (Unreadable(client) ? folder : client);
      return targets;
    }
    targets.patch = WithTrailingBackslash(client) + patch;
    if (IsFolder(targets.patch) && !IsInsideFolder(targets.patch, client)) {
      targets.refusal = "补丁文件夹不在客户端文件夹下：" + targets.patch;
      return targets;
    }
    if (targets.refusal = GuardOf(targets.patch, toolDir); !targets.refusal.empty()) return targets;
  }
  if (item.find("微端目录") != std::string_view::npos) {
    targets.folder = folder;
    targets.refusal = GuardOf(folder, toolDir);
  }
  return targets;
}

RemoveReport RemoveMicroClients(MicroPage& page, const MicroContext& context, UiPort& ui, std::string_view item) {
  RemoveReport report;
  const std::string title(kRemoveFailedTitle);
  // First every row's targets, so the one question can name them all.
  std::vector<std::pair<int, RemovalTargets>> going;
  std::string question;
  for (auto it = page.SelectedRows.rbegin(); it != page.SelectedRows.rend(); ++it) {
    if (*it < 0 || *it >= static_cast<int>(page.微端列表.size())) continue;
    RemovalTargets targets = RemovalTargetsOf(page.微端列表[*it], item, context.toolDir);
    if (!targets.refusal.empty()) {
      ui.MessageBox(targets.refusal, title);
      report.refused.push_back(targets.refusal);
      continue;
    }
    for (const std::string* target : {&targets.patch, &targets.folder})
      if (!target->empty()) question += "\r\n" + *target;
    going.emplace_back(*it, std::move(targets));
  }
  if (!question.empty() && !ui.AskYesNo("是否删除以下文件夹：" + question, "删除")) {
    report.declined = true;
    return report;
  }
  for (const auto& [row, targets] : going) {  // last row first, as selected
    if (!targets.patch.empty() && IsFolder(targets.patch) && !DeleteFolderTree(targets.patch)) {
      ui.MessageBox(targets.patch, title);
      report.failed.push_back(targets.patch);
    }
    if (!targets.folder.empty() && !DeleteFolderTree(targets.folder)) {
      ui.MessageBox(targets.folder, title);
      report.failed.push_back(targets.folder);
    }
    if (item.find("管理列表") != std::string_view::npos) {
      page.微端列表.erase(page.微端列表.begin() + row);
      ++report.removed;
    }
  }
  ClearSelection(page);
  return report;
}

}  // namespace qx
