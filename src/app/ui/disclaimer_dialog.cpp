/*
 * Builds the modal disclaimer window and turns how it was left into a DisclaimerResult for the
 * start-up. The constructor fills a read-only edit box with the text and wires the two buttons to
 * record Accepted or Refused before closing. Any other way out leaves answer_ at Closed.
 * RunDisclaimerDialog calls exec() first and reads Result() only after the dialog has ended.
 */
#include "app/ui/disclaimer_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/tool_icon.h"
#include "common/ui/qt_text.h"

namespace qx {

DisclaimerDialog::DisclaimerDialog(const QString& text, QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("免责窗口"));
  setWindowTitle(QStringLiteral("免责声明"));
  setWindowIcon(ToolIcon());
  text_->setObjectName(QStringLiteral("编辑框EX1"));
  text_->setReadOnly(true);
  // CR LF pairs become LF here, and Result turns each LF back into CR LF, so "a\r\nb" comes back
  // as "a\r\nb".
  text_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  auto* agree = new QPushButton(QStringLiteral("同意"), this);
  agree->setObjectName(QStringLiteral("按钮EX1"));
  auto* quit = new QPushButton(QStringLiteral("退出"), this);
  quit->setObjectName(QStringLiteral("按钮EX2"));
  agree->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(agree);
  buttons->addWidget(quit);
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("窗口EX1"));
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(text_, 1);
  inner->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  resize(480, 360);

  connect(agree, &QPushButton::clicked, this, [this] {
    answer_ = DisclaimerAnswer::Accepted;
    accept();
  });
  connect(quit, &QPushButton::clicked, this, [this] {
    answer_ = DisclaimerAnswer::Refused;
    reject();
  });
}

DisclaimerResult DisclaimerDialog::Result() const {
  // Refused or Closed carries no text, whatever the box holds.
  if (answer_ != DisclaimerAnswer::Accepted) return {answer_, {}};
  // Line breaks as written to the file: CR LF (the edit box holds LF).
  QString shown = text_->toPlainText();
  shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return {answer_, FromQ(shown)};
}

DisclaimerResult RunDisclaimerDialog(const std::string& text) {
  DisclaimerDialog dialog(ToQ(text));
  dialog.exec();
  return dialog.Result();
}

}  // namespace qx
