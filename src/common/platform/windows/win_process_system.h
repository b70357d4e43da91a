#pragma once
// Processes on Windows: Toolhelp snapshots, image paths from QueryFullProcessImageNameW.
#include "common/platform/process_system.h"

namespace qx::windows {

class WinProcessSystem : public ProcessSystem {
 public:
  std::vector<ProcessEntry> Snapshot(bool wantNames) override;
  std::optional<std::string> ModulePath(ProcessId id) override;
  std::optional<std::string> ImageFileName(ProcessId id) override;
  std::vector<std::pair<std::string, std::string>> DosDevices() override;
  bool Terminate(ProcessId id) override;
  ProcessId CurrentProcessId() override;
};

}  // namespace qx::windows
