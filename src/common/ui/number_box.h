#pragma once
// Number boxes: edit boxes whose number the mouse wheel (away from the user +1, towards
// -1) and the up / down arrow keys (on release, +1 / -1) change, with the tip
// "滚轮、↑↓、可调整". The new text goes through setText, so the box's own
// content-changed handling (limits) runs as for typed text.
#include <QObject>

class QLineEdit;

namespace qx {

inline constexpr const char* kNumberBoxTip = "滚轮、↑↓、可调整";

class NumberBox : public QObject {
  Q_OBJECT

 public:
  static NumberBox* Attach(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit NumberBox(QLineEdit* box);
  void Step(int delta);
  QLineEdit* box_;
};

}  // namespace qx
