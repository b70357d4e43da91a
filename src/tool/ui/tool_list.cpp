#include "tool/ui/tool_list.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include "common/paths/host_path.h"
#include "common/ui/qt_text.h"
#include "tool/extension_tools.h"
#include "tool/tool_icon_source.h"

namespace qx {
namespace {

// The file's own picture; null when it has none that can be read.
QPixmap OwnIcon(const std::string& path, int width, int height) {
  const ToolIconSource source = IconSourceOf(path, std::max(width, height));
  const QSize size(width, height);
  if (!source.iconFile.empty()) {
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(source.iconFile.data()),
                                          static_cast<int>(source.iconFile.size()), "ICO");
    if (!image.isNull()) return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  if (!source.imageFile.empty()) {
    const QIcon icon(ToQ(source.imageFile));
    if (!icon.isNull()) return icon.pixmap(size);
  }
  if (!source.themeName.empty()) {
    const QIcon icon = QIcon::fromTheme(ToQ(source.themeName));
    if (!icon.isNull()) return icon.pixmap(size);
  }
  return {};
}

}  // namespace

QPixmap FileIcon(const std::string& path, int width, int height, const QColor& background) {
  QPixmap picture(width, height);
  picture.fill(background);
  QPixmap icon = OwnIcon(path, width, height);
  if (icon.isNull()) icon = QFileIconProvider().icon(QFileInfo(ToQ(ResolveHostPath(path)))).pixmap(width, height);
  QPainter painter(&picture);
  painter.drawPixmap((width - icon.width()) / 2, (height - icon.height()) / 2, icon);
  return picture;
}

void ShapeToolList(QListWidget* list) {
  list->setViewMode(QListView::IconMode);
  list->setIconSize(QSize(kToolIconSize, kToolIconSize));
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setWordWrap(true);
}

void AddToolItems(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    new QListWidgetItem(QIcon(FileIcon(ToolPath(toolDir, name), kToolIconSize, kToolIconSize)), ToQ(name), list);
}

void FillToolList(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names) {
  list->setUpdatesEnabled(false);
  list->clear();
  AddToolItems(list, toolDir, names);
  list->setUpdatesEnabled(true);
}

}  // namespace qx
