#include "engine/strip_executables.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/filesys/folder_entries.h"
#include "common/paths/host_path.h"
#include "common/ui/ui_port.h"
#include "engine/engine_page.h"
#include "engine/home_guards.h"
#include "engine/server_root.h"

namespace qx {
namespace {

constexpr std::int64_t kProgressEvery = 500;  // deleted files between two progress reports
constexpr std::size_t kNamedFailures = 10;    // failures the notice names before "等"

// Ends in .exe or .dll, letters in any case (ASCII only: the bytes may be any encoding).
bool IsProgramName(std::string_view name) {
  if (name.size() < 4 || name[name.size() - 4] != '.') return false;
  std::string extension(name.substr(name.size() - 3));
  for (char& c : extension) c = static_cast<char>(c | 0x20);
  return extension == "exe" || extension == "dll";
}

// Gives the entry the owner write right (clears the read-only attribute); mode is its
// current mode. False when it stays read-only.
bool ClearReadOnly(int dirFd, const char* name, mode_t mode) {
  return (mode & S_IWUSR) != 0 || ::fchmodat(dirFd, name, (mode & 07777) | S_IWUSR, 0) == 0;
}

// Names joined by "、" after the heading, each as serverRoot + its path; the first ten, then
// "等" and the count.
std::string NamedEntries(std::string text, const std::string& serverRoot, const std::vector<std::string>& entries) {
  for (std::size_t i = 0; i < std::min(entries.size(), kNamedFailures); ++i) {
    std::string path = serverRoot + entries[i];
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(serverRoot.size()), path.end(), '/', '\\');
    text += (i ? "、" : "") + path;
  }
  if (entries.size() > kNamedFailures) text += "等" + std::to_string(entries.size()) + "个";
  return text;
}

class Stripper {
 public:
  Stripper(const std::function<void(std::int64_t)>& progress, const StopToken* stop)
      : progress_(progress), stop_(stop) {}

  // Walks the open folder fd (consumed), whose path relative to the start is relative.
  void Walk(int fd, const std::string& relative) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      ::close(fd);
      result.failed.push_back(relative);
      return;
    }
    const int dirFd = ::dirfd(dir);
    ForEachEntry(dir, [&](const char* name, bool folder) {
      if (result.stopped || (stop_ && stop_->StopRequested())) {
        result.stopped = true;
        return;
      }
      std::string path = relative.empty() ? std::string(name) : relative + "/" + name;
      if (folder)
        Enter(dirFd, name, std::move(path));
      else if (IsProgramName(name))
        Delete(dirFd, name, std::move(path));
      else if (struct stat st; ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        KeepReadOnly(ClearReadOnly(dirFd, name, st.st_mode), std::move(path));
    });
    ::closedir(dir);
  }

  StripResult result;

 private:
  void Enter(int dirFd, const char* name, std::string path) {
    struct stat st;
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) return;
    KeepReadOnly(ClearReadOnly(dirFd, name, st.st_mode), path);
    int child = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0 && errno == EACCES) {  // a folder without read or search rights
      ::fchmodat(dirFd, name, (st.st_mode & 07777) | S_IRWXU, 0);
      child = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (child < 0) {
      result.failed.push_back(std::move(path));
      return;
    }
    Walk(child, path);
  }

  void KeepReadOnly(bool cleared, std::string path) {
    if (!cleared) result.readOnly.push_back(std::move(path));
  }

  void Delete(int dirFd, const char* name, std::string path) {
    if (::unlinkat(dirFd, name, 0) != 0) {
      // A folder named like a program is walked, never deleted (ForEachEntry calls it a
      // folder); anything else that stays is named.
      result.failed.push_back(std::move(path));
      return;
    }
    if (++result.deleted % kProgressEvery == 0 && progress_) progress_(result.deleted);
  }

  const std::function<void(std::int64_t)>& progress_;
  const StopToken* stop_;
};

}  // namespace

StripResult StripExecutables(const std::string& hostFolder, const std::function<void(std::int64_t)>& progress,
                             const StopToken* stop) {
  Stripper stripper(progress, stop);
  struct stat st;
  if (::lstat(hostFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    stripper.result.failed.push_back({});
    return stripper.result;
  }
  if (!ClearReadOnly(AT_FDCWD, hostFolder.c_str(), st.st_mode)) stripper.result.readOnly.push_back({});
  const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    stripper.result.failed.push_back({});
  else
    stripper.Walk(fd, {});
  if (progress) progress(stripper.result.deleted);
  return stripper.result;
}

std::string DeleteFailureNotice(const std::string& serverRoot, const std::vector<std::string>& failed) {
  return NamedEntries("以下文件无法删除：", serverRoot, failed);
}

std::string ReadOnlyFailureNotice(const std::string& serverRoot, const std::vector<std::string>& kept) {
  return NamedEntries("以下文件无法清除只读属性：", serverRoot, kept);
}

std::optional<HomeTask> PrepareRemoveExecutables(const EnginePage& page, UiPort& ui) {
  const std::string root = page.当前选择目录;
  if (RefuseForeignRoot(root, ui)) return std::nullopt;
  std::string launcherNotice;
  LauncherInsideRoot(root, LauncherDirOf(page), launcherNotice);
  if (!ui.AskYesNo("是否删除【" + root + "】下所有exe和dll", "删除exedll")) return std::nullopt;
  const std::string host = ResolveHostPath(root);
  return HomeTask{
      "删除exedll", [root, host, launcherNotice](const TaskProgress& progress, const StopToken& stop) {
        const StripResult result = StripExecutables(
            host, [&progress](std::int64_t count) { progress("已删除 " + std::to_string(count) + " 个文件"); }, &stop);
        TaskOutcome outcome;
        outcome.failed = !result.failed.empty() || !result.readOnly.empty() || result.stopped;
        if (!result.failed.empty()) outcome.notice = DeleteFailureNotice(root, result.failed);
        if (!result.readOnly.empty())
          outcome.notice = JoinNotices(outcome.notice, ReadOnlyFailureNotice(root, result.readOnly));
        if (!outcome.failed) outcome.notice = "完成";
        outcome.notice = JoinNotices(outcome.notice, launcherNotice);
        return outcome;
      }};
}

}  // namespace qx
