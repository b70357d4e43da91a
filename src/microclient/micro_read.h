#pragma once
// Showing one micro-client: its list row and the configuration panel filled from its
// settings, and emptying the panel.
#include <string>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"

namespace qx {

class UiPort;

// The row of folder: 目录, the two counts with their status (count empty or "0": stopped,
// red; else blue, windowed when a program of running->WindowedPaths lies below the folder,
// compared resolved), 类型, client and patch folder, list, micro and server port.
MicroClientRow MicroRowOf(const std::string& folder, const MicroClientSettings& settings,
                          const RunningProcessCache* running);

// The ten panel fields get the settings, each enabled when its value is not empty (so
// "错误" stays editable); then GOM and GEE fill the multi-machine layout, every other kind
// shows the panel's first page.
void FillConfigPanel(MicroPage& page, const std::string& folder, const MicroClientSettings& settings);

// ReadMicroClient: reads folder's settings; with row >= 0 (a row of 超列_微端列表) that row
// is rewritten; with fill the panel shows them.
void ReadMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui, const std::string& folder, int row,
                     bool fill);

// ClearConfigPanel: the ten fields emptied, the three port fields' colour neutral.
void ClearConfigPanel(MicroPage& page);

}  // namespace qx
