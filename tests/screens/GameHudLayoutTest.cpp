// The game screen's display as a player sees it, on phones, a tablet and a desktop window: everything
// on screen, bars clear of the board at every size, buttons large enough and apart, the banner centred
// over the board with its lines on its plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "HudStage.h"

namespace tessarine {
namespace {

using testsupport::HudStage;

// A box a little smaller than the rectangle, so that rectangles that merely touch do not overlap.
bool overlap(const PixelRect& a, const PixelRect& b) {
  constexpr float kTouch = 0.5F;
  return a.left + kTouch < b.right && b.left + kTouch < a.right && a.bottom + kTouch < b.top && b.bottom + kTouch < a.top;
}
bool inside(const PixelRect& inner, const PixelRect& outer) {
  constexpr float kSlack = 0.5F;
  return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack && inner.bottom >= outer.bottom - kSlack &&
         inner.top <= outer.top + kSlack;
}

// A screen more than one and a half times as wide as high, without a banner band: the board takes the
// whole height and the display stands beside it.
bool besideTheBoard(int width, int height, bool banner) { return !banner && width * 2 > height * 3; }

// Where the board's grid stands on the screen: the layout fits the m x (m + 2) cells within the
// visible width with half a cell at each side and within 75 % of the height (the whole height on a wide
// screen), around the centre.
PixelRect boardGrid(int mazeSize, int width, int height, bool banner) {
  constexpr float kHalfHeight = 5.0F;
  const float m = static_cast<float>(mazeSize);
  const float halfWidth = kHalfHeight * static_cast<float>(width) / static_cast<float>(height);
  const float heightShare = besideTheBoard(width, height, banner) ? 1.0F : 0.75F;
  const float scale = std::min(2.0F * halfWidth / (m + 1.0F), 2.0F * heightShare * kHalfHeight / (m + 2.5F));
  const float pixelsPerUnit = static_cast<float>(height) / (2.0F * kHalfHeight);
  const float halfGridWidth = m * scale * 0.5F * pixelsPerUnit;
  const float halfGridHeight = (m + 2.0F) * scale * 0.5F * pixelsPerUnit;
  const float cx = static_cast<float>(width) * 0.5F;
  const float cy = static_cast<float>(height) * 0.5F;
  return {cx - halfGridWidth, cy - halfGridHeight, cx + halfGridWidth, cy + halfGridHeight};
}

struct Screen {
  int width;
  int height;
  bool banner = true;  // whether the platform shows a banner advert at the top
};
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.width << "x" << screen.height << (screen.banner ? " with a banner" : " without a banner");
}

class Layout : public HudStage, public ::testing::WithParamInterface<Screen> {
 protected:
  // A solved milestone level with its banner fully shown and the share branding switched on, as on the
  // frame a share captures: everything the display can show at once.
  void showEverything() {
    bannersOnScreen = GetParam().banner;
    enterGame(GameDifficulty::Medium, nullptr, GetParam().width, GetParam().height);
    solveLevel(1000);
    runner->frames(60);
    runner->runtime().find("Share Logo")->get<UiImage>()->setEnabled(true);
    runner->runtime().find("Share Text")->get<UiText>()->setEnabled(true);
    runner->frame();
  }
  PixelRect rectOf(const std::string& name, UiDraw::Kind kind = UiDraw::Kind::Image) const {
    const RecordedUi* element = runner->lastFrame().uiElement(name, kind);
    EXPECT_NE(element, nullptr) << name << " was not drawn";
    return element ? element->rect : PixelRect{};
  }
  bool beside() const { return besideTheBoard(GetParam().width, GetParam().height, GetParam().banner); }
  PixelRect screen() const { return {0.0F, 0.0F, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }
  float scale() const { return runner->runtime().uiScale(); }
};

TEST_P(Layout, EverythingShownLiesOnTheScreen) {
  showEverything();
  ASSERT_FALSE(runner->lastFrame().ui.empty());
  for (const RecordedUi& element : runner->lastFrame().ui) EXPECT_TRUE(inside(element.rect, screen())) << element.object;
}

TEST_P(Layout, TheBarsStayClearOfTheBoardAtEverySize) {
  showEverything();
  const PixelRect header = rectOf("Header");
  const PixelRect bar = rectOf("Bottom Bar");
  const PixelRect headerEdge = rectOf("Header Edge");
  const PixelRect barEdge = rectOf("Bottom Bar Edge");
  for (int mazeSize : {3, 5, 7}) {
    const PixelRect grid = boardGrid(mazeSize, GetParam().width, GetParam().height, GetParam().banner);
    for (const PixelRect& part : {header, bar, headerEdge, barEdge}) EXPECT_FALSE(overlap(part, grid)) << "maze " << mazeSize;
  }
  // The edges face the board: under the header and over the bar, or beside the columns on a wide screen.
  EXPECT_FALSE(overlap(headerEdge, header));
  EXPECT_TRUE(beside() ? headerEdge.left >= header.right - 0.5F : headerEdge.top <= header.bottom + 0.5F);
  EXPECT_TRUE(beside() ? barEdge.right <= bar.left + 0.5F : barEdge.bottom >= bar.top - 0.5F);
}

// The main pipes run on under both bars, as if into the wall: nothing of them shows through.
TEST_P(Layout, TheBarsAreOpaque) {
  showEverything();
  for (const char* bar : {"Header", "Bottom Bar"}) {
    const RecordedUi* drawn = runner->lastFrame().uiElement(bar, UiDraw::Kind::Image);
    ASSERT_NE(drawn, nullptr) << bar;
    EXPECT_EQ(drawn->color.a, 1.0F) << bar;
  }
}

TEST_P(Layout, ButtonsAreLargeAndApart) {
  showEverything();
  const std::vector<std::string> names = {"Menu Button", "Sound Button", "Share Button", "Next Button"};
  const PixelRect bar = rectOf("Bottom Bar");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const PixelRect button = rectOf(names[i]);
    EXPECT_GE(button.width(), 88.0F * scale() - 0.5F) << names[i];
    EXPECT_GE(button.height(), 88.0F * scale() - 0.5F) << names[i];
    EXPECT_TRUE(inside(button, bar)) << names[i];
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_FALSE(overlap(button, rectOf(names[j]))) << names[i] << " / " << names[j];
  }
  EXPECT_GT(rectOf("Next Button").width(), rectOf("Menu Button").width()) << "the way on is the largest";
  EXPECT_TRUE(inside(rectOf("Next Label", UiDraw::Kind::Text), rectOf("Next Button")));
  EXPECT_FALSE(overlap(rectOf("Next Label", UiDraw::Kind::Text), rectOf("Next Icon")));
}

TEST_P(Layout, TheHeaderLinesAndTheShareBrandingDoNotCollide) {
  if (!GetParam().banner) GTEST_SKIP() << "without a banner band the branding stands under the header (TheTitleRowTakesTheTop)";
  showEverything();
  const PixelRect header = rectOf("Header");
  const std::vector<PixelRect> parts = {rectOf("Title", UiDraw::Kind::Text), rectOf("Level Line", UiDraw::Kind::Text), rectOf("Share Logo"),
                                        rectOf("Share Text", UiDraw::Kind::Text)};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(inside(parts[i], header)) << i;
    for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(overlap(parts[i], parts[j])) << i << " / " << j;
  }
  EXPECT_LT(parts[0].right, parts[1].left) << "the title beside the level line";
  // The title and the level line stay below the band where the banner advertisement shows in play;
  // the share branding stands in that band (the banner is not in a captured frame).
  const float band = header.top - 75.0F * runner->runtime().uiScale();
  EXPECT_LE(parts[0].top, band);
  EXPECT_LE(parts[1].top, band);
  EXPECT_GE(parts[2].bottom, band - 1.0F);
}

