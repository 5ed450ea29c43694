// The display on the real game screen with a real board, opened from the menu: a level played through
// to the next one, and the board's tiles clear of the bars on phones, a tablet and a desktop window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "puzzle/LevelPlan.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "state/SaveFiles.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

class GameScreen : public ::testing::Test {
 protected:
  void open(const std::string& difficulty, int width = 540, int height = 960) {
    runner.reset();
    runner = testsupport::startOnTheMenu(dir, width, height);
    ASSERT_TRUE(runner->tapUi(difficulty + std::string("Button")));
    runner->frames(3);
  }
  Game& board() const { return *runner->runtime().find("Board")->get<Game>(); }
  bool nextUsable() const { return runner->runtime().find("Next Button")->get<UiButton>()->interactable; }
  std::string shown(const std::string& objectName) const {
    const std::string* text = runner->lastFrame().textOf(objectName);
    return text ? *text : "<not drawn>";
  }
  void solve() {
    Game& game = board();
    const LevelPlan plan = *LevelPlan::build(game.mazeSize, game.level);
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) {
        for (std::int32_t k = 0; k < plan.tile(i, j).solutionTaps; ++k) {
          runner->tapObject(*game.tiles.at(i, j));
          runner->frame();
        }
      }
    }
    runner->frame();
  }
  // A sprite's box on the screen: the game camera stands at the origin and sees 10 units top to bottom.
  PixelRect onScreen(const RecordedSprite& sprite) const {
    const FrameRecord& frame = runner->lastFrame();
    const float pixelsPerUnit = static_cast<float>(frame.height) / 10.0F;
    const float x = static_cast<float>(frame.width) * 0.5F + sprite.position.x * pixelsPerUnit;
    const float y = static_cast<float>(frame.height) * 0.5F + sprite.position.y * pixelsPerUnit;
    const float halfWidth = sprite.size.x * pixelsPerUnit * 0.5F;
    const float halfHeight = sprite.size.y * pixelsPerUnit * 0.5F;
    return {x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight};
  }

  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(GameScreen, ALevelPlayedThroughTheDisplayToTheNextOne) {
  open("Easy");
  EXPECT_EQ(shown("Title"), "Easy");
  EXPECT_EQ(shown("Level Line"), "level 1");
  EXPECT_FALSE(nextUsable());

  solve();
  ASSERT_EQ(GameManager::Instance->gameState, GameState::Solved);
  EXPECT_TRUE(nextUsable());
  EXPECT_FALSE(runner->lastFrame().isActive("Banner")) << "level 1 is no milestone";

  ASSERT_TRUE(runner->tapUi("Next Button"));
  runner->frame();
  EXPECT_FALSE(nextUsable());
  runner->runFor(1.5F);
  EXPECT_EQ(board().level, 2);
  EXPECT_EQ(GameManager::Instance->transitionState, TransitionState::NotSet);
  EXPECT_EQ(shown("Level Line"), "level 2");
  EXPECT_FALSE(nextUsable());
}

// Next pressed while a milestone's banner still fades in leaves the banner over the next board, as it
// always has; but that board takes its taps, under the banner too, from its first moment.
TEST_F(GameScreen, ABannerLeftOverTheNextBoardLetsItsTapsThrough) {
  {
    Log quiet;
    const LevelPlan plan = *LevelPlan::build(3, 10);
    GameData levelTen;
    levelTen.level = 10;
    levelTen.rotations.emplace(plan.columns(), plan.rows());
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) levelTen.rotations->at(i, j) = plan.tile(i, j).rotation;
    }
    ASSERT_TRUE(SaveFiles(dir.subdirectory("data"), quiet).SaveData(&levelTen, "easy.dat"));
  }
  open("Easy");
  ASSERT_EQ(board().level, 10);
  solve();
  ASSERT_TRUE(runner->lastFrame().isActive("Banner"));
  ASSERT_TRUE(runner->tapUi("Next Button"));  // 0.1 s into the banner's fade-in
  runner->runFor(1.5F);
  ASSERT_EQ(board().level, 11);
  ASSERT_EQ(GameManager::Instance->transitionState, TransitionState::NotSet);
  ASSERT_TRUE(runner->lastFrame().isActive("Banner")) << "the banner stays as long as it always did";

  // The middle tile of Easy's 3 x 5 board lies under the banner's plate.
  SceneObject& middle = *board().tiles.at(1, 2);
  Tile& underTheBanner = *middle.get<Tile>();
  const std::int32_t before = underTheBanner.rotation;
  runner->tapObject(middle);
  runner->frame();
  EXPECT_EQ(underTheBanner.rotation, before + 1);
  EXPECT_EQ(GameManager::Instance->GetMoves(), 1);
  EXPECT_TRUE(runner->lastFrame().isActive("Banner"));
}

TEST_F(GameScreen, TheTilesStayClearOfTheBarsOnEveryScreen) {
  struct Screen {
    int width;
    int height;
  };
  for (const Screen screen : {Screen{540, 960}, Screen{720, 1280}, Screen{540, 1170}, Screen{768, 1024}, Screen{1280, 720}}) {
    for (const char* difficulty : {"Easy", "Medium", "Hard"}) {
      open(difficulty, screen.width, screen.height);
      const FrameRecord& frame = runner->lastFrame();
      const RecordedUi* header = frame.uiElement("Header", UiDraw::Kind::Image);
      const RecordedUi* bar = frame.uiElement("Bottom Bar", UiDraw::Kind::Image);
      ASSERT_TRUE(header && bar);
      const auto tiles = frame.spritesOf("Tile");
      ASSERT_FALSE(tiles.empty());
      for (const RecordedSprite* tile : tiles) {
        const PixelRect box = onScreen(*tile);
        EXPECT_LE(box.top, header->rect.bottom) << difficulty << " on " << screen.width << "x" << screen.height;
        EXPECT_GE(box.bottom, bar->rect.top) << difficulty << " on " << screen.width << "x" << screen.height;
        EXPECT_GE(box.left, 0.0F);
        EXPECT_LE(box.right, static_cast<float>(screen.width));
      }
    }
  }
}

}  // namespace
}  // namespace tessarine
