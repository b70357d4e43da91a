/*
 * Implements InstallationFiles, which keeps one FileState per case-folded file name and queues
 * item writes in it. Before any delete, read or whole-file write of a file, and at Flush, the
 * queue is either applied or discarded, so the disk sees the writes in their order. Note and
 * RemoveFile record for each file whether it was written, removed or failed.
 */
#include "engine/server_files.h"

#include "common/files/file_ops.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"

namespace qx {

InstallationFiles::FileState& InstallationFiles::State(const std::string& file) {
  // Names are keyed folded, so DBServer\dbsrc.ini and dbserver\DBSRC.INI share one state; order_
  // may hold pointers into the map because std::map never moves its nodes on insertion.
  auto [it, added] = files_.try_emplace(FoldUtf8Case(file));
  if (added) {
    it->second.name = file;
    order_.push_back(&it->second);
  }
  return it->second;
}

void InstallationFiles::Note(FileState& state, bool ok) {
  if (ok) {
    state.wrote = true;
    // A later successful write clears deleted, so a removed file that is written again counts as
    // written.
    state.deleted = false;
    ++replacements_;
  } else {
    state.failed = true;
  }
}

void InstallationFiles::FlushFile(FileState& state) {
  // With no queued items there is no rewrite and no replacement is counted.
  if (state.items.empty()) return;
  Note(state, qx::WriteItems(root_ + state.name, state.items));
  // The queue is cleared even when the write failed; the failure stays recorded in state.failed.
  state.items.clear();
}

void InstallationFiles::Flush() {
  for (FileState* state : order_) FlushFile(*state);
}

void InstallationFiles::WriteItem(const std::string& file, std::string_view section, std::string_view key,
                                  std::string_view value) {
  State(file).items.push_back({std::string(section), std::string(key), std::string(value)});
}

void InstallationFiles::DeleteItem(const std::string& file, std::string_view section, std::string_view key) {
  FileState& state = State(file);
  // Flushing first makes the deletion act on the file with the queued writes already in it.
  FlushFile(state);
  const std::string path = root_ + state.name;
  // A missing file has nothing to delete and is not noted as a failure.
  if (!FileExists(path)) return;
  Note(state, qx::DeleteItem(path, section, key));
}

void InstallationFiles::DeleteSection(const std::string& file, std::string_view section) {
  FileState& state = State(file);
  FlushFile(state);
  const std::string path = root_ + state.name;
  if (!FileExists(path)) return;
  Note(state, qx::DeleteSection(path, section));
}

void InstallationFiles::RemoveFile(const std::string& file) {
  FileState& state = State(file);
  state.items.clear();  // they would be removed with the file
  const std::string path = root_ + state.name;
  if (!FileExists(path)) return;
  if (!qx::RemoveFile(path)) {
    state.failed = true;
    return;
  }
  state.deleted = true;
  state.wrote = false;
}

void InstallationFiles::WriteFile(const std::string& file, std::string_view text) {
  FileState& state = State(file);
  state.items.clear();  // the whole file replaces what they would have written
  Note(state, WriteBytes(root_ + state.name, Utf8ToGbk(text)));
}

std::string InstallationFiles::ReadItem(const std::string& file, std::string_view section, std::string_view key,
                                        std::string_view defaultValue) {
  FileState& state = State(file);
  FlushFile(state);
  return qx::ReadItem(root_ + state.name, section, key, defaultValue);
}

std::string InstallationFiles::ReadText(const std::string& file) {
  FileState& state = State(file);
  FlushFile(state);
  return ReadTextFile(root_ + state.name);
}

std::vector<std::string> InstallationFiles::FilesWhere(Outcome outcome) const {
  std::vector<std::string> names;
  for (const FileState* state : order_) {
    // A failed file is only ever listed as failed, never as written or deleted.
    const bool match = outcome == Outcome::kFailed    ? state->failed
                       : outcome == Outcome::kDeleted ? state->deleted && !state->failed
                                                      : state->wrote && !state->failed;
    if (match) names.push_back(state->name);
  }
  return names;
}

}  // namespace qx
