#pragma once
// The operating system's process services, as the tool needs them: one snapshot of the
// running processes, the executable path of a process, and ending a process.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qx {

using ProcessId = std::uint32_t;

struct ProcessEntry {
  ProcessId id = 0;
  std::string name;  // executable file name as the snapshot gives it ("M2Server.exe")
};

class ProcessSystem {
 public:
  virtual ~ProcessSystem() = default;

  // One snapshot, in the order the system lists processes; empty when it fails. Names are
  // left empty unless wanted.
  virtual std::vector<ProcessEntry> Snapshot(bool wantNames) = 0;

  // The executable path of the process in drive form ("D:\Mir\Mir200\M2Server.exe"),
  // as the system reports it; nullopt when the process cannot be opened or queried.
  virtual std::optional<std::string> ModulePath(ProcessId id) = 0;

  // The image file name as the kernel reports it: a device path on Windows
  // ("\Device\HarddiskVolume2\Mir\x.exe"), the same as ModulePath elsewhere.
  virtual std::optional<std::string> ImageFileName(ProcessId id) = 0;

  // Drive names with the device each stands for ("C:", "\Device\HarddiskVolume2"), in the
  // order the system lists drives; empty where paths carry no device names.
  virtual std::vector<std::pair<std::string, std::string>> DosDevices() = 0;

  // Ends the process at once; false when it cannot be opened or ended, and for the
  // tool's own process.
  virtual bool Terminate(ProcessId id) = 0;

  virtual ProcessId CurrentProcessId() = 0;
};

}  // namespace qx
