#pragma once
// A scripted process table for tests: processes with names and paths, in a fixed order.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/platform/process_system.h"

namespace qx::test {

class FakeProcesses : public ProcessSystem {
 public:
  struct Process {
    ProcessId id = 0;
    std::string name;                       // as the snapshot gives it
    std::optional<std::string> modulePath;  // nullopt: cannot be opened
    std::optional<std::string> imageName;   // the kernel's device path; defaults to modulePath
  };

  // Adds a process at the end of the list; its name defaults to the path's file name.
  FakeProcesses& Add(ProcessId id, std::optional<std::string> modulePath, std::string name = {});
  FakeProcesses& Add(Process process);
  // Makes a listed process vanish before its path is asked (as a process that ends while
  // the list is walked).
  void VanishOnQuery(ProcessId id) { vanishing_.insert(id); }
  // Gives a listed id to another program (as when a process ends and its id is reused).
  void ReuseId(ProcessId id, std::optional<std::string> modulePath, std::string name = {});

  std::vector<ProcessEntry> Snapshot(bool wantNames) override;
  std::optional<std::string> ModulePath(ProcessId id) override;
  std::optional<std::string> ImageFileName(ProcessId id) override;
  std::vector<std::pair<std::string, std::string>> DosDevices() override { return devices; }
  bool Terminate(ProcessId id) override;
  ProcessId CurrentProcessId() override { return selfId; }

  std::vector<std::pair<std::string, std::string>> devices;  // drive -> device name
  ProcessId selfId = 4242;
  std::vector<ProcessId> terminated;  // every id ended, in order
  std::set<ProcessId> protectedIds;   // Terminate fails for these
  int modulePathQueries = 0;

 private:
  const Process* Find(ProcessId id) const;
  std::vector<Process> processes_;
  std::set<ProcessId> vanishing_;
};

}  // namespace qx::test
