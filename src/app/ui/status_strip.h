#pragma once
// The main window's status strip 状态条Ex1: items by index, 0 "Var：38", 1 a separator,
// 2 "下载更新", 3 "设置", 4 "问题反馈", 5 "在线人数". Items 0, 2, 3 and 4 report clicks by
// index; item 5 only shows text. Two rows, so it fits the narrow window.
#include <QFrame>
#include <QString>
#include <vector>

class QAbstractButton;

namespace qx {

class StatusStrip : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kItemCount = 6;

  explicit StatusStrip(QWidget* parent = nullptr);

  void setItemText(int index, const QString& text);
  QString itemText(int index) const;
  // The item's button (null for the separator).
  QAbstractButton* item(int index) const;

 signals:
  void itemClicked(int index);

 private:
  std::vector<QAbstractButton*> items_;
};

}  // namespace qx
