/*
 * Runs the server-list page: templates and the micro-client address history in the tool folder's
 * 列表备份, placeholder filling, and saving. PrepareServerListPage loads the template names, the
 * history and the current template text when the tab opens. ChooseListTemplate and
 * SaveListTemplate move template text between the page and its file. QuickFillServerList fills the
 * name, IP and port from the server's Config.ini. GenerateServerList asks for a target, then
 * WriteServerList fills the placeholders, writes the bytes and puts the micro address on top of
 * the history. Text is UTF-8 in memory and GBK on disk.
 */
#include "launcher/server_list/server_list.h"

#include <algorithm>

#include "common/files/file_ops.h"
#include "common/filesys/list_files.h"
#include "common/filesys/path_names.h"
#include "common/platform/platform.h"
#include "common/profile/profile_file.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"
#include "common/text/text_lines.h"
#include "common/ui/ui_port.h"
#include "engine/version_paths.h"
#include "launcher/launcher_pages.h"
#include "launcher/quick_fill.h"

namespace qx {
namespace {

std::string HistoryFile(const std::string& toolDir) {
  return JoinPath(ListBackupFolder(toolDir), kHistoryFileName);
}

// Only spaces and tabs count as blanks; an empty line is blank too.
bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The template file of the name, after the name was checked; empty text (after the
// notice) for a refused name.
std::string TemplateFile(const std::string& toolDir, const std::string& name, UiPort& ui) {
  // A missing tool folder is refused with the same notice, and callers test for the empty result.
  if (!IsTemplateName(name) || toolDir.empty()) {
    ui.ShowNotice(std::string(kTemplateNameNotice));
    return {};
  }
  return JoinPath(ListBackupFolder(toolDir), name);
}

// The template's text when the file can be read.
std::optional<std::string> ReadTemplate(const std::string& file) {
  std::string bytes;
  if (!ReadBytesChecked(file, bytes)) return std::nullopt;
  return DecodeTextBytes(bytes);
}

// Only the file-name part is checked, so a dot in a folder name does not count: "D:\a.b\list" gets
// ".txt".
bool HasExtension(std::string_view path) { return FileNameOf(path).find('.') != std::string::npos; }

}  // namespace

std::string ListBackupFolder(const std::string& toolDir) { return JoinPath(toolDir, "列表备份"); }

bool IsTemplateName(std::string_view name) {
  // The history file is excluded whatever its letter case.
  return IsPlainFileName(name) && !EqualsNoCaseUtf8(name, kHistoryFileName);
}

std::vector<std::string> ListTemplates(const std::string& toolDir) {
  if (toolDir.empty()) return {};
  std::vector<std::string> names = ListFiles(ListBackupFolder(toolDir), "*.TXT", false, false, false);
  // The history file also matches *.TXT, so it is removed from the list.
  std::erase_if(names, [](const std::string& name) { return EqualsNoCaseUtf8(name, kHistoryFileName); });
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Names compare as case-folded GBK bytes, so Chinese names sort in GBK order; the stable sort
    // keeps listing order for names that fold equal.
    return Utf8ToGbk(FoldUtf8Case(a)) < Utf8ToGbk(FoldUtf8Case(b));
  });
  return names;
}

std::optional<std::vector<std::string>> ReadHistory(const std::string& toolDir) {
  std::string bytes;
  // Both a missing tool folder and a failed read give nullopt.
  if (toolDir.empty() || !ReadBytesChecked(HistoryFile(toolDir), bytes)) return std::nullopt;
  return NonEmptyLines(DecodeTextBytes(bytes));
}

