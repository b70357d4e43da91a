/*
 * Runs one ECMAScript-dialect pattern over a private copy of a subject and keeps each match as
 * byte offsets, so later queries and replacements read from that copy without searching again. Run
 * translates the pattern, compiles it with PCRE2 and its JIT, then calls pcre2_match repeatedly,
 * each time from the end of the previous match. The groups of all matches go into one flat list
 * that each match indexes into. The query and replace methods only read what the last Run stored,
 * and each Run begins by clearing it.
 */
#include "common/regex/regex_matcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "common/regex/ecma_pattern.h"
#include "common/regex/utf8_scan.h"

namespace qx {
namespace {

// Bounds for one search, so a pattern with catastrophic backtracking ends instead of
// hanging the tool: backtracking steps, nesting depth, interpreter memory (KiB) and the
// JIT's own stack.
constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kDepthLimit = 1'000'000;
constexpr uint32_t kHeapLimitKiB = 256 * 1024;
constexpr std::size_t kJitStackStart = 64 * 1024;
constexpr std::size_t kJitStackMax = 64 * 1024 * 1024;

constexpr std::string_view kQuoteToken = "#引号";

struct CodeFree {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextFree {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};
struct JitStackFree {
  void operator()(pcre2_jit_stack* stack) const { pcre2_jit_stack_free(stack); }
};

// Searching resumes after the end of each token found, so tokens never overlap; for example a#引号b
// becomes a"b.
std::string ReplaceQuoteTokens(std::string_view pattern) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = pattern.find(kQuoteToken, from)) != std::string_view::npos; from = at + kQuoteToken.size())
    result.append(pattern.substr(from, at - from)).push_back('"');
  result.append(pattern.substr(from));
  return result;
}

// One piece of a replacement text: literal text, or group n (0 for the whole match).
struct ReplacementPart {
  std::string_view literal;
  int group = -1;
};

// Only "$&" and a "$" followed by one digit 1-9 no higher than groupCount become references; "$0",
// "$$" and digits above groupCount stay literal. With groupCount 1, "x$1$2$12" gives "x", group 1,
// "$2", group 1, "2".
std::vector<ReplacementPart> ParseReplacement(std::string_view replacement, int groupCount) {
  std::vector<ReplacementPart> parts;
  std::size_t literalStart = 0;
  for (std::size_t i = 0; i + 1 < replacement.size(); ++i) {
    if (replacement[i] != '$') continue;
    const char next = replacement[i + 1];
    int group = -1;
    if (next == '&') group = 0;
    if (next >= '1' && next <= '9' && next - '0' <= groupCount) group = next - '0';
    if (group < 0) continue;
    if (i > literalStart) parts.push_back({replacement.substr(literalStart, i - literalStart)});
    parts.push_back({{}, group});
    literalStart = i + 2;
    ++i;
  }
  if (literalStart < replacement.size()) parts.push_back({replacement.substr(literalStart)});
  return parts;
}

}  // namespace

