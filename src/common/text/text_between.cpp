/*
 * Finds the left marker, then searches for the right one only from its end.
 */
#include "common/text/text_between.h"

namespace qx {

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  const std::size_t open = text.find(left);
  if (open == std::string_view::npos) return {};
  const std::size_t begin = open + left.size();
  // For example, "[" and "]" in "a[b]c" give "b".
  const std::size_t close = text.find(right, begin);
  if (close == std::string_view::npos) return {};
  return std::string(text.substr(begin, close - begin));
}

}  // namespace qx
