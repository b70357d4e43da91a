#pragma once
// A combo box whose items are rebuilt each time its list drops down (preset lists).
#include <QComboBox>
#include <functional>

namespace qx {

class DropDownCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

  // Runs before the list shows.
  std::function<void()> beforeDropDown;

  void showPopup() override {
    if (beforeDropDown) beforeDropDown();
    QComboBox::showPopup();
  }
};

}  // namespace qx
