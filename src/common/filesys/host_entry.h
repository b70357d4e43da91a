#pragma once
// Entries of the host file system by their host path (see ResolveHostPath): what an entry
// is, and the single steps the file operations are made of. The system calls behind them
// live in the platform layer. None of these raise errors: they answer false, empty text
// or an entry of type kMissing.
#include <cstdint>
#include <string>

namespace qx {

enum class EntryType { kMissing, kFile, kFolder, kLink, kOther };  // kOther: a pipe, socket or device

struct EntryFacts {
  EntryType type = EntryType::kMissing;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;  // last write, whole seconds
  bool readOnly = false;             // the read-only attribute (no owner write right)
  bool executable = false;           // marked as a program (some execute right)
  std::uint64_t device = 0, fileId = 0;

  bool Exists() const { return type != EntryType::kMissing; }
  bool IsFile() const { return type == EntryType::kFile; }
  bool IsFolder() const { return type == EntryType::kFolder; }
  bool IsLink() const { return type == EntryType::kLink; }
};

// The entry at the path; with followLinks false a link is told as kLink, never followed.
EntryFacts HostEntryFacts(const std::string& hostPath, bool followLinks = true);

// Creates one folder (its parent must exist); privateFolder: only the owner may enter it.
// True when it was created.
bool MakeHostFolder(const std::string& hostPath, bool privateFolder = false);
// Creates a new, empty, private folder named prefix + a unique ending; empty when none
// could be made.
std::string MakeHostTemporaryFolder(const std::string& prefix);
bool RemoveHostFile(const std::string& hostPath);    // a file or a link, never a folder
bool RemoveHostFolder(const std::string& hostPath);  // an empty folder
// Renames, replacing a file at to in one step.
bool RenameHostEntry(const std::string& from, const std::string& to);
// Renames unless something is at to, checked in the same step where the system can.
bool RenameHostEntryNoReplace(const std::string& from, const std::string& to);

// The path with every link, "." and ".." resolved; empty when it does not exist.
std::string RealHostPath(const std::string& hostPath);

// This process may write to the entry (for a folder: create entries, given search rights).
bool CanWriteHostEntry(const std::string& hostPath);
// This process may create entries in the folder.
bool CanCreateEntriesIn(const std::string& hostFolder);
// This process may start the file as a program.
bool CanExecuteHostFile(const std::string& hostPath);

// Clears the read-only attribute (gives the owner the write right); true when the entry
// is writable afterwards.
bool ClearHostReadOnly(const std::string& hostPath);
// Gives the owner every right on a folder (list, enter, create), for a folder that
// arrived without them.
bool GrantHostOwnerAccess(const std::string& hostPath);

}  // namespace qx
