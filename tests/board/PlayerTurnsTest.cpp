// The player's turns beyond the tap, on the real board on the headless backend: the other turn (a right
// click or a long press turns a piece counter-clockwise), undo and redo with their keys and their limits,
// and the eased picture of a turn.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardStage.h"
#include "puzzle/TileConnectivity.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::tilesOf;
using testsupport::turnToSolution;

// Takes the raw counts, not their remainders modulo 4, so two lists compare equal only if no tile
// gained or lost even a full round of four quarter turns.
std::vector<std::int32_t> rotationsOf(const Game& game) {
  std::vector<std::int32_t> result;
  for (const Tile* tile : tilesOf(game)) result.push_back(tile->rotation);
  return result;
}

// The two ways of making the other turn on a tile's object.
struct OtherTurn {
  const char* name;
  std::function<void(HeadlessRunner&, const SceneObject&)> make;
};

// Tests that loop over this table hold both gestures to the same result, so a change to the
// handling of one gesture must keep the other in step.
const OtherTurn kOtherTurns[] = {
    {"right click", [](HeadlessRunner& runner, const SceneObject& tile) { runner.rightClickObject(tile); }},
    {"long press", [](HeadlessRunner& runner, const SceneObject& tile) { runner.longPressObject(tile); }},
};

TEST(OtherTurn, TurnsAPieceAQuarterCounterClockwiseAsThreeQuarterTurnsOnWithOneMoveAndOneClick) {
  for (const OtherTurn& way : kOtherTurns) {
    BoardStage stage;
    // The tile's type and count are overwritten after the board is built, so the expected sides do
    // not depend on which piece the level put at [0, 0].
    Game& game = *stage.play(GameDifficulty::Easy);
    Tile& corner = *game.tile(0, 0);
    corner.type = TileType::Corner;  // open east and south at rotation 0
    corner.rotation = 0;
    const std::int32_t movesBefore = stage.manager().moves;
    const std::size_t clicksBefore = stage.clicks();

    way.make(stage.runner(), corner.object());
    stage.frame();  // the release
    stage.frame();

    // Counts go up for both kinds of turn: a quarter counter-clockwise is stored as 0 + 3 = 3, not
    // as -1.
    EXPECT_EQ(corner.rotation, 3) << way.name;
    // Counter-clockwise from east and south: north and east.
    EXPECT_EQ(openSides(corner.type, corner.rotation), (Sides{true, true, false, false})) << way.name;
    EXPECT_EQ(stage.manager().moves, movesBefore + 1) << way.name;
    EXPECT_EQ(stage.clicks(), clicksBefore + 1) << way.name;
    // What the save keeps: the same non-negative count.
    ASSERT_TRUE(stage.manager().easyGameData && stage.manager().easyGameData->rotations) << way.name;
    EXPECT_EQ(stage.manager().easyGameData->rotations->at(0, 0), 3) << way.name;
  }
}

// The press is followed in time: one look just short of kLongPressSeconds, one just past it while
// the pointer is still down, and one after the release.
TEST(OtherTurn, ALongPressTurnsWhileHeldAndItsReleaseIsNoTap) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  Tile& tile = *game.tile(2, 1);
  const std::int32_t before = tile.rotation;
  const Vec2 at = stage.runner().pixelsOf(tile.object().transform().position());
  stage.runner().pointerDown(at);
  stage.frame();
  // The frame after pointerDown counts towards the hold as well. The 0.05 s margin is wider than
  // that one frame, so the press is still short of the limit here.
  stage.runner().runFor(static_cast<float>(kLongPressSeconds) - 0.05F);
  EXPECT_EQ(tile.rotation, before) << "not yet long";
  stage.runner().runFor(0.1F);
  EXPECT_EQ(tile.rotation, before + 3) << "turned while still held";
  stage.runner().pointerUp(at);
  stage.frames(2);
  // A release that also counted as a tap would add one more quarter turn, giving before + 4, and a
  // second move.
  EXPECT_EQ(tile.rotation, before + 3);
  EXPECT_EQ(stage.manager().moves, 1);
}

TEST(OtherTurn, AQuickTapStillTurnsClockwise) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  Tile& tile = *game.tile(2, 1);
  const std::int32_t before = tile.rotation;
  const Vec2 at = stage.runner().pixelsOf(tile.object().transform().position());
  stage.runner().pointerDown(at);
  stage.frame();
  // The hold is 0.3 s plus the frame after pointerDown. A kLongPressSeconds at or below that would
  // make this press the other turn and add 3 instead of 1.
  stage.runner().runFor(0.3F);
  stage.runner().pointerUp(at);
  stage.frame();
  EXPECT_EQ(tile.rotation, before + 1);
}

