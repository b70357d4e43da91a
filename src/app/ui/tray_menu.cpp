#include "app/ui/tray_menu.h"

#include "app/navigation.h"
#include "common/ui/qt_text.h"

namespace qx {
namespace {

void AddEntry(QMenu* menu, const QString& text, const std::function<void(const QString&)>& chosen) {
  QAction* action = menu->addAction(text);
  QObject::connect(action, &QAction::triggered, menu, [chosen, text] { chosen(text); });
}

}  // namespace

QMenu* BuildTrayMenu(const std::vector<std::string>& extensionPrograms,
                     const std::function<void(const QString& entry)>& chosen, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("TrayMenu"));
  for (const std::string& entry : PageEntries()) AddEntry(menu, ToQ(entry), chosen);
  QMenu* programs = menu->addMenu(ToQ(kExtensionMenu));
  programs->setObjectName(ToQ(kExtensionMenu));
  for (const std::string& program : extensionPrograms) AddEntry(programs, ToQ(program), chosen);
  AddEntry(menu, ToQ(kShowEntry), chosen);
  AddEntry(menu, ToQ(kExitEntry), chosen);
  return menu;
}

QStringList MenuEntries(const QMenu* menu) {
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    entries << action->text();
    if (const QMenu* sub = action->menu())
      for (const QAction* inner : sub->actions()) entries << action->text() + QLatin1Char('/') + inner->text();
  }
  return entries;
}

}  // namespace qx
