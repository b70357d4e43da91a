#pragma once
// An editable combo box shown from its page state (text, items, enabled), without the
// box signalling the change.
#include <QComboBox>
#include <QSignalBlocker>
#include <string>

#include "common/ui/qt_text.h"

namespace qx {

// State: any page struct with text, items and enabled (EditCombo).
template <typename State>
void ShowComboState(QComboBox* combo, const State& state) {
  const QSignalBlocker hold(combo);
  combo->clear();
  for (const std::string& item : state.items) combo->addItem(ToQ(item));
  combo->setEditText(ToQ(state.text));
  combo->setEnabled(state.enabled);
}

}  // namespace qx
