/*
 * Starts, stops and shows the engine programs of a micro-client, writing progress through
 * AppendLog into the page's log box. The row-based actions first check the row index and take the
 * row's folder with a trailing backslash. StartMicroClient maps the row's kind to its canonical
 * spelling, lets ProgramsOfKind name the server and gate executables, and checks both exist before
 * starting either. Each success raises a count cell through CountOneMore. StopMicroClient and
 * ShowMicroServerWindows match processes to the folder by comparing resolved module paths with
 * ComparableIsIn. IncrementStart raises the GOM server port in Config.ini before starting one more
 * server.
 */
#include "microclient/micro_process.h"

#include <set>

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/path_names.h"
#include "common/paths/comparable_path.h"
#include "common/paths/folder_relation.h"
#include "common/paths/host_path.h"
#include "common/platform/platform.h"
#include "common/process/process_ops.h"
#include "common/process/running_processes.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "common/text/text_no_case.h"
#include "common/ui/number_text.h"
#include "common/ui/ui_port.h"
#include "engine/port_plan.h"
#include "engine/version_paths.h"

namespace qx {
namespace {

// Opaque black, the colour StopMicroClient gives both count cells once the row's processes were
// ended.
constexpr Argb kStopColour = 0xFF000000;
constexpr std::string_view kWindowTitle = kMicroWindowTitle;

std::string Title(std::string_view title) { return std::string(title); }

// An empty part never matches, so an empty search text cannot report a hit at position 0.
bool Contains(std::string_view text, std::string_view part) {
  return !part.empty() && FindNoCase(text, part) != std::string_view::npos;
}

// A count cell after one more program started: its number + 1, blue, no window yet.
void CountOneMore(MicroClientRow& row, int cell) {
  std::string& count = row.cells[cell];
  // For example, a cell holding "3" becomes "4".
  count = std::to_string(ParseLeadingInt(count) + 1);
  // status is indexed from the program count column: the program cell maps to status[0] and the
  // gate cell to status[1].
  row.status[cell - kProgramCountColumn] = {kRunningColour, RunIcon::kNoWindow};
}

bool StartIn(const MicroContext& context, MicroPage& page, const std::string& program) {
  // Without a platform nothing can start, so it counts as a failure. The program gets no arguments
  // and its own folder as working folder, and a failure is logged with the full path.
  if (!context.platform || !context.platform->programs.StartProgram(program, {}, ParentFolderOf(program)).started()) {
    AppendLog(page, "启动失败：" + program);
    return false;
  }
  return true;
}

}  // namespace

void AppendLog(MicroPage& page, std::string_view text) {
  page.日志框 += text;
  page.日志框 += "\r\n";
}

// The kind is compared exactly, with letter case, so callers pass the canonical spelling. An
// unknown kind gets two empty names.
MicroPrograms ProgramsOfKind(std::string_view kind, bool noCache) {
  if (kind == kKindGom) return {"UpdateServer\\UpdateServer.exe", "UpdateGate\\UpdateGate.exe"};
  if (kind == kKindGee)
    return {noCache ? "微端程序\\UpdateServer_x64(无缓存).exe" : "微端程序\\UpdateServer_x64.exe",
            "微端网关\\MirUpdateGate.exe"};
  if (kind == kKind996) return {"微端服务器.exe", {}};
  if (kind == kKindLeg) return {"MicroSvr.exe", {}};
  if (kind == kKindHeg) return {"ResServer.exe", {}};
  if (kind == kKindBlue) return {"mirpatchsvr.exe", {}};
  return {};
}

StartOutcome StartMicroClient(MicroPage& page, const MicroContext& context, UiPort& ui, int row,
                              std::optional<bool> noCache) {
  // An index outside the list refuses before anything is logged.
  if (row < 0 || row >= static_cast<int>(page.微端列表.size())) return StartOutcome::kRefused;
  const std::string folder = WithTrailingBackslash(page.微端列表[row].cells[kFolderColumn]);
  const std::string& kind = page.微端列表[row].cells[kKindColumn];
  AppendLog(page, "启动微端：" + folder);
  // A kind of the list in any letter case, as a whole: a part of one ("GO") starts nothing.
  std::string canonical;
  for (std::string_view known : {kKindGom, kKindGee, kKind996, kKindLeg, kKindHeg, kKindBlue})
    if (EqualsNoCaseUtf8(known, kind)) canonical = known;
  if (canonical.empty()) {
    ui.MessageBox(folder, Title(kNotStartableTitle));
    return StartOutcome::kRefused;
  }
  // GOM and GEE follow the 做程序 and 做网关 checkboxes. Every other kind always starts its one server
  // and never a gate.
  const bool gated = canonical == kKindGom || canonical == kKindGee;
  const bool startServer = !gated || page.多机.做程序.checked;
  const bool startGate = gated && page.多机.做网关.checked;
  if (!startServer && !startGate) return StartOutcome::kNothingToStart;
  // !noCache is true only when the optional holds no value, so the question is asked just then; a
  // given true or false is used as is.
  if (canonical == kKindGee && startServer && !noCache) noCache = ui.AskYesNo(folder, Title(kNoCacheQuestion));
  const MicroPrograms programs = ProgramsOfKind(canonical, noCache.value_or(false));
  // For kinds without a gate, gate is the bare folder; it is never checked or started, since
  // startGate is false for them.
  const std::string server = folder + programs.server, gate = folder + programs.gate;
  // Both existence checks run before any start, so a missing file leaves nothing half started.
  for (const auto& [wanted, program] : {std::pair{startServer, &server}, std::pair{startGate, &gate}}) {
    if (wanted && !FileExists(*program)) {
      ui.MessageBox(*program, Title(kProgramMissingTitle));
      return StartOutcome::kRefused;
    }
  }
  bool failed = false;
  // The gate starts before the server. A failed gate start still lets the server try, and the
  // outcome becomes kFailed.
  if (startGate) {
    if (StartIn(context, page, gate))
      CountOneMore(page.微端列表[row], kGateCountColumn);
    else
      failed = true;
  }
  if (startServer) {
    if (StartIn(context, page, server)) {
      CountOneMore(page.微端列表[row], kProgramCountColumn);
      // The callback runs only after a successful server start and gets the canonical kind, not
      // the row's spelling.
      if (context.serverStarted) context.serverStarted(folder, canonical);
    } else {
      failed = true;
    }
  }
  return failed ? StartOutcome::kFailed : StartOutcome::kStarted;
}

StopOutcome StopMicroClient(MicroPage& page, const MicroContext& context, UiPort&, int row) {
  // An out-of-range row reports kNoFolder, the same as a missing folder.
  if (row < 0 || row >= static_cast<int>(page.微端列表.size())) return StopOutcome::kNoFolder;
  const std::string folder = WithTrailingBackslash(page.微端列表[row].cells[kFolderColumn]);
  AppendLog(page, "停止微端：" + folder);
  // This check comes after logging, so a missing folder still leaves a log line.
  if (folder.empty() || !IsFolder(folder)) return StopOutcome::kNoFolder;
  // A drive root would take in every process on that drive, so it is refused.
  if (IsDriveRoot(folder)) {
    AppendLog(page, "不能对磁盘根目录操作：" + folder);
    return StopOutcome::kRefused;
  }
  if (context.platform) {
    Platform& platform = *context.platform;
    // The tool's own id is skipped, so a tool running from inside the folder does not end itself.
    const ProcessId self = platform.processes.CurrentProcessId();
    const std::string resolved = ComparablePath(folder);  // D:\mc1\..\mc1\ stops D:\mc1\ too
    std::vector<ProcessId> ids = ListProcesses(platform.processes, false, true).ids;
    ReplaceCachedProcessIds(ids);  // the list is the tool's shared one, taken afresh
    for (const ProcessId id : ids) {
      if (id == self) continue;
      // Read now, just before it ends: an id reused since the list was taken is spared.
      if (ComparableIsIn(ComparablePath(ProcessModulePath(platform.processes, platform.machine, id)), resolved))
        TerminateProcessById(platform.processes, id);
    }
  }
  // The counts and status reset even when there was no platform to end anything.
  MicroClientRow& cells = page.微端列表[row];
  cells.cells[kProgramCountColumn] = cells.cells[kGateCountColumn] = "0";
  cells.status = {CountStatus{kStopColour, RunIcon::kStopped}, CountStatus{kStopColour, RunIcon::kStopped}};
  return StopOutcome::kStopped;
}

int ShowMicroServerWindows(const MicroContext& context, const std::string& folder, bool show) {
  const std::string base = WithTrailingBackslash(folder);
  // An empty folder or no platform changes nothing and returns 0.
  if (!context.platform || base.empty()) return 0;
  Platform& platform = *context.platform;
  // With Win32 classes a window must carry one of the engine classes. Without them, any window
  // whose program lies below the folder qualifies.
  const bool byClass = platform.windows.HasWin32Windows();
  const std::string resolved = ComparablePath(base);
  std::set<WindowHandle> handled;
  int changed = 0;
  for (const WindowRecord& window : platform.windows.EnumTopWindows()) {
    // The class is wrapped in bars and searched for, letter case ignored, in the bar-delimited
    // list, so a partial name such as "MAIN" does not match. A class that itself holds '|' is
    // skipped, because it could span two entries.
    if (byClass && (window.className.empty() || window.className.find('|') != std::string::npos ||
                    !Contains(kEngineWindowClasses, "|" + window.className + "|")))
      continue;
    if (handled.count(window.handle) ||
        !ComparableIsIn(ComparablePath(ProcessModulePath(platform.processes, platform.machine, window.processId)),
                        resolved))
      continue;
    // As the system's asynchronous show reports it: a window visible before counts as
    // handled, so a window listed twice is not toggled twice.
    if (platform.windows.IsWindowVisible(window.handle)) handled.insert(window.handle);
    // changed counts only the windows for which ShowWindow returned true.
    if (platform.windows.ShowWindow(window.handle, show)) ++changed;
  }
  return changed;
}

IncrementOutcome IncrementStart(MicroPage& page, const MicroContext& context, UiPort& ui, int row) {
  if (row < 0 || row >= static_cast<int>(page.微端列表.size())) return IncrementOutcome::kRefused;
  const std::string folder = WithTrailingBackslash(page.微端列表[row].cells[kFolderColumn]);
  // This is an exact comparison: only the canonical GOM spelling passes, unlike StartMicroClient's
  // letter-case-free match.
  if (page.微端列表[row].cells[kKindColumn] != kKindGom) {
    ui.MessageBox(std::string(kGomOnlyMessage), Title(kWindowTitle));
    return IncrementOutcome::kRefused;
  }
  const std::string config = folder + "UpdateServer\\Config.ini";
  // A missing key reads as "0".
  const std::string port = ReadItem(config, "Setup", "ServerPort", "0");
  const std::optional<int> number = PortNumber(port);
  // The written value is number + 1, which must still fit a port: 65534 becomes 65535, while 65535
  // is refused.
  if (!number || *number > 65534) {
    ui.MessageBox(std::string(kPortErrorMessage) + port, Title(kWindowTitle));
    return IncrementOutcome::kRefused;
  }
  const std::string program = folder + "UpdateServer\\UpdateServer.exe";
  if (!FileExists(program)) {
    ui.MessageBox(program, Title(kProgramMissingTitle));
    return IncrementOutcome::kRefused;
  }
  // The port is written before the start, so a failed start still leaves the raised port; a failed
  // write starts nothing.
  if (!WriteItem(config, "Setup", "ServerPort", std::to_string(*number + 1))) {
    ui.MessageBox(WriteFailureNotice({config}), Title(kWindowTitle));
    return IncrementOutcome::kFailed;
  }
  if (!StartIn(context, page, program)) return IncrementOutcome::kFailed;
  // Only the program count grows; the gate count is left as it was.
  CountOneMore(page.微端列表[row], kProgramCountColumn);
  return IncrementOutcome::kStarted;
}

}  // namespace qx
