/*
 * Starts a child process with its standard output on a pipe, and its error output on a second pipe
 * unless the two are merged. Both pipes are read on their own threads while the calling thread
 * polls the process every kCheckEveryMs so that it can honour a stop. The tool closes its copies
 * of the write ends after the start, so a read ends only when the child and anything that
 * inherited the write end have closed it; the readers are joined, and the exit code is read last.
 */
#include "common/platform/windows/win_child_process.h"

#include <windows.h>

#include <thread>

#include "common/platform/stop_token.h"

namespace qx::windows {
namespace {

// A pipe whose read end stays with the tool and whose write end the child inherits.
struct Pipe {
  HANDLE read = nullptr, write = nullptr;
  bool Open() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!::CreatePipe(&read, &write, &inherit, 0)) return false;
    // The read end is made non-inheritable, so the child holds only the write end and the pipe can
    // reach its end.
    return ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  }
  void CloseWrite() {
    if (write) ::CloseHandle(write);
    write = nullptr;
  }
  ~Pipe() {
    CloseWrite();
    if (read) ::CloseHandle(read);
  }
};

// Reads the pipe to its end, into text or (passOn) on to the tool's own output.
void Drain(HANDLE pipe, std::string& into, bool passOn) {
  char buffer[4096];
  DWORD n = 0;
  const HANDLE own = passOn ? ::GetStdHandle(STD_OUTPUT_HANDLE) : nullptr;
  while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    DWORD written = 0;
    if (!passOn)
      into.append(buffer, n);
    else if (own && own != INVALID_HANDLE_VALUE)
      ::WriteFile(own, buffer, n, &written, nullptr);
  }
}

}  // namespace

ChildRun RunChild(const std::wstring& application, const std::wstring& commandLine, bool mergeErrors,
                  const StopToken* stop, bool passOutput) {
  ChildRun run;
  Pipe output, errors;
  // After a failed pipe or a failed start, started stays false and the Pipe destructors close
  // whatever was opened.
  if (!output.Open() || (!mergeErrors && !errors.Open())) return run;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = nullptr;
  startup.hStdOutput = output.write;
  startup.hStdError = mergeErrors ? output.write : errors.write;
  std::wstring line = commandLine;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &process))
    return run;
  run.started = true;
  ::CloseHandle(process.hThread);
  output.CloseWrite();
  errors.CloseWrite();
  // Both pipes are read at once, so a child that fills one is never blocked by the other.
  std::thread errorReader;
  if (!mergeErrors) errorReader = std::thread([&] { Drain(errors.read, run.errors, false); });
  std::thread outputReader([&] { Drain(output.read, run.output, passOutput); });
  while (::WaitForSingleObject(process.hProcess, StopToken::kCheckEveryMs) == WAIT_TIMEOUT) {
    if (stop && stop->StopRequested()) {
      ::TerminateProcess(process.hProcess, 1);
      run.stopped = true;
    }
  }
  outputReader.join();
  if (errorReader.joinable()) errorReader.join();
  ::GetExitCodeProcess(process.hProcess, &run.exitCode);
  ::CloseHandle(process.hProcess);
  return run;
}

std::wstring SearchedProgramPath(const wchar_t* name) {
  wchar_t found[MAX_PATH];
  const DWORD length = ::SearchPathW(nullptr, name, nullptr, MAX_PATH, found, nullptr);
  // A result of MAX_PATH or more is the size the path would need, so a path that does not fit the
  // buffer gives an empty string.
  return length > 0 && length < MAX_PATH ? std::wstring(found, length) : std::wstring();
}

}  // namespace qx::windows
