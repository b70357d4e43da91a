#pragma once
// The working windows the main window opens: independent top-level windows, one per page
// at a time; opening an open page brings its window forward.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "tool/app_context.h"

namespace qx {

class PageWindows : public QObject {
  Q_OBJECT

 public:
  // Makes a page's window (not yet shown); the window is deleted when it closes.
  using Factory = std::function<QWidget*(AppContext&)>;

  explicit PageWindows(AppContext& context, QObject* parent = nullptr);
  ~PageWindows() override;

  void SetFactory(const QString& name, Factory factory);
  QStringList Names() const;

  // Shows the page's window, creating it when none is open; null for an unknown page.
  QWidget* Open(const QString& name);
  // The page's open window, or null.
  QWidget* Find(const QString& name) const;

 private:
  AppContext& context_;
  std::map<QString, Factory> factories_;
  std::map<QString, QPointer<QWidget>> open_;
};

// Shows a window normally and brings it to the front.
void BringForward(QWidget* window);

}  // namespace qx
