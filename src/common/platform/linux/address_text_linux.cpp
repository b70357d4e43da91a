/*
 * Converts between address bytes and text with inet_ntop and inet_pton; IPv4 uses only the first
 * four bytes.
 */
#include <arpa/inet.h>

#include "common/platform/address_text.h"

namespace qx {

std::string AddressText(const AddressBytes& bytes, bool v6) {
  char buffer[INET6_ADDRSTRLEN] = {};
  if (!::inet_ntop(v6 ? AF_INET6 : AF_INET, bytes.data(), buffer, sizeof buffer)) return {};
  return buffer;
}

bool ParseAddressText(const std::string& text, bool v6, AddressBytes& bytes) {
  // Zeroed first, so a text inet_pton rejects leaves all zeros.
  bytes.fill(0);
  return ::inet_pton(v6 ? AF_INET6 : AF_INET, text.c_str(), bytes.data()) == 1;
}

}  // namespace qx
