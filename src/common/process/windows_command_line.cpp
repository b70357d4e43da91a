/*
 * Converts between an argument vector and one Windows command line. QuoteWindowsArgument and
 * WindowsCommandLine encode the arguments for the C runtime's splitting rules, and
 * SplitWindowsCommandLine decodes a line by the same rules. BatchArgumentProblem and
 * BatchCommandLine build lines for cmd.exe, which follows other quoting rules.
 */
#include "common/process/windows_command_line.h"

namespace qx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string QuoteWindowsArgument(std::string_view argument) {
  // An empty argument is never left bare: it becomes "" so that it still counts as one argument.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(argument);
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each stands for half of a pair.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');  // the closing quote follows them
  quoted += '"';
  return quoted;
}

std::string WindowsCommandLine(std::string_view program, const std::vector<std::string>& arguments) {
  std::string line = "\"";
  line.append(program).append("\"");
  for (const std::string& argument : arguments) line.append(" ").append(QuoteWindowsArgument(argument));
  return line;
}

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  // The program: no escapes at all.
  std::string program;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    // An unclosed quote makes the program the rest of the line.
    program = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && !IsBlank(line[i])) program += line[i++];
  }
  arguments.push_back(std::move(program));
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) return arguments;
    std::string argument;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        // An even run before a quote gives half the backslashes and a quote that toggles quoting.
        // An odd run gives half the backslashes and a literal quote; for example, three
        // backslashes give one backslash and a quote.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
        } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          argument += '"';  // "" inside quotes: one quote, still quoted
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
        continue;
      }
      argument.append(backslashes, '\\');
      // Backslashes not followed by a quote are kept. An unquoted blank is not consumed, so it
      // ends the argument.
      if (i < line.size() && (quoted || !IsBlank(line[i]))) argument += line[i++];
    }
    arguments.push_back(std::move(argument));
  }
}

std::string BatchArgumentProblem(std::string_view argument) {
  if (argument.find_first_of("\"%\r\n") != std::string_view::npos)
    return "an argument with \" % or a line break cannot be passed to a batch file safely: " + std::string(argument);
  return {};
}

std::string BatchCommandLine(std::string_view batchFile, const std::vector<std::string>& arguments) {
  // With /s the interpreter strips the first and last quote of the command, so the batch path
  // keeps its own quotes.
  std::string line = "cmd.exe /d /s /c \"\"";
  line.append(batchFile).append("\"");
  for (const std::string& argument : arguments) {
    // Empty arguments are quoted so that they still arrive as an argument.
    const bool quote = argument.empty() || argument.find_first_of(" \t&|<>^(),;=") != std::string::npos;
    line.append(quote ? " \"" : " ").append(argument).append(quote ? "\"" : "");
  }
  return line.append("\"");
}

}  // namespace qx
