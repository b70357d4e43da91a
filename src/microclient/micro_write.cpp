/*
 * Writes the config panel back into the current micro-client's engine files and reports what was
 * written, skipped or failed. WriteMicroClientConfig picks a writer by the panel's kind. Each
 * writer sends items through PanelWriter, which drops any field still holding a read-failure text,
 * notes its name once in the skipped list and passes the rest to InstallationFiles. GOM and GEE
 * also rewrite the gate's server list and, after a Yes, pak.txt; BLUE writes config.json itself.
 * After Flush the file results join the report, the current list row takes the panel's values, and
 * ReportMicroWrite shows one notice.
 */
#include "microclient/micro_write.h"

#include <algorithm>

#include "common/files/file_ops.h"
#include "common/paths/host_path.h"
#include "common/text/blank_lines.h"
#include "common/text/text_file.h"
#include "common/text/text_no_case.h"
#include "common/ui/ui_port.h"
#include "engine/server_files.h"
#include "engine/version_paths.h"
#include "microclient/blue_config.h"
#include "microclient/pak_rewrite.h"

namespace qx {
namespace {

constexpr std::string_view kAnyAddress = "0.0.0.0";

// The panel's texts by field, and the files of one micro-client. Items whose field still
// holds a read failure are left out and the field is noted.
class PanelWriter {
 public:
  PanelWriter(const MicroConfigPanel& panel, InstallationFiles& files, std::vector<std::string>& skipped)
      : panel_(panel), files_(files), skipped_(skipped) {}

  // The item from a field (named as its control without the prefix).
  void Field(const std::string& file, std::string_view section, std::string_view key, std::string_view field,
             const std::string& value) {
    // The skipped list gets the field name, not the key, so the notice names the panel control.
    if (Usable(field, value)) files_.WriteItem(file, section, key, value);
  }
  // A fixed item.
  void Fixed(const std::string& file, std::string_view section, std::string_view key, std::string_view value) {
    files_.WriteItem(file, section, key, value);
  }
  // True when the value is no read failure; otherwise notes the field.
  bool Usable(std::string_view field, const std::string& value) {
    if (!IsReadFailure(value)) return true;
    // A field used for several items, such as GOM's 微端端口 in two files, is noted only once.
    if (std::find(skipped_.begin(), skipped_.end(), field) == skipped_.end()) skipped_.emplace_back(field);
    return false;
  }
  // Both folders real (each failure noted).
  bool FoldersUsable() {
    // Evaluated into a local first, so both fields are noted even when the patch folder fails; &&
    // alone would skip the second note.
    const bool client = Usable("客户端文件夹", panel_.客户端文件夹.text);
    return Usable("补丁文件夹", panel_.补丁文件夹.text) && client;
  }

  const MicroConfigPanel& panel() const { return panel_; }
  InstallationFiles& files() { return files_; }

