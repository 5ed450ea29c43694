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

// How a way of solving turns one piece from where the level starts it: so many turns, clockwise or
// the other way round.
struct Turns {
  std::int32_t count;
  bool otherWay;
};
using TurnRule = Turns (*)(const LevelPlan& plan, std::int32_t column, std::int32_t row);

// To the level's solution at par, the shorter way round.
Turns turnsAtPar(const LevelPlan& plan, std::int32_t column, std::int32_t row) {
  const std::int32_t taps = parSolutionOf(plan)->rotations.at(column, row) - plan.tile(column, row).rotation;
  return taps == 3 ? Turns{1, true} : Turns{taps, false};
}

// To the maze's own orientation, the shorter way round.
Turns turnsToTheMaze(const LevelPlan& plan, std::int32_t column, std::int32_t row) {
  const TilePlan& tile = plan.tile(column, row);
  const std::int32_t turns = fewestTurns(tile.type, tile.rotation, tile.solutionRotation);
  return {turns, tapsBetween(tile.rotation, tile.solutionRotation) % symmetryPeriod(tile.type) != turns};
}

// To the maze's own orientation, clockwise only.
Turns turnsClockwise(const LevelPlan& plan, std::int32_t column, std::int32_t row) { return {plan.tile(column, row).solutionTaps, false}; }

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override { runner = testsupport::startOnTheMenu(dir); }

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
  // The menu's Easy button pressed from the keyboard: the ring, then Return; the board it opens.
  Game* openEasyByKeys() {
    tabTo("EasyButton");
    key(Key::Return);
    runner->frame();
    return board();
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
  // Every piece turned by the rule with the cursor: Space turns clockwise, Shift+Return the other way.
  // The turns made.
  std::int32_t turnEveryPiece(Game& game, const LevelPlan& plan, TurnRule rule) {
    std::int32_t made = 0;
    for (std::int32_t i = 0; i < plan.columns(); ++i) {
      for (std::int32_t j = 0; j < plan.rows(); ++j) {
        const Turns turns = rule(plan, i, j);
        if (turns.count == 0) continue;
        moveCursorTo(game, {i, j});
        for (std::int32_t t = 0; t < turns.count; ++t)
          key(turns.otherWay ? Key::Return : Key::Space, turns.otherWay ? kShift : KeyModifiers{});
        made += turns.count;
      }
    }
    runner->frame();
    return made;
  }

  testsupport::TempDir dir;
  std::unique_ptr<HeadlessRunner> runner;
};

// Easy level 1 played with the keyboard alone, three ways. Its par is 11; the maze's own orientation,
// every piece the shorter way round, takes 13 moves, which the game once called par. Only the level
// solved in the fewest turns says so at the win.
TEST_F(KeyboardPlay, ASolvedLevelSaysParOnlyWhenItTookTheFewestTurns) {
  struct Case {
    const char* way;
    TurnRule rule;
    std::int32_t wastedTurns;  // on the bottom-left piece, before the rule's turns
    std::int32_t moves;        // 0: more than par
    bool atPar;
  };
  const Case cases[] = {
      {"at par", turnsAtPar, 0, 11, true},
      {"the maze's own orientation", turnsToTheMaze, 0, 13, false},
      {"clockwise only, four turns wasted", turnsClockwise, 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // A fresh game for each way, the one before closed first: the services are single-instance.
    testsupport::TempDir caseDir;
    runner.reset();
    runner = testsupport::startOnTheMenu(caseDir);
    Game* game = openEasyByKeys();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->level, 1);
    const LevelPlan plan = *LevelPlan::build(3, 1);
    ASSERT_EQ(parOf(plan), 11);
    std::int32_t made = 0;
    if (c.wastedTurns > 0) moveCursorTo(*game, {0, 0});
    for (; made < c.wastedTurns; ++made) key(Key::Space);
    made += turnEveryPiece(*game, plan, c.rule);

    ASSERT_EQ(manager().gameState, GameState::Solved);
    EXPECT_EQ(manager().moves, made);
    if (c.moves > 0) {
      EXPECT_EQ(made, c.moves);
    } else {
      EXPECT_GT(made, parOf(plan));
    }
    EXPECT_EQ(runner->lastFrame().isActive("Par Message"), c.atPar);
    EXPECT_EQ(shown("Stats Line").rfind(std::to_string(made) + " moves \xC2\xB7 0:0", 0), 0U) << shown("Stats Line");
    EXPECT_NE(shown("Stats Line").find("par 11"), std::string::npos) << shown("Stats Line");
    runner.reset();
  }
}

TEST_F(KeyboardPlay, AtParTheRecordHoldsTheSolutionAndNGoesOnToTheNextLevel) {
  Game* game = openEasyByKeys();
  ASSERT_NE(game, nullptr);
  const LevelPlan plan = *LevelPlan::build(3, 1);
  turnEveryPiece(*game, plan, turnsAtPar);
  ASSERT_EQ(manager().gameState, GameState::Solved);
  EXPECT_EQ(shown("Par Message"), "Solved at par!");
  // The solution the level command prints is what the record of the board now holds.
  ASSERT_TRUE(manager().easyGameData && manager().easyGameData->rotations);
  EXPECT_EQ(*manager().easyGameData->rotations, parSolutionOf(plan)->rotations);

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

// A solved board takes no turn from the keyboard either: Space, Shift+Space and Return on the cursor
// leave every piece, the moves, the save file and the sounds as the solving left them.
TEST_F(KeyboardPlay, TheCursorTurnsNothingOnceTheLevelIsSolved) {
  Game* game = openEasyByKeys();
  ASSERT_NE(game, nullptr);
  turnEveryPiece(*game, *LevelPlan::build(3, 1), turnsClockwise);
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
  Game* opened = openEasyByKeys();
  ASSERT_NE(opened, nullptr);
  Game& game = *opened;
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
  ASSERT_NE(openEasyByKeys(), nullptr);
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

// Daily and Records share a row, Daily on the left: Right and Left move between them.
TEST_F(KeyboardPlay, RightAndLeftMoveBetweenTheButtonsOfARow) {
  tabTo("DailyButton");
  key(Key::Right);
  EXPECT_EQ(focused(), "RecordsButton");
  key(Key::Left);
  EXPECT_EQ(focused(), "DailyButton");
}

// Down from Hard stops at the Daily and Records row on its way to More.
TEST_F(KeyboardPlay, DownFromHardStopsAtTheRowOfTwoBeforeMore) {
  tabTo("HardButton");
  key(Key::Down);
  EXPECT_EQ(focused(), "DailyButton");
  key(Key::Down);
  EXPECT_EQ(focused(), "MoreButton");
  key(Key::Up);
  EXPECT_EQ(focused(), "DailyButton");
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