TEST_P(Layout, TheBannerIsCentredOverTheBoardWithItsLinesOnItsPlate) {
  showEverything();
  const PixelRect plate = rectOf("Banner");
  const Vec2 centre = screen().center();
  EXPECT_NEAR(plate.center().x, centre.x, 0.5F);
  EXPECT_NEAR(plate.center().y, centre.y, 0.5F);
  const std::vector<std::string> lines = {"Banner Message", "Banner Level", "Banner Line"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PixelRect line = rectOf(lines[i], UiDraw::Kind::Text);
    EXPECT_TRUE(inside(line, plate)) << lines[i];
    for (std::size_t j = i + 1; j < lines.size(); ++j) EXPECT_FALSE(overlap(line, rectOf(lines[j], UiDraw::Kind::Text)));
  }
  EXPECT_FALSE(overlap(plate, rectOf("Header")));
  EXPECT_FALSE(overlap(plate, rectOf("Bottom Bar")));
  // The starburst stands in the world at the board's resting place, drawn above the tiles.
  const RecordedSprite* rays = runner->lastFrame().sprite("Starburst");
  ASSERT_NE(rays, nullptr);
  EXPECT_EQ(rays->position, (Vec3{0.0F, 0.0F, 0.0F}));
  EXPECT_GT(rays->order, 3);
}

// Where the platform shows no banner (the desktop), the title row takes the band at the top and the
// header is no higher than its row; a shared screenshot's branding stands just under the header, clear of
// the lines, the main pipe and the board of every difficulty.
TEST_P(Layout, WithoutABannerTheTitleRowTakesTheTop) {
  if (GetParam().banner) GTEST_SKIP() << "with a banner band the row stands under it (TheHeaderLinesAndTheShareBrandingDoNotCollide)";
  if (beside()) GTEST_SKIP() << "on a wide screen the lines stand beside the board (OnAWideScreenTheDisplayStandsBesideTheBoard)";
  showEverything();
  const PixelRect header = rectOf("Header");
  const PixelRect title = rectOf("Title", UiDraw::Kind::Text);
  const PixelRect levelLine = rectOf("Level Line", UiDraw::Kind::Text);
  EXPECT_LE(header.height(), 90.0F * scale()) << "no empty band above the row";
  for (const PixelRect& line : {title, levelLine}) {
    EXPECT_TRUE(inside(line, header));
    EXPECT_GE(line.top, header.top - 20.0F * scale()) << "the row is at the top";
  }
  EXPECT_LT(title.right, levelLine.left);
  const std::vector<PixelRect> branding = {rectOf("Share Logo"), rectOf("Share Text", UiDraw::Kind::Text)};
  const float middle = screen().center().x;
  for (const PixelRect& part : branding) {
    EXPECT_TRUE(inside(part, screen()));
    EXPECT_LE(part.top, header.bottom) << "under the header";
    EXPECT_LT(part.right, middle - 20.0F * scale()) << "clear of the main pipe in the middle";
    for (int mazeSize : {3, 5, 7})
      EXPECT_FALSE(overlap(part, boardGrid(mazeSize, GetParam().width, GetParam().height, GetParam().banner))) << "maze " << mazeSize;
  }
  EXPECT_FALSE(overlap(branding[0], branding[1]));
}

