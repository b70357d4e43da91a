#pragma once
// Where the picture of an extension tool comes from: a program's own icon resource, a
// shortcut's Icon key, or (neither) the icon of its file type, which the window draws.
#include <string>

namespace qx {

struct ToolIconSource {
  std::string iconFile;   // the bytes of an .ico file (a program's icon resource)
  std::string imageFile;  // a host picture file (a shortcut's Icon given as a path)
  std::string themeName;  // an icon of the desktop's theme (a shortcut's Icon given as a name)

  bool empty() const { return iconFile.empty() && imageFile.empty() && themeName.empty(); }
};

// For an .exe, its icon resource closest to size; for a shortcut of this system (.desktop,
// .lnk on Windows), the picture it names, else the icon of the Windows program it starts;
// else nothing.
ToolIconSource IconSourceOf(const std::string& path, int size);

}  // namespace qx
