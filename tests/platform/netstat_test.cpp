#include <gtest/gtest.h>

#include "common/command/netstat.h"
#include "common/command/port_list.h"
#include "common/platform/linux/shell_command_runner.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// Recorded from /proc/net of a Linux machine.
constexpr const char* kTcp =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:1B58 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 41234 1 0\n"
    "   1: 00000000:1C9C 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 41235 1 0\n"
    "   2: 0100007F:1B58 0100007F:D431 01 00000000:00000000 00:00000000 00000000     0        0 0 1 0\n"
    "   3: garbage line\n";
constexpr const char* kTcp6 =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue\n"
    "   0: 00000000000000000000000001000000:0050 00000000000000000000000000000000:0000 0A 00000000:00000000 "
    "00:00000000 00000000     0        0 777 1 0\n";
// A single UDP row with a high slot number ("210:"), so the parser must not depend on the slot
// column counting up from 0.
constexpr const char* kUdp =
    "   sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode ref pointer\n"
    "  210: 00000000:1C85 00000000:0000 07 00000000:00000000 00:00000000 00000000     0        0 555 2 0\n";

// Ports and states are hex in the table: 1B58 reads as 7000, D431 as 54321, and state 0A as 10.
// Only three of the four kTcp rows come back, because the "garbage line" row is dropped rather
// than failing the whole table.
TEST(Netstat, ParsesKernelTables) {
  const auto tcp = ParseSocketTable(kTcp, SocketProtocol::kTcp, false);
  ASSERT_EQ(tcp.size(), 3u);
  EXPECT_EQ(tcp[0].localAddress, "127.0.0.1");
  EXPECT_EQ(tcp[0].localPort, 7000);
  EXPECT_EQ(tcp[0].state, 10);
  EXPECT_EQ(tcp[0].inode, 41234u);
  EXPECT_EQ(tcp[2].remotePort, 54321);
  const auto tcp6 = ParseSocketTable(kTcp6, SocketProtocol::kTcp, true);
  ASSERT_EQ(tcp6.size(), 1u);
  EXPECT_EQ(tcp6[0].localAddress, "::1");
  EXPECT_EQ(tcp6[0].localPort, 80);
  // An empty table gives no rows and no error.
  EXPECT_TRUE(ParseSocketTable("", SocketProtocol::kUdp, false).empty());
  // This row has all its leading columns, but the inode column holds "x", so the row is skipped
  // and nothing is returned.
  EXPECT_TRUE(ParseSocketTable("0: 0100007F:1B58 00000000:0000 0A 0 0 0 0 0 x\n", SocketProtocol::kTcp, false).empty());
}

// The entries go in as UDP, then IPv6 TCP, then IPv4 TCP. The expected text shows TCP before UDP
// and IPv4 before IPv6, so FormatNetstat sets its own order. UDP rows have no state and a "*:*"
// foreign address.
TEST(Netstat, FormatsTheWindowsLayout) {
  std::vector<SocketEntry> entries = ParseSocketTable(kUdp, SocketProtocol::kUdp, false);
  for (auto& e : ParseSocketTable(kTcp6, SocketProtocol::kTcp, true)) entries.push_back(e);
  for (auto& e : ParseSocketTable(kTcp, SocketProtocol::kTcp, false)) entries.push_back(e);
  // entries[0] is the UDP row because it was parsed first, so 612 shows up only in the UDP line.
  // The other rows keep PID 0.
  entries[0].processId = 612;
  EXPECT_EQ(FormatNetstat(entries),
            "\r\nActive Connections\r\n\r\n"
            "  Proto  Local Address          Foreign Address        State           PID\r\n"
            "  TCP    0.0.0.0:7324           0.0.0.0:0              LISTENING       0\r\n"
            "  TCP    127.0.0.1:7000         0.0.0.0:0              LISTENING       0\r\n"
            "  TCP    127.0.0.1:7000         127.0.0.1:54321        ESTABLISHED     0\r\n"
            "  TCP    [::1]:80               [::]:0                 LISTENING       0\r\n"
            "  UDP    0.0.0.0:7301           *:*                                    612\r\n");
}

TEST(Netstat, RecognisesOnlyItsCommandLine) {
  // Case, surrounding blanks and a tab between the words are all accepted.
  for (const char* yes : {"netstat -ano", "NETSTAT -ANO", "  netstat\t-ano  "}) EXPECT_TRUE(IsNetstatCommand(yes));
  // Only the exact command is accepted: other flags, a pipe, a bare "netstat" or a longer command
  // line all fall through.
  for (const char* no : {"netstat -an", "netstat -ano | findstr 80", "netstat", "echo netstat -ano"})
    EXPECT_FALSE(IsNetstatCommand(no)) << no;
}

// The temp folder stands in for /proc. There is no net/tcp6, so that file's absence must not stop
// the other two from being read.
TEST(Netstat, ReadsAProcStandIn) {
  test::TempDir proc;
  proc.Write("net/tcp", kTcp);
  proc.Write("net/udp", kUdp);
  const std::string table = linux_platform::NetstatFromProc(proc.path());
  EXPECT_NE(table.find("  TCP    127.0.0.1:7000 "), std::string::npos);
  EXPECT_NE(table.find("  UDP    0.0.0.0:7301 "), std::string::npos);
  // A root that does not exist gives the header of an empty table, not an error.
  EXPECT_EQ(linux_platform::NetstatFromProc(proc / "missing"), FormatNetstat({}));
}

// The output of the Windows command, as the port checks read it.
TEST(PortList, EveryLocalPortOfATcpOrUdpRowWithLineBreaksAround) {
  // Rows with IPv4 and bracketed IPv6 local addresses, an established connection and a UDP row
  // with no state, each ending in CRLF.
  const std::string windows =
      "\r\nActive Connections\r\n\r\n"
      "  Proto  Local Address          Foreign Address        State           PID\r\n"
      "  TCP    0.0.0.0:135            0.0.0.0:0              LISTENING       1044\r\n"
      "  TCP    192.168.1.5:7000       10.0.0.9:51000         ESTABLISHED     3316\r\n"
      "  TCP    [::]:445               [::]:0                 LISTENING       4\r\n"
      "  UDP    0.0.0.0:5353           *:*                                    2212\r\n";
  // Ports are checked with CRLF on both sides so that "135" cannot match inside a longer number.
  const std::string list = InUsePortList(windows);
  // 5353 is the last row: its CR must not stay between the port and the line feed.
  for (const char* port : {"135", "7000", "445", "5353"})
    EXPECT_NE(list.find(std::string("\r\n") + port + "\r\n"), std::string::npos) << port;
  // Only the local address column counts, so 51000 (foreign) and 0 (the foreign port of listening
  // rows, checked below) must not appear.
  EXPECT_EQ(list.find("\r\n51000\r\n"), std::string::npos) << "foreign ports are not in use here";
  EXPECT_EQ(list.find("\r\n0\r\n"), std::string::npos);
  // The rows give 135, 7000, 445, 5353 in that order, but PortsOfList returns them sorted as
  // numbers.
  EXPECT_EQ(PortsOfList(list), (std::vector<int>{135, 445, 5353, 7000}));
  // With no rows, the list is just one line break, and reading it back gives no ports.
  EXPECT_EQ(InUsePortList(""), "\r\n");
  EXPECT_TRUE(PortsOfList(InUsePortList("")).empty());
}

}  // namespace
}  // namespace qx
