// Over many levels of each difficulty, the solution of the plan a board was built from really solves
// that board under the board's own flow computation. All boards of a difficulty are built on one
// runtime, one after the other.
#include <gtest/gtest.h>

#include "board/BoardStage.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::StageOptions;
using testsupport::tilesOf;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build is several times slower; it checks a quarter of the levels.
constexpr std::int32_t kLevels = 500;
#else
constexpr std::int32_t kLevels = 2000;
#endif
// Every so many levels the solution is entered as real taps on the tiles' places on the screen.
constexpr std::int32_t kTappedEvery = 97;

class SolutionsSolve : public ::testing::TestWithParam<GameDifficulty> {};

TEST_P(SolutionsSolve, TheFirstLevelsOfTheDifficulty) {
  BoardStage stage(StageOptions{540, 960, false});
  Game& game = stage.startBoard(GetParam());
  GameManager& manager = stage.manager();
  // The board's and tiles' own steps stay out of it; frames only flush the old tiles.
  manager.disabled = true;
  for (std::int32_t level = 1; level <= kLevels; ++level) {
    game.level = level;
    game.GenerateLevel(level);
    // The plan the board was built from: the generator's draws, as the board made them.
    const LevelPlan plan = *LevelPlan::build(game.mazeSize, level);
    const bool tapped = level % kTappedEvery == 0;
    if (tapped) {
      game.Resize();
      manager.moves = 0;
      std::int32_t taps = 0;
      for (std::int32_t i = 0; i < plan.columns(); ++i) {
        for (std::int32_t j = 0; j < plan.rows(); ++j) {
          for (std::int32_t k = 0; k < plan.tile(i, j).solutionTaps; ++k) stage.runner().tapObject(*game.tiles.at(i, j));
          taps += plan.tile(i, j).solutionTaps;
        }
      }
      manager.gameState = GameState::Unsolved;
      stage.frame();  // the taps arrive
      ASSERT_EQ(manager.moves, taps) << "level " << level;
    } else {
      for (std::int32_t i = 0; i < plan.columns(); ++i) {
        for (std::int32_t j = 0; j < plan.rows(); ++j) game.tile(i, j)->rotation += plan.tile(i, j).solutionTaps;
      }
    }
    manager.gameState = GameState::Unsolved;
    game.UpdateTiles(false);
    ASSERT_EQ(manager.gameState, GameState::Solved) << difficultyName(GetParam()) << " level " << level << (tapped ? " (tapped)" : "");
    if (!tapped) stage.frame();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, SolutionsSolve,
                         ::testing::Values(GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard),
                         [](const ::testing::TestParamInfo<GameDifficulty>& difficulty) {
                           return std::string(difficultyName(difficulty.param));
                         });

}  // namespace
}  // namespace tessarine
