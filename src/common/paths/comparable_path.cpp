/*
 * Brings a path into one comparable text, so that asking whether a path lies in a folder becomes a
 * prefix test. Absolute paths are resolved on the host with links followed, then mapped back to
 * drive form through the process drive map; relative text is left as it is. Separators become
 * backslashes, trailing ones are dropped except at a root, and letter case is folded.
 * ComparableIsIn then checks that the folder form is a prefix of the path form ending at a
 * separator.
 */
#include "common/paths/comparable_path.h"

#include <cctype>
#include <vector>

#include "common/filesys/host_entry.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/paths/host_path_object.h"
#include "common/paths/path_components.h"
#include "common/text/gbk.h"

namespace qx {
namespace {

bool IsDriveText(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && static_cast<unsigned char>(path[0]) < 0x80 &&
         std::isalpha(static_cast<unsigned char>(path[0]));
}

// "X:" + the components with "." dropped and ".." taking the one before (never the
// drive), joined by "\"; the text of a drive nothing maps.
std::string TidyDrivePath(std::string_view path) {
  // The true flag resolves ".." by text and never above the drive, so "D:\a\..\..\b" becomes
  // "D:\b".
  const std::vector<std::string_view> components = PathComponents(path.substr(2), true);
  std::string out(path.substr(0, 2));
  if (components.empty()) return out + "\\";
  for (std::string_view component : components) (out += '\\') += component;
  return out;
}

// The host path with links followed when it exists, else tidied by its text.
std::string RealOrTidyHostPath(const std::string& host) {
  if (std::string real = RealHostPath(host); !real.empty()) return real;
  // The path does not exist, so only a lexical normalisation applies: "." and ".." are resolved by
  // text and no links are followed.
  std::string tidy = HostPathText(HostPathObject(host).lexically_normal());
  while (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
  return tidy;
}

}  // namespace

std::string ComparablePath(std::string_view path) {
  std::string form;
  if (IsAbsolutePath(path)) {
    const std::string host = ResolveHostPath(path);
    if (host.empty()) {
      form = TidyDrivePath(path);
    } else {
      const std::string real = RealOrTidyHostPath(host);
      // When no mapped root contains the real path, for instance a link leading outside every
      // root, the host form is kept instead.
      form = CurrentDriveMap().ToWindows(real);
      if (form.empty()) form = real;
    }
  } else {
    form = path;
  }
  for (char& c : form)
    if (c == '/') c = '\\';
  // A drive root keeps its three characters ("c:\") and a host root keeps its one ("\").
  const std::size_t root = IsDriveText(form) ? 3 : 1;
  while (form.size() > root && form.back() == '\\') form.pop_back();
  return FoldUtf8Case(form);
}

bool PathIsInFolder(std::string_view path, std::string_view folder) {
  return !path.empty() && !folder.empty() && ComparableIsIn(ComparablePath(path), ComparablePath(folder));
}

bool ComparableIsIn(std::string_view pathForm, std::string_view folderForm) {
  if (pathForm.empty() || folderForm.empty() || !pathForm.starts_with(folderForm)) return false;
  // The path must continue with a separator, so "c:\mir" does not hold "c:\mirror"; a folder form
  // already ending in "\", such as "c:\", holds every path that starts with it.
  return pathForm.size() == folderForm.size() || folderForm.back() == '\\' || pathForm[folderForm.size()] == '\\';
}

}  // namespace qx
