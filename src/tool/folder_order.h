#pragma once
// Folder listings in the order a Windows file system gives them, so lists the tool shows
// read the same on every host.
#include <string>
#include <vector>

namespace qx {

// The names of the folders directly inside hostFolder ("." and ".." left out), in the
// order of the Windows file system's index: by name, letters compared as upper case.
// Names are text (HostNameText). Empty when the folder cannot be read.
std::vector<std::string> SubfolderNames(const std::string& hostFolder);

}  // namespace qx
