#include "gui/page_factories.h"

#include <QVBoxLayout>
#include <algorithm>

#include "app/navigation.h"
#include "app/ui/settings_window.h"
#include "common/filesys/folder_ops.h"
#include "common/platform/platform.h"
#include "common/text/text_file.h"
#include "common/ui/qt_text.h"
#include "engine/system_engine_context.h"
#include "engine/ui/engine_window.h"
#include "microclient/micro_preset.h"
#include "microclient/system_micro_context.h"
#include "microclient/ui/micro_panel_widget.h"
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

// The first folder of the micro-client list file; empty when there is none.
std::string FirstListedMicroClient(const std::string& toolDir) {
  const std::string list = ReadTextFile(ToolFile(toolDir, "QX微端列表.txt"));
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find("\r\n", start), list.size());
    const std::string line = list.substr(start, end - start);
    if (!line.empty() && IsFolder(line)) return line;
    start = end + 2;
  }
  return {};
}

// The micro-client window while its list is still to come: the built-in preset written,
// then the configuration panel showing the first listed micro-client.
QWidget* MakeMicroClientPage(AppContext& context) {
  WriteBuiltInMicroClientPreset(context.values.toolDir);
  QWidget* window = MakeTitledWindow(ToQ(kMicroClientPage));
  auto* panel = new MicroPanelWidget(SystemMicroContext(SystemPlatform(), context.values.toolDir,
                                                        [&values = context.values] { return values.localIp; }),
                                     context.ui, window);
  (new QVBoxLayout(window))->addWidget(panel);
  if (const std::string folder = FirstListedMicroClient(context.values.toolDir); !folder.empty())
    panel->ShowMicroClient(folder);
  return window;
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
  pages.SetFactory(ToQ(kMicroClientPage), MakeMicroClientPage);
  for (std::string_view page : {kFileSyncPage, kDirectoryPage, kDownloadPage})
    pages.SetFactory(ToQ(page), [name = ToQ(page)](AppContext&) { return MakeTitledWindow(name); });
  pages.SetFactory(ToQ(kSettingsPage), [](AppContext& context) { return new SettingsWindow(context); });
}

}  // namespace qx
