#pragma once
// The 引擎管理 window: the installations of every drive as a tree with tick boxes, the
// directory guide (page 0), the extension tools (page 1) and the empty "数据合并" page.
#include <QWidget>
#include <string>
#include <vector>

#include "dirs/directory_page.h"

class QListWidget;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qx {

class GuideList;
class UiPort;

class DirectoryWindow : public QWidget {
  Q_OBJECT

 public:
  // drives and runningPaths (the running programs' paths) fill the tree once.
  DirectoryWindow(DirectoryContext context, UiPort& ui, const std::vector<std::string>& drives,
                  const std::string& runningPaths, QWidget* parent = nullptr);

  void DroppedPaths(const std::vector<std::string>& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildTree();
  QWidget* BuildPages();
  void FillTree();
  void TreeItemClicked(QTreeWidgetItem* item, int column);
  void GuideItemClicked(QTreeWidgetItem* item, int column);
  void ToolActivated(const std::string& name);
  void ShowPage(int page);
  std::vector<std::string> TickedInstallations() const;
  std::string SelectedInstallation() const;
  void Load();

  DirectoryContext context_;
  UiPort& ui_;
  DirectoryPage page_;
  std::vector<std::string> shownTools_;
  bool toolsShown_ = false;
  QTreeWidget* tree_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  GuideList* guide_ = nullptr;
  QListWidget* tools_ = nullptr;
};

}  // namespace qx