TEST(OtherTurn, IsRefusedWhileSolvedDuringASlideAndWhileTheGameIsDisabled) {
  // Each refusal brings a playable board into one state in which turns are not accepted. Every
  // gesture is then tried against every state, on a new stage each time, because the arranged
  // state stays on the board.
  struct Refusal {
    const char* name;
    std::function<void(BoardStage&, Game&)> arrange;
  };
  const Refusal refusals[] = {
      {"solved",
       [](BoardStage& stage, Game& game) {
         // Turning the tiles only changes their counts. The frame lets the board work out the flow
         // and set the game state from it.
         turnToSolution(game);
         stage.frame();
         ASSERT_EQ(stage.manager().gameState, GameState::Solved);
       }},
      {"sliding",
       [](BoardStage& stage, Game& game) {
         game.transitionSpeed = 0.0F;  // the slide lasts as long as the test
         stage.manager().SetTransitionState(TransitionState::TransitionOut);
       }},
      {"disabled", [](BoardStage& stage, Game&) { stage.manager().disabled = true; }},
  };
  for (const OtherTurn& way : kOtherTurns) {
    for (const Refusal& refusal : refusals) {
      BoardStage stage;
      Game& game = *stage.play(GameDifficulty::Easy);
      refusal.arrange(stage, game);
      // The snapshot has to come after arrange, since the solved case turns tiles itself and those
      // turns are not the ones under test.
      const std::vector<std::int32_t> before = rotationsOf(game);
      const std::int32_t moves = stage.manager().moves;
      const std::size_t clicks = stage.clicks();
      way.make(stage.runner(), *game.tiles.at(0, 0));
      stage.frame();
      // The whole board is compared, so a gesture that turned some other tile instead would fail
      // here too.
      EXPECT_EQ(rotationsOf(game), before) << way.name << ", " << refusal.name;
      EXPECT_EQ(stage.manager().moves, moves) << way.name << ", " << refusal.name;
      EXPECT_EQ(stage.clicks(), clicks) << way.name << ", " << refusal.name;
    }
  }
}

// INT32_MAX - 1 leaves 2 modulo 4, and adding 3 to the full count would pass the top of the range.
// The guard reduces first: 2 + 3 = 5, which is one quarter turn.
TEST(OtherTurn, KeepsTheOverflowGuardOfTheTap) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  Tile& tile = *game.tile(0, 0);
  tile.rotation = INT32_MAX - 1;  // only a damaged save holds such a count
  stage.runner().rightClickObject(tile.object());
  stage.frame();
  // Rules out a count wrapped to a negative number, which a check of the orientation alone could
  // miss.
  EXPECT_GT(tile.rotation, 0);
  EXPECT_EQ(quarterTurns(tile.rotation), quarterTurns(quarterTurns(INT32_MAX - 1) + 3));
}

// --- Undo and redo

struct UndoKeys {
  const char* name;
  Key undo;
  // As the rows of kUndoKeys show, the first flag is Shift and the second is Ctrl. An empty pair
  // means the bare key.
  KeyModifiers undoModifiers;
  Key redo;
  KeyModifiers redoModifiers;
};

const UndoKeys kUndoKeys[] = {
    {"Ctrl+Z, Ctrl+Shift+Z", Key::Z, {false, true}, Key::Z, {true, true}},
    {"Ctrl+Z, Ctrl+Y", Key::Z, {false, true}, Key::Y, {false, true}},
    {"U, R", Key::U, {}, Key::R, {}},
};

