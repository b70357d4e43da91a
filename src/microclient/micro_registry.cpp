/*
 * Keeps the registry file of micro-client folders and the list built from it. Reading decodes each
 * line into a folder when one exists there and keeps the line's raw bytes. LoadRegistry empties
 * the list and selection and refreshes the process cache once; RowsOfRegistryLines then reads a
 * row for each resolved line. Writing encodes folders to GBK, either the whole list (SaveRegistry)
 * or merged with unresolved lines (KeptRegistryLines, SortedRegistryLines). AddMicroClient
 * appends, selects and reads a new folder, then saves the whole list.
 */
#include "microclient/micro_registry.h"

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/paths/host_path.h"
#include "common/process/running_processes.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/text/text_lines.h"
#include "common/ui/ui_port.h"
#include "engine/version_paths.h"
#include "microclient/micro_read.h"
#include "tool/tool_values.h"

namespace qx {

std::string RegistryPath(const std::string& toolDir) { return ToolFile(toolDir, kRegistryFileName); }

std::vector<RegistryLine> ReadRegistryLines(const std::string& toolDir) {
  std::vector<RegistryLine> lines;
  for (std::string& bytes : AllLines(ReadBytes(RegistryPath(toolDir)))) {
    // Each line on its own: a line pasted in UTF-8 does not turn the others into mojibake.
    const std::string text = DecodeTextBytes(bytes);
    // A line that decodes to no existing folder keeps an empty folder, which marks it as
    // unresolved for the merge functions.
    std::string folder = !text.empty() && IsFolder(text) ? WithTrailingBackslash(text) : std::string();
    lines.push_back({std::move(bytes), std::move(folder)});
  }
  return lines;
}

std::string RegistryBytesOf(const std::string& folder) { return Utf8ToGbk(folder); }

bool WriteRegistryFile(const std::string& toolDir, const std::vector<std::string>& gbkLines) {
  return WriteBytes(RegistryPath(toolDir), JoinedWithCrLf(gbkLines));
}

std::vector<std::string> KeptRegistryLines(const std::vector<RegistryLine>& lines,
                                           const std::vector<MicroClientRow>& rows) {
  std::vector<std::string> kept;
  std::size_t next = 0;  // the first row not yet written
  // Rows and resolved lines are walked together. A resolved line equal to the next row's folder is
  // written as that row; any other resolved line was removed and is dropped. For example, lines A,
  // ?, B, C with rows A, C, D give A, ?, C, D.
  for (const RegistryLine& line : lines) {
    if (line.folder.empty()) {
      kept.push_back(line.bytes);
    } else if (next < rows.size() && rows[next].cells[kFolderColumn] == line.folder) {
      kept.push_back(RegistryBytesOf(rows[next++].cells[kFolderColumn]));
    }
  }
  // Rows left after the last line are the added ones, appended at the end.
  for (; next < rows.size(); ++next) kept.push_back(RegistryBytesOf(rows[next].cells[kFolderColumn]));
  return kept;
}

std::vector<std::string> SortedRegistryLines(const std::vector<RegistryLine>& lines,
                                             const std::vector<std::string>& sortedFolders) {
  std::vector<std::string> sorted;
  for (const std::string& folder : sortedFolders) sorted.push_back(RegistryBytesOf(folder));
  // Unresolved lines follow the folders, byte for byte and in file order.
  for (const RegistryLine& line : lines)
    if (line.folder.empty()) sorted.push_back(line.bytes);
  return sorted;
}

bool RowsOfRegistryLines(MicroPage& page, const MicroContext& context, UiPort& ui,
                         const std::vector<RegistryLine>& lines, const std::function<bool()>& cancelled) {
  for (const RegistryLine& line : lines) {
    if (line.folder.empty()) continue;
    // The row is appended empty first, so ReadMicroClient has an index to rewrite.
    page.微端列表.emplace_back();
    ReadMicroClient(page, context, ui, line.folder, static_cast<int>(page.微端列表.size()) - 1, false);
    // Events are pumped after each row so a cancel request can be seen; the rows read so far stay
    // in the list.
    ui.ProcessEvents();
    if (cancelled && cancelled()) return false;
  }
  return true;
}

void RefreshMicroProcesses(const MicroContext& context) {
  if (context.platform) RefreshRunningProcesses(*context.platform);
}

bool LoadRegistry(MicroPage& page, const MicroContext& context, UiPort& ui, const std::function<bool()>& cancelled) {
  const std::vector<RegistryLine> lines = ReadRegistryLines(context.toolDir);
  // The selection and current row are reset along with the list, so no index points past the new
  // rows.
  page.微端列表.clear();
  page.SelectedRows.clear();
  page.当前行 = -1;
  // Refreshed once before all rows, not once per row.
  RefreshMicroProcesses(context);
  return RowsOfRegistryLines(page, context, ui, lines, cancelled);
}

bool SaveRegistry(const MicroPage& page, const MicroContext& context, UiPort& ui) {
  std::vector<std::string> lines;
  lines.reserve(page.微端列表.size());
  for (const MicroClientRow& row : page.微端列表) lines.push_back(RegistryBytesOf(row.cells[kFolderColumn]));
  if (WriteRegistryFile(context.toolDir, lines)) return true;
  ui.MessageBox(WriteFailureNotice({RegistryPath(context.toolDir)}), std::string(kMicroWindowTitle));
  return false;
}

bool AddMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui, const std::string& folder) {
  if (folder.empty() || !IsFolder(folder)) return false;
  const std::string base = WithTrailingBackslash(folder);
  if (!HoldsInGbk(base)) {
    ui.ShowNotice(std::string(kFolderNotInGbk) + base);
    return false;
  }
  // Refreshed so the new row's counts reflect the processes running now.
  RefreshMicroProcesses(context);
  page.微端列表.emplace_back();
  const int row = static_cast<int>(page.微端列表.size()) - 1;
  // The new row is the one shown, so the panel, the selection and CurrentMicroClient agree.
  page.SelectedRows = {row};
  page.当前行 = row;
  page.CurrentMicroClient = base;
  ReadMicroClient(page, context, ui, base, row, true);
  // The new row stays in the list even when saving fails; only the return value tells.
  return SaveRegistry(page, context, ui);
}

void AddChosenMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui) {
  const std::string folder = ui.ChooseFolder(std::string(kChooseMicroFolderTitle));
  // A cancelled chooser gives an empty folder and adds nothing.
  if (!folder.empty()) AddMicroClient(page, context, ui, folder);
}

}  // namespace qx
