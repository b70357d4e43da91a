/*
 * Scans the file's bytes once, line by line after any byte-order mark, parsing each line with
 * ParseLine and comparing folded names with EqualsFolded. The scan stops at the first matching
 * item in the first matching section, or at the next header after that section. The result is byte
 * offsets into bytes, so a caller can splice in a value or a new line without building a document.
 */
#include "common/profile/item_locator.h"

namespace qx::profile {

ItemLocation LocateItem(std::string_view bytes, const ProfileEncoding& encoding, std::string_view foldedSection,
                        std::string_view foldedKey) {
  ItemLocation location;
  for (std::size_t pos = encoding.PrefixBytes(); pos < bytes.size();) {
    const std::size_t newline = bytes.find('\n', pos);
    const std::size_t lineEnd = newline == std::string_view::npos ? bytes.size() : newline + 1;
    std::size_t textEnd = newline == std::string_view::npos ? bytes.size() : newline;
    // Only a CR directly before an LF is dropped from the text; a final line with no LF keeps a
    // trailing CR.
    if (newline != std::string_view::npos && textEnd > pos && bytes[textEnd - 1] == '\r') --textEnd;
    const std::string_view text = bytes.substr(pos, textEnd - pos);
    const ParsedLine line = ParseLine(text, encoding);

    if (line.kind == LineKind::kSection) {
      // Once the section is found, the next header ends the search, so later sections with the
      // same name are never looked at.
      if (location.sectionFound) break;  // the end of the first section of that name
      if (!line.name.empty() && encoding.EqualsFolded(line.name, foldedSection)) {
        location.sectionFound = true;
        location.appendAt = lineEnd;
        location.appendNeedsBreak = newline == std::string_view::npos;
      }
    } else if (location.sectionFound) {
      if (line.kind == LineKind::kItem && encoding.EqualsFolded(line.name, foldedKey)) {
        location.keyFound = true;
        location.lineStart = pos;
        location.valueStart = pos + line.valueStart;
        location.textEnd = textEnd;
        location.lineEnd = lineEnd;
        return location;
      }
      // LookupName is empty only for lines made of bytes 0x01-0x20, so comments and odd lines also
      // move appendAt, while trailing blank lines end up after a new item.
      if (!LookupName(text).empty()) {
        location.appendAt = lineEnd;
        location.appendNeedsBreak = newline == std::string_view::npos;
      }
    }
    pos = lineEnd;
  }
  return location;
}

}  // namespace qx::profile
