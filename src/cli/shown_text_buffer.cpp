/*
 * Holds written bytes in pending_ and forwards them through ShownText to the target buffer. A
 * UTF-8 sequence cut off at the end is held back so it is never converted in halves, while sync
 * and the destructor forward everything. Single characters and blocks both end in the same Pass
 * step.
 */
#include "cli/shown_text_buffer.h"

#include <string_view>

#include "common/text/gbk.h"

namespace qx::cli {
namespace {

// Length of a UTF-8 sequence at the end of text that still lacks bytes; 0 when none.
std::size_t UnfinishedTail(std::string_view text) {
  for (std::size_t k = 1; k <= 3 && k <= text.size(); ++k) {
    const auto b = static_cast<unsigned char>(text[text.size() - k]);
    if ((b & 0xC0) == 0x80) continue;
    if (b < 0xC0) return 0;
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // For example, a tail of E4 B8: B8 is a continuation byte, and E4 starts a 3-byte sequence
    // with only 2 bytes present, so 2 bytes wait.
    return length > k ? k : 0;
  }
  return 0;
}

}  // namespace

ShownTextBuffer::int_type ShownTextBuffer::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  pending_ += traits_type::to_char_type(ch);
  Pass(false);
  return ch;
}

std::streamsize ShownTextBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  Pass(false);
  return count;
}

int ShownTextBuffer::sync() {
  Pass(true);
  return target_->pubsync();
}

void ShownTextBuffer::Pass(bool all) {
  // When nothing is ready (empty, or only an unfinished tail), nothing is converted or written.
  const std::size_t ready = pending_.size() - (all ? 0 : UnfinishedTail(pending_));
  if (ready == 0) return;
  const std::string shown = ShownText(std::string_view(pending_).substr(0, ready));
  target_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
  pending_.erase(0, ready);
}

}  // namespace qx::cli
