/*
 * Stores a new selection of the micro-client list in MicroPage and, when exactly one row is
 * selected, reloads that row into the config panel. SelectionChanged normalizes the incoming
 * indices before storing them. ClearSelection resets only the indices.
 */
#include "microclient/micro_selection.h"

#include <algorithm>

#include "common/paths/host_path.h"
#include "microclient/micro_read.h"
#include "microclient/micro_registry.h"

namespace qx {

void SelectionChanged(MicroPage& page, const MicroContext& context, UiPort& ui, std::vector<int> selected,
                      int currentRow) {
  const int rows = static_cast<int>(page.微端列表.size());
  // Out-of-range indices go first; sort and unique then leave each row once, ascending. Example:
  // {5, 2, 2, -1} with 4 rows becomes {2}.
  std::erase_if(selected, [rows](int row) { return row < 0 || row >= rows; });
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  page.SelectedRows = std::move(selected);
  page.当前行 = currentRow >= 0 && currentRow < rows ? currentRow : -1;
  if (page.SelectedRows.empty()) return;
  if (page.SelectedRows.size() > 1) {
    page.CurrentMicroClient.clear();
    ClearConfigPanel(page);
    return;
  }
  // With one row selected but no valid current row, the selected row is read.
  const int row = page.当前行 >= 0 ? page.当前行 : page.SelectedRows.front();
  page.CurrentMicroClient = WithTrailingBackslash(page.微端列表[row].cells[kFolderColumn]);
  if (page.CurrentMicroClient.empty()) return;
  ClearConfigPanel(page);
  RefreshMicroProcesses(context);
  ReadMicroClient(page, context, ui, page.CurrentMicroClient, row, true);
}

void ClearSelection(MicroPage& page) {
  page.SelectedRows.clear();
  page.当前行 = -1;
}

}  // namespace qx