// Two different tiles are turned, one each way, so the test sees both that the last turn is undone
// first and that each kind of turn is taken back by its own amount.
TEST(UndoRedo, AnUndoTakesItsTurnBackWithItsMoveAndARedoMakesItAgain) {
  for (const UndoKeys& keys : kUndoKeys) {
    BoardStage stage;
    Game& game = *stage.play(GameDifficulty::Easy);
    SceneObject& first = *game.tiles.at(0, 0);
    SceneObject& second = *game.tiles.at(2, 3);
    const std::vector<std::int32_t> start = rotationsOf(game);
    const TileKey firstKey = first.get<Tile>()->getTileKey();
    const TileKey secondKey = second.get<Tile>()->getTileKey();

    stage.runner().tapObject(first);
    stage.frame();
    stage.runner().rightClickObject(second);
    stage.frame();
    const std::vector<std::int32_t> turned = rotationsOf(game);
    ASSERT_EQ(stage.manager().moves, 2);
    // Counted after the two turns, so that only the clicks of the undos are measured below.
    const std::size_t clicks = stage.clicks();

    stage.runner().key(keys.undo, keys.undoModifiers);
    stage.frame();
    EXPECT_EQ(stage.manager().moves, 1) << keys.name;
    // The key follows from the shape and the orientation, so this check accepts any count that
    // shows the same picture. The exact counts are compared once all undos are done.
    EXPECT_EQ(second.get<Tile>()->getTileKey(), secondKey) << keys.name << ": the other turn taken back";
    EXPECT_GE(second.get<Tile>()->rotation, 0) << keys.name;
    stage.runner().key(keys.undo, keys.undoModifiers);
    stage.frame();
    EXPECT_EQ(stage.manager().moves, 0) << keys.name;
    EXPECT_EQ(first.get<Tile>()->getTileKey(), firstKey) << keys.name;
    stage.runner().key(keys.undo, keys.undoModifiers);  // nothing more to undo
    stage.frame();
    EXPECT_EQ(stage.manager().moves, 0) << keys.name;
    EXPECT_EQ(stage.clicks(), clicks + 2) << keys.name << ": each undo clicks, an empty one does not";
    // Undone turns put the counts back exactly where they were.
    EXPECT_EQ(rotationsOf(game), start) << keys.name;

    // The undo that found nothing must not have disturbed what can be redone: two redos bring back
    // the first tile's +1 and then the second tile's +3.
    stage.runner().key(keys.redo, keys.redoModifiers);
    stage.frame();
    stage.runner().key(keys.redo, keys.redoModifiers);
    stage.frame();
    EXPECT_EQ(stage.manager().moves, 2) << keys.name;
    EXPECT_EQ(rotationsOf(game), turned) << keys.name;
  }
}

// The moves go 1 for the tap, 0 after the undo and 1 for the tap on another tile. A redo that
// still worked would raise them to 2 and turn the first tile again.
TEST(UndoRedo, ANewTurnClearsWhatCouldBeRedone) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  stage.runner().tapObject(*game.tiles.at(0, 0));
  stage.frame();
  stage.runner().key(Key::U);
  stage.frame();
  stage.runner().tapObject(*game.tiles.at(1, 1));
  stage.frame();
  EXPECT_FALSE(game.history().canRedo());
  const std::vector<std::int32_t> before = rotationsOf(game);
  stage.runner().key(Key::R);
  stage.frame();
  EXPECT_EQ(rotationsOf(game), before);
  EXPECT_EQ(stage.manager().moves, 1);
}

TEST(UndoRedo, ThereIsNothingToUndoOnceTheLevelIsSolved) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  // Solve with taps: every tile its solution's taps, so the history holds them.
  const LevelPlan plan = testsupport::planOf(game);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      // Each tap gets its own frame, so it is handled before the next one arrives. Tiles already
      // in place have no solution taps and are skipped.
      for (std::int32_t t = 0; t < plan.tile(i, j).solutionTaps; ++t) {
        stage.runner().tapObject(*game.tiles.at(i, j));
        stage.frame();
      }
    }
  }
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  const std::vector<std::int32_t> solved = rotationsOf(game);
  const std::int32_t moves = stage.manager().moves;
  stage.runner().key(Key::Z, {false, true});
  stage.frame();
  EXPECT_EQ(rotationsOf(game), solved);
  EXPECT_EQ(stage.manager().moves, moves);
  EXPECT_EQ(stage.manager().gameState, GameState::Solved);
  // The history itself reports nothing to undo, although the taps above went through it. The key
  // is therefore not merely ignored while the board is solved.
  EXPECT_FALSE(game.history().canUndo());
}

TEST(UndoRedo, IsRefusedDuringASlideAndWhileDisabled) {
  for (const bool slide : {true, false}) {
    BoardStage stage;
    Game& game = *stage.play(GameDifficulty::Easy);
    // One turn is made first, so there is something to undo. Without it the key would do nothing
    // in either state and the test would prove nothing.
    stage.runner().tapObject(*game.tiles.at(0, 0));
    stage.frame();
    if (slide) {
      game.transitionSpeed = 0.0F;
      stage.manager().SetTransitionState(TransitionState::TransitionOut);
    } else {
      stage.manager().disabled = true;
    }
    const std::vector<std::int32_t> before = rotationsOf(game);
    stage.runner().key(Key::U);
    stage.frame();
    EXPECT_EQ(rotationsOf(game), before) << (slide ? "slide" : "disabled");
    EXPECT_EQ(stage.manager().moves, 1) << (slide ? "slide" : "disabled");
    // Called directly, without a key press, Undo refuses as well, so the refusal does not depend
    // on how the keys are handled.
    EXPECT_FALSE(game.Undo());
  }
}

