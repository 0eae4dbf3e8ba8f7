// The greedy placement on small fixtures: the first free place round the dot, the disc's
// edge, and a label left out when nothing is free.
#include "map/label_placement.h"

#include <gtest/gtest.h>

namespace beam {
namespace {

constexpr LabelArea kArea{0, 0, 100};

Box dotBox(double x, double y, double r) {
  return {x - r, y - r, x + r, y + r};
}

TEST(LabelPlacement, PutsALabelRightOfItsDotWhenThatIsFree) {
  const LabelRequest label{0, 0, 1, 10, 4};
  const Box dots[] = {dotBox(0, 0, 1)};
  const auto placed = placeLabels({&label, 1}, dots, kArea);
  ASSERT_TRUE(placed[0]);
  EXPECT_GT(placed[0]->left, 1);
  EXPECT_DOUBLE_EQ(placed[0]->top + 2, 0);  // centred on the dot's height
}

TEST(LabelPlacement, MovesALabelOffAnotherLabelAndOffDots) {
  // The second dot's right-hand place is taken by the first dot's label: it goes left.
  const LabelRequest labels[] = {{0, 0, 1, 10, 4}, {5, 0, 1, 10, 4}};
  const Box dots[] = {dotBox(0, 0, 1), dotBox(5, 0, 1)};
  const auto placed = placeLabels(labels, dots, kArea);
  ASSERT_TRUE(placed[0] && placed[1]);
  EXPECT_FALSE(placed[0]->overlaps(*placed[1]));
  for (const auto& box : placed) {
    for (const Box& dot : dots)
      EXPECT_FALSE(box->overlaps(dot));
  }
}

TEST(LabelPlacement, PassesOverAPlaceNearerAnotherDotThanItsOwn) {
  // A dot just over the right-hand box, clear of it but nearer to it than its own dot:
  // there the label would read as the other place's.
  const LabelRequest label{0, 0, 1, 10, 4};
  const Box dots[] = {dotBox(0, 0, 1), dotBox(4, 3, 0.5)};
  const auto placed = placeLabels({&label, 1}, dots, kArea);
  ASSERT_TRUE(placed[0]);
  EXPECT_LT(placed[0]->right, 0);
}

TEST(LabelPlacement, KeepsLabelsInsideTheDisc) {
  // At the disc's east edge the right-hand place would stick out.
  const LabelRequest label{97, 0, 1, 10, 4};
  const auto placed = placeLabels({&label, 1}, {}, kArea);
  ASSERT_TRUE(placed[0]);
  EXPECT_LT(placed[0]->right, 97);
}

TEST(LabelPlacement, LeavesOutALabelWithNoFreePlace) {
  // A dot ringed by dots: every place round it is taken.
  std::vector<Box> dots{dotBox(0, 0, 1)};
  for (double x = -30; x <= 30; x += 3) {
    for (double y = -12; y <= 12; y += 3) {
      if (x != 0 || y != 0) dots.push_back(dotBox(x, y, 1.2));
    }
  }
  const LabelRequest labels[] = {{0, 0, 1, 10, 4}, {60, 0, 1, 10, 4}};
  const auto placed = placeLabels(labels, dots, kArea);
  EXPECT_FALSE(placed[0]);
  EXPECT_TRUE(placed[1]);
}

}  // namespace
}  // namespace beam
