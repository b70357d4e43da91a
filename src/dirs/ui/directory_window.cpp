/*
 * Builds the 引擎管理 window and keeps its widgets in step with page_, the DirectoryPage state that
 * the directory_page functions read and change. The constructor lays out the installation tree, a
 * toolbar above a three-tab panel and an advert strip. It then has OpenDirectoryPage fill page_
 * before FillTree and Load draw it. Each user action (page button or tab, guide click, tool
 * activation, drop) calls one of those functions with page_, context_ and ui_. It then calls Load,
 * so the tabs, the guide list and the tool list show the result.
 */
#include "dirs/ui/directory_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/drop_target.h"
#include "common/ui/qt_text.h"
#include "dirs/ui/guide_list.h"
#include "tool/ui/ad_list.h"
#include "tool/ui/tool_list.h"

namespace qx {
namespace {

constexpr int kFolderRole = Qt::UserRole;  // an installation row's folder; empty on drive rows
// A drive row shows its title in the first column, then the clickable words 全选 and 取消 in the other
// two; installation rows fill only kTextColumn.
enum TreeColumn { kTextColumn, kAllColumn, kNoneColumn };
// Indexed by page number, so tab i, toolbar button i and ShowPage(i) all mean the same page.
constexpr std::string_view kPageTitles[] = {"目录引导", "扩展功能", "数据合并"};

}  // namespace

DirectoryWindow::DirectoryWindow(DirectoryContext context, UiPort& ui, const std::vector<std::string>& drives,
                                 const std::string& runningPaths, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), ui_(ui) {
  setObjectName(QStringLiteral("引擎管理"));
  setWindowTitle(QStringLiteral("引擎管理"));
  auto* adverts = new AdList(this);  // filled by the remote notice
  adverts->setMaximumHeight(60);
  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildTree());
  columns->addWidget(BuildPages(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(adverts);
  new DropTarget(this, QStringLiteral("目录管理_拖放对象"),
                 [this](const std::vector<std::string>& paths) { DroppedPaths(paths); });
  // Comes after both Build calls because FillTree and Load use the widgets they create, and before
  // FillTree, which reads the drives from page_.目录管理框.
  OpenDirectoryPage(page_, context_, ui_, drives, runningPaths);
  FillTree();
  Load();
  resize(760, 480);
}

QWidget* DirectoryWindow::BuildTree() {
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("目录管理框"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(3);
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(kTextColumn, QHeaderView::Stretch);
  // The two link columns take only their words, so drive and folder names keep the room.
  tree_->header()->setSectionResizeMode(kAllColumn, QHeaderView::ResizeToContents);
  tree_->header()->setSectionResizeMode(kNoneColumn, QHeaderView::ResizeToContents);
  tree_->setFixedWidth(260);
  connect(tree_, &QTreeWidget::itemClicked, this, &DirectoryWindow::TreeItemClicked);
  return tree_;
}

QWidget* DirectoryWindow::BuildPages() {
  auto* panel = new QWidget(this);
  toolBar_ = new QToolBar(panel);
  toolBar_->setObjectName(QStringLiteral("目录管理_工具条"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolBar_->installEventFilter(this);  // a click beside the buttons shows page 0
  tabs_ = new QTabWidget(panel);
  tabs_->setObjectName(QStringLiteral("目录管理_选择夹"));
  guide_ = new GuideList(tabs_);
  tools_ = new QListWidget(tabs_);
  tools_->setObjectName(QStringLiteral("目录管理_扩展工具表"));
  ShapeToolList(tools_);
  QWidget* pages[] = {guide_, tools_, new QWidget(tabs_)};
  for (int page = 0; page < 3; ++page) {
    tabs_->addTab(pages[page], ToQ(kPageTitles[page]));
    QAction* action = toolBar_->addAction(ToQ(kPageTitles[page]));
    toolBar_->widgetForAction(action)->setObjectName(ToQ(kPageTitles[page]));
    connect(action, &QAction::triggered, this, [this, page] { ShowPage(page); });
  }
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar_);
  layout->addWidget(tabs_, 1);
  // Load switches tabs only to the index already held in page_.选择夹, so the signal that switch
  // raises is skipped and only a user's tab change reaches ShowPage.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page != page_.选择夹) ShowPage(page);  // not for Load's own switch
  });
  connect(guide_, &QTreeWidget::itemClicked, this, &DirectoryWindow::GuideItemClicked);
  connect(tools_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ToolActivated(FromQ(item->text())); });
  return panel;
}

bool DirectoryWindow::eventFilter(QObject* watched, QEvent* event) {
  // Presses on the buttons themselves go to the button widgets, not here; this event is passed on
  // to the base filter, not consumed.
  if (watched == toolBar_ && event->type() == QEvent::MouseButtonPress) ShowPage(kGuideTab);
  return QWidget::eventFilter(watched, event);
}

void DirectoryWindow::ShowPage(int page) {
  page_.选择夹 = page;
  RefreshDirectoryPage(page_, context_);
  Load();
}

void DirectoryWindow::FillTree() {
  // Drive rows are never given kFolderRole data, so the click handlers and SelectedInstallation
  // read an empty folder from them.
  tree_->clear();
  for (const ServerListDrive& drive : page_.目录管理框) {
    auto* header = new QTreeWidgetItem(tree_, {ToQ(drive.Title()), QStringLiteral("全选"), QStringLiteral("取消")});
    for (const ServerListItem& server : drive.servers) {
      auto* item = new QTreeWidgetItem(header, {ToQ(server.folder)});
      item->setData(kTextColumn, kFolderRole, ToQ(server.folder));
      item->setCheckState(kTextColumn, Qt::Unchecked);
      item->setForeground(kTextColumn, QColor::fromRgba(server.colour()));
    }
    header->setExpanded(true);
  }
}

// On a drive row, a click on the title toggles it open or shut when it has children; a click in
// kAllColumn ticks all its installations, and one in kNoneColumn unticks them.
void DirectoryWindow::TreeItemClicked(QTreeWidgetItem* item, int column) {
  if (!item->data(kTextColumn, kFolderRole).toString().isEmpty()) return;  // an installation row
  if (column == kTextColumn) {
    if (item->childCount() > 0) item->setExpanded(!item->isExpanded());
    return;
  }
  for (int i = 0; i < item->childCount(); ++i)
    item->child(i)->setCheckState(kTextColumn, column == kAllColumn ? Qt::Checked : Qt::Unchecked);
}

void DirectoryWindow::GuideItemClicked(QTreeWidgetItem* item, int column) {
  const GuideEntry* found = guide_->EntryOf(item);
  if (!found) return;
  const GuideEntry entry = *found;  // the list is rebuilt below
  if (column == GuideList::kDeleteColumn) {
    DeleteGuideEntry(page_, context_, ui_, entry);
    Load();
    return;
  }
  // Any other column opens the entry for the folders of all ticked installations, which may be
  // none.
  OpenGuideEntry(entry, TickedInstallations(), context_, ui_);
}

void DirectoryWindow::ToolActivated(const std::string& name) {
  // The folder is empty when no row is current or when the current row is a drive row.
  StartDirectoryTool(context_, ui_, name, SelectedInstallation());
}

void DirectoryWindow::DroppedPaths(const std::vector<std::string>& paths) {
  DropOnDirectoryPage(page_, context_, ui_, paths);
  Load();
}

std::vector<std::string> DirectoryWindow::TickedInstallations() const {
  std::vector<std::string> ticked;
  // Drives, then their installations, in tree order; only child rows are examined, so drive rows
  // never enter the list.
  for (int d = 0; d < tree_->topLevelItemCount(); ++d) {
    const QTreeWidgetItem* drive = tree_->topLevelItem(d);
    for (int i = 0; i < drive->childCount(); ++i)
      if (drive->child(i)->checkState(kTextColumn) == Qt::Checked)
        ticked.push_back(FromQ(drive->child(i)->data(kTextColumn, kFolderRole).toString()));
  }
  return ticked;
}

std::string DirectoryWindow::SelectedInstallation() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item ? FromQ(item->data(kTextColumn, kFolderRole).toString()) : std::string();
}

void DirectoryWindow::Load() {
  if (tabs_->currentIndex() != page_.选择夹) tabs_->setCurrentIndex(page_.选择夹);
  // The guide list is reloaded on every call, whether or not the page changed.
  guide_->Load(page_.目录引导列表框);
  if (!toolsShown_ || shownTools_ != page_.扩展工具表) {  // icons are drawn again only on a change
    // toolsShown_ forces the first fill: with an empty 扩展工具表, shownTools_ (also empty) already
    // equals it, and the comparison alone would skip the first FillToolList.
    toolsShown_ = true;
    shownTools_ = page_.扩展工具表;
    FillToolList(tools_, context_.toolDir, shownTools_);
  }
}

}  // namespace qx
