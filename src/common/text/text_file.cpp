/*
 * Picks a file's encoding from its bytes and decodes it to UTF-8 text: IsUtf8Text judges by the
 * first byte above 0x7F alone, DecodeTextBytes chooses UTF-8 or GBK decoding from that verdict,
 * and ReadTextFile feeds it the file's bytes.
 */
#include "common/text/text_file.h"

#include "common/files/file_ops.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.empty()) return false;
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b <= 0x7F) continue;
    std::size_t trailing = 0;
    if ((b & 0xF0) == 0xE0) {
      trailing = 2;
    } else if ((b & 0xF8) == 0xF0) {
      trailing = 3;
    } else {
      return false;
    }
    // The last continuation byte must lie inside the data: E4 B8 AD as the whole input has i 0 and
    // trailing 2, and 2 < 3 passes.
    if (i + trailing >= bytes.size()) return false;
    for (std::size_t k = 1; k <= trailing; ++k)
      if (!IsContinuation(static_cast<unsigned char>(bytes[i + k]))) return false;
    // The first non-ASCII sequence settles the answer; later bytes are not examined.
    return true;
  }
  return false;
}

std::string DecodeTextBytes(std::string_view bytes) {
  if (!IsUtf8Text(bytes)) return GbkToUtf8(bytes);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return DecodeUtf8Bytes(bytes);
}

std::string ReadTextFile(const std::string& path) { return DecodeTextBytes(ReadBytes(path)); }

}  // namespace qx
