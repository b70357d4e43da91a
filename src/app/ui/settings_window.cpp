/*
 * Builds the settings window and runs the public-address search on searcher_, posting each answer
 * back to the interface thread through ui.Post. Posted work reaches the window only through a
 * QPointer, so posts landing after the window is gone do nothing. The destructor stops the worker
 * before writing LocalIP.
 */
#include "app/ui/settings_window.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/public_address_search.h"
#include "common/ui/qt_text.h"
#include "tool/tool_settings.h"
#include "tool/ui/ad_list.h"

namespace qx {

SettingsWindow::SettingsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      address_(new QLineEdit(this)),
      search_(new QPushButton(QStringLiteral("获取外网IP"), this)),
      adverts_(MakeAdList(context, this)) {
  setObjectName(QStringLiteral("设置"));
  setWindowTitle(QStringLiteral("设置"));
  address_->setObjectName(QStringLiteral("设置_本机IP"));
  search_->setObjectName(QStringLiteral("获取外网IP"));

  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(address_, 1);
  addressRow->addWidget(search_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("本机IP"), addressRow);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(adverts_, 1);
  resize(360, 240);

  address_->setText(ToQ(context_.values.localIp));
  // Without a bound lookup service the button stays inactive.
  search_->setEnabled(static_cast<bool>(context_.lookUpPublicAddress));
  connect(search_, &QPushButton::clicked, this, &SettingsWindow::SearchAddress);
}

SettingsWindow::~SettingsWindow() {
  searcher_.Stop();  // a search still running ends here and changes nothing
  // The context takes whatever SaveLocalIp returns for the address.
  context_.values.localIp = SaveLocalIp(context_.values.toolDir, context_.values.localIp);
}

// The services are asked on a worker; each answer is shown in the box as it comes.
void SettingsWindow::SearchAddress() {
  search_->setEnabled(false);
  QPointer<SettingsWindow> window(this);
  // Interface-thread work uses window rather than this, so it is skipped once the window has been
  // destroyed.
  searcher_.Start([this, window, lookUp = context_.lookUpPublicAddress, &ui = context_.ui](const StopToken& stop) {
    const auto found = SearchPublicAddress([&](int service) { return lookUp(service, stop); },
                                           [&](const std::string& answer) {
                                             // Each answer reaches the box as it comes, before the
                                             // search has ended.
                                             ui.Post([window, answer] {
                                               if (window) window->address_->setText(ToQ(answer));
                                             });
                                             return answer;
                                           });
    // A stopped search posts nothing more, so a window being destroyed gets no SearchEnded.
    if (stop.StopRequested()) return;
    ui.Post([window, found] {
      if (window) window->SearchEnded(found);
    });
  });
}

void SettingsWindow::SearchEnded(const std::optional<std::string>& found) {
  // When no address was found, the remembered one stays; either way the button comes back.
  if (found) context_.values.localIp = *found;
  search_->setEnabled(true);
}

}  // namespace qx
