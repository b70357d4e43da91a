/*
 * Tests text for any ASCII control byte or DEL.
 */
#include "common/text/control_characters.h"

namespace qx {

bool HasControlCharacter(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace qx
