#include "common/filesys/tree_merge.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "common/filesys/folder_entries.h"
#include "common/filesys/host_entry.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

// Names in byte order, so a merge always runs the same way.
std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  FolderHandle::Open(folder).ForEachEntry([&names](const FolderEntry& entry) { names.emplace_back(entry.name); });
  std::sort(names.begin(), names.end());
  return names;
}

// The components of an extracted name, split at "\" as Windows splits it: empty, "." and
// ".." components and a leading drive ("C:") are dropped, so every part stays inside the
// target, as the Windows archiver keeps it there. UTF-8 text: a "\" is never a second byte.
std::vector<std::string> NameParts(const std::string& name) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = name.find('\\', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == "." || part == "..") continue;
    const bool drive = parts.empty() && part.size() == 2 && part[1] == ':' &&
                       std::isalpha(static_cast<unsigned char>(part[0])) && end < name.size();
    if (!drive) parts.push_back(std::move(part));
  }
  return parts;
}

struct Move {
  std::string from, to;
  bool replaces = false;  // to exists and is set aside first
};

// Every folder to create and every file to move, worked out and checked before anything
// changes.
class MergePlan {
 public:
  explicit MergePlan(std::string target) : target_(std::move(target)) {}

  // Plans the staging folder's entries into the target folder; false with Problem() set
  // when one of them cannot be put in place.
  bool Add(const std::string& staging, const std::string& target, bool targetOnDisk) {
    // Entries must leave the staging folder whatever rights the archive stored for it.
    GrantHostOwnerAccess(staging);
    for (const std::string& name : EntriesOf(staging)) {
      const std::string from = staging + "/" + name;
      const EntryFacts entry = HostEntryFacts(from, false);
      if (!entry.IsFolder() && !entry.IsFile()) continue;
      // "Mir200\Envir\a.txt" (a zip made by a Windows tool) goes to folders, as on Windows.
      const std::string decoded = HostNameText(name);
      const std::vector<std::string> parts = NameParts(decoded);
      if (parts.empty()) continue;  // nothing but dots and separators: no place in the target
      const bool folderOnly = entry.IsFile() && entry.size == 0 && decoded.ends_with('\\');
      std::string folder = target;
      bool folderOnDisk = targetOnDisk;
      for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (!EnterFolder(folder, parts[i], folderOnDisk)) return false;
      if (entry.IsFolder() || folderOnly) {
        if (!EnterFolder(folder, parts.back(), folderOnDisk)) return false;
        if (entry.IsFolder() && !Add(from, folder, folderOnDisk)) return false;
        continue;
      }
      if (!PlaceFile(from, folder, parts.back(), folderOnDisk)) return false;
    }
    return true;
  }

  const std::string& Problem() const { return problem_; }
  std::string Relative(const std::string& path) const {
    return path.size() > target_.size() ? path.substr(target_.size() + 1) : path;
  }

  std::vector<std::string> folders;  // parents before their children
  std::vector<Move> moves;

 private:
  // The folder name inside folder, planned when it is neither there nor planned; folder
  // and onDisk then stand for it.
  bool EnterFolder(std::string& folder, const std::string& name, bool& onDisk) {
    std::string to = Resolve(folder, name, onDisk);
    const auto planned = planned_.find(FoldUtf8Case(to));
    if (planned != planned_.end()) to = planned->second.path;  // made by an earlier entry
    const bool plannedFolder = planned != planned_.end() && planned->second.move < 0;
    const bool plannedFile = planned != planned_.end() && planned->second.move >= 0;
    const EntryFacts there = plannedFile ? EntryFacts{} : HostEntryFacts(to, false);
    const bool thereOnDisk = there.Exists();
    if ((thereOnDisk && !there.IsFolder()) || plannedFile) return Refuse(to, "is in the way of a folder");
    if (!thereOnDisk && !plannedFolder) {
      if (onDisk && !IsWritableFolder(folder)) return Refuse(folder, "is read-only");
      planned_[FoldUtf8Case(to)] = {to, -1};
      folders.push_back(to);
    }
    folder = std::move(to);
    onDisk = thereOnDisk;
    return true;
  }

