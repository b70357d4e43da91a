#pragma once
// The engine configuration window 引擎配置: the server list, the folder chooser and drop
// target, the chosen server and launcher, the family selector and the six configuration
// pages. Each control event copies the controls into the page state, runs one engine
// operation and copies the page state back.
#include <QWidget>
#include <string_view>

#include "engine/engine_context.h"
#include "engine_window/engine_window_page.h"
#include "tool/app_context.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qx {

class AssistantPanel;
class ExtensionPanel;
class HomePanel;
class LauncherPanel;
class PresetConfigPanel;
class ServerListPanel;

class EngineWindow : public QWidget {
  Q_OBJECT

 public:
  // A path the 版本目录 box shows whole at any width the window takes.
  static constexpr std::string_view kTypicalServerRoot = "D:\\MirServer\\热血传奇一区\\";
  static constexpr int kDefaultWidth = 1000;
  static constexpr int kDefaultHeight = 680;

  // Scans the server list at once.
  EngineWindow(AppContext& app, EngineContext engine, QWidget* parent = nullptr);

  EngineWindowPage& page() { return page_; }
  // The page of 引擎配置选择夹 at tab (EngineTab), for the pages other parts fill.
  QWidget* TabPage(int tab) const;
  PresetConfigPanel* presetPanel() const { return panel_; }
  LauncherPanel* launcherPanel() const { return launcherPanel_; }
  HomePanel* homePanel() const { return homePanel_; }
  ServerListPanel* serverListPanel() const { return serverListPanel_; }
  AssistantPanel* assistantPanel() const { return assistantPanel_; }

 private:
  template <typename Operation>
  void Run(Operation operation);
  void Store();
  void Load();
  void FillServerList();

  QWidget* BuildServerPanel();
  QWidget* BuildSelectionBar();
  void BuildTabs();
  void Connect();

  void ServerItemClicked(QTreeWidgetItem* item);
  void DroppedPaths(const std::vector<std::string>& paths);
  void FamilyChosen(int family);
  void TabChosen();
  void GateCountEdited();
  void DynamicIpClicked();

  AppContext& app_;
  EngineContext engine_;
  EngineWindowPage page_;
  bool loading_ = false;

  QTreeWidget* serverList_ = nullptr;
  QPushButton* chooseFolder_ = nullptr;
  QLineEdit* serverRoot_ = nullptr;
  QComboBox* launcher_ = nullptr;
  QPushButton* chooseLauncher_ = nullptr;
  QTabBar* family_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  PresetConfigPanel* panel_ = nullptr;
  LauncherPanel* launcherPanel_ = nullptr;
  HomePanel* homePanel_ = nullptr;
  ExtensionPanel* extensionPanel_ = nullptr;
  ServerListPanel* serverListPanel_ = nullptr;
  AssistantPanel* assistantPanel_ = nullptr;
};

}  // namespace qx
