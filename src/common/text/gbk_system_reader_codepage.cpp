#include <windows.h>

#include "common/text/gbk_system_reader.h"

namespace qx {

struct SystemGbkReader::State {};

SystemGbkReader::SystemGbkReader() = default;

SystemGbkReader::~SystemGbkReader() = default;

std::uint32_t SystemGbkReader::Read(unsigned lead, unsigned trail) {
  const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  wchar_t out[2] = {};
  // A code the code page does not map fails here instead of becoming the default character.
  const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, in, 2, out, 2);
  return length == 1 ? out[0] : 0;
}

}  // namespace qx