TEST(UndoRedo, ANewLevelAndABoardComeBackToStartWithNoHistory) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::Easy);
  stage.runner().tapObject(*game->tiles.at(0, 0));
  stage.frame();
  ASSERT_TRUE(game->history().canUndo());
  stage.leave();
  // The pointer is fetched again because leaving and playing may give another board object.
  // Rotations and the move count come back from the save, the history does not.
  game = stage.play(GameDifficulty::Easy);
  ASSERT_NE(game, nullptr);
  const std::vector<std::int32_t> restored = rotationsOf(*game);
  stage.runner().key(Key::U);
  stage.frame();
  EXPECT_EQ(rotationsOf(*game), restored);
  // This one move was restored along with the board. An undo that still remembered the tap would
  // have brought it down to 0.
  EXPECT_EQ(stage.manager().moves, 1);

  // Solved, on to the next level: the new board has nothing to undo.
  turnToSolution(*game);
  stage.frame();
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  stage.manager().SetTransitionState(TransitionState::TransitionOut);
  // The limit of 600 frames ends the test with a failure below if the slide never finishes,
  // instead of letting it hang.
  for (int i = 0; i < 600 && stage.manager().transitionState != TransitionState::NotSet; ++i) stage.frame();
  Game* next = stage.board();
  ASSERT_NE(next, game);
  ASSERT_EQ(next->level, 2);
  EXPECT_FALSE(next->history().canUndo());
  const std::vector<std::int32_t> fresh = rotationsOf(*next);
  stage.runner().key(Key::Z, {false, true});
  stage.frame();
  EXPECT_EQ(rotationsOf(*next), fresh);
  EXPECT_EQ(stage.manager().moves, 0);
}

// --- The eased turn

TEST(TurnEasing, ThePictureEasesIntoItsNewOrientationWhileTheModelTurnsAtOnce) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  Tile& tile = *game.tile(0, 0);
  tile.easeTurns = true;  // the player's "Animate turns"
  const std::string name = tile.object().name();
  // The picture for the new key already shows the piece turned, so the object's own angle holds
  // only the lag. That is why it returns to this same value after every turn, whatever the
  // orientation.
  const float rest = tile.object().transform().rotation();
  const std::int32_t before = tile.rotation;
  stage.runner().tapObject(tile.object());
  stage.frame();
  // The model and the picture's key have turned at once; the drawn picture still lags.
  EXPECT_EQ(tile.rotation, before + 1);
  EXPECT_EQ(tile.currentTileKey, tile.getTileKey());
  const float lag = tile.object().transform().rotation() - rest;
  EXPECT_GT(lag, 0.0F) << "a clockwise turn starts a little counter-clockwise of its place";
  EXPECT_LT(lag, 90.0F);
  // A turn during the easing turns again from the new orientation.
  stage.runner().tapObject(tile.object());
  stage.frame();
  EXPECT_EQ(tile.rotation, before + 2);
  // The extra 0.02 s is a little more than one frame, so the easing has surely ended however its
  // length falls between frames.
  stage.runner().runFor(Tile::kTurnEaseSeconds + 0.02F);
  EXPECT_FLOAT_EQ(tile.object().transform().rotation(), rest);
  // The other turn eases from the other side.
  stage.runner().rightClickObject(tile.object());
  stage.frame();
  // A counter-clockwise turn starts clockwise of its place, so the lag has the opposite sign to
  // that of a tap.
  EXPECT_LT(tile.object().transform().rotation() - rest, 0.0F);
  stage.runner().runFor(Tile::kTurnEaseSeconds + 0.02F);
  EXPECT_FLOAT_EQ(tile.object().transform().rotation(), rest);
}

// The easing lasts a tenth of a second, easing out: the angles at fixed frames of 25 ms are those of
// 0.1 s, whatever the constant says. The turn's own frame is the first of them.
TEST(TurnEasing, AQuarterTurnEasesOutOverATenthOfASecond) {
  BoardStage stage;
  Game& game = *stage.play(GameDifficulty::Easy);
  Tile& tile = *game.tile(0, 0);
  tile.easeTurns = true;  // the player's "Animate turns"
  const float rest = tile.object().transform().rotation();
  // No frame runs between this tap and the loop, so the loop's first frame is the one that handles
  // the turn and already eases by 25 ms.
  stage.runner().tapObject(tile.object());
  // The lag after 25, 50, 75 and 100 ms: 90 degrees times (1 - t / 0.1 s) squared.
  for (const float lag : {50.625F, 22.5F, 5.625F, 0.0F}) {
    // After 25 ms a quarter of the time is gone: 90 * 0.75 * 0.75 = 50.625. At half time it is 90
    // * 0.25 = 22.5, so most of the turn happens early.
    stage.frame(0.025F);
    EXPECT_NEAR(tile.object().transform().rotation() - rest, lag, 0.01F);
  }
  // One frame beyond the end shows that the angle stays at rest and does not run past it.
  stage.frame(0.025F);
  EXPECT_FLOAT_EQ(tile.object().transform().rotation(), rest);
}

}  // namespace
}  // namespace tessarine
