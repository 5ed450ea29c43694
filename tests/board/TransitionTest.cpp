// The slides between levels and the level timer, on a board cloned without a bootstrap.
#include <gtest/gtest.h>

#include "board/BoardStage.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::turnToSolution;

// Waits and heights below are worked out from the frame time the headless runner itself uses, so
// they follow it if it changes.
constexpr float kFrame = HeadlessRunner::kFrameTime;

float heightOf(const Game& game) { return game.object().transform().position().y; }

TEST(Transitions, ASlideOutCoversOneVisibleHeightAtTheBoardsSpeed) {
  struct Case {
    float speed;
    float seconds;
  };
  // The visible height is 10 units, so speed 1 needs 10 seconds and speed 20 needs half a second.
  const Case cases[] = {{1.0F, 10.0F}, {20.0F, 0.5F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    BoardStage stage;
    Game& game = stage.startBoard(GameDifficulty::Easy);
    game.transitionSpeed = c.speed;
    stage.manager().SetTransitionState(TransitionState::TransitionOut);
    int frames = 0;
    // The cap ends the loop if the slide never finishes; the slower case needs about 600 frames.
    while (stage.manager().transitionState == TransitionState::TransitionOut && frames < 2000) {
      stage.frame();
      ++frames;
    }
    // In whole frames: the last one only notices that the board is out.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, c.seconds, 2.5F * kFrame);
    EXPECT_GE(heightOf(game), 10.0F);
  }
}

TEST(Transitions, WhileTheBoardIsFrozenTheSlideAndTheTimerStandStill) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  stage.manager().SetTransitionState(TransitionState::TransitionOut);
  stage.frames(5);
  const float height = heightOf(game);
  const float time = game.timeTaken;
  // The slide must be under way before the freeze, or equal heights afterwards would prove
  // nothing.
  ASSERT_GT(height, 0.0F);
  stage.manager().disabled = true;
  stage.frames(30);
  // Exact equality, since a frozen board takes no step at all, not even a tiny one.
  EXPECT_EQ(heightOf(game), height);
  EXPECT_EQ(game.timeTaken, time);
  stage.manager().disabled = false;
  stage.frame();
  EXPECT_GT(heightOf(game), height);
  EXPECT_GT(game.timeTaken, time);
}

TEST(Transitions, TheTimerRunsOnlyWhileTheLevelIsUnsolved) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  // Starting the board has already taken one step, so 59 more make 60 frames, one second.
  stage.frames(59);
  EXPECT_NEAR(game.timeTaken, 1.0F, 1e-3F);
  turnToSolution(game);
  stage.frame();
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  // Read after the frame that notices the solution, because that frame may still add to the timer.
  const float time = game.timeTaken;
  stage.frames(30);
  EXPECT_EQ(game.timeTaken, time);
}

TEST(Transitions, ALongFrameStopsTheSlideInExactlyAtTheBoardsPlace) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy, TransitionState::TransitionIn);
  // Started one screen below its place, and taken its first step up.
  EXPECT_NEAR(heightOf(game), -10.0F + 20.0F * kFrame, 1e-4F);
  // At speed 20 a one-second frame is worth 20 units, which from about -9.67 would carry the board
  // past 10. The step has to be cut off at 0.
  stage.frame(1.0F);
  EXPECT_EQ(game.object().transform().position(), (Vec3{0.0F, 0.0F, 0.0F}));
  // The frame that arrives leaves the state alone; the next one finds the board in place and ends
  // the slide.
  EXPECT_EQ(stage.manager().transitionState, TransitionState::TransitionIn);
  stage.frame();
  EXPECT_EQ(stage.manager().transitionState, TransitionState::NotSet);
  EXPECT_EQ(game.object().transform().position(), (Vec3{0.0F, 0.0F, 0.0F}));
}

TEST(Transitions, TheSlideOutEndsByHandingTheBoardToItsCallbackOnce) {
  BoardStage stage;
  Game& game = stage.startBoard(GameDifficulty::Easy);
  int calls = 0;
  SceneObject* handed = nullptr;
  game.callback = [&](SceneObject& board) {
    ++calls;
    handed = &board;
  };
  stage.manager().SetTransitionState(TransitionState::TransitionOut);
  // The slide takes about 30 frames, so the remaining ones would show a second call.
  stage.frames(40);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(handed, &game.object());
}

}  // namespace
}  // namespace tessarine
