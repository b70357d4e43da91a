#pragma once
// The settings window 设置: the remembered public address (设置_本机IP), the address
// search (获取外网IP, on a worker; the button is inactive meanwhile) and the advertisement
// list (广告列表). LocalIP is written to QX.INI when the window is destroyed; text typed
// into the box by hand is not saved.
#include <QWidget>
#include <optional>
#include <string>

#include "common/platform/worker_thread.h"
#include "tool/app_context.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qx {

class SettingsWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsWindow(AppContext& context, QWidget* parent = nullptr);
  ~SettingsWindow() override;

 private:
  void SearchAddress();
  void SearchEnded(const std::optional<std::string>& found);

  AppContext& context_;
  QLineEdit* address_;
  QPushButton* search_;
  QListWidget* adverts_;
  WorkerThread searcher_;  // declared last: stopped before the widgets go
};

}  // namespace qx
