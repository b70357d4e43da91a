/*
 * Wires the micro-client window's toolbar and server hooks: 新建 opens the new-micro wizard, 搜索
 * opens the search dialog, and each started server gets a watcher thread. Both dialogs reach the
 * window's page only through RunOperation. One shared MicroServerThreads serves both hooks and
 * lives as long as either of them does.
 */
#include "microclient/ui/micro_window_tools.h"

#include <QAction>
#include <QPointer>
#include <QTreeWidget>
#include <memory>

#include "common/platform/platform.h"
#include "microclient/micro_registry.h"
#include "microclient/micro_selection.h"
#include "microclient/ui/micro_client_window.h"
#include "microclient/ui/micro_search_dialog.h"
#include "microclient/ui/new_micro_dialog.h"
#include "microclient/watch/micro_server_threads.h"

namespace qx {
namespace {

void OpenWizard(MicroClientWindow& window, Platform& platform, UiPort& ui) {
  const MicroContext& context = window.context();
  // Without a drives callback the wizard gets an empty drive list.
  NewMicroDialog::Services services{context.toolDir, context.drives ? context.drives() : std::vector<DriveInfo>{},
                                    &platform.clock, &platform.archives, &ui,
                                    [&window](const std::string& folder) {
                                      // RunOperation runs synchronously, so added is set before
                                      // the callback returns it.
                                      bool added = false;
                                      // AddMicroClient takes the process list afresh itself.
                                      window.RunOperation([&](MicroPage& page, const MicroContext& c, UiPort& u) {
                                        added = AddMicroClient(page, c, u, folder);
                                      });
                                      return added;
                                    }};
  NewMicroDialog dialog(std::move(services), &window);
  dialog.exec();
}

void OpenSearch(MicroClientWindow& window, UiPort& ui) {
  MicroSearchDialog::Binding binding{
      [&window]() -> const std::vector<MicroClientRow>& { return window.page().微端列表; },
      [&window](int row) {
        window.RunOperation([row](MicroPage& page, const MicroContext& c, UiPort& u) {
          // Passes {row} as the whole selection and row as the current one, so any earlier
          // selection is replaced.
          SelectionChanged(page, c, u, {row}, row);
        });
        auto* list = window.findChild<QTreeWidget*>(QStringLiteral("超列_微端列表"));
        // If the list or the row is not found, nothing is scrolled.
        if (QTreeWidgetItem* item = list ? list->topLevelItem(row) : nullptr) list->scrollToItem(item);
      },
      &ui};
  MicroSearchDialog dialog(std::move(binding), &window);
  dialog.exec();
}

}  // namespace

void ConnectMicroClientTools(MicroClientWindow& window, Platform& platform, UiPort& ui) {
  // The log lines reach the window through the event loop, where it may be gone already.
  auto threads = std::make_shared<MicroServerThreads>(
      platform, ui, [target = QPointer<MicroClientWindow>(&window)](const std::string& line) {
        if (target) target->AppendLog(line);
      });
  window.SetServerStartedHook(
      [threads](const std::string& folder, const std::string& kind) { threads->Start(folder, kind); });
  window.SetWatcherStopHook([threads] { threads->StopAll(); });

  QAction* create = window.ToolBarAction("新建");
  QAction* search = window.ToolBarAction("搜索");
  // Both actions are enabled only once their handlers are about to be connected.
  create->setEnabled(true);
  search->setEnabled(true);
  QObject::connect(create, &QAction::triggered, &window, [&window, &platform, &ui] { OpenWizard(window, platform, ui); });
  QObject::connect(search, &QAction::triggered, &window, [&window, &ui] { OpenSearch(window, ui); });
}

}  // namespace qx
