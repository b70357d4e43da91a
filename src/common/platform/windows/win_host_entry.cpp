// Host entries through the Windows file functions.
#include <windows.h>

#include <random>

#include "common/filesys/host_entry.h"
#include "common/platform/windows/wide_text.h"
#include "common/platform/windows/win_entry_facts.h"

namespace qx {
namespace windows {
namespace {

// Joins the two 32-bit halves into one tick count, subtracts the ticks between 1601 and 1970, and
// divides by ten million to get seconds. For example, 116444736010000000 ticks gives 1; times
// before 1970 come out negative.
std::int64_t UnixSeconds(const FILETIME& time) {
  const std::int64_t ticks = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (ticks - 116444736000000000LL) / 10000000;  // 100 ns ticks since 1601
}

// Lowers ASCII letters only; any other byte, including each byte of a multi-byte UTF-8 character,
// stays as it is.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

// Only the text from the last dot counts, compared without case. "Setup.EXE" gives ".exe" and is
// true, "a.tar.cmd" is true, and a name with no dot is false.
bool HasProgramExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = Lower(name.substr(dot));
  return extension == ".exe" || extension == ".com" || extension == ".bat" || extension == ".cmd";
}

// The reparse-point test comes first, so a link to a folder is reported as kLink, not kFolder. A
// folder's size is forced to 0. Read-only and executable are only ever set for plain files.
EntryFacts FactsOfAttributes(DWORD attributes, std::int64_t size, const FILETIME& written, const std::string& name) {
  EntryFacts facts;
  facts.type = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? EntryType::kLink
               : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? EntryType::kFolder
               : (attributes & FILE_ATTRIBUTE_DEVICE)      ? EntryType::kOther
                                                           : EntryType::kFile;
  facts.size = facts.type == EntryType::kFolder ? 0 : size;
  facts.modifiedSeconds = UnixSeconds(written);
  facts.readOnly = facts.type == EntryType::kFile && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  facts.executable = facts.type == EntryType::kFile && HasProgramExtension(name);
  return facts;
}

// Returns default facts when the handle cannot be queried, which sends HostEntryFacts to its
// fallback. Any handle that is not a disk file, such as a pipe or console, becomes kOther. The
// volume serial and file index together tell whether two paths reach the same file.
EntryFacts FactsOfHandle(HANDLE handle, const std::string& name) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return {};
  const std::int64_t size = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  EntryFacts facts = FactsOfAttributes(info.dwFileAttributes, size, info.ftLastWriteTime, name);
  if (::GetFileType(handle) != FILE_TYPE_DISK) facts.type = EntryType::kOther;
  facts.device = info.dwVolumeSerialNumber;
  facts.fileId = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return facts;
}

}  // namespace windows

using windows::WidePath;

// Tries an opened handle first, because only that gives device and fileId. If the open fails or
// gives no facts, it falls back to GetFileAttributesExW, which needs no open and so leaves device
// and fileId unset.
EntryFacts HostEntryFacts(const std::string& hostPath, bool followLinks) {
  if (hostPath.empty()) return {};
  const std::wstring path = WidePath(hostPath);
  // Opened without any access right: enough to ask, and never refused by a sharing mode.
  const HANDLE handle =
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    const EntryFacts facts = windows::FactsOfHandle(handle, hostPath);
    ::CloseHandle(handle);
    if (facts.Exists()) return facts;
  }
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
  // When following links, the handle open above failed, but these attributes describe the link
  // itself, so a reparse point here means its target cannot be reached, and the entry is reported
  // as absent.
  if (followLinks && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return {};  // a dangling link
  const std::int64_t size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return windows::FactsOfAttributes(data.dwFileAttributes, size, data.ftLastWriteTime, hostPath);
}

