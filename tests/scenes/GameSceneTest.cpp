// The real "Game" scene on the headless backend, opened from the main menu, played by taps on
// the tiles' places on the screen.
#include "scenes/GameScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "scenes/MainMenuScene.h"
#include "services/AudioManager.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

// Runs the game scene as a player meets it: each test starts on the main menu, taps a difficulty
// button, then checks the board, the shared GameManager state, the sounds and the last drawn
// frame. Time passes only when a test runs frames, so input is followed by a frame before its
// effect is read. GameManager is reached through its single instance and carries progress from one
// board to the next. Loading a scene or advancing a level replaces the board, so tests fetch it
// again through board() or open().
class GameScene : public ::testing::Test {
 protected:
  void SetUp() override { runner = testsupport::startOnTheMenu(dir); }

  GameManager& manager() { return *GameManager::Instance; }
  Game* board() {
    SceneObject* object = runner->runtime().find("Board");
    return object ? object->get<Game>() : nullptr;
  }
  // Counts from the start of the runner, across scene changes, so an unchanged count later in a
  // test means the sound did not play again.
  std::size_t played(const std::string& name) {
    std::size_t count = 0;
    for (const std::string& sound : runner->platform().sound.playedNames()) count += sound == name ? 1 : 0;
    return count;
  }

  // The menu's button for a difficulty; the game shows its first board two frames later.
  Game* open(const std::string& difficulty) {
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. If the tap
    // misses, the caller still has to handle a null board.
    EXPECT_TRUE(runner->tapUi(difficulty + std::string("Button")));
    runner->frame();
    runner->frame();
    return board();
  }
  void backToMenu() {
    runner->runtime().loadScene("MainMenu");
    runner->frame();
    runner->frame();
  }

  // Taps every tile of the board by its plan's solution, one tap per frame.
  void tapSolution(Game& game) { testsupport::tapTheSolution(*runner, game); }
  // Lists the tiles column by column: on a board with 5 rows, tile (1, 2) is entry 7. Two lists
  // compare tile by tile only when both boards have the same size.
  std::vector<std::int32_t> rotations(const Game& game) {
    std::vector<std::int32_t> result;
    for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
      for (std::int32_t j = 0; j < game.tiles.rows(); ++j) result.push_back(game.tile(i, j)->rotation);
    }
    return result;
  }
  std::size_t animatingTiles(const Game& game) {
    std::size_t count = 0;
    for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
      for (std::int32_t j = 0; j < game.tiles.rows(); ++j) count += game.tile(i, j)->animating ? 1 : 0;
    }
    return count;
  }

  testsupport::TempDir dir;
  // Declared after dir so that it is destroyed first, while the folder it was started with still
  // exists.
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(GameScene, AFreshEasyGameIsSolvedByTapsSlidesOutAndLevelTwoSlidesIn) {
  Game* game = open("Easy");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(manager().gameDifficulty, GameDifficulty::Easy);
  EXPECT_EQ(game->level, 1);
  EXPECT_EQ(manager().gameState, GameState::Unsolved);
  const FrameRecord& shown = runner->lastFrame();
  // 3 columns of 5 rows.
  EXPECT_EQ(shown.spritesOf("Tile").size(), 15U);
  EXPECT_EQ(shown.spritesOf("Main Pipe").size(), 20U);
  const RecordedSprite* background = shown.sprite("Background");
  ASSERT_NE(background, nullptr);
  // The half sides are 2.8125 and 5, so the half diagonal is about 5.737 and the width must reach
  // about 11.47, less a small rounding allowance.
  EXPECT_GE(background->size.x, 2.0F * std::hypot(5.0F * 9.0F / 16.0F, 5.0F) - 1e-3F);

  tapSolution(*game);
  runner->frame();
  EXPECT_EQ(manager().gameState, GameState::Solved);
  EXPECT_EQ(played("win.wav"), 1U);
  EXPECT_GT(played("click.wav"), 0U);
  // Ties each counted move to one click. It also requires the menu tap in open() to play no
  // click.wav, since the count includes it.
  EXPECT_EQ(static_cast<std::size_t>(manager().moves), played("click.wav"));
  runner->runFor(1.0F);
  // A second of further frames in the solved state must not repeat the sound.
  EXPECT_EQ(played("win.wav"), 1U);
  EXPECT_EQ(animatingTiles(*game), 15U) << "the pulse reached every tile along the pipes";
  std::size_t plugs = 0;
  for (const RecordedSprite& sprite : runner->lastFrame().sprites) plugs += sprite.object.find("Plug") != std::string::npos ? 1 : 0;
  EXPECT_GT(plugs, 0U);

  // After solving, taps change nothing.
  const std::vector<std::int32_t> solved = rotations(*game);
  runner->tapObject(*game->tiles.at(0, 0));
  runner->frame();
  EXPECT_EQ(rotations(*game), solved);

  // The next-level button's effect: the board slides out and level 2 slides in.
  manager().SetTransitionState(TransitionState::TransitionOut);
  runner->frames(10);
  // Ten frames in, the old board is still the current one, so reading its position below is valid.
  ASSERT_EQ(board(), game);
  EXPECT_GT(game->object().transform().position().y, 2.0F);
  runner->tapObject(*game->tiles.at(0, 0));  // during the slide: ignored
  runner->frame();
  EXPECT_EQ(rotations(*game), solved);
  runner->runFor(0.5F);
  Game* next = board();
  ASSERT_NE(next, nullptr);
  // From here the old pointer serves only for this comparison of addresses and is not
  // dereferenced.
  ASSERT_NE(next, game);
  EXPECT_EQ(next->level, 2);
  EXPECT_EQ(manager().moves, 0);
  EXPECT_EQ(manager().easyGameData->level, 2);
  EXPECT_EQ(manager().easyGameData->moves, 0);
  runner->runFor(0.6F);
  EXPECT_EQ(manager().transitionState, TransitionState::NotSet);
  EXPECT_EQ(next->object().transform().position(), (Vec3{0.0F, 0.0F, 0.0F}));
  EXPECT_EQ(manager().gameState, GameState::Unsolved);
  EXPECT_EQ(played("win.wav"), 1U);
}

