#pragma once
// Splitting a command line or a table row into its blank-separated words.
#include <string_view>
#include <vector>

namespace qx {

// The runs of characters between spaces and tabs.
std::vector<std::string_view> BlankSeparatedWords(std::string_view line);

}  // namespace qx
