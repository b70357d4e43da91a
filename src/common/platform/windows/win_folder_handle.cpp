// Open folders on Windows: the folder is held open (others may still rename or delete in
// it) and its entries are listed in one pass before any is visited, so a visit may remove
// entries. A child is opened without following a reparse point and checked to be a
// plain folder on the opened handle itself.
#include <windows.h>

#include <vector>

#include "common/filesys/folder_entries.h"
#include "common/platform/windows/wide_text.h"
#include "common/platform/windows/win_entry_facts.h"

namespace qx {

struct FolderHandle::State {
  std::string path;  // host path, "/"-separated
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~State() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  std::string Child(const char* name) const { return path + "/" + name; }
};

namespace {

// The folder at path, open; none when it is no folder, or a link that is not followed.
std::unique_ptr<FolderHandle::State> OpenFolder(const std::string& path, bool followLink) {
  const HANDLE handle = ::CreateFileW(
      windows::WidePath(path).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  auto state = std::make_unique<FolderHandle::State>();
  state->path = path;
  state->handle = handle;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (!followLink && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)))
    return nullptr;
  return state;
}

}  // namespace

FolderHandle::FolderHandle() = default;
FolderHandle::~FolderHandle() = default;
FolderHandle::FolderHandle(FolderHandle&& other) noexcept = default;
FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept = default;
FolderHandle::FolderHandle(std::unique_ptr<State> state) : state_(std::move(state)) {}

FolderHandle FolderHandle::Open(const std::string& hostPath, bool followLink) {
  if (hostPath.empty()) return {};
  return FolderHandle(OpenFolder(hostPath, followLink));
}

FolderHandle FolderHandle::OpenChild(const char* name, bool grantAccess) const {
  if (!state_) return {};
  std::unique_ptr<State> child = OpenFolder(state_->Child(name), false);
  if (!child && grantAccess && ::GetLastError() == ERROR_ACCESS_DENIED) {
    ClearReadOnly(name);
    child = OpenFolder(state_->Child(name), false);
  }
  return FolderHandle(std::move(child));
}

void FolderHandle::ForEachEntry(const std::function<void(const FolderEntry&)>& visit) const {
  if (!state_) return;
  struct Found {
    std::string name;
    bool folder, link;
  };
  std::vector<Found> found;
  WIN32_FIND_DATAW data;
  const HANDLE search = ::FindFirstFileExW(windows::WidePath(state_->path + "/*").c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    found.push_back({windows::Utf8(name), !link && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, link});
  } while (::FindNextFileW(search, &data));
  ::FindClose(search);
  for (const Found& entry : found)
    visit(FolderEntry{entry.name.c_str(), entry.folder, entry.link, !entry.folder && !entry.link});
}

EntryFacts FolderHandle::Facts(const char* name, bool followLinks) const {
  return state_ ? HostEntryFacts(state_->Child(name), followLinks) : EntryFacts{};
}

bool FolderHandle::RemoveFile(const char* name, bool evenReadOnly) const {
  if (!state_) return false;
  if (evenReadOnly) ClearReadOnly(name);
  return RemoveHostFile(state_->Child(name));
}

bool FolderHandle::RemoveFolder(const char* name) const { return state_ && RemoveHostFolder(state_->Child(name)); }

bool FolderHandle::ClearReadOnly(const char* name) const {
  if (!state_) return false;
  const EntryFacts entry = Facts(name, false);
  return entry.IsLink() || ClearHostReadOnly(state_->Child(name));
}

// The read-only attribute of a folder does not keep its entries on Windows.
void FolderHandle::ClearOwnReadOnly() const {}

}  // namespace qx
