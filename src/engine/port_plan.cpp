/*
 * Edits and checks the port boxes of the engine configuration page. ModifyPorts reads one offset
 * and hands each box from PortBoxes to ShiftPortBox. CheckPorts runs netstat through the context,
 * turns its output into an in-use list and colours each box through CheckPortBox and PortColour.
 * PortNumber is the shared test of what counts as a port, and ClampGateCount keeps the gate count
 * between 1 and 8.
 */
#include "engine/port_plan.h"

#include <cstdint>

#include "common/command/port_list.h"
#include "common/text/text_no_case.h"
#include "common/ui/number_text.h"
#include "engine/engine_context.h"
#include "engine/engine_page.h"
#include "engine/page_controls.h"

namespace qx {
namespace {

bool IsAllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An optional sign and decimal digits, blanks around them allowed.
bool IsNumberText(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return IsAllDigits(text);
}

}  // namespace

std::optional<int> PortNumber(std::string_view text) {
  text = TrimBlanks(text);
  // The length test comes before parsing, so a long digit run never reaches ParseLeadingInt:
  // "70000" passes it and is refused by the range below, while "123456" is refused here.
  if (!IsAllDigits(text) || text.size() > 5) return std::nullopt;
  const int port = ParseLeadingInt(text);
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

void ShiftPortBox(TextBox& box, std::int64_t offset) {
  if (box.text.empty() || !box.enabled || !IsNumberText(box.text)) return;
  box.text = std::to_string(ParseLeadingInt(box.text) + offset);
}

void ModifyPorts(EnginePage& page, const EngineContext&, UiPort&) {
  const std::int64_t offset = ParseLeadingInt(page.配置.端口修改值.text);
  for (const PortBox& port : PortBoxes(page.配置)) ShiftPortBox(*port.box, offset);
}

Argb PortColour(std::string_view text, std::string_view inUseList) {
  const std::optional<int> port = PortNumber(text);
  if (!port) return kTakenColour;  // no server can listen on it
  // The CR LF on both sides make the match whole-line, so port 80 is not found inside a line
  // holding 8080.
  const std::string line = "\r\n" + std::to_string(*port) + "\r\n";
  return inUseList.find(line) != std::string_view::npos ? kTakenColour : kFreeColour;
}

void CheckPortBox(TextBox& box, std::string_view inUseList) {
  box.colour = box.text.empty() || !box.enabled ? kNeutralColour : PortColour(box.text, inUseList);
}

void CheckPorts(EnginePage& page, const EngineContext& context, UiPort&) {
  // Without a runCommand the netstat output is taken as empty.
  const std::string output = context.runCommand ? context.runCommand("netstat -ano") : std::string();
  const std::string inUse = InUsePortList(output);
  for (const PortBox& port : PortBoxes(page.配置)) CheckPortBox(*port.box, inUse);
}

std::optional<std::string> ClampedGateCount(std::string_view text) {
  const int count = ParseLeadingInt(text);
  if (count > 8) return "8";
  if (count < 1) return "1";
  return std::nullopt;
}

void ClampGateCount(EngineConfigPage& page) {
  if (auto clamped = ClampedGateCount(page.游戏网关数量.text)) page.游戏网关数量.text = *clamped;
}

}  // namespace qx
