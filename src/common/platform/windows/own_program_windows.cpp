// The running program on Windows.
// <windows.h> comes before the headers that need it.
// clang-format off
#include <windows.h>
#include <io.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>

#include "common/platform/own_program.h"
#include "common/platform/windows/wide_text.h"

namespace qx {

// Starts from a MAX_PATH buffer and doubles it while GetModuleFileNameW fills it completely,
// because a full buffer means the path may have been cut; a failed call gives an empty string.
std::string OwnProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Host paths use "/" inside the tool, as on Linux.
  std::string utf8 = windows::Utf8(path);
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return utf8;
}

// Windows has no exec: the program is started anew and this process ends.
bool ReplaceProcessWith(const std::string& hostPath) {
  // The path is quoted so that spaces in it stay inside the first word; the new process gets no
  // arguments.
  std::wstring commandLine = L"\"" + windows::WidePath(hostPath) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  // Buffered C output is written out here so that it is not lost when the process ends on the next
  // line.
  std::fflush(nullptr);
  ::ExitProcess(0);
}

std::string EnvironmentText(const char* name) {
  const std::wstring wideName = windows::Wide(name);
  // The first call asks for the size, which counts the terminating null; a result of zero gives an
  // empty string.
  const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  // A length at or above the size means the value changed between the two calls; that case also
  // gives an empty string.
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return windows::Utf8(value);
}

// The argc and argv from main are ignored: the UTF-16 command line is split again and converted to
// UTF-8, and its first word, the program itself, is skipped.
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; words && i < count; ++i) arguments.push_back(windows::Utf8(words[i]));
  ::LocalFree(words);
  return arguments;
}

void PrepareConsoleForUtf8() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleCP(CP_UTF8);
}

bool StandardInputIsTerminal() { return ::_isatty(::_fileno(stdin)) != 0; }

bool StandardErrorIsTerminal() { return ::_isatty(::_fileno(stderr)) != 0; }

}  // namespace qx
