/*
 * Process operations over ProcessSystem and Machine: listing processes, turning native or device
 * paths into drive paths, and ending a process by id. The three path rules are plain text
 * functions. ProcessModulePath chooses between DeviceToDrivePath and NormalizeModulePath by the
 * path's prefix, while ProcessPathByHandle always uses ImageNameToDrivePath. DosDevices supplies
 * pairs of drive name and device name.
 */
#include "common/process/process_ops.h"

#include <algorithm>
#include <cstdlib>

#include "common/filesys/path_names.h"

namespace qx {
namespace {

constexpr ProcessId kSystemProcessId = 4;

}  // namespace

ProcessList ListProcesses(ProcessSystem& processes, bool wantNames, bool wantIds) {
  ProcessList list;
  // count grows for every entry whatever is wanted, and names are cut down to the file name.
  for (const ProcessEntry& entry : processes.Snapshot(wantNames)) {
    if (wantNames) list.names.push_back(FileNameOf(entry.name));
    if (wantIds) list.ids.push_back(entry.id);
    ++list.count;
  }
  return list;
}

std::string NormalizeModulePath(std::string_view path, std::string_view systemRoot) {
  constexpr std::string_view kSystemRoot = "\\SystemRoot";
  constexpr std::string_view kDosPrefix = "\\??\\";
  if (path.starts_with(kSystemRoot)) return std::string(systemRoot) + std::string(path.substr(kSystemRoot.size()));
  if (path.starts_with(kDosPrefix)) return std::string(path.substr(kDosPrefix.size()));
  return std::string(path);
}

std::string DeviceToDrivePath(std::string_view path, const std::vector<std::pair<std::string, std::string>>& devices) {
  // Drives are tried by letter, not in the list's order. The trailing backslash makes
  // "\Device\HarddiskVolume1" match "\Device\HarddiskVolume1\x" but not
  // "\Device\HarddiskVolume10\x".
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string drive = std::string(1, letter) + ":";
    const auto it = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.first == drive; });
    if (it == devices.end() || it->second.empty()) continue;
    const std::string prefix = it->second + "\\";
    if (path.starts_with(prefix)) return drive + "\\" + std::string(path.substr(prefix.size()));
  }
  return std::string(path);
}

std::string ImageNameToDrivePath(std::string_view path,
                                 const std::vector<std::pair<std::string, std::string>>& devices) {
  std::string converted(path);
  for (const auto& [drive, device] : devices)
    if (!device.empty() && converted.starts_with(device)) converted = drive + converted.substr(device.size());
  static constexpr std::pair<const char*, const char*> kVolumes[] = {
      {"\\Device\\HarddiskVolume6", "H:"}, {"\\Device\\HarddiskVolume5", "G:"}, {"\\Device\\HarddiskVolume4", "F:"},
      {"\\Device\\HarddiskVolume3", "E:"}, {"\\Device\\HarddiskVolume2", "D:"}, {"\\Device\\HarddiskVolume1", "C:"}};
  // The fixed table is applied to the text after the device replacements, each prefix checked in
  // turn.
  for (const auto& [volume, drive] : kVolumes)
    if (converted.starts_with(volume)) converted = drive + converted.substr(std::string_view(volume).size());
  return converted;
}

std::string ProcessModulePath(ProcessSystem& processes, Machine& machine, ProcessId id) {
  // The System process has no executable, so its path is the system folder itself.
  if (id == kSystemProcessId) return machine.SystemFolder();
  const std::optional<std::string> path = processes.ModulePath(id);
  if (!path) return {};
  if (path->starts_with("\\Device\\")) return DeviceToDrivePath(*path, processes.DosDevices());
  const char* systemRoot = std::getenv("SystemRoot");
  // Without the variable, the parent of the system folder is used with its last character dropped.
  std::string root = systemRoot ? systemRoot : ParentFolderOf(machine.SystemFolder());
  if (!systemRoot && !root.empty()) root.pop_back();
  return NormalizeModulePath(*path, root);
}

std::string ProcessPathByHandle(ProcessSystem& processes, ProcessId id) {
  const std::optional<std::string> image = processes.ImageFileName(id);
  if (!image || image->empty()) return {};
  const std::string converted = ImageNameToDrivePath(*image, processes.DosDevices());
  // An image name that converts to nothing is reported as "-", apart from an unknown image, which
  // gives empty text.
  return converted.empty() ? "-" : converted;
}

bool TerminateProcessById(ProcessSystem& processes, ProcessId id, const std::function<void()>& endTool) {
  // Only another process's id reaches Terminate; 0 and the tool's own id go to endTool.
  if (id != 0 && id != processes.CurrentProcessId()) return processes.Terminate(id);
  if (!endTool) return false;
  endTool();
  return true;
}

}  // namespace qx
