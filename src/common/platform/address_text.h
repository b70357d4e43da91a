#pragma once
// IP addresses between their bytes and their usual text ("127.0.0.1", "::1"), as the
// system's own tools print them.
#include <array>
#include <string>

namespace qx {

using AddressBytes = std::array<unsigned char, 16>;  // IPv4 uses the first four

// Empty text when the system cannot format it.
std::string AddressText(const AddressBytes& bytes, bool v6);
// False (bytes all zero) when the text is no address of that family.
bool ParseAddressText(const std::string& text, bool v6, AddressBytes& bytes);

}  // namespace qx
