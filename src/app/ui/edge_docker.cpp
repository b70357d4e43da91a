/*
 * Keeps the main window docked by running DockStep on a 500 ms timer. The timer is a member of
 * this object, and the window owns this object as its QObject parent, so the rounds end with the
 * window.
 */
#include "app/ui/edge_docker.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/edge_docking.h"

namespace qx {

EdgeDocker::EdgeDocker(QWidget* window) : QObject(window), window_(window) {
  timer_.setInterval(kRoundMs);
  connect(&timer_, &QTimer::timeout, this, &EdgeDocker::Round);
}

void EdgeDocker::Round() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // No round runs while there is no primary screen or the window is hidden or minimized, so a
  // minimized window is never moved.
  if (!screen || !window_->isVisible() || window_->isMinimized()) return;
  const QRect frame = window_->frameGeometry();
  const QPoint cursor = QCursor::pos();
  const QSize size = screen->size();
  const ScreenPoint place = DockStep({{size.width(), size.height()},
                                      {cursor.x(), cursor.y()},
                                      {frame.x(), frame.y()},
                                      {frame.width(), frame.height()}});
  // The window moves only when DockStep returned a different place, so an unchanged round does no
  // move.
  if (place.x != frame.x() || place.y != frame.y()) window_->move(place.x, place.y);
}

}  // namespace qx
