#pragma once
// The "logical" order of the Windows file manager, for lists that people read: runs of
// digits compare as numbers, letters without regard to case.
#include <string_view>

namespace qx {

// a comes before b: the texts (UTF-8) are walked character by character. Two runs of the
// digits 0-9 compare by their value (any length; leading zeros do not count, so "a01" and
// "a1" are equivalent); a run of digits comes before any other character; other
// characters compare with their letter case folded, in the order of their code page 936
// codes (so the common Chinese characters read in pinyin order, as in the code page);
// characters the code page lacks follow all others, by code point. A text that is the
// beginning of the other comes first. Equivalent texts ("ABC", "abc") are neither before
// the other.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace qx
