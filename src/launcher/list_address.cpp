#include "launcher/list_address.h"

#include "common/regex/regex_matcher.h"

namespace qx {

std::optional<ListAddressParts> SplitListAddress(std::string_view address) {
  RegexMatcher matcher;
  if (!matcher.Run(kListAddressPattern, address, false, true, true, true) || matcher.MatchCount() == 0 ||
      matcher.GroupCount() < 3)
    return std::nullopt;
  return ListAddressParts{matcher.GroupText(1, 1), matcher.GroupText(1, 2), matcher.GroupText(1, 3)};
}

}  // namespace qx
