/*
 * Removes blank lines from text with CR LF line breaks, returning the text unchanged when the
 * pattern fails to run.
 */
#include "common/text/blank_lines.h"

#include "common/regex/regex_matcher.h"

namespace qx {

std::string RemoveBlankLines(std::string_view text) {
  RegexMatcher blankLines;
  // \s also matches CR and LF, so one match can take several blank lines: in "a\r\n\r\n\r\nb" it
  // deletes bytes 2 to 5, leaving "a\r\nb".
  std::string cleaned = blankLines.Run(R"(\n\s*\r)", text) ? blankLines.Replace("") : std::string(text);
  if (cleaned.starts_with("\r\n")) cleaned.erase(0, 2);
  if (cleaned.ends_with("\r\n")) cleaned.erase(cleaned.size() - 2);
  return cleaned;
}

}  // namespace qx
