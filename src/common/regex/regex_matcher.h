#pragma once
// One regular expression run over one text, in the ECMAScript third-edition dialect the
// tool's patterns are written in (see ecma_pattern.h), on PCRE2 with its JIT. Positions
// and lengths count characters, so a Chinese character is one. Failures are values: a
// pattern that does not compile makes Run false and every query 0 or empty text.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class RegexMatcher {
 public:
  // Runs pattern over subject. The pattern ignores case unless caseSensitive; with
  // multiline "^" and "$" also match at line breaks; with global every non-overlapping
  // match is collected, else the first; with quoteToken every "#引号" in the pattern is a
  // double quote. True when the pattern compiled, also when nothing matched. A search that
  // exceeds the match limits (catastrophic backtracking) keeps the matches found before it.
  bool Run(std::string_view pattern, std::string_view subject, bool caseSensitive = false, bool multiline = true,
           bool global = true, bool quoteToken = false);

  int MatchCount() const { return static_cast<int>(matches_.size()); }
  // Match numbers and group numbers count from 1; outside the range the text is empty.
  std::string MatchText(int match) const;
  std::string GroupText(int match, int group) const;
  // Character position of a match in the subject, counted from 0; -1 outside the range.
  long long MatchPosition(int match) const;
  // Capturing groups of the pattern when there is a match, else 0.
  int GroupCount() const { return matches_.empty() ? 0 : groupCount_; }
  // The subject with every match of the last Run replaced. In the replacement "$1" to "$9"
  // stand for a group and "$&" for the whole match; everything else is literal. Empty
  // after a failed Run.
  std::string Replace(std::string_view replacement) const;
  // The subject with every match of the last Run replaced by what replacement gives for
  // its number (from 1), taken literally: for texts such as paths, where "$" is no group.
  std::string ReplaceEach(const std::function<std::string(int match)>& replacement) const;
  // True when the last Run stopped early at a match limit.
  bool LimitHit() const { return limitHit_; }

 private:
  struct Match {
    std::size_t begin = 0, end = 0;  // bytes of the subject
    std::size_t firstGroup = 0;      // index into groups_ of group 1
  };
  struct Span {
    std::size_t begin = 0, end = 0;
    bool set = false;
  };

  std::string_view GroupView(const Match& match, int group) const;

  std::string subject_;
  std::vector<Match> matches_;
  std::vector<Span> groups_;                    // groupCount_ spans per match
  mutable std::vector<std::size_t> positions_;  // characters before each match, once asked
  int groupCount_ = 0;
  bool limitHit_ = false;
};

}  // namespace qx
