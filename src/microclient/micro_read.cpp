/*
 * Builds a micro-client's list row, and fills or empties the configuration panel, from the
 * settings ReadMicroClientSettings reads from its folder. ReadMicroClient takes the
 * running-process snapshot from the context once and reads the settings. It then rewrites the row
 * through MicroRowOf and, when asked, hands the same settings to FillConfigPanel.
 */
#include "microclient/micro_read.h"

#include "common/paths/host_path.h"
#include "common/process/running_processes.h"
#include "microclient/micro_settings.h"
#include "microclient/multi_machine.h"

namespace qx {
namespace {

CountStatus StatusOf(const std::string& count, bool windowed) {
  // An empty or "0" count gives a default-constructed status. For example, "2" with a windowed
  // program below the folder gives kRunningColour and kWindowed.
  if (count.empty() || count == "0") return {};
  return {kRunningColour, windowed ? RunIcon::kWindowed : RunIcon::kNoWindow};
}

void Show(TextBox& box, const std::string& value) {
  box.text = value;
  // A box is disabled exactly when its value is empty.
  box.enabled = !value.empty();
}

void Show(EditCombo& box, const std::string& value) {
  box.text = value;
  box.enabled = !value.empty();
}

}  // namespace

MicroClientRow MicroRowOf(const std::string& folder, const MicroClientSettings& s, const RunningProcessCache* running) {
  MicroClientRow row;
  row.cells = {folder,        s.programCount, s.gateCount, s.kind,      s.clientFolder,
               s.patchFolder, s.listPort,     s.microPort, s.serverPort};
  // Without a snapshot no row is windowed. One windowed program below the folder marks both counts
  // as windowed.
  const bool windowed = running && CountProgramsInFolder(running->WindowedPaths, folder) > 0;
  row.status = {StatusOf(s.programCount, windowed), StatusOf(s.gateCount, windowed)};
  return row;
}

void FillConfigPanel(MicroPage& page, const std::string& folder, const MicroClientSettings& s) {
  MicroConfigPanel& panel = page.配置;
  panel.微端目录.text = folder;
  panel.微端类型.text = s.kind;
  Show(panel.微端密码, s.password);
  Show(panel.客户端文件夹, s.clientFolder);
  Show(panel.补丁文件夹, s.patchFolder);
  Show(panel.IP, s.host);
  Show(panel.服务器端口, s.serverPort);
  Show(panel.微端端口, s.microPort);
  Show(panel.列表端口, s.listPort);
  Show(panel.网关文本, s.gateText);
  // Only GOM and GEE have the multi-machine layout; the other kinds switch to the config tab
  // instead.
  if (s.kind == kKindGom || s.kind == kKindGee)
    FillMultiMachineTree(page.多机, s.kind, s.gateAddress, s.host, s.listPort, s.serverPort, s.microPort, s.gateText);
  else
    page.配置选择夹 = kMicroConfigTab;
}

void ReadMicroClient(MicroPage& page, const MicroContext& context, UiPort&, const std::string& folder, int row,
                     bool fill) {
  const std::string base = WithTrailingBackslash(folder);
  // runningProcesses may be unset; the pointer then stays null, and MicroRowOf treats the row as
  // having no window.
  const auto running = context.runningProcesses ? context.runningProcesses() : nullptr;
  const MicroClientSettings settings = ReadMicroClientSettings(base, running.get());
  // A row outside the list, such as -1, leaves the list alone.
  if (row >= 0 && row < static_cast<int>(page.微端列表.size()))
    page.微端列表[row] = MicroRowOf(base, settings, running.get());
  if (fill) FillConfigPanel(page, base, settings);
}

void ClearConfigPanel(MicroPage& page) {
  MicroConfigPanel& panel = page.配置;
  // Only texts and port colours are reset; the enabled states stay as FillConfigPanel left them.
  for (TextBox* box : {&panel.微端目录, &panel.微端类型, &panel.补丁文件夹, &panel.IP, &panel.服务器端口,
                       &panel.微端端口, &panel.列表端口, &panel.网关文本})
    box->text.clear();
  panel.微端密码.text.clear();
  panel.客户端文件夹.text.clear();
  for (TextBox* port : {&panel.服务器端口, &panel.微端端口, &panel.列表端口}) port->colour = kNeutralColour;
}

}  // namespace qx