TEST_F(GameScene, LeavingForTheMenuMidLevelAndComingBackRestoresTheBoardMovesAndTime) {
  Game* game = open("Medium");
  ASSERT_NE(game, nullptr);
  // One tap in each of the five columns, along row 3; the five moves expected after coming back
  // are these.
  for (std::int32_t i = 0; i < 5; ++i) {
    runner->tapObject(*game->tiles.at(i, 3));
    runner->frame();
  }
  runner->runFor(2.0F);
  ASSERT_EQ(manager().gameState, GameState::Unsolved);
  // Rotations and time are copied out before leaving, because the board they come from does not
  // outlast the scene.
  const std::vector<std::int32_t> before = rotations(*game);
  const float time = game->timeTaken;
  backToMenu();
  EXPECT_EQ(board(), nullptr);
  EXPECT_TRUE(runner->lastFrame().showsText("Tessarine"));

  Game* again = open("Medium");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(rotations(*again), before);
  EXPECT_EQ(manager().moves, 5);
  // One frame more on the way out (the scene changes at the end of it), one on the way back in.
  EXPECT_NEAR(again->timeTaken, time + 2.0F * HeadlessRunner::kFrameTime, 1e-4F);
}

TEST_F(GameScene, ALevelSolvedButNotAdvancedComesBackSolved) {
  Game* game = open("Easy");
  tapSolution(*game);
  runner->frame();
  ASSERT_EQ(manager().gameState, GameState::Solved);
  backToMenu();
  Game* again = open("Easy");
  EXPECT_EQ(again->level, 1);
  EXPECT_EQ(manager().gameState, GameState::Solved);
  // The one win belongs to the first visit: restoring a solved board is silent.
  EXPECT_EQ(played("win.wav"), 1U);
}

TEST_F(GameScene, EachDifficultyOpensOnItsOwnBoardAndKeepsTheOthers) {
  struct Case {
    const char* button;
    std::int32_t columns;
  };
  const Case cases[] = {{"Easy", 3}, {"Medium", 5}, {"Hard", 7}};
  for (const Case& c : cases) {
    // As if the menu was reached in the middle of a slide: the buttons open the game without one.
    manager().SetTransitionState(TransitionState::TransitionIn);
    Game* game = open(c.button);
    ASSERT_NE(game, nullptr) << c.button;
    EXPECT_EQ(manager().transitionState, TransitionState::NotSet);
    EXPECT_EQ(game->object().transform().position(), (Vec3{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(game->tiles.columns(), c.columns);
    EXPECT_EQ(std::string(difficultyName(manager().gameDifficulty)), c.button);
    backToMenu();
  }
  // Checked after the loop, so opening a later difficulty must not have dropped the data of an
  // earlier one.
  EXPECT_NE(manager().easyGameData, nullptr);
  EXPECT_NE(manager().mediumGameData, nullptr);
  EXPECT_NE(manager().hardGameData, nullptr);
}

TEST(GameSceneOpenedDirectly, BringsItsOwnServicesAndBuildsTheChosenDifficulty) {
  testsupport::TempDir dir;
  HeadlessOptions options;
  options.folders = dir.gameFolders();
  options.registerScenes = registerGameScene;
  HeadlessRunner runner(options);
  runner.start("Game");
  ASSERT_NE(GameManager::Instance, nullptr);
  ASSERT_NE(AudioManager::Instance, nullptr);
  // Set before the first frame runs, so that the board found after it is the Hard one.
  GameManager::Instance->SetGameDifficulty(GameDifficulty::Hard);
  runner.frame();
  SceneObject* board = runner.runtime().find("Board");
  ASSERT_NE(board, nullptr);
  // 7 columns of 9 rows; an Easy board would give 15.
  EXPECT_EQ(board->get<Game>()->tiles.size(), 63U);
  // Opening it again: the copies of the services remove themselves, the state stays.
  GameManager* first = GameManager::Instance;
  runner.runtime().loadScene("Game");
  runner.frames(2);
  EXPECT_EQ(GameManager::Instance, first);
  // The difficulty is not set again, so 63 tiles show that the surviving manager still holds Hard.
  EXPECT_EQ(runner.runtime().find("Board")->get<Game>()->tiles.size(), 63U);
}

}  // namespace
}  // namespace tessarine
