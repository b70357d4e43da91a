#pragma once
// The visible text of an HTML fragment, as a browser gives the outer text of a body
// holding it: scripts, styles, templates and hidden elements left out, character
// references decoded, runs of white space collapsed to one blank, and a CR LF for every
// <br> and at every block boundary (one, however deeply blocks nest), table cells
// separated by tabs, pre-formatted text kept as written.
#include <string>
#include <string_view>

namespace qx {

// html is UTF-8 (malformed bytes read as U+FFFD); so is the result. The tree is walked
// without recursion and its depth bounded (see BoundNesting), so any nesting is safe.
std::string HtmlToText(std::string_view html);

}  // namespace qx
