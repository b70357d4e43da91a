/*
 * Lists files by wildcard patterns separated by "|". SplitPatterns folds each pattern's letter
 * case once. EntriesOf reads a folder once and orders its entries by FileSystemOrderKey. Match
 * then compares each case-folded name with one pattern. ListFiles runs every pattern over the same
 * ordered entries, sorts by GBK text when asked, and then recurses into sub-folders that are not
 * links; ListPlainFiles keeps only plain files.
 */
#include "common/filesys/list_files.h"

#include <algorithm>

#include "common/filesys/folder_entries.h"
#include "common/filesys/name_order.h"
#include "common/filesys/path_names.h"
#include "common/paths/host_path.h"
#include "common/text/gbk.h"
#include "common/ui/ui_port.h"

namespace qx {
namespace {

std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = patterns.find('|', start);
    // A substr with npos takes the rest of the text: "*.txt||*.ini" gives "*.txt", "" and "*.ini",
    // and the empty part is dropped on the next line.
    const std::string_view part = patterns.substr(start, bar == std::string_view::npos ? bar : bar - start);
    if (!part.empty()) parts.push_back(FoldUtf8Case(part == "*.*" ? "*" : part));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// Both texts already folded; "*" and "?" work on characters, not bytes.
bool Match(std::string_view name, std::string_view pattern) {
  // Greedy matching with backtracking to the last "*": starP is the pattern position after it and
  // starN the name position where the star currently ends. Tracing "ab.c" against "*.c": the star
  // is taken, then 'a' and 'b' mismatch "." and are each absorbed by the star, after which "." and
  // "c" match.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  auto charLength = [](std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    // The lead byte gives the UTF-8 sequence length, and a stray continuation byte counts as one.
    // The min keeps a truncated sequence at the end of the text within bounds.
    const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return std::min(len, s.size() - at);
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += charLength(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP;
      starN += charLength(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct Entry {
  std::string name;
  bool folder = false;
  bool link = false;   // a link to a folder is not walked: it may lead back up the tree
  bool plain = false;  // a plain file, or a link to one
};

std::vector<Entry> EntriesOf(const std::string& hostFolder) {
  std::vector<Entry> entries;
  const FolderHandle folder = FolderHandle::Open(hostFolder);
  folder.ForEachEntry([&](const FolderEntry& entry) {
    // A link to a folder is a folder here (never listed as a file), but marked.
    const EntryFacts reached = entry.link ? folder.Facts(entry.name, true) : EntryFacts{};
    entries.push_back(
        {HostNameText(entry.name), entry.folder || reached.IsFolder(), entry.link, entry.regular || reached.IsFile()});
  });
  // The file system's name order, never the raw directory order: the same folder always
  // lists the same way.
  std::vector<std::pair<std::u32string, std::size_t>> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) keys.emplace_back(FileSystemOrderKey(entries[i].name), i);
  // Equal keys, meaning names that differ only in letter case, are ordered by their bytes, so the
  // order is total.
  std::sort(keys.begin(), keys.end(), [&entries](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : entries[a.second].name < entries[b.second].name;
  });
  std::vector<Entry> ordered;
  ordered.reserve(entries.size());
  for (const auto& key : keys) ordered.push_back(std::move(entries[key.second]));
  return ordered;
}

void SortByGbk(std::vector<std::string>& list) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(list.size());
  // The key is the GBK encoding; stable_sort keeps file system order among items whose keys are
  // equal.
  for (std::string& item : list) keyed.emplace_back(Utf8ToGbk(item), std::move(item));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].second);
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  const std::vector<std::string> patterns = SplitPatterns(pattern);
  // A pattern that splits into anything but one part gives false, such as "*.txt|*.ini" or "".
  return patterns.size() == 1 && Match(FoldUtf8Case(name), patterns[0]);
}

std::vector<std::string> ListPlainFiles(const std::string& folder, std::string_view patterns) {
  std::vector<std::string> list;
  const std::vector<Entry> entries = EntriesOf(ResolveHostPath(folder));
  for (const std::string& pattern : SplitPatterns(patterns))
    for (const Entry& entry : entries)
      if (entry.plain && Match(FoldUtf8Case(entry.name), pattern)) list.push_back(entry.name);
  SortByGbk(list);
  return list;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view patterns, bool fullPaths, bool sort,
                                   bool recurse, UiPort* ui) {
  std::vector<std::string> list;
  // The base ends with a separator in the folder's form: "C:\a" becomes "C:\a\". An empty folder
  // stays empty, so base + name is just the name.
  const std::string base = JoinPath(folder, "");
  const std::vector<Entry> entries = EntriesOf(ResolveHostPath(folder));
  for (const std::string& pattern : SplitPatterns(patterns)) {
    for (const Entry& entry : entries) {
      // A link to a folder counts as a folder here, so it is never listed.
      if (entry.folder || !Match(FoldUtf8Case(entry.name), pattern)) continue;
      list.push_back(fullPaths ? base + entry.name : entry.name);
      if (ui) ui->ProcessEvents();
    }
  }
  // Sorting covers only this folder's part; each sub-folder's list is sorted on its own and
  // appended after it.
  if (sort) SortByGbk(list);
  if (recurse) {
    for (const Entry& entry : entries) {
      // Sub-folders are visited in EntriesOf's name order.
      if (!entry.folder || entry.link) continue;
      std::vector<std::string> below = ListFiles(base + entry.name, patterns, fullPaths, sort, true, ui);
      list.insert(list.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    }
  }
  return list;
}

}  // namespace qx
