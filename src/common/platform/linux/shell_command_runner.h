#pragma once
// Console commands on Linux: /bin/sh -c, except the Windows commands the tool runs,
// which are answered natively ("netstat -ano" from the kernel's socket tables).
#include <string>

#include "common/platform/command_runner.h"

namespace qx::linux_platform {

class ShellCommandRunner : public CommandRunner {
 public:
  explicit ShellCommandRunner(std::string procRoot = "/proc") : procRoot_(std::move(procRoot)) {}
  std::string RunCommand(const std::string& commandLine) override;

 private:
  std::string procRoot_;
};

// "netstat -ano" in the Windows layout from procRoot/net/{tcp,tcp6,udp,udp6}, with the
// owning process of each socket where it can be seen.
std::string NetstatFromProc(const std::string& procRoot);

// Command output as text: cut at the first zero byte; kept when it is UTF-8, else read as
// GBK (programs run under Wine print code page 936).
std::string DecodeCommandOutput(std::string bytes);

}  // namespace qx::linux_platform
