#pragma once
// An edit box and a check box shown from their page state (text, colour, checked,
// enabled), without the control signalling the change.
#include <QAbstractButton>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "common/ui/qt_text.h"
#include "tool/page_fields.h"

namespace qx {

inline void ShowBox(QLineEdit* edit, const TextBox& box) {
  const QSignalBlocker hold(edit);
  if (edit->text() != ToQ(box.text)) edit->setText(ToQ(box.text));
  edit->setEnabled(box.enabled);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, QColor::fromRgba(box.colour));
  edit->setPalette(palette);
}

inline void ShowCheck(QAbstractButton* button, const CheckBox& check) {
  const QSignalBlocker hold(button);
  // An option button of a group would refuse to be unchecked by itself.
  const bool exclusive = button->autoExclusive();
  button->setAutoExclusive(false);
  button->setChecked(check.checked);
  button->setAutoExclusive(exclusive);
  button->setEnabled(check.enabled);
}

}  // namespace qx
