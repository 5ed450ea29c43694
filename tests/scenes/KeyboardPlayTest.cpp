// The game played with the keyboard alone, on the real "MainMenu" and "Game" scenes on the headless
// backend: the focus in the menus and their dialogs, the board's cursor, the turns either way, N for
// the next level, and the moves, time and par the game screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/UiButton.h"
#include "platform/storage/FileSystem.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/Par.h"
#include "puzzle/Solution.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "screens/Tutorial.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "support/GameScreenStage.h"
#include "support/TempDir.h"

namespace tessarine {
namespace {

constexpr KeyModifiers kShift{true, false};

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = testsupport::startOnTheMenu(dir);
  }

  void key(Key pressed, KeyModifiers modifiers = {}) {
    runner->key(pressed, modifiers);
    runner->frame();
  }
  std::string focused() {
    const UiButton* button = runner->runtime().focusedButton();
    return button ? button->object().name() : "<none>";
  }
  // Tabs round until the ring rests on the named button, as a player watching it would.
  void tabTo(const std::string& name) {
    for (int i = 0; i < 30 && focused() != name; ++i) key(Key::Tab);
    ASSERT_EQ(focused(), name);
  }
  Game* board() {
    SceneObject* object = runner->runtime().find("Board");
    return object ? object->get<Game>() : nullptr;
  }
  GameManager& manager() { return *GameManager::Instance; }
  std::string shown(const std::string& name) {
    const std::string* text = runner->lastFrame().textOf(name);
    return text ? *text : "<not drawn>";
  }
  void moveCursorTo(Game& game, TileIndex to) {
    if (!game.cursorShown()) key(Key::Up);
    for (int i = 0; i < 20 && game.cursorTile().column < to.column; ++i) key(Key::Right);
    for (int i = 0; i < 20 && game.cursorTile().column > to.column; ++i) key(Key::Left);
    for (int i = 0; i < 20 && game.cursorTile().row < to.row; ++i) key(Key::Up);
    for (int i = 0; i < 20 && game.cursorTile().row > to.row; ++i) key(Key::Down);
    ASSERT_EQ(game.cursorTile(), to);
  }

  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(KeyboardPlay, AWholeEasyLevelIsPlayedWithTheKeyboardAloneAtPar) {
  // The menu: the first Tab shows the ring, Return presses the focused button.
  tabTo("EasyButton");
  key(Key::Return);
  runner->frame();
  Game* game = board();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->level, 1);

  // Every piece to the level's solution at par, the shorter way round: Space turns clockwise,
  // Shift+Return the other way.
  const LevelPlan plan = *LevelPlan::build(3, 1);
  const std::int32_t par = parOf(plan);
  const FewestTurnSolution atPar = *parSolutionOf(plan);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      const std::int32_t taps = atPar.rotations.at(i, j) - plan.tile(i, j).rotation;
      if (taps == 0) continue;
      moveCursorTo(*game, {i, j});
      const bool otherWay = taps == 3;
      for (std::int32_t t = 0; t < (otherWay ? 1 : taps); ++t) key(otherWay ? Key::Return : Key::Space, otherWay ? kShift : KeyModifiers{});
    }
  }
  runner->frame();
  ASSERT_EQ(manager().gameState, GameState::Solved);
  EXPECT_EQ(manager().moves, par);
  EXPECT_TRUE(runner->lastFrame().isActive("Par Message"));
  EXPECT_EQ(shown("Par Message"), "Solved at par!");
  EXPECT_EQ(shown("Stats Line").rfind(std::to_string(par) + " moves \xC2\xB7 0:0", 0), 0U) << shown("Stats Line");
  EXPECT_NE(shown("Stats Line").find("par " + std::to_string(par)), std::string::npos);
  // The solution the level command prints is what the record of the board now holds.
  ASSERT_TRUE(manager().easyGameData && manager().easyGameData->rotations);
  EXPECT_EQ(*manager().easyGameData->rotations, atPar.rotations);

  // N presses the lit next-level button: the board slides away and level 2 comes in.
  key(Key::N);
  EXPECT_EQ(manager().transitionState, TransitionState::TransitionOut);
  runner->runFor(2.0F);
  Game* next = board();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->level, 2);
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message"));
  EXPECT_EQ(shown("Level Line"), "level 2");
}

