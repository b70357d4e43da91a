/*
 * Asks the public address services one at a time and stops at the first whose answer, after
 * passing through show, leaves non-empty text.
 */
#include "app/public_address_search.h"

namespace qx {

std::optional<std::string> SearchPublicAddress(const std::function<std::string(int service)>& lookUp,
                                               const std::function<std::string(const std::string&)>& show) {
  for (int service = 0; service < kPublicAddressServices; ++service) {
    const std::string shown = show(lookUp(service));
    if (!shown.empty()) return shown;
  }
  return std::nullopt;
}

}  // namespace qx
