/*
 * Checks DockStep, which takes the screen, the cursor, the window's top-left and its size, and
 * returns the next top-left. The table runs one step per case on a 1920 × 1080 screen with a 200 ×
 * 300 window. A second test chains steps to show a hidden window coming back and then staying.
 */
#include "app/edge_docking.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct DockCase {
  const char* name;
  ScreenPoint cursor;
  ScreenPoint topLeft;
  ScreenPoint expected;
};

// Screen 1920 × 1080, window 200 × 300 throughout.
constexpr WindowSize kScreen{1920, 1080};
constexpr WindowSize kWindow{200, 300};

class DockRule : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockRule, MovesOnlyWindowsTouchingAnEdge) {
  const DockCase& c = GetParam();
  EXPECT_EQ(DockStep({kScreen, c.cursor, c.topLeft, kWindow}), c.expected);
}

// Hiding leaves one pixel on screen. On the left x becomes -199, so column 0 of the 200-wide
// window remains; on the right x becomes 1919. A window at x = 1 snaps to 0 only when the cursor
// is inside it. A cursor at (200, 300) counts as outside a window at (0, 0).
INSTANTIATE_TEST_SUITE_P(Rounds, DockRule,
                         ::testing::Values(DockCase{"MiddleCursorAway", {10, 10}, {800, 400}, {800, 400}},
                                           DockCase{"MiddleCursorInside", {900, 500}, {800, 400}, {800, 400}},
                                           DockCase{"LeftEdgeHides", {900, 500}, {0, 400}, {-199, 400}},
                                           DockCase{"DraggedPastLeftHides", {900, 500}, {-40, 400}, {-199, 400}},
                                           DockCase{"LeftStripShows", {0, 500}, {-199, 400}, {0, 400}},
                                           DockCase{"NearLeftInsideSnaps", {50, 500}, {1, 400}, {0, 400}},
                                           DockCase{"NearLeftAwayStays", {900, 500}, {1, 400}, {1, 400}},
                                           DockCase{"TopEdgeHides", {900, 500}, {800, 0}, {800, -299}},
                                           DockCase{"TopStripShows", {900, 0}, {800, -299}, {800, 0}},
                                           DockCase{"RightEdgeHides", {10, 10}, {1720, 400}, {1919, 400}},
                                           DockCase{"RightStripShows", {1919, 500}, {1919, 400}, {1720, 400}},
                                           DockCase{"BottomEdgeHides", {10, 10}, {800, 780}, {800, 1079}},
                                           DockCase{"BottomStripShows", {900, 1079}, {800, 1079}, {800, 780}},
                                           DockCase{"CornerHidesBothWays", {900, 500}, {0, 0}, {-199, -299}},
                                           DockCase{"CornerStripShowsBothWays", {0, 0}, {-199, -299}, {0, 0}},
                                           DockCase{
                                               "RightAndBottomBordersAreOutside", {200, 300}, {0, 0}, {-199, -299}},
                                           DockCase{"LeftAndTopBordersAreInside", {0, 0}, {0, 0}, {0, 0}}),
                         [](const ::testing::TestParamInfo<DockCase>& info) { return std::string(info.param.name); });

// The cursor at x 0 lies on the one-pixel strip, so the window shows within one step. Once it is
// shown with the cursor inside, it is not hidden again.
TEST(DockRule, ALeftStripComesBackWithinOneRound) {
  ScreenPoint place{0, 400};
  place = DockStep({kScreen, {900, 500}, place, kWindow});  // cursor leaves
  ASSERT_EQ(place, (ScreenPoint{-199, 400}));
  place = DockStep({kScreen, {0, 450}, place, kWindow});  // cursor on the strip
  EXPECT_EQ(place, (ScreenPoint{0, 400}));
  EXPECT_EQ(DockStep({kScreen, {0, 450}, place, kWindow}), place);  // and stays
}

}  // namespace
}  // namespace qx
