#pragma once
// Text that must stay on one line of a generated file (a desktop entry's keys).
#include <string_view>

namespace qx {

// A line break or another control character: bytes 0x00-0x1F and 0x7F.
bool HasControlCharacter(std::string_view text);

}  // namespace qx
