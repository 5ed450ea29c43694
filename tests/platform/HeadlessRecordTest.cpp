// The headless backend keeps what each frame would have shown, and the runtime survives a restart.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/runtime/OrthographicCamera.h"
#include "platform/runtime/SpriteNode.h"
#include "platform/runtime/UiImage.h"
#include "platform/runtime/UiRect.h"
#include "platform/runtime/UiText.h"

namespace tessarine {
namespace {

using testsupport::RuntimeFixture;

// Inheriting the fixture lets each test call addScene, runner, runtime and restart directly.
class HeadlessRecord : public ::testing::Test, public RuntimeFixture {};

TEST_F(HeadlessRecord, FrameShowsSpritesInDrawOrderWithTheirTintAndPlaceThenTheInterface) {
  // The tile is made before the background but has the higher draw order, 2 against -10, so
  // creation order and draw order disagree on purpose.
  addScene("S", [](Runtime& rt) {
    rt.createObject("camera").add<OrthographicCamera>(5.0F);
    SceneObject& board = rt.createObject("board");
    board.transform().setPosition({0, -1, 0});
    SceneObject& tile = rt.createObject("tile", &board);
    tile.transform().setLocalPosition({1, 0, 0});
    tile.transform().setLocalScale({0.5F, 0.5F, 1});
    tile.transform().setLocalRotation(90.0F);
    tile.add<SpriteNode>(rt.sprite("tiles/ns"), 2).tint = {0.5F, 0.5F, 1, 1};
    rt.createObject("background").add<SpriteNode>(rt.sprite("background"), -10);
    SceneObject& hidden = rt.createObject("hidden");
    hidden.add<SpriteNode>(rt.sprite("x"));
    hidden.setActive(false);
    SceneObject& label = rt.createObject("level line");
    label.add<UiRect>().place({0.5F, 1.0F}, {400, 60}, {0, -50});
    label.add<UiText>("level 7", 36.0F);
  });
  runner().start("S");
  runner().frame();
  const FrameRecord& frame = runner().lastFrame();
  // Three sprites exist, but the one on the inactive object is left out of the record.
  ASSERT_EQ(frame.sprites.size(), 2U);
  EXPECT_EQ(frame.sprites[0].object, "background");
  const RecordedSprite* tile = frame.sprite("tile");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->sprite, "tiles/ns");
  EXPECT_EQ(tile->tint, (Color{0.5F, 0.5F, 1, 1}));
  // The record holds world places: the board at (0, -1) plus the tile's local (1, 0) gives (1,
  // -1).
  EXPECT_NEAR(tile->position.x, 1.0F, 1e-5F);
  EXPECT_NEAR(tile->position.y, -1.0F, 1e-5F);
  EXPECT_NEAR(tile->rotation, 90.0F, 1e-4F);
  EXPECT_NEAR(tile->size.x, 0.5F, 1e-5F);
  ASSERT_NE(frame.textOf("level line"), nullptr);
  EXPECT_EQ(*frame.textOf("level line"), "level 7");
  EXPECT_TRUE(frame.isActive("board"));
  EXPECT_FALSE(frame.isActive("hidden"));
  const RecordedUi* text = frame.uiElement("level line", UiDraw::Kind::Text);
  // The label hangs from the top edge at 960: its centre is 50 lower, at 910, and half its height
  // of 60 puts its top at 940.
  EXPECT_FLOAT_EQ(text->rect.top, 960.0F - 20.0F);
}

TEST_F(HeadlessRecord, InterfaceScalesWithTheScreen) {
  // Twice the reference screen of 540 by 960, so the interface scale is 2 and the 100 by 50 panel
  // is recorded as 200 by 100.
  restart(1080, 1920);
  addScene("S", [](Runtime& rt) {
    SceneObject& panel = rt.createObject("panel");
    panel.add<UiRect>().place({0.5F, 0.5F}, {100, 50});
    panel.add<UiImage>();
  });
  runner().start("S");
  runner().frame();
  const RecordedUi* panel = runner().lastFrame().uiElement("panel", UiDraw::Kind::Image);
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->rect.width(), 200.0F);
  EXPECT_FLOAT_EQ(panel->rect.height(), 100.0F);
}

// A scene may give its interface a scale of its own; the next scene starts from the reference's again.
TEST_F(HeadlessRecord, AScenesOwnInterfaceScaleHoldsUntilTheNextScene) {
  restart(1080, 1920);
  // The width of 1080 is over 1000, so the rule answers 3 where the reference would give 2.
  addScene("Own", [](Runtime& rt) { rt.setUiScaleRule([](ScreenSize screen) { return screen.width > 1000 ? 3.0F : 0.0F; }); });
  addScene("Plain", [](Runtime&) {});
  runner().start("Own");
  runner().frame();
  EXPECT_FLOAT_EQ(runtime().uiScale(), 3.0F);
  runtime().loadScene("Plain");
  // The frame lets the requested scene take over before the scale is read again.
  runner().frame();
  EXPECT_FLOAT_EQ(runtime().uiScale(), 2.0F);
}

TEST_F(HeadlessRecord, PreferencesComeBackWhenTheRuntimeStartsAgainOverTheSameFolders) {
  // Nothing here asks for a save, so the value has to be stored by setInt or when the old runtime
  // ends. After restart, runtime() is called again because the earlier reference would belong to
  // the old one.
  runtime().preferences().setInt("tutorial", 1);
  restart();
  EXPECT_EQ(runtime().preferences().getInt("tutorial"), 1);
}

TEST_F(HeadlessRecord, DisplaySettingsGoToTheBackend) {
  runtime().setFullScreen(false);
  runtime().setTargetFrameRate(60);
  // Read from the display and not from the runtime, to show that the setting was passed on.
  EXPECT_FALSE(runner().platform().display.fullScreen());
  EXPECT_EQ(runtime().targetFrameRate(), 60);
  runtime().openAddress("https://example.org/tessarine");
  // The headless platform lists the addresses it is given, so the test can compare them without a
  // browser.
  EXPECT_EQ(runner().platform().urls.opened, (std::vector<std::string>{"https://example.org/tessarine"}));
}

}  // namespace
}  // namespace tessarine
