// Boards coming and going in a scene with the bootstrap: the first game, the next level after a win,
// leaving and coming back, and a board with no difficulty.
#include <gtest/gtest.h>

#include <climits>

#include "board/BoardStage.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::planOf;
using testsupport::tilesOf;
using testsupport::turnToSolution;

constexpr float kFrame = HeadlessRunner::kFrameTime;

float heightOf(const Game& game) { return game.object().transform().position().y; }

std::vector<std::int32_t> rotationsOf(const Game& game) {
  std::vector<std::int32_t> rotations;
  for (const Tile* tile : tilesOf(game)) rotations.push_back(tile->rotation);
  return rotations;
}

// Presses "next level" on a solved board and runs until the next board has started. Returns it.
Game* advance(BoardStage& stage) {
  Game* old = stage.board();
  stage.manager().SetTransitionState(TransitionState::TransitionOut);
  for (int frame = 0; frame < 200 && stage.board() == old; ++frame) stage.frame();
  stage.frame();  // the new board starts and takes its first step
  return stage.board();
}

TEST(Lifecycle, TheFirstGameOfADifficultyBuildsLevelOneInPlace) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::Easy);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->level, 1);
  EXPECT_EQ(game->tiles.columns(), 3);
  EXPECT_EQ(heightOf(*game), 0.0F);
  EXPECT_EQ(stage.manager().gameState, GameState::Unsolved);
  EXPECT_EQ(stage.manager().transitionState, TransitionState::NotSet);
  EXPECT_EQ(stage.manager().easyGameData->level, 1);
}

TEST(Lifecycle, AfterAResetTheEmptyRecordGivesLevelOneWithTheMoveCounterAtZero) {
  BoardStage stage;
  stage.manager().easyGameData = std::make_shared<const GameData>();  // level 0, no grid
  stage.manager().moves = 31;                                         // taps of a level played before the reset
  Game* game = stage.play(GameDifficulty::Easy);
  EXPECT_EQ(game->level, 1);
  EXPECT_EQ(stage.manager().moves, 0);
  EXPECT_EQ(stage.manager().easyGameData->moves, 0);
}

TEST(Lifecycle, AfterAWinTheNextLevelStartsOneScreenBelowWithNoMovesAndNoTimeAndSlidesIn) {
  BoardStage stage;
  Game* first = stage.play(GameDifficulty::Medium);
  for (int tap = 0; tap < 4; ++tap) first->tile(0, 0)->tappedHandler({});
  turnToSolution(*first);
  stage.frames(30);
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  const float solvedTime = first->timeTaken;
  ASSERT_EQ(stage.manager().moves, 4);

  stage.manager().SetTransitionState(TransitionState::TransitionOut);
  int slideFrames = 0;
  while (stage.board() == first && slideFrames < 200) {
    EXPECT_EQ(first->timeTaken, solvedTime) << "the solved board's timer stands while it slides out";
    stage.frame();
    ++slideFrames;
  }
  EXPECT_NEAR(static_cast<float>(slideFrames) * kFrame, 0.5F, 3.0F * kFrame);
  // The old board is gone with its tiles; the solved record is the last thing it left.
  EXPECT_EQ(stage.manager().mediumGameData->level, 1);

  stage.frame();
  Game* second = stage.board();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->level, 2);
  EXPECT_EQ(stage.manager().moves, 0);
  EXPECT_NEAR(heightOf(*second), -10.0F + 20.0F * kFrame, 1e-4F);
  EXPECT_EQ(stage.manager().gameState, GameState::Unsolved);
  EXPECT_EQ(stage.manager().mediumGameData->level, 2);
  EXPECT_EQ(stage.manager().mediumGameData->moves, 0);
  const LevelPlan plan = planOf(*second);
  EXPECT_EQ(second->tile(0, 0)->rotation, plan.tile(0, 0).rotation);

  // It slides in while its timer runs, and the slide ends where it belongs.
  stage.frames(40);
  EXPECT_EQ(heightOf(*second), 0.0F);
  EXPECT_EQ(stage.manager().transitionState, TransitionState::NotSet);
  EXPECT_NEAR(second->timeTaken, 41.0F * kFrame, 1e-3F);
  EXPECT_EQ(stage.winSounds(), 1U);
}

