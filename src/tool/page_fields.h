#pragma once
// What one control of a page holds, as plain data: an edit box, a check box, a combo box.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

using Argb = std::uint32_t;
inline constexpr Argb kNeutralColour = 0xFE000000;  // port not checked
inline constexpr Argb kTakenColour = 0xFFFF0000;    // port in use; server not running
inline constexpr Argb kFreeColour = 0xFF008000;     // port free
inline constexpr Argb kRunningColour = 0xFF0000FF;  // server running

struct TextBox {
  std::string text;
  bool enabled = true;
  Argb colour = kNeutralColour;
};

struct CheckBox {
  bool checked = false;
  bool enabled = true;
};

// An editable combo box: the text shown and the item list it drops down.
struct EditCombo {
  std::string text;
  std::vector<std::string> items;
  bool enabled = true;
};

}  // namespace qx
