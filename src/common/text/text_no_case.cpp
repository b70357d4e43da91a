#include "common/text/text_no_case.h"

#include "common/text/gbk.h"

namespace qx {
namespace {

// text with every occurrence of part in haystack (text itself, or text folded: the same
// byte positions) replaced, left to right.
std::string ReplaceFound(std::string_view text, std::string_view haystack, std::string_view part,
                         std::string_view replacement) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t hit; (hit = haystack.find(part, start)) != std::string_view::npos; start = hit + part.size()) {
    out.append(text.substr(start, hit - start));
    out.append(replacement);
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace

// Folding keeps every character's byte length, so positions in the folded text are
// positions in the text.
std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from) {
  return FoldUtf8Case(text).find(FoldUtf8Case(part), from);
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view part, std::string_view replacement) {
  if (part.empty()) return std::string(text);
  return ReplaceFound(text, FoldUtf8Case(text), FoldUtf8Case(part), replacement);
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement) {
  if (part.empty()) return std::string(text);
  return ReplaceFound(text, text, part, replacement);
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

}  // namespace qx
