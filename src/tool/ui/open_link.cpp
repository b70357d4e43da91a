/*
 * Hands link to open only when open is set and IsWebAddress accepts it.
 */
#include "tool/ui/open_link.h"

#include "common/http/http_transfer.h"

namespace qx {

bool OpenLink(const std::string& link, const std::function<bool(const std::string&)>& open) {
  return open && IsWebAddress(link) && open(link);
}

}  // namespace qx
