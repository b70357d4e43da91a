/*
 * Finds launcher folders by enumerating the server folder's direct sub-folders and testing each
 * for the launcher files. It also parses such a listing back into folder paths.
 * ListLauncherFolders produces the CR LF text that ParseLauncherListing reads.
 */
#include "engine/launcher_folders.h"

#include "common/files/file_ops.h"
#include "common/paths/host_path.h"
#include "common/text/blank_lines.h"
#include "common/text/text_no_case.h"
#include "tool/folder_order.h"

namespace qx {
namespace {

bool IsLauncherFolder(const std::string& folder) {
  return FileExists(folder + "\\NewopUI.Pak") &&
         (FileExists(folder + "\\Config.ini") || FileExists(folder + "\\LoginConfig.DB"));
}

}  // namespace

std::string ListLauncherFolders(const std::string& serverRoot) {
  const std::string host = ResolveHostPath(serverRoot);
  if (host.empty()) return {};
  std::string listing;
  for (const std::string& name : SubfolderNames(host)) {
    // Joined without a separator and with serverRoot rather than the resolved host path, so
    // serverRoot is expected to end in one, and the listing keeps the caller's spelling.
    const std::string folder = serverRoot + name;
    if (IsLauncherFolder(folder)) listing += folder + "\r\n";
  }
  return listing;
}

std::vector<std::string> ParseLauncherListing(std::string_view listing) {
  if (listing.empty()) return {};
  const std::string text = ReplaceAll(RemoveBlankLines(listing), "\\NewopUI.Pak", "");
  std::vector<std::string> folders;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A line of blanks alone names no folder (it would make "\" the launcher folder).
    if (line.find_first_not_of(" \t") != std::string::npos) folders.push_back(std::move(line));
    if (end == std::string::npos) break;
    // Skips both bytes of CR LF; for example, "A\r\nB" yields A, then starts B at index 3.
    start = end + 2;
  }
  return folders;
}

}  // namespace qx
