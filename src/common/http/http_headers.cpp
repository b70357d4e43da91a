/*
 * Small string tools for CR LF header texts and "; "-joined cookie texts, working on views into
 * the caller's text. Header lookups split the text with HeaderLines and compare each line's
 * trimmed name (the part before its first colon) without regard to ASCII case. Cookie merging
 * splits both texts into pairs with CookiePairs and matches pairs by the part before "=". The
 * views these helpers return point into their argument and live only as long as it does.
 */
#include "common/http/http_headers.h"

#include <array>

namespace qx {
namespace {

// ASCII only; bytes of multi-byte characters are never changed.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The trimmed name of a header line, empty when the line has no colon.
std::string_view NameOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  // A line without a colon has an empty name, which matches a lookup only when the looked-for name
  // is empty too.
  return colon == std::string_view::npos ? std::string_view() : TrimHeaderSpace(line.substr(0, colon));
}

// The cookie pairs of a text, trimmed, empty pieces left out.
std::vector<std::string_view> CookiePairs(std::string_view text) {
  std::vector<std::string_view> pairs;
  // The loop runs while start <= size so that the last piece after a ';' is read; "a=1;;b=2 ;"
  // gives "a=1" and "b=2".
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view pair = TrimHeaderSpace(text.substr(start, end - start));
    if (!pair.empty()) pairs.push_back(pair);
    start = end + 1;
  }
  return pairs;
}

// The whole pair when it has no '='. Names compare case-sensitively in MergeCookies.
std::string_view CookieName(std::string_view pair) { return pair.substr(0, pair.find('=')); }

}  // namespace

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

bool StartsWithNoCaseAscii(std::string_view text, std::string_view prefix) {
  // A prefix longer than the text gives false before any comparison.
  return text.size() >= prefix.size() && EqualsNoCaseAscii(text.substr(0, prefix.size()), prefix);
}

std::string_view MethodName(int code) {
  static constexpr std::array<std::string_view, 9> kMethods = {"GET",    "POST",  "HEAD",    "PUT",  "OPTIONS",
                                                               "DELETE", "TRACE", "CONNECT", "PATCH"};
  return code >= 0 && code < static_cast<int>(kMethods.size()) ? kMethods[static_cast<std::size_t>(code)] : kMethods[0];
}

std::string_view TrimHeaderSpace(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // A text made only of blanks gives an empty view.
  if (first == std::string_view::npos) return {};
  // For example, "  a b \r" gives "a b"; blanks inside the text stay.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> HeaderLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Unlike CookiePairs, the loop stops at start < size, so a trailing LF yields no empty last
  // line; "a\r\n\r\nb\n" gives "a", "" and "b".
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool HasHeaderNamed(std::string_view text, std::string_view name) {
  for (std::string_view line : HeaderLines(text))
    if (EqualsNoCaseAscii(NameOf(line), name)) return true;
  return false;
}

std::string HeaderValue(std::string_view text, std::string_view name) {
  for (std::string_view line : HeaderLines(text))
    if (EqualsNoCaseAscii(NameOf(line), name)) return std::string(TrimHeaderSpace(line.substr(line.find(':') + 1)));
  return {};
}

std::string NormalizeHeaderNames(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Splits at CR LF only. Because the loop runs up to and including size, a text that ends in CR
  // LF keeps that ending: the empty last piece is appended after it.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    const std::size_t colon = line.find(':');
    bool pieceStart = true;  // the first letter of a piece follows the line start or a "-", blanks skipped
    // Only bytes before the colon change: "x-forwarded-for: a-b" becomes "X-Forwarded-For: a-b"; a
    // leading blank is skipped, so its first letter is still raised.
    for (std::size_t i = 0; colon != std::string::npos && i < colon; ++i) {
      if (line[i] == '-') {
        pieceStart = true;
      } else if (pieceStart && line[i] != ' ' && line[i] != '\t') {
        line[i] = UpperAscii(line[i]);
        pieceStart = false;
      }
    }
    out += line;
    if (end == text.size()) break;
    out += "\r\n";
    start = end + 2;
  }
  return out;
}

std::string ExtractCookies(std::string_view rawHeaders) {
  constexpr std::string_view kSetCookie = "set-cookie:";
  std::string cookies;
  for (std::string_view line : HeaderLines(rawHeaders)) {
    // The line must start with the name itself, so a line with a leading blank or "Set-Cookie :"
    // is not taken. "Set-Cookie: sid=1; Path=/" gives "sid=1".
    if (!StartsWithNoCaseAscii(line, kSetCookie)) continue;
    std::string_view value = line.substr(kSetCookie.size());
    value = TrimHeaderSpace(value.substr(0, value.find(';')));
    if (value.empty()) continue;
    if (!cookies.empty()) cookies += "; ";
    cookies += value;
  }
  return cookies;
}

std::string CookiePairsOf(std::string_view cookies) {
  constexpr std::string_view kCookie = "cookie:";
  std::string out;
  // Every "Cookie:" anywhere in the text is removed, not only a leading one, and the result is
  // then trimmed.
  for (std::size_t i = 0; i < cookies.size();) {
    if (StartsWithNoCaseAscii(cookies.substr(i), kCookie)) {
      i += kCookie.size();
    } else {
      out += cookies[i++];
    }
  }
  return std::string(TrimHeaderSpace(out));
}

std::string MergeCookies(std::string_view sent, std::string_view returned) {
  sent = TrimHeaderSpace(sent);
  // 7 is the length of "cookie:".
  if (StartsWithNoCaseAscii(sent, "cookie:")) sent.remove_prefix(7);
  std::vector<std::string_view> merged = CookiePairs(sent);
  for (std::string_view pair : CookiePairs(returned)) {
    bool replaced = false;
    // A returned pair is compared with the sent pairs and with the returned pairs already added,
    // so a name returned twice keeps its last value. Sent "a=1; b=2" and returned "b=3; c=4" give
    // "a=1; b=3; c=4".
    for (std::string_view& old : merged)
      if (CookieName(old) == CookieName(pair)) {
        old = pair;
        replaced = true;
      }
    if (!replaced) merged.push_back(pair);
  }
  std::string out;
  for (std::string_view pair : merged) {
    // The test looks at the whole pair after merging, so "x=deleted" is dropped whether it was
    // sent or returned.
    if (pair.ends_with("=deleted")) continue;
    if (!out.empty()) out += "; ";
    out += pair;
  }
  return out;
}

}  // namespace qx
