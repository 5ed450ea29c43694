// The board's tools played as a player would, on the real "MainMenu" and "Game" scenes on the headless
// backend: Undo, Redo and Restart by their buttons and where they stop (a solved board, a slide, a new
// level), and locks: every input refused on a locked piece, the locks kept across leaving the screen, a
// restart of the game and a crash, and gone with the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Game.h"
#include "board/Tile.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TapRecognizer.h"
#include "platform/runtime/UiButton.h"
#include "platform/storage/FileSystem.h"
#include "puzzle/LevelPlan.h"
#include "state/GameManager.h"
#include "state/PreferenceKeys.h"
#include "support/GameScreenStage.h"

namespace tessarine {
namespace {

using testsupport::GameScreenStage;

std::vector<std::int32_t> rotationsOf(const Game& game) {
  std::vector<std::int32_t> result;
  for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
    for (std::int32_t j = 0; j < game.tiles.rows(); ++j) result.push_back(game.tile(i, j)->rotation);
  }
  return result;
}

std::vector<std::int32_t> startOf(const Game& game) {
  const LevelPlan plan = *LevelPlan::build(game.mazeSize, game.level);
  std::vector<std::int32_t> result;
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) result.push_back(plan.tile(i, j).rotation);
  }
  return result;
}

class BoardTools : public ::testing::Test, public GameScreenStage {
 public:
  void SetUp() override { enter("Easy"); }

  HeadlessRunner& run() { return *runner; }
  GameManager& manager() { return *GameManager::Instance; }
  bool lit(const std::string& button) {
    SceneObject* object = runner->runtime().find(button);
    return object && object->get<UiButton>() && object->get<UiButton>()->interactable;
  }
  void tap(std::int32_t column, std::int32_t row) {
    runner->tapObject(*board()->tiles.at(column, row));
    runner->frame();
  }
  std::string locksFile() const { return dir.file("data/locks.json"); }
  // Solves the board by setting its rotations, then lets the flow see it.
  void solveDirectly() {
    Game& game = *board();
    const LevelPlan plan = *LevelPlan::build(game.mazeSize, game.level);
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) game.tile(i, j)->rotation += plan.tile(i, j).solutionTaps;
    }
    runner->frames(2);
    ASSERT_EQ(manager().gameState, GameState::Solved);
  }
  void goToNextLevel() {
    press("Next Button");
    for (int i = 0; i < 600 && manager().transitionState != TransitionState::NotSet; ++i) runner->frame();
  }
};

// --- Undo, redo and restart by their buttons

TEST_F(BoardTools, UndoAndRedoAreLitOnlyWhenThereIsSomethingForThem) {
  runner->frame();
  EXPECT_FALSE(lit("Undo Button"));
  EXPECT_FALSE(lit("Redo Button"));
  EXPECT_FALSE(lit("Restart Button"));
  tap(0, 0);
  runner->frame();
  EXPECT_TRUE(lit("Undo Button"));
  EXPECT_FALSE(lit("Redo Button"));
  EXPECT_TRUE(lit("Restart Button"));
  press("Undo Button");
  runner->frame();
  EXPECT_FALSE(lit("Undo Button"));
  EXPECT_TRUE(lit("Redo Button"));
  press("Redo Button");
  runner->frame();
  EXPECT_TRUE(lit("Undo Button"));
  EXPECT_FALSE(lit("Redo Button"));
}

