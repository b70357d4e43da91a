#pragma once
// The picture of a file in the tool lists: its own icon (a program's icon resource, a
// shortcut's Icon), else the icon of its file type, drawn centred on a filled ground.
// Made in two steps so that reading files can leave the user-interface thread: ReadFilePicture
// reads the file and draws an icon resource (any thread); FinishFilePicture draws what only
// the desktop can give (user-interface thread).
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <string>

namespace qx {

struct FilePicture {
  QImage drawn;           // the file's icon resource on the ground; null when it gave none
  std::string imageFile;  // else a host picture file (a shortcut's Icon given as a path)
  std::string themeName;  // or an icon of the desktop's theme (a shortcut's Icon given as a name)
};

// Reads the file's own icon. Safe on any thread.
FilePicture ReadFilePicture(const std::string& path, QSize size, const QColor& background);

// The finished picture: the drawn one, else the shortcut's Icon, else the icon of the
// file type. User-interface thread only.
QPixmap FinishFilePicture(const FilePicture& read, const std::string& path, QSize size, const QColor& background);

// Both steps at once.
QPixmap FileIcon(const std::string& path, int width, int height, const QColor& background = Qt::black);

}  // namespace qx
