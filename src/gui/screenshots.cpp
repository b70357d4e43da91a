#include "gui/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/disclaimer.h"
#include "app/ui/disclaimer_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/page_windows.h"
#include "common/ui/notice_popup.h"
#include "common/ui/qt_text.h"
#include "gui/page_factories.h"

namespace qx {
namespace {

class Camera {
 public:
  explicit Camera(const QString& folder) : folder_(folder) { QDir().mkpath(folder); }

  void Take(QWidget* widget, const QString& name) {
    QApplication::processEvents();
    const QString file = QDir(folder_).filePath(name + QStringLiteral(".png"));
    if (widget->grab().save(file)) files_ << file;
  }

  // A modal dialog is photographed and closed from inside its own event loop.
  void TakeModal(const QString& name, const std::function<void()>& open) {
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
  auto* servers = window->findChild<QTreeWidget*>(QStringLiteral("引擎配置目录列表"));
  if (!servers || servers->topLevelItemCount() == 0 || servers->topLevelItem(0)->childCount() == 0) return;
  QTreeWidgetItem* first = servers->topLevelItem(0)->child(0);
  servers->setCurrentItem(first);
  emit servers->itemClicked(first, 0);
  QApplication::processEvents();
}

}  // namespace

QStringList RenderScreenshots(const QString& folder, AppContext& context) {
  Camera camera(folder);
  MainWindow main(context);
  AddPageFactories(main.Pages());
  main.show();
  camera.Take(&main, main.objectName());
  QMenu* tray = main.TrayMenu();
  tray->adjustSize();
  camera.Take(tray, tray->objectName());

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

  camera.Take(NoticePopup::Show(QStringLiteral("完成")), QString::fromUtf8(NoticePopup::kObjectName));
  camera.TakeModal(QStringLiteral("信息框"), [&] { context.ui.MessageBox("重复运行", "友情提醒:"); });
  camera.TakeModal(QStringLiteral("输入框"), [&] { context.ui.AskText("是否保存预设？\r\n输入保存的名称", "GEE"); });
  return camera.files();
}

}  // namespace qx
