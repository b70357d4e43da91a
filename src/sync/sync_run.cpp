#include "sync/sync_run.h"

#include <map>
#include <memory>
#include <optional>

#include "common/files/file_ops.h"
#include "common/filesys/folder_entries.h"
#include "common/filesys/folder_ops.h"
#include "common/filesys/host_entry.h"
#include "common/filesys/path_names.h"
#include "common/paths/folder_relation.h"
#include "common/paths/host_path.h"
#include "common/platform/stop_token.h"
#include "common/text/gbk.h"
#include "sync/copy_comparisons.h"
#include "sync/file_facts.h"
#include "tool/write_failures.h"

namespace qx {
namespace {

// A place of the walk, as the user reads it and as the host opens it.
struct Place {
  std::string shown, host;
  Place Child(const std::string& name) const { return {shown + "\\" + name, host + "/" + name}; }
};

enum class EntryKind { kFile, kFolder, kLinkedFolder };

struct Entry {
  std::string name;
  EntryKind kind;
  bool link = false;  // a symbolic link (kFile or kLinkedFolder)
};

// The entries of a host folder; a symbolic link to a folder is told apart so it is never
// entered, one to a file counts as that file. nullopt when the folder cannot be listed.
std::optional<std::vector<Entry>> ListEntries(const std::string& hostFolder) {
  const FolderHandle folder = FolderHandle::Open(hostFolder);
  if (!folder.IsOpen()) return std::nullopt;
  std::vector<Entry> entries;
  folder.ForEachEntry([&](const FolderEntry& entry) {
    EntryKind kind = entry.folder ? EntryKind::kFolder : EntryKind::kFile;
    if (entry.link && folder.Facts(entry.name, true).IsFolder()) kind = EntryKind::kLinkedFolder;
    entries.push_back({entry.name, kind, entry.link});
  });
  return entries;
}

// A target folder's entries by name without letter case, as Windows finds them (none when
// it cannot be listed).
std::map<std::string, Entry> EntriesByFoldedName(const std::string& hostFolder) {
  std::map<std::string, Entry> byName;
  for (Entry& entry : ListEntries(hostFolder).value_or(std::vector<Entry>{}))
    byName.emplace(FoldUtf8Case(entry.name), std::move(entry));
  return byName;
}

class SyncWalk {
 public:
  SyncWalk(const StopToken& stop, const SyncProgressSink& progress, SyncReport& report)
      : stop_(stop), progress_(progress), report_(report) {}

  bool Stopped() {
    if (stop_.StopRequested()) report_.stopped = true;
    return report_.stopped;
  }

  // Folder comparison: what differs is copied; only sub-folders the target has are entered.
  void Compare(const Place& from, const Place& to) {
    const std::optional<std::vector<Entry>> listed = SourceEntries(from);
    if (!listed) return;
    const std::vector<Entry>& entries = *listed;
    MakeHostFolder(to.host);
    const std::map<std::string, Entry> targets = EntriesByFoldedName(to.host);
    for (const Entry& entry : entries) {
      if (entry.kind != EntryKind::kFile || Stopped()) continue;
      const auto found = targets.find(FoldUtf8Case(entry.name));
      const Place source = from.Child(entry.name);
      if (found == targets.end()) {
        Copy(source, to.Child(entry.name));
        continue;
      }
      const Place target = to.Child(found->second.name);
      Look(source);
      if (Differs(source, target)) Copy(source, target);
    }
    for (const Entry& entry : entries) {
      if (entry.kind != EntryKind::kFolder || Stopped()) continue;
      const auto found = targets.find(FoldUtf8Case(entry.name));
      if (found != targets.end() && found->second.kind == EntryKind::kFolder)
        Compare(from.Child(entry.name), to.Child(found->second.name));
    }
  }

