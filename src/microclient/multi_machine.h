#pragma once
// The multi-machine layout of GOM and GEE micro-clients (微端_多机_树形框): one gate (row
// 0) handing players to N update-server programs on other machines (rows 1 and up), filled
// from the gate's server list and written into the gate's server list, its address table
// and the engine's items.
#include <string>
#include <string_view>

#include "microclient/micro_context.h"
#include "microclient/micro_page.h"
#include "microclient/micro_write.h"

namespace qx {

class UiPort;

inline constexpr std::string_view kLayoutLabel = "不懂勿动：1网关拖N程序，程序在不同服务器";
inline constexpr std::string_view kLayoutKindOnly = "此功能只可GOM/GEE微端使用";
inline constexpr std::string_view kLayoutIncomplete = "配置不完整";
// The texts of a row added while no server row is current, by column.
inline constexpr std::array<std::string_view, 4> kNewRowTexts = {"IP", "程序", "连接", "关键字"};

// The comment and example lines the gate's server list starts with: GOM's with three
// 127.0.0.1 examples, GEE's the comment alone; empty for other kinds.
std::string_view GateListHeader(std::string_view kind);

// FillMultiMachineTree: every cell emptied first; row 0 = gate address and list port; one
// server row per "IP:port rest" line of the gate text whose address is not 127.0.0.1 (GOM
// puts the port in 程序, GEE in 连接; 关键字 = the rest of the line); then row 1 takes
// host, server port and micro port. Always at least two rows.
void FillMultiMachineTree(MultiMachineLayout& layout, std::string_view kind, const std::string& gateAddress,
                          const std::string& host, const std::string& listPort, const std::string& serverPort,
                          const std::string& microPort, const std::string& gateText);

// 微端配置_多机_添加: a server row current → the new row copies its IP and 关键字 and the
// kind's port (GOM 程序, GEE 连接); otherwise "IP", "程序", "连接", "关键字". Appended.
void AddServerRow(MicroPage& page, const MicroContext& context, UiPort& ui);

// 微端配置_多机_删除: with three rows or more, the current server row goes, or the last
// row when the gate or no row is current.
void RemoveServerRow(MicroPage& page, const MicroContext& context, UiPort& ui);

// 微端_多机_做网关 clicked: checked now → the gate's IP becomes "0.0.0.0".
void MakeGateClicked(MicroPage& page, const MicroContext& context, UiPort& ui);

// 微端配置_写入配置_多机: for GOM and GEE only ("此功能只可GOM/GEE微端使用"); refused with
// "配置不完整" when fewer than two rows, or a cell the write uses holds "错误", a new row's
// placeholder text, or nothing (关键字 may be empty). Writes the server list, GOM's address
// table and the engine's items; nothing at all when refused or CurrentMicroClient is empty.
MicroWriteReport WriteMultiMachineLayout(MicroPage& page, const MicroContext& context, UiPort& ui);

}  // namespace qx
