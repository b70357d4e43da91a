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
  // Starts at 16 KiB and grows the buffer to the size the call reports plus 4 KiB of slack, which
  // absorbs rows added between the size report and the next fill. After four tries, or any error
  // other than a short buffer, it returns an empty buffer.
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
  // Connection states that are not listed, such as the delete-TCB state, map to 0.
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
  // Copies 16 bytes for IPv6 or 4 for IPv4 into a zeroed buffer, so the bytes past an IPv4 address
  // stay zero.
  std::memcpy(bytes.data(), raw, v6 ? 16 : 4);
  return AddressText(bytes, v6);
}

// The port sits in network byte order in the low 16 bits, so on a little-endian machine port 80 is
// stored as 0x5000 and ntohs turns it back into 80.
std::uint16_t Port(DWORD networkOrder) { return ntohs(static_cast<u_short>(networkOrder)); }

// Every row of one table (TableT: the ..._OWNER_PID table the call fills) as an entry.
template <typename TableT, typename Fill, typename ToEntry>
void AddRows(std::vector<SocketEntry>& entries, Fill fill, ToEntry toEntry) {
  const std::vector<unsigned char> buffer = Table(fill);
  if (buffer.empty()) return;
  // The buffer starts with the table header: dwNumEntries followed by that many rows of the row
  // type that goes with TableT.
  const auto* table = reinterpret_cast<const TableT*>(buffer.data());
  for (DWORD i = 0; i < table->dwNumEntries; ++i) entries.push_back(toEntry(table->table[i]));
}

// The family picks the address width; the remote port and state come from the row.
template <ULONG family, typename Row>
SocketEntry TcpEntry(const Row& row, const void* local, const void* remote) {
  const bool v6 = family == AF_INET6;
  return {SocketProtocol::kTcp,
          v6,
          Address(local, v6),
          Port(row.dwLocalPort),
          Address(remote, v6),
          Port(row.dwRemotePort),
          KernelTcpState(row.dwState),
          0,
          row.dwOwningPid};
}

template <ULONG family, typename Row>
SocketEntry UdpEntry(const Row& row, const void* local) {
  const bool v6 = family == AF_INET6;
  // UDP has no remote end, so the remote address is "*" with port 0 and state 0.
  return {SocketProtocol::kUdp, v6, Address(local, v6), Port(row.dwLocalPort), "*", 0, 0, 0, row.dwOwningPid};
}

template <ULONG family>
DWORD FillTcp(void* table, DWORD* size) {
  // TRUE asks for the rows sorted; the _ALL class takes listening and connected sockets alike.
  return ::GetExtendedTcpTable(table, size, TRUE, family, TCP_TABLE_OWNER_PID_ALL, 0);
}

template <ULONG family>
DWORD FillUdp(void* table, DWORD* size) {
  return ::GetExtendedUdpTable(table, size, TRUE, family, UDP_TABLE_OWNER_PID, 0);
}

}  // namespace

// Collects IPv4 TCP, IPv6 TCP, IPv4 UDP and IPv6 UDP in that order. A table that cannot be read
// adds no rows and does not stop the rest.
std::string NetstatFromTables() {
  std::vector<SocketEntry> entries;
  AddRows<MIB_TCPTABLE_OWNER_PID>(entries, FillTcp<AF_INET>, [](const MIB_TCPROW_OWNER_PID& row) {
    return TcpEntry<AF_INET>(row, &row.dwLocalAddr, &row.dwRemoteAddr);
  });
  AddRows<MIB_TCP6TABLE_OWNER_PID>(entries, FillTcp<AF_INET6>, [](const MIB_TCP6ROW_OWNER_PID& row) {
    return TcpEntry<AF_INET6>(row, row.ucLocalAddr, row.ucRemoteAddr);
  });
  AddRows<MIB_UDPTABLE_OWNER_PID>(entries, FillUdp<AF_INET>, [](const MIB_UDPROW_OWNER_PID& row) {
    return UdpEntry<AF_INET>(row, &row.dwLocalAddr);
  });
  AddRows<MIB_UDP6TABLE_OWNER_PID>(entries, FillUdp<AF_INET6>, [](const MIB_UDP6ROW_OWNER_PID& row) {
    return UdpEntry<AF_INET6>(row, row.ucLocalAddr);
  });
  return FormatNetstat(std::move(entries));
}

}  // namespace qx::windows
