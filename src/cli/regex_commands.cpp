// qx regex: runs one pattern over standard input and prints the matches or the replaced
// text as JSON.
#include <CLI/CLI.hpp>
#include <istream>
#include <iterator>
#include <ostream>

#include "cli/cli.h"
#include "common/json/json_writer.h"
#include "common/regex/regex_matcher.h"
#include "common/text/text_file.h"

namespace qx::cli {
namespace {

// Filled by the parser and read by the command callback. replace is set by the --replace option's
// each hook, not by testing replacement, so an explicitly empty replacement still selects
// replacing.
struct RegexArgs {
  std::string pattern;
  bool caseSensitive = false;
  bool multiline = false;
  bool noGlobal = false;
  bool quoteToken = false;
  std::string replacement;
  bool replace = false;
};

// Matches and groups are numbered from 1. Each match object lists all GroupCount groups in order.
// For example, two matches of a one-group pattern give
// {"ok":true,"matches":[{"text":…,"position":…,"groups":[…]},{…}]}.
std::string MatchesJson(const RegexMatcher& matcher) {
  std::string out = "{\"ok\":true,\"matches\":[";
  for (int m = 1; m <= matcher.MatchCount(); ++m) {
    if (m > 1) out += ',';
    out += "{\"text\":" + QuoteJsonString(matcher.MatchText(m));
    out += ",\"position\":" + std::to_string(matcher.MatchPosition(m));
    out += ",\"groups\":[";
    for (int g = 1; g <= matcher.GroupCount(); ++g) {
      if (g > 1) out += ',';
      out += QuoteJsonString(matcher.GroupText(m, g));
    }
    out += "]}";
  }
  return out + "]}";
}

}  // namespace

void AddRegexCommands(CLI::App& app, CliContext& context) {
  // Shared rather than local: CLI11 fills the fields after this function has returned, and the
  // callbacks hold the pointer.
  auto args = std::make_shared<RegexArgs>();
  auto* regex = app.add_subcommand("regex", "Match a regular expression against standard input (prints JSON)");
  regex->add_option("PATTERN", args->pattern, "The pattern, in the tool's script dialect")->required();
  regex->add_flag("--case", args->caseSensitive, "Letter case matters");
  regex->add_flag("--multiline", args->multiline, "^ and $ also match at line breaks");
  regex->add_flag("--no-global", args->noGlobal, "Only the first match");
  regex->add_flag("--quote-token", args->quoteToken, "#引号 in the pattern stands for a double quote");
  regex->add_option("--replace", args->replacement, "Print the input with every match replaced ($1-$9, $&)")
      ->each([args](const std::string&) { args->replace = true; });
  regex->callback([&context, args] {
    // The whole of standard input is read as raw bytes up to its end, then decoded before
    // matching.
    const std::string bytes{std::istreambuf_iterator<char>(context.in), std::istreambuf_iterator<char>()};
    RegexMatcher matcher;
    // Global matching is the negation of --no-global. A failed run prints only {"ok":false} and
    // sets the exit code directly.
    if (!matcher.Run(args->pattern, DecodeTextBytes(bytes), args->caseSensitive, args->multiline, !args->noGlobal,
                     args->quoteToken)) {
      context.out << "{\"ok\":false}\n";
      context.exitCode = 1;
      return;
    }
    if (args->replace)
      context.out << "{\"ok\":true,\"replaced\":" << QuoteJsonString(matcher.Replace(args->replacement)) << "}\n";
    else
      context.out << MatchesJson(matcher) << "\n";
  });
}

}  // namespace qx::cli
