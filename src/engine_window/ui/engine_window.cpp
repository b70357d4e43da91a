/*
 * Builds the engine configuration window around one EngineWindowPage. The left side holds a server
 * tree with the folder button and adverts; the right side holds the folder, launcher and family
 * bar above six page tabs. Every event goes through Run, which copies all controls into page_,
 * calls one operation with page_, engine_ and app_.ui, rebuilds the assistant lists when that page
 * is current, and copies page_ back into the controls. Load sets loading_, so the currentChanged
 * signals raised by its own index changes start no further Run. The constructor builds every panel
 * before the first Run, because Store and Load use the panel pointers.
 */
#include "engine_window/ui/engine_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/drop_target.h"
#include "common/ui/qt_text.h"
#include "engine/assistant/assistant.h"
#include "engine/config_writer.h"
#include "engine/engine_family.h"
#include "engine/home_toolbar.h"
#include "engine/page_controls.h"
#include "engine/port_plan.h"
#include "engine/server_root.h"
#include "engine/ui/assistant_panel.h"
#include "engine/ui/engine_preset_panel.h"
#include "engine/ui/extension_panel.h"
#include "engine/ui/home_panel.h"
#include "engine/ui/preset_config_panel.h"
#include "engine/version_info.h"
#include "engine/version_paths.h"
#include "engine_window/engine_tabs.h"
#include "launcher/launcher_folder.h"
#include "launcher/launcher_tab.h"
#include "launcher/ui/launcher_panel.h"
#include "launcher/ui/server_list_panel.h"
#include "tool/ui/ad_list.h"

namespace qx {
namespace {

constexpr int kFolderRole = Qt::UserRole;  // a server item's folder; empty on drive headers

}  // namespace

EngineWindow::EngineWindow(AppContext& app, EngineContext engine, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), engine_(WithPageSwitching(std::move(engine), page_)) {
  if (!engine_.refreshHomePage)  // recognition ends with the home page's tool bar and process list
    engine_.refreshHomePage = [this](EnginePage& page, UiPort& ui) { RefreshHomePage(page, engine_, ui); };
  setObjectName(QStringLiteral("引擎配置"));
  setWindowTitle(QStringLiteral("引擎配置"));
  auto* right = new QVBoxLayout;
  right->addWidget(BuildSelectionBar());
  BuildTabs();
  right->addWidget(tabs_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildServerPanel());
  layout->addLayout(right, 1);
  // Parented to the window; dropped paths go to DroppedPaths.
  new DropTarget(this, QStringLiteral("引擎配置_拖放对象"),
                 [this](const std::vector<std::string>& paths) { DroppedPaths(paths); });
  // Connect uses panel_ and tabs_, so it must follow BuildTabs.
  Connect();
  resize(kDefaultWidth, kDefaultHeight);
  Run(ScanServerList);
  // The tree is built from page_.目录列表 after the scan; Load does not rebuild it.
  FillServerList();
  Run(RebuildToolBar);   // the tool bar of the family selected at start
  Run(SwitchEngineTab);  // the first page shows the current settings
}

QWidget* EngineWindow::BuildServerPanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  chooseFolder_ = new QPushButton(QStringLiteral("选择版本目录"), panel);
  chooseFolder_->setObjectName(QStringLiteral("引擎_选择版本目录"));
  serverList_ = new QTreeWidget(panel);
  serverList_->setObjectName(QStringLiteral("引擎配置目录列表"));
  serverList_->setHeaderHidden(true);
  AdList* adverts = MakeAdList(app_, panel);  // filled before the first tab runs
  adverts->setMaximumHeight(120);
  column->addWidget(chooseFolder_);
  column->addWidget(serverList_, 1);
  column->addWidget(adverts);
  panel->setFixedWidth(220);
  return panel;
}

QWidget* EngineWindow::BuildSelectionBar() {
  auto* bar = new QWidget(this);
  // The folder has a row of its own, so a whole path shows at the default width.
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* folderRow = new QHBoxLayout;
  auto* row = new QHBoxLayout;
  rows->addLayout(folderRow);
  rows->addLayout(row);
  serverRoot_ = new QLineEdit(bar);
  // Wide enough for kTypicalServerRoot in the box's own font, plus 12 pixels of room.
  serverRoot_->setMinimumWidth(serverRoot_->fontMetrics().horizontalAdvance(ToQ(kTypicalServerRoot)) + 12);
  serverRoot_->setObjectName(QStringLiteral("引擎_当前选择目录"));
  serverRoot_->setReadOnly(true);
  launcher_ = new QComboBox(bar);
  launcher_->setObjectName(QStringLiteral("引擎_当前登录器"));
  launcher_->setEditable(true);
  launcher_->setMinimumWidth(220);
  chooseLauncher_ = new QPushButton(QStringLiteral("选择登录器目录"), bar);
  chooseLauncher_->setObjectName(QStringLiteral("引擎_选择登录器目录"));
  family_ = new QTabBar(bar);
  family_->setObjectName(QStringLiteral("引擎_选择夹"));
  // The tab index is the family number that Store copies into page_.選擇夹.
  for (std::string_view title : kFamilyTitles) family_->addTab(ToQ(title));
  folderRow->addWidget(new QLabel(QStringLiteral("版本目录"), bar));
  folderRow->addWidget(serverRoot_, 1);
  row->addWidget(new QLabel(QStringLiteral("登录器"), bar));
  row->addWidget(launcher_, 1);
  row->addWidget(chooseLauncher_);
  row->addWidget(family_);
  return bar;
}

