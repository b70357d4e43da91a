#pragma once
// The server list generator (page "生成列表"): list templates and the micro-client
// address history in ToolDir\列表备份\, the placeholders replaced by the page's fields,
// and the result saved where the operator chooses.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct LauncherPages;
struct ServerListPage;

inline constexpr std::string_view kHistoryFileName = "微端记录.TXT";
inline constexpr std::string_view kNoGameNameNotice = "Config.ini中无GameName";
inline constexpr std::string_view kTemplateNameNotice = "模板名称不能为空，不能含有 \\ / : 或 ..，也不能是微端记录.TXT";
inline constexpr std::string_view kQuickFillTip = "自动识别版本名字，快速填入 名字 端口，需选择版本目录";
inline constexpr std::string_view kGenerateTip = "自动替换模板内常量文字为所填写内容";

// The placeholders in the order they are replaced, matching the values of ListFields.
inline constexpr std::array<std::string_view, 5> kListPlaceholders = {"{名称}", "{服务端IP}", "{服务端端口}",
                                                                      "{微端IP}", "{微端端口}"};

// ToolDir + "\列表备份" ("/" for a host folder).
std::string ListBackupFolder(const std::string& toolDir);

// A template name that stays a file directly in 列表备份 and is not the history file.
bool IsTemplateName(std::string_view name);

// The templates: *.TXT (any case) directly in the folder, the history file left out,
// ascending without regard to letter case.
std::vector<std::string> ListTemplates(const std::string& toolDir);

// The history's non-empty lines; nullopt when the file is missing or cannot be read.
std::optional<std::vector<std::string>> ReadHistory(const std::string& toolDir);

// The history with address in front, later repeats and blank lines dropped; written with
// CR LF after every line (GBK). False when it could not be written.
bool RememberMicroAddress(const std::string& toolDir, std::string_view address);

// text with each placeholder replaced, in table order, by values[i]: every occurrence, one
// pass from left to right per placeholder, so a value holding a placeholder is not
// replaced again by the same placeholder.
std::string FillPlaceholders(std::string_view text, const std::array<std::string, 5>& values);

// The page's five fields in placeholder order.
std::array<std::string, 5> ListFields(const ServerListPage& page);

// Tab dispatch of "生成列表": the templates listed, the history listed and written back as
// GBK with CR LF between lines (only when it was read), the current template loaded when
// it exists. A history that could not be written back is named.
void PrepareServerListPage(LauncherPages& page, const EngineContext& context, UiPort& ui);

// An item chosen in 引擎_列表_模板: its text loaded (a refused name says so).
void ChooseListTemplate(LauncherPages& page, const EngineContext& context, UiPort& ui);

// 引擎_列表_保存模板: nothing for an empty name; a refused name says so; else the text
// written as GBK, unchanged; a failed write is named.
void SaveListTemplate(LauncherPages& page, const EngineContext& context, UiPort& ui);

// An item chosen in 引擎_列表_微端记录: 引擎_列表_微端IP := the item.
void ChooseMicroAddress(LauncherPages& page, const std::string& address);

// 引擎_列表_快速填入: without a ServerRoot nothing; the zone name (GameConf/GameName without
// zone marks), LocalIP and LoginGate/GatePort of ServerRoot's Config.ini; without a
// GameName the notice "Config.ini中无GameName" and nothing changes.
void QuickFillServerList(LauncherPages& page, const EngineContext& context, UiPort& ui);

// Writes the filled text to target (GBK bytes exactly) and, when 微端IP is set, puts it on
// top of the history. False (after naming the file) when the list could not be written;
// the history is then left alone.
bool WriteServerList(const ServerListPage& page, const std::string& toolDir, const std::string& target, UiPort& ui);

// 引擎_列表_生成: asks for the target ("保存文件", 名称 + ".txt", *.TXT; ".txt" added to a
// name without extension), writes the list, shows it in its folder.
void GenerateServerList(LauncherPages& page, const EngineContext& context, UiPort& ui);

}  // namespace qx
