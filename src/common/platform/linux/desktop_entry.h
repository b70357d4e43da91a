#pragma once
// Reading the .desktop shortcuts of the desktop entry format: the keys that start a
// program, and its Exec line turned into an argument vector.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::linux_platform {

struct DesktopEntry {
  std::string type;  // "Application", "Link", ...
  std::string name;
  std::string exec;  // with the string escapes (\s \n \t \r \\) undone
  std::string path;  // the working folder; may be empty
  std::string icon;  // an image file or a theme icon name; may be empty
};

// The keys of the "[Desktop Entry]" group (localised variants are skipped).
DesktopEntry ParseDesktopEntry(std::string_view text);

struct ExecWord {
  std::string text;
  bool quoted = false;  // some part was in double quotes: field codes are not expanded
};

// The words of an Exec value: separated by blanks, double quotes group, and a backslash
// takes the next character literally (inside quotes only before " ` $ \). nullopt
// when a quote is not closed.
std::optional<std::vector<ExecWord>> SplitExecWords(std::string_view exec);

// The argument vector of Exec words for the arguments: the first file or address code
// (%f %F %u %U) becomes the arguments, or they are appended when there is none; %c is
// the name, %k the entry's file, %% a percent sign; every other code is dropped. In a
// quoted word only %% is replaced.
std::vector<std::string> ExpandExecWords(const std::vector<ExecWord>& words, const std::vector<std::string>& arguments,
                                         const DesktopEntry& entry, const std::string& entryFile);

}  // namespace qx::linux_platform