  // The file from, moved to name inside folder.
  bool PlaceFile(const std::string& from, const std::string& folder, const std::string& name, bool folderOnDisk) {
    std::string to = Resolve(folder, name, folderOnDisk);
    const auto planned = planned_.find(FoldUtf8Case(to));
    if (planned != planned_.end()) to = planned->second.path;  // made by an earlier entry
    const bool plannedFolder = planned != planned_.end() && planned->second.move < 0;
    const bool plannedFile = planned != planned_.end() && planned->second.move >= 0;
    const EntryFacts there = plannedFile ? EntryFacts{} : HostEntryFacts(to, false);
    const bool onDisk = there.Exists();
    if ((onDisk && there.IsFolder()) || plannedFolder) return Refuse(to, "is a folder in the way of a file");
    // A linked file is another folder's file: neither written through nor replaced.
    if (onDisk && there.IsLink()) return Refuse(to, "is a symbolic link");
    if (folderOnDisk && !IsWritableFolder(folder)) return Refuse(folder, "is read-only");
    if (plannedFile) {
      moves[static_cast<std::size_t>(planned->second.move)].from = from;  // the later entry wins, as it overwrites
      return true;
    }
    planned_[FoldUtf8Case(to)] = {to, static_cast<long>(moves.size())};
    moves.push_back({from, to, onDisk});
    return true;
  }

  // The target entry that name reaches in folder: an existing one with that spelling, else
  // one on disk spelled with another letter case, else name as given (Add then looks for
  // an entry planned under another case).
  std::string Resolve(const std::string& folder, const std::string& name, bool folderOnDisk) {
    const std::string exact = folder + "/" + name;
    if (folderOnDisk && !HostEntryFacts(exact, false).Exists()) {
      const std::map<std::string, std::string>& names = DiskNames(folder);
      if (const auto it = names.find(FoldUtf8Case(name)); it != names.end()) return folder + "/" + it->second;
    }
    return exact;
  }

  // The folder's entries by their folded names, read once per folder; the first in byte
  // order wins, as path resolution picks it.
  const std::map<std::string, std::string>& DiskNames(const std::string& folder) {
    auto [it, added] = diskNames_.try_emplace(folder);
    if (added)
      for (const std::string& entry : EntriesOf(folder)) it->second.try_emplace(FoldUtf8Case(entry), entry);
    return it->second;
  }

  bool Refuse(const std::string& path, const char* why) {
    problem_ = "\"" + Relative(path) + "\" " + why;
    if (path == target_) problem_ = std::string("the output folder ") + why;
    return false;
  }

  std::string target_;
  std::string problem_;
  struct Planned {
    std::string path;
    long move = -1;  // index of its move; -1 for a folder
  };
  std::map<std::string, Planned> planned_;  // by folded target path
  std::map<std::string, std::map<std::string, std::string>> diskNames_;
};

// What was done so far, undone in reverse order when a later step fails.
class UndoLog {
 public:
  void Created(const std::string& folder) { steps_.push_back({Kind::kCreated, folder, {}}); }
  void SetAside(const std::string& original, const std::string& backup) {
    steps_.push_back({Kind::kSetAside, original, backup});
  }
  void Moved(const std::string& from, const std::string& to) { steps_.push_back({Kind::kMoved, from, to}); }

  // True when everything was put back.
  bool Undo() {
    bool undone = true;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      switch (it->kind) {
        case Kind::kCreated:
          undone = RemoveHostFolder(it->a) && undone;
          break;
        case Kind::kSetAside:
          undone = RenameHostEntry(it->b, it->a) && undone;
          break;
        case Kind::kMoved:
          undone = RenameHostEntry(it->b, it->a) && undone;
          break;
      }
    }
    steps_.clear();
    return undone;
  }

 private:
  enum class Kind { kCreated, kSetAside, kMoved };
  struct Step {
    Kind kind;
    std::string a, b;
  };
  std::vector<Step> steps_;
};

}  // namespace

bool IsWritableFolder(const std::string& folder) {
  const EntryFacts entry = HostEntryFacts(folder, false);
  return entry.IsFolder() && !entry.readOnly && CanCreateEntriesIn(folder);
}

ExtractResult MergeExtractedTree(const std::string& staging, const std::string& target,
                                 const std::string& backupFolder) {
  MergePlan plan(target);
  if (!plan.Add(staging, target, true)) return {false, plan.Problem()};

  UndoLog log;
  auto fail = [&](const std::string& path, const char* what) {
    std::string message = what + (" \"" + plan.Relative(path) + "\": ") + std::strerror(errno);
    if (!log.Undo()) message += "; the output folder could not be put back entirely";
    return ExtractResult{false, message};
  };
  for (const std::string& folder : plan.folders) {
    if (!MakeHostFolder(folder)) return fail(folder, "cannot create");
    log.Created(folder);
  }
  std::size_t backups = 0;
  for (const Move& move : plan.moves) {
    if (move.replaces) {
      const std::string backup = backupFolder + "/" + std::to_string(backups++);
      if (!RenameHostEntry(move.to, backup)) return fail(move.to, "cannot replace");
      log.SetAside(move.to, backup);
    }
    if (!RenameHostEntryNoReplace(move.from, move.to)) return fail(move.to, "cannot put in place");
    log.Moved(move.from, move.to);
  }
  return {true, {}};
}

}  // namespace qx
