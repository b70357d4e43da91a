#pragma once
// Reading text files whose encoding is not known in advance.
#include <string>
#include <string_view>

namespace qx {

// Decides UTF-8 on the first evidence: a byte-order mark, or the first byte above 0x7F
// starting a well-formed three- or four-byte sequence. Empty or pure ASCII data, a
// two-byte lead and a sequence cut short by the end are not UTF-8.
bool IsUtf8Text(std::string_view bytes);

// Decodes file bytes to UTF-8 text: as UTF-8 (byte-order mark dropped) when IsUtf8Text
// holds, else as GBK; bytes that are not valid in that encoding are kept as byte escapes.
std::string DecodeTextBytes(std::string_view bytes);

// Reads a whole file (Windows-form or host path) and decodes it; empty text when the
// file cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace qx
