/*
 * Records launcher writes as LauncherAction values in a LauncherPlan and later runs them in order
 * against one folder. The plan methods only append actions, and Refuse discards everything
 * gathered, so a plan can be inspected through Lines or PlannedText before any file is touched.
 * ExecuteLauncherActions sends item, section, removal and whole-file actions through an
 * InstallationFiles object and writes records and copies directly. It hands icon actions to
 * ReplaceLauncherIcon and merges each result list into one report.
 */
#include "launcher/launcher_actions.h"

#include <algorithm>

#include "common/files/file_ops.h"
#include "common/filesys/folder_ops.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "engine/server_files.h"
#include "engine/version_paths.h"
#include "launcher/launcher_icon.h"
#include "launcher/login_record.h"

namespace qx {

// Formats each action by kind as in the header's examples; kRecord shows only the byte count,
// since its value is binary.
std::string ActionText(const LauncherAction& action) {
  switch (action.kind) {
    case LauncherActionKind::kItem:
      return action.file + " [" + action.section + "] " + action.key + "=" + action.value;
    case LauncherActionKind::kDeleteSection:
      return action.file + " [" + action.section + "] -";
    case LauncherActionKind::kCopy:
      return action.file + " <- " + action.value;
    case LauncherActionKind::kRemove:
      return action.file + " -";
    case LauncherActionKind::kWriteFile:
      return action.file + " <= " + action.value;
    case LauncherActionKind::kRecord:
      return action.file + " <= " + std::to_string(action.value.size()) + " bytes";
    case LauncherActionKind::kIcon:
      return action.file + " <- icon " + action.value;
  }
  // Reached only for a value outside the enumerators, which gives empty text.
  return {};
}

void LauncherPlan::Item(std::string file, std::string section, std::string key, std::string value) {
  actions.push_back({LauncherActionKind::kItem, std::move(file), std::move(section), std::move(key), std::move(value)});
}

void LauncherPlan::DeleteSection(std::string file, std::string section) {
  actions.push_back({LauncherActionKind::kDeleteSection, std::move(file), std::move(section)});
}

void LauncherPlan::Copy(std::string source, std::string file) {
  // The source goes into value and the destination into file, matching ActionText's "file <-
  // source".
  actions.push_back({LauncherActionKind::kCopy, std::move(file), {}, {}, std::move(source)});
}

void LauncherPlan::Remove(std::string file) { actions.push_back({LauncherActionKind::kRemove, std::move(file)}); }

void LauncherPlan::WriteFile(std::string file, std::string text) {
  actions.push_back({LauncherActionKind::kWriteFile, std::move(file), {}, {}, std::move(text)});
}

void LauncherPlan::WriteRecord(std::string file, std::string bytes) {
  actions.push_back({LauncherActionKind::kRecord, std::move(file), {}, {}, std::move(bytes)});
}

void LauncherPlan::ReplaceIcon(std::string iconFile) {
  // The icon action always targets the launcher executable; value holds the icon file path.
  actions.push_back({LauncherActionKind::kIcon, std::string(kLauncherExecutable), {}, {}, std::move(iconFile)});
}

void LauncherPlan::Refuse(std::string notice) {
  // Drops the actions, notices and problems gathered so far, so a refused plan only shows its
  // notice.
  actions.clear();
  notices.clear();
  problems.clear();
  refusal = std::move(notice);
}

std::optional<std::string> LauncherPlan::PlannedText(std::string_view file) const {
  const std::string folded = FoldUtf8Case(file);
  std::optional<std::string> text;
  for (const LauncherAction& action : actions)
    if (action.kind == LauncherActionKind::kWriteFile && FoldUtf8Case(action.file) == folded) text = action.value;
  return text;
}

std::vector<std::string> LauncherPlan::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(actions.size());
  for (const LauncherAction& action : actions) lines.push_back(ActionText(action));
  return lines;
}

LauncherWriteReport ExecuteLauncherActions(const std::string& folder, const std::vector<LauncherAction>& actions) {
  // Collects item, section, removal and whole-file actions; Flush puts them on disk, and its
  // Written and Failed lists come before the directly handled ones in the report.
  InstallationFiles files(folder);
  std::vector<std::string> written, failed, problems;
  for (const LauncherAction& action : actions) {
    switch (action.kind) {
      case LauncherActionKind::kItem:
        files.WriteItem(action.file, action.section, action.key, action.value);
        break;
      case LauncherActionKind::kDeleteSection:
        files.DeleteSection(action.file, action.section);
        break;
      case LauncherActionKind::kRemove:
        files.RemoveFile(action.file);
        break;
      case LauncherActionKind::kWriteFile:
        files.WriteFile(action.file, action.value);
        break;
      case LauncherActionKind::kRecord:
        // A failed record flushes what was queued and returns at once with stopped set and the
        // busy notice as its problem; the actions after it never run.
        if (!WriteBytes(folder + action.file, action.value)) {
          files.Flush();
          return {files.Written(), files.Failed(), false, true, {std::string(kLoginRecordBusyNotice)}};
        }
        written.push_back(action.file);
        break;
      case LauncherActionKind::kCopy:
        // When NoteWriteFailure returns true for the copy, the destination is listed as written,
        // and only once even if two copies target the same file.
        if (NoteWriteFailure(failed, CopyFileTo(action.value, folder + action.file, false), action.file) &&
            std::find(written.begin(), written.end(), action.file) == written.end())
          written.push_back(action.file);
        break;
      case LauncherActionKind::kIcon: {
        files.Flush();  // the steps before it are on disk before the executable changes
        // The icon result is merged in full; any problem it reports makes the report not Ok.
        LauncherIconResult icon = ReplaceLauncherIcon(folder, action.value);
        written.insert(written.end(), icon.written.begin(), icon.written.end());
        failed.insert(failed.end(), icon.failed.begin(), icon.failed.end());
        problems.insert(problems.end(), icon.problems.begin(), icon.problems.end());
        break;
      }
    }
  }
  files.Flush();
  // refused and stopped are false on this path; deleted comes only from the removals handled by
  // files.
  LauncherWriteReport report{files.Written(), files.Failed(), false, false, std::move(problems)};
  report.written.insert(report.written.end(), written.begin(), written.end());
  report.failed.insert(report.failed.end(), failed.begin(), failed.end());
  report.deleted = files.Deleted();
  return report;
}

// All three must hold, so relative paths, missing files and folders are rejected.
bool IsSourceFile(const std::string& path) { return IsAbsolutePath(path) && FileExists(path) && !IsFolder(path); }

}  // namespace qx
