#pragma once
// Translates a pattern of the ECMAScript third-edition dialect into PCRE2 syntax with the
// same meaning, so PCRE2 (UTF mode, without UCP) matches exactly what a script engine
// would: ASCII \d \w \b, the script white-space set for \s, "." and the multiline
// anchors stopping at LF, CR, U+2028 and U+2029 only, identity escapes for letters PCRE2
// would read as its own extensions, and no lookbehind, named groups or inline options.
#include <optional>
#include <string>
#include <string_view>

namespace qx {

struct TranslatedPattern {
  std::string pcre;    // UTF-8 PCRE2 pattern, to compile with PCRE2_UTF and PCRE2_ALLOW_EMPTY_CLASS
  int groupCount = 0;  // capturing groups of the pattern
};

// Empty when the pattern is not valid in the dialect (unbalanced parentheses or
// brackets, a quantifier with nothing to repeat, a reversed range, "(?<" and the like)
// or nests groups deeper than 250 levels.
std::optional<TranslatedPattern> TranslateEcmaPattern(std::string_view pattern, bool multiline);

}  // namespace qx
