#pragma once
// The port plan of the "预设配置" page: shifting every port by an offset, checking the
// ports against those in use, and the game-gate count's range.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_context.h"

namespace qx {

class UiPort;
struct EnginePage;
struct EngineConfigPage;
struct TextBox;

// 引擎_配置_修改端口: every enabled port box holding a number gets that number plus the
// offset box's number (negative allowed). Empty and disabled boxes, and boxes whose text
// is not a number, are left alone.
void ModifyPorts(EnginePage& page, const EngineContext& context, UiPort& ui);

// One box of that shift: enabled and holding a number, it becomes number + offset; any
// other box stays as it is.
void ShiftPortBox(TextBox& box, std::int64_t offset);

// 引擎_配置_检测端口: runs "netstat -ano" and colours each port box: neutral when empty or
// disabled, red when its port is the local port of any TCP or UDP row (or the text is not
// a port), green otherwise.
void CheckPorts(EnginePage& page, const EngineContext& context, UiPort& ui);

// One box of that check against the in-use list (InUsePortList): neutral when empty or
// disabled, otherwise PortColour.
void CheckPortBox(TextBox& box, std::string_view inUseList);

// The colour check ports gives one enabled, non-empty box against the in-use list.
std::uint32_t PortColour(std::string_view text, std::string_view inUseList);

// The game-gate count box after a change: above 8 becomes "8", below 1 (text that is not
// a number included) "1"; otherwise nullopt (left as typed).
std::optional<std::string> ClampedGateCount(std::string_view text);
void ClampGateCount(EngineConfigPage& page);

// The text as a port number (blanks around it allowed, 1 to 65535); nullopt otherwise.
std::optional<int> PortNumber(std::string_view text);

}  // namespace qx
