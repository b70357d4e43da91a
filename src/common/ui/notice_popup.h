#pragma once
// The self-closing notice: a small frameless label over the engine configuration window
// (else the active window, else the screen's centre) that closes itself after 2000 ms
// and never takes the focus.
#include <QLabel>

namespace qx {

class NoticePopup : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kLifetimeMs = 2000;
  static constexpr const char* kObjectName = "提示";

  // Shows text and returns the popup, which deletes itself when it closes.
  static NoticePopup* Show(const QString& text);

 private:
  explicit NoticePopup(const QString& text);
  void PlaceOver(const QWidget* anchor);
};

// The window notices are anchored to: the open engine configuration window, else the
// active window, else the main window; null when none is shown.
QWidget* NoticeAnchor();

}  // namespace qx
