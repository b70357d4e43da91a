/*
 * Builds a frameless tool-tip label, sizes it to its text, centres it on the window NoticeAnchor
 * picks or else on the primary screen's available area, shows it without activation and closes it
 * after kLifetimeMs; WA_DeleteOnClose then deletes it.
 */
#include "common/ui/notice_popup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace qx {
namespace {

QWidget* VisibleTopLevel(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->objectName() == name) return widget;
  return nullptr;
}

}  // namespace

QWidget* NoticeAnchor() {
  // A visible engine configuration window is preferred even when another window is active.
  if (QWidget* engine = VisibleTopLevel(QStringLiteral("引擎配置"))) return engine;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return VisibleTopLevel(QStringLiteral("综合工具"));
}

NoticePopup::NoticePopup(const QString& text) : QLabel(text) {
  setObjectName(kObjectName);
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setMinimumWidth(140);
  setMaximumWidth(420);
  setMargin(12);
  setStyleSheet(QStringLiteral("QLabel{background:#333;color:white;border:1px solid #111;font-size:14px;}"));
}

NoticePopup* NoticePopup::Show(const QString& text) {
  auto* popup = new NoticePopup(text);
  popup->adjustSize();
  // adjustSize must come first, since PlaceOver centres the popup using its current size.
  popup->PlaceOver(NoticeAnchor());
  popup->show();
  // The popup is the timer's context object, so the close is dropped if the popup is destroyed
  // sooner.
  QTimer::singleShot(kLifetimeMs, popup, &QWidget::close);
  return popup;
}

void NoticePopup::PlaceOver(const QWidget* anchor) {
  QRect area;
  if (anchor) {
    area = anchor->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  // The box has the popup's size, so moving its centre onto the area's centre yields the top-left
  // corner that centres the popup.
  QRect box(QPoint(), size());
  box.moveCenter(area.center());
  move(box.topLeft());
}

}  // namespace qx