// Easy level 1 turned into the maze's own orientation, every piece the shorter way round: 13 moves,
// which the game once called par. The board has a shorter solution, so the win says nothing of par.
TEST_F(KeyboardPlay, TheMazesOwnOrientationIsNotParWhenAShorterSolutionExists) {
  tabTo("EasyButton");
  key(Key::Return);
  runner->frame();
  Game* game = board();
  ASSERT_NE(game, nullptr);
  const LevelPlan plan = *LevelPlan::build(3, 1);
  std::int32_t moves = 0;
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      const TilePlan& tile = plan.tile(i, j);
      const std::int32_t turns = fewestTurns(tile.type, tile.rotation, tile.solutionRotation);
      if (turns == 0) continue;
      moveCursorTo(*game, {i, j});
      const bool otherWay = tapsBetween(tile.rotation, tile.solutionRotation) % symmetryPeriod(tile.type) != turns;
      for (std::int32_t t = 0; t < turns; ++t) key(otherWay ? Key::Return : Key::Space, otherWay ? kShift : KeyModifiers{});
      moves += turns;
    }
  }
  runner->frame();
  ASSERT_EQ(manager().gameState, GameState::Solved);
  EXPECT_EQ(moves, 13);
  EXPECT_EQ(manager().moves, 13);
  EXPECT_EQ(parOf(plan), 11);
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message"));
  EXPECT_EQ(shown("Stats Line").rfind("13 moves \xC2\xB7 ", 0), 0U) << shown("Stats Line");
  EXPECT_NE(shown("Stats Line").find("par 11"), std::string::npos) << shown("Stats Line");
}

TEST_F(KeyboardPlay, ALevelSolvedAboveParSaysNothingOfPar) {
  tabTo("EasyButton");
  key(Key::Return);
  runner->frame();
  Game* game = board();
  ASSERT_NE(game, nullptr);
  const LevelPlan plan = *LevelPlan::build(3, 1);
  // Every piece clockwise only, with four wasted turns on the first one.
  moveCursorTo(*game, {0, 0});
  for (int t = 0; t < 4; ++t) key(Key::Space);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      if (plan.tile(i, j).solutionTaps == 0) continue;
      moveCursorTo(*game, {i, j});
      for (std::int32_t t = 0; t < plan.tile(i, j).solutionTaps; ++t) key(Key::Space);
    }
  }
  runner->frame();
  ASSERT_EQ(manager().gameState, GameState::Solved);
  EXPECT_GT(manager().moves, parOf(plan));
  EXPECT_FALSE(runner->lastFrame().isActive("Par Message"));
}

// A solved board takes no turn from the keyboard either: Space, Shift+Space and Return on the cursor
// leave every piece, the moves, the save file and the sounds as the solving left them.
TEST_F(KeyboardPlay, TheCursorTurnsNothingOnceTheLevelIsSolved) {
  tabTo("EasyButton");
  key(Key::Return);
  runner->frame();
  Game* game = board();
  ASSERT_NE(game, nullptr);
  const LevelPlan plan = *LevelPlan::build(3, 1);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      if (plan.tile(i, j).solutionTaps == 0) continue;
      moveCursorTo(*game, {i, j});
      for (std::int32_t t = 0; t < plan.tile(i, j).solutionTaps; ++t) key(Key::Space);
    }
  }
  runner->frame();
  ASSERT_EQ(manager().gameState, GameState::Solved);
  ASSERT_TRUE(game->cursorShown());

  auto rotations = [&] {
    std::vector<std::int32_t> all;
    for (SceneObject* tile : game->tiles.cells()) all.push_back(tile->get<Tile>()->rotation);
    return all;
  };
  const std::vector<std::int32_t> solvedRotations = rotations();
  const std::int32_t solvedMoves = manager().moves;
  const std::optional<files::Bytes> saved = files::readAll(dir.file("data/easy.dat"));
  ASSERT_TRUE(saved.has_value());
  runner->platform().sound.forget();

  key(Key::Space);
  key(Key::Space, kShift);
  key(Key::Return);
  key(Key::Return, kShift);
  runner->frames(3);
  EXPECT_EQ(rotations(), solvedRotations);
  EXPECT_EQ(manager().moves, solvedMoves);
  EXPECT_EQ(manager().gameState, GameState::Solved);
  EXPECT_EQ(files::readAll(dir.file("data/easy.dat")), saved);
  EXPECT_TRUE(runner->platform().sound.playedNames().empty()) << runner->platform().sound.playedNames().front();
}

TEST_F(KeyboardPlay, TheCursorShowsWithTheFirstArrowStaysOnTheBoardAndHidesWithThePointer) {
  tabTo("EasyButton");
  key(Key::Return);
  runner->frame();
  Game& game = *board();
  EXPECT_FALSE(game.cursorShown());
  EXPECT_EQ(runner->lastFrame().sprite("Cursor"), nullptr);

  key(Key::Left);  // the first arrow only shows it, on the entry tile
  ASSERT_TRUE(game.cursorShown());
  EXPECT_EQ(game.cursorTile(), (TileIndex{1, 4}));
  const RecordedSprite* cursor = runner->lastFrame().sprite("Cursor");
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->position, game.entryTile()->object().transform().position());
  EXPECT_GT(cursor->order, runner->lastFrame().sprite(game.entryTile()->object().name())->order);
  for (int i = 0; i < 5; ++i) key(Key::Left);
  for (int i = 0; i < 5; ++i) key(Key::Up);
  EXPECT_EQ(game.cursorTile(), (TileIndex{0, 4})) << "the board's edges hold it";
  for (int i = 0; i < 9; ++i) key(Key::Down);
  for (int i = 0; i < 9; ++i) key(Key::Right);
  EXPECT_EQ(game.cursorTile(), (TileIndex{2, 0}));

  // Return turns clockwise, Shift+Return the other way, each one move.
  Tile& tile = *game.tile(2, 0);
  const std::int32_t before = tile.rotation;
  key(Key::Return);
  EXPECT_EQ(tile.rotation, before + 1);
  key(Key::Return, kShift);
  EXPECT_EQ(tile.rotation, before + 4);
  EXPECT_EQ(manager().moves, 2);

  runner->pointerMove({10, 10});
  runner->frame();
  EXPECT_FALSE(game.cursorShown());
  EXPECT_EQ(runner->lastFrame().sprite("Cursor"), nullptr);
  key(Key::Space);  // hidden: a turn key only shows it again, where it was
  EXPECT_TRUE(game.cursorShown());
  EXPECT_EQ(game.cursorTile(), (TileIndex{2, 0}));
  EXPECT_EQ(tile.rotation, before + 4);
}

