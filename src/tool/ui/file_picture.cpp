/*
 * Draws a tool file's picture in two stages. ReadFilePicture gets the sources from IconSourceOf;
 * when an .ico resource decodes, it scales that icon and centres it on the ground as a QImage, and
 * otherwise it passes on the shortcut's picture file and theme name. FinishFilePicture, which
 * needs the user-interface thread, uses the drawn image if there is one. Failing that, it uses
 * those names, and failing those, the icon of the file type. In every case the picture is centred
 * on a ground of the size asked for.
 */
#include "tool/ui/file_picture.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "common/paths/host_path.h"
#include "common/ui/qt_text.h"
#include "tool/tool_icon_source.h"

namespace qx {
namespace {

// The icon centred on a ground of size filled with background (a QImage: any thread).
QImage OnGround(const QImage& icon, QSize size, const QColor& background) {
  QImage ground(size, QImage::Format_ARGB32_Premultiplied);
  ground.fill(background);
  QPainter painter(&ground);
  // The offsets are integer halves; for example, a 30-wide icon on a 32-wide ground is drawn at x
  // = 1.
  painter.drawImage((size.width() - icon.width()) / 2, (size.height() - icon.height()) / 2, icon);
  return ground;
}

// The picture a shortcut's Icon gives at size; null when it gives none.
QPixmap ShortcutPicture(const FilePicture& read, QSize size) {
  if (!read.imageFile.empty()) {
    const QIcon icon(ToQ(read.imageFile));
    if (!icon.isNull()) return icon.pixmap(size);
  }
  if (!read.themeName.empty()) {
    const QIcon icon = QIcon::fromTheme(ToQ(read.themeName));
    if (!icon.isNull()) return icon.pixmap(size);
  }
  return {};
}

}  // namespace

FilePicture ReadFilePicture(const std::string& path, QSize size, const QColor& background) {
  // The larger side is asked for; for example, 32 × 24 asks for the resource closest to 32, which
  // is then scaled to fit.
  ToolIconSource source = IconSourceOf(path, std::max(size.width(), size.height()));
  FilePicture read;
  if (!source.iconFile.empty()) {
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(source.iconFile.data()),
                                          static_cast<int>(source.iconFile.size()), "ICO");
    if (!image.isNull()) {
      // KeepAspectRatio keeps the icon's shape; for example, a 48 × 48 icon placed in 32 × 24
      // becomes 24 × 24 and is drawn at x = 4.
      read.drawn = OnGround(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation), size, background);
      return read;
    }
  }
  // This point is also reached when the .ico bytes do not decode, so the shortcut's names are then
  // tried instead.
  read.imageFile = std::move(source.imageFile);
  read.themeName = std::move(source.themeName);
  return read;
}

QPixmap FinishFilePicture(const FilePicture& read, const std::string& path, QSize size, const QColor& background) {
  if (!read.drawn.isNull()) return QPixmap::fromImage(read.drawn);
  QPixmap picture(size);
  picture.fill(background);
  QPixmap icon = ShortcutPicture(read, size);
  // The icon of the file type is asked for with the host path of the file.
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileInfo(ToQ(ResolveHostPath(path)))).pixmap(size);
  QPainter painter(&picture);
  painter.drawPixmap((size.width() - icon.width()) / 2, (size.height() - icon.height()) / 2, icon);
  return picture;
}

QPixmap FileIcon(const std::string& path, int width, int height, const QColor& background) {
  const QSize size(width, height);
  // Runs both steps on the calling thread, so FileIcon is also bound to the user-interface thread.
  return FinishFilePicture(ReadFilePicture(path, size, background), path, size, background);
}

}  // namespace qx
