#pragma once
// Finds where an item lives in a profile file's bytes in one scan, so a single read or
// write touches only the bytes it must.
#include <cstddef>
#include <string_view>

#include "common/profile/profile_syntax.h"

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

// foldedSection and foldedKey are names in the file's encoding, already folded, not
// empty. Only the first section of that name is searched; in it the first such item.
ItemLocation LocateItem(std::string_view bytes, const ProfileEncoding& encoding, std::string_view foldedSection,
                        std::string_view foldedKey);

}  // namespace qx::profile
