#pragma once
// The tool's process-wide values: set once at start-up, then read by every window.
#include <string>
#include <string_view>

namespace qx {

// The program's name, as shown in titles, the tray and the instance lock.
inline constexpr std::string_view kToolName = "QX综合工具";
inline constexpr int kToolVersion = 38;

struct ToolValues {
  std::string exeName;              // file name of the running program, no folder
  std::string toolDir;              // the tool's folder, no trailing separator
  bool disclaimerAccepted = false;  // the disclaimer file exists or was just accepted
  std::string localIp;              // the remembered public address ("本机IP" of QX.INI)
};

// ToolDir + "\" + name: the path of one of the tool's own files or folders.
inline std::string ToolFile(const std::string& toolDir, std::string_view name) {
  std::string path = toolDir;
  path += '\\';
  path += name;
  return path;
}

}  // namespace qx
