/*
 * Builds and runs the main window: the navigation list, with page entries first and extension
 * programs after them, the status strip, the tray icon and the edge docker. The constructor places
 * the window at its home point, fits the saved size to the available screen area and lists the
 * programs by name. Their icons and tray sub-menu entries only start arriving on the first show.
 * List clicks and tray choices go through Navigate, and strip clicks go through StatusItemClicked.
 * closeEvent stops the feeds, saves the size and quits the application, once.
 */
#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "app/navigation.h"
#include "app/ui/edge_docker.h"
#include "app/ui/page_windows.h"
#include "app/ui/status_strip.h"
#include "app/ui/tool_icon.h"
#include "app/ui/tray_menu.h"
#include "common/ui/qt_text.h"
#include "tool/extension_tools.h"
#include "tool/tool_settings.h"
#include "tool/ui/open_link.h"
#include "tool/ui/tool_icon_feed.h"
#include "tool/ui/tool_list.h"

namespace qx {
namespace {

// Uses the available area when available is set, otherwise the full screen, and gives an empty
// WindowSize when there is no primary screen.
WindowSize ScreenSize(bool available) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QSize size = available ? screen->availableSize() : screen->size();
  return {size.width(), size.height()};
}

// The prefix followed by the version number, e.g. a version of 38 with "Var：" gives "Var：38".
QString VersionMark(const char* prefix) { return QString::fromUtf8(prefix) + QString::number(kToolVersion); }

// Status strip items and what a click on them does.
enum StatusItem { kVersionItem = 0, kDownloadItem = 2, kSettingsItem = 3, kFeedbackItem = 4, kOnlineItem = 5 };

}  // namespace

// Members are initialized in declaration order, so list_ exists before toolIcons_ is given it.
MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      context_(context),
      pages_(new PageWindows(context, this)),
      list_(new QListWidget(this)),
      toolIcons_(new ToolIconFeed(list_, context.ui)),
      status_(new StatusStrip(this)),
      docker_(new EdgeDocker(this)) {
  setObjectName(QStringLiteral("综合工具"));
  setWindowTitle(ToQ(kToolName));
  setWindowIcon(ToolIcon());

  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("窗口EX1"));
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  list_->setObjectName(QStringLiteral("功能列表"));
  list_->setIconSize(QSize(24, 24));
  list_->setSpacing(2);
  list_->setLayoutMode(QListView::Batched);  // thousands of programs: the first rows are placed first
  inner->addWidget(list_, 1);
  inner->addWidget(status_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);

  const std::string& toolDir = context_.values.toolDir;
  const ScreenPoint home = MainWindowHome(ScreenSize(false));
  move(home.x, home.y);
  const WindowSize size = FitMainWindowSize(ReadMainWindowSize(toolDir), ScreenSize(true));
  resize(size.width, size.height);

  status_->setItemText(kVersionItem, VersionMark("Var："));
  connect(status_, &StatusStrip::itemClicked, this, &MainWindow::StatusItemClicked);
  // Page entries come first, then the extension programs found in ToolDir.
  BuildNavigation(ListExtensionTools(toolDir));
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Navigate(item->text()); });

  // This is the remembered address that the settings window shows and later saves back.
  context_.values.localIp = ReadLocalIp(toolDir);
  docker_->Start();
  InstallTrayIcon();
}

MainWindow::~MainWindow() = default;

// The programs are listed by name at once; their icons and their tray menu entries come once
// the window is up, so a folder of thousands of programs does not hold back the first paint.
void MainWindow::BuildNavigation(const std::vector<std::string>& programs) {
  // The icon feed is stopped first so that icons still being read for an old list cannot land on
  // the new rows. Updates are off while the rows are added, so the list repaints once.
  programs_ = programs;
  toolIcons_->Stop();
  list_->setUpdatesEnabled(false);
  list_->clear();
  static constexpr QStyle::StandardPixmap kPageIcons[] = {QStyle::SP_ComputerIcon, QStyle::SP_DriveNetIcon,
                                                          QStyle::SP_BrowserReload, QStyle::SP_DirIcon};
  const std::vector<std::string>& pages = PageEntries();
  // One icon per page entry, in order; kPageIcons holds four.
  for (std::size_t i = 0; i < pages.size(); ++i)
    new QListWidgetItem(style()->standardIcon(kPageIcons[i]), ToQ(pages[i]), list_);
  AddToolNames(list_, programs);
  trayMenu_ = BuildTrayMenu([this](const QString& entry) { Navigate(entry); }, this);
  list_->setUpdatesEnabled(true);
  // Before the first show this waits for showEvent, which starts the arrivals itself.
  if (shownOnce_) StartExtensionArrivals();
}

