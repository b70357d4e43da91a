#pragma once
// UTF-8 text and tool paths between the core and Qt.
#include <QString>
#include <string>
#include <string_view>

#include "common/paths/drive_map.h"

namespace qx {

// A byte escape (a byte kept from a file that was not valid text) becomes the lone
// surrogate of the same number, which Qt draws as U+FFFD and FromQ turns back into the
// escape, so a value shown in a control and read back keeps its bytes. Malformed UTF-8
// becomes U+FFFD.
QString ToQ(std::string_view utf8);
std::string FromQ(const QString& text);

// A host path chosen in a dialog or dropped from the file manager, in the form the tool
// keeps paths: drive form when a drive holds it ("D:\Mir"), else the host path itself.
inline std::string ToolPathFromHost(const QString& hostPath) {
  const std::string host = FromQ(hostPath);
  const std::string windows = CurrentDriveMap().ToWindows(host);
  return windows.empty() ? host : windows;
}

}  // namespace qx
