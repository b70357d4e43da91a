// Open folders as POSIX directory streams; entries are reached relative to the folder's
// descriptor, never by a path that could lead through a link swapped in meanwhile.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/filesys/folder_entries.h"
#include "common/platform/linux/posix_entry_facts.h"

namespace qx {

struct FolderHandle::State {
  DIR* dir = nullptr;
  ~State() { ::closedir(dir); }
  int fd() const { return ::dirfd(dir); }
};

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

FolderHandle::FolderHandle() = default;
FolderHandle::~FolderHandle() = default;
FolderHandle::FolderHandle(FolderHandle&& other) noexcept = default;
FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept = default;
FolderHandle::FolderHandle(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Takes over fd: an open folder, or none when fd is negative.
namespace {

FolderHandle::State* StateOf(int fd) {
  if (fd < 0) return nullptr;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return nullptr;
  }
  auto* state = new FolderHandle::State;
  state->dir = dir;
  return state;
}

}  // namespace

FolderHandle FolderHandle::Open(const std::string& hostPath, bool followLink) {
  if (hostPath.empty()) return {};
  return FolderHandle(
      std::unique_ptr<State>(StateOf(::open(hostPath.c_str(), kFolderFlags | (followLink ? 0 : O_NOFOLLOW)))));
}

FolderHandle FolderHandle::OpenChild(const char* name, bool grantAccess) const {
  if (!state_) return {};
  int child = ::openat(state_->fd(), name, kFolderFlags | O_NOFOLLOW);
  if (child < 0 && errno == EACCES && grantAccess) {  // a folder without read or search rights
    struct stat st;
    if (::fstatat(state_->fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
      ::fchmodat(state_->fd(), name, (st.st_mode & 07777) | S_IRWXU, 0);
      child = ::openat(state_->fd(), name, kFolderFlags | O_NOFOLLOW);
    }
  }
  return FolderHandle(std::unique_ptr<State>(StateOf(child)));
}

void FolderHandle::ForEachEntry(const std::function<void(const FolderEntry&)>& visit) const {
  if (!state_) return;
  while (const dirent* entry = ::readdir(state_->dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    bool folder = entry->d_type == DT_DIR;
    bool link = entry->d_type == DT_LNK;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat st;
      const bool known = ::fstatat(state_->fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0;
      folder = known && S_ISDIR(st.st_mode);
      link = known && S_ISLNK(st.st_mode);
      regular = known && S_ISREG(st.st_mode);
    }
    visit(FolderEntry{name, folder, link, regular});
  }
}

EntryFacts FolderHandle::Facts(const char* name, bool followLinks) const {
  struct stat st;
  if (!state_ || ::fstatat(state_->fd(), name, &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return {};
  return FactsOfStat(st);
}

// A folder's write right decides here, never the file's own mode: evenReadOnly changes nothing.
bool FolderHandle::RemoveFile(const char* name, bool) const { return state_ && ::unlinkat(state_->fd(), name, 0) == 0; }

bool FolderHandle::RemoveFolder(const char* name) const {
  return state_ && ::unlinkat(state_->fd(), name, AT_REMOVEDIR) == 0;
}

bool FolderHandle::ClearReadOnly(const char* name) const {
  struct stat st;
  if (!state_ || ::fstatat(state_->fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISLNK(st.st_mode) || (st.st_mode & S_IWUSR) != 0) return true;  // a link has no attribute of its own
  return ::fchmodat(state_->fd(), name, (st.st_mode & 07777) | S_IWUSR, 0) == 0;
}

void FolderHandle::ClearOwnReadOnly() const {
  struct stat self;
  if (state_ && ::fstat(state_->fd(), &self) == 0 && (self.st_mode & S_IWUSR) == 0)
    ::fchmod(state_->fd(), (self.st_mode & 07777) | S_IRWXU);
}

}  // namespace qx
