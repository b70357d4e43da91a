#pragma once
// The blank-line cleaner the tool runs over list files it rebuilds (launcher listings,
// gate server lists, the folder guide).
#include <string>
#include <string_view>

namespace qx {

// Every match of \n\s*\r deleted (a line holding nothing but blanks goes with its line
// break), then one leading and one trailing CR LF stripped.
std::string RemoveBlankLines(std::string_view text);

}  // namespace qx
