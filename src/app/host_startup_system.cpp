#include "app/host_startup_system.h"

#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/platform/own_program.h"
#include "common/platform/platform.h"

namespace qx {

HostStartupSystem::HostStartupSystem() : instance_(MakeSingleInstance()) {}

// The HTTP client verifies modern TLS itself on this system; there is no registry switch.
bool HostStartupSystem::EnableModernTls() { return true; }

std::string HostStartupSystem::ExecutablePath() { return OwnProgramPath(); }

std::string HostStartupSystem::ToolDirFor(const std::string& exeFolder) { return ChooseToolDir(exeFolder); }

std::string HostStartupSystem::DesktopFolder() { return SystemPlatform().shell.DesktopFolder(); }

bool HostStartupSystem::MoveProgram(const std::string& from, const std::string& to) {
  const std::string source = ResolveHostPath(from);
  const std::string target = ResolveHostPath(to);
  if (source.empty() || target.empty()) return false;
  if (RenameHostEntry(source, target)) return true;
  // Another file system: copy (with the permissions), then remove the original.
  if (!CopyFileTo(source, target, false)) return false;
  if (!RemoveHostFile(source)) {
    RemoveHostFile(target);
    return false;
  }
  return true;
}

bool HostStartupSystem::RestartFrom(const std::string& program) {
  const std::string path = ResolveHostPath(program);
  if (path.empty()) return false;
  return ReplaceProcessWith(path);  // returns only when it failed
}

bool HostStartupSystem::ClaimInstance(const std::string& name) { return instance_->Claim(name); }

bool HostStartupSystem::ActivateRunningInstance(const std::string& name) { return instance_->AskHolderToShow(name); }

bool HostStartupSystem::ArchiverAvailable() { return qx::ArchiverAvailable(); }

}  // namespace qx
