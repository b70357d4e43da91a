#include "app/ui/settings_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/public_address_search.h"
#include "app/tool_settings.h"
#include "common/ui/qt_text.h"

namespace qx {

SettingsWindow::SettingsWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window),
      context_(context),
      address_(new QLineEdit(this)),
      search_(new QPushButton(QStringLiteral("获取外网IP"), this)),
      adverts_(new QListWidget(this)) {
  setObjectName(QStringLiteral("设置"));
  setWindowTitle(QStringLiteral("设置"));
  address_->setObjectName(QStringLiteral("设置_本机IP"));
  search_->setObjectName(QStringLiteral("获取外网IP"));
  adverts_->setObjectName(QStringLiteral("广告列表"));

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
  search_->setEnabled(static_cast<bool>(context_.lookUpPublicAddress));
  connect(search_, &QPushButton::clicked, this, &SettingsWindow::SearchAddress);
}

SettingsWindow::~SettingsWindow() {
  context_.values.localIp = SaveLocalIp(context_.values.toolDir, context_.values.localIp);
}

void SettingsWindow::SearchAddress() {
  const auto found = SearchPublicAddress(context_.lookUpPublicAddress, [this](const std::string& answer) {
    address_->setText(ToQ(answer));
    QApplication::processEvents();  // each answer shows while the next service is asked
    return FromQ(address_->text());
  });
  if (found) context_.values.localIp = *found;
}

}  // namespace qx
