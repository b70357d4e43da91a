/*
 * Shapes and fills the tool lists. AddToolItems draws each icon at once. AddToolNames appends the
 * names with a transparent placeholder, which ToolIconFeed replaces later.
 */
#include "tool/ui/tool_list.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>

#include "common/ui/qt_text.h"
#include "tool/extension_tools.h"

namespace qx {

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

void AddToolNames(QListWidget* list, const std::vector<std::string>& names) {
  QPixmap blank(kToolIconSize, kToolIconSize);
  blank.fill(Qt::transparent);
  const QIcon placeholder(blank);
  const int first = list->count();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) texts << ToQ(name);
  list->addItems(texts);  // one insertion for all: thousands of rows one by one cost far more
  // Only the rows from first on get the placeholder, so items already in the list keep their
  // icons.
  for (int row = first; row < list->count(); ++row) list->item(row)->setIcon(placeholder);
}

void FillToolList(QListWidget* list, const std::string& toolDir, const std::vector<std::string>& names) {
  // Redrawing is held during the clear and the refill, so the list paints once at the end.
  list->setUpdatesEnabled(false);
  list->clear();
  AddToolItems(list, toolDir, names);
  list->setUpdatesEnabled(true);
}

}  // namespace qx
