/*
 * Path helpers that work on text only, with "\" and "/" both taken as separators; none of them
 * touches the file system.
 */
#include "common/filesys/path_names.h"

namespace qx {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/"); }

}  // namespace

std::string FileNameOf(std::string_view path, bool withExtension) {
  const std::size_t cut = LastSeparator(path);
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (!withExtension) {
    // The extension is searched for in the last component only: "x.tar.gz" gives "x.tar", ".ini"
    // gives "", and a dot in a folder name never counts.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
  }
  return std::string(name);
}

std::string DisplayNameOf(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  const std::string name = FileNameOf(path);
  // For "C:\", the trailing separator is dropped and "C:" remains, which is a drive root and
  // yields empty text.
  if (name.empty() || (name.size() == 2 && name[1] == ':')) return {};
  for (unsigned char c : name)
    if (c < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '*' || c == '?' || c == ':') return {};
  return name;
}

std::string ParentFolderOf(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  const std::size_t cut = LastSeparator(path);
  // The separator is kept: "abc" has none, so the result is empty.
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

bool IsDrivePath(std::string_view path) {
  const char letter = path.empty() ? '\0' : path[0];
  return path.size() >= 3 && ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && path[1] == ':' &&
         IsSeparator(path[2]);
}

bool HasDotDotComponent(std::string_view path) {
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find_first_of("\\/", start);
    // The component must be exactly "..", so "a/..b" passes while "a/../b" does not.
    if (path.substr(start, end == std::string_view::npos ? end : end - start) == "..") return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

bool IsPlainFileName(std::string_view name) {
  // Any "..", even inside "a..b", is refused.
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || IsSeparator(static_cast<char>(c)) ||
        std::string_view(":*?\"<>|").find(c) != std::string_view::npos)
      return false;
  return true;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  // The separator follows the folder's first character: "/home/x" gets "/", while "C:/x" gets "\".
  if (!joined.empty() && !IsSeparator(joined.back())) joined += folder.starts_with('/') ? '/' : '\\';
  joined += name;
  return joined;
}

}  // namespace qx
