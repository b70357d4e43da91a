// "netstat -ano" answered from the system's own connection tables (GetExtendedTcpTable,
// GetExtendedUdpTable) instead of a console program, in the layout netstat prints.
// <winsock2.h> comes before <windows.h>, the IP helper headers after both.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

#include "common/platform/windows/win_netstat.h"

#include <cstring>
#include <vector>

#include "common/platform/address_text.h"

namespace qx::windows {
namespace {

// The table the function fills, grown until it fits; empty when it fails.
template <typename Fill>
std::vector<unsigned char> Table(Fill fill) {
  std::vector<unsigned char> buffer(16 * 1024);
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD result = fill(buffer.data(), &size);
    if (result == NO_ERROR) return buffer;
    if (result != ERROR_INSUFFICIENT_BUFFER) break;
    buffer.resize(size + 4096);
  }
  return {};
}

// MIB_TCP_STATE numbers as the kernel numbers that FormatNetstat names.
int KernelTcpState(DWORD state) {
  switch (state) {
    case MIB_TCP_STATE_CLOSED:
      return 7;
    case MIB_TCP_STATE_LISTEN:
      return 10;
    case MIB_TCP_STATE_SYN_SENT:
      return 2;
    case MIB_TCP_STATE_SYN_RCVD:
      return 3;
    case MIB_TCP_STATE_ESTAB:
      return 1;
    case MIB_TCP_STATE_FIN_WAIT1:
      return 4;
    case MIB_TCP_STATE_FIN_WAIT2:
      return 5;
    case MIB_TCP_STATE_CLOSE_WAIT:
      return 8;
    case MIB_TCP_STATE_CLOSING:
      return 11;
    case MIB_TCP_STATE_LAST_ACK:
      return 9;
    case MIB_TCP_STATE_TIME_WAIT:
      return 6;
    default:
      return 0;
  }
}

std::string Address(const void* raw, bool v6) {
  AddressBytes bytes{};
  std::memcpy(bytes.data(), raw, v6 ? 16 : 4);
  return AddressText(bytes, v6);
}

std::uint16_t Port(DWORD networkOrder) { return ntohs(static_cast<u_short>(networkOrder)); }

void AddTcp(std::vector<SocketEntry>& entries) {
  const auto v4 = Table([](void* table, DWORD* size) {
    return ::GetExtendedTcpTable(table, size, TRUE, AF_INET, TCP_TABLE_OWNER_PID_ALL, 0);
  });
  if (!v4.empty()) {
    const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(v4.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
      const MIB_TCPROW_OWNER_PID& row = table->table[i];
      entries.push_back({SocketProtocol::kTcp, false, Address(&row.dwLocalAddr, false), Port(row.dwLocalPort),
                         Address(&row.dwRemoteAddr, false), Port(row.dwRemotePort), KernelTcpState(row.dwState), 0,
                         row.dwOwningPid});
    }
  }
  const auto v6 = Table([](void* table, DWORD* size) {
    return ::GetExtendedTcpTable(table, size, TRUE, AF_INET6, TCP_TABLE_OWNER_PID_ALL, 0);
  });
  if (!v6.empty()) {
    const auto* table = reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID*>(v6.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
      const MIB_TCP6ROW_OWNER_PID& row = table->table[i];
      entries.push_back({SocketProtocol::kTcp, true, Address(row.ucLocalAddr, true), Port(row.dwLocalPort),
                         Address(row.ucRemoteAddr, true), Port(row.dwRemotePort), KernelTcpState(row.dwState), 0,
                         row.dwOwningPid});
    }
  }
}

void AddUdp(std::vector<SocketEntry>& entries) {
  const auto v4 = Table([](void* table, DWORD* size) {
    return ::GetExtendedUdpTable(table, size, TRUE, AF_INET, UDP_TABLE_OWNER_PID, 0);
  });
  if (!v4.empty()) {
    const auto* table = reinterpret_cast<const MIB_UDPTABLE_OWNER_PID*>(v4.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
      const MIB_UDPROW_OWNER_PID& row = table->table[i];
      entries.push_back({SocketProtocol::kUdp, false, Address(&row.dwLocalAddr, false), Port(row.dwLocalPort), "*", 0,
                         0, 0, row.dwOwningPid});
    }
  }
  const auto v6 = Table([](void* table, DWORD* size) {
    return ::GetExtendedUdpTable(table, size, TRUE, AF_INET6, UDP_TABLE_OWNER_PID, 0);
  });
  if (!v6.empty()) {
    const auto* table = reinterpret_cast<const MIB_UDP6TABLE_OWNER_PID*>(v6.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
      const MIB_UDP6ROW_OWNER_PID& row = table->table[i];
      entries.push_back({SocketProtocol::kUdp, true, Address(row.ucLocalAddr, true), Port(row.dwLocalPort), "*", 0, 0,
                         0, row.dwOwningPid});
    }
  }
}

}  // namespace

std::string NetstatFromTables() {
  std::vector<SocketEntry> entries;
  AddTcp(entries);
  AddUdp(entries);
  return FormatNetstat(std::move(entries));
}

}  // namespace qx::windows
