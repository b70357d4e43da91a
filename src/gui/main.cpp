// qx-gui: the desktop program. Runs the start-up, then lives in the main window.
// Developer options: --screenshots FOLDER renders every window into PNG files and ends;
// --quit-when-shown ends once the main window has painted itself (start-up measurements).
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "app/host_startup_system.h"
#include "app/startup.h"
#include "app/ui/disclaimer_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/platform_binding.h"
#include "app/ui/tool_icon.h"
#include "common/paths/drive_map.h"
#include "common/paths/host_path.h"
#include "common/ui/qt_text.h"
#include "common/ui/qt_ui_port.h"
#include "gui/notice_updates.h"
#include "gui/page_factories.h"
#include "gui/screenshots.h"
#include "remote/remote_binding.h"
#include "remote/remote_settings.h"

namespace {

// Ends the program once the watched window has painted itself the first time.
class QuitWhenPainted : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
  }
};

QString OptionValue(const QStringList& arguments, const QString& option) {
  const qsizetype at = arguments.indexOf(option);
  return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // only the main window's end ends the program
  app.setWindowIcon(qx::ToolIcon());
  qx::InstallDriveMap(qx::DriveMap::FromEnvironment());

  qx::QtUiPort ui;
  qx::ToolValues values;
  qx::AppContext context{values, ui};
  qx::BindPlatformServices(context);

  const QStringList arguments = app.arguments();
  if (const QString folder = OptionValue(arguments, QStringLiteral("--screenshots")); !folder.isEmpty()) {
    values.toolDir = qx::ChooseToolDir(qx::ExecutableFolder());
    for (const QString& file : qx::RenderScreenshots(folder, context)) std::printf("%s\n", qPrintable(file));
    return 0;
  }

  qx::HostStartupSystem system;
  qx::StartupHooks hooks;
  hooks.showDisclaimer = qx::RunDisclaimerDialog;
  // The notice's reads, update thread and downloads; made once the tool's folder is known.
  std::optional<qx::RemoteService> remote;
  const auto makeRemote = [&remote, &ui](const qx::ToolValues& tool) {
    remote.emplace(qx::RemoteServiceSetup{qx::ReadRemoteSettings(tool.toolDir), tool.toolDir, {}}, ui,
                   qx::SteadyClock());
  };
  hooks.readRemoteNotice = [&](const qx::ToolValues& tool, qx::UiPort&) {
    makeRemote(tool);
    remote->ReadAtStartup();  // at most 3 s; a slow read fills the notice later
  };
  if (qx::RunStartup(system, ui, hooks, values) == qx::StartupEnd::EndProcess) return 0;
  if (!remote) makeRemote(values);
  qx::BindRemoteService(context, *remote);

  qx::MainWindow window(context);
  qx::AddPageFactories(window.Pages());
  qx::StartNoticeUpdates(*remote, window);
  // Ending the tool's own process closes the main window once the current handler is done.
  context.endTool = [&window] { QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection); };
  system.Instance().SetShowHandler([&window] {
    QMetaObject::invokeMethod(
        &window, [&window] { window.ComeForward(); }, Qt::QueuedConnection);
  });
  if (arguments.contains(QStringLiteral("--quit-when-shown"))) window.installEventFilter(new QuitWhenPainted(&window));
  window.show();
  const int code = app.exec();
  remote->StopUpdates();                 // the update thread ends with the main window
  system.Instance().SetShowHandler({});  // no request may reach the window once it is gone
  context.endTool = {};
  return code;
}
