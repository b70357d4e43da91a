#include "common/ui/hover_tip.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace qx {

HoverTip::HoverTip(QWidget* widget, const QString& text) : QObject(widget), text_(text) {
  setObjectName(QStringLiteral("悬停提示"));
  widget->installEventFilter(this);
}

HoverTip* HoverTip::Set(QWidget* widget, const QString& text) {
  if (auto* existing = widget->findChild<HoverTip*>(QString(), Qt::FindDirectChildrenOnly)) {
    existing->text_ = text;
    return existing;
  }
  return new HoverTip(widget, text);
}

bool HoverTip::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Enter:
      // Only a real entry shows the tip: a tip closing over the control can make the
      // system report an entry again, which must not bring it back.
      if (!inside_) QToolTip::showText(QCursor::pos(), text_, widget, QRect(), kHoverTipMs);
      inside_ = true;
      break;
    case QEvent::Leave:
      inside_ = false;
      QToolTip::hideText();
      break;
    case QEvent::ToolTip:
      return true;  // the tip above is the only one
    default:
      break;
  }
  return false;
}

}  // namespace qx