TEST_F(BoardTools, AnUndoPutsTheCountBackExactlyAndARedoMakesTheTurnAgain) {
  Game& game = *board();
  const std::vector<std::int32_t> start = rotationsOf(game);
  // A tap, an undo and the other turn leave the tile three quarter turns on, as the other turn alone does.
  tap(0, 0);
  press("Undo Button");
  EXPECT_EQ(rotationsOf(game), start);
  EXPECT_EQ(manager().moves, 0);
  run().rightClickObject(*game.tiles.at(0, 0));
  run().frame();
  EXPECT_EQ(game.tile(0, 0)->rotation, start[0] + 3);
  EXPECT_EQ(manager().moves, 1);
  // Undone all the way, the board stands at the level's start: never below it.
  tap(2, 3);
  press("Undo Button");
  press("Undo Button");
  press("Undo Button");  // nothing more: refused
  EXPECT_EQ(rotationsOf(game), start);
  EXPECT_EQ(rotationsOf(game), startOf(game));
  EXPECT_EQ(manager().moves, 0);
  press("Redo Button");
  press("Redo Button");
  EXPECT_EQ(game.tile(0, 0)->rotation, start[0] + 3);
  EXPECT_EQ(game.tile(2, 3)->rotation, start[2 * 5 + 3] + 1);
  EXPECT_EQ(manager().moves, 2);
  // What the save keeps is the same count.
  ASSERT_TRUE(manager().easyGameData && manager().easyGameData->rotations);
  EXPECT_EQ(manager().easyGameData->rotations->at(0, 0), start[0] + 3);
}

TEST_F(BoardTools, RestartAsksOnceThenTurnsEveryPieceBackWithTheMovesAtZeroAndTheTimeKept) {
  Game& game = *board();
  tap(0, 0);
  tap(1, 1);
  tap(1, 1);
  game.ToggleLock({2, 2});
  runner->runFor(2.0F);
  const float time = game.timeTaken;
  press("Restart Button");
  ASSERT_NE(runner->runtime().find("Restart Dialog"), nullptr) << "the confirmation shows";
  // While it asks, the board is frozen: a tap beside the dialog turns nothing.
  tap(2, 6 - 2);
  run().key(Key::U);
  run().frame();
  EXPECT_EQ(manager().moves, 3);
  ASSERT_NE(runner->runtime().find("Restart Dialog"), nullptr) << "still asking";
  press("Restart Cancel");
  EXPECT_EQ(runner->runtime().find("Restart Dialog"), nullptr);
  EXPECT_EQ(manager().moves, 3);
  EXPECT_TRUE(game.tile(2, 2)->locked());

  press("Restart Button");
  press("Restart Confirm");
  runner->frame();
  EXPECT_EQ(rotationsOf(game), startOf(game));
  EXPECT_EQ(manager().moves, 0);
  EXPECT_GE(game.timeTaken, time) << "the time spent stays";
  EXPECT_EQ(game.LockedCount(), 0);
  EXPECT_FALSE(lit("Undo Button")) << "nothing to undo after a restart";
  EXPECT_FALSE(lit("Restart Button"));
  ASSERT_TRUE(manager().easyGameData && manager().easyGameData->rotations);
  EXPECT_EQ(manager().easyGameData->moves, 0);
  EXPECT_EQ(manager().easyGameData->rotations->at(0, 0), startOf(game)[0]);
}

TEST_F(BoardTools, TheRestartQuestionIsAnsweredWithTheKeyboardToo) {
  tap(0, 0);
  press("Restart Button");
  const auto focused = [this] {
    const UiButton* button = runner->runtime().focusedButton();
    return button ? button->object().name() : std::string("<none>");
  };
  for (int i = 0; i < 6 && focused() != "Restart Confirm"; ++i) {
    run().key(Key::Tab);
    run().frame();
  }
  ASSERT_EQ(focused(), "Restart Confirm");
  run().key(Key::Return);
  run().frames(2);
  EXPECT_EQ(runner->runtime().find("Restart Dialog"), nullptr);
  EXPECT_EQ(manager().moves, 0);
  EXPECT_EQ(rotationsOf(*board()), startOf(*board()));
}

