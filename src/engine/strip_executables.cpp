#include "engine/strip_executables.h"

#include <algorithm>

#include "common/filesys/folder_entries.h"
#include "common/filesys/host_entry.h"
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

  // Walks the open folder, whose path relative to the start is relative.
  void Walk(const FolderHandle& folder, const std::string& relative) {
    if (!folder.IsOpen()) {
      result.failed.push_back(relative);
      return;
    }
    folder.ForEachEntry([&](const FolderEntry& entry) {
      if (result.stopped || (stop_ && stop_->StopRequested())) {
        result.stopped = true;
        return;
      }
      const char* name = entry.name;
      // The entry's kind comes from the folder read; only the read-only flag costs a look,
      // and a path is only made for a folder entered or an entry named in the notice.
      const auto path = [&relative, name] { return relative.empty() ? std::string(name) : relative + "/" + name; };
      if (entry.folder)
        Enter(folder, name, path());
      else if (IsProgramName(name))
        Delete(folder, name, path);
      else if (entry.regular && !folder.ClearReadOnly(name))
        result.readOnly.push_back(path());
    });
  }

  StripResult result;

 private:
  // A folder replaced by a link since it was read is not entered: OpenChild takes no link.
  void Enter(const FolderHandle& folder, const char* name, std::string path) {
    KeepReadOnly(folder.ClearReadOnly(name), path);
    // A folder without read or search rights is given them.
    const FolderHandle child = folder.OpenChild(name, true);
    if (!child.IsOpen()) {
      result.failed.push_back(std::move(path));
      return;
    }
    Walk(child, path);
  }

  void KeepReadOnly(bool cleared, std::string path) {
    if (!cleared) result.readOnly.push_back(std::move(path));
  }

  void Delete(const FolderHandle& folder, const char* name, const std::function<std::string()>& path) {
    if (!folder.RemoveFile(name, true)) {
      // A folder named like a program is walked, never deleted (ForEachEntry calls it a
      // folder); anything else that stays is named.
      result.failed.push_back(path());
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
  if (!HostEntryFacts(hostFolder, false).IsFolder()) {
    stripper.result.failed.push_back({});
    return stripper.result;
  }
  if (!ClearHostReadOnly(hostFolder)) stripper.result.readOnly.push_back({});
  const FolderHandle folder = FolderHandle::Open(hostFolder, false);
  if (!folder.IsOpen())
    stripper.result.failed.push_back({});
  else
    stripper.Walk(folder, {});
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
