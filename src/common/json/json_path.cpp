/*
 * Splits a script-style member path into member names and tells which names can index an array.
 * ParseJsonPath scans the text once, taking dotted names up to the next dot or bracket, and
 * bracketed parts that hold either a quoted key, read by ReadQuotedKey, or decimal digits turned
 * into plain decimal text. ArrayIndexOf is applied to a name later, so a dotted step such as "01"
 * stays a member name and never becomes an index.
 */
#include "common/json/json_path.h"

namespace qx {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A quoted key inside brackets, with the escapes a script string allows; pos is at the
// opening quote and ends after the closing one.
std::optional<std::string> ReadQuotedKey(std::string_view path, std::size_t& pos) {
  const char quote = path[pos++];
  std::string key;
  while (pos < path.size() && path[pos] != quote) {
    char c = path[pos++];
    if (c == '\\') {
      if (pos >= path.size()) return std::nullopt;
      c = path[pos++];
      switch (c) {
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        case 'b':
          c = '\b';
          break;
        case 'f':
          c = '\f';
          break;
        case 'v':
          c = '\v';
          break;
        case '0':
          c = '\0';
          break;
        default:
          break;
      }
    }
    key += c;
  }
  // Running off the end without the closing quote, as in ['abc, fails the whole path.
  if (pos >= path.size()) return std::nullopt;
  ++pos;
  return key;
}

}  // namespace

std::optional<std::size_t> ArrayIndexOf(std::string_view name) {
  // A leading zero is allowed only for "0" itself, so "007" is not an index.
  if (name.empty() || name.size() > 10 || (name.size() > 1 && name.front() == '0')) return std::nullopt;
  std::size_t index = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  // Values from 0xFFFFFFFF up are refused, so the largest index is 4294967294.
  if (index >= 0xFFFFFFFFu) return std::nullopt;
  return index;
}

std::optional<std::vector<std::string>> ParseJsonPath(std::string_view path) {
  std::vector<std::string> steps;
  if (path.empty()) return steps;
  // The added dot makes every step start with '.' or '[': "a[0]" is scanned as ".a[0]", giving "a"
  // and "0".
  const std::string full = path.front() == '[' ? std::string(path) : std::string(".").append(path);
  std::size_t pos = 0;
  while (pos < full.size()) {
    if (full[pos] == '.') {
      const std::size_t start = ++pos;
      while (pos < full.size() && full[pos] != '.' && full[pos] != '[') ++pos;
      // An empty name, as in "a..b" or a trailing dot, makes the path malformed; a dotted name may
      // hold any other character, spaces and ']' included.
      if (pos == start) return std::nullopt;
      steps.emplace_back(full, start, pos - start);
      continue;
    }
    if (full[pos] != '[') return std::nullopt;
    ++pos;
    while (pos < full.size() && IsSpace(full[pos])) ++pos;
    if (pos >= full.size()) return std::nullopt;
    if (full[pos] == '\'' || full[pos] == '"') {
      std::optional<std::string> key = ReadQuotedKey(full, pos);
      if (!key) return std::nullopt;
      steps.push_back(std::move(*key));
    } else {
      const std::size_t start = pos;
      while (pos < full.size() && full[pos] >= '0' && full[pos] <= '9') ++pos;
      if (pos == start) return std::nullopt;
      // A numeric index names the member of its decimal text ("007" is member "7").
      std::string digits = full.substr(start, pos - start);
      // At least one digit is kept: for "000" no non-zero is found, the min picks size - 1 = 2,
      // and "0" remains.
      digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
      steps.push_back(std::move(digits));
    }
    while (pos < full.size() && IsSpace(full[pos])) ++pos;
    if (pos >= full.size() || full[pos] != ']') return std::nullopt;
    ++pos;
  }
  return steps;
}

}  // namespace qx
