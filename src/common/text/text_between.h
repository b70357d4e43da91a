#pragma once
// The text between two markers, as the notice grammar and the address services take it:
// the first occurrence of the left marker, then the first occurrence of the right marker
// after it; the text in between, unchanged and untrimmed. Case-sensitive.
#include <string>
#include <string_view>

namespace qx {

// Empty text when either marker is missing. With the same text for both markers, what lies
// between its first and second occurrence.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

}  // namespace qx
