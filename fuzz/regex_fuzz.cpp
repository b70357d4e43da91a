// Feeds an arbitrary pattern and subject to RegexMatcher::Run: first byte the flags, then
// the pattern up to the first NUL, then the subject. Checks the answers agree with each
// other: matches lie inside the subject in order, and replacing every match with "$&"
// gives the subject back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/regex/regex_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = rest.find('\0');
  if (nul == std::string_view::npos) return 0;
  const std::string_view pattern = rest.substr(0, nul);
  const std::string_view subject = rest.substr(nul + 1);

  qx::RegexMatcher matcher;
  if (!matcher.Run(pattern, subject, flags & 1, flags & 2, flags & 4, flags & 8)) {
    if (matcher.MatchCount() != 0 || !matcher.Replace("x").empty()) std::abort();
    return 0;
  }
  long long lastPosition = -1;
  for (int m = 1; m <= matcher.MatchCount(); ++m) {
    if (matcher.MatchPosition(m) < lastPosition) std::abort();
    lastPosition = matcher.MatchPosition(m);
    for (int g = 0; g <= matcher.GroupCount() + 1; ++g) (void)matcher.GroupText(m, g);
    if (matcher.MatchText(m).size() > subject.size()) std::abort();
  }
  if (matcher.Replace("$&") != subject) std::abort();
  (void)matcher.Replace("[$1$9$&$]");
  return 0;
}
