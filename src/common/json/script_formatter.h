#pragma once
// Pretty-prints JSON text with the layout of the js-beautify script beautifier at its
// default options: four-space indentation, braces and brackets opened at the end of the
// line that introduces them, one object member per line, ": " after names, scalar array
// elements kept on one line with ", ", line breaks of the input inside arrays kept, no
// trailing white space and no final line break. Lines end as the first line break of the
// input does (LF when it has none). Text that is not JSON is laid out on a best-effort
// basis.
#include <string>
#include <string_view>

namespace qx {

std::string FormatScript(std::string_view text);

}  // namespace qx