void MainWindow::StartExtensionArrivals() {
  toolIcons_->Start(context_.values.toolDir, programs_, static_cast<int>(PageEntries().size()));
  // Menu entries are added in posted slices, so a long program list does not block the window.
  FillProgramMenu(
      trayMenu_, programs_, [this](const QString& entry) { Navigate(entry); }, context_.ui);
}

bool MainWindow::ExtensionsArriving() const {
  // Still arriving while the icon feed loads or the 扩展功能 sub-menu holds fewer entries than there
  // are programs, e.g. 300 of 500 added gives true.
  return toolIcons_->Loading() || static_cast<std::size_t>(ProgramMenu(trayMenu_)->actions().size()) < programs_.size();
}

// Without a tray on this desktop the program works the same, without the icon.
void MainWindow::InstallTrayIcon() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  tray_ = new QSystemTrayIcon(ToolIcon(), this);
  tray_->setToolTip(ToQ(kToolName) + QLatin1Char(' ') + VersionMark("Ver："));
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, &MainWindow::TrayActivated);
  tray_->show();
}

void MainWindow::Navigate(const QString& entry) {
  // Every source passes plain entry text, and ClassifyEntry maps it to one of four actions.
  const NavigationAction action = ClassifyEntry(FromQ(entry));
  switch (action.kind) {
    case NavigationKind::OpenPage:
      pages_->Open(ToQ(action.target));
      break;
    case NavigationKind::ShowMainWindow:
      ShowAtHome();
      break;
    case NavigationKind::ExitProgram:
      close();
      break;
    case NavigationKind::ExtensionProgram:
      StartExtensionTool(action.target);
      break;
  }
}

// Started without a server folder; a tool that has vanished is ignored, one that cannot
// start is told.
void MainWindow::StartExtensionTool(const std::string& name) {
  // With no starter bound, the choice starts nothing and shows nothing.
  if (!context_.programStarter) return;
  const ToolStartOutcome outcome = StartTool(context_.values.toolDir, name, {}, *context_.programStarter, nullptr);
  // Only kFailed shows a notice; every other outcome passes silently.
  if (outcome.result == ToolStart::kFailed) context_.ui.ShowNotice(outcome.notice);
}

void MainWindow::ShowAtHome() {
  // Home is worked out again from the full screen size each time, so it follows a changed screen.
  const ScreenPoint home = MainWindowHome(ScreenSize(false));
  move(home.x, home.y);
  BringForward(this);  // the window stays on top from its creation
}

void MainWindow::ComeForward() { BringForward(this); }

void MainWindow::SetStatusText(int index, const QString& text) { status_->setItemText(index, text); }

void MainWindow::StatusItemClicked(int index) {
  switch (index) {
    case kVersionItem:
      // Each callback may be unset, and an unset one makes the click do nothing.
      if (context_.checkForUpdate) context_.checkForUpdate();
      break;
    case kDownloadItem:
      pages_->Open(ToQ(kDownloadPage));
      break;
    case kSettingsItem:
      pages_->Open(ToQ(kSettingsPage));
      break;
    case kFeedbackItem:
      if (context_.feedbackLink) OpenLink(context_.feedbackLink(), context_.openWithShell);  // http(s) only
      break;
    default:
      break;
  }
}

void MainWindow::TrayActivated(QSystemTrayIcon::ActivationReason reason) {
  if (reason != QSystemTrayIcon::DoubleClick) return;  // the context menu opens by itself
  ShowAtHome();
  // std::max keeps a larger side and raises only a side below its minimum.
  resize(std::max(width(), kMainWindowMinWidth), std::max(height(), kMainWindowMinHeight));
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show brings the window forward and starts the icon and menu arrivals; later
  // shows repeat neither.
  if (shownOnce_) return;
  shownOnce_ = true;
  raise();
  activateWindow();
  StartExtensionArrivals();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close event is accepted and does nothing, so the shutdown steps and the size write
  // run once.
  if (closed_) return;
  closed_ = true;
  toolIcons_->Stop();  // icons still being read are no longer wanted
  if (tray_) tray_->hide();
  docker_->Stop();
  // The next start's FitMainWindowSize reads this size back.
  WriteMainWindowSize(context_.values.toolDir, {width(), height()});
  QCoreApplication::quit();  // the main window's end is the program's end
}

}  // namespace qx