  // Forced folder copy: every file, every sub-folder not beginning with "."; a target
  // sub-folder that is a link is never entered.
  void Force(const Place& from, const Place& to) {
    const std::optional<std::vector<Entry>> listed = SourceEntries(from);
    if (!listed) return;
    const std::vector<Entry>& entries = *listed;
    MakeFolderPath(to.host);
    const std::map<std::string, Entry> targets = EntriesByFoldedName(to.host);
    const auto targetOf = [&](const std::string& name) -> const Entry* {
      const auto found = targets.find(FoldUtf8Case(name));
      return found == targets.end() ? nullptr : &found->second;
    };
    for (const Entry& entry : entries) {
      if (entry.kind != EntryKind::kFile || Stopped()) continue;
      const Entry* target = targetOf(entry.name);
      Copy(from.Child(entry.name), to.Child(target ? target->name : entry.name));
    }
    for (const Entry& entry : entries) {
      if (entry.kind != EntryKind::kFolder || entry.name[0] == '.' || Stopped()) continue;
      const Entry* target = targetOf(entry.name);
      if (target && target->link) continue;
      Force(from.Child(entry.name), to.Child(target ? target->name : entry.name));
    }
  }

  // Before the folder comparisons of the rows: lists the source tree with every row's
  // copy (the files and sub-folders Compare meets) and starts comparing each source file
  // with all its copies at once, ahead of the walk.
  void CompareAhead(const std::string& from, const std::vector<std::string>& copies) {
    std::vector<CopyCheck> checks;
    PlanChecks(from, copies, checks);
    if (!checks.empty()) ahead_ = std::make_unique<CopyComparisons>(std::move(checks), stop_);
  }

  void Copy(const Place& source, const Place& target) {
    if (Stopped()) return;
    Look(source);
    if (!CopyFileTo(source.host, target.host, false)) {  // then told apart: not read or not written
      if (!CanReadFile(source.host))
        report_.unreadable.push_back(source.shown);
      else
        NoteWriteFailure(report_.notWritten, false, target.shown);
      return;
    }
    report_.copied.push_back(target.shown);
    const std::optional<FileFacts> facts = FactsOf(target.host);
    report_.bytes += facts ? facts->size : 0;
    progress_({files_, report_.bytes, source.shown});
  }

 private:
  // The source folder's entries; a folder that cannot be listed is named as unreadable, so
  // it is never copied as if it were empty.
  std::optional<std::vector<Entry>> SourceEntries(const Place& from) {
    std::optional<std::vector<Entry>> entries = ListEntries(from.host);
    if (!entries) report_.unreadable.push_back(from.shown + "\\");
    return entries;
  }

  // Tells the progress once per source file looked at.
  void Look(const Place& source) {
    if (looked_ == source.host) return;
    looked_ = source.host;
    ++files_;
    progress_({files_, report_.bytes, source.shown});
  }

  // The files Compare would look at in every copy, in its order: a source file with the
  // copies that have a file of its name, the sub-folders entered where a copy has them.
  void PlanChecks(const std::string& from, const std::vector<std::string>& copies, std::vector<CopyCheck>& checks) {
    const std::optional<std::vector<Entry>> listed = ListEntries(from);
    if (!listed || Stopped()) return;
    std::vector<std::map<std::string, Entry>> targets;
    for (const std::string& copy : copies) targets.push_back(EntriesByFoldedName(copy));
    // The copies' entries of one source entry's name, of the kind wanted.
    const auto matching = [&](const Entry& entry, EntryKind kind) {
      std::vector<std::string> found;
      const std::string folded = FoldUtf8Case(entry.name);
      for (std::size_t i = 0; i < copies.size(); ++i) {
        const auto at = targets[i].find(folded);
        if (at != targets[i].end() && at->second.kind == kind) found.push_back(copies[i] + "/" + at->second.name);
      }
      return found;
    };
    for (const Entry& entry : *listed) {
      if (entry.kind != EntryKind::kFile) continue;
      std::vector<std::string> found = matching(entry, EntryKind::kFile);
      if (!found.empty()) checks.push_back({from + "/" + entry.name, std::move(found)});
    }
    for (const Entry& entry : *listed) {
      if (entry.kind != EntryKind::kFolder) continue;
      const std::vector<std::string> found = matching(entry, EntryKind::kFolder);
      if (!found.empty()) PlanChecks(from + "/" + entry.name, found, checks);
    }
  }