bool RegexMatcher::Run(std::string_view pattern, std::string_view subject, bool caseSensitive, bool multiline,
                       bool global, bool quoteToken) {
  subject_.clear();
  matches_.clear();
  positions_.clear();
  groups_.clear();
  groupCount_ = 0;
  limitHit_ = false;

  const std::optional<TranslatedPattern> translated =
      TranslateEcmaPattern(quoteToken ? ReplaceQuoteTokens(pattern) : std::string(pattern), multiline);
  if (!translated) return false;

  // Text that is not well-formed UTF-8 is still searched; its stray bytes match nothing.
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF |
                     PCRE2_NEVER_BACKSLASH_C;
  // The options above let "[]" compile as a class that matches nothing and make a backreference to
  // an unset group match empty text, as in ECMAScript. Matching ignores case unless the caller
  // asks otherwise.
  if (!caseSensitive) options |= PCRE2_CASELESS;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  const std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated->pcre.data()),
                                                                 translated->pcre.size(), options, &errorCode,
                                                                 &errorOffset, nullptr));
  if (!code) return false;
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // without the JIT the interpreter runs

  const std::unique_ptr<pcre2_match_data, MatchDataFree> data(
      pcre2_match_data_create_from_pattern(code.get(), nullptr));
  const std::unique_ptr<pcre2_match_context, MatchContextFree> context(pcre2_match_context_create(nullptr));
  if (!data || !context) return false;
  // The subject is copied so stored offsets and the views GroupView returns stay valid after the
  // caller's text is gone; groupCount_ is set only here, so a failed Run leaves it 0.
  subject_.assign(subject);
  groupCount_ = translated->groupCount;
  pcre2_set_match_limit(context.get(), kMatchLimit);
  pcre2_set_depth_limit(context.get(), kDepthLimit);
  pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
  std::unique_ptr<pcre2_jit_stack, JitStackFree> jitStack;

  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject_.data());
  std::size_t start = 0;
  while (start <= subject_.size()) {
    const int rc = pcre2_match(code.get(), text, subject_.size(), start, 0, data.get(), context.get());
    // On the first JIT stack overflow a larger stack is attached and the same start is searched
    // again; a second overflow, or a stack that cannot be created, falls to the error path below.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT && !jitStack) {
      jitStack.reset(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
      if (jitStack) {
        pcre2_jit_stack_assign(context.get(), nullptr, jitStack.get());
        continue;
      }
    }
    if (rc == PCRE2_ERROR_NOMATCH) break;
    // Any other error, a match, depth or heap limit among them, ends the search but keeps the
    // matches already stored.
    if (rc < 0) {
      limitHit_ = true;
      break;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    Match match;
    match.begin = ovector[0];
    match.end = ovector[1];
    // Each match adds groupCount_ spans to groups_; with two groups, the third match's groups sit
    // at indices 4 and 5.
    match.firstGroup = groups_.size();
    for (int group = 1; group <= groupCount_; ++group) {
      const PCRE2_SIZE begin = ovector[2 * group], end = ovector[2 * group + 1];
      groups_.push_back(begin == PCRE2_UNSET ? Span{} : Span{begin, end, true});
    }
    matches_.push_back(match);
    if (!global) break;
    if (match.end > match.begin) {
      start = match.end;
    } else {  // after an empty match the search goes on one character further
      if (match.end >= subject_.size()) break;
      // Stepping by the decoded length keeps the next start on a character boundary: an empty
      // match before a three-byte character moves start on by 3, and before a malformed byte by 1.
      start = match.end + utf8::DecodeAt(subject_, match.end).length;
    }
  }
  return true;
}

std::string RegexMatcher::MatchText(int match) const {
  if (match < 1 || match > MatchCount()) return {};
  const Match& m = matches_[match - 1];
  return subject_.substr(m.begin, m.end - m.begin);
}

// Callers keep group within 0..groupCount_; group n is read at firstGroup + n - 1, and an unset
// group gives the same empty view as one that matched nothing.
std::string_view RegexMatcher::GroupView(const Match& match, int group) const {
  if (group == 0) return std::string_view(subject_).substr(match.begin, match.end - match.begin);
  const Span& span = groups_[match.firstGroup + group - 1];
  if (!span.set) return {};
  return std::string_view(subject_).substr(span.begin, span.end - span.begin);
}

std::string RegexMatcher::GroupText(int match, int group) const {
  if (match < 1 || match > MatchCount() || group < 1 || group > groupCount_) return {};
  return std::string(GroupView(matches_[match - 1], group));
}

long long RegexMatcher::MatchPosition(int match) const {
  if (match < 1 || match > MatchCount()) return -1;
  // Counted once for all matches, on the first question.
  if (positions_.size() != matches_.size()) {
    positions_.clear();
    // Each step counts only the characters between the previous match start and this one, so all
    // positions cost one pass. In "中a中b", matches at bytes 3 and 7 get positions 1 and then 1 + 2
    // = 3.
    std::size_t countedTo = 0, chars = 0;
    for (const Match& m : matches_) {
      chars += utf8::CountChars(subject_, countedTo, m.begin);
      countedTo = m.begin;
      positions_.push_back(chars);
    }
  }
  return static_cast<long long>(positions_[static_cast<std::size_t>(match - 1)]);
}

std::string RegexMatcher::Replace(std::string_view replacement) const {
  const std::vector<ReplacementPart> parts = ParseReplacement(replacement, groupCount_);
  std::string result;
  result.reserve(subject_.size());
  std::size_t copied = 0;
  for (const Match& match : matches_) {
    // Matches are stored in ascending, non-overlapping order, so copied never passes match.begin.
    result.append(subject_, copied, match.begin - copied);
    for (const ReplacementPart& part : parts)
      result.append(part.group < 0 ? part.literal : GroupView(match, part.group));
    copied = match.end;
  }
  result.append(subject_, copied);
  return result;
}

std::string RegexMatcher::ReplaceEach(const std::function<std::string(int match)>& replacement) const {
  std::string result;
  result.reserve(subject_.size());
  std::size_t copied = 0;
  for (std::size_t i = 0; i < matches_.size(); ++i) {
    result.append(subject_, copied, matches_[i].begin - copied);
    result.append(replacement(static_cast<int>(i + 1)));
    copied = matches_[i].end;
  }
  result.append(subject_, copied);
  return result;
}

}  // namespace qx
