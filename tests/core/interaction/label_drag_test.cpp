/*
 * Drives the label drag through a pointer state: LabelPress stores the grab point, LabelMove turns
 * a pointer position into a new label place or nothing, and LabelRelease ends the drag.
 * KeepLabelInside is checked apart from the pointer, as the correction for a label that has come
 * to reach the right border.
 */
#include "core/interaction/label_drag.h"

#include <gtest/gtest.h>

namespace tonplot {
namespace {

const ControlRect kImage{10, 10, 629, 301};

TEST(LabelMove, MovesOnlyWhileTheLabelStaysStrictlyInsideTheImage) {
  struct Case {
    const char* name;
    int dx;
    int dy;
    bool moves;
  };
  // A 70 x 13 label at (100, 100), grabbed at (5, 4): it may reach left 11 ... 568, top 11 ... 297.
  const Case cases[] = {
      {"within", 50, 20, true},
      {"leftmost", 11 - 100, 0, true},
      {"onto the left edge", 10 - 100, 0, false},
      {"rightmost", 568 - 100, 0, true},
      {"onto the right edge", 569 - 100, 0, false},
      {"topmost", 0, 11 - 100, true},
      {"onto the top edge", 0, 10 - 100, false},
      {"lowest", 0, 297 - 100, true},
      {"onto the bottom edge", 0, 298 - 100, false},
      {"fast drag far past the border", 5000, 0, false},
      {"fine across, out downwards", 30, 400, false},
  };
  // The pointer goes to the grab point plus (dx, dy), so the label has to shift by just that much:
  // dx 50 takes left from 100 to 150.
  for (const Case& c : cases) {
    PointerState p;
    LabelPress(p, true, 5, 4);
    const ControlRect label{100, 100, 70, 13};
    const auto moved = LabelMove(p, label, kImage, 5 + c.dx, 4 + c.dy);
    ASSERT_EQ(moved.has_value(), c.moves) << c.name;
    if (c.moves) {
      EXPECT_EQ(moved->left, 100 + c.dx) << c.name;
      EXPECT_EQ(moved->top, 100 + c.dy) << c.name;
    }
  }
}

TEST(KeepLabelInside, PullsBackOnlyALabelThatReachesTheRightBorder) {
  struct Case {
    const char* name;
    int left;
    int width;
    int expected;
  };
  // The image spans 10 ... 638; a label of width w may end at left 638 - w at the most.
  const Case cases[] = {
      {"well inside", 80, 70, 80},
      {"rightmost place kept", 568, 70, 568},
      {"touching the border", 569, 70, 568},
      {"caption grew past the border", 560, 120, 518},
      {"left of the image, ending inside", 0, 70, 0},
      {"wider than the image", 80, 700, 11},
      {"at the end of the int range", 2147483647, 70, 568},
      {"at the start of the int range", -2147483647 - 1, 70, -2147483647 - 1},
  };
  // The limit is 10 + 629 - 1 = 638, so width 120 gives 518. Width 700 would give -62 and stops at
  // 11 instead. At the top of the int range left + width does not fit an int.
  for (const Case& c : cases) EXPECT_EQ(KeepLabelInside({c.left, 40, c.width, 13}, kImage), c.expected) << c.name;
}

TEST(LabelMove, OnlyALeftPressStartsADragAndAnyReleaseEndsIt) {
  const ControlRect label{100, 100, 70, 13};
  PointerState p;
  LabelPress(p, false, 5, 4);
  EXPECT_EQ(p.LastPointerX, 5);
  EXPECT_FALSE(LabelMove(p, label, kImage, 25, 4).has_value());

  // The same move as after the right press now gives a place, so the button alone made the
  // difference.
  LabelPress(p, true, 5, 4);
  ASSERT_TRUE(LabelMove(p, label, kImage, 25, 4).has_value());
  LabelRelease(p);
  EXPECT_FALSE(LabelMove(p, label, kImage, 25, 4).has_value());
}

}  // namespace
}  // namespace tonplot
