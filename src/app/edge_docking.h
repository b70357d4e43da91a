#pragma once
// The main window's edge docking: a window touching a screen edge slides out of sight
// (a 1-pixel strip stays) when the cursor leaves it and comes back when the cursor
// returns to the strip. One round of the keeper, as a pure function.
#include "tool/tool_settings.h"

namespace qx {

struct DockRound {
  WindowSize screen;    // SW, SH (primary screen)
  ScreenPoint cursor;   // global cursor position
  ScreenPoint topLeft;  // L, T of the window frame
  WindowSize window;    // W, H of the window frame
};

// The window's top-left after the round; the same point when it stays where it is.
ScreenPoint DockStep(const DockRound& round);

}  // namespace qx
