/*
 * Parses the [Desktop Entry] group of a desktop file into a DesktopEntry, then turns its Exec
 * value into an argument vector in two passes. SplitExecWords cuts the value into words and undoes
 * quoting. ExpandExecWords then replaces field codes with the entry's name, its file and the
 * caller's arguments. ParseDesktopEntry undoes only the string escapes and leaves other
 * backslashes for the word split, so the three run in that order.
 */
#include "common/platform/linux/desktop_entry.h"

#include <set>

namespace qx::linux_platform {
namespace {

// Strips blanks from both ends and a trailing \r, so lines of a file with CRLF endings compare
// equal to their LF form.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// \s \n \t \r \\ of a string value; other backslashes stay for the Exec quoting.
std::string Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the very end is copied as is, and an unknown pair such as \$ is copied
    // whole: a\sb\$ becomes "a b\$", which leaves \$ for SplitExecWords.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[i + 1]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += value.substr(i, 2);
        break;
    }
    ++i;
  }
  return out;
}

bool IsFileCode(char code) { return code == 'f' || code == 'F' || code == 'u' || code == 'U'; }

// One unquoted word with its codes replaced; a file code inside a word takes the first
// argument.
std::string ExpandInWord(std::string_view word, const std::vector<std::string>& arguments, bool& argumentsPlaced,
                         const DesktopEntry& entry, const std::string& entryFile) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // A trailing % stays literal, while an unknown code such as %i appends nothing and so vanishes
    // from the word.
    if (word[i] != '%' || i + 1 == word.size()) {
      out += word[i];
      continue;
    }
    const char code = word[++i];
    if (code == '%') {
      out += '%';
    } else if (code == 'c') {
      out += entry.name;
    } else if (code == 'k') {
      out += entryFile;
    } else if (IsFileCode(code) && !argumentsPlaced) {
      argumentsPlaced = true;
      if (!arguments.empty()) out += arguments.front();
    }
  }
  return out;
}

}  // namespace

DesktopEntry ParseDesktopEntry(std::string_view text) {
  DesktopEntry entry;
  bool inGroup = false;
  std::set<std::string, std::less<>> seen;  // the first occurrence of a key counts
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group header, such as a desktop action, ends the group, and its keys are ignored
      // until [Desktop Entry] appears again.
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    // The value is trimmed before unescaping, so a trailing \s survives as a space.
    const std::string value = Unescaped(Trimmed(line.substr(equals + 1)));
    std::string* field = key == "Type"   ? &entry.type
                         : key == "Name" ? &entry.name
                         : key == "Exec" ? &entry.exec
                         : key == "Path" ? &entry.path
                         : key == "Icon" ? &entry.icon
                                         : nullptr;
    // emplace fails for a key already seen, so a repeated key leaves the first value in place.
    if (field && seen.emplace(key).second) *field = value;
  }
  return entry;
}

std::optional<std::vector<ExecWord>> SplitExecWords(std::string_view exec) {
  std::vector<ExecWord> words;
  ExecWord word;
  bool inWord = false;
  bool inQuotes = false;
  // Quotes can open and close inside one word: a"b c"d gives the single quoted word ab cd.
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (inQuotes) {
      if (c == '"') {
        inQuotes = false;
      } else if (c == '\\' && i + 1 < exec.size() &&
                 std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
        // Inside quotes only these four characters are escaped; any other backslash is kept along
        // with what follows it.
        word.text += exec[++i];
      } else {
        word.text += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word = {};
      inWord = false;
    } else {
      // This is set on any character, a quote included, so "" on its own still yields an empty
      // quoted word.
      inWord = true;
      if (c == '"') {
        inQuotes = true;
        word.quoted = true;
      } else if (c == '\\' && i + 1 < exec.size()) {
        // Outside quotes the backslash is dropped and the next character kept; a backslash as the
        // last character falls through and is kept.
        word.text += exec[++i];
      } else {
        word.text += c;
      }
    }
  }
  if (inQuotes) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> ExpandExecWords(const std::vector<ExecWord>& words, const std::vector<std::string>& arguments,
                                         const DesktopEntry& entry, const std::string& entryFile) {
  std::vector<std::string> argv;
  bool argumentsPlaced = false;
  for (const ExecWord& word : words) {
    if (word.quoted) {
      // No field codes in quotes, but "%%" is still a literal percent sign.
      std::string text;
      for (std::size_t i = 0; i < word.text.size(); ++i) {
        text += word.text[i];
        // Skips the second % of a pair, so 100%% becomes 100%.
        if (word.text[i] == '%' && i + 1 < word.text.size() && word.text[i + 1] == '%') ++i;
      }
      argv.push_back(std::move(text));
      continue;
    }
    const std::string& text = word.text;
    // A word that is exactly a file code is replaced by all the arguments, zero or more, and any
    // later such word is dropped.
    if (text.size() == 2 && text[0] == '%' && IsFileCode(text[1])) {
      if (!argumentsPlaced) argv.insert(argv.end(), arguments.begin(), arguments.end());
      argumentsPlaced = true;
      continue;
    }
    std::string expanded = ExpandInWord(text, arguments, argumentsPlaced, entry, entryFile);
    // A word that was nothing but a dropped code (%i, %m, a second %f) leaves no argument.
    if (!expanded.empty() || text.find('%') == std::string::npos) argv.push_back(std::move(expanded));
  }
  if (!argumentsPlaced) argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

}  // namespace qx::linux_platform
