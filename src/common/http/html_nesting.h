#pragma once
// Markup with its element nesting bounded before it is parsed. An HTML parser's tree
// building walks the stack of open elements for every tag, so deep nesting (100,000
// unclosed div) costs it quadratic time and a deep tree; browsers bound their trees the
// same way.
#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// The markup with, before every start tag that would open an element deeper than
// maxDepth, an end tag for the innermost open element: the deeper elements become
// siblings at that depth. Text, comments and the contents of script, style, textarea,
// title and the other raw-text elements are copied as they are. The open elements are
// tracked as the tags give them (end tags close up to their match, void elements never
// open), which never counts fewer open elements than the parser has.
std::string BoundNesting(std::string_view html, std::size_t maxDepth);

}  // namespace qx
