#pragma once
// The desktop shell: opening files, folders and addresses, showing a file in its folder,
// shortcuts and the desktop folder.
#include <string>

namespace qx {

class Shell {
 public:
  virtual ~Shell() = default;

  // Opens a file, folder or http(s) address with the program the desktop associates with
  // it; does not wait. False only when the file does not exist.
  virtual bool Open(const std::string& path, const std::string& workingFolder) = 0;
  // Shows the folder of a file in the file manager with the file selected (else the folder
  // opened); false when the file does not exist.
  virtual bool ShowInFolder(const std::string& path) = 0;
  // Writes a shortcut that starts target with the arguments (one argument) at shortcutPath;
  // false when it cannot be written.
  virtual bool CreateShortcut(const std::string& target, const std::string& shortcutPath,
                              const std::string& arguments) = 0;
  // The current user's desktop folder, without a trailing separator.
  virtual std::string DesktopFolder() = 0;
};

}  // namespace qx
