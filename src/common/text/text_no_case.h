#pragma once
// Text helpers of the path rules: searching and replacing in UTF-8 text with letter
// case ignored (character by character, as the path rebases need), and trimming blanks.
#include <string>
#include <string_view>

namespace qx {

// Byte position of the first occurrence of part at or after from; npos when none.
std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from = 0);

// Every non-overlapping occurrence of part replaced, left to right; an empty part
// changes nothing.
std::string ReplaceAllNoCase(std::string_view text, std::string_view part, std::string_view replacement);

// The same with letter case counting.
std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);

// The text without the spaces and tabs around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace qx
