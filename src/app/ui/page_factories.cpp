#include "app/ui/page_factories.h"

#include "app/navigation.h"
#include "app/tool_folders.h"
#include "app/ui/settings_window.h"
#include "common/ui/qt_text.h"

namespace qx {
namespace {

constexpr QSize kPageSize(720, 520);

// The engine configuration window's creation steps that exist so far: the tool folders
// and the built-in presets.
QWidget* MakeEnginePage(AppContext& context) {
  PrepareToolFolders(context.values.toolDir);
  return MakeTitledWindow(ToQ(kEnginePage));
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
