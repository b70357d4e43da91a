#pragma once
// UTF-8 text and tool paths between the core and Qt.
#include <QString>
#include <string>
#include <string_view>

#include "common/paths/drive_map.h"

namespace qx {

inline QString ToQ(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string FromQ(const QString& text) { return text.toStdString(); }

// A host path chosen in a dialog or dropped from the file manager, in the form the tool
// keeps paths: drive form when a drive holds it ("D:\Mir"), else the host path itself.
inline std::string ToolPathFromHost(const QString& hostPath) {
  const std::string host = FromQ(hostPath);
  const std::string windows = CurrentDriveMap().ToWindows(host);
  return windows.empty() ? host : windows;
}

}  // namespace qx
