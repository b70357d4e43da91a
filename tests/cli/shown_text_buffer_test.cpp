// What qx prints passes through ShownTextBuffer: characters split over several writes
// arrive whole, kept bytes and malformed bytes arrive as U+FFFD.
#include "cli/shown_text_buffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "common/text/gbk.h"

namespace qx::cli {
namespace {

std::string Shown(const std::string& text, std::size_t pieceSize) {
  std::ostringstream target;
  {
    ShownTextBuffer buffer(target.rdbuf());
    std::ostream out(&buffer);
    for (std::size_t i = 0; i < text.size(); i += pieceSize) out << text.substr(i, pieceSize);
  }
  return target.str();
}

TEST(ShownTextBuffer, PassesCharactersWholeWhateverTheWritesAndShowsStrayBytesAsReplacements) {
  const std::string text = "中文 " + GbkToUtf8("\xFF") + " \xC0 end\xE4";  // cut short at the very end
  for (std::size_t piece : {1u, 2u, 3u, 5u, 100u})
    EXPECT_EQ(Shown(text, piece), "中文 \uFFFD \uFFFD end\uFFFD") << piece;
}

TEST(ShownTextBuffer, APromptWithoutLineEndReachesTheTerminalAtOnce) {
  std::ostringstream target;
  ShownTextBuffer buffer(target.rdbuf());
  std::ostream out(&buffer);
  out << "删除？[y/N] ";
  EXPECT_EQ(target.str(), "删除？[y/N] ");
}

}  // namespace
}  // namespace qx::cli
