// The desktop skips frames that look like the one on screen: what counts as a visible difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/desktop/ShownFrame.h"
#include "platform/runtime/DrawMarker.h"
#include "platform/runtime/OrthographicCamera.h"

namespace tessarine {
namespace {

constexpr float kPixel = 1.0F / 96.0F;

// A 540 x 960 window over 10 world units of height: 96 pixels to a unit. A turning background as large
// as the window's diagonal, one tile and one label.
class ShownFrameTest : public ::testing::Test {
 protected:
  ShownFrameTest() {
    frame.width = 540;
    frame.height = 960;
    frame.camera.halfHeight = 5.0F;
    SpriteDraw background;
    background.sprite = Sprite(&backgroundAsset);
    background.size = {1101.0F / 96.0F, 1101.0F / 96.0F};
    SpriteDraw tile;
    tile.sprite = Sprite(&tileAsset);
    tile.size = {0.7F, 0.7F};
    tile.position = {1.0F, 2.0F, 0.0F};
    tile.order = 1;
    frame.sprites = {background, tile};
    UiDraw label;
    label.kind = UiDraw::Kind::Text;
    label.rect = {10.0F, 10.0F, 200.0F, 40.0F};
    label.text = &words;
    frame.ui = {label};
  }

  // The frame as the runtime's draw step hands it on: its sprites placed on the screen by the camera.
  DrawList& placed() {
    OrthographicCamera::placeOnScreen(frame);
    return frame;
  }

  SpriteAsset backgroundAsset{"background/game", 1};
  SpriteAsset tileAsset{"tiles/ne", 2};
  std::string words = "level 1";
  DrawList frame;
  ShownFrame shown;
};

TEST_F(ShownFrameTest, AFrameIsShownFirstAndAgainOnlyOnceItLooksDifferent) {
  EXPECT_TRUE(shown.differsVisibly(placed()));
  shown.remember(placed());
  EXPECT_FALSE(shown.differsVisibly(placed()));
  shown.forget();  // the window was uncovered
  EXPECT_TRUE(shown.differsVisibly(placed()));
}

struct Change {
  const char* what;
  std::function<void(DrawList&, std::string&)> apply;
  bool visible;
};

class AChange : public ShownFrameTest, public ::testing::WithParamInterface<Change> {};

TEST_P(AChange, ShowsOnlyWhenAPointMovesAPixelOrAColourStepChanges) {
  shown.remember(placed());
  GetParam().apply(frame, words);
  EXPECT_EQ(shown.differsVisibly(placed()), GetParam().visible) << GetParam().what;
}

// The background's farthest visible point is the window's corner, 551 pixels from its centre: a turn
// of 0.1 degrees moves it 0.96 pixels, one of 0.11 degrees 1.06 pixels.
INSTANTIATE_TEST_SUITE_P(
    Changes, AChange,
    ::testing::Values(
        Change{"background turned 0.1 degrees", [](DrawList& f, std::string&) { f.sprites[0].rotation = 0.1F; }, false},
        Change{"background turned 0.11 degrees", [](DrawList& f, std::string&) { f.sprites[0].rotation = 0.11F; }, true},
        Change{"background turned a whole turn", [](DrawList& f, std::string&) { f.sprites[0].rotation = 360.0F; }, false},
        Change{"background turned back past zero", [](DrawList& f, std::string&) { f.sprites[0].rotation = -0.2F; }, true},
        Change{"tile moved half a pixel", [](DrawList& f, std::string&) { f.sprites[1].position.x += 0.5F * kPixel; }, false},
        Change{"tile moved a pixel", [](DrawList& f, std::string&) { f.sprites[1].position.y += 1.0F * kPixel; }, true},
        Change{"tile a quarter turn", [](DrawList& f, std::string&) { f.sprites[1].rotation = 90.0F; }, true},
        Change{"tile turned 1 degree: its corner moves 0.8 pixels", [](DrawList& f, std::string&) { f.sprites[1].rotation = 1.0F; }, false},
        Change{"tile grown by a pixel", [](DrawList& f, std::string&) { f.sprites[1].size.x += 1.0F * kPixel; }, true},
        Change{"tile faded a step", [](DrawList& f, std::string&) { f.sprites[1].tint.a = 254.0F / 255.0F; }, true},
        Change{"tile faded less than a step", [](DrawList& f, std::string&) { f.sprites[1].tint.a = 0.999F; }, false},
        Change{"tile given another picture", [](DrawList& f, std::string&) { f.sprites[1].sprite = f.sprites[0].sprite; }, true},
        Change{"a sprite fewer", [](DrawList& f, std::string&) { f.sprites.pop_back(); }, true},
        Change{"label's words", [](DrawList&, std::string& w) { w = "level 2"; }, true},
        Change{"label moved a third of a pixel", [](DrawList& f, std::string&) { f.ui[0].rect.left += 0.33F; }, false},
        Change{"label moved a pixel", [](DrawList& f, std::string&) { f.ui[0].rect.left += 1.0F; }, true},
        Change{"window resized", [](DrawList& f, std::string&) { f.width = 541; }, true},
        Change{"camera moved a pixel", [](DrawList& f, std::string&) { f.camera.center.y += 1.0F * kPixel; }, true}));

TEST_F(ShownFrameTest, SlowMotionAddsUpUntilItShows) {
  shown.remember(placed());
  // Two degrees a second at 60 frames a second: three sub-pixel steps are skipped, the fourth is shown.
  int framesUntilShown = 0;
  while (!shown.differsVisibly(placed())) {
    frame.sprites[0].rotation += 2.0F / 60.0F;
    ++framesUntilShown;
  }
  EXPECT_EQ(framesUntilShown, 4);
}

TEST_F(ShownFrameTest, TheStillSpritesAboveTheMovingOnesAreFound) {
  shown.remember(placed());
  EXPECT_EQ(shown.unchangedFrom(placed()), 0U);
  frame.sprites[0].rotation = 1.0F;
  EXPECT_EQ(shown.unchangedFrom(placed()), 1U);
  frame.sprites[1].position.x += 0.1F;
  EXPECT_EQ(shown.unchangedFrom(placed()), 2U);
  words = "level 2";
  EXPECT_EQ(shown.unchangedFrom(placed()), ShownFrame::kNothingUnchanged);
  // The sprites alone are as still as they were: a label's change does not move the board.
  EXPECT_EQ(shown.spritesUnchangedFrom(placed()), 2U);
  frame.sprites.pop_back();
  EXPECT_EQ(shown.spritesUnchangedFrom(placed()), ShownFrame::kNothingUnchanged);
}

// With the draw marks only the slots they name are looked at; the marks of a frame left undrawn still
// count later. The still layer's copy is asked only on frames that are drawn: a tile that drifts in a
// frame left undrawn and then stands still must not be taken for what the layer holds.
TEST_F(ShownFrameTest, ADriftInAFrameLeftUndrawnStillCountsOnceTheSpriteStandsStill) {
  DrawMarker marker;
  auto next = [&]() -> const DrawList& {
    marker.mark(placed());
    shown.note(frame);
    return frame;
  };
  shown.remember(next());
  frame.sprites[1].position.x += 0.6F * kPixel;
  EXPECT_FALSE(shown.differsVisibly(next()));
  frame.sprites[1].position.x += 0.6F * kPixel;
  next();  // left undrawn
  const DrawList& still = next();
  EXPECT_EQ(still.marks.sprite(1), 0);
  EXPECT_TRUE(shown.differsVisibly(still));
}

}  // namespace
}  // namespace tessarine
