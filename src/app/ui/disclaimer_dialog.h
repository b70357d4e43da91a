#pragma once
// The disclaimer window 免责窗口: the text in 编辑框EX1, "同意" (按钮EX1) and "退出"
// (按钮EX2). How it was left is the start-up's answer.
#include <QDialog>

#include "app/startup.h"

class QPlainTextEdit;

namespace qx {

class DisclaimerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DisclaimerDialog(const QString& text, QWidget* parent = nullptr);

  // How the dialog was left, with the shown text when accepted.
  DisclaimerResult Result() const;

 private:
  QPlainTextEdit* text_;
  DisclaimerAnswer answer_ = DisclaimerAnswer::Closed;
};

// Shows the dialog modally and answers for the start-up.
DisclaimerResult RunDisclaimerDialog(const std::string& text);

}  // namespace qx
