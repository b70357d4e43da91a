#pragma once
// Processes on Linux, read from /proc; paths in drive form through the drive map.
#include <string>

#include "common/platform/process_system.h"

namespace qx::linux_platform {

class LinuxProcessSystem : public ProcessSystem {
 public:
  // procRoot: the /proc folder (another folder in tests).
  explicit LinuxProcessSystem(std::string procRoot = "/proc") : procRoot_(std::move(procRoot)) {}

  std::vector<ProcessEntry> Snapshot(bool wantNames) override;
  std::optional<std::string> ModulePath(ProcessId id) override;
  std::optional<std::string> ImageFileName(ProcessId id) override { return ModulePath(id); }
  std::vector<std::pair<std::string, std::string>> DosDevices() override { return {}; }
  bool Terminate(ProcessId id) override;
  ProcessId CurrentProcessId() override;

 private:
  std::string procRoot_;
};

}  // namespace qx::linux_platform
