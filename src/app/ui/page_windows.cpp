#include "app/ui/page_windows.h"

namespace qx {

PageWindows::PageWindows(AppContext& context, QObject* parent) : QObject(parent), context_(context) {}

// Page windows have no parent, so they are closed here with the main window: each window's
// own destruction steps (settings written back) run.
PageWindows::~PageWindows() {
  for (auto& [name, window] : open_) delete window.data();
}

void PageWindows::SetFactory(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

QStringList PageWindows::Names() const {
  QStringList names;
  for (const auto& [name, factory] : factories_) names << name;
  return names;
}

QWidget* PageWindows::Find(const QString& name) const {
  const auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second.data();
}

QWidget* PageWindows::Open(const QString& name) {
  QWidget* window = Find(name);
  if (!window) {
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) return nullptr;
    window = factory->second(context_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    open_[name] = window;
  }
  BringForward(window);
  return window;
}

void BringForward(QWidget* window) {
  if (window->isMinimized()) {
    window->showNormal();
  } else {
    window->show();
  }
  window->raise();
  window->activateWindow();
}

}  // namespace qx
