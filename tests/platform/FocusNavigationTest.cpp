// Where the keyboard focus goes between buttons: Tab round the interface's order, an arrow to the
// nearest button on its side, preferring the one in line.
#include "platform/runtime/FocusNavigation.h"

#include <gtest/gtest.h>

namespace tessarine {
namespace {

// A column of three wide buttons over a row of two small ones, and one more wide button under them, as
// the main menu's Daily and Records sit between Hard and More (y grows upwards).
PixelRect box(float x, float y, float w, float h) { return {x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }
const std::vector<PixelRect> kButtons = {box(270, 700, 380, 90), box(270, 590, 380, 90), box(270, 480, 380, 90),
                                         box(150, 300, 90, 90),  box(390, 300, 90, 90),  box(270, 190, 380, 90)};

TEST(FocusNavigation, TabWalksTheOrderRoundAndShiftTabBack) {
  EXPECT_EQ(focusAfter(kButtons, 0, FocusStep::Next), 1U);
  EXPECT_EQ(focusAfter(kButtons, 5, FocusStep::Next), 0U);
  EXPECT_EQ(focusAfter(kButtons, 0, FocusStep::Previous), 5U);
}

TEST(FocusNavigation, AnArrowGoesToTheNearestButtonOnItsSideInLineFirstAndStaysAtTheEdge) {
  struct Case {
    std::size_t from;
    FocusStep step;
    std::size_t to;
  };
  const Case cases[] = {
      {0, FocusStep::Down, 1}, {1, FocusStep::Down, 2}, {2, FocusStep::Up, 1}, {2, FocusStep::Down, 3}, {3, FocusStep::Right, 4},
      {4, FocusStep::Left, 3}, {4, FocusStep::Up, 2},   {0, FocusStep::Up, 0}, {3, FocusStep::Left, 3}, {1, FocusStep::Right, 1},
      {3, FocusStep::Down, 5}, {4, FocusStep::Down, 5}, {5, FocusStep::Up, 3}, {5, FocusStep::Down, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(focusAfter(kButtons, c.from, c.step), c.to) << c.from << " " << static_cast<int>(c.step);
}

TEST(FocusNavigation, NoButtonsOrAFocusOutsideTheListStartsAtTheFirst) {
  EXPECT_EQ(focusAfter({}, 0, FocusStep::Next), 0U);
  EXPECT_EQ(focusAfter(kButtons, 9, FocusStep::Down), 0U);
}

}  // namespace
}  // namespace tessarine
