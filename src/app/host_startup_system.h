#pragma once
// The start-up services of this machine: /proc for the program's path, the shell's desktop
// folder, an exec for the restart, the single-instance lock and the 7-Zip console on PATH.
#include <memory>
#include <string_view>

#include "app/startup.h"
#include "common/platform/single_instance.h"

namespace qx {

class HostStartupSystem : public StartupSystem {
 public:
  HostStartupSystem();

  bool EnableModernTls() override;
  std::string ExecutablePath() override;
  std::string ToolDirFor(const std::string& exeFolder) override;
  std::string DesktopFolder() override;
  bool MoveProgram(const std::string& from, const std::string& to) override;
  bool RestartFrom(const std::string& program) override;
  bool ClaimInstance(const std::string& name) override;
  bool ActivateRunningInstance(const std::string& name) override;
  bool ArchiverAvailable() override;

  // The claim held for the life of the process; the GUI binds its show requests.
  SingleInstance& Instance() { return *instance_; }

 private:
  std::unique_ptr<SingleInstance> instance_;
};

}  // namespace qx
