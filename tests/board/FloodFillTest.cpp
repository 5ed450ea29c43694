// The board's own flood fill against the puzzle model's flow: over many levels of every difficulty and
// many orientations of their pieces, the tiles the board wets and its bottom main pipe are exactly
// those the model computes. Both run the puzzle's flood fill; this guards what the board adds to it:
// its tiles' links, their water marks and the bottom main pipe's colour.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/BoardStage.h"
#include "puzzle/Flow.h"

namespace tessarine {
namespace {

using testsupport::BoardStage;
using testsupport::tilesOf;

// Each tile keeps its solution's orientation with the given chance and takes a random one otherwise,
// so that the water runs far into the board, along every side of many pieces, and stops somewhere.
void orientTiles(Game& game, std::int32_t level, std::mt19937& random, double keepSolution) {
  const LevelPlan plan = *LevelPlan::build(game.mazeSize, level);
  std::bernoulli_distribution keep(keepSolution);
  std::uniform_int_distribution<std::int32_t> turns(0, 7);
  for (std::int32_t i = 0; i < plan.columns(); ++i) {
    for (std::int32_t j = 0; j < plan.rows(); ++j) {
      const std::int32_t solved = plan.tile(i, j).rotation + plan.tile(i, j).solutionTaps;
      game.tile(i, j)->rotation = keep(random) ? solved : turns(random);
    }
  }
}

Grid<TileOrientation> orientationsOf(const Game& game) {
  Grid<TileOrientation> board(game.tiles.columns(), game.tiles.rows());
  for (std::int32_t i = 0; i < board.columns(); ++i) {
    for (std::int32_t j = 0; j < board.rows(); ++j) board.at(i, j) = {game.tile(i, j)->type, game.tile(i, j)->rotation};
  }
  return board;
}

std::string describe(GameDifficulty difficulty, std::int32_t level, int attempt, std::int32_t column, std::int32_t row) {
  return std::string(difficultyName(difficulty)) + " level " + std::to_string(level) + ", orientation " + std::to_string(attempt) +
         ", tile [" + std::to_string(column) + ", " + std::to_string(row) + "]";
}

TEST(FloodFill, TheBoardWetsExactlyTheTilesThePuzzleModelsFlowReaches) {
  BoardStage stage;
  std::mt19937 random(20240611U);
  int wetTilesSeen = 0;
  int solvedSeen = 0;
  for (GameDifficulty difficulty : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
    Game& game = stage.startBoard(difficulty);
    for (std::int32_t level = 1; level <= 25; ++level) {
      game.GenerateLevel(level);
      for (int attempt = 0; attempt < 12; ++attempt) {
        orientTiles(game, level, random, attempt == 0 ? 1.0 : 0.55 + 0.04 * attempt);
        // Every frame's computation starts from dry tiles.
        for (Tile* tile : tilesOf(game)) tile->empty = true;
        game.UpdateTiles(false);

        const FlowResult expected = computeFlow(orientationsOf(game));
        for (std::int32_t i = 0; i < game.tiles.columns(); ++i) {
          for (std::int32_t j = 0; j < game.tiles.rows(); ++j) {
            const bool wet = !game.tile(i, j)->empty;
            wetTilesSeen += wet ? 1 : 0;
            ASSERT_EQ(wet, expected.water.at(i, j) == Water::Wet) << describe(difficulty, level, attempt, i, j);
          }
        }
        ASSERT_FALSE(game.bottomMainPipes.empty());
        const Color bottomPipe = game.bottomMainPipes.front()->get<SpriteNode>()->tint;
        EXPECT_EQ(bottomPipe, expected.bottomPipeWet ? Tile::kWaterColor : Tile::kDryColor)
            << difficultyName(difficulty) << " level " << level << ", orientation " << attempt;
        solvedSeen += expected.solved ? 1 : 0;
      }
    }
    game.object().destroy();
    stage.frame();
  }
  // The comparison reached far into the boards and saw solved ones too.
  EXPECT_GT(wetTilesSeen, 10000);
  EXPECT_GE(solvedSeen, 75);
}

}  // namespace
}  // namespace tessarine
