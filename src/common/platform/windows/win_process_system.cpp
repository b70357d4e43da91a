/*
 * Lists and controls processes on Windows. A Toolhelp snapshot gives each process id, with its
 * executable file name only when asked. Image paths are read through a limited-information handle,
 * in drive form or in device form. DosDevices pairs each present drive letter with its device
 * path, the form ImageFileName returns. Terminate ends any process the caller may open for
 * termination, except the tool itself.
 */
#include "common/platform/windows/win_process_system.h"

// <windows.h> comes before the headers that need it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include "common/platform/windows/wide_text.h"

namespace qx::windows {
namespace {

// The image path in the form flags asks for (0: drive form, PROCESS_NAME_NATIVE: device form).
std::optional<std::string> QueryImage(ProcessId id, DWORD flags) {
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return std::nullopt;
  // 32768 wide characters is the longest path Windows allows. length goes in as the buffer size
  // and comes back as the characters written, not counting the terminator.
  std::wstring path(32768, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  const bool ok = ::QueryFullProcessImageNameW(process, flags, path.data(), &length);
  ::CloseHandle(process);
  if (!ok) return std::nullopt;
  path.resize(length);
  return Utf8(path);
}

}  // namespace

std::vector<ProcessEntry> WinProcessSystem::Snapshot(bool wantNames) {
  std::vector<ProcessEntry> entries;
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return entries;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // szExeFile holds the executable's file name, not its full path.
  for (bool more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    entries.push_back({entry.th32ProcessID, wantNames ? Utf8(entry.szExeFile) : std::string()});
  ::CloseHandle(snapshot);
  return entries;
}

std::optional<std::string> WinProcessSystem::ModulePath(ProcessId id) { return QueryImage(id, 0); }

std::optional<std::string> WinProcessSystem::ImageFileName(ProcessId id) { return QueryImage(id, PROCESS_NAME_NATIVE); }

std::vector<std::pair<std::string, std::string>> WinProcessSystem::DosDevices() {
  std::vector<std::pair<std::string, std::string>> devices;
  const DWORD drives = ::GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if ((drives & (1u << letter)) == 0) continue;
    const wchar_t name[3] = {static_cast<wchar_t>(L'A' + letter), L':', L'\0'};
    wchar_t target[1024];
    // Letters whose device cannot be queried are left out rather than paired with an empty target.
    if (::QueryDosDeviceW(name, target, 1024) == 0) continue;
    devices.emplace_back(Utf8(name), Utf8(target));
  }
  return devices;
}

bool WinProcessSystem::Terminate(ProcessId id) {
  // The check comes before OpenProcess, so the tool cannot end itself even with the right to do
  // so. An ended process gets exit code 1.
  if (id == CurrentProcessId()) return false;  // never the tool itself
  const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, id);
  if (!process) return false;
  const bool ended = ::TerminateProcess(process, 1);
  ::CloseHandle(process);
  return ended;
}

ProcessId WinProcessSystem::CurrentProcessId() { return ::GetCurrentProcessId(); }

}  // namespace qx::windows
