#pragma once
// Tips that show while the pointer is over a control: shown for 3000 ms when the pointer
// enters, hidden when it leaves.
#include <QObject>
#include <QString>

class QWidget;

namespace qx {

inline constexpr int kHoverTipMs = 3000;

class HoverTip : public QObject {
  Q_OBJECT

 public:
  // Gives widget the tip text, replacing an earlier one.
  static HoverTip* Set(QWidget* widget, const QString& text);

  const QString& text() const { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HoverTip(QWidget* widget, const QString& text);
  QString text_;
  bool inside_ = false;
};

}  // namespace qx