// Fails when the path is empty, already exists, or has no parent folder; the second parameter is
// not used here.
bool MakeHostFolder(const std::string& hostPath, bool) {
  // A folder takes the rights of its parent on Windows: a private folder is one inside a
  // private parent (the staging folders are).
  return !hostPath.empty() && ::CreateDirectoryW(WidePath(hostPath).c_str(), nullptr);
}

// Appends six random letters or digits to the prefix, e.g. "C:/tmp/qx-" becomes
// "C:/tmp/qx-k3f9a0". It tries at most 16 names and retries only when a name is taken; any other
// error ends the loop and returns an empty string. The generator is seeded once per thread.
std::string MakeHostTemporaryFolder(const std::string& prefix) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string folder = prefix;
    for (int i = 0; i < 6; ++i) folder += kLetters[random() % 36];
    if (::CreateDirectoryW(WidePath(folder).c_str(), nullptr)) return folder;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return {};
}

// These attributes are the link's own, not its target's. A plain folder is refused here and
// returns false without deleting anything.
bool RemoveHostFile(const std::string& hostPath) {
  const std::wstring path = WidePath(hostPath);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // A link to a folder (a junction or a folder symbolic link) is removed as a folder,
  // which removes the link and never what it leads to.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return ::RemoveDirectoryW(path.c_str());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && ::DeleteFileW(path.c_str());
}

bool RemoveHostFolder(const std::string& hostPath) { return ::RemoveDirectoryW(WidePath(hostPath).c_str()); }

// Replaces an existing target.
bool RenameHostEntry(const std::string& from, const std::string& to) {
  return ::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool RenameHostEntryNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target itself.
  if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), 0)) return true;
  // Sets errno from the system error so a caller can tell why the rename failed.
  windows::SetErrnoFromLastError();
  return false;
}

// Opens the path following links, so the result names the final target.
std::string RealHostPath(const std::string& hostPath) {
  const HANDLE handle =
      ::CreateFileW(WidePath(hostPath).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  // When the buffer is too small, the call returns the size it needs including the terminator, so
  // one resize lets the second call succeed.
  if (length >= path.size()) {
    path.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  ::CloseHandle(handle);
  // A length still too large means the path grew between the two calls; zero means failure; both
  // give an empty result.
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  // Strips the long-path prefix: "\\?\UNC\srv\share" becomes "\\srv\share", and
  // "\\?\C:\Work\a.txt" becomes "C:\Work\a.txt", which the loop below turns into "C:/Work/a.txt".
  if (path.starts_with(L"\\\\?\\UNC\\"))
    path.replace(0, 8, L"\\\\");
  else if (path.starts_with(L"\\\\?\\"))
    path.erase(0, 4);
  std::string real = windows::Utf8(path);
  for (char& c : real)
    if (c == '\\') c = '/';
  return real;
}

// Actually opens the entry with the write-data right and closes it at once, so true means writing
// is allowed right now. A file with the read-only attribute is refused.
bool CanWriteHostEntry(const std::string& hostPath) {
  const HANDLE handle =
      ::CreateFileW(WidePath(hostPath).c_str(), FILE_WRITE_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

// FILE_ADD_FILE is FILE_WRITE_DATA asked of a folder: the right to create files in it.
bool CanCreateEntriesIn(const std::string& hostFolder) { return CanWriteHostEntry(hostFolder); }

// True only for a plain file with a program extension; Windows has no execute bit to check.
bool CanExecuteHostFile(const std::string& hostPath) {
  const EntryFacts entry = HostEntryFacts(hostPath);
  return entry.IsFile() && entry.executable;
}

// Returns true without writing when the flag is already clear, and keeps every other attribute bit
// as it is.
bool ClearHostReadOnly(const std::string& hostPath) {
  const std::wstring path = WidePath(hostPath);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
         ::SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

// Clearing read-only is all this does for owner access on Windows.
bool GrantHostOwnerAccess(const std::string& hostPath) { return ClearHostReadOnly(hostPath); }

}  // namespace qx
