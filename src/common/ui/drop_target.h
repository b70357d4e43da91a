#pragma once
// Drop targets: a window that accepts folders and files dragged from the file manager.
// The target is a named object of the window (its control name, e.g.
// "引擎配置_拖放对象"); dropped paths reach the handler in the tool's path form.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace qx {

class DropTarget : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const std::vector<std::string>& paths)>;

  DropTarget(QWidget* window, const QString& name, Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
};

}  // namespace qx
