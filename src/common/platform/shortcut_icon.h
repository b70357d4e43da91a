#pragma once
// Where the picture of a shortcut of this system comes from (a .desktop file on Linux, a
// .lnk file on Windows).
#include <optional>
#include <string>

namespace qx {

struct ShortcutIcon {
  std::string imageFile;  // a picture file it names
  std::string themeName;  // an icon of the desktop's theme it names
  std::string program;    // else the Windows program it starts, whose own icon is shown
};

// nullopt when the file is not such a shortcut or cannot be read.
std::optional<ShortcutIcon> ShortcutIconOf(const std::string& hostPath);

}  // namespace qx
