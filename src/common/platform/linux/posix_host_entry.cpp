// Host entries through POSIX calls. A file without the owner write right stands for the
// Windows read-only attribute.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/filesys/host_entry.h"
#include "common/platform/linux/posix_entry_facts.h"

namespace qx {

// S_ISLNK can only match when st came from lstat or AT_SYMLINK_NOFOLLOW. Devices, pipes and
// sockets become kOther. readOnly looks at the owner write bit alone, while executable is true if
// any of the three execute bits is set.
EntryFacts FactsOfStat(const struct stat& st) {
  EntryFacts facts;
  facts.type = S_ISREG(st.st_mode)   ? EntryType::kFile
               : S_ISDIR(st.st_mode) ? EntryType::kFolder
               : S_ISLNK(st.st_mode) ? EntryType::kLink
                                     : EntryType::kOther;
  facts.size = st.st_size;
  facts.modifiedSeconds = st.st_mtim.tv_sec;
  facts.readOnly = (st.st_mode & S_IWUSR) == 0;
  facts.executable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  facts.device = st.st_dev;
  facts.fileId = st.st_ino;
  return facts;
}

// followLinks chooses stat, which describes the link's target, or lstat, which describes the link
// itself. An empty path or a failed call gives default facts.
EntryFacts HostEntryFacts(const std::string& hostPath, bool followLinks) {
  struct stat st;
  if (hostPath.empty() || (followLinks ? ::stat(hostPath.c_str(), &st) : ::lstat(hostPath.c_str(), &st)) != 0)
    return {};
  return FactsOfStat(st);
}

bool MakeHostFolder(const std::string& hostPath, bool privateFolder) {
  // The umask further reduces both modes. The call fails when the folder already exists.
  return !hostPath.empty() && ::mkdir(hostPath.c_str(), privateFolder ? 0700 : 0777) == 0;
}

std::string MakeHostTemporaryFolder(const std::string& prefix) {
  // mkdtemp replaces the six X characters in place, so a prefix of "/tmp/qx-" yields "/tmp/qx-"
  // plus six generated characters. The result is empty on failure.
  std::string folder = prefix + "XXXXXX";
  return ::mkdtemp(folder.data()) ? folder : std::string();
}

bool RemoveHostFile(const std::string& hostPath) { return ::unlink(hostPath.c_str()) == 0; }

bool RemoveHostFolder(const std::string& hostPath) { return ::rmdir(hostPath.c_str()) == 0; }

bool RenameHostEntry(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameHostEntryNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: looked at, then the plain one.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    // EEXIST makes this refusal look like the one the atomic rename gives.
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string RealHostPath(const std::string& hostPath) {
  // With a null buffer, realpath allocates the result, and the unique_ptr frees it. The answer is
  // empty when any part of the path doesn't resolve.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(hostPath.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool CanWriteHostEntry(const std::string& hostPath) { return ::access(hostPath.c_str(), W_OK) == 0; }

// Creating an entry needs both write and search rights on the folder.
bool CanCreateEntriesIn(const std::string& hostFolder) { return ::access(hostFolder.c_str(), W_OK | X_OK) == 0; }

bool CanExecuteHostFile(const std::string& hostPath) { return ::access(hostPath.c_str(), X_OK) == 0; }

bool ClearHostReadOnly(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  // The call follows links, keeps every other mode bit, and skips chmod when the owner write bit
  // is already set.
  return (st.st_mode & S_IWUSR) != 0 || ::chmod(hostPath.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool GrantHostOwnerAccess(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  // Adds whichever owner rights are missing; for example, mode 0500 becomes 0700.
  return (st.st_mode & S_IRWXU) == S_IRWXU || ::chmod(hostPath.c_str(), (st.st_mode & 07777) | S_IRWXU) == 0;
}

}  // namespace qx
