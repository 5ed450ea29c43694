// The one check that decides whether a piece may turn now, on its own and through every input that
// turns a piece on the real board: a tap, the other turn, Space and Shift+Space on the keyboard cursor,
// a screen reader's activation, and an undo.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/AccessibleBoard.h"
#include "board/BoardStage.h"
#include "board/TurnCheck.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::turnToSolution;

struct Situation {
  const char* name;
  GameState state = GameState::Unsolved;
  TransitionState transition = TransitionState::NotSet;
  bool held = false;
  bool locked = false;
};

TEST(TurnCheck, TheGamesReasonsComeFirstThenThePiecesLock) {
  struct Case {
    Situation situation;
    TurnRefusal tap;
    TurnRefusal later;
  };
  const Case cases[] = {
      {{"in play"}, TurnRefusal::None, TurnRefusal::None},
      {{"no board yet", GameState::NotSet}, TurnRefusal::None, TurnRefusal::None},
      {{"solved", GameState::Solved}, TurnRefusal::Solved, TurnRefusal::Solved},
      {{"sliding out", GameState::Solved, TransitionState::TransitionOut}, TurnRefusal::Solved, TurnRefusal::Solved},
      {{"sliding in", GameState::Unsolved, TransitionState::TransitionIn}, TurnRefusal::Sliding, TurnRefusal::Sliding},
      // The tap of the first release turns while the game is held; nothing added since does.
      {{"held", GameState::Unsolved, TransitionState::NotSet, true}, TurnRefusal::None, TurnRefusal::Held},
      {{"locked", GameState::Unsolved, TransitionState::NotSet, false, true}, TurnRefusal::Locked, TurnRefusal::Locked},
      {{"held and locked", GameState::Unsolved, TransitionState::NotSet, true, true}, TurnRefusal::Locked, TurnRefusal::Held},
      {{"solved and locked", GameState::Solved, TransitionState::NotSet, false, true}, TurnRefusal::Solved, TurnRefusal::Solved},
      {{"sliding and locked", GameState::Unsolved, TransitionState::TransitionIn, false, true}, TurnRefusal::Sliding, TurnRefusal::Sliding},
  };
  GameManager state;
  for (const Case& c : cases) {
    state.gameState = c.situation.state;
    state.transitionState = c.situation.transition;
    state.disabled = c.situation.held;
    EXPECT_EQ(turnRefusal(state, TurnAsker::Tap, c.situation.locked), c.tap) << c.situation.name << ", a tap";
    EXPECT_EQ(turnRefusal(state, TurnAsker::LaterInput, c.situation.locked), c.later) << c.situation.name << ", a later input";
  }
}

// One way the player turns the piece at [0, 0] of an Easy board.
struct TurnWay {
  const char* name;
  bool turnsWhileHeld;
  std::function<void(BoardStage&, Game&)> make;
};

void activateFirstCell(BoardStage&, Game& game) {
  auto* reader = game.object().get<AccessibleBoard>();
  ASSERT_NE(reader, nullptr);
  // The reader's rows count from the top.
  reader->activateCell({0, game.tiles.rows() - 1});
}

void pressOnCursor(BoardStage& stage, Game& game, KeyModifiers modifiers) {
  game.placeCursor({0, 0});
  stage.runner().key(Key::Space, modifiers);
}

const TurnWay kTurnWays[] = {
    {"tap", true, [](BoardStage& stage, Game& game) { stage.runner().tapObject(*game.tiles.at(0, 0)); }},
    {"other turn", false, [](BoardStage& stage, Game& game) { stage.runner().rightClickObject(*game.tiles.at(0, 0)); }},
    {"Space", true, [](BoardStage& stage, Game& game) { pressOnCursor(stage, game, {}); }},
    {"Shift+Space", false, [](BoardStage& stage, Game& game) { pressOnCursor(stage, game, KeyModifiers{.shift = true}); }},
    {"screen reader", true, activateFirstCell},
};

// Every input asks the same check: a locked piece, a solved board and a slide refuse them all, and so
// does a held game, apart from the tap's own ways. The keys are read by the board's step, which does
// not run while the game is held, so a held game refuses them before they reach the check.
TEST(TurnCheck, EveryInputAsksTheSameCheck) {
  struct Refusal {
    const char* name;
    std::function<void(BoardStage&, Game&)> arrange;
    bool refusesEveryInput;
  };
  const Refusal refusals[] = {
      {"locked", [](BoardStage&, Game& game) { game.tile(0, 0)->setLocked(true); }, true},
      {"solved",
       [](BoardStage& stage, Game& game) {
         turnToSolution(game);
         stage.frame();
         ASSERT_EQ(stage.manager().gameState, GameState::Solved);
       },
       true},
      {"sliding",
       [](BoardStage& stage, Game& game) {
         game.transitionSpeed = 0.0F;  // the slide lasts as long as the test
         stage.manager().SetTransitionState(TransitionState::TransitionOut);
       },
       true},
      {"held", [](BoardStage& stage, Game&) { stage.manager().disabled = true; }, false},
  };
  for (const TurnWay& way : kTurnWays) {
    {
      BoardStage stage;
      Game& game = *stage.play(GameDifficulty::Easy);
      const std::int32_t before = game.tile(0, 0)->rotation;
      way.make(stage, game);
      stage.frame();
      EXPECT_NE(game.tile(0, 0)->rotation, before) << way.name << " turns a piece in play";
    }
    for (const Refusal& refusal : refusals) {
      BoardStage stage;
      Game& game = *stage.play(GameDifficulty::Easy);
      refusal.arrange(stage, game);
      const std::int32_t before = game.tile(0, 0)->rotation;
      const std::int32_t moves = stage.manager().moves;
      way.make(stage, game);
      stage.frame();
      const bool keyWhileHeld = !refusal.refusesEveryInput && std::string(way.name).find("Space") != std::string::npos;
      const bool turns = !refusal.refusesEveryInput && way.turnsWhileHeld && !keyWhileHeld;
      EXPECT_EQ(game.tile(0, 0)->rotation != before, turns) << way.name << ", " << refusal.name;
      EXPECT_EQ(stage.manager().moves != moves, turns) << way.name << ", " << refusal.name;
    }
  }
}

// A locked piece says why it stays: its badge swells, for every input that asked to turn it.
TEST(TurnCheck, ALockedPieceSwellsItsBadgeForEveryInputThatAsked) {
  for (const TurnWay& way : kTurnWays) {
    BoardStage stage;
    Game& game = *stage.play(GameDifficulty::Easy);
    Tile& piece = *game.tile(0, 0);
    piece.setLocked(true);
    way.make(stage, game);
    stage.frame();
    EXPECT_TRUE(piece.lockNudging()) << way.name;
  }
}

// Undo passes over the turns of a piece that may not turn now and takes back the others'.
TEST(TurnCheck, AnUndoPassesOverALockedPiecesTurns) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  stage.runner().tapObject(*game.tiles.at(1, 1));
  stage.runner().tapObject(*game.tiles.at(0, 0));
  stage.frame();
  const std::int32_t lockedAt = game.tile(0, 0)->rotation;
  const std::int32_t otherAt = game.tile(1, 1)->rotation;
  game.tile(0, 0)->setLocked(true);
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(game.tile(0, 0)->rotation, lockedAt);
  EXPECT_EQ(game.tile(1, 1)->rotation, otherAt - 1);
  EXPECT_FALSE(game.CanUndo());
}

}  // namespace
}  // namespace tessarine