  // Another size, or the same size and another byte; an unreadable source is named and
  // never copied, an unreadable copy is replaced. A comparison made ahead already tells
  // sizes apart.
  bool Differs(const Place& source, const Place& target) {
    if (ahead_)
      if (const std::optional<bool> same = ahead_->Same(source.host, target.host)) return !*same;
    const std::optional<FileFacts> a = FactsOf(source.host), b = FactsOf(target.host);
    if (!a || !b || a->size != b->size) return true;
    return !SameFileBytes(source.host, target.host);
  }

  const StopToken& stop_;
  const SyncProgressSink& progress_;
  SyncReport& report_;
  std::unique_ptr<CopyComparisons> ahead_;  // the comparisons of the folder rows
  std::string looked_;
  std::int64_t files_ = 0;
};

// The row's target: its copy, or (forced) where the copy belongs.
std::string TargetOf(const SyncSource& source, const SyncRow& row) {
  return row.path.empty() ? row.folder + "\\" + source.relative : row.path;
}

// The host folders the folder comparison of the rows will walk: those the loop below
// does not turn away.
std::vector<std::string> ComparedCopies(const std::vector<SyncRow>& rows, const FileFacts& sourceFacts) {
  std::vector<std::string> copies;
  for (const SyncRow& row : rows) {
    if (!RowTakesPart(row, SyncMode::kCompare) || IsLinkedCopy(row.folder, row.path)) continue;
    const std::string host = ResolveHostPath(row.path);
    if (const auto facts = FactsOf(host); facts && !SameEntry(*facts, sourceFacts)) copies.push_back(host);
  }
  return copies;
}

}  // namespace

bool RowTakesPart(const SyncRow& row, SyncMode mode) {
  return row.ticked && !row.sameContent && (mode == SyncMode::kForce || !row.path.empty());
}

SyncReport RunSync(const SyncSource& source, const std::vector<SyncRow>& rows, SyncMode mode, const StopToken& stop,
                   const SyncProgressSink& progress) {
  SyncReport report;
  if (!source.HasInstallation()) return report;
  const Place from{source.path, ResolveHostPath(source.path)};
  const std::optional<FileFacts> sourceFacts = FactsOf(from.host);
  if (!sourceFacts) {
    report.messages.push_back(std::string(kSourceMissing) + source.path);
    return report;
  }
  SyncWalk walk(stop, progress, report);
  if (mode == SyncMode::kCompare && sourceFacts->folder)
    walk.CompareAhead(from.host, ComparedCopies(rows, *sourceFacts));
  for (const SyncRow& row : rows) {
    if (!RowTakesPart(row, mode) || walk.Stopped()) continue;
    const std::string target = TargetOf(source, row);
    // Another installation or folder reached through a link lies elsewhere: never written.
    if (IsLinkedCopy(row.folder, target)) {
      report.messages.push_back(std::string(kLinkedTarget) + target);
      continue;
    }
    const Place to{target, ResolveHostPath(target)};
    if (const auto facts = FactsOf(to.host); facts && SameEntry(*facts, *sourceFacts)) continue;
    if (mode == SyncMode::kCompare) {
      sourceFacts->folder ? walk.Compare(from, to) : walk.Copy(from, to);
    } else if (sourceFacts->folder) {
      if (to.host.empty() || !MakeFolderPath(to.host))
        report.messages.push_back(std::string(kMakePathFailed) + target);
      else
        walk.Force(from, to);
    } else if (to.host.empty() || !IsDrivePath(target)) {
      report.messages.push_back(std::string(kMakePathFailed) + target);
    } else {
      MakeFolderPath(ParentFolderOf(to.host));
      walk.Copy(from, to);
    }
  }
  return report;
}

std::string SyncFailureText(const SyncReport& report) {
  std::string text;
  const auto line = [&text](const std::string& part) { text += (text.empty() ? "" : "\n") + part; };
  for (const std::string& message : report.messages) line(message);
  if (!report.notWritten.empty()) line(WriteFailureNotice(report.notWritten));
  if (!report.unreadable.empty()) {
    std::string unreadable = "以下文件无法读取：";
    for (std::size_t i = 0; i < report.unreadable.size(); ++i) unreadable += (i ? "、" : "") + report.unreadable[i];
    line(unreadable);
  }
  return text;
}

}  // namespace qx
