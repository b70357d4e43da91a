#pragma once
// The files of one server installation as the configuration writers see them: item
// writes, whole-file writes and reads, by names relative to ServerRoot
// ("DBServer\dbsrc.ini"). Names that differ only in letter case are one file.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/profile/profile_file.h"

namespace qx {

class ServerFiles {
 public:
  virtual ~ServerFiles() = default;

  virtual void WriteItem(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view value) = 0;
  virtual void DeleteItem(const std::string& file, std::string_view section, std::string_view key) = 0;
  virtual void DeleteSection(const std::string& file, std::string_view section) = 0;
  // Removes the whole file; a missing file is not a failure.
  virtual void RemoveFile(const std::string& file) = 0;
  // Creates or replaces the whole file with the text (GBK in the file).
  virtual void WriteFile(const std::string& file, std::string_view text) = 0;
  // Reads see every write made before them.
  virtual std::string ReadItem(const std::string& file, std::string_view section, std::string_view key,
                               std::string_view defaultValue) = 0;
  virtual std::string ReadText(const std::string& file) = 0;
};

// The real files under a ServerRoot. Item writes to one file are gathered and applied in
// one pass when the file is next read, deleted or replaced as a whole, and at Flush: the
// files end exactly as the same writes one by one would leave them, with one replacement
// per file instead of one per item. A file that cannot be written (its folder missing, the
// file read-only) is noted and the others are written.
class InstallationFiles : public ServerFiles {
 public:
  explicit InstallationFiles(std::string serverRoot) : root_(std::move(serverRoot)) {}
  ~InstallationFiles() override { Flush(); }
  InstallationFiles(const InstallationFiles&) = delete;
  InstallationFiles& operator=(const InstallationFiles&) = delete;

  void WriteItem(const std::string& file, std::string_view section, std::string_view key,
                 std::string_view value) override;
  void DeleteItem(const std::string& file, std::string_view section, std::string_view key) override;
  void DeleteSection(const std::string& file, std::string_view section) override;
  void RemoveFile(const std::string& file) override;
  void WriteFile(const std::string& file, std::string_view text) override;
  std::string ReadItem(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view defaultValue) override;
  std::string ReadText(const std::string& file) override;

  // Applies every gathered write.
  void Flush();

  // Files written, in the order they were first touched (spelled as first named).
  std::vector<std::string> Written() const { return FilesWhere(Outcome::kWritten); }
  // Files removed and not written again, in the same order.
  std::vector<std::string> Deleted() const { return FilesWhere(Outcome::kDeleted); }
  // Files that could not be written (at least once), in the same order.
  std::vector<std::string> Failed() const { return FilesWhere(Outcome::kFailed); }
  // Number of times a file was replaced on disk.
  int Replacements() const { return replacements_; }

 private:
  struct FileState {
    std::string name;                // as first named
    std::vector<ProfileItem> items;  // gathered item writes
    bool wrote = false, failed = false, deleted = false;
  };
  enum class Outcome { kWritten, kDeleted, kFailed };

  FileState& State(const std::string& file);
  void FlushFile(FileState& state);
  void Note(FileState& state, bool ok);
  std::vector<std::string> FilesWhere(Outcome outcome) const;

  std::string root_;
  std::map<std::string, FileState> files_;  // by the name folded
  std::vector<FileState*> order_;           // in the order first touched
  int replacements_ = 0;
};

}  // namespace qx
