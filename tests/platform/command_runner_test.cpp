/*
 * Runs shell commands through ShellCommandRunner and RunChild and checks what comes back: merged
 * output and error streams, text returned as UTF-8, very large output, and a netstat command. That
 * netstat command is answered in the Windows table layout from this process's own sockets, which
 * InUsePortList then reduces to port numbers.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/command/port_list.h"
#include "common/platform/linux/child_process.h"
#include "common/platform/linux/shell_command_runner.h"

namespace qx {
namespace {

using linux_platform::ShellCommandRunner;

// Output and error arrive in the order written, and text stops at a NUL. The GBK bytes and the
// UTF-8 text must give the same string, and a failing exit status adds nothing.
TEST(ShellCommands, CapturesOutputAndErrorTogether) {
  ShellCommandRunner runner;
  struct Case {
    const char* command;
    std::string output;
  } cases[] = {
      {"true", ""},
      {"printf 'a\\r\\nb'", "a\r\nb"},
      {"echo out; echo err >&2; echo out2", "out\nerr\nout2\n"},
      {"printf 'abc\\0def'", "abc"},
      {"printf '\\265\\307\\302\\274\\306\\367'", "登录器"},  // GBK from a Windows program
      {"printf '登录器'", "登录器"},
      {"exit 3", ""},
      {"cat", ""},  // standard input is empty, so it ends at once
  };
  for (const Case& c : cases) EXPECT_EQ(runner.RunCommand(c.command), c.output) << c.command;
}

TEST(ShellCommands, AnUnknownCommandGivesTheInterpretersMessage) {
  const std::string output = ShellCommandRunner().RunCommand("qx-no-such-command-here --flag");
  EXPECT_NE(output.find("qx-no-such-command-here"), std::string::npos) << output;
  EXPECT_NE(output.find("not found"), std::string::npos) << output;
}

TEST(ShellCommands, OutputFarLargerThanThePipeComesBackWhole) {
  const std::string output = ShellCommandRunner().RunCommand("head -c 12000000 /dev/zero | tr '\\0' x; echo end >&2");
  // 12,000,000 bytes of x plus the four bytes of "end\n" from standard error make 12,000,004.
  ASSERT_EQ(output.size(), 12000004u);
  EXPECT_EQ(output.find_first_not_of('x'), 12000000u);
  EXPECT_EQ(output.substr(12000000), "end\n");
}

TEST(ShellCommands, ABackgroundChildHoldingThePipeDoesNotHoldTheCall) {
  // The backgrounded sleep inherits the output pipe, yet the expected text is just the two echoes.
  EXPECT_EQ(ShellCommandRunner().RunCommand("echo before; sleep 2 & echo after"), "before\nafter\n");
}

TEST(ChildProcess, AProgramThatCannotBeStartedIsReported) {
  const auto result = linux_platform::RunChild({"/nonexistent/qx-program"}, linux_platform::ChildOutput::kCapture);
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(linux_platform::RunChild({}, linux_platform::ChildOutput::kDiscard).started);
  // The fourth argument sets the working folder, so pwd prints "/", and the exit status 7 comes
  // back in exitCode.
  const auto ok = linux_platform::RunChild({"sh", "-c", "pwd; exit 7"}, linux_platform::ChildOutput::kCapture, "/");
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitCode, 7);
  EXPECT_EQ(ok.output, "/\n");
}

class LoopbackSocket {
 public:
  // The zeroed address asks for port 0, so the kernel picks a free loopback port, which
  // getsockname reads back. If bind fails, port_ stays 0 and the test stops at its ASSERT_NE.
  explicit LoopbackSocket(int type) : fd_(::socket(AF_INET, type, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0) return;
    if (type == SOCK_STREAM) ::listen(fd_, 1);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackSocket() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

TEST(NativeNetstat, SocketsOpenedHereAppearWithTheirProcess) {
  LoopbackSocket tcp(SOCK_STREAM), udp(SOCK_DGRAM);
  ASSERT_NE(tcp.port(), 0);
  ASSERT_NE(udp.port(), 0);
  // The command is recognised despite its odd case and the extra spaces around it.
  const std::string table = ShellCommandRunner().RunCommand("  NETSTAT   -ano ");
  ASSERT_TRUE(table.starts_with("\r\nActive Connections\r\n\r\n  Proto  Local Address")) << table;
  const std::string pid = std::to_string(::getpid());
  char tcpRow[128];
  std::snprintf(tcpRow, sizeof tcpRow, "  TCP    %-22s %-22s %-15s %s\r\n",
                ("127.0.0.1:" + std::to_string(tcp.port())).c_str(), "0.0.0.0:0", "LISTENING", pid.c_str());
  EXPECT_NE(table.find(tcpRow), std::string::npos) << table;
  EXPECT_NE(table.find("  UDP    127.0.0.1:" + std::to_string(udp.port())), std::string::npos) << table;

  const std::string inUse = InUsePortList(table);
  EXPECT_NE(inUse.find("\r\n" + std::to_string(tcp.port()) + "\r\n"), std::string::npos);
  EXPECT_NE(inUse.find("\r\n" + std::to_string(udp.port()) + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qx
