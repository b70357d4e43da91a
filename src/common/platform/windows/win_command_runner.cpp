#include "common/platform/windows/win_command_runner.h"

#include <windows.h>

#include "common/platform/windows/wide_text.h"
#include "common/platform/windows/win_child_process.h"
#include "common/platform/windows/win_netstat.h"
#include "common/text/gbk.h"

namespace qx::windows {

std::string WinCommandRunner::RunCommand(const std::string& commandLine) {
  // The port check's command is answered from the system's tables: no console program.
  if (IsNetstatCommand(commandLine)) return NetstatFromTables();
  wchar_t system[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring interpreter = std::wstring(system, length) + L"\\cmd.exe";
  ChildRun run = RunChild(interpreter, L"cmd.exe /d /c " + Wide(commandLine), true, nullptr);
  if (!run.started) return {};
  std::string& bytes = run.output;
  if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  // Console programs print the console's code page (936 here); UTF-8 output is kept.
  return IsValidUtf8(bytes) ? bytes : GbkToUtf8(bytes);
}

}  // namespace qx::windows