TEST_F(KeyboardPlay, NDoesNothingUntilTheNextButtonIsLitAndTheGameScreenKeepsNoFocusRing) {
  tabTo("EasyButton");
  key(Key::Return);
  runner->frame();
  ASSERT_NE(board(), nullptr);
  key(Key::N);
  EXPECT_EQ(manager().transitionState, TransitionState::NotSet);
  key(Key::Tab);
  EXPECT_EQ(runner->runtime().focusedButton(), nullptr) << "the bar's buttons leave the keys to the board";
  // Escape stays the back key.
  runner->back();
  runner->frame();
  runner->frame();
  EXPECT_EQ(runner->runtime().sceneName(), "MainMenu");
}

TEST_F(KeyboardPlay, TheFocusMovesByTabAndArrowsShowsARingAndStaysInsideADialog) {
  key(Key::Down);  // the first key shows the ring
  const std::string first = focused();
  ASSERT_NE(first, "<none>");
  tabTo("EasyButton");
  key(Key::Down);
  EXPECT_EQ(focused(), "MediumButton");
  key(Key::Down);
  EXPECT_EQ(focused(), "HardButton");
  key(Key::Up);
  EXPECT_EQ(focused(), "MediumButton");
  key(Key::Tab, kShift);
  EXPECT_EQ(focused(), "EasyButton");

  // The ring: the focused button's plate, drawn larger just before it.
  const RecordedUi* ring = nullptr;
  const RecordedUi* plate = runner->lastFrame().uiElement("EasyButton", UiDraw::Kind::Image);
  for (const RecordedUi& element : runner->lastFrame().ui) {
    if (element.kind == UiDraw::Kind::FocusRing && element.object == "EasyButton") ring = &element;
  }
  ASSERT_TRUE(ring && plate);
  EXPECT_LT(ring->rect.left, plate->rect.left);
  EXPECT_GT(ring->rect.top, plate->rect.top);

  // A pointer hides it.
  runner->pointerMove({5, 5});
  runner->frame();
  EXPECT_EQ(runner->runtime().focusedButton(), nullptr);
  for (const RecordedUi& element : runner->lastFrame().ui) EXPECT_NE(element.kind, UiDraw::Kind::FocusRing);

  // The back key opens the quit dialog: the focus moves only between its buttons.
  runner->back();
  runner->frame();
  ASSERT_NE(runner->runtime().find("ConfirmQuitWindow"), nullptr);
  for (int i = 0; i < 6; ++i) {
    key(Key::Tab);
    EXPECT_TRUE(focused() == "ConfirmQuitButton" || focused() == "CancelQuitButton") << focused();
  }
  tabTo("CancelQuitButton");
  key(Key::Return);
  EXPECT_EQ(runner->runtime().find("ConfirmQuitWindow"), nullptr);
  EXPECT_FALSE(runner->runtime().quitRequested());
}

TEST_F(KeyboardPlay, LeftAndRightPageTheTutorialAndNeverFinishIt) {
  runner->runtime().preferences().setInt(PreferenceKeys::Tutorial, 0);
  tabTo("EasyButton");
  key(Key::Return);  // a first visit: the tutorial opens before the game
  SceneObject* tutorialObject = runner->runtime().find("Tutorial");
  ASSERT_NE(tutorialObject, nullptr);
  const Tutorial& tutorial = *tutorialObject->get<Tutorial>();
  auto page = [&] { return std::to_string(tutorial.pageIndex); };
  const std::string firstPage = page();
  key(Key::Left);  // nothing before the first page
  EXPECT_EQ(page(), firstPage);
  for (int i = 0; i < 20; ++i) key(Key::Right);
  EXPECT_EQ(runner->runtime().sceneName(), "MainMenu") << "Right does not finish the tutorial";
  const std::string lastPage = page();
  EXPECT_NE(lastPage, firstPage);
  key(Key::Left);
  EXPECT_NE(page(), lastPage);
  EXPECT_EQ(runner->runtime().preferences().getInt(PreferenceKeys::Tutorial), 0);
}

}  // namespace
}  // namespace tessarine
