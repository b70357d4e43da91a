/*
 * Turns the multi-machine tree of a micro-client page into the gate's server list, GOM's address
 * table and the engine's ini items. Row 0 of 树形框 is the gate, and every later row is an
 * update-server program. FillMultiMachineTree builds the rows from the gate text and the engine's
 * items. The add, remove and gate-checkbox handlers then edit those rows in place.
 * WriteMultiMachineLayout first checks the whole tree with LayoutIncomplete and writes nothing
 * unless every cell it uses holds real text. ServerPortColumn decides, for both reading and
 * writing, which port column a server row's port lives in.
 */
#include "microclient/multi_machine.h"

#include "common/regex/regex_matcher.h"
#include "common/ui/ui_port.h"
#include "engine/server_files.h"

namespace qx {
namespace {

constexpr std::string_view kGomHeader =
    ";微端IP(支持域名):微端端口 关键字\r\n127.0.0.1:8888 默认\r\n127.0.0.1:8888 电信\r\n127.0.0.1:8888 网通\r\n";
constexpr std::string_view kGeeHeader = ";微端IP:微端端口 关键字\r\n";
constexpr std::string_view kAnyAddress = "0.0.0.0";

// The port column a server row gives the gate: GOM lists the program port, GEE the
// connection port.
int ServerPortColumn(std::string_view kind) { return kind == kKindGee ? kLayoutConnect : kLayoutProgram; }

// Row 0 is the gate, so only indices from 1 up to the last row count. A 当前行 of -1 (nothing
// selected) fails this test.
bool IsServerRow(const MultiMachineLayout& layout, int row) {
  return row >= 1 && row < static_cast<int>(layout.树形框.size());
}

// A cell the write uses that cannot be written: a read failure, a new row's placeholder
// text, or nothing at all.
bool Incomplete(const std::string& cell, int column) {
  // column indexes kNewRowTexts, so it must be one of the four layout columns.
  return cell.empty() || cell == kReadFailure || cell == kNewRowTexts[column];
}

// Checks only the cells the write reads. For the gate these are its IP and 程序; for row 1 they are
// both ports; for every server row they are the IP and the kind's port. 关键字 may be empty but may
// not be a read failure or its placeholder.
bool LayoutIncomplete(const MultiMachineLayout& layout, std::string_view kind) {
  const auto& rows = layout.树形框;
  // Fewer than two rows means there is no server row, and the write indexes rows[1]
  // unconditionally.
  if (rows.size() < 2) return true;
  if (Incomplete(rows[0][kLayoutIp], kLayoutIp) || Incomplete(rows[0][kLayoutProgram], kLayoutProgram)) return true;
  // Row 1 gives both of its ports to the engine's items.
  if (Incomplete(rows[1][kLayoutProgram], kLayoutProgram) || Incomplete(rows[1][kLayoutConnect], kLayoutConnect))
    return true;
  const int port = ServerPortColumn(kind);
  for (std::size_t row = 1; row < rows.size(); ++row) {
    const LayoutRow& cells = rows[row];
    if (Incomplete(cells[kLayoutIp], kLayoutIp) || Incomplete(cells[port], port)) return true;
    if (cells[kLayoutKeyword] == kReadFailure || cells[kLayoutKeyword] == kNewRowTexts[kLayoutKeyword]) return true;
  }
  return false;
}

}  // namespace

// Returns an empty view for any kind other than GOM or GEE. The write only reaches this after
// refusing other kinds.
std::string_view GateListHeader(std::string_view kind) {
  if (kind == kKindGom) return kGomHeader;
  if (kind == kKindGee) return kGeeHeader;
  return {};
}

void FillMultiMachineTree(MultiMachineLayout& layout, std::string_view kind, const std::string& gateAddress,
                          const std::string& host, const std::string& listPort, const std::string& serverPort,
                          const std::string& microPort, const std::string& gateText) {
  // A fresh pair of rows, so nothing from the previous tree survives and rows[0] and rows[1]
  // always exist for the assignments below.
  std::vector<LayoutRow> rows(2);
  RegexMatcher lines;
  lines.Run(R"((\d+\.\d+\.\d+\.\d+):(\d+) (.*))", gateText);
  const int port = ServerPortColumn(kind);
  bool first = true;
  for (int match = 1; match <= lines.MatchCount(); ++match) {
    const std::string address = lines.GroupText(match, 1);
    if (address == "127.0.0.1") continue;  // the list's examples
    // The first accepted line fills row 1 and later ones are appended, so row 1 is not duplicated.
    LayoutRow& row = first ? rows[1] : rows.emplace_back();
    first = false;
    row[kLayoutIp] = address;
    row[port] = lines.GroupText(match, 2);
    row[kLayoutKeyword] = lines.GroupText(match, 3);
  }
  rows[0][kLayoutIp] = gateAddress;
  rows[0][kLayoutProgram] = listPort;
  // These overwrite row 1's IP and ports from the first gate line, but its 关键字 is kept.
  rows[1][kLayoutIp] = host;
  rows[1][kLayoutProgram] = serverPort;
  rows[1][kLayoutConnect] = microPort;
  layout.树形框 = std::move(rows);
  // Drops a selection that pointed past the rebuilt rows.
  if (layout.当前行 >= static_cast<int>(layout.树形框.size())) layout.当前行 = -1;
}

void AddServerRow(MicroPage& page, const MicroContext&, UiPort&) {
  MultiMachineLayout& layout = page.多机;
  LayoutRow row;
  // Copying from the gate row (index 0) is excluded. Selecting it, or nothing, gives the
  // placeholder row instead.
  if (IsServerRow(layout, layout.当前行)) {
    const LayoutRow& current = layout.树形框[layout.当前行];
    row[kLayoutIp] = current[kLayoutIp];
    row[kLayoutKeyword] = current[kLayoutKeyword];
    const std::string_view kind = page.配置.微端类型.text;
    // For other kinds the port cell stays empty, because ServerPortColumn would otherwise pick
    // GOM's column.
    if (kind == kKindGom || kind == kKindGee) {
      const int port = ServerPortColumn(kind);
      row[port] = current[port];
    }
  } else {
    // Placeholder texts count as incomplete, so the write refuses until each one is edited.
    for (int column = 0; column < 4; ++column) row[column] = kNewRowTexts[column];
  }
  layout.树形框.push_back(std::move(row));
}

void RemoveServerRow(MicroPage& page, const MicroContext&, UiPort&) {
  MultiMachineLayout& layout = page.多机;
  // Never goes below the gate plus one server row, which LayoutIncomplete requires.
  if (layout.树形框.size() < 3) return;
  if (IsServerRow(layout, layout.当前行)) {
    layout.树形框.erase(layout.树形框.begin() + layout.当前行);
    // Erasing shifts later rows up, so the old index would point at a different row.
    layout.当前行 = -1;
  } else {
    layout.树形框.pop_back();
  }
}

void MakeGateClicked(MicroPage& page, const MicroContext&, UiPort&) {
  MultiMachineLayout& layout = page.多机;
  if (layout.做网关.checked && !layout.树形框.empty()) layout.树形框[0][kLayoutIp] = kAnyAddress;
}

MicroWriteReport WriteMultiMachineLayout(MicroPage& page, const MicroContext&, UiPort& ui) {
  MicroWriteReport report;
  const std::string& folder = page.CurrentMicroClient;
  if (folder.empty()) return report;
  const std::string& kind = page.配置.微端类型.text;
  // Sets the refusal, shows it, and returns a copy of the report. Written and failed stay empty,
  // and ReportMicroWrite is not called.
  const auto refuse = [&](std::string_view message) {
    report.refusal = message;
    ui.MessageBox(report.refusal, std::string(kMicroWindowTitle));
    return report;
  };
  if (kind != kKindGom && kind != kKindGee) return refuse(kLayoutKindOnly);
  const auto& rows = page.多机.树形框;
  if (LayoutIncomplete(page.多机, kind)) return refuse(kLayoutIncomplete);

  const int port = ServerPortColumn(kind);
  std::string addresses = "127.0.0.1\r\n", servers(GateListHeader(kind));
  for (std::size_t row = 1; row < rows.size(); ++row) {
    addresses += rows[row][kLayoutIp] + "\r\n";
    servers += rows[row][kLayoutIp] + ":" + rows[row][port] + " " + rows[row][kLayoutKeyword] + "\r\n";
  }
  const LayoutRow& gate = rows[0];
  const LayoutRow& server = rows[1];
  InstallationFiles files(folder);
  if (kind == kKindGom) {
    const std::string config = "UpdateServer\\Config.ini", gateConfig = "UpdateGate\\UpdateGate.ini";
    files.WriteItem(config, "Setup", "ServerAddr", kAnyAddress);
    files.WriteItem(config, "Setup", "ServerHost", server[kLayoutIp]);
    files.WriteItem(config, "Setup", "ServerPort", server[kLayoutProgram]);
    files.WriteItem(config, "Setup", "GateAddr", gate[kLayoutIp]);
    files.WriteItem(config, "Setup", "GatePort", server[kLayoutConnect]);
    files.WriteFile("UpdateGate\\!serverinfo.txt", servers);
    files.WriteFile("UpdateGate\\!addrtable.txt", addresses);
    files.WriteItem(gateConfig, "Setup", "GatePort", gate[kLayoutProgram]);
    files.WriteItem(gateConfig, "Setup", "ServerPort", server[kLayoutConnect]);
    files.WriteItem(gateConfig, "Setup", "ServerAddr", kAnyAddress);
    files.WriteItem(gateConfig, "Setup", "GateAddr", kAnyAddress);
  } else {
    const std::string config = "微端程序\\UpdateServer.ini";
    files.WriteItem(config, "Setup", "ServerAddr", kAnyAddress);
    files.WriteItem(config, "Setup", "UpdateServerPort", server[kLayoutProgram]);
    files.WriteItem(config, "Setup", "UpdateGatePort", server[kLayoutConnect]);
    files.WriteItem(config, "LogData", "EnableAllUpdateGateLink", "0");
    files.WriteItem(config, "UpdateGateList", "1", gate[kLayoutIp]);
    files.WriteFile("微端网关\\!serverinfo.txt", servers);
    files.WriteItem("微端网关\\Config.ini", "Setup", "GatePort", gate[kLayoutProgram]);
  }
  // Flush comes before Written and Failed are read, so the report reflects the files as actually
  // stored.
  files.Flush();
  report.written = files.Written();
  report.failed = files.Failed();
  ReportMicroWrite(report, ui);
  return report;
}

}  // namespace qx
