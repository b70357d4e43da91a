#include "app/edge_docking.h"

namespace qx {
namespace {

// Left/top is inclusive, right/bottom exclusive, as for a window rectangle.
bool Contains(const DockRound& r) {
  return r.cursor.x >= r.topLeft.x && r.cursor.x < r.topLeft.x + r.window.width && r.cursor.y >= r.topLeft.y &&
         r.cursor.y < r.topLeft.y + r.window.height;
}

// One axis: position p of a window of extent w on a screen of extent s.
int Hide(int p, int w, int s) {
  if (p < 1) p = 1 - w;
  if (p >= s - w) p = s - 1;
  return p;
}

int Show(int p, int w, int s) {
  if (p < 2) p = 0;
  if (p >= s - w) p = s - w;
  return p;
}

}  // namespace

ScreenPoint DockStep(const DockRound& round) {
  const auto axis = Contains(round) ? Show : Hide;
  return {axis(round.topLeft.x, round.window.width, round.screen.width),
          axis(round.topLeft.y, round.window.height, round.screen.height)};
}

}  // namespace qx
