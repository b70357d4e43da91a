/*
 * Attaches an event filter, parented to the line edit, that turns wheel notches and released up or
 * down arrow keys into a step of one on the box's number, computed by StepNumberText and written
 * through setText; it also gives the box the standard tip.
 */
#include "common/ui/number_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "common/ui/hover_tip.h"
#include "common/ui/number_text.h"
#include "common/ui/qt_text.h"

namespace qx {

NumberBox::NumberBox(QLineEdit* box) : QObject(box), box_(box) {
  setObjectName(QStringLiteral("数字框"));
  box->installEventFilter(this);
  HoverTip::Set(box, QString::fromUtf8(kNumberBoxTip));
}

NumberBox* NumberBox::Attach(QLineEdit* box) { return new NumberBox(box); }

void NumberBox::Step(int delta) { box_->setText(ToQ(StepNumberText(FromQ(box_->text()), delta))); }

bool NumberBox::eventFilter(QObject*, QEvent* event) {
  // A disabled box lets every event pass unchanged.
  if (!box_->isEnabled()) return false;
  if (event->type() == QEvent::Wheel) {
    const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // A purely horizontal wheel has no vertical delta and is left to the box.
    if (notches == 0) return false;
    Step(notches > 0 ? 1 : -1);
    return true;
  }
  if (event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return false;
}

}  // namespace qx
