#pragma once
// Appending little-endian numbers to byte strings (zip and PE fixtures).
#include <cstdint>
#include <string>

namespace qx::test {

inline void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace qx::test
