/*
 * Binds each navigation page name to a factory that builds its window from the shared AppContext.
 * The engine, micro-client and directory factories gather system services first: the platform, the
 * tool folder, the local IP, the drive map and the running processes. The micro-client, file sync
 * and directory factories are wrapped by WithAdList, so their ad list is filled right after
 * construction. AddPageFactories must run on a PageWindows before it can open these pages.
 * MakeTitledWindow gives an empty, titled, sized top-level window.
 */
#include "gui/page_factories.h"

#include "app/navigation.h"
#include "app/ui/settings_window.h"
#include "common/paths/drive_map.h"
#include "common/platform/platform.h"
#include "common/process/running_processes.h"
#include "common/ui/qt_text.h"
#include "dirs/ui/directory_window.h"
#include "engine/system_engine_context.h"
#include "engine_window/ui/engine_window.h"
#include "microclient/system_micro_context.h"
#include "microclient/ui/micro_client_window.h"
#include "microclient/ui/micro_window_tools.h"
#include "remote/ui/download_window.h"
#include "sync/ui/sync_window.h"
#include "tool/tool_folders.h"
#include "tool/ui/ad_list.h"

namespace qx {
namespace {

// Initial size of each window made by MakeTitledWindow; the page factories below do not use it.
constexpr QSize kPageSize(720, 520);

// The engine configuration window: the tool folders and the built-in presets first.
QWidget* MakeEnginePage(AppContext& context) {
  // The tool folders are prepared before the context is built, and toolDir is set afterwards
  // because SystemEngineContext takes only the platform and the local IP.
  PrepareToolFolders(context.values.toolDir);
  EngineContext engine = SystemEngineContext(SystemPlatform(), context.values.localIp);
  engine.toolDir = context.values.toolDir;
  return new EngineWindow(context, std::move(engine));
}

// The micro-client window over the system's services.
QWidget* MakeMicroClientPage(AppContext& context) {
  // The local IP is passed as a lambda that reads context.values at call time, so a later change
  // of localIp is seen; it holds values by reference, so the context must outlive the window.
  auto* window = new MicroClientWindow(SystemMicroContext(SystemPlatform(), context.values.toolDir,
                                                          [&values = context.values] { return values.localIp; }),
                                       context.ui);
  ConnectMicroClientTools(*window, SystemPlatform(), context.ui);
  return window;
}

// The directory window over every mapped drive, coloured by the programs running now.
QWidget* MakeDirectoryPage(AppContext& context) {
  Platform& platform = SystemPlatform();
  // Refreshed before the window is built, so RunningProcesses() below gives the list that colours
  // the directory.
  RefreshRunningProcesses(platform);
  const DirectoryContext directory{context.values.toolDir, &platform.shell, &platform.programs, &platform.registry,
                                   &platform.clock};
  return new DirectoryWindow(directory, context.ui, CurrentDriveMap().Drives(), RunningProcesses()->AllPaths);
}

// Windows built without the notice get their 广告列表 filled once they exist.
PageWindows::Factory WithAdList(PageWindows::Factory make) {
  // The wrapped factory is moved into the lambda, so the returned factory owns it; FillAdList runs
  // on every window it builds.
  return [make = std::move(make)](AppContext& context) {
    QWidget* window = make(context);
    FillAdList(window, context);
    return window;
  };
}

}  // namespace

QWidget* MakeTitledWindow(const QString& name) {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setObjectName(name);
  window->setWindowTitle(name);
  window->resize(kPageSize);
  return window;
}

void AddPageFactories(PageWindows& pages) {
  pages.SetFactory(ToQ(kEnginePage), MakeEnginePage);
  // Only the micro-client, file sync and directory windows get the ad list; the engine, download
  // and settings windows are registered bare.
  pages.SetFactory(ToQ(kMicroClientPage), WithAdList(MakeMicroClientPage));
  pages.SetFactory(ToQ(kFileSyncPage), WithAdList([](AppContext& context) { return new SyncWindow(context.ui); }));
  pages.SetFactory(ToQ(kDirectoryPage), WithAdList(MakeDirectoryPage));
  pages.SetFactory(ToQ(kDownloadPage), [](AppContext& context) { return new DownloadWindow(context); });
  pages.SetFactory(ToQ(kSettingsPage), [](AppContext& context) { return new SettingsWindow(context); });
}

}  // namespace qx
