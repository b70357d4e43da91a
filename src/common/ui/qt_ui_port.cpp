/*
 * Implements UiPort with Qt: each call converts its UTF-8 arguments with ToQ (DialogText also
 * turning CR LF into LF), runs a modal Qt dialog parented to the active window, and converts the
 * answer back with FromQ or, for chosen paths, ToolPathFromHost. Post hands closures to the
 * application object's event queue.
 */
#include "common/ui/qt_ui_port.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include "common/paths/host_path.h"
#include "common/ui/notice_popup.h"
#include "common/ui/qt_text.h"

namespace qx {
namespace {

// Texts of the tool are written with CR LF line breaks; Qt breaks at LF.
QString DialogText(const std::string& text) { return ToQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Null when no window of the application is active; Qt then shows the dialog as a top-level
// window.
QWidget* DialogParent() { return QApplication::activeWindow(); }

}  // namespace

void QtUiPort::Post(std::function<void()> closure) {
  // Without an application object there is no event loop to run the closure, so it is dropped.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(closure), Qt::QueuedConnection);
}

void QtUiPort::ShowNotice(const std::string& text) { NoticePopup::Show(DialogText(text)); }

void QtUiPort::MessageBox(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Information, ToQ(title), DialogText(text), QMessageBox::Ok, DialogParent());
  box.setObjectName(QStringLiteral("信息框"));
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.exec();
}

bool QtUiPort::AskYesNo(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Question, ToQ(title), DialogText(text), QMessageBox::Yes | QMessageBox::No,
                  DialogParent());
  box.setObjectName(QStringLiteral("询问框"));
  box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
  box.button(QMessageBox::No)->setText(QStringLiteral("否"));
  // No is the default, so Enter answers No.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtUiPort::AskText(const std::string& prompt, const std::string& suggestion) {
  QInputDialog dialog(DialogParent());
  dialog.setObjectName(QStringLiteral("输入框"));
  dialog.setWindowTitle(QStringLiteral("QX综合工具"));
  dialog.setLabelText(DialogText(prompt));
  dialog.setTextValue(ToQ(suggestion));
  dialog.setOkButtonText(QStringLiteral("确定"));
  dialog.setCancelButtonText(QStringLiteral("取消"));
  // Cancel gives nullopt, while accepting an empty field gives an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQ(dialog.textValue());
}

std::string QtUiPort::ChooseFolder(const std::string& title) {
  const QString folder = QFileDialog::getExistingDirectory(DialogParent(), ToQ(title));
  // A cancelled chooser yields an empty QString, passed on as empty text.
  return folder.isEmpty() ? std::string() : ToolPathFromHost(folder);
}

std::string QtUiPort::ChooseSaveFile(const std::string& title, const std::string& filter,
                                     const std::string& suggestion) {
  // An absolute suggestion is resolved to its host path so the dialog opens there; a relative one,
  // such as a bare file name, goes to Qt as it stands.
  const QString start = IsAbsolutePath(suggestion) ? ToQ(ResolveHostPath(suggestion)) : ToQ(suggestion);
  const QString file = QFileDialog::getSaveFileName(DialogParent(), ToQ(title), start, QtFileFilter(filter));
  return file.isEmpty() ? std::string() : ToolPathFromHost(file);
}

std::string QtUiPort::ChooseOpenFile(const std::string& title, const std::string& filter) {
  const QString file = QFileDialog::getOpenFileName(DialogParent(), ToQ(title), {}, QtFileFilter(filter));
  return file.isEmpty() ? std::string() : ToolPathFromHost(file);
}

void QtUiPort::ProcessEvents() { QApplication::processEvents(); }

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = ToQ(filter).split(QLatin1Char('|'));
  // Text without '|' is taken as a ready Qt filter.
  if (parts.size() < 2) return ToQ(filter);
  QStringList filters;
  // Steps over name/pattern pairs; an unpaired last part is dropped, and ';' between patterns
  // becomes a space, e.g. "A|*.a;*.b" gives "A (*.a *.b)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
  return filters.join(QStringLiteral(";;"));
}

}  // namespace qx
