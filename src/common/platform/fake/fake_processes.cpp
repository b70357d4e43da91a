/*
 * Keeps the scripted process table as a vector in insertion order. Snapshot lists every entry,
 * while ModulePath, ImageFileName and Terminate look ids up through Find, which hides ids marked
 * to vanish. Terminate records each id it ends and removes it, so later snapshots no longer list
 * it.
 */
#include "common/platform/fake/fake_processes.h"

#include <algorithm>

namespace qx::test {

FakeProcesses& FakeProcesses::Add(ProcessId id, std::optional<std::string> modulePath, std::string name) {
  // The default name is the text after the last slash or backslash: "C:\games\a.exe" gives
  // "a.exe"; with no separator, npos + 1 wraps to 0 and the whole path is kept.
  if (name.empty() && modulePath) name = modulePath->substr(modulePath->find_last_of("\\/") + 1);
  return Add(Process{id, std::move(name), std::move(modulePath), std::nullopt});
}

FakeProcesses& FakeProcesses::Add(Process process) {
  processes_.push_back(std::move(process));
  return *this;
}

void FakeProcesses::ReuseId(ProcessId id, std::optional<std::string> modulePath, std::string name) {
  // Every entry with the id goes first, so the new program is added at the end and moves to the
  // last place in a snapshot.
  std::erase_if(processes_, [id](const Process& p) { return p.id == id; });
  Add(id, std::move(modulePath), std::move(name));
}

const FakeProcesses::Process* FakeProcesses::Find(ProcessId id) const {
  // A vanishing id is still listed by Snapshot but cannot be opened or ended.
  if (vanishing_.count(id)) return nullptr;
  const auto it = std::find_if(processes_.begin(), processes_.end(), [id](const Process& p) { return p.id == id; });
  return it == processes_.end() ? nullptr : &*it;
}

std::vector<ProcessEntry> FakeProcesses::Snapshot(bool wantNames) {
  std::vector<ProcessEntry> entries;
  for (const Process& p : processes_) entries.push_back({p.id, wantNames ? p.name : std::string()});
  return entries;
}

std::optional<std::string> FakeProcesses::ModulePath(ProcessId id) {
  ++modulePathQueries;
  const Process* p = Find(id);
  return p ? p->modulePath : std::nullopt;
}

std::optional<std::string> FakeProcesses::ImageFileName(ProcessId id) {
  const Process* p = Find(id);
  if (!p) return std::nullopt;
  return p->imageName ? p->imageName : p->modulePath;
}

bool FakeProcesses::Terminate(ProcessId id) {
  // The fake's own id can be ended even when it is not listed; a protected id fails first.
  if (protectedIds.count(id) || (id != selfId && !Find(id))) return false;
  terminated.push_back(id);
  std::erase_if(processes_, [id](const Process& p) { return p.id == id; });
  return true;
}

}  // namespace qx::test
