#include "common/http/html_nesting.h"

#include <array>
#include <vector>

#include "common/http/http_headers.h"

namespace qx {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsTagSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view candidate : names)
    if (candidate == name) return true;
  return false;
}

constexpr std::array<std::string_view, 16> kVoidElements = {"area",  "base",  "br",     "col",  "embed", "hr",
                                                            "img",   "input", "link",   "meta", "param", "source",
                                                            "track", "wbr",   "keygen", "frame"};
// Elements whose content is text up to their own end tag.
constexpr std::array<std::string_view, 8> kRawTextElements = {"script", "style",  "textarea", "title",
                                                              "xmp",    "iframe", "noembed",  "noframes"};

// The position just after the tag whose name starts at html[at + 1], read as the HTML
// tokenizer reads it: the name runs to a blank, "/" or ">", and only an attribute value
// can be quoted, so a ">" inside one does not end the tag.
std::size_t TagEnd(std::string_view html, std::size_t at) {
  enum class State { kName, kBeforeAttribute, kAttribute, kAfterAttribute, kBeforeValue, kQuoted, kUnquoted };
  State state = State::kName;
  char quote = 0;
  for (std::size_t i = at + 1; i < html.size(); ++i) {
    const char c = html[i];
    const bool blank = IsTagSpace(c);
    switch (state) {
      case State::kName:
        if (c == '>') return i + 1;
        if (blank || c == '/') state = State::kBeforeAttribute;
        break;
      case State::kBeforeAttribute:
        if (c == '>') return i + 1;
        if (!blank && c != '/') state = State::kAttribute;
        break;
      case State::kAttribute:
        if (c == '>') return i + 1;
        if (blank) state = State::kAfterAttribute;
        if (c == '/') state = State::kBeforeAttribute;
        if (c == '=') state = State::kBeforeValue;
        break;
      case State::kAfterAttribute:
        if (c == '>') return i + 1;
        if (c == '/')
          state = State::kBeforeAttribute;
        else if (c == '=')
          state = State::kBeforeValue;
        else if (!blank)
          state = State::kAttribute;
        break;
      case State::kBeforeValue:
        if (c == '>') return i + 1;
        if (c == '"' || c == '\'') {
          quote = c;
          state = State::kQuoted;
        } else if (!blank) {
          state = State::kUnquoted;
        }
        break;
      case State::kQuoted:
        if (c == quote) state = State::kBeforeAttribute;
        break;
      case State::kUnquoted:
        if (c == '>') return i + 1;
        if (blank) state = State::kBeforeAttribute;
        break;
    }
  }
  return html.size();
}

// The tag name (lower case) of a tag whose name starts at html[at].
std::string TagName(std::string_view html, std::size_t at) {
  std::string name;
  for (std::size_t i = at; i < html.size() && !IsTagSpace(html[i]) && html[i] != '/' && html[i] != '>'; ++i)
    name += LowerAscii(html[i]);
  return name;
}

// The position just after the end tag of a raw-text element whose content starts at
// html[at]; the end of the text when there is none.
std::size_t RawTextEnd(std::string_view html, std::size_t at, std::string_view name) {
  for (std::size_t i = html.find("</", at); i != std::string_view::npos; i = html.find("</", i + 2)) {
    const std::size_t after = i + 2 + name.size();
    if (StartsWithNoCaseAscii(html.substr(i + 2), name) &&
        (after >= html.size() || IsTagSpace(html[after]) || html[after] == '>' || html[after] == '/'))
      return TagEnd(html, i + 1);
  }
  return html.size();
}

}  // namespace

std::string BoundNesting(std::string_view html, std::size_t maxDepth) {
  std::string out;
  out.reserve(html.size());
  std::vector<std::string> open;
  std::size_t copied = 0;  // html before this is in out
  for (std::size_t at = html.find('<'); at != std::string_view::npos && at < html.size(); at = html.find('<', at)) {
    if (html.substr(at).starts_with("<!--")) {
      const std::size_t end = html.find("-->", at + 4);
      at = end == std::string_view::npos ? html.size() : end + 3;
    } else if (at + 1 < html.size() && (html[at + 1] == '!' || html[at + 1] == '?')) {
      const std::size_t end = html.find('>', at);
      at = end == std::string_view::npos ? html.size() : end + 1;
    } else if (at + 2 < html.size() && html[at + 1] == '/' && IsAsciiLetter(html[at + 2])) {
      const std::string name = TagName(html, at + 2);
      for (std::size_t i = open.size(); i-- > 0;)
        if (open[i] == name) {
          open.resize(i);
          break;
        }
      at = TagEnd(html, at + 1);  // the name starts after "</"
    } else if (at + 1 < html.size() && IsAsciiLetter(html[at + 1])) {
      const std::string name = TagName(html, at + 1);
      const std::size_t end = TagEnd(html, at);
      if (name == "plaintext") break;  // everything after it is text
      if (IsOneOf(name, kRawTextElements)) {
        at = RawTextEnd(html, end, name);
        continue;
      }
      if (!IsOneOf(name, kVoidElements)) {
        if (open.size() >= maxDepth && !open.empty()) {
          out.append(html.substr(copied, at - copied));
          copied = at;
          out += "</" + open.back() + ">";
          open.pop_back();
        }
        open.push_back(name);
      }
      at = end;
    } else {
      ++at;
    }
  }
  out.append(html.substr(copied));
  return out;
}

}  // namespace qx
