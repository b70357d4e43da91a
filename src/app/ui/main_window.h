#pragma once
// The main window 综合工具: a small always-on-top panel with the navigation list
// 功能列表, the status strip 状态条Ex1 and the tray icon with TrayMenu. It docks to the
// screen edges, keeps its size in QX.INI, and closing it ends the program.
#include <QSystemTrayIcon>
#include <QWidget>
#include <vector>

#include "tool/app_context.h"

class QListWidget;
class QMenu;

namespace qx {

class EdgeDocker;
class PageWindows;
class StatusStrip;
class ToolIconFeed;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Navigation by entry text (a 功能列表 click or a TrayMenu choice).
  void Navigate(const QString& entry);
  // "显示": back to the home place, shown normally, on top.
  void ShowAtHome();
  // An extension tool chosen from the list or the tray menu, started without a server folder.
  void StartExtensionTool(const std::string& name);
  // A later start asked this instance to come forward.
  void ComeForward();
  // Status strip item text (the notice updates "在线人数").
  void SetStatusText(int index, const QString& text);

  PageWindows& Pages() { return *pages_; }
  QMenu* TrayMenu() const { return trayMenu_; }
  EdgeDocker& Docker() { return *docker_; }
  // The extension programs' icons and tray menu entries, which arrive after the window is
  // first shown, are still coming.
  bool ExtensionsArriving() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildNavigation(const std::vector<std::string>& programs);
  void StartExtensionArrivals();
  void InstallTrayIcon();
  void StatusItemClicked(int index);
  void TrayActivated(QSystemTrayIcon::ActivationReason reason);

  AppContext& context_;
  PageWindows* pages_;
  QListWidget* list_;
  ToolIconFeed* toolIcons_;
  std::vector<std::string> programs_;  // the extension programs listed after the page entries
  StatusStrip* status_;
  QMenu* trayMenu_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  EdgeDocker* docker_;
  bool shownOnce_ = false;
  bool closed_ = false;
};

}  // namespace qx
