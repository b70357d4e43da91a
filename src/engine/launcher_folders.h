#pragma once
// The login-launcher folders of a server installation: its direct sub-folders holding
// NewopUI.Pak and either Config.ini or LoginConfig.DB.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The listing the tool asks for, as the console prints it: one line per launcher folder
// (serverRoot + name, without a trailing "\"), each ending in CR LF, in file-system
// order. Made by enumerating the folder in code, never through a shell.
std::string ListLauncherFolders(const std::string& serverRoot);

// The launcher folders of such a listing: blank lines removed (every match of \n\s*\r),
// one leading and one trailing CR LF stripped, "\NewopUI.Pak" removed, split at CR LF.
// Empty when the listing holds no folder, so the caller keeps its previous list.
std::vector<std::string> ParseLauncherListing(std::string_view listing);

}  // namespace qx