TEST_F(BoardTools, NothingIsTakenBackOnASolvedBoardDuringASlideOrOnANewLevel) {
  tap(0, 0);
  solveDirectly();
  const std::vector<std::int32_t> solved = rotationsOf(*board());
  for (const char* button : {"Undo Button", "Redo Button", "Restart Button", "Lock Button", "Unlock All Button"}) {
    EXPECT_FALSE(lit(button)) << button << " on a solved board";
    ASSERT_TRUE(run().tapUi(button));
    run().frame();
  }
  EXPECT_EQ(rotationsOf(*board()), solved);
  EXPECT_EQ(runner->runtime().find("Restart Dialog"), nullptr);
  EXPECT_EQ(manager().gameState, GameState::Solved);

  press("Next Button");
  runner->frames(3);
  ASSERT_NE(manager().transitionState, TransitionState::NotSet);
  EXPECT_FALSE(lit("Undo Button")) << "during the slide";
  EXPECT_FALSE(lit("Restart Button")) << "during the slide";
  for (int i = 0; i < 600 && manager().transitionState != TransitionState::NotSet; ++i) runner->frame();
  ASSERT_EQ(board()->level, 2);
  runner->frame();
  EXPECT_FALSE(lit("Undo Button")) << "a new level";
  EXPECT_FALSE(lit("Redo Button")) << "a new level";
  EXPECT_FALSE(lit("Restart Button")) << "a new level";
  EXPECT_EQ(rotationsOf(*board()), startOf(*board()));
}

// --- Locks

// The ways of locking a piece, each on a piece of its own.
struct LockWay {
  const char* name;
  std::function<void(BoardTools&, std::int32_t, std::int32_t)> lock;
};

const LockWay kLockWays[] = {
    {"the Lock toggle and a tap",
     [](BoardTools& t, std::int32_t i, std::int32_t j) {
       t.press("Lock Button");
       t.tap(i, j);
       t.press("Lock Button");
     }},
    {"a middle click",
     [](BoardTools& t, std::int32_t i, std::int32_t j) {
       t.run().middleClickObject(*t.board()->tiles.at(i, j));
       t.run().frame();
     }},
    {"Shift and a click",
     [](BoardTools& t, std::int32_t i, std::int32_t j) {
       t.run().shiftClickObject(*t.board()->tiles.at(i, j));
       t.run().frame();
     }},
    {"L on the cursor",
     [](BoardTools& t, std::int32_t i, std::int32_t j) {
       Game& game = *t.board();
       t.run().key(Key::Up);  // shows the cursor on the entry tile
       t.run().frame();
       while (game.cursorTile().column > i) {
         t.run().key(Key::Left);
         t.run().frame();
       }
       while (game.cursorTile().column < i) {
         t.run().key(Key::Right);
         t.run().frame();
       }
       while (game.cursorTile().row > j) {
         t.run().key(Key::Down);
         t.run().frame();
       }
       t.run().key(Key::L);
       t.run().frame();
     }},
};

TEST_F(BoardTools, EveryWayOfLockingLocksAndShowsTheMarkerWithoutAMove) {
  Game& game = *board();
  std::int32_t row = 0;
  for (const LockWay& way : kLockWays) {
    way.lock(*this, 0, row);
    EXPECT_TRUE(game.tile(0, row)->locked()) << way.name;
    ASSERT_NE(game.tile(0, row)->lockMarker, nullptr) << way.name;
    EXPECT_TRUE(game.tile(0, row)->lockMarker->activeSelf()) << way.name;
    ++row;
  }
  EXPECT_EQ(manager().moves, 0);
  EXPECT_EQ(rotationsOf(game), startOf(game));
  runner->frame();
  // The marker is drawn in its own colours over a wet piece too: the water's tint never reaches it.
  int drawn = 0;
  for (const RecordedSprite* marker : runner->lastFrame().spritesOf("Lock Marker")) {
    EXPECT_EQ(marker->tint, Color::white());
    ++drawn;
  }
  EXPECT_EQ(drawn, 4);
  // The same ways unlock.
  row = 0;
  for (const LockWay& way : kLockWays) {
    way.lock(*this, 0, row);
    EXPECT_FALSE(game.tile(0, row)->locked()) << way.name;
    ++row;
  }
}