bool RememberMicroAddress(const std::string& toolDir, std::string_view address) {
  if (toolDir.empty()) return false;
  const std::string file = HistoryFile(toolDir);
  std::optional<std::vector<std::string>> old = ReadHistory(toolDir);
  // A missing file starts a new history. A file that exists but cannot be read is left untouched
  // instead of being replaced by the one address.
  if (!old && FileExists(file)) return false;  // there but unreadable: never emptied
  // The new address goes first and later copies are dropped: history ["b","a","b"] with address
  // "a" gives ["a","b"].
  std::vector<std::string> lines{std::string(address)};
  for (std::string& line : old.value_or(std::vector<std::string>{}))
    if (!IsBlank(line) && std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // The folder is created before writing, and every line ends with CR LF.
  return MakeFolderPath(ListBackupFolder(toolDir)) && WriteBytes(file, Utf8ToGbk(text));
}

std::string FillPlaceholders(std::string_view text, const std::array<std::string, 5>& values) {
  std::string result(text);
  // Each placeholder gets its own pass over the previous pass's result, so a 名称 of "{微端IP}" is
  // replaced again in the fourth pass.
  for (std::size_t i = 0; i < kListPlaceholders.size(); ++i) {
    const std::string_view placeholder = kListPlaceholders[i];
    std::string next;
    next.reserve(result.size());
    std::size_t from = 0;
    // The search resumes in result after the placeholder, so an inserted value is never searched
    // in the same pass.
    for (std::size_t at; (at = result.find(placeholder, from)) != std::string::npos; from = at + placeholder.size()) {
      next.append(result, from, at - from);
      next += values[i];
    }
    // This appends the tail after the last match, or the whole text when there was none.
    next.append(result, from);
    result = std::move(next);
  }
  return result;
}

std::array<std::string, 5> ListFields(const ServerListPage& page) {
  return {page.名称.text, page.服务端IP.text, page.服务端端口.text, page.微端IP.text, page.微端端口.text};
}

void PrepareServerListPage(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  ServerListPage& list = page.列表;
  list.模板.items = ListTemplates(context.toolDir);
  list.微端记录.items.clear();
  // The history is normalised and written back only when it could be read.
  if (const auto history = ReadHistory(context.toolDir)) {
    list.微端记录.items = *history;
    const std::string file = HistoryFile(context.toolDir);
    const std::string rewritten = Utf8ToGbk(JoinedWithCrLf(*history));
    // The file is written only when its bytes differ, so an unchanged history is not touched.
    if (ReadBytes(file) != rewritten && !WriteBytes(file, rewritten)) ui.ShowNotice(WriteFailureNotice({file}));
  }
  // The template is loaded only under a valid name; an unreadable file leaves the current text.
  if (context.toolDir.empty() || !IsTemplateName(list.模板.text)) return;
  if (auto text = ReadTemplate(JoinPath(ListBackupFolder(context.toolDir), list.模板.text)))
    list.文本 = std::move(*text);
}

void ChooseListTemplate(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  const std::string file = TemplateFile(context.toolDir, page.列表.模板.text, ui);
  if (file.empty()) return;
  // An unreadable template leaves the page's text as it was.
  if (auto text = ReadTemplate(file)) page.列表.文本 = std::move(*text);
}

void SaveListTemplate(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  // An empty name returns quietly, before TemplateFile would show its notice.
  if (page.列表.模板.text.empty()) return;
  const std::string file = TemplateFile(context.toolDir, page.列表.模板.text, ui);
  if (file.empty()) return;
  if (!MakeFolderPath(ListBackupFolder(context.toolDir)) || !WriteBytes(file, Utf8ToGbk(page.列表.文本)))
    ui.ShowNotice(WriteFailureNotice({file}));
}

void ChooseMicroAddress(LauncherPages& page, const std::string& address) { page.列表.微端IP.text = address; }

void QuickFillServerList(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  const std::string& root = page.当前选择目录;
  if (root.empty()) return;
  const std::string config = root + "Config.ini";
  const std::string gameName = ReadItem(config, "GameConf", "GameName");
  if (gameName.empty()) {
    ui.ShowNotice(std::string(kNoGameNameNotice));
    return;
  }
  page.列表.名称.text = WithoutZoneMark(gameName);
  page.列表.服务端IP.text = context.localIp;
  // The port is whatever ReadItem returns for LoginGate/GatePort and is not checked.
  page.列表.服务端端口.text = ReadItem(config, "LoginGate", "GatePort");
}

bool WriteServerList(const ServerListPage& page, const std::string& toolDir, const std::string& target, UiPort& ui) {
  // When the list cannot be written, the function returns before the history is touched.
  if (!WriteBytes(target, Utf8ToGbk(FillPlaceholders(page.文本, ListFields(page))))) {
    ui.ShowNotice(WriteFailureNotice({target}));
    return false;
  }
  // A failed history write is reported, but the list was written, so the result stays true.
  if (!page.微端IP.text.empty() && !RememberMicroAddress(toolDir, page.微端IP.text))
    ui.ShowNotice(WriteFailureNotice({HistoryFile(toolDir)}));
  return true;
}

void GenerateServerList(LauncherPages& page, const EngineContext& context, UiPort& ui) {
  std::string target = ui.ChooseSaveFile("保存文件", "*.TXT|*.TXT", page.列表.名称.text + ".txt");
  if (target.empty()) return;
  if (!HasExtension(target)) target += ".txt";
  if (!WriteServerList(page.列表, context.toolDir, target, ui)) return;
  // Without a platform the file is written but not shown.
  if (context.platform) context.platform->shell.ShowInFolder(target);
}

}  // namespace qx
