#pragma once
// Finds where an item lives in a profile file's bytes in one scan, so a single read or
// write touches only the bytes it must.
#include <cstddef>
#include <string_view>

namespace qx::profile {

struct ItemLocation {
  bool sectionFound = false;
  bool keyFound = false;
  // Key found: the line and where its value starts / its text ends (before the break).
  std::size_t lineStart = 0, valueStart = 0, textEnd = 0, lineEnd = 0;
  // Section found, key not: where a new item line goes (after the section's last line
  // that is not blank) and whether the line before it lacks its line break.
  std::size_t appendAt = 0;
  bool appendNeedsBreak = false;
};

// foldedSection and foldedKey are GBK names already folded (FoldGbkCase), not empty.
// Only the first section of that name is searched; in it the first item of that key.
ItemLocation LocateItem(std::string_view bytes, std::string_view foldedSection, std::string_view foldedKey);

// The line break new lines get: the file's first one, CR LF when it has none.
std::string_view NewlineOf(std::string_view bytes);

}  // namespace qx::profile