TEST_F(BoardTools, ALockedPieceRefusesEveryInput) {
  Game& game = *board();
  tap(1, 1);  // a turn made before the lock, which undo must not take back
  run().middleClickObject(*game.tiles.at(1, 1));
  run().frame();
  ASSERT_TRUE(game.tile(1, 1)->locked());
  const std::vector<std::int32_t> locked = rotationsOf(game);

  struct Input {
    const char* name;
    std::function<void()> make;
  };
  const Input inputs[] = {
      {"tap", [&] { run().tapObject(*game.tiles.at(1, 1)); }},
      {"right click", [&] { run().rightClickObject(*game.tiles.at(1, 1)); }},
      {"long press", [&] { run().longPressObject(*game.tiles.at(1, 1)); }},
      {"Space",
       [&] {
         run().key(Key::Up);
         run().frame();
         while (game.cursorTile().row > 1) {
           run().key(Key::Down);
           run().frame();
         }
         run().key(Key::Space);
       }},
      {"Shift+Space",
       [&] {
         run().key(Key::Space, {true, false});
       }},
      {"Undo button", [&] { run().tapUi("Undo Button"); }},
      {"U", [&] { run().key(Key::U); }},
  };
  for (const Input& input : inputs) {
    input.make();
    run().frames(2);
    EXPECT_EQ(rotationsOf(game), locked) << input.name;
    EXPECT_EQ(manager().moves, 1) << input.name;
  }
  // A refused turn makes the badge swell for a moment, so that the player sees why nothing turned.
  run().runFor(1.0F);
  EXPECT_FALSE(game.tile(1, 1)->lockNudging());
  run().tapObject(*game.tiles.at(1, 1));
  run().frame();
  EXPECT_TRUE(game.tile(1, 1)->lockNudging());
  ASSERT_NE(game.tile(1, 1)->lockMarker, nullptr);
  EXPECT_GT(game.tile(1, 1)->lockMarker->transform().localScale().x, 1.0F);
  run().runFor(Tile::kLockNudgeSeconds + 0.05F);
  EXPECT_FALSE(game.tile(1, 1)->lockNudging());
  EXPECT_FLOAT_EQ(game.tile(1, 1)->lockMarker->transform().localScale().x, 1.0F);
  EXPECT_FALSE(lit("Undo Button")) << "the only turn left lies on the locked piece";
  // Undo passes a locked piece over and goes on with the others; unlocked, its turn comes back in reach.
  tap(0, 0);
  press("Undo Button");
  EXPECT_EQ(rotationsOf(game), locked);
  press("Unlock All Button");
  EXPECT_FALSE(game.tile(1, 1)->locked());
  press("Undo Button");
  EXPECT_EQ(rotationsOf(game), startOf(game));
  EXPECT_EQ(manager().moves, 0);
}

TEST_F(BoardTools, LocksSurviveLeavingTheScreenARestartOfTheGameAndACrash) {
  Game& game = *board();
  tap(2, 2);
  game.ToggleLock({2, 2});
  game.ToggleLock({0, 4});
  const std::vector<std::int32_t> played = rotationsOf(game);

  // Leaving the screen and coming back.
  press("Menu Button");
  runner->frames(2);
  enter("Easy");
  ASSERT_NE(board(), nullptr);
  EXPECT_TRUE(board()->tile(2, 2)->locked());
  EXPECT_TRUE(board()->tile(0, 4)->locked());
  EXPECT_EQ(board()->LockedCount(), 2);

  // A crash: the game dies with the board on screen; what is on disk is what a new start finds.
  testsupport::TempDir crashed;
  std::filesystem::copy(dir.subdirectory("data"), crashed.subdirectory("data"), std::filesystem::copy_options::recursive);
  {
    auto after = testsupport::startOnTheMenu(crashed);
    ASSERT_TRUE(after->tapUi("EasyButton"));
    after->frames(3);
    SceneObject* object = after->runtime().find("Board");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->get<Game>()->tile(2, 2)->locked()) << "after a crash";
    EXPECT_TRUE(object->get<Game>()->tile(0, 4)->locked()) << "after a crash";
  }

  // A restart of the game.
  runner->quit();
  runner = testsupport::startOnTheMenu(dir);
  enter("Easy");
  EXPECT_EQ(rotationsOf(*board()), played);
  EXPECT_TRUE(board()->tile(2, 2)->locked());
  EXPECT_TRUE(board()->tile(0, 4)->locked());
  EXPECT_EQ(board()->LockedCount(), 2);
}

