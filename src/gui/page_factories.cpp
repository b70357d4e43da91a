#include "gui/page_factories.h"

#include "app/navigation.h"
#include "app/ui/settings_window.h"
#include "common/platform/platform.h"
#include "common/ui/qt_text.h"
#include "engine/system_engine_context.h"
#include "engine/ui/engine_window.h"
#include "tool/tool_folders.h"

namespace qx {
namespace {

constexpr QSize kPageSize(720, 520);

// The engine configuration window: the tool folders and the built-in presets first.
QWidget* MakeEnginePage(AppContext& context) {
  PrepareToolFolders(context.values.toolDir);
  EngineContext engine = SystemEngineContext(SystemPlatform(), context.values.localIp);
  engine.toolDir = context.values.toolDir;
  return new EngineWindow(context, std::move(engine));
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
  for (std::string_view page : {kMicroClientPage, kFileSyncPage, kDirectoryPage, kDownloadPage})
    pages.SetFactory(ToQ(page), [name = ToQ(page)](AppContext&) { return MakeTitledWindow(name); });
  pages.SetFactory(ToQ(kSettingsPage), [](AppContext& context) { return new SettingsWindow(context); });
}

}  // namespace qx
