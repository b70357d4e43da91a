// Feeds arbitrary markup to HtmlToText and to the nesting bound in front of the parser.
// Checks that the text is UTF-8 and that bounding the nesting twice changes nothing more.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/http/html_nesting.h"
#include "common/http/html_text.h"
#include "common/text/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::string text = qx::HtmlToText(html);
  if (!qx::IsValidUtf8(text)) std::abort();
  const std::string bounded = qx::BoundNesting(html, 3);
  if (qx::BoundNesting(bounded, 3) != bounded) std::abort();
  return 0;
}