TEST_F(BoardTools, LocksAreClearedWithTheLevel) {
  board()->ToggleLock({1, 2});
  ASSERT_TRUE(files::readText(locksFile()).value_or("").find("\"easy\"") != std::string::npos);
  solveDirectly();
  goToNextLevel();
  ASSERT_EQ(board()->level, 2);
  EXPECT_EQ(board()->LockedCount(), 0);
  EXPECT_EQ(files::readText(locksFile()).value_or("<none>").find("\"easy\""), std::string::npos) << "gone from the file too";
  // And they stay gone after a restart of the game.
  runner->quit();
  runner = testsupport::startOnTheMenu(dir);
  enter("Easy");
  EXPECT_EQ(board()->LockedCount(), 0);
}

TEST_F(BoardTools, ABoardWithANameOfItsOwnKeepsItsLocksApart) {
  board()->ToggleLock({1, 2});
  board()->locksName = "daily";
  board()->ToggleLock({0, 0});
  const std::string text = files::readText(locksFile()).value_or("");
  EXPECT_NE(text.find("\"easy\":{\"level\":1,\"locked\":[[1,2]]}"), std::string::npos) << text;
  EXPECT_NE(text.find("\"daily\":{\"level\":1,\"locked\":[[0,0],[1,2]]}"), std::string::npos) << text;
}

TEST_F(BoardTools, AResetOfProgressTakesTheLocksWithTheBoard) {
  board()->ToggleLock({1, 2});
  press("Menu Button");
  runner->frames(2);
  manager().ResetProgress();                                            // as the menu's confirmed reset does
  runner->runtime().preferences().setInt(PreferenceKeys::Tutorial, 1);  // the tutorial seen again
  runner->frame();
  enter("Easy");
  ASSERT_EQ(board()->level, 1);
  EXPECT_EQ(board()->LockedCount(), 0) << "level 1 again, but a fresh board";
}

TEST_F(BoardTools, TheLockToggleGoesOffOnceTheLevelIsSolved) {
  press("Lock Button");
  runner->frame();
  EXPECT_TRUE(board()->tapsLock);
  solveDirectly();
  runner->frame();
  goToNextLevel();
  tap(0, 0);
  EXPECT_FALSE(board()->tile(0, 0)->locked()) << "a tap on the new level turns";
  EXPECT_EQ(manager().moves, 1);
}

TEST(ToolRowOnAPhone, At390By844TheToolsStandOnTheBottomBarAndTheBoardKeepsItsSize) {
  testsupport::TempDir dir;
  auto runner = testsupport::startOnTheMenu(dir, 390, 844);
  ASSERT_TRUE(runner->tapUi("HardButton"));
  runner->frames(3);
  const RecordedUi* row = runner->lastFrame().uiElement("Tool Row", UiDraw::Kind::Image);
  const RecordedUi* bar = runner->lastFrame().uiElement("Bottom Bar", UiDraw::Kind::Image);
  ASSERT_TRUE(row && bar);
  EXPECT_NEAR(row->rect.bottom, bar->rect.top, 0.5F) << "right above the bar, under the thumbs";
  // The board is laid out as it always was: a Hard board fills the width with half a cell each side.
  SceneObject* board = runner->runtime().find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_NEAR(board->get<Game>()->scale, 2.0F * (5.0F * 390.0F / 844.0F) / 8.0F, 1e-4F);
}

}  // namespace
}  // namespace tessarine
