#include "app/host_startup_system.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "common/paths/host_path.h"

namespace qx {
namespace {

// XDG_DESKTOP_DIR="$HOME/Desktop" -> /home/user/Desktop.
std::string DesktopFromUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

std::string XdgDesktopFolder() {
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return {};
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string configHome = config && *config == '/' ? config : std::string(home) + "/.config";
  std::string desktop = DesktopFromUserDirs(configHome + "/user-dirs.dirs", home);
  return desktop.empty() ? std::string(home) + "/Desktop" : desktop;
}

std::string FindProgramOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + program;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

HostStartupSystem::HostStartupSystem() : instance_(MakeSingleInstance()) {}

// The HTTP client verifies modern TLS itself on this system; there is no registry switch.
bool HostStartupSystem::EnableModernTls() { return true; }

std::string HostStartupSystem::ExecutablePath() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

std::string HostStartupSystem::ToolDirFor(const std::string& exeFolder) { return ChooseToolDir(exeFolder); }

std::string HostStartupSystem::DesktopFolder() { return XdgDesktopFolder(); }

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
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  return false;  // execv returns only when it failed
}

bool HostStartupSystem::ClaimInstance(const std::string& name) { return instance_->Claim(name); }

bool HostStartupSystem::ActivateRunningInstance(const std::string& name) { return instance_->AskHolderToShow(name); }

bool HostStartupSystem::ArchiverAvailable() { return !FindProgramOnPath("7za").empty(); }

}  // namespace qx
