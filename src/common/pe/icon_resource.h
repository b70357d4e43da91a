#pragma once
// The icon of a Windows executable, read from its resources without the system's help:
// the first icon group, the image closest to the size asked for, given back as an .ico
// file that picture readers understand.
#include <string>
#include <string_view>

namespace qx {

// An .ico file holding one image of the image's first icon group (RT_GROUP_ICON): the
// one whose width is closest to size, the most colours among equally close ones, with the
// bytes of the RT_ICON resource it names. Empty when the image has no icon group, the
// group is malformed or the icon it names is missing.
std::string IconFileOfImage(std::string_view image, int size);

// The same for an executable on disk; empty when it cannot be read.
std::string ReadIconFile(const std::string& path, int size);

}  // namespace qx
