#pragma once
// The main window's edge-docking keeper: every 500 ms one round of DockStep with the
// primary screen, the cursor and the window frame, on the user-interface thread.
#include <QObject>
#include <QTimer>

class QWidget;

namespace qx {

class EdgeDocker : public QObject {
  Q_OBJECT

 public:
  static constexpr int kRoundMs = 500;

  explicit EdgeDocker(QWidget* window);
  void Start() { timer_.start(); }
  void Stop() { timer_.stop(); }
  // One round now (the timer calls it).
  void Round();

 private:
  QWidget* window_;
  QTimer timer_;
};

}  // namespace qx