void EngineWindow::BuildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("引擎配置选择夹"));
  // Each tab index gets its panel through the named tab constants; an index that matches none gets
  // an empty page. Store and Load use each panel pointer, so every constant must be one of these
  // indexes.
  for (int tab = 0; tab < static_cast<int>(kEngineTabs.size()); ++tab) {
    QWidget* page = nullptr;
    if (tab == kPresetConfigTab)
      page = panel_ = new PresetConfigPanel(tabs_);
    else if (tab == kLauncherTab)
      page = launcherPanel_ = new LauncherPanel([this](const LauncherPanel::Operation& op) { Run(op); }, tabs_);
    else if (tab == kHomeTab)
      page = homePanel_ = new HomePanel([this](const HomePanel::Operation& op) { Run(op); }, app_.ui, tabs_);
    else if (tab == kExtensionTab)
      page = extensionPanel_ =
          new ExtensionPanel([this](const ExtensionPanel::Operation& op) { Run(op); }, engine_.toolDir, tabs_);
    else if (tab == kServerListTab)
      page = serverListPanel_ = new ServerListPanel([this](const ServerListPanel::Operation& op) { Run(op); }, tabs_);
    else if (tab == kAssistantTab)
      page = assistantPanel_ =
          new AssistantPanel([this](const AssistantPanel::Operation& op) { Run(op); }, engine_.toolDir, tabs_);
    else
      page = new QWidget(tabs_);
    tabs_->addTab(page, ToQ(kEngineTabs[tab].title));
  }
  // Presets, data cleaning and speed control work on the same page state.
  panel_->AddSection(new EnginePresetPanel(EnginePresetPanel::Binding{app_.values.toolDir, &app_.ui,
                                                                      [this]() -> EnginePage& {
                                                                        // Store runs first, so the preset section works on
                                                                        // the controls' current values. The second callback
                                                                        // reloads the controls after the section has changed
                                                                        // page_.
                                                                        Store();
                                                                        return page_;
                                                                      },
                                                                      [this] { Load(); }}));
}

QWidget* EngineWindow::TabPage(int tab) const { return tabs_->widget(tab); }

void EngineWindow::Connect() {
  connect(chooseFolder_, &QPushButton::clicked, this, [this] { Run(ChooseVersionFolder); });
  connect(chooseLauncher_, &QPushButton::clicked, this, [this] { Run(ChooseLauncherFolder); });
  connect(launcher_, &QComboBox::activated, this, [this](int index) {
    const std::string item = FromQ(launcher_->itemText(index));
    // item is copied before Run, and the lambda holds it by reference; this holds because Run
    // calls the operation before it returns. page_ converts to the LauncherPages part that
    // ChooseLauncherItem takes.
    Run([&item](LauncherPages& page, const EngineContext&, UiPort&) { ChooseLauncherItem(page, item); });
  });
  connect(serverList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ServerItemClicked(item); });
  connect(family_, &QTabBar::currentChanged, this, &EngineWindow::FamilyChosen);
  connect(tabs_, &QTabWidget::currentChanged, this, &EngineWindow::TabChosen);
  connect(panel_->Button("写入配置"), &QPushButton::clicked, this, [this] { Run(WriteConfiguration); });
  connect(panel_->Button("修改端口"), &QPushButton::clicked, this, [this] { Run(ModifyPorts); });
  connect(panel_->Button("检测端口"), &QPushButton::clicked, this, [this] { Run(CheckPorts); });
  connect(panel_->Button("设置版本路径"), &QPushButton::clicked, this, [this] { Run(SetVersionPaths); });
  connect(panel_->Button("读取版本信息"), &QPushButton::clicked, this, [this] { Run(ReadVersionInformation); });
  connect(panel_->Box("游戏网关数量"), &QLineEdit::textChanged, this, &EngineWindow::GateCountEdited);
  connect(panel_->Check("动态IP"), &QAbstractButton::clicked, this, &EngineWindow::DynamicIpClicked);
}

