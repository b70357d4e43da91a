/*
 * Shows the main window, its tray menu, every page window and a few dialogs, and saves each as a
 * PNG through Camera, which collects the paths it wrote. When the context has no RemoteService, a
 * temporary one reads a fixed sample notice and is lent to the context for the run. It is taken
 * back before returning, so the context keeps no pointer into the destroyed optional. Order
 * matters: arriving extensions are waited for before the main window is taken. Each page is
 * opened, given a server, taken tab by tab and closed. Modal dialogs are caught by a timer armed
 * before they open.
 */
#include "gui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <optional>
#include <string_view>

#include "app/disclaimer.h"
#include "app/ui/disclaimer_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/page_windows.h"
#include "common/ui/notice_popup.h"
#include "common/ui/qt_text.h"
#include "gui/page_factories.h"
#include "remote/remote_service.h"

namespace qx {
namespace {

// Photographs widgets into one folder, created in the constructor, and records each file whose
// save succeeded.
class Camera {
 public:
  explicit Camera(const QString& folder) : folder_(folder) { QDir().mkpath(folder); }

  void Take(QWidget* widget, const QString& name) {
    // Pending paint and layout events run first, so the grab shows the widget's current state.
    QApplication::processEvents();
    const QString file = QDir(folder_).filePath(name + QStringLiteral(".png"));
    // A failed save is left out of files_ without any notice.
    if (widget->grab().save(file)) files_ << file;
  }

  // A modal dialog is photographed and closed from inside its own event loop.
  void TakeModal(const QString& name, const std::function<void()>& open) {
    // The timer is armed before open() because open() blocks in the dialog's own event loop. After
    // 200 ms the active modal, if any, is grabbed and closed, which lets open() return. With no
    // modal active, nothing is taken.
    QTimer::singleShot(200, [this, name] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        Take(dialog, name);
        dialog->close();
      }
    });
    open();
  }

  // The window, then each page of each of its tab controls as "window-page".
  void TakeEveryPage(QWidget* window, const QString& name) {
    Take(window, name);
    // The whole window is grabbed once per tab page, so a window with two tab controls of 3 and 2
    // pages gives 1 + 3 + 2 = 6 files; each tab control is left on its last page.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
      for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        Take(window, name + QLatin1Char('-') + tabs->tabText(page));
      }
    }
  }

  const QStringList& files() const { return files_; }

 private:
  QString folder_;
  QStringList files_;
};

// Chooses the first server folder of an engine window's list, so its pages show a server.
void ChooseFirstServer(QWidget* window) {
  // Found by object name; a missing tree, no top-level item or an empty first item leaves the
  // window as it is, so other pages pass through.
  auto* servers = window->findChild<QTreeWidget*>(QStringLiteral("引擎配置目录列表"));
  if (!servers || servers->topLevelItemCount() == 0 || servers->topLevelItem(0)->childCount() == 0) return;
  QTreeWidgetItem* first = servers->topLevelItem(0)->child(0);
  servers->setCurrentItem(first);
  // setCurrentItem does not emit itemClicked, so handlers connected to the click run only through
  // this emit.
  emit servers->itemClicked(first, 0);
  QApplication::processEvents();
}

// A notice for the windows that show one: the update log, files of each kind, advertisements.
constexpr std::string_view kSampleNote =
    "-更新开始--版本号-【38】-版本号--在线接口-【https://example.com/zx】-在线接口-"
    "-反馈接口-【https://example.com/feedback】-反馈接口--网盘-【https://example.com/drive】-网盘-"
    "-自动-【https://example.com/QX39.zip】-自动--强制更新版本-【30】-强制更新版本-"
    "-日志-【V38】\r\n新增：\r\n下载更新窗口\r\n广告列表\r\n修复：\r\n外网IP查询\r\n【V37】\r\n优化：\r\n启动速度-日志-"
    "-更新结束-"
    "-文件开始--文件-【GEE微端.zip】-【https://example.com/"
    "a.zip】-更新-【0123456789abcdef0123456789abcdef】-【微端】-\r\n"
    "-文件-【引擎补丁.zip】-【https://example.com/b.zip】-更新-【0123456789abcdef0123456789abcdef】-【引擎】-\r\n"
    "-文件-【端口检测.exe】-【https://example.com/c.exe】-更新-【0123456789abcdef0123456789abcdef】-【工具】--文件结束-"
    "-广告开始--标题-官方网站-https://example.com/-链接-\r\n-标题-使用教程-https://example.com/help-链接--广告结束-";

}  // namespace

QStringList RenderScreenshots(const QString& folder, AppContext& context) {
  Camera camera(folder);
  std::optional<RemoteService> sample;  // when the program reads no notice of its own
  if (!context.remote) {
    // Built with the context's UI and tool folder; ReadNote then fills its notice from
    // kSampleNote.
    sample.emplace(RemoteServiceSetup{{}, context.values.toolDir, {}}, context.ui, SteadyClock());
    sample->Notice().ReadNote(kSampleNote);
    context.remote = &*sample;
    // Captures sample by reference, so it is valid only until this function returns, which is why
    // it is reset at the end.
    context.currentAds = [&sample] { return sample->Notice().Snapshot()->ads; };
  }
  MainWindow main(context);
  AddPageFactories(main.Pages());
  main.show();
  while (main.ExtensionsArriving()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  camera.Take(&main, main.objectName());
  QMenu* tray = main.TrayMenu();
  tray->adjustSize();
  camera.Take(tray, tray->objectName());

  // ChooseFirstServer does nothing on windows without the engine server tree.
  for (const QString& name : main.Pages().Names()) {
    QWidget* page = main.Pages().Open(name);
    ChooseFirstServer(page);
    camera.TakeEveryPage(page, name);
    page->close();
  }

  DisclaimerDialog disclaimer(ToQ(DisclaimerText()));
  disclaimer.show();
  camera.Take(&disclaimer, disclaimer.objectName());
  disclaimer.close();

  // Show returns the popup widget, which is saved under the popup's fixed object name.
  camera.Take(NoticePopup::Show(QStringLiteral("完成")), QString::fromUtf8(NoticePopup::kObjectName));
  camera.TakeModal(QStringLiteral("信息框"), [&] { context.ui.MessageBox("重复运行", "友情提醒:"); });
  camera.TakeModal(QStringLiteral("输入框"), [&] { context.ui.AskText("是否保存预设？\r\n输入保存的名称", "GEE"); });
  // Only the borrowed sample is withdrawn; a remote that the caller supplied stays in place.
  if (sample) {
    context.remote = nullptr;
    context.currentAds = nullptr;
  }
  return camera.files();
}

}  // namespace qx
