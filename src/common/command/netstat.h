#pragma once
// The port table "netstat -ano" in the Windows layout, built from the kernel's socket
// tables (/proc/net/tcp, tcp6, udp, udp6), so text patterns written for the Windows
// command read it unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

enum class SocketProtocol { kTcp, kUdp };

struct SocketEntry {
  SocketProtocol protocol = SocketProtocol::kTcp;
  bool v6 = false;
  std::string localAddress;  // "127.0.0.1", "::1"
  std::uint16_t localPort = 0;
  std::string remoteAddress;
  std::uint16_t remotePort = 0;
  int state = 0;               // the kernel's TCP state number
  std::uint64_t inode = 0;     // the socket's inode, to find its process
  std::uint32_t processId = 0; // 0 when unknown
};

// The rows of one kernel table; lines that do not parse are skipped.
std::vector<SocketEntry> ParseSocketTable(std::string_view table, SocketProtocol protocol, bool v6);

// The Windows layout: a blank line, "Active Connections", a blank line, the header, then
// one row per socket (TCP before UDP, IPv4 before IPv6, by local address and port),
// every line ending in CR LF.
std::string FormatNetstat(std::vector<SocketEntry> entries);

// True for the command line "netstat -ano" (blanks and letter case aside).
bool IsNetstatCommand(std::string_view commandLine);

}  // namespace qx
