#include "app/host_startup_system.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/platform/own_program.h"
#include "common/platform/platform.h"

namespace qx {

std::string FindProgramOnPath(const std::string& program, std::string_view searchPath) {
  std::string_view rest = searchPath;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + program;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && CanExecuteHostFile(candidate)) return candidate;
  }
  return {};
}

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
  std::error_code ec;
  std::filesystem::rename(source, target, ec);
  if (!ec) return true;
  // Another file system: copy, keep the permissions, then remove the original.
  if (!std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec)) return false;
  if (!std::filesystem::remove(source, ec)) {
    std::filesystem::remove(target, ec);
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

bool HostStartupSystem::ArchiverAvailable() {
  const char* path = std::getenv("PATH");
  return !FindProgramOnPath("7za", path ? path : "/usr/local/bin:/usr/bin:/bin").empty();
}

}  // namespace qx
