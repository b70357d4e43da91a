/*
 * Runs console commands for the tool on Linux. RunCommand answers netstat commands from the
 * kernel's socket tables through NetstatFromProc. Anything else goes to /bin/sh -c with the output
 * captured, and a child that fails to start yields an empty string. NetstatFromProc joins the four
 * socket tables and attaches owning processes by socket inode. DecodeCommandOutput cuts the output
 * at its first zero byte and keeps it if it is ASCII or UTF-8; otherwise it converts it from GBK.
 */
#include "common/platform/linux/shell_command_runner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/command/netstat.h"
#include "common/files/file_ops.h"
#include "common/platform/linux/child_process.h"
#include "common/platform/linux/proc_processes.h"
#include "common/text/gbk.h"

namespace qx::linux_platform {
namespace {

// Eight bytes at a time: command outputs can be hundreds of megabytes.
bool IsAscii(std::string_view bytes) {
  // All bytes are ORed into one 64-bit word, so any byte with its high bit set leaves a 0x80 in
  // some lane. The tail bytes are ORed into the lowest lane.
  std::size_t i = 0;
  std::uint64_t high = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
  return (high & 0x8080808080808080ull) == 0;
}

}  // namespace

std::string NetstatFromProc(const std::string& procRoot) {
  struct Table {
    const char* name;
    SocketProtocol protocol;
    bool v6;
  };
  // Read in this order, so IPv4 TCP rows come first in the gathered list.
  static constexpr Table kTables[] = {{"tcp", SocketProtocol::kTcp, false},
                                      {"tcp6", SocketProtocol::kTcp, true},
                                      {"udp", SocketProtocol::kUdp, false},
                                      {"udp6", SocketProtocol::kUdp, true}};
  std::vector<SocketEntry> entries;
  for (const Table& table : kTables) {
    std::vector<SocketEntry> rows =
        ParseSocketTable(ReadBytes(procRoot + "/net/" + table.name), table.protocol, table.v6);
    entries.insert(entries.end(), rows.begin(), rows.end());
  }
  // Process owners are only looked up when there is at least one socket.
  if (!entries.empty()) {
    const auto owners = SocketOwners(procRoot);
    for (SocketEntry& e : entries) {
      // lower_bound requires owners to be sorted by inode. Pairing with process id 0 finds the
      // first owner of that inode. Inode 0 is never matched.
      const auto it = std::lower_bound(owners.begin(), owners.end(), std::make_pair(e.inode, ProcessId{0}));
      if (e.inode != 0 && it != owners.end() && it->first == e.inode) e.processId = it->second;
    }
  }
  return FormatNetstat(std::move(entries));
}

std::string DecodeCommandOutput(std::string bytes) {
  const void* zero = std::memchr(bytes.data(), '\0', bytes.size());
  // Everything from the first zero byte on is dropped, so "ab\0cd" becomes "ab".
  if (zero) bytes.resize(static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()));
  // The ASCII scan is the cheap check, run before UTF-8 validation.
  if (IsAscii(bytes) || IsValidUtf8(bytes)) return bytes;
  return GbkToUtf8(bytes);
}

std::string ShellCommandRunner::RunCommand(const std::string& commandLine) {
  if (IsNetstatCommand(commandLine)) return NetstatFromProc(procRoot_);
  ChildResult result = RunChild({"/bin/sh", "-c", commandLine}, ChildOutput::kCapture);
  if (!result.started) return {};
  return DecodeCommandOutput(std::move(result.output));
}

}  // namespace qx::linux_platform
