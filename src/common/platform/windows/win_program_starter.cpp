/*
 * Starts a program from a path and an argument list, and returns the new process id or -1 with a
 * message. StartProgram first resolves and checks the program and its working folder. It then
 * picks one of three ways by extension: a .lnk goes to ShellExecuteExW, a .bat or .cmd runs under
 * cmd.exe once its path and arguments pass the batch checks, and anything else goes straight to
 * CreateProcessW. In every case Started closes the process handle once its id is known, so the
 * tool holds no handle on the child.
 */
#include "common/platform/windows/win_program_starter.h"

// <windows.h> comes before the headers that need it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/platform/windows/wide_text.h"
#include "common/process/windows_command_line.h"
#include "common/text/gbk.h"

namespace qx::windows {
namespace {

// Turns forward slashes into backslashes, the separator the process and shell calls below are
// given.
std::string BackslashPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Only a dot after the last separator counts: "C:/a.b/run" has no extension. The result is
// case-folded before it is compared with the lowercase names below.
std::string Extension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return FoldUtf8Case(path.substr(dot));
}

StartResult Started(HANDLE process, DWORD id) {
  ::CloseHandle(process);
  return {static_cast<std::int64_t>(id), {}};
}

// A shortcut is the shell's to follow: its target with the arguments after its own.
StartResult OpenShortcut(const std::string& shortcut, const std::vector<std::string>& arguments,
                         const std::string& folder) {
  // Each argument is quoted separately and joined with single spaces into one parameter string for
  // the shell.
  std::string parameters;
  for (const std::string& argument : arguments)
    parameters += (parameters.empty() ? "" : " ") + QuoteWindowsArgument(argument);
  const std::wstring file = Wide(shortcut), wideParameters = Wide(parameters), wideFolder = Wide(folder);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // NOCLOSEPROCESS makes the shell return the process handle that Started needs; FLAG_NO_UI keeps
  // error dialogs from showing.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : wideParameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : wideFolder.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExW(&info)) return {-1, ErrorText(::GetLastError()) + ": " + shortcut};
  // The shell may finish without starting a new process, in which case no handle comes back.
  if (!info.hProcess) return {-1, "the shortcut started no program: " + shortcut};
  return Started(info.hProcess, ::GetProcessId(info.hProcess));
}

}  // namespace

StartResult WinProgramStarter::StartProgram(const std::string& path, const std::vector<std::string>& arguments,
                                            const std::string& workingFolder) {
  if (path.empty()) return {-1, "no program given"};
  const std::string program = BackslashPath(ResolveHostPath(path));
  // The program must resolve to an existing plain file; a folder or a missing path is refused
  // before anything is started.
  if (program.empty() || !HostEntryFacts(program).IsFile()) return {-1, "program not found: " + path};
  // Without a working folder the program's own folder is used, and that one is not checked since
  // the program was found in it.
  std::string folder = workingFolder.empty() ? FolderOf(program) : BackslashPath(ResolveHostPath(workingFolder));
  if (!workingFolder.empty() && !HostEntryFacts(folder).IsFolder())
    return {-1, "working folder not found: " + workingFolder};

  const std::string extension = Extension(program);
  if (extension == ".lnk") return OpenShortcut(program, arguments, folder);
  std::string commandLine;
  std::wstring application;
  // A batch file is never started by itself: the command line is built for cmd.exe, and the
  // interpreter is taken from the system folder rather than searched for.
  if (extension == ".bat" || extension == ".cmd") {
    // The command interpreter expands % everywhere and a quote ends its quoting.
    if (program.find('%') != std::string::npos)
      return {-1, "a batch file whose path holds % cannot be started safely: " + program};
    for (const std::string& argument : arguments)
      if (std::string problem = BatchArgumentProblem(argument); !problem.empty()) return {-1, problem};
    commandLine = BatchCommandLine(program, arguments);
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    application = std::wstring(system, length) + L"\\cmd.exe";
  } else {
    commandLine = WindowsCommandLine(program, arguments);
    application = Wide(program);
  }
  std::wstring line = Wide(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into its command line, which is why it gets line.data() of a local
  // copy and not a constant string.
  PROCESS_INFORMATION process{};
  // Not tied to the tool: a new process group, no handles inherited.
  if (!::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, nullptr, Wide(folder).c_str(), &startup,
                        &process)) {
    const DWORD error = ::GetLastError();
    // Gives a plain message when the file exists but is not a valid executable, for example a
    // renamed text file.
    if (error == ERROR_BAD_EXE_FORMAT) return {-1, "not a program this system can run: " + program};
    return {-1, ErrorText(error) + ": " + program};
  }
  ::CloseHandle(process.hThread);
  return Started(process.hProcess, process.dwProcessId);
}

}  // namespace qx::windows
