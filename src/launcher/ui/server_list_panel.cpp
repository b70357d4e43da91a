/*
 * Builds the 生成列表 page and moves its state between the controls and a ServerListPage. The
 * constructor creates the named controls, lays them out and connects each button click and combo
 * choice to an operation passed to run_, which applies it to the window's page state. Load shows a
 * page in the controls and changes only what differs. Store reads every control back.
 */
#include "launcher/ui/server_list_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/combo_state.h"
#include "common/ui/hover_tip.h"
#include "common/ui/qt_text.h"
#include "launcher/launcher_pages.h"
#include "launcher/server_list/server_list.h"

namespace qx {

ServerListPanel::ServerListPanel(RunOperation run, QWidget* parent) : QWidget(parent), run_(std::move(run)) {
  setObjectName(QStringLiteral("生成列表"));
  name_ = Field("引擎_列表_名称", "{名称}");
  serverIp_ = Field("引擎_列表_服务端IP", "{服务端IP}");
  serverPort_ = Field("引擎_列表_服务端端口", "{服务端端口}");
  microIp_ = Field("引擎_列表_微端IP", "{微端IP}");
  microPort_ = Field("引擎_列表_微端端口", "{微端端口}");
  template_ = new QComboBox(this);
  template_->setObjectName(QStringLiteral("引擎_列表_模板"));
  // Editable, so a template name can be typed as well as chosen; Store reads currentText, which is
  // then the typed text.
  template_->setEditable(true);
  template_->setEditText(ToQ(kInitialTemplateName));
  history_ = new QComboBox(this);
  history_->setObjectName(QStringLiteral("引擎_列表_微端记录"));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("引擎_列表_文本"));

  // activated fires only on a user's choice, not on programmatic changes, so refilling the combo
  // in Load runs no operation.
  connect(template_, &QComboBox::activated, this, [this] { run_(ChooseListTemplate); });
  connect(history_, &QComboBox::activated, this, [this](int index) {
    // The chosen item's text is copied before run_, so the operation gets that address by value,
    // whatever the combo holds when it runs.
    const std::string address = FromQ(history_->itemText(index));
    run_([address](LauncherPages& page, const EngineContext&, UiPort&) { ChooseMicroAddress(page, address); });
  });

  auto* fields = new QGridLayout;
  const auto labelled = [this, fields](int row, int column, const char* label, QWidget* field) {
    fields->addWidget(new QLabel(ToQ(label), this), row, column);
    fields->addWidget(field, row, column + 1);
  };
  labelled(0, 0, "名称", name_);
  labelled(1, 0, "服务端IP", serverIp_);
  labelled(1, 2, "服务端端口", serverPort_);
  labelled(2, 0, "微端IP", microIp_);
  labelled(2, 2, "微端端口", microPort_);
  labelled(3, 0, "列表模板", template_);
  labelled(3, 2, "微端记录", history_);
  // Spare width goes to column 1 and column 3 at 2:1, so the left-hand fields grow twice as fast
  // as the port and history fields.
  fields->setColumnStretch(1, 2);
  fields->setColumnStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* fill = Button("引擎_列表_快速填入", "快速填入", QuickFillServerList);
  HoverTip::Set(fill, ToQ(kQuickFillTip));
  QPushButton* generate = Button("引擎_列表_生成", "生成列表", GenerateServerList);
  HoverTip::Set(generate, ToQ(kGenerateTip));
  for (QPushButton* button : {Button("引擎_列表_保存模板", "保存模板", SaveListTemplate), fill, generate})
    buttons->addWidget(button);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  // Stretch 1 gives the template text all the spare height between the field grid and the button
  // bar.
  layout->addWidget(text_, 1);
  layout->addLayout(buttons);
}

QLineEdit* ServerListPanel::Field(const char* name, const char* placeholder) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromUtf8(name));
  box->setPlaceholderText(QString::fromUtf8(placeholder));
  return box;
}

QPushButton* ServerListPanel::Button(const char* name, const char* caption, const Operation& operation) {
  auto* button = new QPushButton(ToQ(caption), this);
  button->setObjectName(QString::fromUtf8(name));
  // The operation is captured by copy, so the caller's object need not outlive the button.
  connect(button, &QPushButton::clicked, this, [this, operation] { run_(operation); });
  return button;
}

void ServerListPanel::Load(const ServerListPage& page) {
  const std::pair<QLineEdit*, const TextBox*> boxes[] = {{name_, &page.名称},
                                                         {serverIp_, &page.服务端IP},
                                                         {serverPort_, &page.服务端端口},
                                                         {microIp_, &page.微端IP},
                                                         {microPort_, &page.微端端口}};
  // A box is written only when its text differs, so an unchanged box keeps its cursor, selection
  // and undo history.
  for (const auto& [box, state] : boxes)
    if (box->text() != ToQ(state->text)) box->setText(ToQ(state->text));
  ShowComboState(template_, page.模板);
  ShowComboState(history_, page.微端记录);
  QString text = ToQ(page.文本);
  // The page holds CR LF and the editor shows LF: "a CR LF b" appears as two lines, and Store
  // turns it back into "a CR LF b".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text_->toPlainText() != text) text_->setPlainText(text);
}

void ServerListPanel::Store(ServerListPage& page) const {
  page.名称.text = FromQ(name_->text());
  page.服务端IP.text = FromQ(serverIp_->text());
  page.服务端端口.text = FromQ(serverPort_->text());
  page.微端IP.text = FromQ(microIp_->text());
  page.微端端口.text = FromQ(microPort_->text());
  page.模板.text = FromQ(template_->currentText());
  page.微端记录.text = FromQ(history_->currentText());
  QString text = text_->toPlainText();
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));  // as the edit box of the template files holds it
  page.文本 = FromQ(text);
}

}  // namespace qx
