#pragma once
// Arguments that a Windows command line must carry unchanged, with the text each is
// quoted to: shared by the round-trip test here and the one against CommandLineToArgvW.
#include <string>
#include <vector>

namespace qx::test {

struct QuotingCase {
  std::string argument;
  std::string quoted;
};

inline const std::vector<QuotingCase>& QuotingCases() {
  static const std::vector<QuotingCase> cases = {
      {"plain", "plain"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"\"", "\"\\\"\""},
      {"C:\\Mir\\", "C:\\Mir\\"},                        // no blank: backslashes stay as they are
      {"C:\\My Mir\\", "\"C:\\My Mir\\\\\""},            // a trailing backslash doubled before the quote
      {"C:\\My Mir\\\\", "\"C:\\My Mir\\\\\\\\\""},      // two of them doubled too
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},                // backslashes before a quote: doubled, plus one
      {"a\\b c", "\"a\\b c\""},                          // backslashes elsewhere stay single
      {"D:\\传奇\\服务端 1", "\"D:\\传奇\\服务端 1\""},  // UTF-8 text is copied
      {"x&y|z", "x&y|z"},                                // the runtime knows no shell syntax
      {"line\nbreak", "\"line\nbreak\""},
  };
  return cases;
}

}  // namespace qx::test
