/*
 * Builds the tray menu, which holds the page entries, an empty 扩展功能 sub-menu, 显示 and 退出. The
 * sub-menu is filled later in slices posted to the interface thread. Each slice adds up to
 * kProgramSlice entries and then posts the next one, so a long program list never holds the event
 * loop for long.
 */
#include "app/ui/tray_menu.h"

#include <QPointer>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/navigation.h"
#include "common/ui/qt_text.h"
#include "common/ui/ui_port.h"

namespace qx {
namespace {

void AddEntry(QMenu* menu, const QString& text, const std::function<void(const QString&)>& chosen) {
  QAction* action = menu->addAction(text);
  // The entry's own text is captured, so a choice reports exactly the text it was added with.
  QObject::connect(action, &QAction::triggered, menu, [chosen, text] { chosen(text); });
}

// What is left to add to a "扩展功能" sub-menu.
struct ProgramSlices {
  // This guarded pointer becomes null when the menu is destroyed, which ends the slicing.
  QPointer<QMenu> menu;
  std::vector<std::string> programs;
  std::size_t next = 0;
  std::function<void(const QString&)> chosen;
  UiPort* ui = nullptr;
};

// Shared ownership keeps the state alive between posts. With a slice of 100, for example, 250
// programs are added as 100, 100 and 50 in three posts.
void PostNextSlice(const std::shared_ptr<ProgramSlices>& slices) {
  slices->ui->Post([slices] {
    if (!slices->menu) return;  // the menu has gone with its window
    const std::size_t end = std::min(slices->programs.size(), slices->next + kProgramSlice);
    for (; slices->next < end; ++slices->next)
      AddEntry(slices->menu, ToQ(slices->programs[slices->next]), slices->chosen);
    if (slices->next < slices->programs.size()) PostNextSlice(slices);
  });
}

}  // namespace

QMenu* BuildTrayMenu(const std::function<void(const QString& entry)>& chosen, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("TrayMenu"));
  for (const std::string& entry : PageEntries()) AddEntry(menu, ToQ(entry), chosen);
  QMenu* programs = menu->addMenu(ToQ(kExtensionMenu));
  programs->setObjectName(ToQ(kExtensionMenu));
  AddEntry(menu, ToQ(kShowEntry), chosen);
  AddEntry(menu, ToQ(kExitEntry), chosen);
  return menu;
}

QMenu* ProgramMenu(const QMenu* trayMenu) { return trayMenu->findChild<QMenu*>(ToQ(kExtensionMenu)); }

void FillProgramMenu(QMenu* trayMenu, std::vector<std::string> programs,
                     const std::function<void(const QString& entry)>& chosen, UiPort& ui) {
  // An empty list posts nothing.
  if (programs.empty()) return;
  PostNextSlice(
      std::make_shared<ProgramSlices>(ProgramSlices{ProgramMenu(trayMenu), std::move(programs), 0, chosen, &ui}));
}

QStringList MenuEntries(const QMenu* menu) {
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    entries << action->text();
    // Sub-menu entries follow their parent as "parent/child", e.g. "扩展功能/" followed by the program
    // name.
    if (const QMenu* sub = action->menu())
      for (const QAction* inner : sub->actions()) entries << action->text() + QLatin1Char('/') + inner->text();
  }
  return entries;
}

}  // namespace qx