TEST(Lifecycle, WithNoDifficultyTheBoardBuildsNothingAndLeavesNothing) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::NotSet);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->mazeSize, 0);
  EXPECT_EQ(game->tiles.size(), 0U);
  EXPECT_TRUE(game->topMainPipes.empty());
  EXPECT_EQ(game->object().children().size(), 0U);
  stage.frames(3);
  stage.leave();
  EXPECT_EQ(stage.manager().easyGameData, nullptr);
  EXPECT_EQ(stage.manager().mediumGameData, nullptr);
  EXPECT_EQ(stage.manager().hardGameData, nullptr);
}

TEST(Lifecycle, LeavingInTheMiddleOfALevelAndComingBackShowsTheSameBoardMovesAndTime) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::Hard);
  for (std::int32_t i = 0; i < 7; ++i) game->tile(i, 4)->tappedHandler({});
  stage.frames(90);
  ASSERT_EQ(stage.manager().gameState, GameState::Unsolved);
  const std::vector<std::int32_t> rotations = rotationsOf(*game);
  const float time = game->timeTaken;
  // The board still takes its step in the frame that leaves, then leaves its last snapshot.
  stage.leave();
  EXPECT_EQ(stage.board(), nullptr);
  EXPECT_EQ(stage.manager().hardGameData->moves, 7);
  EXPECT_NEAR(stage.manager().hardGameData->time, time + kFrame, 1e-4F);

  stage.manager().moves = 0;  // another level elsewhere in between
  Game* again = stage.play(GameDifficulty::Hard);
  EXPECT_EQ(again->level, 1);
  EXPECT_EQ(rotationsOf(*again), rotations);
  EXPECT_EQ(stage.manager().moves, 7);
  EXPECT_NEAR(again->timeTaken, time + 2.0F * kFrame, 1e-4F);
  EXPECT_EQ(heightOf(*again), 0.0F);
}

TEST(Lifecycle, ALevelSolvedAndLeftWithoutMovingOnComesBackSolvedWithoutTheWinSoundAndThenMovesOn) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::Easy);
  turnToSolution(*game);
  stage.frames(5);
  ASSERT_EQ(stage.winSounds(), 1U);
  stage.leave();

  Game* again = stage.play(GameDifficulty::Easy);
  EXPECT_EQ(again->level, 1);
  EXPECT_EQ(stage.manager().gameState, GameState::Solved);
  EXPECT_EQ(stage.winSounds(), 1U);
  Game* next = advance(stage);
  EXPECT_EQ(next->level, 2);
}

TEST(Lifecycle, LeavingWhileTheSolvedBoardSlidesOutComesBackToTheSolvedLevel) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::Easy);
  turnToSolution(*game);
  stage.frames(5);
  stage.manager().SetTransitionState(TransitionState::TransitionOut);
  stage.frames(10);
  stage.leave();
  // The menu sets NotSet before it opens the game again.
  Game* again = stage.play(GameDifficulty::Easy);
  EXPECT_EQ(again->level, 1);
  EXPECT_EQ(heightOf(*again), 0.0F);
  EXPECT_EQ(stage.manager().gameState, GameState::Solved);
}

TEST(Lifecycle, AfterTheLastLevelNumberComesLevelOne) {
  BoardStage stage;
  GameData record;
  record.level = INT32_MAX;
  record.rotations.emplace(3, 5, 0);
  const LevelPlan last = *LevelPlan::build(3, INT32_MAX);
  for (std::int32_t i = 0; i < 3; ++i) {
    for (std::int32_t j = 0; j < 5; ++j) record.rotations->at(i, j) = last.tile(i, j).solutionRotation;
  }
  stage.manager().easyGameData = std::make_shared<const GameData>(record);
  Game* game = stage.play(GameDifficulty::Easy);
  ASSERT_EQ(game->level, INT32_MAX);
  ASSERT_EQ(stage.manager().gameState, GameState::Solved);
  Game* next = advance(stage);
  EXPECT_EQ(next->level, 1);
  EXPECT_TRUE(stage.runtime().log().contains("No level follows level 2147483647, building level 1"));
}

// The game manager goes first when the application quits; the board's destroy hook must not need it.
TEST(Lifecycle, QuittingWithABoardOnScreenIsSafe) {
  BoardStage stage;
  Game* game = stage.play(GameDifficulty::Easy);
  game->tile(1, 1)->tappedHandler({});
  stage.frame();
  stage.runner().quit();
  EXPECT_EQ(GameManager::Instance, nullptr);
}

}  // namespace
}  // namespace tessarine