template <typename Operation>
void EngineWindow::Run(Operation operation) {
  // Store runs before and Load after, so an operation sees what the user entered and its changes
  // reach the controls.
  Store();
  operation(page_, engine_, app_.ui);
  // The assistant lists shown always belong to the current family and folders.
  if (page_.配置选择夹 == kAssistantTab) RefreshAssistantLists(page_);
  Load();
}

void EngineWindow::Store() {
  page_.当前登录器 = FromQ(launcher_->currentText());
  page_.选择夹 = family_->currentIndex();
  page_.配置选择夹 = tabs_->currentIndex();
  panel_->Store(page_.配置);
  launcherPanel_->Store(page_.登录器);
  homePanel_->Store(page_.首页);
  serverListPanel_->Store(page_.列表);
  assistantPanel_->Store(page_.内挂);
}

void EngineWindow::Load() {
  // While this is set, FamilyChosen and TabChosen ignore the currentChanged signals that the
  // setCurrentIndex calls below emit.
  loading_ = true;
  serverRoot_->setText(ToQ(page_.当前选择目录));
  {
    // The combo box emits no signals while it is cleared and refilled. The edit text is set last,
    // so the current launcher text survives the refill.
    const QSignalBlocker hold(launcher_);
    launcher_->clear();
    for (const std::string& folder : page_.当前登录器列表) launcher_->addItem(ToQ(folder));
    launcher_->setEditText(ToQ(page_.当前登录器));
  }
  family_->setCurrentIndex(page_.选择夹);
  tabs_->setCurrentIndex(page_.配置选择夹);
  panel_->Load(page_.配置);
  launcherPanel_->Load(page_.登录器);
  homePanel_->Load(page_.首页);
  // The extension panel is only loaded; Store copies nothing from it.
  extensionPanel_->Load(page_.扩展工具表);
  serverListPanel_->Load(page_.列表);
  assistantPanel_->Load(page_.内挂);
  loading_ = false;
}

void EngineWindow::FillServerList() {
  serverList_->clear();
  for (const ServerListDrive& drive : page_.目录列表) {
    auto* header = new QTreeWidgetItem(serverList_, {ToQ(drive.Title())});
    for (const ServerListItem& server : drive.servers) {
      auto* item = new QTreeWidgetItem(header, {ToQ(server.folder)});
      item->setData(0, kFolderRole, ToQ(server.folder));
      // The item's colour is server.colour(), read as an ARGB value.
      item->setForeground(0, QColor::fromRgba(server.colour()));
    }
    header->setExpanded(true);
  }
}

void EngineWindow::ServerItemClicked(QTreeWidgetItem* item) {
  const std::string folder = FromQ(item->data(0, kFolderRole).toString());
  // Drive headers carry no folder, so clicking one only toggles its expansion.
  if (folder.empty()) {
    if (item->childCount() > 0) item->setExpanded(!item->isExpanded());
    return;
  }
  // Holding folder by reference is enough, because Run runs the operation at once.
  Run([&folder](EnginePage& page, const EngineContext& engine, UiPort& ui) {
    SelectServerItem(page, engine, ui, folder);
  });
}

void EngineWindow::DroppedPaths(const std::vector<std::string>& paths) {
  Run([&paths](EnginePage& page, const EngineContext& engine, UiPort& ui) {
    for (const std::string& path : paths)
      if (DropServerFolder(page, engine, ui, path)) return;
  });
}

void EngineWindow::FamilyChosen(int family) {
  if (loading_) return;
  page_.选择夹 = family;
  // The enabling follows a family chosen by hand while the page is open.
  if (tabs_->currentIndex() == kPresetConfigTab)
    Run([](EnginePage& page, const EngineContext&, UiPort&) { ApplyFamilyEnabling(page.配置, page.选择夹); });
  // On the launcher page the launcher settings follow the family. The tool bar is rebuilt whatever
  // the page, and each step runs in its own Run.
  if (tabs_->currentIndex() == kLauncherTab) Run(LauncherFamilyChanged);
  Run(RebuildToolBar);
}

void EngineWindow::TabChosen() {
  // Skipped during Load, whose setCurrentIndex would otherwise run the page handler again.
  if (!loading_) Run(SwitchEngineTab);
}

void EngineWindow::GateCountEdited() {
  QLineEdit* box = panel_->Box("游戏网关数量");
  // The text is replaced only when ClampedGateCount returns a value; otherwise the typed text
  // stays.
  if (const auto clamped = ClampedGateCount(FromQ(box->text()))) box->setText(ToQ(*clamped));
}

void EngineWindow::DynamicIpClicked() {
  engine_.localIp = app_.values.localIp;  // the settings window may have changed it
  Run(ToggleDynamicIp);
}

}  // namespace qx