// A phone on its side (844 x 390 at three device pixels to the CSS pixel) or a wide window: the board
// takes the height, the lines stand in a column at its left, the buttons in one at its right, and on
// the phone the pieces keep at least 40 CSS pixels and the text at least 12.
TEST_P(Layout, OnAWideScreenTheDisplayStandsBesideTheBoard) {
  if (!beside()) GTEST_SKIP() << "the board stands between the bars on this screen";
  showEverything();
  const PixelRect header = rectOf("Header");
  const PixelRect bar = rectOf("Bottom Bar");
  for (int mazeSize : {3, 5, 7}) {
    const PixelRect grid = boardGrid(mazeSize, GetParam().width, GetParam().height, false);
    EXPECT_LE(header.right, grid.left + 0.5F) << "maze " << mazeSize;
    EXPECT_GE(bar.left, grid.right - 0.5F) << "maze " << mazeSize;
  }
  for (const char* line : {"Title", "Level Line", "Stats Line"}) EXPECT_TRUE(inside(rectOf(line, UiDraw::Kind::Text), header)) << line;
  EXPECT_LT(rectOf("Title", UiDraw::Kind::Text).bottom, header.top) << "the lines start at the top";
  if (GetParam().width == 2532) {
    const float cssPixel = 3.0F;
    const float hardCell = boardGrid(7, GetParam().width, GetParam().height, false).height() / 9.0F;
    EXPECT_GE(hardCell, 40.0F * cssPixel) << "Hard pieces on a phone on its side";
    const RecordedUi* stats = runner->lastFrame().uiElement("Stats Line", UiDraw::Kind::Text);
    ASSERT_NE(stats, nullptr);
    EXPECT_GE(stats->fontSize, 12.0F * cssPixel) << "the smallest text on a phone on its side";
  }
}

// The board's tools stand in a row of their own, clear of the board of every difficulty, wherever the
// screen leaves a band for them: on every phone taller than 16:9 (390 x 844 among them), and without a
// banner band at every size. Only a 16:9 screen (or a squatter one) that also shows a banner advert has
// no such band, and there the row takes the larger of the two.
TEST_P(Layout, TheToolRowStaysClearOfTheBoardWhereverTheScreenLeavesRoom) {
  const Screen shown = GetParam();
  const float referenceHeight = static_cast<float>(shown.height) / std::min(shown.width / 540.0F, shown.height / 960.0F);
  if (shown.banner && referenceHeight < 1000.0F) GTEST_SKIP() << "no band beside the board on this screen";
  showEverything();
  const PixelRect row = rectOf("Tool Row");
  for (int mazeSize : {3, 5, 7})
    EXPECT_FALSE(overlap(row, boardGrid(mazeSize, shown.width, shown.height, shown.banner))) << "maze " << mazeSize;
  EXPECT_FALSE(overlap(row, rectOf("Header")));
  EXPECT_FALSE(overlap(row, rectOf("Bottom Bar")));
  const std::vector<std::string> names = {"Undo Button", "Redo Button", "Restart Button", "Unlock All Button", "Lock Button"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const PixelRect button = rectOf(names[i]);
    EXPECT_TRUE(inside(button, row)) << names[i];
    EXPECT_GE(button.height(), 48.0F * scale() - 0.5F) << names[i] << ": large enough for a finger";
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_FALSE(overlap(button, rectOf(names[j]))) << names[i] << " / " << names[j];
  }
}

std::string screenName(const ::testing::TestParamInfo<Screen>& screenInfo) {
  return std::to_string(screenInfo.param.width) + "x" + std::to_string(screenInfo.param.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Screen{540, 960}, Screen{390, 844}, Screen{1080, 1920}, Screen{720, 1280}, Screen{540, 1170},
                                           Screen{768, 1024}, Screen{1280, 720}, Screen{2532, 1170}),
                         screenName);
INSTANTIATE_TEST_SUITE_P(ScreensWithoutBanner, Layout,
                         ::testing::Values(Screen{540, 960, false}, Screen{390, 844, false}, Screen{540, 1170, false},
                                           Screen{768, 1024, false}, Screen{1280, 720, false}, Screen{1920, 1080, false},
                                           Screen{2532, 1170, false}),
                         screenName);

}  // namespace
}  // namespace tessarine
