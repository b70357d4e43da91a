#pragma once
// UTF-16 text as the Windows resources hold it, turned into UTF-8.
#include <string>
#include <string_view>

namespace qx {

// UTF-16LE units from `at` up to a zero unit or `end` (exclusive), as UTF-8; a lone
// surrogate becomes "?". `after` receives the offset behind the zero unit (or `end`).
std::string Utf16LeToUtf8(std::string_view data, std::size_t at, std::size_t end, std::size_t* after = nullptr);

// The same for UTF-16 units in memory (no terminator needed).
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace qx