 private:
  const MicroConfigPanel& panel_;
  InstallationFiles& files_;
  std::vector<std::string>& skipped_;
};

// The gate's server list: the gate line added unless the text or a part of the line is a
// read failure; the field shows the text written.
void WriteGateText(PanelWriter& writer, MicroConfigPanel& panel, const std::string& file, std::string_view port,
                   const std::string& portValue, const std::string& lineSuffix) {
  // A failed server-list text writes nothing, not even the file.
  if (!writer.Usable("网关文本", panel.网关文本.text)) return;
  const bool ipUsable = writer.Usable("IP", panel.IP.text);
  if (writer.Usable(port, portValue) && ipUsable && !panel.IP.text.empty() && !portValue.empty())
    panel.网关文本.text = WithGateLine(panel.网关文本.text, panel.IP.text + ":" + portValue + lineSuffix);
  // The file is written even when no line was added.
  writer.files().WriteFile(file, panel.网关文本.text);
}

// The package list for the client and patch folders, after the operator agrees.
void RewritePak(PanelWriter& writer, const std::string& folder, bool gom, UiPort& ui) {
  const MicroConfigPanel& panel = writer.panel();
  // An empty patch folder means no rewrite and no question.
  if (panel.补丁文件夹.text.empty() || !writer.FoldersUsable()) return;
  if (!ui.AskYesNo(std::string(kRewritePakQuestion), std::string(kMicroWindowTitle))) return;
  const std::string source = folder + "pak.txt";
  // After a Yes, a missing pak.txt in the micro-client folder still leaves both lists unwritten.
  if (!FileExists(source)) return;
  std::string list = RewritePakList(ReadTextFile(source), panel.客户端文件夹.text, panel.补丁文件夹.text, gom);
  // GOM's list is written as built; GEE's gets the kOriginalPakMarker line appended.
  if (gom) return writer.files().WriteFile("UpdateServer\\pak.txt", list);
  writer.files().WriteFile("微端程序\\pak.txt", list + "\r\n" + std::string(kOriginalPakMarker));
}

void WriteGom(PanelWriter& w, MicroConfigPanel& p, const std::string& folder, UiPort& ui) {
  const std::string server = "UpdateServer\\Config.ini", gate = "UpdateGate\\UpdateGate.ini";
  w.Field(server, "Setup", "MirFilePath", "客户端文件夹", p.客户端文件夹.text);
  w.Field(server, "Setup", "Password", "微端密码", p.微端密码.text);
  w.Field(server, "Setup", "ServerHost", "IP", p.IP.text);
  w.Field(server, "Setup", "ServerPort", "服务器端口", p.服务器端口.text);
  w.Field(server, "Setup", "GatePort", "微端端口", p.微端端口.text);
  w.Field(server, "Setup", "Resources", "补丁文件夹", p.补丁文件夹.text);
  // These fixed items are written whatever the panel holds.
  w.Fixed(server, "Setup", "ShowSetPakPassword", "0");
  w.Fixed(server, "Setup", "ServerAddr", kAnyAddress);
  w.Fixed(server, "Setup", "GateAddr", "127.0.0.1");
  // GOM's gate line carries the server port, while GEE's carries the micro port and " 默认".
  WriteGateText(w, p, "UpdateGate\\!serverinfo.txt", "服务器端口", p.服务器端口.text, "");
  w.Field(gate, "Setup", "GatePort", "列表端口", p.列表端口.text);
  // The same micro port also becomes the gate's ServerPort.
  w.Field(gate, "Setup", "ServerPort", "微端端口", p.微端端口.text);
  w.Fixed(gate, "Setup", "ServerAddr", kAnyAddress);
  w.Fixed(gate, "Setup", "GateAddr", kAnyAddress);
  RewritePak(w, folder, true, ui);
}

void WriteGee(PanelWriter& w, MicroConfigPanel& p, const std::string& folder, UiPort& ui) {
  const std::string server = "微端程序\\UpdateServer.ini";
  w.Field(server, "Setup", "MirClientPath", "客户端文件夹", p.客户端文件夹.text);
  w.Field(server, "Setup", "Password", "微端密码", p.微端密码.text);
  w.Fixed(server, "LogData", "EnableAllUpdateGateLink", "1");
  w.Field(server, "Setup", "UpdateServerPort", "服务器端口", p.服务器端口.text);
  w.Field(server, "Setup", "UpdateGatePort", "微端端口", p.微端端口.text);
  w.Field(server, "Setup", "ResourcesDir", "补丁文件夹", p.补丁文件夹.text);
  WriteGateText(w, p, "微端网关\\!serverinfo.txt", "微端端口", p.微端端口.text, " 默认");
  w.Field("微端网关\\Config.ini", "Setup", "GatePort", "列表端口", p.列表端口.text);
  RewritePak(w, folder, false, ui);
}

void Write996(PanelWriter& w, const MicroConfigPanel& p) {
  w.Field("Config.ini", "Setup", "SearchDir", "客户端文件夹", p.客户端文件夹.text);
  w.Field("Config.ini", "Setup", "WClientPass", "微端密码", p.微端密码.text);
  w.Field("Config.ini", "Setup", "Port", "列表端口", p.列表端口.text);
  w.Field("Config.ini", "Setup", "WClientDir", "补丁文件夹", p.补丁文件夹.text);
}

void WriteLeg(PanelWriter& w, const MicroConfigPanel& p) {
  w.Fixed("Config.ini", "Setup", "MicroServerIP", kAnyAddress);
  w.Field("Config.ini", "Setup", "MicroPort", "列表端口", p.列表端口.text);
  // FilePath needs both folders, so either failure leaves it unwritten.
  if (!w.FoldersUsable()) return;
  const std::string& client = p.客户端文件夹.text;
  const std::string& patch = p.补丁文件夹.text;
  // If the client text already contains the patch text (case ignored), it is written alone;
  // otherwise the two are joined. Example: "D:\Mir\" and "Patch" give "D:\Mir\Patch", while
  // "D:\Mir\Patch\" and "Patch" stay "D:\Mir\Patch\".
  w.Fixed("Config.ini", "Setup", "FilePath", FindNoCase(client, patch) != std::string::npos ? client : client + patch);
}

void WriteHeg(PanelWriter& w, const MicroConfigPanel& p) {
  w.Field("Config.ini", "Config", "ClientDir", "客户端文件夹", p.客户端文件夹.text);
  w.Field("Config.ini", "Config", "Password", "微端密码", p.微端密码.text);
  w.Field("Config.ini", "Config", "ServerPort", "列表端口", p.列表端口.text);
  w.Field("Config.ini", "Config", "Resources", "补丁文件夹", p.补丁文件夹.text);
}

// BLUE writes config.json itself (it is no profile file); its result joins the report.
void WriteBlue(PanelWriter& w, const MicroConfigPanel& p, const std::string& folder, MicroWriteReport& report,
               UiPort& ui) {
  if (!w.FoldersUsable()) return;
  const std::optional<std::string> base = BlueBaseFolder(p.客户端文件夹.text, p.补丁文件夹.text);
  // Without a base folder the refusal is recorded and shown, and config.json is not touched.
  if (!base) {
    report.refusal = kBlueBaseNotice;
    return ui.ShowNotice(report.refusal);
  }
  std::optional<std::string> port;
  // An unusable port is passed as nullopt.
  if (w.Usable("列表端口", p.列表端口.text)) port = p.列表端口.text;
  const BlueWrite result = WriteBlueConfig(folder + "config.json", *base, port);
  (result == BlueWrite::kWritten ? report.written : report.failed).push_back("config.json");
}

void UpdateCurrentRow(MicroPage& page) {
  // Without a valid current row the cells stay as they were, even though files were written.
  if (page.当前行 < 0 || page.当前行 >= static_cast<int>(page.微端列表.size())) return;
  const MicroConfigPanel& p = page.配置;
  auto& cells = page.微端列表[page.当前行].cells;
  // Column 0, the folder, is left unchanged.
  cells[kKindColumn] = p.微端类型.text;
  cells[kClientColumn] = p.客户端文件夹.text;
  cells[kPatchColumn] = p.补丁文件夹.text;
  cells[kListPortColumn] = p.列表端口.text;
  cells[kMicroPortColumn] = p.微端端口.text;
  cells[kServerPortColumn] = p.服务器端口.text;
}

}  // namespace

bool IsReadFailure(std::string_view text) {
  return text == kReadFailure || text == "错误\\" || text == kPatchFolderFailure;
}

std::string WithGateLine(const std::string& gateText, const std::string& line) {
  // A line already present anywhere leaves the text unchanged, so repeated saves add no
  // duplicates.
  if (gateText.find(line) != std::string::npos) return gateText;
  return RemoveBlankLines(gateText + "\r\n" + line);
}

MicroWriteReport WriteMicroClientConfig(MicroPage& page, const MicroContext&, UiPort& ui) {
  MicroWriteReport report;
  const std::string& folder = page.CurrentMicroClient;
  // No current micro-client gives an empty report and no notice.
  if (folder.empty()) return report;
  MicroConfigPanel& panel = page.配置;
  // Normalized before writing, so every kind writes the client folder with its backslash; a failed
  // "错误" becomes "错误\", which IsReadFailure still catches.
  panel.客户端文件夹.text = WithTrailingBackslash(panel.客户端文件夹.text);
  const std::string& kind = panel.微端类型.text;
  {
    InstallationFiles files(folder);
    PanelWriter writer(panel, files, report.skipped);
    if (kind == kKindGom)
      WriteGom(writer, panel, folder, ui);
    else if (kind == kKindGee)
      WriteGee(writer, panel, folder, ui);
    else if (kind == kKind996)
      Write996(writer, panel);
    else if (kind == kKindLeg)
      WriteLeg(writer, panel);
    else if (kind == kKindHeg)
      WriteHeg(writer, panel);
    else if (kind == kKindBlue)
      WriteBlue(writer, panel, folder, report, ui);
    // Written and Failed are read only after Flush.
    files.Flush();
    for (std::string& file : files.Written()) report.written.push_back(std::move(file));
    for (std::string& file : files.Failed()) report.failed.push_back(std::move(file));
  }
  // The row takes the panel's values even when some files failed.
  UpdateCurrentRow(page);
  ReportMicroWrite(report, ui);
  return report;
}

void ReportMicroWrite(const MicroWriteReport& report, UiPort& ui) {
  std::string text;
  if (!report.skipped.empty()) {
    text = kSkippedFieldsNotice;
    for (std::size_t i = 0; i < report.skipped.size(); ++i) text += (i ? "、" : "") + report.skipped[i];
  }
  // The failure notice follows the skipped fields on its own line.
  if (!report.failed.empty()) text += (text.empty() ? "" : "\r\n") + WriteFailureNotice(report.failed);
  if (!text.empty()) ui.ShowNotice(text);
}

}  // namespace qx
