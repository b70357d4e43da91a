#pragma once
// 目录引导列表框: one row per guide line (line number, icon and name, "X"), with the text
// "支持自定义，拖入文件或目录即可" while it is empty.
#include <QTreeWidget>
#include <vector>

#include "dirs/guide_file.h"

namespace qx {

class GuideList : public QTreeWidget {
  Q_OBJECT

 public:
  enum Column { kLineColumn, kNameColumn, kDeleteColumn };

  explicit GuideList(QWidget* parent = nullptr);

  void Load(const std::vector<GuideEntry>& entries);
  // The entry of a row; null for none.
  const GuideEntry* EntryOf(const QTreeWidgetItem* item) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<GuideEntry> entries_;
};

}  // namespace qx
