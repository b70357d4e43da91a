#pragma once
// The selection model of 超列_微端列表: SelectedRows, CurrentMicroClient and the panel.
#include <vector>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

// Selection changed: SelectedRows becomes selected (sorted ascending, rows outside the
// list dropped) and 当前行 the current row. None selected: nothing else changes. One:
// CurrentMicroClient = column 0 of the current row with its trailing "\", then (when not
// empty) ClearConfigPanel, a process refresh and the row read again with filling the
// panel. Several: CurrentMicroClient empty and ClearConfigPanel.
void SelectionChanged(MicroPage& page, const MicroContext& context, UiPort& ui, std::vector<int> selected,
                      int currentRow);

// The selection cleared (after a walk over the selected rows): no row selected, none
// current; CurrentMicroClient and the panel keep what they show.
void ClearSelection(MicroPage& page);

}  // namespace qx
